#include "archive.h"

#include "columns.h"
#include "formats/resultfile.h"
#include "storedtext.h"
#include "trail.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

// The archive's schema, from the first programs' to this one's, and the migrations between them.

namespace nivalis {

namespace {

struct ArchiveText {
    Q_DECLARE_TR_FUNCTIONS(Archive)
};

// The first schema, as the first programs made it.
const QStringList Version1{
    QStringLiteral("CREATE TABLE campaigns ("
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
    QStringLiteral("CREATE INDEX campaigns_first_period ON campaigns (first_period)")};

// The second: no uniqueness on the number and start (twin instruments are two campaigns), the
// download's outcome, the imported file's name, the settings as numbers, the details folded for
// searches in any case, the files kept beside a campaign, and the calibration's uncertainty.
// What the instrument sent and the lines live in a table of their own, so that a listing reads
// small rows only.
const QString CampaignsV2 = QStringLiteral(
    "CREATE TABLE campaigns_v2 ("
    "id {id}, "
    "instrument_number TEXT NOT NULL, campaign_start TEXT NOT NULL, "
    "instrument_type INTEGER NOT NULL, "
    "version TEXT NOT NULL, maintenance_date TEXT NOT NULL, "
    "background TEXT NOT NULL, background_time TEXT NOT NULL, "
    "coefficient TEXT NOT NULL, period TEXT NOT NULL, comment TEXT NOT NULL, "
    "measurement_count TEXT NOT NULL, "
    "announced INTEGER NOT NULL, received INTEGER NOT NULL, complete INTEGER NOT NULL, "
    "outcome INTEGER NOT NULL DEFAULT 1, doubtful_line INTEGER NOT NULL DEFAULT 0, "
    "downloaded_at TEXT NOT NULL, host TEXT NOT NULL, account TEXT NOT NULL, "
    "source_file TEXT NOT NULL DEFAULT '', "
    "first_period TEXT, last_period TEXT, periods INTEGER NOT NULL, "
    "mean DOUBLE PRECISION, uncertainty DOUBLE PRECISION, "
    "coefficient_value INTEGER, background_tenths INTEGER, background_hours INTEGER, "
    "period_minutes INTEGER, maintenance_day TEXT, "
    "site TEXT NOT NULL DEFAULT '', address TEXT NOT NULL DEFAULT '', "
    "room TEXT NOT NULL DEFAULT '', client TEXT NOT NULL DEFAULT '', "
    "technician TEXT NOT NULL DEFAULT '', notes TEXT NOT NULL DEFAULT '', "
    "site_folded TEXT NOT NULL DEFAULT '', client_folded TEXT NOT NULL DEFAULT '', "
    "technician_folded TEXT NOT NULL DEFAULT '', summary TEXT NOT NULL DEFAULT '')");

const QString Version1Columns = QStringLiteral(
    "id, instrument_number, campaign_start, instrument_type, version, "
    "maintenance_date, background, background_time, coefficient, period, comment, "
    "measurement_count, announced, received, complete, downloaded_at, host, "
    "account, first_period, last_period, periods, mean, uncertainty, site, address, room, "
    "client, technician, notes");

const QStringList Version2Tail{
    QStringLiteral("CREATE TABLE campaign_contents (campaign_id BIGINT PRIMARY KEY, "
                   "parameter_block {blob} NOT NULL, records {blob} NOT NULL, "
                   "lines TEXT NOT NULL)"),
    QStringLiteral("INSERT INTO campaign_contents (campaign_id, parameter_block, records, lines) "
                   "SELECT id, parameter_block, records, lines FROM campaigns"),
    QStringLiteral("DROP TABLE campaigns"),
    QStringLiteral("ALTER TABLE campaigns_v2 RENAME TO campaigns"),
    // SQLite reads a listing from the index alone; a server's index keeps to the order (a
    // summary with long notes would not fit its entries).
    QStringLiteral("CREATE INDEX campaigns_listing ON campaigns {listing}"),
    QStringLiteral("CREATE INDEX campaigns_identity ON campaigns (instrument_number, "
                   "campaign_start)"),
    QStringLiteral("CREATE TABLE campaign_sources (id {id}, campaign_id BIGINT NOT NULL, "
                   "file_name TEXT NOT NULL, imported_at TEXT NOT NULL, host TEXT NOT NULL, "
                   "account TEXT NOT NULL, instrument_number TEXT NOT NULL, "
                   "campaign_start TEXT NOT NULL, version TEXT NOT NULL, "
                   "maintenance_date TEXT NOT NULL, background TEXT NOT NULL, "
                   "background_time TEXT NOT NULL, coefficient TEXT NOT NULL, "
                   "period TEXT NOT NULL, comment TEXT NOT NULL, "
                   "measurement_count TEXT NOT NULL, lines TEXT NOT NULL, "
                   "announced INTEGER NOT NULL, received INTEGER NOT NULL)"),
    QStringLiteral("CREATE INDEX campaign_sources_campaign ON campaign_sources (campaign_id)"),
    QStringLiteral("CREATE TABLE calibration_uncertainties (id {id}, "
                   "instrument_number TEXT NOT NULL, coefficient INTEGER NOT NULL, "
                   "percent DOUBLE PRECISION NOT NULL, set_at TEXT NOT NULL)"),
};

// The third: the listing's columns first, so that a server reaches a campaign's summary
// without reading through the forty columns before it.
const QString CampaignsV3 = QStringLiteral(
    "CREATE TABLE campaigns_v3 ("
    "id {id}, first_period TEXT, summary TEXT NOT NULL DEFAULT '', "
    "instrument_number TEXT NOT NULL, campaign_start TEXT NOT NULL, "
    "instrument_type INTEGER NOT NULL, "
    "version TEXT NOT NULL, maintenance_date TEXT NOT NULL, "
    "background TEXT NOT NULL, background_time TEXT NOT NULL, "
    "coefficient TEXT NOT NULL, period TEXT NOT NULL, comment TEXT NOT NULL, "
    "measurement_count TEXT NOT NULL, "
    "announced INTEGER NOT NULL, received INTEGER NOT NULL, complete INTEGER NOT NULL, "
    "outcome INTEGER NOT NULL DEFAULT 1, doubtful_line INTEGER NOT NULL DEFAULT 0, "
    "downloaded_at TEXT NOT NULL, host TEXT NOT NULL, account TEXT NOT NULL, "
    "source_file TEXT NOT NULL DEFAULT '', "
    "last_period TEXT, periods INTEGER NOT NULL, "
    "mean DOUBLE PRECISION, uncertainty DOUBLE PRECISION, "
    "coefficient_value INTEGER, background_tenths INTEGER, background_hours INTEGER, "
    "period_minutes INTEGER, maintenance_day TEXT, "
    "site TEXT NOT NULL DEFAULT '', address TEXT NOT NULL DEFAULT '', "
    "room TEXT NOT NULL DEFAULT '', client TEXT NOT NULL DEFAULT '', "
    "technician TEXT NOT NULL DEFAULT '', notes TEXT NOT NULL DEFAULT '', "
    "occupancy TEXT NOT NULL DEFAULT '', "
    "site_folded TEXT NOT NULL DEFAULT '', client_folded TEXT NOT NULL DEFAULT '', "
    "technician_folded TEXT NOT NULL DEFAULT '')");

// Every column of the second schema but the summary.
const QString Version2Columns = QStringLiteral(
    "id, first_period, instrument_number, campaign_start, instrument_type, version, "
    "maintenance_date, background, background_time, coefficient, period, comment, "
    "measurement_count, announced, received, complete, outcome, doubtful_line, downloaded_at, "
    "host, account, source_file, last_period, periods, mean, uncertainty, coefficient_value, "
    "background_tenths, background_hours, period_minutes, maintenance_day, site, address, room, "
    "client, technician, notes, occupancy, site_folded, client_folded, technician_folded");

const QStringList Version3Tail{
    QStringLiteral("DROP TABLE campaigns"),
    QStringLiteral("ALTER TABLE campaigns_v3 RENAME TO campaigns"),
    // SQLite reads a listing from the index alone; a server's index keeps to the order (a
    // summary with long notes would not fit its entries).
    QStringLiteral("CREATE INDEX campaigns_listing ON campaigns {listing}"),
    QStringLiteral("CREATE INDEX campaigns_identity ON campaigns (instrument_number, "
                   "campaign_start)"),
};

} // namespace

QString Archive::ddl(QString sql) const {
    return sql
        .replace(QStringLiteral("{id}"), postgres() ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                                    : QStringLiteral("INTEGER PRIMARY KEY"))
        .replace(QStringLiteral("{blob}"),
                 postgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"))
        .replace(QStringLiteral("{listing}"), postgres()
                                                  ? QStringLiteral("(first_period, id)")
                                                  : QStringLiteral("(first_period, id, summary)"));
}

// The highest version the archive's marks name; 0 for a database without marks. Any other
// failure (a lock held past the wait) is the opening's own, not a reason to write.
std::optional<int> Archive::versionMarked() {
    QSqlQuery version(QSqlDatabase::database(connection_, false));
    if (version.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) && version.next())
        return version.value(0).toInt();
    const QSqlError error = version.lastError();
    if (error.nativeErrorCode() == QStringLiteral("42P01") ||
        error.databaseText().contains(QStringLiteral("no such table")))
        return 0;
    // SQLITE_CORRUPT, SQLITE_NOTADB: a file whose beginning only is a database's.
    if (!postgres() && (error.nativeErrorCode() == QStringLiteral("11") ||
                        error.nativeErrorCode() == QStringLiteral("26"))) {
        version = QSqlQuery();
        QSqlDatabase::database(connection_, false).close();
        setAside(ArchiveText::tr("le fichier de l'archive est endommagé (%1)")
                     .arg(error.databaseText()));
        return std::nullopt;
    }
    failed(error);
    return std::nullopt;
}

// The schema the campaigns' table has, whatever the marks say (a mark lost or left must not
// make a migration run on a table it already made): 0 no table, 1 the first's (what the
// instrument sent in each row), 2 the second's, 3 the third's (the listing's columns first,
// each campaign's schedule), 4 the fourth's (the primary result beside the mean), 5 the fifth's
// (each campaign's chain of custody).
std::optional<int> Archive::schemaOfTables() {
    QSqlQuery columns(QSqlDatabase::database(connection_, false));
    if (!columns.exec(postgres() ? QStringLiteral("SELECT column_name FROM "
                                                  "information_schema.columns WHERE table_name = "
                                                  "'campaigns' AND table_schema = "
                                                  "current_schema() ORDER BY ordinal_position")
                                 : QStringLiteral("SELECT name FROM pragma_table_info('campaigns') "
                                                  "ORDER BY cid")))
        return failed(columns.lastError()), std::nullopt;
    QStringList names;
    while (columns.next())
        names << columns.value(0).toString();
    if (names.isEmpty())
        return 0;
    if (names.contains(QStringLiteral("parameter_block")))
        return 1;
    // The third's columns, each campaign's schedule among them; a table without it is brought
    // through the third's step, which adds it.
    if (names.size() < 2 || names.at(1) != QStringLiteral("first_period") ||
        !names.contains(QStringLiteral("occupancy")))
        return 2;
    if (!names.contains(QStringLiteral("primary_result")))
        return 3;
    return names.contains(QStringLiteral("custody_placed_at")) ? 5 : 4;
}

// The transaction of a change to the tables, in the schema's turn: two programs opening a new
// database at once, one creates, the other waits and finds. Rolled back where the turn fails.
bool Archive::beginSchemaChange() {
    // The server's notices ("already exists, skipping") are no concern of the user's.
    if (postgres() && !runText(QStringLiteral("SET client_min_messages TO WARNING")))
        return false;
    if (!begin())
        return false;
    if (postgres() && !runText(QStringLiteral("SELECT pg_advisory_xact_lock(2012061401)")))
        return rollback(), false;
    return true;
}

bool Archive::migrate() {
    const std::optional<int> marked = versionMarked();
    if (!marked)
        return false;
    if (*marked > SchemaVersion)
        return failed(
            ArchiveText::tr("la base est d'une version plus récente (%1) que le programme (%2)")
                .arg(*marked)
                .arg(SchemaVersion));
    // An archive already up to date is only read: a role allowed only to read can list.
    if (*marked == SchemaVersion) {
        const std::optional<int> tables = schemaOfTables();
        if (!tables)
            return false;
        if (*tables == SchemaVersion)
            return true;
    }
    if (!beginSchemaChange())
        return false;
    if (!runText(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version "
                                "(version INTEGER NOT NULL)")))
        return rollback(), false;
    const std::optional<int> current = versionMarked();
    const std::optional<int> tables = schemaOfTables();
    if (!current || !tables)
        return rollback(), false;
    if (*current > SchemaVersion) {
        rollback();
        return failed(
            ArchiveText::tr("la base est d'une version plus récente (%1) que le programme (%2)")
                .arg(*current)
                .arg(SchemaVersion));
    }
    // Marks without their table: the campaigns were removed by hand, not an archive to begin.
    if (*tables == 0 && *current > 0) {
        rollback();
        return failed(ArchiveText::tr("la table des campagnes a disparu de la base (version "
                                      "%1) : rien n'a été changé")
                          .arg(*current));
    }
    custodyColumns_ = *tables >= 5;
    for (int next = *tables + 1; next <= SchemaVersion; ++next) {
        bool done = true;
        if (next == 1) {
            for (const QString& statement : Version1)
                done = done && runText(ddl(statement));
        } else {
            done = next == 2   ? migrateTo2()
                   : next == 3 ? migrateTo3()
                   : next == 4 ? migrateTo4()
                               : migrateTo5();
        }
        if (!done)
            return rollback(), false;
    }
    // One mark for each version the archive went through, those lost put back.
    for (int version = 1; version <= SchemaVersion; ++version) {
        if (!runText(QStringLiteral("INSERT INTO schema_version (version) SELECT %1 WHERE NOT "
                                    "EXISTS (SELECT 1 FROM schema_version WHERE version = %1)")
                         .arg(version)))
            return rollback(), false;
    }
    return commit();
}

// The campaigns are copied whole into the new table; then each row's regional texts are put in
// the archive's own form and its settings read as numbers.
bool Archive::migrateTo2() {
    if (!runText(ddl(CampaignsV2)) ||
        !runText(QStringLiteral("INSERT INTO campaigns_v2 (%1, outcome) SELECT %1, "
                                "CASE WHEN complete = 1 THEN 0 ELSE 1 END FROM campaigns")
                     .arg(Version1Columns)))
        return false;
    for (const QString& statement : Version2Tail) {
        if (!runText(ddl(statement)))
            return false;
    }
    if (postgres() &&
        !runText(QStringLiteral("SELECT setval(pg_get_serial_sequence('campaigns', 'id'), "
                                "COALESCE((SELECT MAX(id) FROM campaigns), 0) + 1, false)")))
        return false;
    // The summaries made below hold every detail of this program, the schedule too.
    if (!addOccupancyColumn())
        return false;
    // One campaign at a time: an archive of years holds more lines than memory.
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QList<qint64> ids;
    {
        QSqlQuery all(db);
        all.setForwardOnly(true);
        if (!all.exec(QStringLiteral("SELECT id FROM campaigns")))
            return failed(all.lastError());
        while (all.next())
            ids << all.value(0).toLongLong();
    }
    QSqlQuery row(db);
    row.prepare(QStringLiteral("SELECT c.background, k.lines, c.coefficient, c.background_time, "
                               "c.period, c.maintenance_date, c.site, c.client, c.technician "
                               "FROM campaigns c JOIN campaign_contents k ON k.campaign_id = c.id "
                               "WHERE c.id = :id"));
    QSqlQuery update(db);
    update.prepare(QStringLiteral(
        "UPDATE campaigns SET background = :background, "
        "coefficient_value = :coefficient, background_tenths = :tenths, "
        "background_hours = :hours, period_minutes = :period, maintenance_day = :day, "
        "site_folded = :site, client_folded = :client, technician_folded = :technician "
        "WHERE id = :id"));
    QSqlQuery lines(db);
    lines.prepare(
        QStringLiteral("UPDATE campaign_contents SET lines = :lines WHERE campaign_id = :id"));
    for (const qint64 id : ids) {
        row.bindValue(":id", id);
        if (!run(row) || !row.next())
            return false;
        // The texts a first archive kept, read as a result file's header rows are.
        InstrumentHeader texts;
        texts.Background = unstored(row.value(0).toString());
        texts.Coefficient = unstored(row.value(2).toString());
        texts.BackgroundTime = unstored(row.value(3).toString());
        texts.Period = unstored(row.value(4).toString());
        texts.MaintenanceDate = unstored(row.value(5).toString());
        const ParameterBlock read = parametersOf(texts);
        const QString before = row.value(1).toString();
        const QString after = stored(pointedLines(linesOf(unstored(before))));
        const QVariantList values{id,
                                  stored(pointed(texts.Background)),
                                  storedInteger(read.coefficient),
                                  storedInteger(read.backgroundTenths()),
                                  storedWhole(read.backgroundHours),
                                  storedInteger(read.periodMinutes),
                                  storedDay(read.maintenanceDate),
                                  stored(folded(unstored(row.value(6).toString()))),
                                  stored(folded(unstored(row.value(7).toString()))),
                                  stored(folded(unstored(row.value(8).toString())))};
        row.finish();
        const char* names[] = {":id",     ":background", ":coefficient", ":tenths", ":hours",
                               ":period", ":day",        ":site",        ":client", ":technician"};
        for (int i = 0; i < values.size(); ++i)
            update.bindValue(names[i], values.at(i));
        if (!run(update))
            return false;
        if (after != before) {
            lines.bindValue(":id", id);
            lines.bindValue(":lines", after);
            if (!run(lines))
                return false;
        }
    }
    // The summaries are made by the fourth step, from the columns as they then are.
    return true;
}

// The table is copied in its new order; the summaries are made again by the fourth.
bool Archive::migrateTo3() {
    if (!addOccupancyColumn() || !runText(ddl(CampaignsV3)) ||
        !runText(QStringLiteral("INSERT INTO campaigns_v3 (%1, summary) SELECT %1, summary FROM "
                                "campaigns")
                     .arg(Version2Columns)))
        return false;
    for (const QString& statement : Version3Tail) {
        if (!runText(ddl(statement)))
            return false;
    }
    // A server plans the listing from its statistics of the table, which a new table lacks.
    return !postgres() ||
           (runText(QStringLiteral("SELECT setval(pg_get_serial_sequence('campaigns', 'id'), "
                                   "COALESCE((SELECT MAX(id) FROM campaigns), 0) + 1, false)")) &&
            runText(QStringLiteral("ANALYZE campaigns")));
}

// The primary result y beside the mean max(0, y), so that a listing states the calibration's
// part of U; then every summary not in this program's form (an older program's, one copied from
// another row) is made again from its row.
bool Archive::migrateTo4() {
    if (!QSqlDatabase::database(connection_, false)
             .record(QStringLiteral("campaigns"))
             .contains(QStringLiteral("primary_result")) &&
        !runText(QStringLiteral("ALTER TABLE campaigns ADD COLUMN primary_result DOUBLE "
                                "PRECISION")))
        return false;
    // A mean above 0 is y itself; a mean of 0 hides a y at or below 0, read again from the lines.
    if (!runText(QStringLiteral("UPDATE campaigns SET primary_result = mean WHERE "
                                "primary_result IS NULL AND mean > 0")))
        return false;
    QList<qint64> hidden;
    {
        QSqlQuery zero(QSqlDatabase::database(connection_, false));
        if (!zero.exec(QStringLiteral("SELECT id FROM campaigns WHERE primary_result IS NULL AND "
                                      "mean IS NOT NULL")))
            return failed(zero.lastError());
        while (zero.next())
            hidden << zero.value(0).toLongLong();
    }
    for (const qint64 id : hidden) {
        const std::optional<ArchivedDownload> held = download(id);
        if (!held)
            return false;
        QSqlQuery update(QSqlDatabase::database(connection_, false));
        update.prepare(QStringLiteral("UPDATE campaigns SET primary_result = :y WHERE id = :id"));
        update.bindValue(":y", storedNumber(figuresOf(*held).primary));
        update.bindValue(":id", id);
        if (!run(update))
            return false;
    }
    const std::optional<QList<qint64>> unsound = unsoundSummaries();
    if (!unsound)
        return false;
    for (const qint64 id : *unsound) {
        if (!refreshSummary(id))
            return false;
    }
    return true;
}

// Each campaign's chain of custody, a column for each part, empty for the campaigns before it.
// The summaries stay as they are: a listing does not show the custody.
bool Archive::migrateTo5() {
    const QSqlRecord columns = QSqlDatabase::database(connection_, false).record("campaigns");
    for (const CustodyField& field : CustodyFields) {
        const QString column = QStringLiteral("custody_") + QLatin1String(field.name);
        if (!columns.contains(column) &&
            !runText(QStringLiteral("ALTER TABLE campaigns ADD COLUMN %1 TEXT NOT NULL DEFAULT ''")
                         .arg(column)))
            return false;
    }
    custodyColumns_ = true;
    return true;
}

std::optional<QList<qint64>> Archive::unsoundSummaries() {
    QSqlQuery all(QSqlDatabase::database(connection_, false));
    all.setForwardOnly(true);
    if (!all.exec(postgres() ? QStringLiteral("SELECT id, summary FROM campaigns")
                             : QStringLiteral("SELECT id, CAST(summary AS BLOB) FROM campaigns")))
        return failed(all.lastError()), std::nullopt;
    SummaryReader reader;
    QList<qint64> unsound;
    while (all.next()) {
        const qint64 id = all.value(0).toLongLong();
        ArchivedCampaign campaign;
        bool sound = false;
        if (postgres()) {
            const QString text = all.value(1).toString();
            sound = reader.read(
                campaign, {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())},
                id);
        } else {
            const QByteArray bytes = all.value(1).toByteArray();
            sound = reader.read(campaign, {bytes.constData(), size_t(bytes.size())}, id);
        }
        if (!sound)
            unsound << id;
    }
    if (all.lastError().isValid())
        return failed(all.lastError()), std::nullopt;
    return unsound;
}

// Each campaign's schedule of occupied hours, a detail like the others, empty for the campaigns
// before it.
bool Archive::addOccupancyColumn() {
    if (QSqlDatabase::database(connection_, false)
            .record(QStringLiteral("campaigns"))
            .contains(QStringLiteral("occupancy")))
        return true;
    return runText(
        QStringLiteral("ALTER TABLE campaigns ADD COLUMN occupancy TEXT NOT NULL DEFAULT ''"));
}

} // namespace nivalis
