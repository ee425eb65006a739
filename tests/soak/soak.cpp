// nivalis-soak: downloads in a row from one instrument through the real serial port, with the
// program's resident memory before, after each download and at the end, to show that a long
// session does not grow. It also writes the simulated instrument it is meant to run against.

#include "link/qtserialport.h"
#include "operations/operations.h"
#include "sim/instrument.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>

using namespace nivalis;

namespace {

// Resident memory in kB from /proc/self/status; -1 where the system has no such file.
qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Static, so the pattern is compiled once and not again for each reading. The multiline option
    // lets ^ match at the start of any line of the file.
    static const QRegularExpression rss(QStringLiteral("^VmRSS:\\s+(\\d+) kB"),
                                        QRegularExpression::MultilineOption);
    const auto match = rss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// A quarter-hourly campaign whose counter climbs unevenly and wraps past 9999 many times.
bool writeScenario(const QString& path, int records) {
    QJsonArray list;
    QDateTime time(QDate(2026, 1, 5), QTime(0, 15));
    int counter = 0;
    for (int i = 0; i < records; ++i) {
        // Steps run from 20 to 109: the first four are 20, 57, 94 and 41. They average about 64,
        // so 2000 records climb to roughly 129000.
        counter += 20 + (i * 37) % 90;
        // The second argument falls evenly from 3.6 to just above 3.3, for example 3.45 at record
        // 1000 of 2000. 0.3 * i is computed first, so the division is not an integer one. The last
        // argument is true for i = 5, 102, 199 and so on.
        const QByteArray record = makeRecord(time, 3.6 - 0.3 * i / records, counter, i % 97 == 5);
        list.append(QString::fromLatin1(record.toHex(' ')));
        time = time.addSecs(15 * 60);
    }
    QFile file(path);
    // Nothing is written when the file does not open, and either failure gives false.
    return file.open(QIODevice::WriteOnly) &&
           file.write(QJsonDocument(QJsonObject{{"records", list}}).toJson()) > 0;
}

// Settings of one run. main() overwrites all but the timings, of which it sets only the command
// time-out.
struct Soak {
    QString port;
    int downloads = 20;
    int records = 2000;
    Timings timings;
    qint64 maxGrowthKb = -1; // no limit
};

// Returns the exit code: 0 when every download was whole and memory stayed within the limit,
// otherwise 1. A PortError is left to main().
int soak(const Soak& soak) {
    QtSerialPort port;
    port.setPortName(soak.port);
    Link link(port, soak.timings);
    // The window's state, kept from one download to the next as the window keeps it.
    InstrumentHeader header;
    QStringList lines;
    bool dataUnsaved = false;

    const qint64 start = residentKb();
    std::printf("rss at start: %lld kB\n", start);
    // Starts at the first reading so that the growth is defined even when no download is asked
    // for.
    qint64 afterFirst = start;
    bool allWhole = true;
    for (int i = 1; i <= soak.downloads; ++i) {
        QElapsedTimer clock;
        clock.start();
        const DownloadOutcome outcome =
            downloadMeasurements(link, Regional::french(), {header, lines, dataUnsaved}).outcome;
        const qint64 rss = residentKb();
        // A complete outcome is not enough: the number of lines must also match, so --records has
        // to equal what the instrument holds.
        const bool whole = outcome == DownloadOutcome::Complete && lines.size() == soak.records;
        // One bad download fails the run, but the rest still go ahead and their figures are
        // printed.
        allWhole = allWhole && whole;
        std::printf("download %2d: %lld lines in %.1f s%s, rss %lld kB\n", i, qint64(lines.size()),
                    clock.elapsed() / 1000.0, whole ? "" : " (WRONG)", rss);
        // Shows each line at once even when the output goes to a file or a pipe, where it would
        // otherwise be held back.
        std::fflush(stdout);
        // The first download may allocate memory that is kept and reused, so the growth is counted
        // from after it and not from the start.
        if (i == 1)
            afterFirst = rss;
    }
    const qint64 end = residentKb();
    const qint64 growth = end - afterFirst;
    std::printf("rss at end: %lld kB (%+lld kB since the start, %+lld kB since the first "
                "download)\n",
                end, end - start, growth);
    // Checked before the memory, since growth figures mean little when data was missing.
    if (!allWhole) {
        std::fprintf(stderr, "nivalis-soak: a download did not bring every measurement\n");
        return 1;
    }
    // A negative limit turns the check off. Growth equal to the limit passes: with 500, 500 kB is
    // accepted and 501 is not.
    if (soak.maxGrowthKb >= 0 && growth > soak.maxGrowthKb) {
        std::fprintf(stderr, "nivalis-soak: memory grew by %lld kB, more than %lld kB\n", growth,
                     soak.maxGrowthKb);
        return 1;
    }
    return 0;
}

} // namespace

// Exit codes: 0 for success, 1 for a failed run or an unwritten scenario, 2 when neither mode was
// chosen.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Downloads in a row, with memory figures."));
    parser.addHelpOption();
    const QCommandLineOption scenario(QStringLiteral("write-scenario"),
                                      QStringLiteral("Write the nivalis-sim scenario and stop."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Serial port."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption downloads(QStringLiteral("downloads"),
                                       QStringLiteral("Downloads in a row."), QStringLiteral("N"),
                                       QStringLiteral("20"));
    const QCommandLineOption records(QStringLiteral("records"),
                                     QStringLiteral("Measurements in the instrument."),
                                     QStringLiteral("N"), QStringLiteral("2000"));
    const QCommandLineOption timeout(QStringLiteral("timeout-ms"),
                                     QStringLiteral("Command time-out (the program's own: 3000)."),
                                     QStringLiteral("MS"), QStringLiteral("3000"));
    const QCommandLineOption growth(QStringLiteral("max-growth-kb"),
                                    QStringLiteral("Fail when memory grows more after the first "
                                                   "download."),
                                    QStringLiteral("KB"), QStringLiteral("-1"));
    parser.addOptions({scenario, port, downloads, records, timeout, growth});
    // Ends the program by itself for --help or an unknown option, so the code below sees only
    // options that were parsed.
    parser.process(app);

    Soak settings;
    // Read before the modes part, because it sets both how many records are written and how many
    // each download must bring.
    settings.records = parser.value(records).toInt();
    // Writing the scenario takes precedence: a --port given with it is ignored.
    if (parser.isSet(scenario))
        return writeScenario(parser.value(scenario), settings.records) ? 0 : 1;
    if (!parser.isSet(port)) {
        std::fprintf(stderr, "nivalis-soak: --port PATH or --write-scenario FILE is needed\n");
        return 2;
    }
    settings.port = parser.value(port);
    settings.downloads = parser.value(downloads).toInt();
    settings.timings.commandTimeoutMs = parser.value(timeout).toInt();
    settings.maxGrowthKb = parser.value(growth).toLongLong();
    // Port trouble that reaches this point ends the run with one message and no closing memory
    // figures.
    try {
        return soak(settings);
    } catch (const PortError& error) {
        std::fprintf(stderr, "nivalis-soak: %s\n", qPrintable(error.text()));
        return 1;
    }
}
