#include "archive.h"

#include "campaign/campaign.h"
#include "campaign/statistics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace nivalis {

namespace {

struct ArchiveText {
    Q_DECLARE_TR_FUNCTIONS(Archive)
};

// PostgreSQL refuses the character 0 in a text, and a comment read from the instrument may hold
// it: texts are stored with it (and the backslash that marks it) escaped, the same on both back
// ends.
QString stored(const QString& text) {
    if (!text.contains(u'\\') && !text.contains(QChar(0)))
        return text.isNull() ? QStringLiteral("") : text;
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(QChar(0), QStringLiteral("\\0"));
    return escaped;
}

QString unstored(const QString& text) {
    if (!text.contains(u'\\'))
        return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            ++i;
            plain += text.at(i) == u'0' ? QChar(0) : text.at(i);
        } else {
            plain += text.at(i);
        }
    }
    return plain;
}

// A null array would be stored as NULL.
QByteArray storedBytes(const QByteArray& bytes) {
    return bytes.isNull() ? QByteArray("") : bytes;
}

const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

QVariant storedTime(const QDateTime& time) {
    return time.isValid() ? QVariant(time.toString(TimeFormat))
                          : QVariant(QMetaType::fromType<QString>());
}

// yyyy-MM-ddTHH:mm:ss (the time of a download with a Z after it), read by position:
// QDateTime::fromString would cost most of a listing.
QDateTime timeOf(const QVariant& value) {
    const QString text = value.toString();
    if (text.size() < 19)
        return {};
    auto number = [&text](int at, int length) { return QStringView(text).mid(at, length).toInt(); };
    return QDateTime(QDate(number(0, 4), number(5, 2), number(8, 2)),
                     QTime(number(11, 2), number(14, 2), number(17, 2)), Qt::UTC);
}

QVariant storedNumber(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

std::optional<double> numberOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// The header's texts and their columns.
struct HeaderColumn {
    const char* column;
    QString InstrumentHeader::*text;
};
const HeaderColumn HeaderColumns[] = {
    {"version", &InstrumentHeader::Version},
    {"maintenance_date", &InstrumentHeader::MaintenanceDate},
    {"background", &InstrumentHeader::Background},
    {"background_time", &InstrumentHeader::BackgroundTime},
    {"coefficient", &InstrumentHeader::Coefficient},
    {"period", &InstrumentHeader::Period},
    {"comment", &InstrumentHeader::Comment},
    {"measurement_count", &InstrumentHeader::MeasurementCount},
};

// What a download holds and a longer one replaces; the identity and the details stay.
const QStringList ContentColumns = [] {
    QStringList columns{
        "instrument_type", "parameter_block", "records",       "lines", "announced",
        "received",        "complete",        "downloaded_at", "host",  "account",
        "first_period",    "last_period",     "periods",       "mean",  "uncertainty"};
    for (const HeaderColumn& header : HeaderColumns)
        columns << header.column;
    return columns;
}();

const QString SummaryColumns =
    QStringLiteral("id, instrument_number, instrument_type, campaign_start, first_period, "
                   "last_period, periods, mean, uncertainty, announced, received, complete, "
                   "downloaded_at, host, account, site, address, room, client, technician, notes, "
                   "maintenance_date");

// Each migration brings the schema from the version before it; {id} and {blob} name the types
// each back end has for them.
const QList<QStringList> Migrations{
    {QStringLiteral("CREATE TABLE campaigns ("
                    "id {id}, "
                    "instrument_number TEXT NOT NULL, "
                    "campaign_start TEXT NOT NULL, "
                    "instrument_type INTEGER NOT NULL, "
                    "parameter_block {blob} NOT NULL, "
                    "version TEXT NOT NULL, maintenance_date TEXT NOT NULL, "
                    "background TEXT NOT NULL, background_time TEXT NOT NULL, "
                    "coefficient TEXT NOT NULL, period TEXT NOT NULL, comment TEXT NOT NULL, "
                    "measurement_count TEXT NOT NULL, "
                    "records {blob} NOT NULL, lines TEXT NOT NULL, "
                    "announced INTEGER NOT NULL, received INTEGER NOT NULL, "
                    "complete INTEGER NOT NULL, "
                    "downloaded_at TEXT NOT NULL, host TEXT NOT NULL, account TEXT NOT NULL, "
                    "first_period TEXT, last_period TEXT, periods INTEGER NOT NULL, "
                    "mean DOUBLE PRECISION, uncertainty DOUBLE PRECISION, "
                    "site TEXT NOT NULL DEFAULT '', address TEXT NOT NULL DEFAULT '', "
                    "room TEXT NOT NULL DEFAULT '', client TEXT NOT NULL DEFAULT '', "
                    "technician TEXT NOT NULL DEFAULT '', notes TEXT NOT NULL DEFAULT '', "
                    "UNIQUE (instrument_number, campaign_start))"),
     QStringLiteral("CREATE INDEX campaigns_first_period ON campaigns (first_period)")},
};

struct Figures {
    QDateTime first;
    QDateTime last;
    int periods = 0;
    std::optional<double> mean;
    std::optional<double> uncertainty;
};

Figures figuresOf(const ArchivedDownload& download) {
    const CampaignStatistics statistics =
        computeStatistics(fromDownload(download.header, download.lines));
    return {statistics.start, statistics.end, statistics.n, statistics.mean,
            statistics.uncertainty};
}

void bindContent(QSqlQuery& query, const ArchivedDownload& download) {
    const Figures figures = figuresOf(download);
    query.bindValue(":instrument_type", download.header.TypeIndex);
    query.bindValue(":parameter_block", storedBytes(download.parameterBlock));
    query.bindValue(":records", storedBytes(download.records));
    query.bindValue(":lines", stored(download.lines.join(u'\n')));
    query.bindValue(":announced", download.announced);
    query.bindValue(":received", int(download.lines.size()));
    query.bindValue(":complete", download.complete ? 1 : 0);
    query.bindValue(":downloaded_at", download.downloadedAt.toUTC().toString(Qt::ISODate));
    query.bindValue(":host", stored(download.host));
    query.bindValue(":account", stored(download.account));
    query.bindValue(":first_period", storedTime(figures.first));
    query.bindValue(":last_period", storedTime(figures.last));
    query.bindValue(":periods", figures.periods);
    query.bindValue(":mean", storedNumber(figures.mean));
    query.bindValue(":uncertainty", storedNumber(figures.uncertainty));
    for (const HeaderColumn& header : HeaderColumns)
        query.bindValue(QStringLiteral(":") + header.column, stored(download.header.*header.text));
}

// The columns of SummaryColumns, by position: a listing reads thousands of rows.
ArchivedCampaign summaryOf(const QSqlQuery& query) {
    ArchivedCampaign campaign;
    campaign.id = query.value(0).toLongLong();
    campaign.instrumentNumber = unstored(query.value(1).toString());
    campaign.instrumentType = query.value(2).toInt();
    campaign.campaignStart = unstored(query.value(3).toString());
    campaign.firstPeriod = timeOf(query.value(4));
    campaign.lastPeriod = timeOf(query.value(5));
    campaign.periods = query.value(6).toInt();
    campaign.mean = numberOf(query.value(7));
    campaign.uncertainty = numberOf(query.value(8));
    campaign.announced = query.value(9).toInt();
    campaign.received = query.value(10).toInt();
    campaign.complete = query.value(11).toInt() != 0;
    campaign.downloadedAt = timeOf(query.value(12));
    campaign.host = unstored(query.value(13).toString());
    campaign.account = unstored(query.value(14).toString());
    int column = 15;
    for (const DetailField& detail : DetailFields)
        campaign.details.*detail.text = unstored(query.value(column++).toString());
    campaign.maintenanceDate = unstored(query.value(column).toString());
    return campaign;
}

// A part of a text, in any case: the user's % and _ are no wildcards.
QString containing(const QString& text) {
    QString pattern = text.toLower();
    pattern.replace(u'!', QStringLiteral("!!"))
        .replace(u'%', QStringLiteral("!%"))
        .replace(u'_', QStringLiteral("!_"));
    return u'%' + stored(pattern) + u'%';
}

} // namespace

bool ArchivedCampaign::maintenanceOverdue() const {
    const QDate maintenance = QDate::fromString(maintenanceDate, QStringLiteral("dd/MM/yyyy"));
    QDate start = firstPeriod.date();
    if (!start.isValid())
        start = QDate::fromString(campaignStart.mid(6), QStringLiteral("dd/MM/yyyy"));
    return nivalis::maintenanceOverdue(maintenance, start);
}

Archive::Archive(const ArchiveSettings& settings)
    : settings_(settings), connection_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

Archive::~Archive() {
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

Outcome Archive::open() {
    if (connect() && migrate())
        return Outcome::done();
    return Outcome::failed(error_);
}

bool Archive::connect() {
    QSqlDatabase db;
    if (postgres()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
        db.setHostName(settings_.host);
        db.setPort(settings_.port);
        db.setDatabaseName(settings_.database);
        db.setUserName(settings_.user);
        // An unreachable server must not hold the download up for long.
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        QDir().mkpath(QFileInfo(settings_.file).absolutePath());
        db.setDatabaseName(settings_.file);
        // Other programs on the PC may be writing: each waits its turn rather than failing.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000"));
    }
    if (!db.isValid())
        return failed(
            ArchiveText::tr("le pilote de base de données %1 est absent").arg(db.driverName()));
    if (!db.open())
        return failed(db.lastError().text());
    return true;
}

bool Archive::failed(const QString& what) {
    error_ = ArchiveText::tr("Archive %1 : %2").arg(settings_.describe(), what.trimmed());
    return false;
}

bool Archive::run(QSqlQuery& query) {
    if (query.exec())
        return true;
    return failed(query.lastError().text());
}

bool Archive::runText(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (query.exec(sql))
        return true;
    return failed(query.lastError().text());
}

// SQLite takes the file's write lock at once, so that two programs never both read a campaign
// as missing and then both add it.
bool Archive::begin() {
    return runText(postgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

bool Archive::commit() {
    return runText(QStringLiteral("COMMIT"));
}

void Archive::rollback() {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.exec(QStringLiteral("ROLLBACK"));
}

QString Archive::ddl(QString sql) const {
    return sql
        .replace(QStringLiteral("{id}"), postgres() ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                                    : QStringLiteral("INTEGER PRIMARY KEY"))
        .replace(QStringLiteral("{blob}"),
                 postgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"));
}

bool Archive::migrate() {
    // The server's notices ("already exists, skipping") are no concern of the user's.
    if (postgres() && !runText(QStringLiteral("SET client_min_messages TO WARNING")))
        return false;
    if (!begin())
        return false;
    // Two programs opening a new database at once: one creates, the other waits and finds.
    if (postgres() && !runText(QStringLiteral("SELECT pg_advisory_xact_lock(2012061401)")))
        return rollback(), false;
    if (!runText(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version "
                                "(version INTEGER NOT NULL)")))
        return rollback(), false;
    QSqlQuery version(QSqlDatabase::database(connection_, false));
    if (!version.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")))
        return failed(version.lastError().text()), rollback(), false;
    const int current = version.next() ? version.value(0).toInt() : 0;
    if (current > SchemaVersion) {
        rollback();
        return failed(
            ArchiveText::tr("la base est d'une version plus récente (%1) que le programme (%2)")
                .arg(current)
                .arg(SchemaVersion));
    }
    for (int next = current + 1; next <= SchemaVersion; ++next) {
        for (const QString& statement : Migrations.at(next - 1)) {
            if (!runText(ddl(statement)))
                return rollback(), false;
        }
        QSqlQuery mark(QSqlDatabase::database(connection_, false));
        mark.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (:version)"));
        mark.bindValue(":version", next);
        if (!run(mark))
            return rollback(), false;
    }
    return commit();
}

Archive::StoreResult Archive::store(const ArchivedDownload& download) {
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!begin())
        return {};
    QStringList columns = ContentColumns;
    columns << "instrument_number"
            << "campaign_start";
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO campaigns (%1) VALUES (:%2) "
                                  "ON CONFLICT (instrument_number, campaign_start) DO NOTHING "
                                  "RETURNING id")
                       .arg(columns.join(", "), columns.join(", :")));
    bindContent(insert, download);
    insert.bindValue(":instrument_number", stored(download.header.Number));
    insert.bindValue(":campaign_start", stored(download.header.StartDateTime));
    if (!run(insert))
        return rollback(), StoreResult{};
    if (insert.next()) {
        const qint64 id = insert.value(0).toLongLong();
        insert.finish();
        return commit() ? StoreResult{Stored::Added, id} : StoreResult{};
    }

    QSqlQuery existing(db);
    existing.prepare(
        QStringLiteral("SELECT id, received, complete FROM campaigns "
                       "WHERE instrument_number = :number AND campaign_start = :start") +
        (postgres() ? QStringLiteral(" FOR UPDATE") : QString()));
    existing.bindValue(":number", stored(download.header.Number));
    existing.bindValue(":start", stored(download.header.StartDateTime));
    if (!run(existing) || !existing.next())
        return rollback(), StoreResult{};
    const qint64 id = existing.value(0).toLongLong();
    const int received = existing.value(1).toInt();
    const bool complete = existing.value(2).toInt() != 0;
    existing.finish();
    // The same count that now came whole also replaces one that did not.
    const int longer = int(download.lines.size()) - received;
    if (longer < 0 || (longer == 0 && (complete || !download.complete))) {
        rollback();
        return {Stored::Kept, id};
    }
    QStringList assignments;
    for (const QString& column : ContentColumns)
        assignments << column + " = :" + column;
    QSqlQuery update(db);
    update.prepare(
        QStringLiteral("UPDATE campaigns SET %1 WHERE id = :id").arg(assignments.join(", ")));
    bindContent(update, download);
    update.bindValue(":id", id);
    if (!run(update))
        return rollback(), StoreResult{};
    return commit() ? StoreResult{Stored::Extended, id} : StoreResult{};
}

std::optional<QList<ArchivedCampaign>> Archive::list(const ArchiveFilter& filter) {
    QStringList conditions;
    QList<std::pair<QString, QVariant>> values;
    if (!filter.instrument.isEmpty()) {
        conditions << QStringLiteral("instrument_number = :instrument");
        values.append({":instrument", stored(filter.instrument)});
    }
    const std::pair<const char*, const QString*> texts[] = {
        {"site", &filter.site}, {"client", &filter.client}, {"technician", &filter.technician}};
    for (const auto& [column, text] : texts) {
        if (text->isEmpty())
            continue;
        conditions << QStringLiteral("LOWER(%1) LIKE :%1 ESCAPE '!'").arg(column);
        values.append({QStringLiteral(":") + column, containing(*text)});
    }
    if (filter.from.isValid()) {
        conditions << QStringLiteral("first_period >= :from");
        values.append({":from", filter.from.toString(Qt::ISODate)});
    }
    if (filter.to.isValid()) {
        conditions << QStringLiteral("first_period < :to");
        values.append({":to", filter.to.addDays(1).toString(Qt::ISODate)});
    }
    QString sql = QStringLiteral("SELECT %1 FROM campaigns").arg(SummaryColumns);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY first_period, id");
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const auto& [name, value] : values)
        query.bindValue(name, value);
    if (!run(query))
        return std::nullopt;
    QList<ArchivedCampaign> campaigns;
    while (query.next())
        campaigns << summaryOf(query);
    return campaigns;
}

std::optional<ArchivedCampaign> Archive::campaign(qint64 id) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT %1 FROM campaigns WHERE id = :id").arg(SummaryColumns));
    query.bindValue(":id", id);
    if (!run(query) || !query.next())
        return std::nullopt;
    return summaryOf(query);
}

std::optional<ArchivedDownload> Archive::download(qint64 id) {
    QStringList columns = ContentColumns;
    columns << "instrument_number"
            << "campaign_start";
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(
        QStringLiteral("SELECT %1 FROM campaigns WHERE id = :id").arg(columns.join(", ")));
    query.bindValue(":id", id);
    if (!run(query) || !query.next())
        return std::nullopt;
    ArchivedDownload download;
    download.header.TypeIndex = query.value("instrument_type").toInt();
    download.header.Number = unstored(query.value("instrument_number").toString());
    download.header.StartDateTime = unstored(query.value("campaign_start").toString());
    for (const HeaderColumn& header : HeaderColumns)
        download.header.*header.text = unstored(query.value(header.column).toString());
    download.parameterBlock = query.value("parameter_block").toByteArray();
    download.records = query.value("records").toByteArray();
    const QString lines = unstored(query.value("lines").toString());
    if (!lines.isEmpty())
        download.lines = lines.split(u'\n');
    download.announced = query.value("announced").toInt();
    download.complete = query.value("complete").toInt() != 0;
    download.downloadedAt = timeOf(query.value("downloaded_at"));
    download.host = unstored(query.value("host").toString());
    download.account = unstored(query.value("account").toString());
    return download;
}

Outcome Archive::setDetails(qint64 id, const CampaignDetails& details) {
    QStringList assignments;
    for (const DetailField& detail : DetailFields)
        assignments << QStringLiteral("%1 = :%1").arg(detail.name);
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(
        QStringLiteral("UPDATE campaigns SET %1 WHERE id = :id").arg(assignments.join(", ")));
    for (const DetailField& detail : DetailFields)
        query.bindValue(QStringLiteral(":") + detail.name, stored(details.*detail.text));
    query.bindValue(":id", id);
    return changedOne(query, id);
}

std::optional<QList<InstrumentSettingsSeen>> Archive::instruments(const QString& number) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT instrument_number, coefficient, background, background_time, "
                       "maintenance_date, MIN(first_period), MAX(first_period), COUNT(*) "
                       "FROM campaigns %1"
                       "GROUP BY instrument_number, coefficient, background, background_time, "
                       "maintenance_date ORDER BY instrument_number, MIN(first_period)")
            .arg(number.isEmpty() ? QString() : QStringLiteral("WHERE instrument_number = :n ")));
    if (!number.isEmpty())
        query.bindValue(":n", stored(number));
    if (!run(query))
        return std::nullopt;
    QList<InstrumentSettingsSeen> seen;
    while (query.next()) {
        seen.append({unstored(query.value(0).toString()), unstored(query.value(1).toString()),
                     unstored(query.value(2).toString()), unstored(query.value(3).toString()),
                     unstored(query.value(4).toString()), timeOf(query.value(5)),
                     timeOf(query.value(6)), query.value(7).toInt()});
    }
    return seen;
}

Outcome Archive::remove(qint64 id) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("DELETE FROM campaigns WHERE id = :id"));
    query.bindValue(":id", id);
    return changedOne(query, id);
}

Outcome Archive::changedOne(QSqlQuery& query, qint64 id) {
    if (!run(query))
        return Outcome::failed(error_);
    if (query.numRowsAffected() != 1) {
        failed(ArchiveText::tr("pas de campagne %1").arg(id));
        return Outcome::failed(error_);
    }
    return Outcome::done();
}

} // namespace nivalis
