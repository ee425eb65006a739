// Nothing received is lost when the program dies in the middle of a download: the window's
// program is killed while it downloads from nivalis-sim through a pseudo-terminal at 9600 baud,
// and the next window offers the lines received, which save as any download does.

#include "shellrig.h"

#include "archive/archive.h"
#include "formats/resultfile.h"
#include "link/qtserialport.h"
#include "operations/operations.h"
#include "shell/linesview.h"
#include "shell/splashscreen.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>

using namespace nivalis;
using namespace nivalis::test;

namespace {

const QDateTime CampaignEnd(QDate(2026, 3, 15), QTime(10, 0));
constexpr int FirstReply = 9;         // records in the reply to "L"
constexpr int ContinuationReply = 16; // and in the next one, the straddling record included

struct Download {
    InstrumentHeader header;
    QStringList lines;
};

// What a whole download of the instrument gives.
Download downloadOf(const SimInstrument& instrument, const Regional& regional) {
    SimPort port;
    port.addInstrument("COM3", instrument);
    port.setPortName("COM3");
    Link link(port, Timings::fast());
    Download whole;
    bool unsaved = false;
    downloadMeasurements(link, regional, {whole.header, whole.lines, unsaved});
    return whole;
}

QJsonObject scenarioOf(const SimInstrument& instrument) {
    QJsonArray records;
    for (int i = 0; i < instrument.recordCount(); ++i)
        records.append(QString::fromLatin1(instrument.record(i).toHex()));
    return {{"block", QString::fromLatin1(instrument.block().toHex())}, {"records", records}};
}

} // namespace

class TestRecoveryKill : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void killedInTheMiddleOfADownload();
    void pseudoTerminalClosedInTheMiddleOfADownload();

private:
    // nivalis-sim on a pseudo-terminal; the path to open, or an empty text when it did not start.
    QString startSimulator(const QJsonObject& scenario, int baud);

    QTemporaryDir dir_;
    QProcess simulator_;
};

void TestRecoveryKill::cleanup() {
    simulator_.terminate();
    simulator_.waitForFinished(3000);
}

QString TestRecoveryKill::startSimulator(const QJsonObject& scenario, int baud) {
    QFile file(dir_.filePath("scenario.json"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QJsonDocument(scenario).toJson());
    file.close();
    const QString link = dir_.filePath("ttyNivalis");
    simulator_.start(NIVALIS_SIM, {"--link", link, "--scenario", file.fileName(), "--baud",
                                   QString::number(baud)});
    if (!simulator_.waitForReadyRead(5000))
        return {};
    return simulator_.readLine().contains("serving on") ? link : QString();
}

void TestRecoveryKill::killedInTheMiddleOfADownload() {
    const SimInstrument instrument = SimInstrument::plausible(CampaignEnd, 300);
    const Regional regional = Regional::fromLocale(QLocale::system());
    const Download whole = downloadOf(instrument, regional);
    QCOMPARE(int(whole.lines.size()), instrument.recordCount());
    const QString link = startSimulator(scenarioOf(instrument), 9600);
    QVERIFY2(!link.isEmpty(), "nivalis-sim did not start");

    // The user's folders of the killed program; its recovery file lies in its data folder.
    const QString data = dir_.filePath("data");
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    QCoreApplication::setApplicationName("NivalisP2012");
    const QString recoveryPath = RecoveryFile::defaultPath();
    QVERIFY(recoveryPath.startsWith(data + '/'));

    QVERIFY(QDir(dir_.path()).mkpath("work"));
    QFile settings(dir_.filePath("work/NivalisP2012.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[CONFIG]\nLanguage=1036\n");
    settings.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", dir_.filePath("home"));
    environment.insert("XDG_DATA_HOME", data);
    environment.insert("NIVALIS_EXTRA_PORTS", link);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir_.filePath("work"));
    program.start(NIVALIS_DOWNLOAD_DRIVER);
    QVERIFY(program.waitForStarted());

    // Killed once the lines of two replies are on disk.
    QElapsedTimer clock;
    clock.start();
    while (program.state() == QProcess::Running && clock.elapsed() < 30000) {
        const std::optional<RecoveryFile::Content> kept = RecoveryFile(recoveryPath).read();
        if (kept && kept->lines.size() >= FirstReply + ContinuationReply)
            break;
        QTest::qWait(5);
    }
    QVERIFY2(program.state() == QProcess::Running, program.readAllStandardError().constData());
    program.kill();
    QVERIFY(program.waitForFinished(5000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    const std::optional<RecoveryFile::Content> kept = RecoveryFile(recoveryPath).read();
    QVERIFY(kept);
    const qsizetype received = kept->lines.size();
    QVERIFY2(received >= FirstReply + ContinuationReply && received < whole.lines.size(),
             qPrintable(QString::number(received)));
    const QStringList prefix = whole.lines.mid(0, received);
    QCOMPARE(kept->lines, prefix);

    // The next start offers them, restores them into the read panel, and they save as usual.
    ShellRig rig;
    rig.dialogs.answers = {QuestionYes};
    rig.window = std::make_unique<TFormMain>(
        ShellContext{rig.link, rig.dialogs, rig.launcher, rig.programFile, regional, recoveryPath});
    rig.window->show();
    rig.waitForSearch();
    QCOMPARE(rig.dialogs.texts("question"),
             QStringList{QString("     Mesures téléchargées et non enregistrées : %1      \r\n"
                                 "     Les restaurer dans la lecture ?")
                             .arg(received)});
    QCOMPARE(rig.window->readPanel().measurementLines(), prefix);
    QCOMPARE(rig.control<LinesView>("MemoLecture")->lineCount(), int(received));
    QCOMPARE(rig.visiblePanel(), QString("PanelLecture"));
    QVERIFY(rig.window->DataUnsaved());

    rig.dialogs.savePath = rig.workDir.filePath("restored.txt");
    rig.click("ButtonSauver");
    QFile saved(rig.dialogs.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), buildResultFile(whole.header, prefix));
    QVERIFY(!rig.window->DataUnsaved());
    QVERIFY(!QFile::exists(recoveryPath));

    // The lines of the copy went into the archive too, with the bytes the instrument sent.
    rig.window.reset();
    Archive archive{ArchiveSettings{}};
    QVERIFY(archive.open());
    const std::optional<QList<ArchivedCampaign>> archived = archive.list();
    QVERIFY(archived && archived->size() == 1);
    QCOMPARE(archived->first().received, int(received));
    QCOMPARE(archived->first().complete, false);
    const std::optional<ArchivedDownload> download = archive.download(archived->first().id);
    QVERIFY(download);
    QCOMPARE(download->records.size(), received * 8);
}

void TestRecoveryKill::pseudoTerminalClosedInTheMiddleOfADownload() {
    const SimInstrument instrument = SimInstrument::plausible(CampaignEnd, 60);
    const Download whole = downloadOf(instrument, Regional::french());
    // The third 0x06 asks for the first continuation: the first two acknowledge the blocks read
    // by the menu entry and by the download.
    QJsonObject scenario = scenarioOf(instrument);
    scenario["faults"] =
        QJsonArray{QJsonObject{{"command", 6}, {"occurrence", 3}, {"action", "vanish"}}};
    const QString link = startSimulator(scenario, 0);
    QVERIFY2(!link.isEmpty(), "nivalis-sim did not start");

    qputenv("NIVALIS_EXTRA_PORTS", link.toLocal8Bit());
    QtSerialPort port;
    Timings timings;
    timings.commandTimeoutMs = 1000;
    Link exchange(port, timings);
    ShellRig rig;
    rig.window = std::make_unique<TFormMain>(ShellContext{exchange, rig.dialogs, rig.launcher,
                                                          rig.programFile, Regional::french(),
                                                          rig.workDir.filePath("recovery.txt")});
    rig.window->show();
    QTRY_VERIFY_WITH_TIMEOUT(rig.control<QWidget>("MegaMenu")->isEnabled(), 10000);
    QCOMPARE(port.portName(), link);
    rig.menu(1);
    rig.click("ButtonLecture");

    QCOMPARE(rig.dialogs.shown.constLast().kind, QString("information"));
    // The system's own text after a hang-up names some earlier error: the user is told that the
    // port disappeared.
    QVERIFY2(rig.dialogs.last().startsWith("La liaison avec la sonde a été perdue : le port série "
                                           "a disparu (l'adaptateur a-t-il été débranché ?)\r\n"),
             qPrintable(rig.dialogs.last()));
    QVERIFY(rig.dialogs.last().contains(
        QStringLiteral("Lecture incomplète : %1 mesures reçues sur 60 annoncées.")
            .arg(FirstReply)));
    QVERIFY(!port.isOpen());
    QVERIFY(rig.window->isEnabled());
    QVERIFY(!rig.window->splashScreen().isVisible());
    QCOMPARE(rig.visiblePanel(), QString("PanelLecture"));
    const QStringList received = whole.lines.mid(0, FirstReply);
    QCOMPARE(rig.window->readPanel().measurementLines(), received);
    QVERIFY(rig.window->DataUnsaved());
    QCOMPARE(RecoveryFile(rig.workDir.filePath("recovery.txt")).read()->lines, received);
    QVERIFY(rig.control<QPushButton>("ButtonSauver")->isEnabled());
}

QTEST_MAIN(TestRecoveryKill)
#include "test_recovery_kill.moc"
