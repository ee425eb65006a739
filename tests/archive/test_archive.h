#pragma once

#include "../app/smalltmpfs.h"
#include "archive/archiving.h"
#include "archive/qualitycontrol.h"
#include "archivefixture.h"
#include "cli/cli.h"
#include "cli/toolrun.h"
#include "common/readback.h"
#include "figures/campaign.h"
#include "formats/resultfile.h"
#include "operations/recovery.h"
#include "sim/simport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <functional>

Q_DECLARE_METATYPE(nivalis::Fault)

namespace nivalis::test {

// Shared by several files of the archive's cases.
inline const QString Com = QStringLiteral("COM3");

// The tool against an instrument on COM3, archiving into the test's database.
struct Bench {
    SimPort port;
    SimInstrument* instrument = nullptr;
    ArchiveSettings archive;
    QString recoveryPath;
    Regional regional = Regional::french();
    QStringList passwords; // answers to the maintenance password's prompt, in order
    QString installationProblem;
    std::optional<double> laboratoryCalibration; // the installation's [Laboratory] default
    QString reportPrefix;                        // [Laboratory] ReportPrefix
    QString signingCertificate;                  // [Laboratory] SigningCertificate

    Run run(const QStringList& arguments) {
        return test::runTool(arguments, [this](QTextStream& out, QTextStream& err) {
            CliEnvironment environment{port,
                                       out,
                                       err,
                                       Timings::fast(),
                                       regional,
                                       false,
                                       test::answersFrom(passwords),
                                       test::isShippedPassword,
                                       recoveryPath,
                                       installationProblem,
                                       false,
                                       archive,
                                       {},
                                       {}};
            environment.laboratoryCalibrationUncertainty = laboratoryCalibration;
            environment.laboratoryReportPrefix = reportPrefix;
            environment.laboratorySigningCertificate = signingCertificate;
            environment.calibrationRegister = calibrationRegisterOf(archive);
            return environment;
        });
    }
};

QJsonArray listed(Bench& bench, const QStringList& options = {});

QStringList instrumentsOf(const QJsonArray& campaigns);

// A hundred hourly periods of the same count of impulses: C = 50 x (impulses - 4) Bq/m3.
ArchivedDownload roomDownload(const QString& number, int startHour, int impulses);

// The same, 3 impulses a period: y = -50 Bq/m3, each line's concentration 0, the mean 0.
ArchivedDownload belowBackground(const QString& number, int startHour);

// What a listing says of a campaign, field by field.
// A campaign of hourly periods of a coefficient of 1 and no background, from its start hour:
// each period's concentration is its impulses, the mean the impulses over the hours counted.
ArchivedDownload countedDownload(const QString& number, int startHour, const QList<int>& impulses);

// total impulses spread over hours periods, as evenly as whole impulses allow.
QList<int> spread(int total, int hours);

QStringList listedFields(const ArchivedCampaign& c);

QList<QStringList> listedFields(const std::optional<QList<ArchivedCampaign>>& campaigns);

// Three campaigns of instruments 17, 18 and 19, 24, 30 and 36 periods long; the second with
// details and a line in doubt.
QList<QStringList> threeCampaigns(const ArchiveSettings& settings);

// The archive's database changed by hand, as its own client would, outside the program.
bool changedByHand(const ArchiveSettings& settings, const QString& sql);

QString independentSha256(const QByteArray& bytes);

} // namespace nivalis::test

class TestArchive : public QObject {
    Q_OBJECT
private slots:
    void init();
    void storeExtendsAndNeverShrinks();
    void schemaIsVersioned();
    void processesAtOnceLoseAndDoubleNothing_data();
    void processesAtOnceLoseAndDoubleNothing();
    void listFilters_data();
    void listFilters();
    void downloadArchivedByItselfAndExportedAsSaved();
    void downloadCutShortArchivedAsItEnded_data();
    void downloadCutShortArchivedAsItEnded();
    void importNeverReplacesADownload();
    void downloadTakesOverAnImport();
    void fileDifferingFromAFileCampaignIsKeptBeside();
    void twinInstrumentsAreTwoCampaigns();
    void heldLockKeepsTheDownloadPending();
    void listingThatFailsHalfWayIsAnError();
    void listTextCannotBeForged();
    void shownTextsCannotActOnTheTerminal();
    void readOnlyArchive();
    void droppedTableIsSaid();
    void archiveFileSetting();
    void frenchAndEnglishPcsShareOneArchive();
    void registerIsOneInstrumentWhateverTheSeparator();
    void onePackageFolderForEveryProgram();
    void calibrationUncertaintyKeptWithItsHistory();
    void calibrationUncertaintyBehindTheMaintenancePassword();
    void calibrationUncertaintyRange_data();
    void calibrationUncertaintyRange();
    void measurementsNotYetArchived();
    void pendingDownloadsAreKept();
    void listingSurvivesTheThirdSchema();
    void summaryOutOfStepWithItsRow_data();
    void summaryOutOfStepWithItsRow();
    void lostSchemaMarkChangesNothing_data();
    void damagedArchiveIsSetAside_data();
    void damagedArchiveIsSetAside();
    void newArchivePlacedOnlyWhereNoneIs();
    void lostSchemaMarkChangesNothing();
    void thirdSchemaBroughtForward();
    void longListingInOrderOrRefused();
    void wholeDownloadWithErasedSlotsIsNotIncomplete();
    void unreachableArchiveKeepsTheDownloadForLater();
    void importSkipsADamagedFile();
    void detailsEditedByTheTool();
    void instrumentRegisterAndMaintenanceWarning();
    void everyInstrumentOnThePc();
    void surveyOfASite();
    void scheduleKeptWithTheDetails();
    void listedUncertaintyIsTheWholeOne();
    void comparisonCheckAtEachEdge_data();
    void comparisonCheckAtEachEdge();
    void comparisonCheckOverCommonHoursOnly();
    void comparisonCheckRefusals();
    void lowBandJudgedWithoutPercent();
    void checkFrequencyAgainstOneInTen();
    void calibrationsThatFallDue();
    void qualityRecordsKeptInTheTrail();
    void controlChartOfTwentyChecks();
    void trailFindsWhatWasChangedBehindIt_data();
    void trailFindsWhatWasChangedBehindIt();
    void trailSaysWhoChangedWhat();
    void deletionAsksThePasswordAndAReason();
    void reportsIssuedWithTheirNumbers();
    void twentyPcsNeverIssueOneNumberTwice();
    void verifyTellsWhetherAReportStandsAsIssued();
    void downloadAccountIsTheSystems();
    void custodyKeptTracedAndReported();
    void custodyRefusedWhenItCannotBe_data();
    void custodyRefusedWhenItCannotBe();
    void archiveOfTheFourthSchemaGainsCustody();
    void resultFileFoundInTheArchive();
    void signedReportValidByPdfsig();

private:
    // The built tool, run as a user runs it, beside an installation file naming this archive.
    nivalis::test::Run tool(const QStringList& arguments);
    nivalis::test::Bench& bench();

    QTemporaryDir dir_;
    nivalis::ArchiveSettings settings_;
    std::unique_ptr<nivalis::test::Bench> bench_;
};
