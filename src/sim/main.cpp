// nivalis-sim: a simulated Nivalis P served on a pseudo-terminal, for trying the program and for
// the end-to-end tests without an instrument.

#include "pty_posix.h"
#include "scenario.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using namespace nivalis;

namespace {

// Exit code for a bad command line or scenario; a pseudo-terminal that cannot be opened or read
// ends the program with 1 instead.
constexpr int UsageError = 2;

// Hands `code` back so that main can report and return in one statement; the handler of a failed
// read ignores it and leaves through the event loop.
int fail(const QString& text, int code) {
    std::fprintf(stderr, "nivalis-sim: %s\n", qPrintable(text));
    return code;
}

} // namespace

int main(int argc, char* argv[]) {
    // Qt's own event dispatcher answers a command sooner than the GLib one: the simulator then
    // adds as little as it can to the time of an unpaced download.
    qputenv("QT_NO_GLIB", "1");
    // Qt picks its event dispatcher while this object is built, so the variable above has to be
    // set first.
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
    // parse() only reports, where process() would print and exit by itself: errors can leave with
    // UsageError and the help can be extended below.
    if (!parser.parse(app.arguments()))
        return fail(parser.errorText(), UsageError);
    // Looked at before the required options, so that --help works without --link.
    if (parser.isSet(QStringLiteral("help"))) {
        // What a scenario may say, which Qt's help has no room for.
        std::fputs(qPrintable(parser.helpText() + QStringLiteral(R"(
Scenario (a JSON object; every key may be left out, the plausible instrument's value kept):
  "measurements"  records in the instrument's memory, 0-65535 (336 unless told)
  "records"       the memory itself: 8-byte records in hexadecimal, oldest first
  "count"         the number of records announced, 0-65535 (the records' own count unless told)
  "status"        the status byte, 0-255
  "block"         the parameter block, 51 bytes in hexadecimal
  "faults"        a list of faults, each an object:
      "command"     the command it strikes (its character, or its byte 0-255)
      "occurrence"  which time that command comes (1: the first; 0 or left out: every time)
      "action"      no-answer, truncate, pieces, wrong-ack, append, delay or vanish (the
                    port disappears)
      "amount"      bytes kept (truncate), of each piece (pieces) or milliseconds (delay)
      "bytes"       in hexadecimal: the first byte's stand-in (wrong-ack, 15 unless told),
                    or the bytes after the reply (append)
Example: {"measurements": 40, "faults": [{"command": "L", "occurrence": 2,
          "action": "no-answer"}]}
)")),
                   stdout);
        return 0;
    }
    // "--link=" counts as set but carries an empty path, hence the second test.
    if (!parser.isSet(link) || parser.value(link).isEmpty())
        return fail(QStringLiteral("--link PATH is required"), UsageError);
    bool numeric = false;
    // toInt() gives 0 for text that is no number, and 0 is a valid rate (no pacing), so only
    // `numeric` tells the two apart. The default 9600 passes here too and becomes 960 bytes per
    // second in the server.
    const int rate = parser.value(baud).toInt(&numeric);
    if (!numeric || rate < 0)
        return fail(QStringLiteral("--baud must be a whole number, 0 or more"), UsageError);

    // Served as it is, without faults, when no scenario is given; a scenario file replaces both
    // members.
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

    // The server takes both by value, so the instrument must be fully set up before this line, and
    // `scenario` is left moved-from after it.
    PtyServer server(std::move(scenario.instrument), std::move(scenario.faults), rate);
    const QString error = server.start(parser.value(link));
    if (!error.isEmpty())
        return fail(error, 1);
    // A vanished port is a simulated event, not an error: quit() makes exec() return 0. The server
    // has already stopped itself when the signal comes.
    QObject::connect(&server, &PtyServer::vanished, &app, [] {
        std::printf("nivalis-sim: the port vanished\n");
        QCoreApplication::quit();
    });
    QObject::connect(&server, &PtyServer::failed, &app, [](const QString& text) {
        fail(text, 1);
        QCoreApplication::exit(1);
    });
    // Needs the application object, which owns the notifier, and lets exec() return on a signal so
    // that stop() below is reached.
    quitOnTerminationSignals();

    // Printed once the link exists, so a script can wait for this line; the flush matters because
    // stdout into a pipe is held back in a buffer.
    std::printf("nivalis-sim: serving on %s\n", qPrintable(parser.value(link)));
    std::fflush(stdout);
    const int code = app.exec();
    // Does no harm after a vanished port or a failed read: the first stop() emptied the link path
    // and reset the descriptors.
    server.stop();
    return code;
}
