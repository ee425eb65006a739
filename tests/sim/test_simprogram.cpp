/*
 * Runs the simulator as a child process and judges it from outside: by its output, its exit code,
 * the link it makes and the bytes on the pseudo-terminal behind that link. One test follows a run
 * from start through serving and idling to termination; the others feed it bad scenarios, which
 * must end it with code 2, and check its help text. Scenario files and links live in a temporary
 * directory of each test. NIVALIS_SIM_PROGRAM must be defined by the build as a string literal.
 */
#include "sim/instrument.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

using namespace nivalis;

namespace {

// The reply bytes that arrive within `ms`, stopping once `bytes` are there.
QByteArray exchange(QSerialPort& port, const QByteArray& command, int bytes, int ms) {
    port.write(command);
    // No event loop runs here and QSerialPort buffers writes, so this wait is what pushes the
    // command out.
    port.waitForBytesWritten(1000);
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    // Asking for more bytes than the reply should have makes the loop run its full time, so a
    // surplus byte is noticed: "P" is read with room for 2.
    while (reply.size() < bytes && clock.elapsed() < ms) {
        port.waitForReadyRead(int(ms - clock.elapsed()));
        reply += port.readAll();
    }
    return reply;
}

// User and system CPU time of a process, in clock ticks.
long cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may itself hold spaces or parentheses, so
    // splitting starts after the last one. Index 0 is then field 3 of the line, and 11 and 12 are
    // fields 14 and 15, user and system time.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLong() + fields.value(12).toLong();
}

// Overwrites what was there, so one path can serve several scenarios in turn. The file is closed
// on return, so a program started afterwards reads the full content.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestSimProgram : public QObject {
    Q_OBJECT
private slots:
    void servesOnPseudoTerminal();
    void refusesBadScenario_data();
    void refusesBadScenario();
    void helpListsTheScenarioKeys();
};

void TestSimProgram::servesOnPseudoTerminal() {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyNivalis"));
    QVERIFY(QFile::link(QStringLiteral("/nonexistent/stale"), link)); // replaced
    QByteArray block = SimInstrument::templateBlock();
    // The text is padded to exactly 16 characters, which keeps the block at 51 bytes and shows
    // that the reply comes from the scenario, not from the template.
    block.replace(30, 16, "Essai pty       ");
    const QString scenario = dir.filePath(QStringLiteral("scenario.json"));
    writeFile(scenario, R"({"status": 3, "block": ")" + block.toHex() + R"("})");

    QProcess sim;
    sim.start(QStringLiteral(NIVALIS_SIM_PROGRAM),
              {QStringLiteral("--link"), link, QStringLiteral("--scenario"), scenario});
    // The announcement is awaited before the link is used, as the port behind it exists only once
    // the program is serving.
    QVERIFY(sim.waitForReadyRead(5000));
    QCOMPARE(QString::fromLocal8Bit(sim.readLine()), "nivalis-sim: serving on " + link + "\n");
    QVERIFY(QFileInfo(link).isSymLink());

    QSerialPort port(link);
    port.setBaudRate(QSerialPort::Baud9600);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    // No modem lines on a pseudo-terminal: "P" is answered without a wake-up edge.
    QCOMPARE(exchange(port, "P", 2, 300), QByteArray("\x03"));
    QElapsedTimer clock;
    clock.start();
    const QByteArray reply = exchange(port, "e", 133, 3000);
    // 3 zero bytes, the 51 of the block and 79 more zeros make up the 133 bytes.
    QCOMPARE(reply.toHex(' '), (QByteArray(3, '\0') + block + QByteArray(79, '\0')).toHex(' '));
    // 133 bytes of 10 bits at 9600 baud take about 139 ms.
    QVERIFY2(clock.elapsed() >= 120, qPrintable(QString::number(clock.elapsed())));
    port.close();

    // Waiting, even after the program closed the port, costs no CPU.
    const long before = cpuTicks(sim.processId());
    QTest::qWait(500);
    const long spent = cpuTicks(sim.processId()) - before;
    // At the usual 100 ticks a second, a busy loop would spend about 50 ticks in this half second.
    // The check on `before` rejects a failed reading, which gives -1.
    QVERIFY2(before >= 0 && spent <= 5, qPrintable(QString::number(spent)));

    // Sends SIGTERM, whose default action would count as a crash; a normal exit with code 0 means
    // the program handled it, and it must also have removed its link.
    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
    QVERIFY(!QFileInfo(link).isSymLink());
}

void TestSimProgram::refusesBadScenario_data() {
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("says");
    QTest::newRow("bad value") << QByteArray(R"({"status": 300})") << "\"status\"";
    QTest::newRow("missing file") << QByteArray() << "cannot read";
}

void TestSimProgram::refusesBadScenario() {
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("scenario.json"));
    // Without content the file is left out, so the path handed to the program leads nowhere.
    if (!content.isEmpty())
        writeFile(scenario, content);
    const QString link = dir.filePath(QStringLiteral("ttyNivalis"));

    QProcess sim;
    sim.start(QStringLiteral(NIVALIS_SIM_PROGRAM),
              {QStringLiteral("--link"), link, QStringLiteral("--scenario"), scenario});
    // A program that accepted the scenario would go on serving, and this wait would fail.
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitCode(), 2);
    const QString error = QString::fromLocal8Bit(sim.readAllStandardError());
    QVERIFY2(error.startsWith("nivalis-sim: " + scenario) && error.contains(says),
             qPrintable(error));
    QVERIFY(sim.readAllStandardOutput().isEmpty());
    // exists() follows a link and is false for a dangling one, so isSymLink() is needed to catch a
    // link left behind.
    QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());
}

// --help says what a scenario may hold: every key the program takes (each one checked to be
// taken, not refused as unknown), and every fault's action.
void TestSimProgram::helpListsTheScenarioKeys() {
    QProcess help;
    help.start(QStringLiteral(NIVALIS_SIM_PROGRAM), {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(5000));
    QCOMPARE(help.exitCode(), 0);
    const QString text = QString::fromLocal8Bit(help.readAllStandardOutput());
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("scenario.json"));
    // Each scenario holds one wrong value under the key being tested, so the program stops instead
    // of serving. Keys inside a fault come with an otherwise plausible fault, so that the
    // complaint is about that key.
    const QList<std::pair<QString, QByteArray>> keys{
        {"measurements", R"({"measurements": "x"})"},
        {"records", R"({"records": 1})"},
        {"count", R"({"count": "x"})"},
        {"status", R"({"status": "x"})"},
        {"block", R"({"block": 1})"},
        {"faults", R"({"faults": 1})"},
        {"command", R"({"faults": [{"command": [], "action": "delay"}]})"},
        {"occurrence", R"({"faults": [{"command": "L", "occurrence": "x", "action": "delay"}]})"},
        {"action", R"({"faults": [{"command": "L", "action": "x"}]})"},
        {"amount", R"({"faults": [{"command": "L", "amount": "x", "action": "delay"}]})"},
        {"bytes", R"({"faults": [{"command": "L", "bytes": 1, "action": "append"}]})"}};
    for (const auto& [key, content] : keys) {
        // The quotes are part of the search, so a key does not pass merely because its word occurs
        // in the prose.
        QVERIFY2(text.contains(u'"' + key + u'"'), qPrintable(key + " in\n" + text));
        writeFile(scenario, content);
        QProcess sim;
        sim.start(QStringLiteral(NIVALIS_SIM_PROGRAM),
                  {QStringLiteral("--link"), dir.filePath(QStringLiteral("tty")),
                   QStringLiteral("--scenario"), scenario});
        QVERIFY(sim.waitForFinished(5000));
        const QString error = QString::fromLocal8Bit(sim.readAllStandardError());
        // A refusal of an unknown key would name it too, so the error must also lack those words.
        QVERIFY2(sim.exitCode() == 2 && error.contains(key) && !error.contains("unknown key"),
                 qPrintable(key + ": " + error));
    }
    for (const char* action :
         {"no-answer", "truncate", "pieces", "wrong-ack", "append", "delay", "vanish"})
        QVERIFY2(text.contains(QString::fromLatin1(action)), action);
}

QTEST_GUILESS_MAIN(TestSimProgram)
#include "test_simprogram.moc"
