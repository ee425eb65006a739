#include "archive.h"

#include "columns.h"
#include "figures/campaign.h"
#include "figures/statistics.h"
#include "formats/resultfile.h"
#include "listingreader.h"
#include "placefile.h"
#include "storedtext.h"
#include "summary.h"
#include "trail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace nivalis {

namespace {

struct ArchiveText {
    Q_DECLARE_TR_FUNCTIONS(Archive)
};

} // namespace

bool ArchivedCampaign::maintenanceOverdue() const {
    // A text that is no such date gives an invalid QDate, which is passed on as it is.
    const QDate maintenance = QDate::fromString(maintenanceDate, QStringLiteral("dd/MM/yyyy"));
    QDate start = firstPeriod.date();
    // A campaign without any period has no first date, so the start's own text is used: its date
    // is read from the seventh character on, as in 08:30 14/06/2012.
    if (!start.isValid())
        start = QDate::fromString(campaignStart.mid(6), QStringLiteral("dd/MM/yyyy"));
    // The namespace is needed: without it the name would find this member, which takes no
    // arguments, and not the free function.
    return nivalis::maintenanceOverdue(maintenance, start);
}

// Opens nothing yet. Qt keeps connections in one table by name, and a second one under the same
// name would replace the first. A fresh name for each object lets two archives be open together,
// as bringInOtherFolders() needs.
Archive::Archive(const ArchiveSettings& settings, const Regional& reader)
    : settings_(settings), reader_(reader),
      connection_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

Archive::~Archive() {
    // The connection is missing when open() was never called. The handle used to close it is a
    // temporary that is gone by the next statement; Qt complains when a connection is removed
    // while a handle or a query still uses it, and for that reason the methods here keep theirs
    // local.
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

Outcome Archive::open() {
    if (connect() && migrate() && ensureTrail()) {
        ensureQualityTables();
        bringInOtherFolders();
        error_.clear();
        return Outcome::done();
    }
    return Outcome::failed(error_);
}

// The package's programs once kept their data in folders named after each program (the tool's
// was "nivalis"): the first opening of the package's own archive brings their campaigns and
// waiting downloads in, once; a mark in the package's folder says it was done. What fails here
// is tried again at the next opening, and never keeps the archive from being used.
void Archive::bringInOtherFolders() {
    const QDir here(ArchiveSettings::dataFolder());
    const QString mark = here.filePath(QStringLiteral("brought-in-from-nivalis"));
    const QDir other(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                         .filePath(QStringLiteral("nivalis")));
    // Only the package's own archive brings them in, never one named elsewhere.
    const bool ours = postgres()
                          ? settings_.pendingFolder == ArchiveSettings::defaultPendingFolder()
                          : settings_.file == ArchiveSettings::defaultFile();
    if (!ours || QFileInfo::exists(mark) || !other.exists() || other == here)
        return;
    if (settings_.pendingFolder == ArchiveSettings::defaultPendingFolder()) {
        const QDir waiting(other.filePath(QStringLiteral("archive-pending")));
        QDir().mkpath(settings_.pendingFolder);
        for (const QString& name : waiting.entryList(QDir::Files)) {
            QFile::rename(waiting.filePath(name), QDir(settings_.pendingFolder).filePath(name));
        }
    }
    const QString otherFile = other.filePath(QStringLiteral("archive.sqlite"));
    if (!postgres() && settings_.file == ArchiveSettings::defaultFile() &&
        QFileInfo::exists(otherFile)) {
        ArchiveSettings settings = settings_;
        settings.file = otherFile;
        Archive archive(settings, reader_);
        if (!archive.open())
            return;
        const std::optional<QList<ArchivedCampaign>> campaigns = archive.list();
        if (!campaigns)
            return;
        for (const ArchivedCampaign& listed : *campaigns) {
            // With its custody, which a listing leaves out.
            const std::optional<ArchivedCampaign> campaign = archive.campaign(listed.id);
            const std::optional<ArchivedDownload> download =
                campaign ? archive.download(listed.id) : std::nullopt;
            if (!download)
                return;
            const StoreResult stored = store(*download);
            if (stored.outcome == Stored::Failed)
                return;
            if (campaign->details == CampaignDetails{} || stored.outcome == Stored::Beside)
                continue;
            const std::optional<ArchivedCampaign> held = this->campaign(stored.id);
            if (!held ||
                (held->details == CampaignDetails{} && !setDetails(stored.id, campaign->details)))
                return;
        }
    }
    QDir().mkpath(here.path());
    QFile marker(mark);
    if (marker.open(QIODevice::WriteOnly))
        marker.write(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n');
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
        const QString folder = QFileInfo(settings_.file).absolutePath();
        if (!QDir().mkpath(folder))
            return failed(ArchiveText::tr("le dossier %1 ne peut pas être créé")
                              .arg(QDir::toNativeSeparators(folder)));
        if (!setAsideIfDamaged() || !createIfMissing())
            return false;
        db.setDatabaseName(settings_.file);
        // Other programs on the PC may be writing: each waits its turn, for a bounded time.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(1, settings_.waitMs)));
    }
    // The Windows build has no PostgreSQL driver (no libpq for Windows to build it with).
    if (!db.isValid() && postgres())
        return failed(ArchiveText::tr(
            "ce programme n'a pas le pilote PostgreSQL de Qt (QPSQL) : l'archive partagée du "
            "serveur ne peut pas être atteinte depuis ce PC ; sans le groupe [Archive] du "
            "fichier d'installation, le programme garde sa propre archive"));
    if (!db.isValid())
        return failed(
            ArchiveText::tr("le pilote de base de données %1 est absent").arg(db.driverName()));
    if (!db.open())
        return failed(db.lastError());
    // A lock another session holds, or a server that stops answering, must not hold a download
    // forever: past the wait the download is kept for later.
    if (postgres() && !runText(QStringLiteral("SET lock_timeout = %1; SET statement_timeout = %2")
                                   .arg(std::max(1, settings_.waitMs))
                                   .arg(std::max(60000, 4 * settings_.waitMs))))
        return false;
    return true;
}

namespace {

const QByteArray SqliteHeader("SQLite format 3\0", 16);

// The files SQLite keeps beside a database, which belong to it.
const char* const CompanionSuffixes[] = {"-journal", "-wal", "-shm"};

} // namespace

// SQLite takes a file of no bytes, or any file, for a database to begin: an archive emptied (a
// copy cut short, a disk that failed) would become an empty one without a word. A file that is no
// SQLite database is set aside under its own name with the date, and said; the archive is made
// anew at the next opening, where none is left.
bool Archive::setAsideIfDamaged() {
    QFile file(settings_.file);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return true; // none, or one SQLite says why it cannot open
    const QByteArray header = file.read(SqliteHeader.size());
    const qint64 size = file.size();
    file.close();
    if (header == SqliteHeader)
        return true;
    return setAside(size == 0 ? ArchiveText::tr("le fichier de l'archive est vide (0 octet)")
                              : ArchiveText::tr("le fichier de l'archive n'est pas une base "
                                                "SQLite"));
}

bool Archive::setAside(const QString& why) {
    const QString aside =
        QStringLiteral("%1.damaged-%2")
            .arg(settings_.file,
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (!QFile::rename(settings_.file, aside))
        return failed(ArchiveText::tr("%1 ; il n'a pas pu être mis de côté : rien n'a été "
                                      "changé")
                          .arg(why));
    for (const char* suffix : CompanionSuffixes)
        QFile::rename(settings_.file + QLatin1StringView(suffix),
                      aside + QLatin1StringView(suffix));
    return failed(ArchiveText::tr("%1 : il est mis de côté sous %2 ; une nouvelle archive, vide, "
                                  "sera faite à la prochaine ouverture")
                      .arg(why, QDir::toNativeSeparators(aside)));
}

// A new archive is made under another name and given its own only where no file has it yet:
// a file of no bytes under the archive's name is never one this program is making.
bool Archive::createIfMissing() {
    if (QFileInfo::exists(settings_.file))
        return true;
    const QString made =
        settings_.file + QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString name = connection_ + QStringLiteral("-new");
    bool written = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(made);
        if (!db.open()) {
            failed(db.lastError());
        } else {
            // The file is only written by the first statement (a full disk fails here): its
            // error is the statement's, not the connection's.
            QSqlQuery query(db);
            written = query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version "
                                                "(version INTEGER NOT NULL)"));
            if (!written)
                failed(query.lastError());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // Another program may have made it meanwhile: its own is kept.
    if (written)
        placeIfNone(made, settings_.file);
    QFile::remove(made);
    return written || QFileInfo::exists(settings_.file);
}

// Returns false each time, so that a caller can record the reason and leave in one statement. The
// sentence names the archive and replaces the one before it.
bool Archive::failed(const QString& what) {
    error_ = ArchiveText::tr("Archive %1 : %2").arg(settings_.describe(), what.trimmed());
    return false;
}

// A refusal of the database in the program's words, the database's own sentence after them;
// never the driver's account of its own calls ("Unable to create query").
bool Archive::failed(const QSqlError& error) {
    QString own = error.databaseText().trimmed();
    // The server's level and the excerpt of our query it points into.
    static const QRegularExpression level(QStringLiteral("^[A-Z]+:\\s+"));
    own = own.section(u'\n', 0, 0).remove(level).trimmed();
    if (own.isEmpty())
        own = error.driverText().trimmed();
    const QString code = error.nativeErrorCode();
    QString words;
    if (code == QStringLiteral("55P03") ||
        (!postgres() && (code == QStringLiteral("5") || code == QStringLiteral("6")))) {
        words = ArchiveText::tr("une autre session tient l'archive verrouillée au-delà de "
                                "l'attente de %1 s")
                    .arg(QString::number(std::max(1, settings_.waitMs) / 1000.0)
                             .replace(u'.', reader_.decimalSeparator));
    } else if (code == QStringLiteral("57014")) {
        words = ArchiveText::tr("le serveur n'a pas répondu à temps");
    } else if (code == QStringLiteral("42501")) {
        words = ArchiveText::tr("le compte %1 n'a pas le droit de modifier l'archive")
                    .arg(settings_.user);
    } else if (code == QStringLiteral("42P01") || own.startsWith(QStringLiteral("no such table"))) {
        words = ArchiveText::tr("une table de l'archive a disparu");
    } else if (!postgres() && code == QStringLiteral("13")) {
        words = ArchiveText::tr("le disque de l'archive est plein");
    } else if (!postgres() && code == QStringLiteral("8")) {
        words = ArchiveText::tr("le fichier de l'archive ne peut pas être modifié");
    }
    return failed(words.isEmpty() ? own : QStringLiteral("%1 (%2)").arg(words, own));
}

// A query whose preparation failed is not run: the driver would run it without its statement
// and say something else than what happened.
bool Archive::run(QSqlQuery& query) {
    if (!query.lastError().isValid() && query.exec())
        return true;
    const QSqlError error = query.lastError();
    abandonTransaction();
    return failed(error);
}

bool Archive::runText(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (query.exec(sql))
        return true;
    const QSqlError error = query.lastError();
    abandonTransaction();
    return failed(error);
}

// A server ignores everything after a failure until the transaction ends: it is ended at once,
// so that the statements still prepared are freed outside it rather than refused with a warning
// of the driver's.
void Archive::abandonTransaction() {
    if (postgres() && transaction_)
        rollback();
}

// SQLite takes the file's write lock at once, so that two programs never both read a campaign
// as missing and then both add it.
bool Archive::begin() {
    transaction_ =
        runText(postgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    return transaction_;
}

bool Archive::commit() {
    const bool committed = runText(QStringLiteral("COMMIT"));
    transaction_ = transaction_ && !committed;
    return committed;
}

void Archive::rollback() {
    if (!transaction_)
        return;
    transaction_ = false;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.exec(QStringLiteral("ROLLBACK"));
}

bool Archive::refreshSummary(qint64 id) {
    const std::optional<ArchivedCampaign> held = rowCampaign(id);
    if (!held)
        return false;
    QSqlQuery update(QSqlDatabase::database(connection_, false));
    update.prepare(QStringLiteral("UPDATE campaigns SET summary = :summary WHERE id = :id"));
    update.bindValue(":summary", packSummary(*held));
    update.bindValue(":id", id);
    return run(update);
}

// Builds a download again from its two rows, in the form the rest of the program gives one:
// regional texts as on this PC, values and measurements read from them. store() accepts the
// result, which bringInOtherFolders() relies on to copy a campaign from one archive to another.
std::optional<ArchivedDownload> Archive::download(qint64 id) {
    QStringList columns = ContentColumns;
    columns << "instrument_number"
            << "campaign_start";
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // The columns from campaigns need no prefix, as campaign_contents has none of the same name.
    query.prepare(QStringLiteral("SELECT %1, k.parameter_block, k.records, k.lines FROM "
                                 "campaigns c LEFT JOIN campaign_contents k ON "
                                 "k.campaign_id = c.id WHERE c.id = :id")
                      .arg(columns.join(", ")));
    query.bindValue(":id", id);
    if (!run(query) || !query.next())
        return std::nullopt;
    ArchivedDownload download;
    download.header.TypeIndex = query.value("instrument_type").toInt();
    download.header.Number = unstored(query.value("instrument_number").toString());
    download.header.StartDateTime = unstored(query.value("campaign_start").toString());
    for (const HeaderColumn& header : HeaderColumns)
        download.header.*header.text = unstored(query.value(header.column).toString());
    // Made again in the reader's regional settings.
    download.header.Background = inRegional(download.header.Background, reader_);
    download.parameterBlock = query.value("parameter_block").toByteArray();
    download.records = query.value("records").toByteArray();
    QString lines = unstored(query.value("lines").toString());
    // The battery's separator is changed in the joined text, before it is split, and not at all
    // when this PC uses the point in which the lines are stored.
    if (reader_.decimalSeparator != u'.')
        changeBatteries(lines, u'.', reader_.decimalSeparator);
    download.lines = linesOf(lines);
    // What the archive keeps of a campaign is its lines and the block's texts: their values are
    // read back as a result file's are.
    download.parameters = parametersOf(download.header);
    download.measurements = measurementsOfLines(download.lines);
    download.announced = query.value("announced").toInt();
    download.outcome = outcomeOf(query.value("outcome").toInt());
    download.doubtfulLine = query.value("doubtful_line").toInt();
    download.downloadedAt = timeOf(query.value("downloaded_at"));
    download.host = unstored(query.value("host").toString());
    download.account = unstored(query.value("account").toString());
    download.sourceFile = unstored(query.value("source_file").toString());
    return download;
}

std::optional<QList<ArchivedSource>> Archive::sources(qint64 id) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // The ids grow with each file kept, so the files come in the order in which they were set
    // beside the campaign.
    query.prepare(QStringLiteral("SELECT file_name, imported_at, received, announced FROM "
                                 "campaign_sources WHERE campaign_id = :id ORDER BY id"));
    query.bindValue(":id", id);
    if (!run(query))
        return std::nullopt;
    QList<ArchivedSource> sources;
    while (query.next())
        sources.append({unstored(query.value(0).toString()), timeOf(query.value(1)),
                        query.value(2).toInt(), query.value(3).toInt()});
    return sources;
}

Outcome Archive::setDetails(qint64 id, const CampaignDetails& details, const QString& reason) {
    QStringList assignments;
    for (const DetailField& detail : DetailFields)
        assignments << QStringLiteral("%1 = :%1").arg(detail.name);
    for (const QString& column : custodyColumns())
        assignments << QStringLiteral("%1 = :%1").arg(column);
    assignments << QStringLiteral("site_folded = :site_folded")
                << QStringLiteral("client_folded = :client_folded")
                << QStringLiteral("technician_folded = :technician_folded");
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(
        QStringLiteral("UPDATE campaigns SET %1 WHERE id = :id").arg(assignments.join(", ")));
    for (const DetailField& detail : DetailFields)
        query.bindValue(QStringLiteral(":") + detail.name, stored(details.*detail.text));
    for (const CustodyField& field : CustodyFields)
        query.bindValue(QStringLiteral(":custody_") + QLatin1String(field.name),
                        stored(details.custody.*field.text));
    query.bindValue(":site_folded", stored(folded(details.site)));
    query.bindValue(":client_folded", stored(folded(details.client)));
    query.bindValue(":technician_folded", stored(folded(details.technician)));
    query.bindValue(":id", id);
    if (!begin())
        return Outcome::failed(error_);
    error_.clear();
    const std::optional<ArchivedCampaign> before = rowCampaign(id);
    if (!before) {
        rollback();
        if (error_.isEmpty())
            failed(ArchiveText::tr("pas de campagne %1").arg(id));
        return Outcome::failed(error_);
    }
    const Outcome changed = changedOne(query, id);
    if (!changed || !refreshSummary(id)) {
        rollback();
        return changed ? Outcome::failed(error_) : changed;
    }
    QList<std::tuple<const char*, QString, QString>> changes;
    for (const DetailField& detail : DetailFields)
        changes.append({detail.name, before->details.*detail.text, details.*detail.text});
    for (const CustodyField& field : CustodyFields)
        changes.append(
            {field.name, before->details.custody.*field.text, details.custody.*field.text});
    for (const auto& [name, old, now] : changes) {
        if (old == now)
            continue;
        TrailEvent event;
        event.kind = QLatin1StringView(KindDetails);
        event.campaign = id;
        event.field = QLatin1StringView(name);
        event.oldValue = old;
        event.newValue = now;
        event.reason = reason;
        if (!appendEvent(event))
            return rollback(), Outcome::failed(error_);
    }
    return commit() ? Outcome::done() : Outcome::failed(error_);
}

// Grouped by the settings as numbers, so that one instrument is one whatever the decimal
// separator of the PCs that downloaded it.
std::optional<QList<InstrumentSettingsSeen>> Archive::instruments(const QString& number) {
    // Rows whose settings could not be read as numbers are grouped by their NULLs, which SQL holds
    // to be equal for this. The MIN of each text picks one of a group's spellings for show.
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral(
            "SELECT instrument_number, coefficient_value, background_tenths, background_hours, "
            "maintenance_day, MIN(first_period), MAX(first_period), COUNT(*), "
            "MIN(coefficient), MIN(background), MIN(background_time), MIN(maintenance_date) "
            "FROM campaigns %1"
            "GROUP BY instrument_number, coefficient_value, background_tenths, "
            "background_hours, maintenance_day ORDER BY instrument_number, MIN(first_period)")
            .arg(number.isEmpty() ? QString() : QStringLiteral("WHERE instrument_number = :n ")));
    if (!number.isEmpty())
        query.bindValue(":n", stored(number));
    if (!run(query))
        return std::nullopt;
    QList<InstrumentSettingsSeen> seen;
    // Kept as a number beside each row, since the texts in seen are for show. A row without a
    // number has no entry in the register to look up.
    QList<std::optional<int>> coefficients; // the register's key with each row
    // A setting stored as a number gets its text made from it, the same for all the PCs that wrote
    // it; otherwise the block's own text is shown. A background of 3 tenths is made into 0.3, then
    // 0,3 where the reader uses a comma.
    auto textOf = [](const QVariant& value, const QVariant& text, const QString& made) {
        return value.isNull() ? unstored(text.toString()) : made;
    };
    while (query.next()) {
        const QVariant tenths = query.value(2);
        const QDate maintenance = QDate::fromString(query.value(4).toString(), Qt::ISODate);
        InstrumentSettingsSeen s{
            unstored(query.value(0).toString()),
            textOf(query.value(1), query.value(8), QString::number(query.value(1).toInt())),
            inRegional(
                textOf(tenths, query.value(9), QString::number(tenths.toInt() / 10.0, 'f', 1)),
                reader_),
            textOf(query.value(3), query.value(10), QString::number(query.value(3).toInt())),
            textOf(query.value(4), query.value(11),
                   maintenance.toString(QStringLiteral("dd/MM/yyyy"))),
            timeOf(query.value(5)),
            timeOf(query.value(6)),
            query.value(7).toInt(),
            {}};
        seen.append(s);
        coefficients.append(query.value(1).isNull() ? std::nullopt
                                                    : std::optional<int>(query.value(1).toInt()));
    }
    // The register is asked after this query has ended, not within its loop: each question is a
    // statement of its own on the same connection, and on a server that would cut off a
    // forward-only result still arriving.
    query.finish();
    for (qsizetype i = 0; i < seen.size(); ++i) {
        if (coefficients.at(i))
            seen[i].calibrationUncertainty =
                calibrationUncertainty(seen.at(i).instrumentNumber, *coefficients.at(i));
    }
    return seen;
}

Outcome Archive::setCalibrationUncertainty(const QString& number, int coefficient, double percent) {
    if (!registrableCalibrationUncertainty(percent)) {
        failed(ArchiveText::tr("incertitude impossible : %1 % (de plus de 0 à %2 %)")
                   .arg(percent)
                   .arg(MaxCalibrationUncertainty));
        return Outcome::failed(error_);
    }
    if (!begin())
        return Outcome::failed(error_);
    const std::optional<double> before = calibrationUncertainty(number, coefficient);
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("INSERT INTO calibration_uncertainties (instrument_number, "
                                 "coefficient, percent, set_at) VALUES (:n, :c, :p, :at)"));
    query.bindValue(":n", stored(number));
    query.bindValue(":c", coefficient);
    query.bindValue(":p", percent);
    query.bindValue(":at", QDateTime::currentDateTimeUtc().toString(TimeFormat));
    if (!run(query))
        return rollback(), Outcome::failed(error_);
    TrailEvent event;
    event.kind = QLatin1StringView(KindRegister);
    event.field = QStringLiteral("calibration uncertainty %1, coefficient %2")
                      .arg(number.trimmed())
                      .arg(coefficient);
    event.oldValue = before ? QString::number(*before) : QString();
    event.newValue = QString::number(percent);
    if (!appendEvent(event) || !commit())
        return rollback(), Outcome::failed(error_);
    return Outcome::done();
}

// The latest value for this instrument with this coefficient: a new coefficient starts without
// one, as its uncertainty belongs to another calibration. Two values set within the same second
// are told apart by their id. The result is empty when none was set or the query fails.
std::optional<double> Archive::calibrationUncertainty(const QString& number, int coefficient) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT percent FROM calibration_uncertainties WHERE "
                                 "instrument_number = :n AND coefficient = :c "
                                 "ORDER BY set_at DESC, id DESC LIMIT 1"));
    query.bindValue(":n", stored(number));
    query.bindValue(":c", coefficient);
    if (!run(query) || !query.next())
        return std::nullopt;
    return query.value(0).toDouble();
}

Outcome Archive::remove(qint64 id, const QString& reason) {
    if (!begin())
        return Outcome::failed(error_);
    const std::optional<ArchivedCampaign> held = rowCampaign(id);
    const std::optional<QString> print = fingerprintKept(id);
    if (!print)
        return rollback(), Outcome::failed(error_);
    for (const char* table : {"campaign_sources", "campaign_contents"}) {
        QSqlQuery part(QSqlDatabase::database(connection_, false));
        part.prepare(QStringLiteral("DELETE FROM %1 WHERE campaign_id = :id").arg(table));
        part.bindValue(":id", id);
        if (!run(part))
            return rollback(), Outcome::failed(error_);
    }
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("DELETE FROM campaigns WHERE id = :id"));
    query.bindValue(":id", id);
    if (const Outcome removed = changedOne(query, id); !removed)
        return rollback(), removed;
    TrailEvent event;
    event.kind = QLatin1StringView(KindDeleted);
    event.campaign = id;
    event.field = QStringLiteral("campaign");
    if (held)
        event.oldValue = QStringLiteral("instrument %1, start %2, fingerprint %3")
                             .arg(held->instrumentNumber, held->campaignStart, *print);
    event.reason = reason;
    if (!appendEvent(event) || !commit())
        return rollback(), Outcome::failed(error_);
    return Outcome::done();
}

// Runs a statement meant for one campaign by its id and turns an unknown id into a failure; SQL
// itself takes a change of no row for a success.
Outcome Archive::changedOne(QSqlQuery& query, qint64 id) {
    if (!run(query))
        return Outcome::failed(error_);
    // Both back ends count the rows that matched, even when the new values equal the old, so
    // saving details without a change is no error.
    if (query.numRowsAffected() != 1) {
        failed(ArchiveText::tr("pas de campagne %1").arg(id));
        return Outcome::failed(error_);
    }
    return Outcome::done();
}

} // namespace nivalis
