#pragma once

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

namespace nivalis::test {

// Shared by several files of the tool's cases.
inline const QString Com = QStringLiteral("COM3");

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
QString clockToday();

QJsonObject json(const QString& text);

Fault fault(char command, Fault::Action action, const QByteArray& bytes = {});

// A saved campaign of four hourly periods: 10, 12, 9 and 11 impulses with a coefficient of 50
// and a background of 4 c/h, that is 300, 400, 250 and 350 Bq/m3.
QString savedCampaign(const QTemporaryDir& dir, const QStringList& lines = {},
                      const QString& number = QStringLiteral("17"));

// A part of an .xlsx file (a zip of XML), as unzip gives it.
QString unzipped(const QString& path, const QString& member);

// A figure as the report prints it: three significant digits, whole from 100 up.
QString threeDigits(double value);

// The number a sheet's XML holds in a cell; NaN when the cell has none.
double cellValue(const QString& sheet, const QString& cell);

} // namespace nivalis::test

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
