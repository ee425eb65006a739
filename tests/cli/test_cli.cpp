#include "app/smalltmpfs.h"
#include "campaign/standardcases.h"
#include "cli/cli.h"
#include "cli/toolrun.h"
#include "common/readback.h"
#include "formats/cp1252.h"
#include "formats/resultfile.h"
#include "operations/operations.h"
#include "operations/recovery.h"
#include "sim/simport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace nivalis;

namespace {

const QString Com = QStringLiteral("COM3");

using test::contentOf;
using test::pdfWords;
using test::Run;

// An instrument on COM3 after a silent COM1, and the tool run against them.
struct Bench {
    SimPort port;
    SimInstrument* instrument = nullptr;
    QStringList passwords; // answers to the password prompt, in order
    QTemporaryDir home;    // where the recovery copy of a download goes
    QString installationProblem;
    bool terminal = false; // standard input is a terminal

    Bench() {
        port.addSilentPort("COM1");
        instrument = &port.addInstrument(Com, SimInstrument::plausible());
    }
    Run run(const QStringList& arguments) {
        return test::runTool(arguments, [this](QTextStream& out, QTextStream& err) {
            CliEnvironment environment{port,
                                       out,
                                       err,
                                       Timings::fast(),
                                       Regional::french(),
                                       false,
                                       test::answersFrom(passwords),
                                       test::isShippedPassword,
                                       recoveryPath(),
                                       installationProblem,
                                       terminal,
                                       archive,
                                       laboratoryName,
                                       {}};
            environment.laboratoryOccupancy = laboratoryOccupancy;
            environment.installationUnreadable = installationUnreadable;
            environment.referenceLevel = referenceLevel;
            return environment;
        });
    }
    QString recoveryPath() const { return home.filePath("download-in-progress.txt"); }
    QString laboratoryName;
    QString laboratoryOccupancy;
    QStringList installationUnreadable;
    double referenceLevel = DefaultReferenceLevel; // the installation's
    // An archive of the bench's own, where each download goes.
    ArchiveSettings archive = [this] {
        ArchiveSettings settings;
        settings.file = home.filePath("archive.sqlite");
        settings.pendingFolder = home.filePath("pending");
        return settings;
    }();
    QStringList commandsSent() const {
        QStringList letters;
        for (const QString& event : port.events(Com))
            if (event.startsWith("write "))
                letters << event.mid(6, 2);
        return letters;
    }
};

// A time the instrument's clock gives back as it was set: today's, its year within the PC's
// four-year cycle and no later than a day ahead.
QString clockToday() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" 08:05:00");
}

QJsonObject json(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

Fault fault(char command, Fault::Action action, const QByteArray& bytes = {}) {
    return {quint8(command), 0, action, 0, bytes};
}

// A saved campaign of four hourly periods: 10, 12, 9 and 11 impulses with a coefficient of 50
// and a background of 4 c/h, that is 300, 400, 250 and 350 Bq/m3.
QString savedCampaign(const QTemporaryDir& dir, const QStringList& lines = {},
                      const QString& number = QStringLiteral("17")) {
    InstrumentHeader header;
    header.Number = number;
    header.Version = "3";
    header.Coefficient = "50";
    header.Background = "4,0";
    header.BackgroundTime = "72";
    header.Period = "60";
    header.Comment = "Cave nord       ";
    header.StartDateTime = "08:00 15/06/2014";
    header.MeasurementCount = "4";
    const QString path = dir.filePath("NivP1406151200.txt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(buildResultFile(
            header, lines.isEmpty() ? QStringList{"09:00 15/06/2014\t3,6\t6\t300\t0\t0\t10",
                                                  "10:00 15/06/2014\t3,6\t8\t400\t1\t0\t12",
                                                  "11:00 15/06/2014\t3,6\t5\t250\t0\t0\t9",
                                                  "12:00 15/06/2014\t3,6\t7\t350\t0\t1\t11"}
                                    : lines));
    return path;
}

// A part of an .xlsx file (a zip of XML), as unzip gives it.
QString unzipped(const QString& path, const QString& member) {
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The rows of a sheet's XML, each as written.
QStringList sheetRows(const QString& sheet) {
    static const QRegularExpression row(QStringLiteral("<row [^>]*>.*?</row>"));
    QStringList rows;
    for (auto match = row.globalMatch(sheet); match.hasNext();)
        rows << match.next().captured();
    return rows;
}

// A saved campaign of hourly periods from 09:00 on 15 June 2014 with these impulses, for an
// instrument of coefficient 50 and the given background.
QString savedHours(const QTemporaryDir& dir, const test::StandardCase& c) {
    InstrumentHeader header;
    header.Number = "17";
    header.Version = "3";
    header.Coefficient = "50";
    header.Background = c.background;
    header.BackgroundTime = c.backgroundTime;
    header.Period = "60";
    header.Comment = "Cave nord       ";
    header.StartDateTime = "08:00 15/06/2014";
    header.MeasurementCount = QString::number(c.impulses.size());
    const double background = QString(c.background).replace(u',', u'.').toDouble();
    QStringList lines;
    const QDateTime first(QDate(2014, 6, 15), QTime(9, 0));
    for (int i = 0; i < c.impulses.size(); ++i) {
        const double rate = std::max(0.0, c.impulses.at(i) - background);
        lines << QStringLiteral("%1\t3,6\t%2\t%3\t0\t0\t%4")
                     .arg(first.addSecs(3600 * i).toString("HH:mm dd/MM/yyyy"))
                     .arg(qint64(rate))
                     .arg(qint64(50 * rate))
                     .arg(c.impulses.at(i));
    }
    const QString path = dir.filePath("NivP1406151200.txt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(buildResultFile(header, lines));
    return path;
}

// A figure as the report prints it: three significant digits, whole from 100 up.
QString threeDigits(double value) {
    const double size = std::abs(value);
    const int decimals =
        size > 0 && size < 100 ? std::clamp(2 - int(std::floor(std::log10(size))), 0, 3) : 0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// The number a sheet's XML holds in a cell; NaN when the cell has none.
double cellValue(const QString& sheet, const QString& cell) {
    const QRegularExpression value(QStringLiteral("<c r=\"%1\"[^>]*><v>([^<]*)</v>").arg(cell));
    const QRegularExpressionMatch match = value.match(sheet);
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

// Four hours of the given impulses from 09:00 on the day, imported into the bench's archive.
bool archiveFourHours(Bench& bench, const QTemporaryDir& dir, const QString& day, int impulses,
                      const QString& number = QStringLiteral("17")) {
    InstrumentHeader header;
    header.Number = number;
    header.Version = "3";
    header.Coefficient = "50";
    header.Background = "4,0";
    header.BackgroundTime = "72";
    header.Period = "60";
    header.Comment = "Cave nord       ";
    header.StartDateTime = "08:00 " + day;
    header.MeasurementCount = "4";
    QStringList lines;
    for (int hour = 9; hour <= 12; ++hour)
        lines << QStringLiteral("%1:00 %2\t3,6\t%3\t%4\t0\t0\t%3")
                     .arg(hour, 2, 10, QLatin1Char('0'))
                     .arg(day)
                     .arg(impulses)
                     .arg(50 * (impulses - 4));
    const QString path = dir.filePath("campaign-" + QString(day).remove(u'/') + ".txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buildResultFile(header, lines)) < 0)
        return false;
    file.close();
    return bench.run({"archive", "import", path}).status == 0;
}

int pdfPages(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdfinfo"), {path});
    process.waitForFinished(30000);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
            .match(QString::fromUtf8(process.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

#ifdef Q_OS_UNIX
// A serial port that answers nothing and counts the bytes the program sends it: the master side
// of a pseudo-terminal, reached through a link as a serial adapter is.
class CountingPort {
public:
    explicit CountingPort(const QString& link) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        const QString slave = QString::fromLocal8Bit(ptsname(master_));
        // Kept open, so that the program's closing the port is no hang-up that drops its bytes.
        slave_ = ::open(QFile::encodeName(slave).constData(), O_RDWR | O_NOCTTY);
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        linked_ = slave_ >= 0 && QFile::link(slave, link);
    }
    ~CountingPort() {
        if (slave_ >= 0)
            ::close(slave_);
        if (master_ >= 0)
            ::close(master_);
    }
    bool ready() const { return linked_; }
    // The bytes sent since the last call.
    qsizetype received() {
        qsizetype total = 0;
        char buffer[256];
        for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;)
            total += n;
        return total;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    bool linked_ = false;
};
#endif

#ifdef Q_OS_UNIX
// Every file under the folders given, with its bytes, and every link with its target: what a
// run must leave as it was.
QMap<QString, QByteArray> filesUnder(const QStringList& folders) {
    QMap<QString, QByteArray> files;
    for (const QString& folder : folders) {
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            files[entry.filePath()] = entry.isSymLink()
                                          ? "-> " + QFile::encodeName(entry.symLinkTarget())
                                      : entry.isDir() ? QByteArray("folder")
                                                      : contentOf(entry.filePath());
        }
    }
    return files;
}
#endif

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void calibrationRegisterReachesTheStatistics();
    void archiveListOnAFullDiskIsAnError();
    void laboratorySettingsReadAsWritten();
    void validityByTheLaboratoryRules();
    void seasonalTablesAndTheAnnualEstimate();
    void portsInSearchOrder();
    void portsWithWhatTheSystemKnows();
    void detect_data();
    void detect();
    void infoAsTextAndJson();
    void downloadWritesTheProgramsResultFile();
    void downloadThatFallsShort_data();
    void downloadThatFallsShort();
    void downloadSaysErasedSlotsAndRecordsPastTheCount_data();
    void downloadSaysErasedSlotsAndRecordsPastTheCount();
    void downloadDestinationCheckedBeforeTheInstrument();
    void downloadThatCannotBeSavedKeepsItsCopy();
    void downloadWritesNothingWithoutMeasurements_data();
    void downloadWritesNothingWithoutMeasurements();
    void clockReadAndSet();
    void writeWhoseAnswerWentAstrayIsReadBack_data();
    void writeWhoseAnswerWentAstrayIsReadBack();
    void stop_data();
    void stop();
    void nothingErasedOrEndedUnarchived_data();
    void nothingErasedOrEndedUnarchived();
    void twinInstrumentIsNotTheArchivedOne_data();
    void twinInstrumentIsNotTheArchivedOne();
    void recordsReadBackInPartProveNothing_data();
    void recordsReadBackInPartProveNothing();
    void recordsPastTheCountReadBackAsArchived();
    void initOverlaysTheBlockRead();
    void initRefusesBeforeSendingAnything_data();
    void initRefusesBeforeSendingAnything();
    void initProtectedFieldsWithThePassword();
    void initChecksTheBlockReadBeforeChangingAnything();
    void portErrorAndUsage();
    void refusedPortsAreNamed_data();
    void refusedPortsAreNamed();
    void statsOfASavedCampaign();
    void statsOfOccupiedHours();
    void manyCampaignsAtOnce();
    void oneRuleForEveryOutputFolder();
    void importSaysEachFileAsItGoes();
    void archivedReportNamesItsInstrument();
    void compareBeforeAndAfter();
    void compareCountsOneCalibrationOnce();
    void compareWritesItsPdf();
    void compareRefusesToReplace_data();
    void compareRefusesToReplace();
    void figuresAgreeWithTheStandard_data();
    void figuresAgreeWithTheStandard();
    void backgroundCountedForNoTime();
    void statsAndReportRefuse_data();
    void statsAndReportRefuse();
    void reportWritesThePdf();
    void reportCarriesTheDetailsGiven();
    void exportWritesTheSpreadsheet();
    void exportTakesItsFormatFromTheExtension();
    void noWriterReplacesTheProgramsOwnFiles();
    void reportLeavesAloneWhatItMustNotReplace_data();
    void reportLeavesAloneWhatItMustNotReplace();
    void everyCommandInFrenchAndEnglish_data();
    void everyCommandInFrenchAndEnglish();
    void theProgramSpeaksItsLanguage_data();
    void theProgramSpeaksItsLanguage();
    void archivedCampaignShownInItsLanguage();
    void exportOfAnArchivedCampaign();
    void everyCommandsHelpNamesIt();
    void overviewsListEveryCommandInColumns();
    void helpNamesOnlyItsOwnOptions();
    void everyInstrumentOptionsInTheHelp();
    void jsonNumbersAndTimesInOneForm();
    void jsonErrorObject_data();
    void jsonErrorObject();
    void concentrationsInTheUnitAsked();
    void theInstallationsReferenceLevel();
    void unitJsonKeepsTheBecquerelFigures();
    void unitLeavesTheInstrumentsFilesAlone();
    void listingJsonIsQtsCompactForm();
    void everyInstrumentDetectedWithoutWarnings();
    void periodsCountedOnceWithinTheCampaign();
    void filesNoInstrumentWritesRefused();
};

// The real tool: the calibration's uncertainty entered in the instrument register is the one its
// statistics take, unless the command gives its own.
void TestCli::calibrationRegisterReachesTheStatistics() {
    QTemporaryDir dir;
    const QString file = savedCampaign(dir);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    const auto tool = [&](const QStringList& arguments, const QByteArray& input = {}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(NIVALIS_TOOL), arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(20000);
        return std::pair{process.exitCode(),
                         QJsonDocument::fromJson(process.readAllStandardOutput()).object()};
    };
    QCOMPARE(tool({"archive", "import", file}).first, 0);
    // One campaign, one of each: no plural.
    {
        QProcess list;
        list.setProcessEnvironment(environment);
        list.setWorkingDirectory(dir.path());
        list.start(QStringLiteral(NIVALIS_TOOL), {"archive", "instruments"});
        list.waitForFinished(20000);
        const QString said = QString::fromUtf8(list.readAllStandardOutput());
        QVERIFY2(said.contains("\t1 campaign\t"), qPrintable(said));
    }
    // The register overrides the laboratory's protected default: the maintenance password
    // (the shipped file's), on standard input.
    const QStringList entry{
        "archive", "instruments", "--instrument", "17", "--calibration-uncertainty", "12"};
    QCOMPARE(tool(entry).first, 2);
    QCOMPARE(tool(entry, "mirtol4\n").first, 2);
    QCOMPARE(tool({"stats", file, "--json"}).second.value("calibration_uncertainty_source"),
             QStringLiteral("not_set"));
    QCOMPARE(tool(entry, "mirtol42\n").first, 0);
    const QJsonObject fromRegister = tool({"stats", file, "--json"}).second;
    QCOMPARE(fromRegister.value("calibration_uncertainty_percent").toDouble(), 12.0);
    QCOMPARE(fromRegister.value("calibration_uncertainty_source").toString(),
             QStringLiteral("register"));
    const QJsonObject given =
        tool({"stats", file, "--json", "--calibration-uncertainty", "3"}).second;
    QCOMPARE(given.value("calibration_uncertainty_percent").toDouble(), 3.0);
    QVERIFY(given.value("uncertainty_bq_m3").toDouble() <
            fromRegister.value("uncertainty_bq_m3").toDouble());
}

// The real tool's listing sent to a file on a full disk: written as it is read, it is still an
// error, said, rather than a listing cut short and a success.
void TestCli::archiveListOnAFullDiskIsAnError() {
    SmallTmpfs disk(64);
    if (!disk.mounted())
        QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    const auto tool = [&](const QStringList& arguments, const QString& output = {}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        if (!output.isEmpty())
            process.setStandardOutputFile(output);
        process.start(QStringLiteral(NIVALIS_TOOL), arguments);
        process.waitForFinished(20000);
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    };
    QCOMPARE(tool({"archive", "import", savedCampaign(dir)}).first, 0);
    disk.fill(0);
    for (const QStringList& arguments :
         {QStringList{"archive", "list"}, QStringList{"archive", "list", "--json"}}) {
        const auto [status, err] = tool(arguments, disk.filePath("listing"));
        QCOMPARE(status, 7);
        QVERIFY2(err.contains("No space left on device"), qPrintable(err));
    }
}

// The tool beside an installation file written by hand, as a laboratory edits it: a decimal
// comma and the user guide's schedule with commas (docs/reports.md) are applied; a value that
// cannot be read is said.
void TestCli::laboratorySettingsReadAsWritten() {
    QTemporaryDir dir;
    const QString file = savedCampaign(dir);
    const QString tool = dir.filePath("nivalis");
    QVERIFY(QFile::copy(QStringLiteral(NIVALIS_TOOL), tool));
    QFile shipped(
        QFileInfo(QStringLiteral(NIVALIS_TOOL)).dir().filePath("NivalisP2012-install.ini"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray installation = shipped.readAll();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    const auto stats = [&](const QByteArray& laboratory) {
        QFile written(dir.filePath("NivalisP2012-install.ini"));
        written.open(QIODevice::WriteOnly | QIODevice::Truncate);
        written.write(
            QByteArray(installation).replace("[Laboratory]\n", "[Laboratory]\n" + laboratory));
        written.close();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(tool, {"stats", file, "--json"});
        process.waitForFinished(20000);
        return std::tuple{process.exitCode(),
                          QJsonDocument::fromJson(process.readAllStandardOutput()).object(),
                          QString::fromUtf8(process.readAllStandardError())};
    };
    const auto [status, read, said] =
        stats("CalibrationUncertainty=10,5\nOccupancy=Mon,Tue,Thu,Fri 08:00-18:00\n");
    QCOMPARE(status, 0);
    QCOMPARE(said, QString());
    QCOMPARE(read.value("calibration_uncertainty_percent").toDouble(), 10.5);
    QCOMPARE(read.value("calibration_uncertainty_source").toString(), QStringLiteral("laboratory"));
    QVERIFY(read.value("uncertainty_bq_m3").toDouble() >
            read.value("counting_uncertainty_bq_m3").toDouble());
    // 15/06/2014 is a Sunday: none of its four periods lies in the hours the laboratory gave.
    QVERIFY(read.contains("occupancy"));
    QCOMPARE(read.value("occupied_periods").toInt(), 0);

    const auto [percentStatus, percent, percentSaid] = stats("CalibrationUncertainty=10 %\n");
    QCOMPARE(percentStatus, 0);
    QCOMPARE(percent.value("calibration_uncertainty_percent").toDouble(), 10.0);
    // Given for the run, the same text reads the same.
    QProcess given;
    given.setProcessEnvironment(environment);
    given.start(tool, {"stats", file, "--json", "--calibration-uncertainty", "10,5 %"});
    QVERIFY(given.waitForFinished(20000));
    QCOMPARE(given.exitCode(), 0);
    QCOMPARE(QJsonDocument::fromJson(given.readAllStandardOutput())
                 .object()
                 .value("calibration_uncertainty_percent")
                 .toDouble(),
             10.5);

    const auto [unreadableStatus, unread, unreadSaid] = stats("CalibrationUncertainty=ten\n");
    QCOMPARE(unreadableStatus, 0);
    QVERIFY2(unreadSaid.startsWith("[Laboratory] CalibrationUncertainty « ten »"),
             qPrintable(unreadSaid));
    QCOMPARE(unread.value("calibration_uncertainty_source").toString(), QStringLiteral("not_set"));

    // Said at every run, but not into what the shell's completion offers.
    Bench bench;
    bench.installationUnreadable = {QStringLiteral("[Laboratory] CalibrationUncertainty « ten »")};
    QCOMPARE(bench.run({"ports"}).err, bench.installationUnreadable.first() + '\n');
    const Run completed = bench.run({"__complete", "stats", "--unit", ""});
    QCOMPARE(completed.err, QString());
    QVERIFY(!completed.out.contains("ten"));
}

void TestCli::portsInSearchOrder() {
    SimPort port;
    port.addSilentPort("COM10");
    port.addSilentPort(QStringLiteral("COM5") + QChar(u'\0') + "junk");
    Bench bench;
    const Run text = bench.run({"ports"});
    QCOMPARE(text.status, 0);
    QCOMPARE(text.out, QStringLiteral("COM1\nCOM3\n"));
    const Run listed = bench.run({"ports", "--json"});
    QCOMPARE(json(listed.out).value("ports").toVariant().toStringList(),
             (QStringList{"COM1", "COM3"}));
}

void TestCli::portsWithWhatTheSystemKnows() {
    Bench bench;
    bench.port.describe(Com, {{}, "FT232R USB UART", "FTDI", 0x0403, 0x6001});
    bench.port.addSilentPort("COM4");
    bench.port.describe("COM4", {{}, "Communications Port", {}, {}, {}});
    // Still the search order, one port a line, the name first.
    QCOMPARE(bench.run({"ports"}).out,
             QStringLiteral("COM1\nCOM3\tFT232R USB UART, FTDI, USB 0403:6001\n"
                            "COM4\tCommunications Port\n"));
    const QJsonObject listed = json(bench.run({"ports", "--json"}).out);
    QCOMPARE(listed.value("ports").toVariant().toStringList(), (QStringList{"COM1", Com, "COM4"}));
    const QJsonArray details = listed.value("details").toArray();
    QCOMPARE(details.size(), 3);
    QCOMPARE(details.at(0).toObject(), (QJsonObject{{"name", "COM1"}}));
    QCOMPARE(details.at(1).toObject(), (QJsonObject{{"name", Com},
                                                    {"description", "FT232R USB UART"},
                                                    {"manufacturer", "FTDI"},
                                                    {"usb_vendor_id", "0403"},
                                                    {"usb_product_id", "6001"}}));
    QCOMPARE(details.at(2).toObject(),
             (QJsonObject{{"name", "COM4"}, {"description", "Communications Port"}}));
    // A device names itself: its words reach the terminal escaped, JSON as they are.
    bench.port.describe("COM4", {{}, "Port\x1b[2J\nCOM9", {}, {}, {}});
    const QString printed = bench.run({"ports"}).out;
    QVERIFY2(printed.endsWith("\nCOM4\tPort\\x1b[2J\\nCOM9\n"), qPrintable(printed));
    QCOMPARE(json(bench.run({"ports", "--json"}).out)
                 .value("details")
                 .toArray()
                 .at(2)
                 .toObject()
                 .value("description"),
             QStringLiteral("Port\x1b[2J\nCOM9"));
}

void TestCli::detect_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("exit");
    QTest::newRow("ready") << 0 << true << 0;
    QTest::newRow("low battery") << 5 << true << 0;
    QTest::newRow("nobody") << 0 << false << 1;
}

void TestCli::detect() {
    QFETCH(int, status);
    QFETCH(bool, present);
    QFETCH(int, exit);
    Bench bench;
    bench.instrument->setStatus(quint8(status));
    if (!present)
        bench.port.faults(Com).add(fault('P', Fault::NoAnswer));
    const Run run = bench.run({"detect", "--json"});
    QCOMPARE(run.status, exit);
    const QJsonObject object = json(run.out);
    QCOMPARE(object.value("found").toBool(), present);
    if (present) {
        QCOMPARE(object.value("port").toString(), Com);
        QCOMPARE(object.value("battery_low").toBool(), status != 0);
    }
}

void TestCli::infoAsTextAndJson() {
    Bench bench;
    const Run text = bench.run({"info"});
    QCOMPARE(text.status, 0);
    QVERIFY(text.out.contains(QStringLiteral("Numéro d'instrument : 17\n")));
    QVERIFY(text.out.contains(QStringLiteral("Bruit de fond (c/h) : 4,0\n")));
    const QJsonObject object = json(bench.run({"info", "--json", "--port", Com}).out);
    QCOMPARE(object.value("coefficient"), QJsonValue(50)); // a number, not the text "50"
    QCOMPARE(object.value("type").toString(), QStringLiteral("Nivalis P"));
    QCOMPARE(object.value("comment").toString(), QStringLiteral("Cave nord")); // no padding

    // Whatever bytes the instrument's comment holds, none acts on the terminal.
    QByteArray block = bench.instrument->block();
    block.replace(30, 16, QByteArray("Cave\x1b[2J\n\x7f      "));
    bench.instrument->setBlock(block);
    QVERIFY2(bench.run({"info"}).out.contains("Commentaires : Cave\\x1b[2J\\n\\x7f      \n"),
             qPrintable(bench.run({"info"}).out));
    QCOMPARE(json(bench.run({"info", "--json"}).out).value("comment").toString(),
             QStringLiteral("Cave\x1b[2J\n\x7f"));

    // A block that did not arrive is said, not printed as empty fields.
    bench.port.faults(Com).add(fault('e', Fault::Truncate));
    const Run cut = bench.run({"info", "--port", Com});
    QCOMPARE(cut.status, 6);
    QCOMPARE(cut.out, QString());
    QCOMPARE(cut.err, QStringLiteral("Les paramètres de la sonde n'ont pas pu être lus\n"));
}

void TestCli::downloadWritesTheProgramsResultFile() {
    QTemporaryDir dir;
    Bench bench;
    const QString path = dir.filePath("campaign.txt");
    const Run run = bench.run({"download", "--output", path});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.contains(QStringLiteral("336/336")));

    // What the window's save writes after the same download.
    Link link(bench.port, Timings::fast());
    InstrumentHeader header;
    QStringList lines;
    bool unsaved = false;
    downloadMeasurements(link, Regional::french(), {header, lines, unsaved});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), buildResultFile(header, lines));
}

void TestCli::downloadThatFallsShort_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("exit");
    QTest::addColumn<int>("lines"); // saved; -1: no file
    QTest::addColumn<QString>("warning");
    // The instrument falls silent after its third continuation reply (the first 0x06
    // acknowledges the block).
    QTest::newRow("silent after 57") << QList<Fault>{{0x06, 5, Fault::NoAnswer, 0, {}}} << 4 << 57
                                     << "Lecture incomplète : 57 mesures reçues sur 130 annoncées.";
    QTest::newRow("link lost after 57")
        << QList<Fault>{{0x06, 5, Fault::Vanish, 0, {}}} << 4 << 57
        << "La liaison avec la sonde a été perdue : The serial port was removed\n"
           "Lecture incomplète : 57 mesures reçues sur 130 annoncées.";
    QTest::newRow("stray bytes after 41")
        << QList<Fault>{{0x06, 4, Fault::Append, 0, QByteArray(140, 0)}} << 5 << 41
        << "Lecture incohérente : des octets inattendus sont arrivés de la sonde ; les mesures "
           "sont douteuses à partir de la ligne 42.";
    QTest::newRow("no parameter block") << QList<Fault>{fault('e', Fault::NoAnswer)} << 6 << -1
                                        << "Les paramètres de la sonde n'ont pas pu être lus";
}

void TestCli::downloadThatFallsShort() {
    QFETCH(QList<Fault>, faults);
    QFETCH(int, exit);
    QFETCH(int, lines);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    Bench bench;
    *bench.instrument = SimInstrument::plausible(QDateTime::currentDateTime(), 130);
    for (const Fault& f : faults)
        bench.port.faults(Com).add(f);
    const QString path = dir.filePath("campaign.txt");
    const Run run = bench.run({"download", "--port", Com, "--output", path});
    QCOMPARE(run.status, exit);
    QVERIFY2(run.err.contains(warning + "\n"), qPrintable(run.err));
    QFile file(path);
    QCOMPARE(file.exists(), lines >= 0);
    if (lines < 0)
        return;
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Eleven header rows and the column header, then the lines received.
    QCOMPARE(int(file.readAll().count("\r\n")), 12 + lines);
    QVERIFY(run.out.startsWith(QString::number(lines) + " mesures enregistrées"));
    QVERIFY(!QFile::exists(bench.recoveryPath()));
}

void TestCli::downloadSaysErasedSlotsAndRecordsPastTheCount_data() {
    QTest::addColumn<QList<int>>("erased"); // slots from 0
    QTest::addColumn<int>("announced");     // -1: the number of slots
    QTest::addColumn<int>("exit");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("warning");
    QTest::newRow("erased slots") << QList<int>{4, 9, 70} << -1 << 0 << 127
                                  << "Emplacements effacés de la mémoire, sans mesure : 3";
    QTest::newRow("past the count")
        << QList<int>{} << 100 << 5 << 130
        << "Lecture incohérente : la sonde a envoyé 30 mesures de plus que les 100 annoncées ; "
           "elles sont gardées, douteuses à partir de la ligne 101.";
}

void TestCli::downloadSaysErasedSlotsAndRecordsPastTheCount() {
    QFETCH(QList<int>, erased);
    QFETCH(int, announced);
    QFETCH(int, exit);
    QFETCH(int, lines);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    Bench bench;
    *bench.instrument = SimInstrument::plausible(QDateTime::currentDateTime(), 130);
    for (const int slot : erased) {
        QByteArray memory = bench.instrument->memory();
        memory.replace(slot * 8, 8, QByteArray(8, char(0xFF)));
        QList<QByteArray> records;
        for (int i = 0; i < 130; ++i)
            records << memory.mid(i * 8, 8);
        bench.instrument->setRecords(records);
    }
    if (announced >= 0)
        bench.instrument->setAnnouncedCount(quint16(announced));
    const QString path = dir.filePath("campaign.txt");
    const Run run = bench.run({"download", "--port", Com, "--output", path});
    QCOMPARE(run.status, exit);
    QVERIFY2(run.err.contains(warning + "\n"), qPrintable(run.err));
    QVERIFY(run.out.startsWith(QString::number(lines) + " mesures enregistrées"));
}

void TestCli::downloadDestinationCheckedBeforeTheInstrument() {
    QTemporaryDir dir;
    Bench bench;
    for (const QString& output : {dir.filePath("missing/campaign.txt"), dir.path()}) {
        const Run run = bench.run({"download", "--output", output});
        QCOMPARE(run.status, 7);
        QVERIFY(run.err.startsWith("Impossible d'écrire " + output + " : "));
    }
    QCOMPARE(bench.commandsSent(), QStringList());
}

void TestCli::downloadThatCannotBeSavedKeepsItsCopy() {
    SmallTmpfs disk(64);
    if (!disk.mounted())
        QSKIP("mounting a small file system needs root");
    disk.fill(0);
    Bench bench;
    const QString path = disk.filePath("campaign.txt");
    const Run run = bench.run({"download", "--port", Com, "--output", path});
    QCOMPARE(run.status, 7);
    QVERIFY2(run.err.contains("Impossible d'écrire " + path + " : No space left on device\n"),
             qPrintable(run.err));
    QVERIFY(run.err.contains("Les mesures reçues restent dans "));
    QVERIFY(!QFile::exists(path));
    const auto kept = RecoveryFile(bench.recoveryPath()).read();
    QVERIFY(kept);
    QCOMPARE(kept->lines.size(), 336);
}

void TestCli::downloadWritesNothingWithoutMeasurements_data() {
    QTest::addColumn<bool>("empty");
    QTest::newRow("no answer to L") << false;
    QTest::newRow("empty memory") << true;
}

void TestCli::downloadWritesNothingWithoutMeasurements() {
    QFETCH(bool, empty);
    QTemporaryDir dir;
    Bench bench;
    if (empty)
        bench.instrument->setRecords({});
    else
        bench.port.faults(Com).add(fault('L', Fault::NoAnswer));
    const QString path = dir.filePath("campaign.txt");
    QCOMPARE(bench.run({"download", "--output", path}).status, 1);
    QVERIFY(!QFile::exists(path));
}

void TestCli::clockReadAndSet() {
    Bench bench;
    const Run read = bench.run({"clock", "--json"});
    QCOMPARE(read.status, 0);
    QCOMPARE(json(read.out).value("clock").toString().size(), 19);

    QCOMPARE(bench.run({"clock", "--set", clockToday()}).status, 0);
    QVERIFY(bench.port.events(Com).contains("write " + clockPayload(clockToday()).toHex()));

    // Neither a date that names no day nor one the instrument would give back in another year
    // (it keeps two bits of the year) is sent.
    const int before = bench.port.events(Com).size();
    QCOMPARE(bench.run({"clock", "--set", "31/02/2015 08:05:00"}).status, 2);
    const Run beyond = bench.run({"clock", "--set", "31/12/2099 23:59:59"});
    QCOMPARE(beyond.status, 2);
    QVERIFY2(beyond.err.startsWith(
                 "Valeur impossible pour « Horloge à transférer » : "
                 "'31/12/2099 23:59:59' : la sonde ne garde que deux bits de "
                 "l'année et ne rendrait pas cette date ; elle rend celles du " +
                 QString("01/01/%1 00:00:00 au ")
                     .arg(QDate::currentDate().year() - QDate::currentDate().year() % 4)),
             qPrintable(beyond.err));
    QCOMPARE(bench.port.events(Com).size(), before);
}

// A write whose answer went astray although the instrument took it is read back: the block or
// the clock read is what was sent, and the command is done; one that cannot be read back is
// said not confirmed.
void TestCli::writeWhoseAnswerWentAstrayIsReadBack_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QStringList init{"init", "--period", "15", "--discard-measurements"};
    const QStringList clock{"clock", "--set", clockToday()};
    // The block is read once before the write ("e" 1), then back ("e" 2).
    QTest::newRow("init, answer lost")
        << init << QList<Fault>{fault('I', Fault::NoAnswer)} << 0 << "Initialisation terminée\n"
        << "La sonde n'a pas confirmé l'écriture ; relu, son bloc de paramètres est celui "
           "envoyé : elle l'a pris.\n";
    QTest::newRow("init, wrong answer")
        << init << QList<Fault>{fault('I', Fault::WrongAck)} << 0 << "Initialisation terminée\n"
        << "La sonde n'a pas confirmé l'écriture ; relu, son bloc de paramètres est celui "
           "envoyé : elle l'a pris.\n";
    QTest::newRow("init, answer lost, block cut")
        << init << QList<Fault>{fault('I', Fault::NoAnswer), {'e', 2, Fault::Truncate, 20, {}}} << 1
        << ""
        << "Erreur d'écriture\nL'écriture n'est pas confirmée : la sonde ne l'a pas acquittée à "
           "temps, et son bloc de paramètres n'a pas pu être relu sûrement pour le vérifier.\n";
    QTest::newRow("clock, answer lost")
        << clock << QList<Fault>{fault('H', Fault::NoAnswer)} << 0
        << "Horloge réglée : " + clockToday() + "\n"
        << "La sonde n'a pas confirmé le réglage ; relue, son horloge est à l'heure envoyée : "
           "elle l'a pris.\n";
    QTest::newRow("clock, answer lost, clock unread")
        << clock << QList<Fault>{fault('H', Fault::NoAnswer), fault('h', Fault::NoAnswer)} << 1
        << ""
        << "Erreur de communication\nLe réglage n'est pas confirmé : la sonde ne l'a pas "
           "acquitté à temps, et son horloge n'a pas pu être relue sûrement pour le vérifier.\n";
}

void TestCli::writeWhoseAnswerWentAstrayIsReadBack() {
    QFETCH(QStringList, arguments);
    QFETCH(QList<Fault>, faults);
    QFETCH(int, exit);
    QFETCH(QString, out);
    QFETCH(QString, err);
    Bench bench;
    for (const Fault& f : faults)
        bench.port.faults(Com).add(f);
    const Run run = bench.run(arguments);
    QCOMPARE(run.status, exit);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    // The simulated instrument takes every write whatever becomes of its answer.
    if (arguments.first() == "init")
        QCOMPARE(quint8(bench.instrument->block().at(26)), quint8(15));
    else
        QVERIFY(qAbs(bench.instrument->clock().secsTo(
                    QDateTime(QDate::currentDate(), QTime(8, 5)))) <= 5);
}

void TestCli::stop_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("exit");
    QTest::newRow("stopped") << QList<Fault>{} << 0;
    QTest::newRow("refused") << QList<Fault>{fault('A', Fault::WrongAck)} << 1;
    QTest::newRow("asleep") << QList<Fault>{fault('P', Fault::NoAnswer)} << 1;
}

void TestCli::stop() {
    QFETCH(QList<Fault>, faults);
    QFETCH(int, exit);
    Bench bench;
    for (const Fault& f : faults)
        bench.port.faults(Com).add(f);
    QCOMPARE(bench.run({"stop", "--port", Com, "--allow-unarchived"}).status, exit);
}

// The instrument's measurements the archive lacks are neither erased by init nor their campaign
// ended by stop, unless the option says so; once downloaded (and so archived) nothing is asked.
void TestCli::nothingErasedOrEndedUnarchived_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("what");
    QTest::newRow("init") << "init"
                          << "--discard-measurements"
                          << "L'initialisation les effacerait : téléchargez-les d'abord (nivalis "
                             "download), ou indiquez --discard-measurements pour les effacer.";
    QTest::newRow("stop") << "stop"
                          << "--allow-unarchived"
                          << "L'arrêt terminerait leur campagne : téléchargez-les d'abord "
                             "(nivalis download), ou indiquez --allow-unarchived pour arrêter "
                             "tout de même.";
}

void TestCli::nothingErasedOrEndedUnarchived() {
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(QString, what);
    const QList<std::pair<QString, std::function<void(Bench&)>>> cases{
        {"336 des 336 mesures de la sonde ne sont pas dans l'archive.", [](Bench&) {}},
        {"Le nombre de mesures de la sonde n'a pas pu être lu.",
         [](Bench& bench) { bench.port.faults(Com).add(fault('L', Fault::NoAnswer)); }},
        {"La sonde contient 336 mesures ; l'archive n'a pas pu être consultée.",
         [](Bench& bench) { bench.archive.file = "/proc/nivalis/archive.sqlite"; }},
    };
    for (const auto& [said, arrange] : cases) {
        Bench bench;
        arrange(bench);
        const QByteArray block = bench.instrument->block();
        const Run refused = bench.run({command, "--port", Com});
        QCOMPARE(refused.status, 10);
        QCOMPARE(refused.err, said + '\n' + what + '\n');
        for (const char* sent : {"41", "49"}) // stop, block write
            QVERIFY2(!bench.commandsSent().contains(sent), sent);
        QCOMPARE(bench.instrument->block(), block);
        QCOMPARE(bench.instrument->recordCount(), 336);
        QVERIFY(bench.instrument->measuring());
    }

    Bench bench;
    QTemporaryDir dir;
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    const Run done = bench.run({command, "--port", Com});
    QCOMPARE(done.status, 0);
    QVERIFY(done.err.isEmpty());
    QCOMPARE(bench.instrument->recordCount(), command == "init" ? 0 : 336);
    QVERIFY(!bench.instrument->measuring() || command == "init");

    Bench forced;
    QCOMPARE(forced.run({command, "--port", Com, option}).status, 0);
    QCOMPARE(forced.instrument->recordCount(), command == "init" ? 0 : 336);
}

void TestCli::twinInstrumentIsNotTheArchivedOne_data() {
    nothingErasedOrEndedUnarchived_data();
}

// Two instruments left with the same number and start (a copied block): once the first is
// archived, the second's measurements, which differ in one bit of each battery reading, are
// still its own and still not archived.
void TestCli::twinInstrumentIsNotTheArchivedOne() {
    QFETCH(QString, command);
    QFETCH(QString, what);
    Bench bench;
    QTemporaryDir dir;
    QCOMPARE(bench.run({"download", "--port", Com, "--output", dir.filePath("a.txt")}).status, 0);
    SimInstrument copy = *bench.instrument;
    QList<QByteArray> records;
    for (int i = 0; i < copy.recordCount(); ++i)
        records << copy.record(i);
    for (QByteArray& record : records)
        record[0] = char(record.at(0) ^ 0x01);
    copy.setRecords(records);
    SimInstrument& twin = bench.port.addInstrument("COM4", copy);

    const Run refused = bench.run({command, "--port", "COM4"});
    QCOMPARE(refused.status, 10);
    QCOMPARE(refused.err, QStringLiteral("336 des 336 mesures de la sonde ne sont pas dans "
                                         "l'archive.\nL'archive garde d'autres mesures sous le "
                                         "même numéro et le même début : celles d'une autre "
                                         "sonde.\n") +
                              what + '\n');
    for (const QString& event : bench.port.events("COM4"))
        QVERIFY2(!event.startsWith("write 41") && !event.startsWith("write 49"), qPrintable(event));
    QCOMPARE(twin.recordCount(), 336);
    QVERIFY(twin.measuring());

    // Downloaded in its turn, archived apart, it is asked about no more.
    QCOMPARE(bench.run({"download", "--port", "COM4", "--output", dir.filePath("b.txt")}).status,
             0);
    const Run done = bench.run({command, "--port", "COM4"});
    QVERIFY2(done.status == 0, qPrintable(done.err));
    QCOMPARE(twin.recordCount(), command == "init" ? 0 : 336);
}

void TestCli::recordsReadBackInPartProveNothing_data() {
    nothingErasedOrEndedUnarchived_data();
}

// The instrument's records, read back to compare them with the archive's, stop coming after the
// first reply: the archive may hold them all, but that is not known, and nothing is erased.
void TestCli::recordsReadBackInPartProveNothing() {
    QFETCH(QString, command);
    QFETCH(QString, what);
    Bench bench;
    QTemporaryDir dir;
    QCOMPARE(bench.run({"download", "--port", Com, "--output", dir.filePath("a.txt")}).status, 0);
    // The count's block is acknowledged (1st), the read-back's too (2nd): silent at the 3rd.
    bench.port.faults(Com).clear();
    bench.port.faults(Com).add({0x06, 3, Fault::NoAnswer, 0, {}});
    const Run refused = bench.run({command, "--port", Com});
    QCOMPARE(refused.status, 10);
    QCOMPARE(refused.err, "La sonde contient 336 mesures ; elles n'ont pas pu être toutes relues "
                          "sûrement pour les comparer à celles de l'archive.\n" +
                              what + '\n');
    QCOMPARE(bench.instrument->recordCount(), 336);
    QVERIFY(bench.instrument->measuring());
}

// An instrument whose memory holds records past the count it announces, two slots of erased
// memory among the counted ones: archived whole (in doubt past the count), its records read back
// to the count are the archive's, and nothing more is asked of them.
void TestCli::recordsPastTheCountReadBackAsArchived() {
    Bench bench;
    QList<QByteArray> records;
    for (int i = 0; i < bench.instrument->recordCount(); ++i)
        records << (i == 20 || i == 200 ? QByteArray(8, char(0xFF)) : bench.instrument->record(i));
    bench.instrument->setRecords(records);
    bench.instrument->setAnnouncedCount(300);
    QTemporaryDir dir;
    QCOMPARE(bench.run({"download", "--port", Com, "--output", dir.filePath("a.txt")}).status, 5);
    for (const char* command : {"stop", "init"}) {
        const Run done = bench.run({command, "--port", Com});
        QVERIFY2(done.status == 0, qPrintable(done.err));
    }
    QCOMPARE(bench.instrument->recordCount(), 0);
}

void TestCli::initOverlaysTheBlockRead() {
    Bench bench;
    const QByteArray before = bench.instrument->block();
    const Run run =
        bench.run({"init", "--period", "15", "--comment", "Salon", "--discard-measurements"});
    QCOMPARE(run.status, 0);
    const QByteArray after = bench.instrument->block();
    QCOMPARE(quint8(after.at(26)), quint8(15));
    QCOMPARE(after.mid(30, 16), QByteArray("Salon           "));
    QCOMPARE(after.mid(22, 1), before.mid(22, 1)); // the coefficient is kept
    QCOMPARE(after.mid(28, 2), before.mid(28, 2)); // and the number
    QVERIFY(bench.commandsSent().contains("41"));
    QVERIFY(!bench.commandsSent().contains("48")); // the clock is kept

    // A background measuring time of no hours the instrument holds is kept when not changed.
    QByteArray noHours = bench.instrument->block();
    noHours[14] = 0;
    bench.instrument->setBlock(noHours);
    QCOMPARE(bench.run({"init", "--comment", "Cave", "--discard-measurements"}).status, 0);
    QCOMPARE(quint8(bench.instrument->block().at(14)), quint8(0));
}

void TestCli::initRefusesBeforeSendingAnything_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("period") << QStringList{"--period", "45"} << "5, 15, 30";
    QTest::newRow("coefficient") << QStringList{"--coefficient", "300"} << "Coef";
    // A background counted for no time would leave its uncertainty unknown.
    QTest::newRow("background time of no hours")
        << QStringList{"--background-time", "0"} << "0 h : un bruit de fond mesuré pendant 0 h";
    QTest::newRow("clock") << QStringList{"--set-clock", "25/13/2026 10:00:00"} << "Horloge";
    QTest::newRow("clock out of reach")
        << QStringList{"--set-clock", "31/12/2099 23:59:59"} << "deux bits de l'année";
    QTest::newRow("no password") << QStringList{"--number", "12"} << "Mot de passe";
    QTest::newRow("both clocks") << QStringList{"--keep-clock", "--set-clock", "now"} << "--keep";
    for (const auto& [name, comment] :
         {std::pair{"comment with a tab", "Cave\tnord"}, std::pair{"comment with 0x01", "Cave\x01"},
          std::pair{"comment with DEL", "Cave\x7f"}})
        QTest::newRow(name) << QStringList{"--comment", comment}
                            << "Valeur impossible pour « Commentaires » : le caractère n° 5 est "
                               "un caractère de contrôle";
}

void TestCli::initRefusesBeforeSendingAnything() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    Bench bench;
    bench.passwords = {"wrong"};
    const Run run = bench.run(QStringList{"init"} + arguments);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY(bench.port.events("COM1").isEmpty());
    QVERIFY(bench.port.events(Com).isEmpty());
}

void TestCli::initProtectedFieldsWithThePassword() {
    Bench bench;
    bench.passwords = {"mirtol42"};
    const Run run = bench.run({"init", "--number", "7", "--coefficient", "45", "--background",
                               "2,5", "--set-clock", "now", "--discard-measurements"});
    QCOMPARE(run.status, 0);
    const QByteArray block = bench.instrument->block();
    QCOMPARE(block.mid(28, 2), QByteArray("\x00\x71", 2));
    QCOMPARE(quint8(block.at(22)), quint8(45));
    QCOMPARE(quint8(block.at(13)), quint8(25));
    QVERIFY(bench.commandsSent().contains("48"));
    // The prompt is for a person at a terminal, not for a password piped in.
    QVERIFY(!run.err.contains("Mot de passe de maintenance"));
    Bench atTerminal;
    atTerminal.terminal = true;
    atTerminal.passwords = {"mirtol42"};
    QVERIFY(
        atTerminal.run({"init", "--number", "7"}).err.startsWith("Mot de passe de maintenance : "));

    // An installation file that cannot check any password is said instead of asking for one.
    Bench damaged;
    damaged.passwords = {"mirtol42"};
    damaged.installationProblem = QStringLiteral("Le fichier d'installation X est vide.");
    const Run refused = damaged.run({"init", "--number", "7"});
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.err, QStringLiteral("Le fichier d'installation X est vide.\n"));
    QCOMPARE(damaged.passwords.size(), 1);
    QVERIFY(damaged.port.events(Com).isEmpty());
}

void TestCli::initChecksTheBlockReadBeforeChangingAnything() {
    Bench bench;
    QByteArray block = bench.instrument->block();
    block[26] = char(10); // a period no panel entry shows, so none can write it back
    bench.instrument->setBlock(block);
    const Run refused = bench.run({"init", "--set-clock", clockToday()});
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains(QStringLiteral("Période")), qPrintable(refused.err));
    QCOMPARE(bench.instrument->block(), block);
    for (const char* command : {"48", "41", "49"}) // clock, stop, block write
        QVERIFY2(!bench.commandsSent().contains(command), command);
    QVERIFY2(refused.err.contains("--period"), qPrintable(refused.err));

    const Run done = bench.run(
        {"init", "--set-clock", clockToday(), "--period", "30", "--discard-measurements"});
    QCOMPARE(done.status, 0);
    QVERIFY(bench.port.events(Com).contains("write " + clockPayload(clockToday()).toHex()));
    QCOMPARE(quint8(bench.instrument->block().at(26)), quint8(30));
}

void TestCli::refusedPortsAreNamed_data() {
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("advice");

    QTest::newRow("access denied")
        << int(PortRefusal::AccessDenied) << "Accès refusé au port COM9."
        << "Sous Linux, les ports série sont réservés au groupe dialout.\n"
           "Ajoutez-y l'utilisateur (sudo usermod -aG dialout $USER),\n"
           "puis fermez la session et rouvrez-la :\n"
           "le groupe ne compte qu'après une nouvelle connexion.";
    QTest::newRow("in use") << int(PortRefusal::InUse)
                            << "Le port COM9 est occupé par un autre programme."
                            << "Fermez l'autre programme, puis réessayez.";
}

void TestCli::refusedPortsAreNamed() {
    QFETCH(int, refusal);
    QFETCH(QString, refused);
    QFETCH(QString, advice);

    Bench bench;
    bench.port.addUnopenablePort("COM9", PortRefusal(refusal));
    const Run named = bench.run({"info", "--port", "COM9"});
    QCOMPARE(named.status, 3);
    QCOMPARE(named.err, refused + "\n" + advice + "\n");

    bench.port.faults(Com).add(fault('P', Fault::NoAnswer));
    const Run searched = bench.run({"detect", "--json"});
    QCOMPARE(searched.status, 1);
    QCOMPARE(json(searched.out), (QJsonObject{{"found", false}}));
    QCOMPARE(searched.err, "Aucun instrument n'a été détecté\n" + refused + "\n" + advice + "\n");
}

void TestCli::portErrorAndUsage() {
    Bench bench;
    bench.port.addUnopenablePort("COM9");
    const Run broken = bench.run({"stop", "--port", "COM9"});
    QCOMPARE(broken.status, 3);
    QCOMPARE(broken.err,
             QStringLiteral("Erreur du port série : Unable to open com port (Error: 5)\n"));

    QCOMPARE(bench.run({"frobnicate"}).status, 2);
    QCOMPARE(bench.run({"download"}).status, 2);
    QCOMPARE(bench.run({"info", "--bogus"}).status, 2);
    const Run help = bench.run({"download", "--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains("--output"));
    QVERIFY(bench.port.events(Com).isEmpty());
}

// The tool itself beside an installation file: 60 hourly periods of 100 impulses, a shock at
// 10:00 on the 16th and a swing of 140 at 01:00 on the 17th (40 from its neighbours' 100, past
// 3 sqrt(100 x 7/6) = 32.4). The protocol's defaults leave out the 4 h from 08:00; 56 periods
// remain, 56 h in a row, 5,640 impulses in 56 h: C = 50 x (5640 / 56 - 4).
void TestCli::validityByTheLaboratoryRules() {
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 0; i < 60; ++i) {
        const QDateTime end = QDateTime(QDate(2014, 6, 15), QTime(9, 0)).addSecs(3600 * i);
        const int impulses = i == 40 ? 140 : 100;
        lines << QStringLiteral("%1\t3,6\t%2\t%3\t%4\t0\t%2")
                     .arg(end.toString("HH:mm dd/MM/yyyy"))
                     .arg(impulses)
                     .arg(50 * (impulses - 4))
                     .arg(i == 25 ? 1 : 0);
    }
    const QString file = savedCampaign(dir, lines);
    const QString tool = dir.filePath("nivalis");
    QVERIFY(QFile::copy(QStringLiteral(NIVALIS_TOOL), tool));
    QFile shipped(
        QFileInfo(QStringLiteral(NIVALIS_TOOL)).dir().filePath("NivalisP2012-install.ini"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray installation = shipped.readAll();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    const auto validity = [&](const QByteArray& rules, const QStringList& options) {
        QFile written(dir.filePath("NivalisP2012-install.ini"));
        written.open(QIODevice::WriteOnly | QIODevice::Truncate);
        written.write(installation + "\n[Validity]\n" + rules);
        written.close();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(tool, QStringList{"stats", file, "--json"} + options);
        process.waitForFinished(20000);
        return std::pair{QString::fromUtf8(process.readAllStandardError()),
                         QJsonDocument::fromJson(process.readAllStandardOutput())
                             .object()
                             .value("validity")
                             .toObject()};
    };
    const auto [said, v] = validity("", {});
    QCOMPARE(said, QString());
    QCOMPARE(v.value("outcome").toString(), QStringLiteral("valid_with_remarks"));
    QCOMPARE(v.value("excluded").toArray(), (QJsonArray{QJsonObject{{"from", "2014-06-15T08:00:00"},
                                                                    {"to", "2014-06-15T12:00:00"},
                                                                    {"reason", "equilibrium"}}}));
    QCOMPARE(v.value("gaps").toArray(), QJsonArray{});
    QCOMPARE(v.value("longest_contiguous_hours").toDouble(), 56.0);
    QCOMPARE(v.value("shock_periods").toArray(), QJsonArray{"2014-06-16T10:00:00"});
    QCOMPARE(v.value("battery_fault_periods").toArray(), QJsonArray{});
    QCOMPARE(v.value("unusual_periods").toArray(),
             (QJsonArray{QJsonObject{
                 {"at", "2014-06-17T01:00:00"}, {"impulses", 140}, {"expected_impulses", 100}}}));
    QCOMPARE(v.value("retained_periods").toInt(), 56);
    QVERIFY(std::abs(v.value("retained_mean_bq_m3").toDouble() - 50 * (5640 / 56.0 - 4)) < 1e-9);
    QCOMPARE(v.value("rules").toObject().value("name").toString(),
             QStringLiteral("AARST MAH-2019"));
    QCOMPARE(v.value("rules").toObject().value("minimum_contiguous_hours").toDouble(), 46.0);

    // The laboratory accepts no shock; an unreadable number keeps the default and is said.
    const auto [strictSaid, strict] =
        validity("RuleSet=Labo Radon 2024\nMaxShockPeriods=0\nEquilibriumHours=4,5\n", {});
    QVERIFY2(strictSaid.startsWith("[Validity] EquilibriumHours « 4,5 »"), qPrintable(strictSaid));
    QCOMPARE(strict.value("outcome").toString(), QStringLiteral("not_valid"));
    QCOMPARE(strict.value("not_valid_because").toArray(), QJsonArray{"too_many_shocks"});
    QCOMPARE(strict.value("rules").toObject().value("name").toString(),
             QStringLiteral("Labo Radon 2024"));
    QCOMPARE(strict.value("rules").toObject().value("equilibrium_hours").toInt(), 4);

    // Closed at 20:00 on the 15th: 12 h more to 08:00 on the 16th, 24 periods out, 36 h left.
    const auto [closedSaid, closed] = validity("", {"--closed-since", "15/06/2014 20:00"});
    QCOMPARE(closed.value("excluded").toArray().last().toObject(),
             (QJsonObject{{"from", "2014-06-15T08:00:00"},
                          {"to", "2014-06-16T08:00:00"},
                          {"reason", "closed_building"}}));
    QCOMPARE(closed.value("longest_contiguous_hours").toDouble(), 36.0);
    QCOMPARE(closed.value("not_valid_because").toArray(), QJsonArray{"too_short"});

    // Checked against a rule set: the program's, and one of the laboratory's beside the
    // installation file. 50 x (5640 / 56 - 4) / 37 = 130.81... pCi/L, reported as 130.8.
    QProcess checked;
    checked.setProcessEnvironment(environment);
    checked.start(tool, {"stats", file, "--json", "--protocol", "AARST MAH-2019"});
    QVERIFY(checked.waitForFinished(20000));
    const QJsonObject protocol = QJsonDocument::fromJson(checked.readAllStandardOutput())
                                     .object()
                                     .value("protocol")
                                     .toObject();
    QCOMPARE(protocol.value("name").toString(), QStringLiteral("AARST MAH-2019"));
    const QJsonArray rules = protocol.value("rules").toArray();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules.at(0).toObject().value("rule").toString(),
             QStringLiteral("minimum_contiguous_hours"));
    QCOMPARE(rules.at(0).toObject().value("holds").toBool(), true);
    QCOMPARE(rules.at(0).toObject().value("value").toDouble(), 56.0);
    QCOMPARE(rules.at(1).toObject().value("value").toDouble(),
             std::round(50 * (5640 / 56.0 - 4) / 37 * 10) / 10);
    QVERIFY(QDir(dir.path()).mkdir("NivalisP2012-protocols"));
    QFile own(dir.filePath("NivalisP2012-protocols/ours.txt"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("Name=Labo 60 h\nExcludedHours=4\nMinimumContiguousHours=60\n");
    own.close();
    QProcess ours;
    ours.setProcessEnvironment(environment);
    ours.start(tool, {"stats", file, "--json", "--protocol", "Labo 60 h"});
    QVERIFY(ours.waitForFinished(20000));
    const QJsonArray strictRules = QJsonDocument::fromJson(ours.readAllStandardOutput())
                                       .object()
                                       .value("protocol")
                                       .toObject()
                                       .value("rules")
                                       .toArray();
    QCOMPARE(strictRules.size(), 1);
    QCOMPARE(strictRules.at(0).toObject().value("holds").toBool(), false);
    QProcess unknown;
    unknown.setProcessEnvironment(environment);
    unknown.start(tool, {"stats", file, "--protocol", "Nowhere"});
    QVERIFY(unknown.waitForFinished(20000));
    QCOMPARE(unknown.exitCode(), 2);
}

// The laboratory's tables kept beside the installation file by the tool itself, add behind the
// maintenance password; the annual estimate of a campaign over May and June against
// tests/campaign/annual_estimate.py, which computes it apart from the program.
void TestCli::seasonalTablesAndTheAnnualEstimate() {
    QTemporaryDir dir;
    const QString tool = dir.filePath("nivalis");
    QVERIFY(QFile::copy(QStringLiteral(NIVALIS_TOOL), tool));
    QVERIFY(QFile::copy(
        QFileInfo(QStringLiteral(NIVALIS_TOOL)).dir().filePath("NivalisP2012-install.ini"),
        dir.filePath("NivalisP2012-install.ini")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    const auto run = [&](const QStringList& arguments, const QByteArray& input = {}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(tool, arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(20000);
        return std::tuple{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                          QString::fromUtf8(process.readAllStandardError())};
    };
    const auto writeTable = [&](const QString& name, const QByteArray& ratios) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("name,version,source,gsd\nEssai Alpes,2024-1,\"Made up, for a test\",1.36\n" +
                   ratios);
        file.close();
        return file.fileName();
    };
    // Their mean is 1: 12 / 12.
    const QString table = writeTable("table.csv", "1,1.3\n2,1.25\n3,1.1\n4,0.95\n5,0.8\n6,0.7\n"
                                                  "7,0.65\n8,0.7\n9,0.85\n10,1.05\n11,1.25\n"
                                                  "12,1.4\n");
    const QString folder = dir.filePath("NivalisP2012-seasonal");
    // A wrong password, a table whose ratios do not average 1: nothing kept.
    const auto [wrongStatus, wrongOut, wrongSaid] = run({"seasonal", "add", table}, "wrong\n");
    QCOMPARE(wrongStatus, 2);
    QVERIFY2(wrongSaid.contains("Mot de passe incorrect"), qPrintable(wrongSaid));
    const QString skewed = writeTable("skewed.csv", "1,1.3\n2,1.25\n3,1.1\n4,0.95\n5,0.8\n6,0.7\n"
                                                    "7,0.65\n8,0.7\n9,0.85\n10,1.05\n11,1.25\n"
                                                    "12,2.4\n");
    const auto [skewedStatus, skewedOut, skewedSaid] =
        run({"seasonal", "add", skewed}, "mirtol42\n");
    QCOMPARE(skewedStatus, 2);
    QVERIFY2(skewedSaid.contains("Ligne 14"), qPrintable(skewedSaid));
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());

    const auto [addStatus, added, addSaid] = run({"seasonal", "add", table}, "mirtol42\n");
    QCOMPARE(addStatus, 0);
    QCOMPARE(added, QStringLiteral("Table « Essai Alpes » version 2024-1 ajoutée\n"));
    const auto [listStatus, listed, listSaid] = run({"seasonal", "list", "--json"});
    const QJsonArray tables = json(listed).value("tables").toArray();
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables.first().toObject().value("source").toString(),
             QStringLiteral("\"Made up, for a test\""));
    const auto [showStatus, shown, showSaid] = run({"seasonal", "show", "Essai Alpes", "--json"});
    QCOMPARE(showStatus, 0);
    QCOMPARE(json(shown).value("ratios").toArray().at(11).toDouble(), 1.4);
    QCOMPARE(std::get<0>(run({"seasonal", "show", "Autre"})), 2);

    // 480 hourly periods from 09:00 on 25 May 2014: May's last week and half of June.
    QStringList lines;
    for (int i = 0; i < 480; ++i) {
        const int impulses = 30 + i * 7 % 13;
        lines << QStringLiteral("%1\t3,6\t%2\t%3\t0\t0\t%4")
                     .arg(QDateTime(QDate(2014, 5, 25), QTime(9, 0))
                              .addSecs(3600 * i)
                              .toString("HH:mm dd/MM/yyyy"))
                     .arg(impulses)
                     .arg(50 * (impulses - 4))
                     .arg(impulses);
    }
    InstrumentHeader header;
    header.Number = "17";
    header.Version = "3";
    header.Coefficient = "50";
    header.Background = "4,0";
    header.BackgroundTime = "72";
    header.Period = "60";
    header.Comment = "Cave nord       ";
    header.StartDateTime = "08:00 25/05/2014";
    header.MeasurementCount = "480";
    const QString file = dir.filePath("NivP1405250800.txt");
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(buildResultFile(header, lines));
    written.close();
    QProcess script;
    script.start("python3", {QStringLiteral(ANNUAL_ESTIMATE_SCRIPT), file, table});
    QVERIFY(script.waitForFinished(60000));
    const QJsonObject expected = json(QString::fromUtf8(script.readAllStandardOutput()));
    QVERIFY(!expected.isEmpty());
    const auto [statsStatus, statsOut, statsSaid] =
        run({"stats", file, "--annual", "Essai Alpes", "--json", "--calibration-uncertainty", "0"});
    QCOMPARE(statsStatus, 0);
    const QJsonObject stats = json(statsOut);
    const auto near = [](const QJsonValue& a, const QJsonValue& b) {
        return std::abs(a.toDouble() - b.toDouble()) <= 1e-9 * std::abs(b.toDouble());
    };
    for (const char* key :
         {"seasonal_ratio_mean", "annual_estimate_bq_m3", "annual_uncertainty_relative"})
        QVERIFY2(near(stats.value(key), expected.value(key)), key);
    QVERIFY(near(stats.value("validity").toObject().value("retained_mean_bq_m3"),
                 expected.value("retained_mean_bq_m3")));
    for (int side : {0, 1})
        QVERIFY(near(stats.value("annual_interval_bq_m3").toArray().at(side),
                     expected.value("annual_interval_bq_m3").toArray().at(side)));
    QCOMPARE(stats.value("seasonal_table"), expected.value("seasonal_table"));
    QCOMPARE(std::get<0>(run({"stats", file, "--annual", "Autre"})), 2);
    // The report says it after the result, with the table and what it means: 50 x (N / T - 4)
    // is over 1,000 Bq/m3, the interval all above 300.
    const QString pdf = dir.filePath("annual.pdf");
    QCOMPARE(std::get<0>(run({"report", file, "--annual", "Essai Alpes", "--output", pdf})), 0);
    QProcess text;
    text.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected : {"Moyenne annuelle estimée", "« Essai Alpes » version 2024-1",
                                 "tout l'intervalle est au-dessus du niveau de référence"})
        QVERIFY2(report.contains(QString::fromUtf8(expected)), expected);
}

void TestCli::statsOfASavedCampaign() {
    QTemporaryDir dir;
    const QString path = savedCampaign(dir);
    Bench bench;
    const Run run = bench.run({"stats", path, "--json"});
    QCOMPARE(run.status, 0);
    const QJsonObject stats = json(run.out);
    QCOMPARE(stats.value("n").toInt(), 4);
    QCOMPARE(stats.value("start").toString(), QStringLiteral("2014-06-15T08:00:00"));
    QCOMPARE(stats.value("end").toString(), QStringLiteral("2014-06-15T12:00:00"));
    QCOMPARE(stats.value("minutes").toDouble(), 240.0);
    // 42 impulses in 4 hours: (10.5 - 4) x 50, unrounded.
    QCOMPARE(stats.value("mean_bq_m3").toDouble(), 325.0);
    QCOMPARE(stats.value("uncertainty_bq_m3").toDouble(),
             100 * std::sqrt(42.0 * 3600 / (240 * 240) + 4.0 / 72));
    QCOMPARE(stats.value("max_bq_m3").toDouble(), 400.0);
    QCOMPARE(stats.value("min_bq_m3").toDouble(), 250.0);
    QCOMPARE(stats.value("above_reference").toInt(), 2);
    QCOMPARE(json(bench.run({"stats", "--reference", "250", path, "--json"}).out)
                 .value("above_reference")
                 .toInt(),
             3);

    const Run text = bench.run({"stats", path});
    QCOMPARE(text.status, 0);
    QVERIFY2(text.out.contains(QStringLiteral("Concentration moyenne (k = 2) : 325 ± 164 Bq/m³\n")),
             qPrintable(text.out));

    // Lines without a valid time stamp are counted, not silently dropped.
    QTemporaryDir otherDir;
    const QString undated = savedCampaign(otherDir, {"09:00 15/06/2014\t3,6\t6\t300\t0\t0\t10",
                                                     "00:00 00/00/2014\t3,6\t8\t400\t1\t0\t12"});
    QCOMPARE(json(bench.run({"stats", undated, "--json"}).out).value("skipped_lines").toInt(), 1);
    QCOMPARE(json(run.out).value("skipped_lines").toInt(), 0);
    // The first two hours left out: 20 impulses in 2 hours, (10 - 4) x 50, and its limits.
    const QJsonObject kept = json(bench.run({"stats", path, "--skip-hours", "2", "--json"}).out);
    QCOMPARE(kept.value("n").toInt(), 2);
    QCOMPARE(kept.value("mean_bq_m3").toDouble(), 300.0);
    const double threshold = 50 * 1.645 * std::sqrt(4.0 / 2 + 4.0 / 72);
    QVERIFY(std::abs(kept.value("decision_threshold_bq_m3").toDouble() - threshold) < 1e-9);
    QVERIFY(std::abs(kept.value("detection_limit_bq_m3").toDouble() -
                     (2 * threshold + 50 * 1.645 * 1.645 / 2)) < 1e-9);
    QVERIFY(kept.value("detected").toBool());
    QVERIFY(kept.value("under_48_hours").toBool());
    QVERIFY(text.out.contains(QStringLiteral("Attention : durée retenue inférieure à 48 heures.")));
    QVERIFY(bench.port.events(Com).isEmpty());
}

// The campaign of savedCampaign closes on Sunday 15 June 2014 the hours 8 to 11.
void TestCli::statsOfOccupiedHours() {
    QTemporaryDir dir;
    const QString path = savedCampaign(dir);
    Bench bench;
    QVERIFY(!json(bench.run({"stats", path, "--json"}).out).contains("occupied_periods"));
    const Run run = bench.run({"stats", path, "--occupancy", "dim. 08:00-10:00", "--json"});
    QCOMPARE(run.status, 0);
    const QJsonObject stats = json(run.out);
    // Occupied: the periods stamped 09:00 and 10:00, 22 impulses in 2 hours, (11 - 4) x 50;
    // the others 20 impulses, (10 - 4) x 50.
    QCOMPARE(stats.value("occupancy").toString(), QStringLiteral("dim. 08:00–10:00"));
    QCOMPARE(stats.value("occupied_periods").toInt(), 2);
    QCOMPARE(stats.value("occupied_mean_bq_m3").toDouble(), 350.0);
    QCOMPARE(stats.value("occupied_uncertainty_bq_m3").toDouble(),
             100 * std::sqrt(22.0 * 3600 / (120 * 120) + 4.0 / 72));
    QVERIFY(std::abs(stats.value("occupied_decision_threshold_bq_m3").toDouble() -
                     50 * 1.645 * std::sqrt(4.0 / 2 + 4.0 / 72)) < 1e-9);
    QVERIFY(stats.value("occupied_detection_limit_bq_m3").toDouble() > 0);
    QCOMPARE(stats.value("unoccupied_periods").toInt(), 2);
    QCOMPARE(stats.value("unoccupied_mean_bq_m3").toDouble(), 300.0);
    QCOMPARE(stats.value("unoccupied_uncertainty_bq_m3").toDouble(),
             100 * std::sqrt(20.0 * 3600 / (120 * 120) + 4.0 / 72));
    const QJsonArray hours = stats.value("profile_by_hour").toArray();
    QCOMPARE(hours.size(), 24);
    QCOMPARE(hours.at(9).toObject(),
             (QJsonObject{{"hour", 9}, {"periods", 1}, {"mean_bq_m3", 400}, {"spread_bq_m3", 0}}));
    QVERIFY(hours.at(12).toObject().value("mean_bq_m3").isNull());
    const QJsonArray days = stats.value("profile_by_weekday").toArray();
    QCOMPARE(days.size(), 7);
    const QJsonObject sunday = days.at(6).toObject();
    QCOMPARE(sunday.value("weekday").toInt(), 7);
    QCOMPARE(sunday.value("mean_bq_m3").toDouble(), 325.0);
    QVERIFY(std::abs(sunday.value("spread_bq_m3").toDouble() - std::sqrt(12500.0 / 3)) < 1e-9);

    // The laboratory's default serves when none is given; one given wins over it.
    bench.laboratoryOccupancy = "Sun 10:00-12:00";
    QCOMPARE(json(bench.run({"stats", path, "--json"}).out).value("occupied_mean_bq_m3").toDouble(),
             50 * (10.0 - 4));
    const Run text = bench.run({"stats", path, "--occupancy", "dim. 08:00-10:00"});
    QVERIFY2(text.out.contains(QStringLiteral("Heures d'occupation : dim. 08:00–10:00\n"
                                              "Moyenne pendant l'occupation (k = 2) : 350 ± ")),
             qPrintable(text.out));
    QVERIFY(text.out.contains(QStringLiteral("Périodes hors occupation : 2\n")));
    // A bad schedule is refused, the laboratory's named as such.
    const Run bad = bench.run({"stats", path, "--occupancy", "Sun 10:00-09:00"});
    QCOMPARE(bad.status, 2);
    QVERIFY2(bad.err.contains(QStringLiteral("Horaire d'occupation impossible : Plage horaire "
                                             "impossible : « 10:00-09:00 »")),
             qPrintable(bad.err));
    // The report and the workbook take the schedule as stats does.
    const QString xlsx = dir.filePath("occupied.xlsx");
    QCOMPARE(bench
                 .run({"export", path, "--format", "xlsx", "--output", xlsx, "--occupancy",
                       "dim. 08:00-10:00"})
                 .status,
             0);
    QVERIFY(unzipped(xlsx, "xl/workbook.xml").contains("name=\"Heures d'occupation\""));
    const QString pdf = dir.filePath("occupied.pdf");
    QCOMPARE(bench.run({"report", path, "--output", pdf, "--occupancy", "dim. 08:00-10:00"}).status,
             0);
    QVERIFY(pdfWords(pdf).contains(QStringLiteral("Heuresd'occupation:dim.08:00–10:00")));

    bench.laboratoryOccupancy = "Dimanche";
    const Run badDefault = bench.run({"stats", path});
    QCOMPARE(badDefault.status, 2);
    QVERIFY2(badDefault.err.contains("(Laboratory/Occupancy)"), qPrintable(badDefault.err));
}

// Reports and workbooks of several campaigns of the archive into one folder, one progress line
// each, the exit status the worst of them.
void TestCli::manyCampaignsAtOnce() {
    QTemporaryDir dir;
    Bench bench;
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    QCOMPARE(bench.run({"archive", "details", "1", "--site", "École Jean Jaurès"}).status, 0);
    QTemporaryDir other;
    QCOMPARE(bench.run({"archive", "import", savedCampaign(other)}).status, 0);

    const QString reports = dir.filePath("rapports");
    const Run run = bench.run({"report", "--archive", "1", "2", "9", "--output-dir", reports,
                               "--no-annex", "--occupancy", "dim. 08:00-10:00"});
    QCOMPARE(run.status, int(InstrumentFailed)); // campaign 9 is not in the archive
    for (const char* line : {"Campagne 1 (1/3)\n", "Campagne 2 (2/3)\n", "Campagne 9 (3/3)\n",
                             "2 rapport(s) sur 3 écrit(s) dans "})
        QVERIFY2(run.out.contains(QString::fromUtf8(line)), qPrintable(run.out));
    QVERIFY(run.err.contains(QStringLiteral("Aucune campagne n° 9 dans l'archive")));
    QVERIFY(!QFile::exists(reports + "/campagne-9.pdf"));
    // Each named by the archive's details, with the options given to all.
    QVERIFY(pdfWords(reports + "/campagne-1.pdf").contains(QStringLiteral("ÉcoleJeanJaurès")));
    QVERIFY(pdfWords(reports + "/campagne-2.pdf").contains(QStringLiteral("Heuresd'occupation")));

    const QString sheets = dir.filePath("classeurs");
    const Run exported = bench.run(
        {"export", "--archive", "1", "--archive", "2", "--format", "xlsx", "--output-dir", sheets});
    QCOMPARE(exported.status, 0);
    QVERIFY2(exported.out.contains(QStringLiteral("2 classeur(s) sur 2 écrit(s) dans ")),
             qPrintable(exported.out));
    QVERIFY(unzipped(sheets + "/campagne-2.xlsx", "xl/workbook.xml").contains("Statistiques"));
    QVERIFY(QFile::exists(sheets + "/campagne-1.xlsx"));

    // Refused before anything is written.
    const QString none = dir.filePath("rien");
    QCOMPARE(bench.run({"report", "--archive", "1", "x", "--output-dir", none}).status,
             int(BadUsage));
    QCOMPARE(
        bench.run({"report", "--archive", "1", "--output-dir", none, "--output", "a.pdf"}).status,
        int(BadUsage));
    QCOMPARE(
        bench.run({"export", "--archive", "1", "--format", "ods", "--output-dir", none}).status,
        int(BadUsage));
    QVERIFY(!QFileInfo::exists(none));
}

// --output-dir, the same rule for every command: a missing folder is made, one that takes no file
// is refused (7) before anything is done, a campaign given twice is refused, a file already there
// is said replaced (report, export) or kept with the new one beside it (download); a single
// output that cannot be written is 7 as well.
void TestCli::oneRuleForEveryOutputFolder() {
    QTemporaryDir dir;
    Bench bench;
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    const QString input = dir.filePath("campaign.txt");
    const QString reports = dir.filePath("made/reports");
    const QString sheets = dir.filePath("made/sheets");
    const QString downloads = dir.filePath("made/downloads");
    const QList<QStringList> commands{
        {"report", "--archive", "1", "--output-dir", reports},
        {"export", "--archive", "1", "--format", "csv", "--output-dir", sheets},
        {"download", "--all", "--output-dir", downloads}};
    for (const QStringList& arguments : commands) {
        const Run run = bench.run(arguments);
        QVERIFY2(run.status == 0, qPrintable(arguments.join(u' ') + ": " + run.err));
        QCOMPARE(QDir(arguments.last()).entryList(QDir::Files).size(), 1);
    }
    // A second time: said replaced, or kept with the new one beside it.
    const Run replaced = bench.run(commands.at(0));
    QVERIFY2(replaced.out.contains(reports + "/campagne-1.pdf remplace le fichier de ce nom qui "
                                             "s'y trouvait."),
             qPrintable(replaced.out));
    const Run csv = bench.run(commands.at(1));
    QVERIFY2(csv.out.contains("1 fichier(s) CSV sur 1 écrit(s) dans ") &&
                 !csv.out.contains("classeur"),
             qPrintable(csv.out));
    QCOMPARE(bench.run(commands.at(2)).status, 0);
    QCOMPARE(QDir(downloads).entryList(QDir::Files).size(), 2);

    const QString twice = dir.filePath("twice");
    const Run given = bench.run({"report", "--archive", "1", "1", "--output-dir", twice});
    QCOMPARE(given.status, int(BadUsage));
    QVERIFY2(given.err.startsWith("La campagne 1 est donnée deux fois."), qPrintable(given.err));
    QVERIFY(!QFileInfo::exists(twice));

    // A folder that takes no file: a file system mounted read-only, which refuses root too.
    SmallTmpfs disk(64);
    if (!disk.mounted())
        QSKIP("mounting a file system needs root");
    const QString readOnly = QFileInfo(disk.filePath("x")).absolutePath();
    QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", readOnly}), 0);
    const QList<QStringList> refused{
        {"report", "--archive", "1", "--output-dir", readOnly},
        {"export", "--archive", "1", "--format", "xlsx", "--output-dir", readOnly},
        {"report", "--archive", "1", "--output-dir", readOnly + "/new"},
        {"download", "--all", "--output-dir", readOnly},
        {"report", input, "--output", readOnly + "/r.pdf"},
        {"report", "--archive", "1", "--output", readOnly + "/r.pdf"},
        {"export", input, "--format", "csv", "--output", readOnly + "/r.csv"},
        {"report", input, "--output", dir.filePath("missing/r.pdf")},
    };
    const qsizetype sent = bench.commandsSent().size();
    for (const QStringList& arguments : refused) {
        const Run run = bench.run(arguments);
        QVERIFY2(run.status == FileNotWritten,
                 qPrintable(arguments.join(u' ') + ": " + QString::number(run.status) + run.err));
        QVERIFY2(run.err.contains(arguments.last()), qPrintable(run.err));
    }
    QCOMPARE(bench.commandsSent().size(), sent);
    QCOMPARE(QDir(readOnly).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
}

// Before: four hours of 44 impulses, C1 = 50 x (44 - 4) = 2000 Bq/m3; after: four of 14,
// C2 = 500. U = 100 x sqrt(sumA x 3600 / T^2 + 4 / 72): 332.5 and 188.6 Bq/m3. The ratio 4 and
// U(R) = 4 x sqrt((U1 / C1)^2 + (U2 / C2)^2) = 1.65.
// The report of an archived campaign names the instrument its block names, one PDF alone or
// many into a folder, as the window's report of the same download does.
void TestCli::archivedReportNamesItsInstrument() {
    QTemporaryDir dir;
    Bench bench;
    const QByteArray block = bench.instrument->block();
    const QString maintenance = QDate(1998, 1, 1)
                                    .addDays(quint8(block.at(1)) << 8 | quint8(block.at(2)))
                                    .toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(quint8(block.at(4)), 1); // a Nivalis P
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    const QString single = dir.filePath("single.pdf");
    QCOMPARE(bench.run({"report", "--archive", "1", "--output", single}).status, 0);
    QCOMPARE(bench.run({"report", "--archive", "1", "--output-dir", dir.filePath("many")}).status,
             0);
    for (const QString& pdf : {single, dir.filePath("many/campagne-1.pdf")}) {
        const QString words = pdfWords(pdf);
        QVERIFY2(words.contains(QStringLiteral("TypeNivalisP")), qPrintable(words));
        QVERIFY2(words.contains(QStringLiteral("Datedemaintenance") + maintenance),
                 qPrintable(words));
        QVERIFY2(!words.contains(QStringLiteral("Corvane")), qPrintable(words));
    }
}

void TestCli::compareBeforeAndAfter() {
    QTemporaryDir dir;
    Bench bench;
    auto archived = [&](const QString& day, int impulses) {
        return archiveFourHours(bench, dir, day, impulses);
    };
    QVERIFY(archived("15/06/2014", 44));
    QVERIFY(archived("15/09/2014", 14));
    const Run run = bench.run({"compare", "1", "2", "--json"});
    QCOMPARE(run.status, 0);
    const QJsonObject json = ::json(run.out);
    QCOMPARE(json.value("before_mean_bq_m3").toDouble(), 2000.0);
    QCOMPARE(json.value("after_mean_bq_m3").toDouble(), 500.0);
    QCOMPARE(json.value("ratio").toDouble(), 4.0);
    const double u1 = 100 * std::sqrt(176.0 * 3600 / (240 * 240) + 4.0 / 72);
    const double u2 = 100 * std::sqrt(56.0 * 3600 / (240 * 240) + 4.0 / 72);
    const double expected = 4 * std::sqrt(std::pow(u1 / 2000, 2) + std::pow(u2 / 500, 2));
    QVERIFY(std::abs(expected - 1.6485) < 1e-3);
    QVERIFY(std::abs(json.value("ratio_uncertainty").toDouble() - expected) < 1e-9);
    const Run text = bench.run({"compare", "1", "2"});
    // In the user's decimal separator.
    const QString factor =
        QStringLiteral("%1 ± %2 (k = 2).")
            .arg(QLocale().toString(4.0, 'f', 1), QLocale().toString(1.6, 'f', 1));
    QVERIFY2(text.out.contains(QStringLiteral("La concentration a baissé d'un facteur ") + factor +
                               u'\n'),
             qPrintable(text.out));
    // The other way round it rose, by the same factor.
    QVERIFY2(bench.run({"compare", "2", "1"})
                 .out.contains(QStringLiteral("a augmenté d'un facteur ") + factor),
             "rise");
    QCOMPARE(bench.run({"compare", "1"}).status, int(BadUsage));
    QCOMPARE(bench.run({"compare", "1", "x"}).status, int(BadUsage));
    QCOMPARE(bench.run({"compare", "1", "9"}).status, int(InstrumentFailed));
}

// One instrument and one coefficient on both sides: the calibration's error divides out of the
// ratio, and only the counting is left; two instruments keep both calibrations. Each run says
// which it applied, a ratio whose interval holds 1 is no change, and an "after" earlier than its
// "before" is said. Figures from ratio_and_background.py.
void TestCli::compareCountsOneCalibrationOnce() {
    QTemporaryDir dir;
    Bench bench;
    QVERIFY(archiveFourHours(bench, dir, "15/06/2014", 44));
    QVERIFY(archiveFourHours(bench, dir, "15/09/2014", 14));
    QVERIFY(archiveFourHours(bench, dir, "15/10/2014", 14, "18"));
    QVERIFY(archiveFourHours(bench, dir, "15/11/2014", 44));
    const QStringList fivePercent{"--calibration-uncertainty", "5"};
    struct Case {
        QStringList ids;
        double ratio;
        double uncertainty;
        bool correlated;
        QString said;
    };
    for (const Case& c :
         {Case{{"1", "2"}, 4, 1.648568, true, "a baissé d'un facteur 4,0 ± 1,6 (k = 2)."},
          Case{{"1", "3"}, 4, 1.742922, false, "a baissé d'un facteur 4,0 ± 1,7 (k = 2)."},
          Case{{"1", "4"}, 1, 0.235112, true, "Pas de changement significatif"}}) {
        const QJsonObject json = ::json(
            bench.run(QStringList{"compare"} + c.ids + fivePercent + QStringList{"--json"}).out);
        QCOMPARE(json.value("ratio").toDouble(), c.ratio);
        QVERIFY2(std::abs(json.value("ratio_uncertainty").toDouble() - c.uncertainty) < 1e-5,
                 qPrintable(QString::number(json.value("ratio_uncertainty").toDouble())));
        QCOMPARE(json.value("calibration_correlated").toBool(), c.correlated);
        QCOMPARE(json.value("significant_change").toBool(), c.ratio != 1);
        const Run text = bench.run(QStringList{"compare"} + c.ids + fivePercent);
        QCOMPARE(text.status, 0);
        // In the user's decimal separator.
        QVERIFY2(text.out.contains(QString(c.said).replace(u',', QLocale().decimalPoint())),
                 qPrintable(text.out));
        QVERIFY2(text.out.contains(c.correlated ? "même sonde et même coefficient"
                                                : "comptés indépendants"),
                 qPrintable(text.out));
        QVERIFY2(!text.out.contains("commence après"), qPrintable(text.out));
    }
    const Run reversed = bench.run({"compare", "2", "1"});
    QCOMPARE(reversed.status, 0);
    QVERIFY2(reversed.out.contains("Attention : la campagne d'avant (2) commence après celle "
                                   "d'après (1)"),
             qPrintable(reversed.out));
    QVERIFY(::json(bench.run({"compare", "2", "1", "--json"}).out)
                .value("before_later_than_after")
                .toBool());
}

// compare --output: the PDF of both campaigns and their ratio, read back by another program; a
// campaign the archive lacks and one given twice are refused before anything is written.
void TestCli::compareWritesItsPdf() {
    QTemporaryDir dir;
    Bench bench;
    QVERIFY(archiveFourHours(bench, dir, "15/06/2014", 44));
    QVERIFY(archiveFourHours(bench, dir, "15/09/2014", 14));
    QVERIFY(archiveFourHours(bench, dir, "15/12/2014", 4)); // nothing above the background

    const QString pdf = dir.filePath("avant-apres.pdf");
    const Run run = bench.run({"compare", "1", "2", "--output", pdf});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.endsWith(QStringLiteral("Comparaison écrite dans %1\n").arg(pdf)),
             qPrintable(run.out));
    const int pages = pdfPages(pdf);
    QVERIFY2(pages == 1 || pages == 2, qPrintable(QString::number(pages)));
    const QString words = pdfWords(pdf);
    const QString factor =
        QStringLiteral("%1±%2(k=2).")
            .arg(QLocale().toString(4.0, 'f', 1), QLocale().toString(1.6, 'f', 1));
    for (const QString& expected :
         {QStringLiteral("Comparaisonavant/après"), "Laconcentrationabaisséd'unfacteur" + factor,
          QStringLiteral("Avant—campagne1"), QStringLiteral("Après—campagne2"),
          QStringLiteral("2000±332Bq/m³"), QStringLiteral("500±189Bq/m³"),
          QStringLiteral("Étalonnagecorrélé:mêmesondeetmêmecoefficient")}) {
        const QString normal = expected.normalized(QString::NormalizationForm_KC);
        QVERIFY2(words.contains(normal), qPrintable(normal + " in " + words.left(1200)));
    }

    // With --json the object alone goes to the standard output.
    const QString second = dir.filePath("second.pdf");
    const Run json = bench.run({"compare", "1", "2", "--json", "--output", second});
    QCOMPARE(json.status, 0);
    QCOMPARE(::json(json.out).value("ratio").toDouble(), 4.0);
    QVERIFY(QFile::exists(second));

    // No ratio: the PDF says so, and the status is that of a comparison without one.
    const QString none = dir.filePath("sans-rapport.pdf");
    const Run without = bench.run({"compare", "1", "3", "--output", none});
    QCOMPARE(without.status, int(InstrumentFailed));
    QVERIFY(without.err.contains(QStringLiteral("Aucun rapport")));
    QVERIFY(pdfWords(none).contains(QStringLiteral("Aucunrapport:unedesdeuxconcentrations")));

    const QString refused = dir.filePath("refused.pdf");
    const Run unknown = bench.run({"compare", "1", "9", "--output", refused});
    QCOMPARE(unknown.status, int(InstrumentFailed));
    QVERIFY2(unknown.err.contains(QStringLiteral("Aucune campagne n° 9 dans l'archive")),
             qPrintable(unknown.err));
    const Run twice = bench.run({"compare", "2", "2", "--output", refused});
    QCOMPARE(twice.status, int(BadUsage));
    QVERIFY2(twice.err.contains(QStringLiteral("la campagne 2 est donnée deux fois")),
             qPrintable(twice.err));
    QVERIFY(!QFile::exists(refused));
    QCOMPARE(bench.run({"compare", "1", "2", "3"}).status, int(BadUsage));
}

void TestCli::compareRefusesToReplace_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("the archive it reads") << "ARCHIVE" << int(OwnFileRefused)
                                          << "Impossible d'écrire PATH : c'est l'archive des "
                                             "campagnes";
    QTest::newRow("a link to it") << "link" << int(OwnFileRefused)
                                  << "Impossible d'écrire PATH : c'est l'archive des campagnes";
    QTest::newRow("a folder") << "folder" << int(BadUsage)
                              << "La comparaison ne peut pas remplacer PATH : ce n'est pas un "
                                 "fichier ordinaire";
#ifdef Q_OS_UNIX
    // Stands for a device such as /dev/null.
    QTest::newRow("a named pipe") << "pipe" << int(BadUsage)
                                  << "La comparaison ne peut pas remplacer PATH : ce n'est pas "
                                     "un fichier ordinaire";
#endif
}

void TestCli::compareRefusesToReplace() {
    QFETCH(QString, output);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir dir;
    Bench bench;
    QVERIFY(archiveFourHours(bench, dir, "15/06/2014", 44));
    QVERIFY(archiveFourHours(bench, dir, "15/09/2014", 14));
    const QByteArray archive = contentOf(bench.archive.file);
    QVERIFY(!archive.isEmpty());
    const QString path = output == "ARCHIVE" ? bench.archive.file : dir.filePath(output);
    if (output == "link")
        QVERIFY(QFile::link(bench.archive.file, path));
    if (output == "folder")
        QVERIFY(QDir(dir.path()).mkdir(output));
#ifdef Q_OS_UNIX
    if (output == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    const QFileInfo before(path);
    const Run run = bench.run({"compare", "1", "2", "--output", path});
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.startsWith(QString(says).replace("PATH", path)), qPrintable(run.err));
    QCOMPARE(contentOf(bench.archive.file), archive);
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.isDir(), before.isDir());
}

void TestCli::figuresAgreeWithTheStandard_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < test::standardCases().size(); ++i)
        QTest::newRow(test::standardCases().at(i).name) << i;
}

// stats --json, the report and the workbook agree with the independent figures to three
// significant digits, the calibration's uncertainty given on the command line.
void TestCli::figuresAgreeWithTheStandard() {
    QFETCH(int, index);
    const test::StandardCase& c = test::standardCases().at(index);
    QTemporaryDir dir;
    const QString input = savedHours(dir, c);
    const QStringList calibration{"--calibration-uncertainty",
                                  QString::number(c.calibrationPercent)};
    Bench bench;
    const Run run = bench.run(QStringList{"stats", input, "--json"} + calibration);
    QCOMPARE(run.status, 0);
    const QJsonObject stats = json(run.out);
    const auto check = [](double actual, double expected, const QString& what) {
        QVERIFY2(
            test::agrees(actual, expected, 5e-4),
            qPrintable(QStringLiteral("%1: %2, expected %3").arg(what).arg(actual).arg(expected)));
    };
    const auto number = [&stats](const char* key) {
        return stats.value(key).isNull() ? std::nan("") : stats.value(key).toDouble();
    };
    check(number("mean_bq_m3"), std::max(0.0, c.primary), "mean");
    check(number("uncertainty_bq_m3"), c.uncertainty, "U");
    check(number("decision_threshold_bq_m3"), c.threshold, "C*");
    check(number("detection_limit_bq_m3"), c.detectionLimit, "C#");
    check(number("best_estimate_bq_m3"), c.bestEstimate, "best estimate");
    check(number("best_estimate_uncertainty_bq_m3"), c.bestEstimateUncertainty, "u(best)");
    check(number("calibration_uncertainty_percent"), c.calibrationPercent, "u_rel");
    QCOMPARE(stats.value("calibration_uncertainty_source").toString(), QStringLiteral("given"));
    QCOMPARE(stats.value("detected").toBool(), c.detected);
    QCOMPARE(stats.value("detection_limit_bq_m3").isNull(), std::isnan(c.detectionLimit));

    // The report states the same figures as it rounds them.
    const QString pdf = dir.filePath("rapport.pdf");
    QCOMPARE(bench.run(QStringList{"report", input, "--output", pdf} + calibration).status, 0);
    const QString text = pdfWords(pdf);
    QStringList expected{
        QStringLiteral("Seuildedécision C*%1Bq/m³").arg(threeDigits(c.threshold)),
        QStringLiteral("Incertituded'étalonnage%1%(donnéepourcecalcul)").arg(c.calibrationPercent)};
    if (c.detected)
        expected
            << QStringLiteral("%1±%2Bq/m³").arg(threeDigits(c.primary), threeDigits(c.uncertainty));
    else
        expected << QStringLiteral("<%1Bq/m³(nondétecté)").arg(threeDigits(c.detectionLimit));
    if (std::isnan(c.detectionLimit))
        expected << QStringLiteral("Aucunelimitededétectionn'existe");
    else
        expected << QStringLiteral("LimitededétectionC#%1Bq/m³").arg(threeDigits(c.detectionLimit));
    if (!c.detected || std::isnan(c.detectionLimit))
        expected << QStringLiteral("estŷ=%1Bq/m³").arg(threeDigits(c.bestEstimate))
                 << QStringLiteral("u(ŷ)=%1Bq/m³(k=1)").arg(threeDigits(c.bestEstimateUncertainty));
    if (c.primary - c.uncertainty > 300)
        expected << QStringLiteral("supérieureauniveauderéférence,incertitudecomprise");
    else if (c.detected && c.primary + c.uncertainty > 300)
        expected << QStringLiteral("nesedistinguepasduniveauderéférence");
    for (QString line : expected) {
        line = line.normalized(QString::NormalizationForm_KC).remove(u' ');
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in ") + text.left(1200)));
    }

    // Counting alone, the same 360 Bq/m3 were "above 300, uncertainty included": with the
    // calibration's 10 %, they no longer are.
    if (c.primary == 360) {
        const QString counting = dir.filePath("comptage.pdf");
        QCOMPARE(
            bench.run({"report", input, "--output", counting, "--calibration-uncertainty", "0"})
                .status,
            0);
        const QString countingText = pdfWords(counting);
        for (QString line : {QStringLiteral("360±%1Bq/m³").arg(threeDigits(c.countingUncertainty)),
                             QStringLiteral("supérieureauniveauderéférence,incertitudecomprise")}) {
            line = line.normalized(QString::NormalizationForm_KC);
            QVERIFY2(countingText.contains(line), qPrintable(line));
        }
        QVERIFY(!text.contains(QStringLiteral("supérieureauniveauderéférence")));
    }

    // The workbook holds them unrounded.
    const QString xlsx = dir.filePath("mesures.xlsx");
    QCOMPARE(
        bench.run(QStringList{"export", input, "--format", "xlsx", "--output", xlsx} + calibration)
            .status,
        0);
    const QString sheet = unzipped(xlsx, "xl/worksheets/sheet2.xml");
    check(cellValue(sheet, "B11"), c.uncertainty, "workbook U");
    check(cellValue(sheet, "B12"), c.threshold, "workbook C*");
    check(cellValue(sheet, "B13"), c.detectionLimit, "workbook C#");
    check(cellValue(sheet, "B17"), c.calibrationPercent, "workbook u_rel");
    check(cellValue(sheet, "B19"), c.countingUncertainty, "workbook U, counting only");
    check(cellValue(sheet, "B20"), c.primary, "workbook y");
    check(cellValue(sheet, "B21"), c.bestEstimate, "workbook best estimate");
    check(cellValue(sheet, "B22"), c.bestEstimateUncertainty, "workbook u(best)");
}

// A background counted for no time has an unknown uncertainty: stats, the report and the
// workbook say so beside U, C* and C#, and no conclusion rests on them. 2000 Bq/m3 whose U of
// the periods' counting is 332 would be "above 300, uncertainty included". Figures from
// ratio_and_background.py.
void TestCli::backgroundCountedForNoTime() {
    QTemporaryDir dir;
    const test::StandardCase c{"tB 0", "4,0", "0", QList<int>(4, 44), 0, 2000, 0, 0, 0, 0,
                               0,      0,     true};
    const QString input = savedHours(dir, c);
    Bench bench;
    const QJsonObject stats = json(bench.run({"stats", input, "--json"}).out);
    QVERIFY(stats.value("background_uncertainty_unknown").toBool());
    QVERIFY(std::abs(stats.value("uncertainty_bq_m3").toDouble() - 331.662479) < 1e-5);
    QVERIFY(std::abs(stats.value("decision_threshold_bq_m3").toDouble() - 82.25) < 1e-9);
    const QString mark = QStringLiteral(" (incertitude du bruit de fond inconnue)");
    const QString said = bench.run({"stats", input}).out;
    for (const QString& expected :
         {QStringLiteral("2000 ± 332 Bq/m³") + mark,
          QStringLiteral("%1 Bq/m³").arg(QLocale().toString(82.3, 'f', 1)) + mark,
          QStringLiteral("Attention : le bruit de fond a été mesuré pendant 0 h (tB = 0)")})
        QVERIFY2(said.contains(expected), qPrintable(said));

    const QString pdf = dir.filePath("rapport.pdf");
    QCOMPARE(bench.run({"report", input, "--output", pdf}).status, 0);
    const QString words = pdfWords(pdf);
    for (const QString& expected :
         {QStringLiteral("2000±332Bq/m³(incertitudedubruitdefondinconnue)"),
          QStringLiteral("IcitB=0h"), QStringLiteral("nepeutêtresituéeparrapportauniveau")})
        QVERIFY2(words.contains(expected.normalized(QString::NormalizationForm_KC)),
                 qPrintable(expected));
    QVERIFY(!words.contains(QStringLiteral("supérieureauniveauderéférence,incertitudecomprise")));

    const QString xlsx = dir.filePath("classeur.xlsx");
    QCOMPARE(bench.run({"export", input, "--format", "xlsx", "--output", xlsx}).status, 0);
    QVERIFY(unzipped(xlsx, "xl/sharedStrings.xml").contains("inconnue (tB = 0 h)"));

    // Counted over 72 h, it is counted and nothing is said.
    const test::StandardCase counted{"tB 72", "4,0", "72", QList<int>(4, 44), 0, 2000, 0, 0, 0, 0,
                                     0,       0,     true};
    QTemporaryDir other;
    const QString measured = savedHours(other, counted);
    QVERIFY(!json(bench.run({"stats", measured, "--json"}).out)
                 .value("background_uncertainty_unknown")
                 .toBool());
    QVERIFY(!bench.run({"stats", measured}).out.contains(mark));
}

void TestCli::statsAndReportRefuse_data() {
    QTest::addColumn<QStringList>("arguments"); // FILE stands for a saved campaign
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("says");
    QTest::newRow("no file named") << QStringList{"stats"} << false << 2 << "fichier résultat";
    QTest::newRow("two files") << QStringList{"stats", "FILE", "FILE"} << false << 2 << "inattendu";
    QTest::newRow("missing file") << QStringList{"stats", "nowhere.txt"} << false << 1
                                  << "nowhere.txt";
    QTest::newRow("damaged file") << QStringList{"stats", "FILE"} << true << 1 << "Ligne 14 :";
    QTest::newRow("bad reference")
        << QStringList{"stats", "FILE", "--reference", "beaucoup"} << false << 2 << "beaucoup";
    QTest::newRow("report without output")
        << QStringList{"report", "FILE"} << false << 2 << "--output";
    QTest::newRow("infinite reference")
        << QStringList{"stats", "FILE", "--reference", "inf"} << false << 2 << "inf";
    QTest::newRow("reference beyond any home")
        << QStringList{"stats", "FILE", "--reference", "1e300"} << false << 2 << "1e300";
    QTest::newRow("negative hours left out")
        << QStringList{"stats", "FILE", "--skip-hours", "-1"} << false << 2 << "-1";
    QTest::newRow("hours left out not a number")
        << QStringList{"report", "FILE", "--skip-hours", "deux", "--output", "OUT"} << false << 2
        << "deux";
    QTest::newRow("every period left out")
        << QStringList{"stats", "FILE", "--skip-hours", "4", "--json"} << false << 2
        << "Aucune période ne reste après les 4 premières heures écartées : la campagne dure 4 h";
    QTest::newRow("report of every period left out")
        << QStringList{"report", "FILE", "--skip-hours", "5", "--output", "OUT"} << false << 2
        << "Aucune période ne reste";
    QTest::newRow("negative calibration uncertainty")
        << QStringList{"stats", "FILE", "--calibration-uncertainty", "-3"} << false << 2 << "-3";
    QTest::newRow("calibration uncertainty not a number")
        << QStringList{"export",
                       "FILE",
                       "--format",
                       "csv",
                       "--output",
                       "OUT",
                       "--calibration-uncertainty",
                       "dix"}
        << false << 2 << "dix";
    QTest::newRow("report of a damaged file")
        << QStringList{"report", "FILE", "--output", "OUT"} << true << 1 << "Ligne 14 :";
}

void TestCli::statsAndReportRefuse() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, damaged);
    QFETCH(int, exit);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path =
        damaged ? savedCampaign(dir, {"09:00 15/06/2014\t3,6\t6\t300\t0\t0\t10", "10:00"})
                : savedCampaign(dir);
    arguments.replaceInStrings(QStringLiteral("FILE"), path);
    arguments.replaceInStrings(QStringLiteral("OUT"), dir.filePath("report.pdf"));
    Bench bench;
    const Run run = bench.run(arguments);
    QCOMPARE(run.status, exit);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    // With --json, a refusal is said on standard output too, as one JSON error object.
    if (arguments.contains(QStringLiteral("--json"))) {
        const QJsonObject error = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QVERIFY2(error.value("error").toString().contains(says), qPrintable(run.out));
        QCOMPARE(error.value("exit_status").toInt(), exit);
    } else {
        QVERIFY(run.out.isEmpty());
    }
    QVERIFY(!QFile::exists(dir.filePath("report.pdf")));
}

void TestCli::reportWritesThePdf() {
    QTemporaryDir dir;
    const QString output = dir.filePath("report.pdf");
    Bench bench;
    const Run run = bench.run({"report", savedCampaign(dir), "--output", output});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains(output));
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF-"));
}

void TestCli::reportCarriesTheDetailsGiven() {
    QTemporaryDir dir;
    const QString output = dir.filePath("report.pdf");
    Bench bench;
    bench.laboratoryName = "Laboratoire Radon Alpes";
    const QStringList details{"--client",     "Mairie de Vif",     "--site",  "École Jean Jaurès",
                              "--address",    "3 place du Marché", "--room",  "Sous-sol",
                              "--technician", "Claire Martin",     "--notes", "Fenêtres fermées"};
    const Run run = bench.run(QStringList{"report", savedCampaign(dir), "--output", output,
                                          "--skip-hours", "2", "--no-annex"} +
                              details);
    QCOMPARE(run.status, 0);
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    QVERIFY2(!tool.isEmpty(), "pdftotext is missing: scripts/deps.sh installs poppler-utils");
    QProcess process;
    process.start(tool, {"-enc", "UTF-8", output, "-"});
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    for (const QString& expected :
         QStringList{"Laboratoire Radon Alpes", "Mairie de Vif", "École Jean Jaurès",
                     "3 place du Marché", "Sous-sol", "Claire Martin", "Fenêtres fermées",
                     "Premières heures écartées 2 h", "inférieure à 48 heures",
                     // the validity section before the result sends the chart to page 2
                     "Validité de la mesure", "page 3 / 3"})
        // pdftotext reads the space between a figure and its unit ("2 h") or not, as the
        // glyphs fall: the words are compared without their spaces.
        QVERIFY2(QString(text).remove(u' ').contains(QString(expected).remove(u' ')),
                 qPrintable(expected));
    QVERIFY(!text.contains("Annexe"));
}

void TestCli::exportWritesTheSpreadsheet() {
    QTemporaryDir dir;
    const QString input = savedCampaign(dir);
    Bench bench;
    const QString csv = dir.filePath("mesures.csv");
    const Run run = bench.run({"export", input, "--format", "csv", "--output", csv});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\r\n2014-06-15 10:00,3.6,8,400,1,0,12\r\n"));
    const QString xlsx = dir.filePath("mesures.xlsx");
    QCOMPARE(bench.run({"export", input, "--format", "xlsx", "--output", xlsx}).status, 0);
    QFile workbook(xlsx);
    QVERIFY(workbook.open(QIODevice::ReadOnly));
    QCOMPARE(workbook.read(2), QByteArray("PK"));

    const QString ods = dir.filePath("mesures.ods");
    const Run refused = bench.run({"export", input, "--format", "ods", "--output", ods});
    QCOMPARE(refused.status, 2);
    QVERIFY(refused.err.contains("--format"));
    QCOMPARE(bench.run({"export", input, "--output", input, "--format", "csv"}).status, 2);
    QVERIFY(!QFile::exists(ods));
}

// Without --format the output's extension says the format; an extension that says another one
// than --format is refused, and nothing is written.
void TestCli::exportTakesItsFormatFromTheExtension() {
    QTemporaryDir dir;
    const QString input = savedCampaign(dir);
    Bench bench;
    QCOMPARE(bench.run({"export", input, "--output", dir.filePath("m.xlsx")}).status, 0);
    QVERIFY(unzipped(dir.filePath("m.xlsx"), "xl/workbook.xml").contains("Statistiques"));
    QCOMPARE(bench.run({"export", input, "--output", dir.filePath("m.CSV")}).status, 0);
    const QByteArray csv = contentOf(dir.filePath("m.CSV"));
    QVERIFY2(!csv.startsWith("PK") && csv.count('\n') >= 5, csv.constData());
    for (const QStringList& arguments :
         {QStringList{"--format", "csv", "--output", dir.filePath("c.xlsx")},
          QStringList{"--format", "xlsx", "--output", dir.filePath("c.csv")},
          QStringList{"--output", dir.filePath("c.txt")}}) {
        const Run run = bench.run(QStringList{"export", input} + arguments);
        QCOMPARE(run.status, int(BadUsage));
        QVERIFY(!QFileInfo::exists(arguments.last()));
    }
}

// The real tool: every command that writes a file or a folder, given one of the program's own
// files (itself, through a link, or spelt with ".."), refuses it with its own status before
// anything else, names it and says what it is; every own file stays as it was, and the
// instrument is sent nothing.
void TestCli::noWriterReplacesTheProgramsOwnFiles() {
#ifndef Q_OS_UNIX
    QSKIP("a pseudo-terminal counts what is sent to the instrument");
#else
    QTemporaryDir dir;
    const QString data = dir.filePath("data/NivalisP2012");
    const QString config = dir.filePath("config/NivalisP2012");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    const auto tool = [&](const QStringList& arguments, const QProcessEnvironment& inside) {
        QProcess process;
        process.setProcessEnvironment(inside);
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(NIVALIS_TOOL), arguments);
        process.waitForFinished(120000);
        return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   QString::fromUtf8(process.readAllStandardOutput()),
                   QString::fromUtf8(process.readAllStandardError())};
    };
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // Two campaigns of one site in the archive, the settings files, a tool's copy and its lock,
    // a download waiting.
    QTemporaryDir first;
    QTemporaryDir second;
    const QString input = savedCampaign(first);
    QCOMPARE(
        tool({"archive", "import", input, savedCampaign(second, {}, "18")}, environment).status, 0);
    for (const char* id : {"1", "2"})
        QCOMPARE(tool({"archive", "details", id, "--site", "Cave"}, environment).status, 0);
    QVERIFY(write(dir.filePath("NivalisP2012.ini"), "[CONFIG]\nLanguage=1036\n"));
    QVERIFY(write(config + "/preferences.ini", "[Display]\nUnit=Bq/m3\n"));
    QVERIFY(write(data + "/nivalis-download.txt", "copy of a download\r\n"));
    QVERIFY(write(data + "/nivalis-download.txt.lock", "4242\nnivalis\n"));
    QVERIFY(write(data + "/archive-pending/waiting.txt", "a download waiting\n"));

    struct Own {
        const char* what;
        QString path;
        QString named; // the own file the refusal names
    };
    const QString archive = data + "/archive.sqlite";
    const QString copy = data + "/nivalis-download.txt";
    const QString pending = data + "/archive-pending";
    const QList<Own> owns{
        {"archive", archive, archive},
        {"journal", archive + "-journal", archive},
        {"recovery copy", data + "/nivalis-download-2.txt", copy},
        {"lock", copy + ".lock", copy},
        {"pending folder", pending, pending},
        {"new file in the pending folder", pending + "/new.txt", pending},
        {"settings file", dir.filePath("NivalisP2012.ini"), dir.filePath("NivalisP2012.ini")},
        {"preferences", config + "/preferences.ini", config + "/preferences.ini"},
    };
    const QString port = dir.filePath("ttyNivalis");
    CountingPort instrument(port);
    QVERIFY(instrument.ready());
    const QList<std::pair<const char*, QStringList>> writers{
        {"download", {"download", "--port", port, "--output", "OUT"}},
        {"download --all", {"download", "--all", "--output-dir", "OUT"}},
        {"report", {"report", input, "--output", "OUT"}},
        {"report --archive", {"report", "--archive", "1", "--output", "OUT"}},
        {"report --output-dir", {"report", "--archive", "1", "2", "--output-dir", "OUT"}},
        {"export", {"export", input, "--format", "csv", "--output", "OUT"}},
        {"export --archive", {"export", "--archive", "1", "--format", "xlsx", "--output", "OUT"}},
        {"export --output-dir",
         {"export", "--archive", "1", "--format", "csv", "--output-dir", "OUT"}},
        {"compare", {"compare", "1", "2", "--output", "OUT"}},
        {"survey", {"survey", "--site", "Cave", "--output", "OUT"}},
        {"survey xlsx", {"survey", "--site", "Cave", "--format", "xlsx", "--output", "OUT"}},
        {"archive export", {"archive", "export", "1", "--output", "OUT"}},
    };
    const QStringList kept{dir.filePath("data"), dir.filePath("config"),
                           dir.filePath("NivalisP2012.ini")};
    QVERIFY(QDir(dir.path()).mkdir("links"));
    for (const Own& own : owns) {
        const QFileInfo target(own.path);
        const QString link = dir.filePath("links/" + QFileInfo(own.path).fileName());
        QVERIFY(QFile::link(own.path, link));
        const QString dotted = target.absolutePath() + "/../" + target.absoluteDir().dirName() +
                               u'/' + target.fileName();
        const QMap<QString, QByteArray> before =
            filesUnder(kept + QStringList{dir.filePath("links")});
        for (const QString& spelling : {own.path, link, dotted}) {
            for (const auto& [writer, arguments] : writers) {
                const QString row =
                    QStringLiteral("%1 to the %2 as %3").arg(writer, own.what, spelling);
                const Run run =
                    tool(QStringList(arguments).replaceInStrings("OUT", spelling), environment);
                QVERIFY2(run.status == OwnFileRefused,
                         qPrintable(row + ": " + QString::number(run.status) + " " + run.err));
                QVERIFY2(run.err.contains("Impossible d'écrire " + spelling + " : c'est ") &&
                             run.err.contains(own.named),
                         qPrintable(row + ": " + run.err));
                QVERIFY2(filesUnder(kept + QStringList{dir.filePath("links")}) == before,
                         qPrintable(row));
                QVERIFY2(instrument.received() == 0, qPrintable(row));
            }
        }
    }
    // What counts the bytes sees those of a download to an ordinary file (with a data folder of
    // its own, where no copy was left).
    QTemporaryDir elsewhere;
    QProcessEnvironment ordinary = environment;
    ordinary.insert("XDG_DATA_HOME", elsewhere.path());
    QVERIFY(tool({"download", "--port", port, "--output", elsewhere.filePath("a.txt")}, ordinary)
                .status != Done);
    QVERIFY(instrument.received() > 0);
#endif
}

void TestCli::reportLeavesAloneWhatItMustNotReplace_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("says");
    QTest::newRow("the result file read") << "FILE"
                                          << "fichier résultat";
    QTest::newRow("a link to it") << "link"
                                  << "fichier résultat";
    QTest::newRow("a folder") << "folder"
                              << "fichier ordinaire";
#ifdef Q_OS_UNIX
    // Stands for a device such as /dev/null, which a faulty run as root would replace.
    QTest::newRow("a named pipe") << "pipe"
                                  << "fichier ordinaire";
#endif
}

void TestCli::reportLeavesAloneWhatItMustNotReplace() {
    QFETCH(QString, output);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString input = savedCampaign(dir);
    QFile file(input);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    const QString path = output == "FILE" ? input : dir.filePath(output);
    if (output == "link")
        QVERIFY(QFile::link(input, path));
    if (output == "folder")
        QVERIFY(QDir(dir.path()).mkdir(output));
#ifdef Q_OS_UNIX
    if (output == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    const QFileInfo before(path);

    // Each refusal names the command refused.
    const QList<std::pair<QStringList, QString>> commands{
        {{"report", input, "--output", path}, "Le rapport ne peut pas remplacer "},
        {{"export", input, "--format", "csv", "--output", path},
         "L'export ne peut pas remplacer "}};
    for (const auto& [arguments, refusal] : commands) {
        Bench bench;
        const Run run = bench.run(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(refusal + path) && run.err.contains(says), qPrintable(run.err));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
        file.close();
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.isDir(), before.isDir());
    }
}

// The report draws text, which needs a graphical application.
// Every command, on its paths that print, in French (the source texts) and in English (the
// module the program loads): the line expected, exactly, and in English no trace of French.
// FILE in the arguments stands for a saved campaign, UNDATED for one with a line without a
// date, OUT for a file to write; the instrument's battery status is given.
void TestCli::everyCommandInFrenchAndEnglish_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("battery");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");
    const auto row = [](const char* name, const QStringList& arguments, const QString& french,
                        const QString& english, const QList<Fault>& faults = {}, int battery = 0) {
        QTest::newRow(name) << arguments << faults << battery << french << english;
    };
    const QString lowBattery = QStringLiteral(
        "Instrument détecté sur COM3 : tension pile trop faible. Remplacer la pile.");
    const QString lowBatteryEnglish = QStringLiteral(
        "Instrument detected on COM3: battery voltage too low. Replace the battery.");
    const QString smiley = QStringLiteral("\U0001F600");
    row("overview", {"--help"}, "Usage : nivalis COMMANDE [options]",
        "Usage: nivalis COMMAND [options]");
    row("help of a command", {"info", "--help"}, "Usage : nivalis info [options]",
        "Usage: nivalis info [options]");
    row("help's options", {"stats", "--help"}, "Options :", "Options:");
    row("ports", {"ports"}, "COM3", "COM3");
    row("detect", {"detect"}, "Instrument détecté sur COM3", "Instrument detected on COM3");
    row("detect, low battery", {"detect", "--port", "COM3"},
        "Tension pile trop faible. Remplacer la pile.",
        "Battery voltage too low. Replace the battery.", {}, 5);
    row("detect, nobody", {"detect"}, "Aucun instrument n'a été détecté",
        "No instrument was detected", {fault('P', Fault::NoAnswer)});
    row("info", {"info"}, "Numéro d'instrument : 17", "Instrument number: 17");
    row("info, comment", {"info"}, "Commentaires : Cave nord       ", "Comments: Cave nord       ");
    row("info, asleep", {"info", "--port", "COM3"}, "La sonde ne répond pas",
        "The instrument does not answer", {fault('P', Fault::NoAnswer)});
    for (const char* command : {"info", "download", "clock", "stop"})
        row(qPrintable(QStringLiteral("%1, low battery").arg(command)),
            QStringList{command, "--port", "COM3"} + (command == QLatin1String("download")
                                                          ? QStringList{"--output", "OUT"}
                                                          : QStringList{}),
            lowBattery, lowBatteryEnglish, {}, 5);
    row("info, no port named", {"info", "--port", ""},
        "Aucun port indiqué : --port demande le nom d'un port.",
        "No port given: --port needs the name of a port.");
    row("info, link lost", {"info", "--port", "COM3"},
        "La liaison avec la sonde a été perdue : The serial port was removed",
        "The link to the instrument was lost: The serial port was removed",
        {fault('e', Fault::Vanish)});
    row("stop, port that cannot be opened", {"stop", "--port", "COM9"},
        "Erreur du port série : Unable to open com port (Error: 5)",
        "Serial port error: Unable to open com port (Error: 5)");
    row("download", {"download", "--output", "OUT"}, "336 mesures enregistrées dans OUT",
        "336 measurements saved in OUT");
    row("clock", {"clock", "--set", clockToday()}, "Horloge réglée : " + clockToday(),
        "Clock set: " + clockToday());
    row("clock refused", {"clock", "--set", "31/02/2015 08:05:00"},
        "Valeur impossible pour « Horloge à transférer » : '31/02/2015 08:05:00' n'est pas une "
        "date et une heure qui existent",
        "Invalid value for \"Clock to transfer\": '31/02/2015 08:05:00' names no real date and "
        "time");
    row("stop", {"stop", "--allow-unarchived"}, "L'instrument a été arrêté",
        "The instrument has been stopped");
    row("init", {"init", "--comment", "Salon", "--discard-measurements"}, "Initialisation terminée",
        "Initialisation complete");
    row("init, measurements not archived", {"init"},
        "336 des 336 mesures de la sonde ne sont pas dans l'archive.",
        "336 of the 336 measurements in the instrument are not in the archive.");
    row("stop, count unread", {"stop"}, "Le nombre de mesures de la sonde n'a pas pu être lu.",
        "The number of measurements in the instrument could not be read.",
        {fault('L', Fault::NoAnswer)});
    row("init, comment outside the code page", {"init", "--comment", "Cave " + smiley},
        "Valeur impossible pour « Commentaires » : 'Cave " + smiley + "' contient '" + smiley +
            "', que l'instrument ne peut pas écrire",
        "Invalid value for \"Comments\": 'Cave " + smiley + "' holds '" + smiley +
            "', which the instrument cannot store");
    // Nine characters, eighteen UTF-16 units: refused for what they are, not their length.
    row("init, comment of nine wide characters", {"init", "--comment", smiley.repeated(9)},
        "Valeur impossible pour « Commentaires » : '" + smiley.repeated(9) + "' contient '" +
            smiley + "', que l'instrument ne peut pas écrire",
        "Invalid value for \"Comments\": '" + smiley.repeated(9) + "' holds '" + smiley +
            "', which the instrument cannot store");
    row("init, comment too long", {"init", "--comment", "ABCDEFGHIJKLMNOPQ"},
        "Valeur impossible pour « Commentaires » : 'ABCDEFGHIJKLMNOPQ' a 17 caractères, 16 au plus",
        "Invalid value for \"Comments\": 'ABCDEFGHIJKLMNOPQ' has 17 characters, 16 at most");
    row("stats", {"stats", "FILE"}, "Concentration moyenne (k = 2) : 325 ± 164 Bq/m³",
        "Mean concentration (k = 2): 325 ± 164 Bq/m³");
    row("stats, undated line", {"stats", "UNDATED"}, "Lignes sans date ignorées : 1",
        "Undated lines ignored: 1");
    row("report", {"report", "FILE", "--output", "OUT"}, "Rapport écrit dans OUT",
        "Report written to OUT");
    row("download --all", {"download", "--all", "--output-dir", "DIR"},
        "1 instruments : 1 téléchargés entièrement, 0 avec un problème",
        "1 instruments: 1 downloaded whole, 0 with a problem");
}

void TestCli::everyCommandInFrenchAndEnglish() {
    QFETCH(QStringList, arguments);
    QFETCH(QList<Fault>, faults);
    QFETCH(int, battery);
    QFETCH(QString, french);
    QFETCH(QString, english);
    for (const bool inEnglish : {false, true}) {
        QTranslator module;
        if (inEnglish) {
            QVERIFY(module.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
            QCoreApplication::installTranslator(&module);
        }
        QTemporaryDir dir;
        QStringList given = arguments;
        given.replaceInStrings(QRegularExpression("^FILE$"), savedCampaign(dir));
        given.replaceInStrings(QRegularExpression("^OUT$"), dir.filePath("out"));
        given.replaceInStrings(QRegularExpression("^DIR$"), dir.path());
        QTemporaryDir other;
        given.replaceInStrings(QRegularExpression("^UNDATED$"),
                               savedCampaign(other, {"09:00 15/06/2014\t3,6\t6\t300\t0\t0\t10",
                                                     "00:00 00/00/2014\t3,6\t8\t400\t1\t0\t12"}));
        Bench bench;
        bench.port.addUnopenablePort("COM9");
        bench.instrument->setStatus(quint8(battery));
        for (const Fault& f : faults)
            bench.port.faults(Com).add(f);
        const Run run = bench.run(given);
        QCoreApplication::removeTranslator(&module);
        const QString output = run.out + run.err;
        const QString expected =
            QString(inEnglish ? english : french).replace("OUT", dir.filePath("out"));
        QVERIFY2(
            output.split(u'\n').contains(expected),
            qPrintable(QStringLiteral("expected the line \"%1\" in:\n%2").arg(expected, output)));
        // French typography and words: a blank before a colon or a semicolon, accents,
        // guillemets, the commonest small words.
        static const QRegularExpression frenchTrace(
            QStringLiteral("\\s[:;]|[éèêàçùôî«»]|\\b(le|la|les|des|du|une|est|pas|sur|dans)\\b"));
        if (inEnglish)
            QVERIFY2(!frenchTrace.match(output).hasMatch(), qPrintable(output));
    }
}

// The program itself, its language chosen by the settings file in the working directory: its
// help, and the parser's own refusals (Qt's texts, in French from Qt's French module).
void TestCli::theProgramSpeaksItsLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // the output's beginning
    QTest::newRow("help, French") << 1036 << QStringList{"info", "--help"}
                                  << "Usage : nivalis info [options]\n"
                                     "Lit les paramètres de l'instrument.\n\nOptions :\n";
    QTest::newRow("help, English") << 2057 << QStringList{"info", "--help"}
                                   << "Usage: nivalis info [options]\n"
                                      "Reads the instrument's parameters.\n\nOptions:\n";
    // A command of a command: the tool's own help, not the parser's ("Utilisation", the
    // program's full path, no command).
    QTest::newRow("archive help, French")
        << 1036 << QStringList{"archive", "show", "--help"}
        << "Usage : nivalis archive show [options] ID\nMontre une campagne archivée.\n\n"
           "Options :\n";
    QTest::newRow("archive help, English")
        << 2057 << QStringList{"archive", "import", "--help"}
        << "Usage: nivalis archive import [options] FILE...\n"
           "Archives result files saved by the program.\n\nOptions:\n";
    QTest::newRow("every instrument's help, French")
        << 1036 << QStringList{"detect", "--all", "--help"}
        << "Usage : nivalis detect [options]\n\nOptions :\n";
    QTest::newRow("unknown option, French") << 1036 << QStringList{"info", "--bogus"}
                                            << "Option inconnue \"bogus\".\n"
                                               "Voir : nivalis info --help\n";
    QTest::newRow("unknown option, English") << 2057 << QStringList{"info", "--bogus"}
                                             << "Unknown option 'bogus'.\n"
                                                "See: nivalis info --help\n";
}

void TestCli::theProgramSpeaksItsLanguage() {
    QFETCH(int, language);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    QFile settings(folder.filePath("NivalisP2012.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("[CONFIG]\nLanguage=%1\n").arg(language).toLatin1());
    settings.close();
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.start(QStringLiteral(NIVALIS_TOOL), arguments);
    QVERIFY(tool.waitForFinished(10000));
    const QString output =
        QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    QVERIFY2(output.startsWith(expected), qPrintable(output));
}

// The fields of an archived campaign as the tool's other commands write them: the labels of the
// parameter block's fields, each language with its own typography.
void TestCli::archivedCampaignShownInItsLanguage() {
    QTemporaryDir dir;
    Bench bench;
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    const QStringList french = bench.run({"archive", "show", "1"}).out.split(u'\n');
    for (const QString& line :
         {QStringLiteral("Numéro d'instrument : 17"),
          QStringLiteral("Coef d'étalonnage (Bq/m³/c/h) : 50"), QStringLiteral("Site : ")})
        QVERIFY2(french.contains(line), qPrintable(line));
    QTranslator module;
    QVERIFY(module.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
    QCoreApplication::installTranslator(&module);
    const QStringList english = bench.run({"archive", "show", "1"}).out.split(u'\n');
    QCoreApplication::removeTranslator(&module);
    for (const QString& line :
         {QStringLiteral("Instrument number: 17"),
          QStringLiteral("Calibration factor (Bq/m³/c/h): 50"), QStringLiteral("Site: ")})
        QVERIFY2(english.contains(line), qPrintable(english.join(u'\n')));
}

// An archived campaign exported as its result file would be, with the details the archive has.
void TestCli::exportOfAnArchivedCampaign() {
    QTemporaryDir dir;
    Bench bench;
    const QString saved = dir.filePath("campaign.txt");
    QCOMPARE(bench.run({"download", "--output", saved}).status, 0);
    const QStringList details{"École Jean Jaurès", "3 place du Marché", "Sous-sol",
                              "Mairie de Vif",     "Claire Martin",     "Fenêtres fermées"};
    QCOMPARE(bench
                 .run({"archive", "details", "1", "--site", details.at(0), "--address",
                       details.at(1), "--room", details.at(2), "--client", details.at(3),
                       "--technician", details.at(4), "--notes", details.at(5)})
                 .status,
             0);
    auto exported = [&](const QString& format, const QStringList& source) {
        const QString path = dir.filePath((source.size() == 2 ? "archive." : "file.") + format);
        const Run run =
            bench.run(QStringList{"export"} + source +
                      QStringList{"--format", format, "--output", path, "--skip-hours", "2"});
        return run.status == 0 && run.out.contains(path) ? path : QString();
    };
    const QString csv = exported("csv", {"--archive", "1"});
    QVERIFY(!csv.isEmpty());
    QCOMPARE(contentOf(csv), contentOf(exported("csv", {saved})));

    const QString xlsx = exported("xlsx", {"--archive", "1"});
    const QString fileXlsx = exported("xlsx", {saved});
    QVERIFY(!xlsx.isEmpty() && !fileXlsx.isEmpty());
    QCOMPARE(unzipped(xlsx, "xl/worksheets/sheet1.xml"),
             unzipped(fileXlsx, "xl/worksheets/sheet1.xml"));
    // The statistics as from the file, then one row per detail.
    const QStringList rows = sheetRows(unzipped(xlsx, "xl/worksheets/sheet2.xml"));
    const QStringList fileRows = sheetRows(unzipped(fileXlsx, "xl/worksheets/sheet2.xml"));
    QVERIFY(!fileRows.isEmpty());
    QCOMPARE(rows.mid(0, fileRows.size()), fileRows);
    QCOMPARE(rows.size(), fileRows.size() + details.size());
    const QString strings = unzipped(xlsx, "xl/sharedStrings.xml");
    for (const QString& text : details + QStringList{"Site", "Client", "Technicien"})
        QVERIFY2(strings.contains(">" + text + "<"), qPrintable(text));

    // A campaign the archive does not hold, as the archive's commands say it.
    const QString none = dir.filePath("none.csv");
    const Run missing =
        bench.run({"export", "--archive", "9", "--format", "csv", "--output", none});
    QCOMPARE(missing.status, int(InstrumentFailed));
    QCOMPARE(missing.err, QStringLiteral("Aucune campagne n° 9 dans l'archive\n"));
    QCOMPARE(bench.run({"export", "--archive", "x", "--format", "csv", "--output", none}).status,
             int(BadUsage));
    QCOMPARE(
        bench.run({"export", saved, "--archive", "1", "--format", "csv", "--output", none}).status,
        int(BadUsage));
    QVERIFY(!QFile::exists(none));
}

// The commands as the completion walks the tool's tables: "archive list" and the like for a
// command with commands of its own.
static QStringList commandPaths(Bench& bench) {
    QStringList paths;
    const QStringList names = bench.run({"__complete", ""}).out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (name.startsWith(u'-'))
            continue;
        const QStringList inner =
            bench.run({"__complete", name, ""}).out.split(u'\n', Qt::SkipEmptyParts);
        bool nested = false;
        for (const QString& word : inner) {
            if (!word.startsWith(u'-') && !word.startsWith(u'@')) {
                paths << name + u' ' + word;
                nested = true;
            }
        }
        if (!nested)
            paths << name;
    }
    return paths;
}

// Every command's help begins with its own usage line, "nivalis" and the command as typed, in
// both languages, whatever table the command comes from.
// The options that hand a command to every instrument at once are in its help, as in the
// completion.
void TestCli::everyInstrumentOptionsInTheHelp() {
    Bench bench;
    const QString download = bench.run({"download", "--help"}).out;
    QVERIFY2(download.contains("nivalis download --all [options]\n") &&
                 download.contains("  --all ") && download.contains("  --output-dir <DOSSIER>  "),
             qPrintable(download));
    const QString detect = bench.run({"detect", "--help"}).out;
    QVERIFY2(detect.contains("nivalis detect --all [options]\n") && detect.contains("  --all "),
             qPrintable(detect));
}

// The real tool, read through a pipe as it runs: the line of each imported file goes out as
// soon as the file is in, not all at the end.
void TestCli::importSaysEachFileAsItGoes() {
    QTemporaryDir dir;
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        QVERIFY(
            QFile::rename(savedCampaign(dir, {}, QString::number(100 + i)), dir.filePath(name)));
        names << name;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(dir.path());
    tool.start(QStringLiteral(NIVALIS_TOOL), QStringList{"archive", "import"} + names);
    QList<qsizetype> linesPerRead;
    while (tool.waitForReadyRead(30000))
        linesPerRead << tool.readAllStandardOutput().count('\n');
    QVERIFY(tool.waitForFinished(30000) || tool.state() == QProcess::NotRunning);
    linesPerRead << tool.readAllStandardOutput().count('\n');
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(std::accumulate(linesPerRead.begin(), linesPerRead.end(), qsizetype(0)),
             qsizetype(names.size()));
    QVERIFY2(linesPerRead.first() < names.size(), qPrintable(QString::number(linesPerRead.size())));
}

void TestCli::everyCommandsHelpNamesIt() {
    Bench bench;
    const QStringList paths = commandPaths(bench);
    for (const char* path : {"ports", "stats", "archive list", "archive show", "archive import"})
        QVERIFY2(paths.contains(path), qPrintable(paths.join(u',')));
    for (const bool inEnglish : {false, true}) {
        QTranslator module;
        if (inEnglish) {
            QVERIFY(module.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
            QCoreApplication::installTranslator(&module);
        }
        const QString usage =
            inEnglish ? QStringLiteral("Usage: nivalis ") : QStringLiteral("Usage : nivalis ");
        for (const QString& path : paths + QStringList{"detect --all", "download --all"}) {
            const Run run = bench.run(path.split(u' ') + QStringList{"--help"});
            const QString first = run.out.section(u'\n', 0, 0);
            const QString command = QString(path).remove(QStringLiteral(" --all"));
            QVERIFY2(run.status == 0 && first.startsWith(usage + command + " [options]"),
                     qPrintable(path + ": " + first));
            QVERIFY2(!run.out.contains(QStringLiteral("Utilisation")), qPrintable(run.out));
        }
        const QString show = bench.run({"archive", "show", "--help"}).out.section(u'\n', 0, 0);
        QCOMPARE(show, usage + "archive show [options] ID");
        QCoreApplication::removeTranslator(&module);
    }
}

// "nivalis --help" and "nivalis archive --help" list every command their table holds (archive
// among them), each summary and its further lines starting in one column, in both languages.
void TestCli::overviewsListEveryCommandInColumns() {
    Bench bench;
    for (const bool inEnglish : {false, true}) {
        QTranslator module;
        if (inEnglish) {
            QVERIFY(module.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
            QCoreApplication::installTranslator(&module);
        }
        for (const QStringList& prefix : {QStringList{}, QStringList{"archive"}}) {
            QStringList names = bench.run(QStringList{"__complete"} + prefix + QStringList{""})
                                    .out.split(u'\n', Qt::SkipEmptyParts);
            names.removeIf([](const QString& name) { return name.startsWith(u'-'); });
            const QString overview = bench.run(prefix + QStringList{"--help"}).out;
            const QStringList lines = overview.split(u'\n');
            const qsizetype start = lines.indexOf(inEnglish ? "Commands:" : "Commandes :");
            QVERIFY2(start >= 0, qPrintable(overview));
            int column = -1;
            QStringList listed;
            for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
                const QString& line = lines.at(i);
                const qsizetype text = line.indexOf(QRegularExpression("\\S"));
                if (text == 2) {
                    listed << line.mid(2).section(u' ', 0, 0);
                    const qsizetype summary =
                        line.indexOf(QRegularExpression("\\S"), 2 + listed.last().size());
                    QVERIFY2(column < 0 || summary == column, qPrintable(line));
                    column = int(summary);
                } else {
                    QVERIFY2(text == column, qPrintable(line));
                }
            }
            QCOMPARE(listed, names);
        }
        QCoreApplication::removeTranslator(&module);
    }
}

// A command's help names no option the command does not take (archive list's once spoke of a
// --reference it has not).
void TestCli::helpNamesOnlyItsOwnOptions() {
    Bench bench;
    for (const QString& path : commandPaths(bench)) {
        const QStringList words = path.split(u' ');
        QStringList own = bench.run(QStringList{"__complete"} + words + QStringList{"--"})
                              .out.split(u'\n', Qt::SkipEmptyParts);
        const QString help = bench.run(words + QStringList{"--help"}).out;
        // Those the help lists, in its sections for --all too.
        QRegularExpressionMatchIterator listed =
            QRegularExpression("(?m)^  (--[a-z][a-z-]*)").globalMatch(help);
        while (listed.hasNext())
            own << listed.next().captured(1);
        QRegularExpressionMatchIterator named =
            QRegularExpression("(?<![\\w-])--[a-z][a-z-]*").globalMatch(help);
        while (named.hasNext()) {
            const QString option = named.next().captured(0);
            QVERIFY2(own.contains(option), qPrintable(path + ": " + option + " in\n" + help));
        }
    }
}

// What the JSON of every command holds: numbers as JSON numbers, dates and times as ISO 8601
// local times; a text that reads as a number or a day/month/year date is a fault. Identifiers
// written in hexadecimal stay texts.
static void checkJsonForms(const QJsonValue& value, const QString& where, QStringList& faults) {
    static const QRegularExpression numberText(QStringLiteral("^\\s*-?\\d+([.,]\\d+)?\\s*$"));
    static const QRegularExpression frenchDate(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"));
    static const QRegularExpression isoTime(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    static const QStringList hexadecimal{"usb_vendor_id", "usb_product_id", "parameter_block"};
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto i = object.begin(); i != object.end(); ++i)
            checkJsonForms(i.value(), i.key(), faults);
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            checkJsonForms(item, where, faults);
    } else if (value.isString() && !hexadecimal.contains(where)) {
        const QString text = value.toString();
        const bool isTime = where == "start" || where == "end" || where == "clock" ||
                            where.endsWith("_at") || where.endsWith("_period") ||
                            where.endsWith("_campaign");
        const bool isDate = where.endsWith("_date");
        if (numberText.match(text).hasMatch() || frenchDate.match(text).hasMatch() ||
            (isTime && !isoTime.match(text).hasMatch()) ||
            (isDate && !isoDate.match(text).hasMatch()))
            faults << where + ": " + text;
    }
}

void TestCli::jsonNumbersAndTimesInOneForm() {
    QTemporaryDir dir;
    Bench bench;
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    const QList<QStringList> commands{{"ports"},
                                      {"detect"},
                                      {"detect", "--all"},
                                      {"info"},
                                      {"clock"},
                                      {"clock", "--set", "now"},
                                      {"clock", "--set", clockToday()},
                                      {"stats", savedCampaign(dir)},
                                      {"archive", "list"},
                                      {"archive", "show", "1"},
                                      {"archive", "instruments"}};
    QStringList faults;
    for (const QStringList& command : commands) {
        const Run run = bench.run(command + QStringList{"--json"});
        QCOMPARE(run.status, 0);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(),
                 qPrintable(command.join(u' ') + ": " + run.out));
        checkJsonForms(document.object(), {}, faults);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    // The values themselves, against the instrument's block: 4,0 c/h read under French settings.
    const QJsonObject info = json(bench.run({"info", "--json"}).out);
    QCOMPARE(info.value("number"), QJsonValue(17));
    QCOMPARE(info.value("coefficient"), QJsonValue(50));
    QCOMPARE(info.value("background_cph"), QJsonValue(4.0));
    QCOMPARE(info.value("period_min"), QJsonValue(60));
    const QJsonObject set = json(bench.run({"clock", "--set", clockToday(), "--json"}).out);
    QCOMPARE(set, (QJsonObject{{"clock", QDate::currentDate().toString(Qt::ISODate) + "T08:05:00"},
                               {"set", true}}));
    const QJsonObject shown = json(bench.run({"archive", "show", "1", "--json"}).out);
    QCOMPARE(shown.value("instrument"), QJsonValue(17));
    QCOMPARE(shown.value("coefficient"), QJsonValue(50));
    QCOMPARE(shown.value("background_cph"), QJsonValue(4.0));
    QCOMPARE(shown.value("start").toString(), info.value("start").toString());
    QCOMPARE(shown.value("maintenance_date").toString(), info.value("maintenance_date").toString());
    const QDateTime downloaded =
        QDateTime::fromString(shown.value("downloaded_at").toString(), Qt::ISODate);
    QVERIFY(qAbs(downloaded.secsTo(QDateTime::currentDateTime())) < 600);
}

// A command asked for JSON that fails still prints a JSON object: the message it prints on
// standard error, and its exit status.
void TestCli::jsonErrorObject_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("error");
    QTest::newRow("info, asleep") << QStringList{"info", "--port", "COM3"}
                                  << QList<Fault>{fault('P', Fault::NoAnswer)} << 1
                                  << "La sonde ne répond pas";
    QTest::newRow("info, block cut")
        << QStringList{"info", "--port", "COM3"} << QList<Fault>{fault('e', Fault::Truncate)} << 6
        << "Les paramètres de la sonde n'ont pas pu être lus";
    QTest::newRow("info, port error")
        << QStringList{"info", "--port", "COM9"} << QList<Fault>{} << 3
        << "Erreur du port série : Unable to open com port (Error: 5)";
    QTest::newRow("info, bad option")
        << QStringList{"info", "--bogus"} << QList<Fault>{} << 2 << "Unknown option 'bogus'.";
    QTest::newRow("archive, no such campaign")
        << QStringList{"archive", "show", "9"} << QList<Fault>{} << 1
        << "Aucune campagne n° 9 dans l'archive";
    QTest::newRow("archive, bad date")
        << QStringList{"archive", "list", "--from", "31/02/2026"} << QList<Fault>{} << 2
        << "Date impossible pour --from : 31/02/2026 (jj/mm/aaaa)";
    QTest::newRow("clock, asleep")
        << QStringList{"clock", "--set", "now", "--port", "COM3"}
        << QList<Fault>{fault('P', Fault::NoAnswer)} << 1 << "La sonde ne répond pas";
    QTest::newRow("stats, unknown unit")
        << QStringList{"stats", "campaign.txt", "--unit", "mBq/L"} << QList<Fault>{} << 2
        << "Unité inconnue : mBq/L (Bq/m3 ou pCi/L)";
    QTest::newRow("archive show, no unit")
        << QStringList{"archive", "show", "1", "--unit"} << QList<Fault>{} << 2
        << "Aucune unité indiquée : --unit demande Bq/m3 ou pCi/L.";
    QTest::newRow("stats, two units")
        << QStringList{"--unit", "pCi/L", "stats", "campaign.txt", "--unit=Bq/m3"} << QList<Fault>{}
        << 2 << "Deux unités données : --unit pCi/L et --unit Bq/m3 ; une seule à la fois.";
}

void TestCli::jsonErrorObject() {
    QFETCH(QStringList, arguments);
    QFETCH(QList<Fault>, faults);
    QFETCH(int, exit);
    QFETCH(QString, error);
    Bench bench;
    bench.port.addUnopenablePort("COM9");
    for (const Fault& f : faults)
        bench.port.faults(Com).add(f);
    const Run run = bench.run(arguments + QStringList{"--json"});
    QCOMPARE(run.status, exit);
    QVERIFY2(run.out.endsWith(u'\n') && run.out.count(u'\n') == 1, qPrintable(run.out));
    QCOMPARE(json(run.out), (QJsonObject{{"error", error}, {"exit_status", exit}}));
    QVERIFY2(run.err.startsWith(error + u'\n'), qPrintable(run.err));
}

// Qt warns on standard error of an option read that the command does not define.
void TestCli::everyInstrumentDetectedWithoutWarnings() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    Bench bench;
    const Run run = bench.run({"detect", "--all"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("Instrument détecté sur COM3\n"));
}

// The installation's reference level where --reference is not given, --reference where it is:
// of the four periods (300, 400, 250 and 350 Bq/m3), one is above 350, three above 250.
void TestCli::theInstallationsReferenceLevel() {
    QTemporaryDir dir;
    const QString path = savedCampaign(dir);
    Bench bench;
    bench.referenceLevel = 350;
    const QJsonObject installed = json(bench.run({"stats", path, "--json"}).out);
    QCOMPARE(installed.value("reference_bq_m3").toDouble(), 350.0);
    QCOMPARE(installed.value("above_reference").toInt(), 1);
    QVERIFY(bench.run({"stats", path})
                .out.contains(QStringLiteral("Périodes au-dessus de 350 Bq/m³ : 1 sur 4")));
    const QJsonObject given = json(bench.run({"stats", path, "--json", "--reference", "250"}).out);
    QCOMPARE(given.value("reference_bq_m3").toDouble(), 250.0);
    QCOMPARE(given.value("above_reference").toInt(), 3);
}

// --unit pCi/L, wherever it stands: every concentration stats, compare, export, report and the
// archive print is in pCi/L, 37 Bq/m3 each, by hand: the four hours' mean 325 Bq/m3 is 8.78 pCi/L,
// U = 163.7 Bq/m3 is 4.42, C* = 84.5 is 2.28, the highest period 400 is 10.8, the reference
// level 300 is 8.1.
void TestCli::concentrationsInTheUnitAsked() {
    QTemporaryDir dir;
    const QString path = savedCampaign(dir);
    Bench bench;
    const auto number = [](double value, int decimals) {
        return QLocale().toString(value, 'f', decimals);
    };
    const Run text = bench.run({"stats", path, "--unit", "pCi/L"});
    QCOMPARE(text.status, 0);
    for (const QString& expected :
         {QStringLiteral("Concentration moyenne (k = 2) : %1 ± %2 pCi/L\n")
              .arg(number(8.78, 2), number(4.42, 2)),
          QStringLiteral("Seuil de décision C* : %1 pCi/L\n").arg(number(2.28, 2)),
          QStringLiteral("Maximum sur une période : %1 pCi/L le 15/06/2014 10:00\n")
              .arg(number(10.8, 1)),
          QStringLiteral("Périodes au-dessus de %1 pCi/L : 2 sur 4").arg(number(8.1, 1))})
        QVERIFY2(text.out.contains(expected), qPrintable(expected + " in\n" + text.out));
    QVERIFY2(!text.out.contains(QStringLiteral("Bq")), qPrintable(text.out));
    // Before the command, as --unit=, in any case: the same; Bq/m3 named is the default.
    QCOMPARE(bench.run({"--unit=PCI/L", "stats", path}).out, text.out);
    QCOMPARE(bench.run({"--unit=PCI/L", "stats", path, "--unit", "pCi/L"}).out, text.out);
    const QString inBq = bench.run({"stats", path}).out;
    QCOMPARE(bench.run({"stats", path, "--unit", "Bq/m³"}).out, inBq);
    QVERIFY(inBq.contains(QStringLiteral("325 ± 164 Bq/m³")));
    // Each run has its own: the one before leaves nothing behind.
    QCOMPARE(bench.run({"stats", path}).out, inBq);

    // The means of the archive, and the ratio's two sides.
    QVERIFY(bench.run({"archive", "import", path}).status == 0);
    const Run shown = bench.run({"archive", "show", "1", "--unit", "pCi/L"});
    QVERIFY2(shown.out.contains(
                 QStringLiteral("Moyenne : %1 ± %2 pCi/L\n").arg(number(8.8, 1), number(4.4, 1))),
             qPrintable(shown.out));
    const Run listed = bench.run({"archive", "list", "--unit", "pCi/L"});
    QVERIFY2(
        listed.out.contains(QStringLiteral("%1 ± %2 pCi/L").arg(number(8.8, 1), number(4.4, 1))),
        qPrintable(listed.out));
    // The same measurements by a second instrument: two campaigns.
    QTemporaryDir other;
    QVERIFY(bench.run({"archive", "import", savedCampaign(other, {}, "18")}).status == 0);
    const Run compared = bench.run({"compare", "1", "2", "--unit", "pCi/L"});
    QVERIFY2(compared.out.contains(QStringLiteral("Avant, campagne 1 : %1 ± %2 pCi/L\n")
                                       .arg(number(8.78, 2), number(4.42, 2))),
             qPrintable(compared.out));

    // The workbook names the unit in its headings and holds the figures in it.
    const QString xlsx = dir.filePath("campaign.xlsx");
    QCOMPARE(
        bench.run({"export", path, "--format", "xlsx", "--output", xlsx, "--unit", "pCi/L"}).status,
        0);
    QVERIFY(unzipped(xlsx, "xl/sharedStrings.xml").contains("Concentration moyenne (pCi/L)"));
    const QRegularExpression mean(QStringLiteral("<c r=\"B10\"[^>]*><v>([^<]*)</v>"));
    const QRegularExpressionMatch cell = mean.match(unzipped(xlsx, "xl/worksheets/sheet2.xml"));
    QVERIFY(cell.hasMatch());
    QVERIFY(std::abs(cell.captured(1).toDouble() - 325.0 / 37) < 1e-12);
    // The report, read back by another program.
    const QString pdf = dir.filePath("report.pdf");
    QCOMPARE(bench.run({"report", path, "--output", pdf, "--unit", "pCi/L"}).status, 0);
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    QVERIFY(process.waitForFinished(30000));
    const QString report = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    for (const QString& expected :
         {QStringLiteral("%1 ± %2 pCi/L").arg(number(8.78, 2), number(4.42, 2)),
          QStringLiteral("Niveau de référence %1 pCi/L").arg(number(8.1, 1)),
          QStringLiteral("pCi/L (1 pCi/L = 37 Bq/m³)")})
        QVERIFY2(report.contains(expected), qPrintable(expected + " in\n" + report));

    // The option in the commands' help, and its values offered by the completion.
    QVERIFY(bench.run({"stats", "--help"}).out.contains(QStringLiteral("--unit <UNITE>")));
    QVERIFY(bench.run({"archive", "show", "--help"}).out.contains(QStringLiteral("--unit")));
    QCOMPARE(bench.run({"__complete", "stats", "--unit", ""}).out,
             QStringLiteral("Bq/m3\npCi/L\n"));
}

// In pCi/L, the JSON keeps every key it had, the figures in Bq/m3 included, and gives each
// of them its twin in pCi/L, nested ones too, with the unit named.
void TestCli::unitJsonKeepsTheBecquerelFigures() {
    QTemporaryDir dir;
    const QString path = savedCampaign(dir);
    Bench bench;
    const QStringList stats{"stats", path, "--json", "--occupancy", "Sun 00:00-24:00"};
    const QJsonObject plain = json(bench.run(stats).out);
    const QJsonObject converted = json(bench.run(stats + QStringList{"--unit", "pCi/L"}).out);
    QVERIFY(!plain.contains("unit"));
    QCOMPARE(converted.value("unit").toString(), QStringLiteral("pCi/L"));
    int twins = 0;
    const std::function<void(const QJsonObject&, const QJsonObject&)> check =
        [&](const QJsonObject& before, const QJsonObject& after) {
            for (auto it = before.begin(); it != before.end(); ++it) {
                const QJsonValue value = after.value(it.key());
                if (it.value().isArray()) {
                    const QJsonArray items = it.value().toArray();
                    QCOMPARE(value.toArray().size(), items.size());
                    for (qsizetype i = 0; i < items.size(); ++i)
                        check(items.at(i).toObject(), value.toArray().at(i).toObject());
                    continue;
                }
                if (it.value().isObject()) {
                    check(it.value().toObject(), value.toObject());
                    continue;
                }
                QCOMPARE(value, it.value());
                if (!it.key().endsWith(QStringLiteral("_bq_m3")))
                    continue;
                const QJsonValue twin = after.value(it.key().chopped(6) + QStringLiteral("_pci_l"));
                ++twins;
                if (it.value().isNull())
                    QVERIFY2(twin.isNull() && !twin.isUndefined(), qPrintable(it.key()));
                else
                    QVERIFY2(std::abs(twin.toDouble() * 37 - it.value().toDouble()) < 1e-9,
                             qPrintable(it.key()));
            }
        };
    check(plain, converted);
    QVERIFY(twins > 30);
    QCOMPARE(converted.value("mean_pci_l").toDouble(), 325.0 / 37);
    QCOMPARE(converted.value("reference_pci_l").toDouble(), 300.0 / 37);
    QCOMPARE(converted.value("occupied_mean_pci_l").toDouble(), 325.0 / 37);
    // The period stamped 10:00 ends in hour 9.
    QCOMPARE(converted.value("profile_by_hour")
                 .toArray()
                 .at(9)
                 .toObject()
                 .value("mean_pci_l")
                 .toDouble(),
             400.0 / 37);

    QVERIFY(bench.run({"archive", "import", path}).status == 0);
    QTemporaryDir other;
    QVERIFY(bench.run({"archive", "import", savedCampaign(other, {}, "18")}).status == 0);
    QCOMPARE(json(bench.run({"compare", "1", "2", "--json", "--unit", "pcI/l"}).out)
                 .value("before_mean_pci_l")
                 .toDouble(),
             325.0 / 37);
    const QJsonObject list = json(bench.run({"archive", "list", "--json", "--unit", "pCi/L"}).out);
    QCOMPARE(list.value("unit").toString(), QStringLiteral("pCi/L"));
    QCOMPARE(list.value("campaigns").toArray().at(0).toObject().value("mean_pci_l").toDouble(),
             325.0 / 37);
    // What holds no concentration is left as it was.
    QCOMPARE(bench.run({"ports", "--json", "--unit", "pCi/L"}).out,
             bench.run({"ports", "--json"}).out);
}

// The result file, the download's lines and the archive's export keep the instrument's Bq/m3,
// byte for byte, whatever the unit.
void TestCli::unitLeavesTheInstrumentsFilesAlone() {
    QTemporaryDir dir;
    Bench bench;
    const QString plain = dir.filePath("plain.txt");
    const QString inPci = dir.filePath("pci.txt");
    QCOMPARE(bench.run({"download", "--output", plain}).status, 0);
    QCOMPARE(bench.run({"download", "--unit", "pCi/L", "--output", inPci}).status, 0);
    QVERIFY(!contentOf(plain).isEmpty());
    QCOMPARE(contentOf(inPci), contentOf(plain));
    QVERIFY(contentOf(plain).contains("Rn222(Bq/m3)"));
    const QString exported = dir.filePath("exported.txt");
    QCOMPARE(bench.run({"archive", "export", "1", "--output", exported, "--unit", "pCi/L"}).status,
             0);
    QCOMPARE(contentOf(exported), contentOf(plain));
}

// The listing's JSON is written as it goes: it stays the compact form Qt gives the same values,
// byte for byte, whatever its texts hold and in either unit.
void TestCli::listingJsonIsQtsCompactForm() {
    QTemporaryDir dir;
    Bench bench;
    QCOMPARE(bench.run({"download", "--output", dir.filePath("first.txt")}).status, 0);
    QCOMPARE(bench.run({"archive", "import", savedCampaign(dir, {}, "18")}).status, 0);
    const QString site = QString::fromUtf8("\"Cave\" \\ École\x01\x7F😀 \u2028\t/");
    const QString notes = QStringLiteral("dit \"oui\"");
    QCOMPARE(bench.run({"archive", "details", "1", "--site", site, "--notes", notes}).status, 0);
    for (const QStringList& unit : {QStringList{}, QStringList{"--unit", "pCi/L"}}) {
        const QString out = bench.run(QStringList{"archive", "list", "--json"} + unit).out;
        const QJsonDocument document = QJsonDocument::fromJson(out.toUtf8());
        QCOMPARE(out, QString::fromUtf8(document.toJson(QJsonDocument::Compact)) + u'\n');
        const QJsonArray campaigns = document.object().value("campaigns").toArray();
        QCOMPARE(campaigns.size(), 2);
        const auto first = std::find_if(campaigns.begin(), campaigns.end(), [](const auto& c) {
            return c.toObject().value("id").toInt() == 1;
        });
        QVERIFY(first != campaigns.end());
        QCOMPARE(first->toObject().value("site").toString(), site);
        QCOMPARE(first->toObject().value("notes").toString(), notes);
        QCOMPARE(document.object().contains("unit"), !unit.isEmpty());
    }
}

QTEST_MAIN(TestCli)
#include "test_cli.moc"

namespace {

// The tool as the user runs it, with a data folder of its own.
Run runTool(const QTemporaryDir& dir, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(NIVALIS_TOOL), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The figures tests/campaign/campaign_figures.py computes from the file, apart from the program.
QJsonObject independentFigures(const QString& file, const QStringList& options) {
    QProcess process;
    process.start(QStringLiteral("python3"),
                  QStringList{QStringLiteral(CAMPAIGN_FIGURES_SCRIPT), file} + options);
    process.waitForFinished(60000);
    return json(QString::fromUtf8(process.readAllStandardOutput()));
}

// Hourly periods of a fortnight from 09:00 on 1 June 2026 (start 08:00), impulses varying.
QStringList fortnightLines() {
    QStringList lines;
    const QDateTime first(QDate(2026, 6, 1), QTime(9, 0));
    for (int i = 0; i < 14 * 24; ++i) {
        const int impulses = 20 + i * 7 % 11;
        lines << QStringLiteral("%1\t3,6\t%2\t%3\t0\t0\t%4")
                     .arg(first.addSecs(3600 * i).toString("HH:mm dd/MM/yyyy"))
                     .arg(impulses - 4)
                     .arg(50 * (impulses - 4))
                     .arg(impulses);
    }
    return lines;
}

QString savedFortnight(const QTemporaryDir& dir, const QString& name, const QStringList& lines) {
    InstrumentHeader header;
    header.Number = "17";
    header.Version = "3";
    header.Coefficient = "50";
    header.Background = "4,0";
    header.BackgroundTime = "72";
    header.Period = "60";
    header.Comment = "Cave nord       ";
    header.StartDateTime = "08:00 01/06/2026";
    header.MeasurementCount = QString::number(lines.size());
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(buildResultFile(header, lines));
    return path;
}

} // namespace

// Every period of a fortnight given twice, and one stray time stamp a year before the start:
// the real tool counts each period once and the stray one not at all, says so, and states the
// figures a separate script computes from the file, with and without hours left out.
void TestCli::periodsCountedOnceWithinTheCampaign() {
    QTemporaryDir dir;
    const QStringList lines = fortnightLines();
    const QString file =
        savedFortnight(dir, "twice.txt",
                       QStringList{"09:00 01/06/2025\t3,6\t96\t4800\t0\t0\t100"} + lines + lines);
    for (const QStringList& options :
         {QStringList{"--calibration-uncertainty", "0"},
          QStringList{"--calibration-uncertainty", "5", "--skip-hours", "4"}}) {
        const QJsonObject expected = independentFigures(file, options);
        QVERIFY2(expected.value("n").toInt() > 300, "the script gave no figures");
        const Run stats = runTool(dir, QStringList{"stats", file, "--json"} + options);
        QCOMPARE(stats.status, 0);
        const QJsonObject got = json(stats.out);
        for (const char* key : {"n", "minutes", "mean_bq_m3", "uncertainty_bq_m3"})
            QVERIFY2(test::agrees(got.value(key).toDouble(), expected.value(key).toDouble(), 1e-9),
                     qPrintable(QStringLiteral("%1: %2, expected %3")
                                    .arg(key)
                                    .arg(got.value(key).toDouble())
                                    .arg(expected.value(key).toDouble())));
        QCOMPARE(got.value("repeated_lines").toInt(), int(lines.size()));
        QCOMPARE(got.value("lines_before_start").toInt(), 1);
        QVERIFY2(stats.err.contains("336 repeated lines (time stamp given by an earlier line)") &&
                     stats.err.contains("1 period ended before the campaign's start"),
                 qPrintable(stats.err));
    }
    const QJsonObject whole = independentFigures(file, {"--calibration-uncertainty", "0"});
    const QString pdf = dir.filePath("rapport.pdf");
    QCOMPARE(
        runTool(dir, {"report", file, "--output", pdf, "--calibration-uncertainty", "0"}).status,
        0);
    const QString words = pdfWords(pdf);
    // The English report, its figures with a decimal point.
    const QString result =
        QStringLiteral("%1±%2Bq/m3")
            .arg(threeDigits(whole.value("mean_bq_m3").toDouble()),
                 threeDigits(whole.value("uncertainty_bq_m3").toDouble()).replace(u',', u'.'));
    for (const QString& said :
         {QStringLiteral("Measuredduration14d"), result, QStringLiteral("336repeatedlines"),
          QStringLiteral("1periodendedbeforethecampaign'sstart")})
        QVERIFY2(words.contains(said), qPrintable(said + " in " + words.left(2000)));
    QVERIFY2(!words.contains("incomplete"), qPrintable(words.left(2000)));
    const QString xlsx = dir.filePath("mesures.xlsx");
    QCOMPARE(runTool(dir, {"export", file, "--format", "xlsx", "--output", xlsx,
                           "--calibration-uncertainty", "0"})
                 .status,
             0);
    QVERIFY(test::agrees(cellValue(unzipped(xlsx, "xl/worksheets/sheet2.xml"), "B11"),
                         whole.value("uncertainty_bq_m3").toDouble(), 1e-9));

    // Imported over the campaign its file-only twin holds, the doubled file adds nothing.
    const QString once = savedFortnight(dir, "once.txt", lines);
    const QString twice = savedFortnight(dir, "twice-only.txt", lines + lines);
    QCOMPARE(runTool(dir, {"archive", "import", once}).status, 0);
    const Run imported = runTool(dir, {"archive", "import", twice});
    QCOMPARE(imported.status, 0);
    QVERIFY2(imported.out.contains("already in campaign 1"), qPrintable(imported.out));
    QVERIFY2(imported.err.contains("336 repeated lines"), qPrintable(imported.err));
}

// A file whose header or periods no instrument writes is refused by the real tool, naming the
// line and the field; what an editor did to a good one (its mark, its line ends) is read.
void TestCli::filesNoInstrumentWritesRefused() {
    QTemporaryDir dir;
    const QStringList lines = fortnightLines().mid(0, 4);
    const QByteArray good = contentOf(savedFortnight(dir, "good.txt", lines));
    auto saved = [&dir](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path
                                                                                    : QString();
    };
    const QDateTime later = QDateTime::currentDateTime().addDays(4);
    const QString future = savedFortnight(
        dir, "future.txt",
        {lines.first(), later.toString("HH:mm dd/MM/yyyy") + "\t3,6\t16\t800\t0\t0\t20"});
    const Run importFuture = runTool(dir, {"archive", "import", future});
    QCOMPARE(importFuture.status, 9);
    QVERIFY2(importFuture.err.contains("Line 14") && importFuture.err.contains("column 1") &&
                 importFuture.err.contains(later.toString("HH:mm dd/MM/yyyy")),
             qPrintable(importFuture.err));
    const QString noCoefficient =
        saved("zero.txt", QByteArray(good).replace("Coeff. Radon : 50", "Coeff. Radon : 0"));
    const Run zero = runTool(dir, {"stats", noCoefficient});
    QCOMPARE(zero.status, 1);
    QVERIFY2(zero.err.contains("Line 3") && zero.err.contains("Radon coeff."),
             qPrintable(zero.err));

    const QString edited =
        saved("edited.txt", "\xEF\xBB\xBF" + fromWindows1252(good).toUtf8().replace("\r\n", "\r"));
    const Run read = runTool(dir, {"stats", edited, "--json"});
    QCOMPARE(read.status, 0);
    QCOMPARE(json(read.out).value("n").toInt(), 4);
}
