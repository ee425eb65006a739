// One of several programs archiving into the same database at once: WORKER COUNT SQLITE_FILE.
// Each archives COUNT campaigns shared by every worker (each worker's download of them a little
// longer than the one before) and COUNT of its own; the exit status tells whether all went in.
// With a fifth argument, "reports", it issues COUNT reports of campaign 1 instead.
#include "archivefixture.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace nivalis;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4 && arguments.size() != 5)
        return 2;
    const int worker = arguments.at(1).toInt();
    const int count = arguments.at(2).toInt();
    Archive archive(testSettings(arguments.at(3)));
    QTextStream err(stderr);
    if (!archive.open()) {
        err << archive.error() << '\n';
        return 1;
    }
    // WORKER COUNT FILE reports: COUNT reports of campaign 1 issued, as a PC does.
    if (arguments.size() == 5) {
        for (int i = 0; i < count; ++i) {
            const auto issued =
                archive.issueReport(1, QStringLiteral("W"), [&](const IssuedReport& r) {
                    return std::optional(r.number.toUtf8() + ' ' + QByteArray::number(worker));
                });
            if (!issued) {
                err << archive.error() << '\n';
                return 1;
            }
        }
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        const ArchivedDownload shared =
            makeDownload(QString::number(100 + i), i, 20 + worker, true);
        const ArchivedDownload own =
            makeDownload(QString::number(1000 + 100 * worker + i), i, 10, true);
        for (const ArchivedDownload& download : {shared, own}) {
            if (archive.store(download).outcome == Archive::Stored::Failed) {
                err << archive.error() << '\n';
                return 1;
            }
        }
    }
    return 0;
}
