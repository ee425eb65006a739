// nivalis-sim: a simulated Nivalis P served on a pseudo-terminal, for trying the program and for
// the end-to-end tests without an instrument.

#include "pty_posix.h"
#include "scenario.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using namespace nivalis;

namespace {

constexpr int UsageError = 2;

int fail(const QString& text, int code) {
    std::fprintf(stderr, "nivalis-sim: %s\n", qPrintable(text));
    return code;
}

} // namespace

int main(int argc, char* argv[]) {
    // Qt's own event dispatcher answers a command sooner than the GLib one: the simulator then
    // adds as little as it can to the time of an unpaced download.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nivalis-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A simulated Nivalis P on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("Symbolic link to create to the serial port."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption scenarioFile(QStringLiteral("scenario"),
                                          QStringLiteral("Instrument to simulate (JSON)."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Pace of the replies; 0 for no pacing."),
                                  QStringLiteral("N"), QStringLiteral("9600"));
    parser.addOptions({link, scenarioFile, baud});
    if (!parser.parse(app.arguments()))
        return fail(parser.errorText(), UsageError);
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (!parser.isSet(link) || parser.value(link).isEmpty())
        return fail(QStringLiteral("--link PATH is required"), UsageError);
    bool numeric = false;
    const int rate = parser.value(baud).toInt(&numeric);
    if (!numeric || rate < 0)
        return fail(QStringLiteral("--baud must be a whole number, 0 or more"), UsageError);

    Scenario scenario{SimInstrument::plausible(), {}};
    if (parser.isSet(scenarioFile)) {
        try {
            scenario = loadScenario(parser.value(scenarioFile));
        } catch (const ScenarioError& error) {
            return fail(parser.value(scenarioFile) + QStringLiteral(": ") + error.what(),
                        UsageError);
        }
    }
    // A pseudo-terminal has no modem lines: the instrument answers "P" without a wake-up edge.
    scenario.instrument.setModemLines(false);

    PtyServer server(std::move(scenario.instrument), std::move(scenario.faults), rate);
    const QString error = server.start(parser.value(link));
    if (!error.isEmpty())
        return fail(error, 1);
    QObject::connect(&server, &PtyServer::vanished, &app, [] {
        std::printf("nivalis-sim: the port vanished\n");
        QCoreApplication::quit();
    });
    QObject::connect(&server, &PtyServer::failed, &app, [](const QString& text) {
        fail(text, 1);
        QCoreApplication::exit(1);
    });
    quitOnTerminationSignals();

    std::printf("nivalis-sim: serving on %s\n", qPrintable(parser.value(link)));
    std::fflush(stdout);
    const int code = app.exec();
    server.stop();
    return code;
}
