// The archive's figures, one "name value" line each:
//   store FILE                 one download of 65,535 measurements archived into a new SQLite file
//   list FILE                  10,000 campaigns archived, then listed with their means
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
#include <QTextStream>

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
    if (command == "import" && arguments.size() == 3)
        return import(archive, arguments.at(1));
    if (command == "load" && arguments.size() == 4)
        return load(archive, arguments.at(1).toInt(), arguments.at(2).toInt());
    if (command == "count")
        return count(archive);
    return 2;
}
