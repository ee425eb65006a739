/*
 * Drives the real serial port code and the built command-line tool against nivalis-sim processes
 * that serve an instrument on a pseudo-terminal. The records and faults of a test go into a JSON
 * scenario, and the simulator's link path is then used as a port name, either by a Link in this
 * process or by the tool through its arguments and environment. Tests in this process compare
 * outcomes, lines and raw records; those that run the tool judge it by exit code, messages and the
 * files it leaves. The temporary folder is shared by the whole run, so files of one test are still
 * there in the next.
 */
#include "app/smalltmpfs.h"
#include "formats/record.h"
#include "formats/resultfile.h"
#include "link/qtserialport.h"
#include "operations/operations.h"
#include "operations/recovery.h"
#include "sim/instrument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <unistd.h>

using namespace nivalis;

// QTest keeps the values of a data column as QVariant, and the fault table has a column for each
// of these two enums.
Q_DECLARE_METATYPE(nivalis::DownloadOutcome)
Q_DECLARE_METATYPE(nivalis::StreamFault)

// The real serial port against nivalis-sim on a pseudo-terminal, at 9600 baud.
class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void searchDownloadAndSave();
    void faultsOnTheRealPort_data();
    void faultsOnTheRealPort();
    void portHeldByAnotherProgram();
    void portThisAccountMayNotOpen();
    void toolKilledInTheMiddleOfADownload();
    void downloadIntoAFullDataFolder();
    void twinInstrumentsAsTheToolMeetsThem();

private:
    // At the instrument's 9600 baud, or as fast as the pseudo-terminal goes with baud 0.
    QString startSimulator(const QList<QByteArray>& records, const QJsonArray& faults = {},
                           int baud = 9600);
    // Waits for the tool to end, or for 20 s, so the caller can read the exit code and output at
    // once. The process belongs to the test object and is not deleted by the caller.
    QProcess* runTool(const QStringList& arguments, bool french, const QString& extraPorts);

    // Created once with the test object and not per test. A test that depends on the settings file
    // therefore writes or removes it first.
    QTemporaryDir dir_;
    QProcess simulator_;
};

// QTest calls this before each test and each data row; a failure here keeps the test itself from
// running without a folder.
void TestEndToEnd::init() {
    QVERIFY(dir_.isValid());
}

// Runs after each data row too, also when the test failed. Waiting for the end matters because a
// QProcess that is still running cannot be started again for the next row.
void TestEndToEnd::cleanup() {
    simulator_.terminate();
    simulator_.waitForFinished(3000);
}

QString TestEndToEnd::startSimulator(const QList<QByteArray>& records, const QJsonArray& faults,
                                     int baud) {
    // JSON has no raw bytes, so the records travel as hexadecimal text.
    QJsonArray hex;
    for (const QByteArray& record : records)
        hex.append(QString::fromLatin1(record.toHex()));
    QFile scenario(dir_.filePath("scenario.json"));
    if (!scenario.open(QIODevice::WriteOnly))
        return {};
    scenario.write(QJsonDocument(QJsonObject{{"records", hex}, {"faults", faults}}).toJson());
    scenario.close();

    const QString link = dir_.filePath("ttyNivalis");
    simulator_.start(NIVALIS_SIM, {"--link", link, "--scenario", scenario.fileName(), "--baud",
                                   QString::number(baud)});
    // The simulator's first line of output is the signal that it is serving; handing out the path
    // earlier could let a test open a link that does not exist yet. Each failure gives an empty
    // string, since QVERIFY cannot return from a function with a result, and the callers check for
    // it.
    if (!simulator_.waitForReadyRead(5000))
        return {};
    return simulator_.readLine().contains("serving on") ? link : QString();
}

void TestEndToEnd::searchDownloadAndSave() {
    QList<QByteArray> records;
    QDateTime time(QDate(2026, 11, 30), QTime(18, 0));
    // The value passes 9999 on the third record: 9980, 9993, 10006. The difference expected
    // further down is 9999 - 9993 + 6 = 12, one less than the step of 13. Record 7 is the one with
    // its flag set.
    for (int i = 0; i < 40; ++i)
        records << makeRecord(time.addSecs(3600 * i), 3.5, 9980 + 13 * i, i == 7);
    const QString link = startSimulator(records);
    QVERIFY2(!link.isEmpty(), "nivalis-sim did not start");

    // Pseudo-terminals are not found by an ordinary listing of serial ports, so the link is named
    // here for the search to probe.
    qputenv("NIVALIS_EXTRA_PORTS", link.toLocal8Bit());
    QtSerialPort port;
    Timings timings;
    timings.commandTimeoutMs = 1000; // 139 ms per reply at 9600 baud leaves a wide margin
    Link exchange(port, timings);
    QCOMPARE(exchange.ChercheSonde(), 0);
    // The search leaves the port set to the instrument it found, and the download below relies on
    // that: no name is given again.
    QCOMPARE(port.portName(), link);

    InstrumentHeader header;
    QStringList lines;
    bool unsaved = false;
    // The header, the lines and the unsaved mark are passed together and filled in by the
    // download; the last must be true as long as no file has been written.
    QCOMPARE(downloadMeasurements(exchange, Regional::french(), {header, lines, unsaved}).outcome,
             DownloadOutcome::Complete);
    QCOMPARE(lines.size(), records.size());
    QVERIFY(unsaved);
    QCOMPARE(lines.at(7).section('\t', 4, 4), QStringLiteral("1"));
    // 9993 then 10006 stored as 0006: the wrap is counted with 9999.
    QCOMPARE(lines.at(2).section('\t', 6, 6), QStringLiteral("12"));

    const QString path = dir_.filePath("result.txt");
    QVERIFY(saveResultFile(path, header, lines).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The bytes on disk must be exactly those built in memory, so saving may not convert line ends
    // or encoding.
    QCOMPARE(bytes, buildResultFile(header, lines));
    // The degree sign is the single byte 0xB0, as in Latin-1, and not the two bytes UTF-8 would
    // use.
    QVERIFY(bytes.startsWith("N\xB0 Sonde : 17\r\n"));
}

// The real port is waited on outside the event loop; what the instrument gets wrong must end
// the download as it does on any port, and the program's events must go on meanwhile.
void TestEndToEnd::faultsOnTheRealPort_data() {
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<DownloadOutcome>("outcome");
    QTest::addColumn<StreamFault>("streamFault");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("baud");
    // The acknowledgement of the block is the first 0x06; 40 measurements come in the reply to
    // "L" (9) and two continuations (16 and 15).
    const auto ack = [](int occurrence, const char* action, int amount = 0,
                        const char* bytes = "") {
        // Command 6 is the 0x06 that asks for the next reply, so occurrence 2 touches the
        // continuation of 16 measurements and occurrence 3 the one of 15.
        return QJsonObject{{"command", 6},
                           {"occurrence", occurrence},
                           {"action", action},
                           {"amount", amount},
                           {"bytes", bytes}};
    };
    QTest::newRow("none") << QJsonObject{} << DownloadOutcome::Complete << StreamFault::None << 40
                          << 9600;
    // A spoilt reply is dropped as a whole. With the second 0x06 hit, the 9 measurements of the
    // first reply remain; with the third, 9 + 16 = 25 do, even where part of the last reply
    // arrived.
    QTest::newRow("stray bytes after a reply")
        << ack(2, "append", 0, "3030") << DownloadOutcome::Inconsistent << StreamFault::StrayBytes
        << 9 << 9600;
    QTest::newRow("reply cut short")
        << ack(3, "truncate", 40) << DownloadOutcome::Incomplete << StreamFault::None << 25 << 9600;
    // The test sets a time-out of 1000 ms, so 1500 ms misses it and the 600 ms of the next row do
    // not. Only the first of the two may cost measurements.
    QTest::newRow("reply later than the time-out")
        << ack(3, "delay", 1500) << DownloadOutcome::Incomplete << StreamFault::None << 25 << 9600;
    QTest::newRow("reply late within the time-out")
        << ack(2, "delay", 600) << DownloadOutcome::Complete << StreamFault::None << 40 << 9600;
    QTest::newRow("reply in pieces")
        << ack(2, "pieces", 5) << DownloadOutcome::Complete << StreamFault::None << 40 << 9600;
    // Unpaced, a reply is often whole before the wait begins and is taken by the port's own
    // read; the rest by Qt's wait. The records keep their bytes and their order either way.
    QTest::newRow("unpaced") << QJsonObject{} << DownloadOutcome::Complete << StreamFault::None
                             << 40 << 0;
    QTest::newRow("unpaced, reply in pieces")
        << ack(2, "pieces", 5) << DownloadOutcome::Complete << StreamFault::None << 40 << 0;
    QTest::newRow("unpaced, stray bytes after a reply")
        << ack(2, "append", 0, "3030") << DownloadOutcome::Inconsistent << StreamFault::StrayBytes
        << 9 << 0;
}

void TestEndToEnd::faultsOnTheRealPort() {
    QFETCH(QJsonObject, fault);
    QFETCH(DownloadOutcome, outcome);
    QFETCH(StreamFault, streamFault);
    QFETCH(int, lines);
    QFETCH(int, baud);
    QList<QByteArray> records;
    const QDateTime start(QDate(2026, 11, 30), QTime(18, 0));
    for (int i = 0; i < 40; ++i)
        records << makeRecord(start.addSecs(3600 * i), 3.5, 100 + i, false);
    // A row without a fault carries an empty object, which has to become an empty list and not a
    // list holding one empty fault.
    const QString link =
        startSimulator(records, fault.isEmpty() ? QJsonArray{} : QJsonArray{fault}, baud);
    QVERIFY2(!link.isEmpty(), "nivalis-sim did not start");

    QtSerialPort port;
    port.setPortName(link);
    Timings timings;
    timings.commandTimeoutMs = 1000;
    Link exchange(port, timings);

    // A tick every 5 ms, which only the link's waits let through; a wait on the port that held
    // the events back for a whole reply would leave a gap of a second.
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    connect(&ticks, &QTimer::timeout, [&] {
        // Each tick measures the time since the one before, so whatever blocks the event loop
        // shows up as one long gap at the next tick.
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    ticks.start(5);
    clock.start();

    InstrumentHeader header;
    QStringList received;
    bool unsaved = false;
    const DownloadResult result =
        downloadMeasurements(exchange, Regional::french(), {header, received, unsaved});
    // The stretch between the last tick and the return has no tick to close it. Without this line
    // a block at the very end of the download would go unnoticed.
    longestGap = std::max(longestGap, clock.elapsed() - lastTick);
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.fault, streamFault);
    QCOMPARE(received.size(), lines);
    // A record is 8 bytes, so 25 lines go with 200 bytes. Raw records and lines must stay in step
    // even when the download breaks off.
    QCOMPARE(result.records.size(), 8 * lines);
    if (outcome == DownloadOutcome::Complete)
        QCOMPARE(result.records, records.join());
    // The bound lies well above the 5 ms of a tick, to allow for a busy machine, and well below
    // the second that a blocked wait for the time-out would take.
    QVERIFY2(longestGap < 250, qPrintable(QStringLiteral("no event for %1 ms").arg(longestGap)));
}

void TestEndToEnd::portHeldByAnotherProgram() {
    const QString link = startSimulator({});
    QVERIFY2(!link.isEmpty(), "nivalis-sim did not start");
    // Two port objects in this one process stand for two programs: the first keeps the terminal
    // open while the second tries, and the refusal must come as InUse and not as a general
    // failure.
    QtSerialPort holder;
    holder.setPortName(link);
    holder.open();
    QtSerialPort second;
    second.setPortName(link);
    try {
        second.open();
        QFAIL("a port another program holds was opened");
    } catch (const PortError& error) {
        QCOMPARE(error.refusal(), PortRefusal::InUse);
        QCOMPARE(error.text(), "Le port " + link +
                                   " est occupé par un autre programme.\nFermez l'autre "
                                   "programme, puis réessayez.");
    }
}

// The tool of the build folder run in dir_ by an account that may not open the simulator's
// pseudo-terminal: nobody when the test runs as root, else the test's own account once the
// device is closed to it.
QProcess* TestEndToEnd::runTool(const QStringList& arguments, bool french,
                                const QString& extraPorts) {
    QFile settings(dir_.filePath("NivalisP2012.ini"));
    // The tool runs in this folder and takes its language from the file: 1036 gives French, and
    // without the file the messages are English.
    if (french && settings.open(QIODevice::WriteOnly))
        settings.write("[CONFIG]\nLanguage=1036\n");
    settings.close();
    // A file left by an earlier call or test would switch the tool to French, so it has to go.
    if (!french)
        settings.remove();
    auto* tool = new QProcess(this);
    tool->setWorkingDirectory(dir_.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NIVALIS_EXTRA_PORTS", extraPorts);
    tool->setProcessEnvironment(environment);
    // setpriv changes the account and then runs the tool in its place. The supplementary groups
    // are cleared as well, because a group inherited from root's session could still open the
    // device.
    if (geteuid() == 0)
        tool->start("setpriv",
                    QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", NIVALIS_TOOL} +
                        arguments);
    else
        tool->start(NIVALIS_TOOL, arguments);
    tool->waitForFinished(20000);
    return tool;
}

void TestEndToEnd::portThisAccountMayNotOpen() {
    const QString link = startSimulator({});
    QVERIFY2(!link.isEmpty(), "nivalis-sim did not start");
    // A temporary folder is closed to other accounts. The account nobody has to enter it to work
    // there, read the settings and follow the link, so others get read and entry but no writing.
    QVERIFY(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther));
    // Without root the tool runs as the owner of the pseudo-terminal, who could open it. Taking
    // the rights off the device itself, not off the link, brings about the refusal.
    if (geteuid() != 0)
        QVERIFY(QFile::setPermissions(QFileInfo(link).canonicalFilePath(), {}));
    // Tries the tool on something that needs no port. If even that fails, the build folder is out
    // of reach for the account, and the test would be judging the wrong refusal.
    if (runTool({"--help"}, false, {})->exitCode() != 0)
        QSKIP("the account nobody cannot run the tool of this build folder");

    const QString advice = "On Linux, serial ports are reserved for the dialout group.\n"
                           "Add the user to it (sudo usermod -aG dialout $USER),\n"
                           "then log out and log in again:\n"
                           "the group only counts after a new login.\n";
    // With a named port, the whole error output is compared, so nothing may be added before or
    // after the advice. Exit code 3 stands for the port that failed, against 1 for a search that
    // found nothing.
    QProcess* named = runTool({"detect", "--port", link}, false, {});
    QCOMPARE(named->exitCode(), 3);
    QCOMPARE(QString::fromUtf8(named->readAllStandardError()),
             "Access to port " + link + " denied.\n" + advice);

    QProcess* french = runTool({"detect", "--port", link}, true, {});
    QCOMPARE(french->exitCode(), 3);
    QVERIFY(QString::fromUtf8(french->readAllStandardError())
                .startsWith("Accès refusé au port " + link +
                            ".\nSous Linux, les ports série sont réservés au groupe dialout.\n"));

    // The search tells the same, after saying it found nothing.
    QProcess* searched = runTool({"detect"}, false, link);
    QCOMPARE(searched->exitCode(), 1);
    const QString told = QString::fromUtf8(searched->readAllStandardError());
    QVERIFY2(told.startsWith("No instrument was detected\n"), qPrintable(told));
    QVERIFY2(told.contains("\nAccess to port " + link + " denied.\n"), qPrintable(told));
    QVERIFY2(told.endsWith("\n" + advice), qPrintable(told));
}

// download --all keeps a copy on disk as every download does; killed, the tool leaves it, and the
// next download brings it into the archive before it touches anything.
void TestEndToEnd::toolKilledInTheMiddleOfADownload() {
    QList<QByteArray> records;
    const QDateTime start(QDate(2026, 11, 1), QTime(8, 0));
    // The first reply holds 9 measurements and each later one up to 16, so 200 take 13 replies. At
    // about 139 ms each that is some 1.8 s, time enough to kill the tool halfway.
    for (int i = 0; i < 200; ++i)
        records << makeRecord(start.addSecs(900 * i), 3.5, 100 + i, false);
    const QString link = startSimulator(records);
    QVERIFY2(!link.isEmpty(), "nivalis-sim did not start");
    const QString data = dir_.filePath("data");
    const QString folder = data + "/NivalisP2012";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tool keeps its archive and recovery copies below this folder, which puts them inside the
    // test's own directory and away from the user's data.
    environment.insert("XDG_DATA_HOME", data);
    environment.insert("NIVALIS_EXTRA_PORTS", link);
    QVERIFY(QDir(dir_.path()).mkpath("out"));
    QFile settings(dir_.filePath("NivalisP2012.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[CONFIG]\nLanguage=1036\n");
    settings.close();
    // Starts the tool and returns at once, unlike runTool(): the first call must be killed while
    // it is still running. The others wait by themselves.
    auto tool = [&](const QStringList& arguments) {
        auto* process = new QProcess(this);
        process->setWorkingDirectory(dir_.path());
        process->setProcessEnvironment(environment);
        process->start(NIVALIS_TOOL, arguments);
        return process;
    };

    QProcess* all = tool({"download", "--all", "--output-dir", dir_.filePath("out")});
    // Killed once a few replies are on disk.
    const QRegularExpression copyName("^nivalis-download(-[0-9]+)?\\.txt$");
    QString copy;
    // The lambda is called again and again for up to 20 s, as the folder and the copy appear
    // during the download. It notes the path of the copy when it succeeds.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString& name : QDir(folder).entryList(QDir::Files)) {
                const auto kept = RecoveryFile(QDir(folder).filePath(name)).read();
                // 41 lines are the first reply and two continuations, 9 + 16 + 16. Files that do
                // not read as a copy, or do not yet, give no content and are passed over until the
                // next try.
                if (copyName.match(name).hasMatch() && kept && kept->lines.size() >= 41) {
                    copy = QDir(folder).filePath(name);
                    return true;
                }
            }
            return false;
        }(),
        20000);
    // kill() gives the tool no chance to tidy up or finish a write, so what is read next is just
    // what had reached the disk.
    all->kill();
    all->waitForFinished(5000);
    const std::optional<RecoveryFile::Content> left = RecoveryFile(copy).read();
    // Fewer than 200 lines prove that the download was really cut off; a finished one would make
    // the rest of the test meaningless.
    QVERIFY(left && left->lines.size() < 200);
    // The raw records in the copy must be the first ones sent, as many as there are lines, with no
    // torn record at the end. The parameter block is kept beside them, so the copy can be archived
    // without the instrument.
    QCOMPARE(left->records, records.mid(0, left->lines.size()).join());
    QCOMPARE(left->parameterBlock.size(), 51);
    simulator_.terminate();
    simulator_.waitForFinished(3000);

    // The instrument is gone: the copy is brought in all the same, before the port fails.
    QProcess* next = tool({"download", "--port", link, "--output", dir_.filePath("x.txt")});
    QVERIFY(next->waitForFinished(20000));
    const QString told = QString::fromUtf8(next->readAllStandardError());
    // Code 3 shows that the port did fail, while the message about the copy stands first in the
    // output. Recovery therefore cannot depend on reaching an instrument.
    QCOMPARE(next->exitCode(), 3);
    QVERIFY2(told.startsWith(QStringLiteral("Lecture interrompue reprise de sa copie de secours "
                                            "%1 : instrument ")
                                 .arg(copy)),
             qPrintable(told));
    // The copy may disappear only because its content is now in the archive, which the listing
    // below confirms.
    QVERIFY(!QFile::exists(copy));
    QProcess* list = tool({"archive", "list", "--json"});
    QVERIFY(list->waitForFinished(20000));
    const QJsonArray campaigns = QJsonDocument::fromJson(list->readAllStandardOutput())
                                     .object()
                                     .value("campaigns")
                                     .toArray();
    QCOMPARE(campaigns.size(), 1);
    // The campaign is recorded as partial: it has the lines of the copy as received, against the
    // 200 the instrument had announced.
    QCOMPARE(campaigns.at(0).toObject().value("received").toInt(), int(left->lines.size()));
    QCOMPARE(campaigns.at(0).toObject().value("announced").toInt(), 200);
}

// The data folder on a full disk, the result file elsewhere: the download is neither archived nor
// kept waiting and has no recovery copy. The copy is said while the download goes on, the rest
// at its end, and the run is no success: its result file is all there is of it.
void TestEndToEnd::downloadIntoAFullDataFolder() {
    SmallTmpfs disk(64);
    if (!disk.mounted())
        QSKIP("mounting a small file system needs root");
    // The folder is made while there is still room, so that the later failures concern the files
    // in it and not the folder itself.
    QVERIFY(QDir().mkpath(disk.filePath("NivalisP2012")));
    disk.fill(0);
    QList<QByteArray> records;
    const QDateTime start(QDate(2026, 11, 1), QTime(8, 0));
    // One measurement every half hour for 336 is a week. They need 22 replies, about 3 s at 9600
    // baud, which leaves time to see the warning while the tool is still running.
    for (int i = 0; i < 336; ++i)
        records << makeRecord(start.addSecs(1800 * i), 3.5, 100 + i, false);
    const QString link = startSimulator(records);
    QVERIFY2(!link.isEmpty(), "nivalis-sim did not start");
    QFile settings(dir_.filePath("NivalisP2012.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[CONFIG]\nLanguage=1036\n");
    settings.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", disk.filePath(""));
    environment.insert("NIVALIS_EXTRA_PORTS", link);
    // The messages expected below quote this path, so it is taken in the cleaned form that QDir
    // gives.
    const QString folder = QDir(disk.filePath("NivalisP2012")).path();
    auto run = [&](const QStringList& arguments) {
        auto* process = new QProcess(this);
        process->setWorkingDirectory(dir_.path());
        process->setProcessEnvironment(environment);
        process->start(NIVALIS_TOOL, arguments);
        return process;
    };

    const QString output = dir_.filePath("campaign.txt");
    QProcess* download = run({"download", "--port", link, "--output", output});
    QString told;
    const QString noCopy = "Attention : la copie de secours " + folder +
                           "/nivalis-download.txt ne peut pas être écrite.\n";
    // Reading the error output empties it, and the condition is evaluated many times, so each part
    // is added to what came before. A message split over two reads is then still found.
    QTRY_VERIFY_WITH_TIMEOUT(
        (told += QString::fromUtf8(download->readAllStandardError())).contains(noCopy), 10000);
    // Still running and with no result file yet, the tool must have given the warning during the
    // download and not in its closing report.
    QCOMPARE(download->state(), QProcess::Running);
    QVERIFY(!QFile::exists(output));
    QVERIFY(download->waitForFinished(20000));
    told += QString::fromUtf8(download->readAllStandardError());
    // The result file is complete, yet the code is 8 and not 0, so a script can tell that nothing
    // went into the archive.
    QCOMPARE(download->exitCode(), 8);
    QVERIFY2(told.contains(") ni mis en attente dans " + folder + "/archive-pending : "),
             qPrintable(told));
    // Why the archive could not take it is said, not left blank.
    QVERIFY2(told.contains("archive.sqlite : le disque de l'archive est plein"), qPrintable(told));
    QFile saved(output);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // One line per measurement and 12 others make 348 line ends, so the full data folder has cost
    // the result file nothing.
    QCOMPARE(saved.readAll().count("\r\n"), 12 + records.size());

    QVERIFY(QDir(dir_.path()).mkpath("out"));
    // With --all the warning about the copy belongs to the instrument's report on standard output,
    // while the failure to archive still goes to the error output.
    QProcess* all = run({"download", "--all", "--output-dir", dir_.filePath("out")});
    QVERIFY(all->waitForFinished(20000));
    const QString line = QString::fromUtf8(all->readAllStandardOutput());
    QCOMPARE(all->exitCode(), 8);
    QVERIFY2(line.contains("Attention : la copie de secours "), qPrintable(line));
    QVERIFY2(QString::fromUtf8(all->readAllStandardError()).contains(") ni mis en attente dans "),
             qPrintable(line));
}

// Two instruments left with the same number and start (one block copied onto both), each served
// by its own nivalis-sim; their records differ in one bit of each battery reading. Once the first
// is archived, the real tool still refuses to erase or stop the second, and erases the first.
void TestEndToEnd::twinInstrumentsAsTheToolMeetsThem() {
    // One block served by both simulators gives them the same number and start, so nothing but the
    // records can tell the two apart.
    const QByteArray block = SimInstrument::plausible().block();
    QList<QByteArray> records;
    const QDateTime start(QDate(2026, 11, 1), QTime(8, 0));
    for (int i = 0; i < 40; ++i)
        records << makeRecord(start.addSecs(3600 * (i + 1)), 3.5, 100 + 7 * i, false);
    QList<QProcess*> simulators;
    // Does the work of startSimulator() for several simulators at once, each with its own process,
    // scenario and link, and with the block set as well. Baud 0 leaves the replies unpaced.
    const auto serve = [&](const QString& name, const QList<QByteArray>& served) {
        QJsonArray hex;
        for (const QByteArray& record : served)
            hex.append(QString::fromLatin1(record.toHex()));
        QFile scenario(dir_.filePath(name + ".json"));
        if (!scenario.open(QIODevice::WriteOnly))
            return QString();
        scenario.write(QJsonDocument(QJsonObject{{"block", QString::fromLatin1(block.toHex())},
                                                 {"records", hex}})
                           .toJson());
        scenario.close();
        auto* simulator = new QProcess(this);
        simulators << simulator;
        const QString link = dir_.filePath(name);
        simulator->start(NIVALIS_SIM,
                         {"--link", link, "--scenario", scenario.fileName(), "--baud", "0"});
        return simulator->waitForReadyRead(5000) && simulator->readLine().contains("serving on")
                   ? link
                   : QString();
    };
    // cleanup() knows only simulator_, and a failing QVERIFY returns from the middle of the test.
    // The guard stops these processes on each way out.
    const auto stopSimulators = qScopeGuard([&] {
        for (QProcess* simulator : simulators) {
            simulator->terminate();
            simulator->waitForFinished(3000);
        }
    });
    QList<QByteArray> other = records;
    // Flips the lowest bit of the first byte, which belongs to the battery reading. The times and
    // the other values stay equal, so a comparison that left the battery out would take the twin
    // for the first instrument.
    for (QByteArray& record : other)
        record[0] = char(record.at(0) ^ 0x01);
    const QString first = serve("ttyFirst", records);
    const QString twin = serve("ttyTwin", other);
    QVERIFY2(!first.isEmpty() && !twin.isEmpty(), "nivalis-sim did not start");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The archive outlives each run of the tool here, and that is what the later commands are
    // judged by: the first download fills it, then init and stop consult it.
    environment.insert("XDG_DATA_HOME", dir_.filePath("data"));
    QFile settings(dir_.filePath("NivalisP2012.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[CONFIG]\nLanguage=1036\n");
    settings.close();
    // Runs the tool to its end, for at most 60 s, and gives back its exit code with the error
    // output; the process itself is gone when the lambda returns.
    const auto tool = [&](const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(dir_.path());
        process.setProcessEnvironment(environment);
        process.start(NIVALIS_TOOL, arguments);
        process.waitForFinished(60000);
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    };

    QCOMPARE(tool({"download", "--port", first, "--output", dir_.filePath("first.txt")}).first, 0);
    // Both commands would cost the twin its measurements or its campaign, so both must be refused
    // with code 10. None of its 40 records is archived at this point, and the message has to say
    // so.
    for (const char* command : {"init", "stop"}) {
        const auto [status, said] = tool({command, "--port", twin});
        QCOMPARE(status, 10);
        QVERIFY2(said.startsWith("40 des 40 mesures de la sonde ne sont pas dans l'archive.\n"
                                 "L'archive garde d'autres mesures sous le même numéro et le même "
                                 "début : celles d'une autre sonde.\n"),
                 qPrintable(said));
    }
    // The twin still holds its 40 measurements, and goes on measuring: its download is whole.
    const auto [downloaded, told] =
        tool({"download", "--port", twin, "--output", dir_.filePath("twin.txt")});
    QVERIFY2(downloaded == 0, qPrintable(told));
    QFile file(dir_.filePath("twin.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // 12 other lines and the 40 measurements make 52, so neither refused command had changed
    // anything on the twin.
    QCOMPARE(int(file.readAll().count("\r\n")), 12 + 40);
    // The first one's measurements are the archive's: it is initialised without a word.
    const auto [initialised, none] = tool({"init", "--port", first});
    QVERIFY2(initialised == 0 && none.isEmpty(), qPrintable(none));
}

// The serial port and QProcess need an event loop but no display, so the tests also run on a
// machine without one.
QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
