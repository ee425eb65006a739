// The archive's figures, one "name value" line each:
//   store FILE                 one download of 65,535 measurements archived into a new SQLite file
//   list FILE                  10,000 campaigns archived, then listed with their means
//   list100k FILE              100,000 campaigns (copies of one archived, made by SQL), listed
//   import FILE DIR            1,000 result files of 2,000 lines written to DIR, then imported
//   load WORKER COUNT FILE     COUNT campaigns of 2,000 measurements of this worker's own
//   count FILE                 the campaigns held and how many distinct identities they have
// The database is FILE, or the PostgreSQL server NIVALIS_TEST_POSTGRESQL names.
#include "archive/archivefixture.h" // tests/archive
#include "archive/archiving.h"
#include "formats/resultfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QTextStream>

#include <ctime>

using namespace nivalis;

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

int failed(const Archive& archive) {
    err << archive.error() << '\n';
    return 1;
}

int store(Archive& archive) {
    const ArchivedDownload download = makeDownload("1", 0, 65535, true);
    QElapsedTimer timer;
    timer.start();
    if (archive.store(download).outcome != Archive::Stored::Added)
        return failed(archive);
    out << "archive_ms_65535 " << timer.elapsed() << '\n';
    return 0;
}

// The campaigns are archived by the first run on the file; later runs only list them.
int list(Archive& archive) {
    const int held = int(archive.list().value_or(QList<ArchivedCampaign>{}).size());
    for (int i = held; i < 10000; ++i) {
        if (archive.store(makeDownload(QString::number(i % 50), i, 24, true)).outcome ==
            Archive::Stored::Failed)
            return failed(archive);
    }
    QElapsedTimer timer;
    timer.start();
    const std::optional<QList<ArchivedCampaign>> campaigns = archive.list();
    const qint64 ms = timer.elapsed();
    if (!campaigns || campaigns->size() != 10000 || !campaigns->first().mean)
        return failed(archive);
    out << "list_ms_10000 " << ms << '\n';
    return 0;
}

// 100,000 campaigns are too many to archive one by one for a figure: one is archived, and the
// database copies it, each copy with an id, a number, a start and a first period of its own, in
// its packed summary too (the rest of the summary is the first's), each row written once.
bool fill100k(Archive& archive, const ArchiveSettings& settings) {
    const int held = int(archive.list().value_or(QList<ArchivedCampaign>{}).size());
    if (held >= 100000)
        return true;
    const Archive::StoreResult first = archive.store(makeDownload("100000", 0, 24, true));
    if (first.outcome != Archive::Stored::Added)
        return false;
    const int copies = 100000 - held - 1;
    const bool postgres = settings.backend == ArchiveSettings::Backend::PostgreSQL;
    bool filled = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(postgres ? "QPSQL" : "QSQLITE", "fill");
        db.setDatabaseName(postgres ? settings.database : settings.file);
        db.setHostName(settings.host);
        db.setUserName(settings.user);
        db.setPort(settings.port);
        QStringList columns;
        QStringList summary;
        if (db.open()) {
            const QSqlRecord record = db.record("campaigns");
            for (int i = 0; i < record.count(); ++i) {
                if (!QStringList{"id", "instrument_number", "campaign_start", "first_period"}
                         .contains(record.fieldName(i)))
                    columns << record.fieldName(i);
            }
            QSqlQuery packed(db);
            if (packed.exec(QStringLiteral("SELECT summary FROM campaigns WHERE id = %1")
                                .arg(first.id)) &&
                packed.next())
                summary = packed.value(0).toString().split(QChar(0x1F));
        }
        const QString numbers =
            postgres ? QStringLiteral("generate_series(1, %1) AS n(i)").arg(copies)
                     : QStringLiteral("(WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL "
                                      "SELECT i + 1 FROM s WHERE i < %1) SELECT i FROM s) AS n")
                           .arg(copies);
        const QString period =
            postgres ? QStringLiteral("to_char(timestamp '2025-01-01' + n.i * interval '1 hour', "
                                      "'YYYY-MM-DD\"T\"HH24:MI:SS')")
                     : QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S', '2025-01-01', '+' || n.i || "
                                      "' hours')");
        // id, type, number, start, first period, then the first's last period and the rest.
        const QString unit = postgres ? QStringLiteral("chr(31)") : QStringLiteral("char(31)");
        const QString id = QStringLiteral("(%1 + n.i)").arg(first.id);
        const QString number = QStringLiteral("CAST(n.i %% 50 AS TEXT)");
        const QString start = QStringLiteral("CAST(n.i AS TEXT)");
        const QString packed =
            QStringList{QStringLiteral("CAST(%1 AS TEXT)").arg(id),
                        QStringLiteral("CAST(instrument_type AS TEXT)"), number, start, period,
                        QStringLiteral(":tail")}
                .join(QStringLiteral(" || %1 || ").arg(unit));
        columns.removeAll(QStringLiteral("summary"));
        QSqlQuery query(db);
        filled = !columns.isEmpty() && summary.size() > 6 &&
                 query.prepare(QStringLiteral("INSERT INTO campaigns (id, instrument_number, "
                                              "campaign_start, first_period, summary, %1) SELECT "
                                              "%2, %3, %4, %5, %6, %1 FROM campaigns, %7 WHERE "
                                              "campaigns.id = %8")
                                   .arg(columns.join(", "), id, number, start, period, packed,
                                        numbers)
                                   .arg(first.id)
                                   .replace(QStringLiteral("%%"), QStringLiteral("%")));
        query.bindValue(":tail", summary.mid(5).join(QChar(0x1F)));
        filled = filled && query.exec();
        // The ids were given: the server's sequence goes on after them. The server's statistics
        // are those of an archive grown over years, not of one filled a moment ago.
        if (filled && postgres)
            filled = query.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence("
                                               "'campaigns', 'id'), MAX(id)) FROM campaigns")) &&
                     query.exec(QStringLiteral("ANALYZE campaigns"));
        if (!filled)
            err << query.lastError().text() << '\n';
    }
    QSqlDatabase::removeDatabase("fill");
    return filled;
}

int list100k(Archive& archive, const ArchiveSettings& settings) {
    if (!fill100k(archive, settings))
        return 1;
    QElapsedTimer timer;
    const std::clock_t cpu = std::clock();
    timer.start();
    const std::optional<QList<ArchivedCampaign>> campaigns = archive.list();
    const qint64 ms = timer.elapsed();
    const qint64 cpuMs = (std::clock() - cpu) * 1000 / CLOCKS_PER_SEC;
    if (!campaigns || campaigns->size() != 100000 || !campaigns->first().mean)
        return failed(archive);
    out << "list_ms_100000 " << ms << "\nlist_cpu_ms_100000 " << cpuMs << '\n';
    return 0;
}

int import(Archive& archive, const QString& folder) {
    QStringList paths;
    for (int i = 0; i < 1000; ++i) {
        const ArchivedDownload download = makeDownload(QString::number(i), i, 2000, true);
        QFile file(QDir(folder).filePath(QStringLiteral("NivP%1.txt").arg(i)));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(buildResultFile(download.header, download.lines));
        paths << file.fileName();
    }
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : paths) {
        const ImportResult result = importResultFile(archive, path);
        if (!result.outcome) {
            err << result.outcome.reason() << '\n';
            return 1;
        }
    }
    out << "import_s_1000x2000 " << QString::number(timer.elapsed() / 1000.0, 'f', 2) << '\n';
    return 0;
}

int load(Archive& archive, int worker, int count) {
    for (int i = 0; i < count; ++i) {
        if (archive.store(makeDownload(QString::number(worker * 1000 + i), i, 2000, true))
                .outcome != Archive::Stored::Added)
            return failed(archive);
    }
    return 0;
}

int count(Archive& archive) {
    const std::optional<QList<ArchivedCampaign>> campaigns = archive.list();
    if (!campaigns)
        return failed(archive);
    QSet<QString> identities;
    for (const ArchivedCampaign& campaign : *campaigns)
        identities << campaign.instrumentNumber + u'|' + campaign.campaignStart;
    out << "campaigns " << campaigns->size() << "\ndistinct " << identities.size() << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 2)
        return 2;
    const QString command = arguments.first();
    Archive archive(testSettings(arguments.last()));
    if (!archive.open())
        return failed(archive);
    if (command == "store")
        return store(archive);
    if (command == "list")
        return list(archive);
    if (command == "list100k")
        return list100k(archive, testSettings(arguments.last()));
    if (command == "import" && arguments.size() == 3)
        return import(archive, arguments.at(1));
    if (command == "load" && arguments.size() == 4)
        return load(archive, arguments.at(1).toInt(), arguments.at(2).toInt());
    if (command == "count")
        return count(archive);
    return 2;
}
