#include "../app/smalltmpfs.h"
#include "archive/archiving.h"
#include "archive/qualitycontrol.h"
#include "archivefixture.h"
#include "figures/campaign.h"
#include "cli/cli.h"
#include "cli/toolrun.h"
#include "common/readback.h"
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

using namespace nivalis;

Q_DECLARE_METATYPE(nivalis::Fault)

namespace {

const QString Com = QStringLiteral("COM3");

using test::contentOf;
using test::pdfWords;
using test::Run;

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

QJsonArray listed(Bench& bench, const QStringList& options = {}) {
    const Run run = bench.run(QStringList{"archive", "list", "--json"} + options);
    if (run.status != 0)
        qWarning() << run.err;
    return QJsonDocument::fromJson(run.out.toUtf8()).object().value("campaigns").toArray();
}

QStringList instrumentsOf(const QJsonArray& campaigns) {
    QStringList numbers;
    for (const QJsonValue& campaign : campaigns)
        numbers << QString::number(campaign.toObject().value("instrument").toDouble());
    return numbers;
}

// The warnings Qt's SQL drivers print while `step` runs.
QStringList driverWarnings(const std::function<void()>& step) {
    static QStringList caught;
    caught.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtWarningMsg || type == QtCriticalMsg)
                caught << message;
        });
    step();
    qInstallMessageHandler(previous);
    return caught;
}

// A hundred hourly periods of the same count of impulses: C = 50 x (impulses - 4) Bq/m3.
ArchivedDownload roomDownload(const QString& number, int startHour, int impulses) {
    ArchivedDownload download = makeDownload(number, startHour, 100, true);
    for (QString& line : download.lines) {
        QStringList cells = line.split(u'\t');
        cells[3] = QString::number(50 * (impulses - 4));
        cells[6] = QString::number(impulses);
        line = cells.join(u'\t');
    }
    download.measurements = measurementsOfLines(download.lines);
    return download;
}

// The same, 3 impulses a period: y = -50 Bq/m3, each line's concentration 0, the mean 0.
ArchivedDownload belowBackground(const QString& number, int startHour) {
    ArchivedDownload download = roomDownload(number, startHour, 3);
    for (QString& line : download.lines)
        line.replace(QStringLiteral("\t-50\t"), QStringLiteral("\t0\t"));
    download.measurements = measurementsOfLines(download.lines);
    return download;
}

// What a listing says of a campaign, field by field.
// A campaign of hourly periods of a coefficient of 1 and no background, from its start hour:
// each period's concentration is its impulses, the mean the impulses over the hours counted.
ArchivedDownload countedDownload(const QString& number, int startHour, const QList<int>& impulses) {
    ArchivedDownload download = makeDownload(number, startHour, int(impulses.size()), true);
    download.header.Coefficient = "1";
    download.header.Background = "0";
    const QDateTime start(QDate(2025, 2, 1), QTime(0, 0));
    download.lines.clear();
    for (qsizetype i = 0; i < impulses.size(); ++i)
        download.lines << start.addSecs((startHour + i + 1) * 3600)
                                  .toString(QStringLiteral("HH:mm dd/MM/yyyy")) +
                              QStringLiteral("\t3,6\t%1\t%1\t0\t0\t%1").arg(impulses.at(i));
    download.parameters = parametersOf(download.header);
    download.measurements = measurementsOfLines(download.lines);
    return download;
}

// total impulses spread over hours periods, as evenly as whole impulses allow.
QList<int> spread(int total, int hours) {
    QList<int> impulses;
    for (int i = 0; i < hours; ++i)
        impulses << total / hours + (i < total % hours ? 1 : 0);
    return impulses;
}

QStringList listedFields(const ArchivedCampaign& c) {
    QStringList fields{QString::number(c.id),
                       c.instrumentNumber,
                       QString::number(c.instrumentType),
                       c.campaignStart,
                       c.firstPeriod.toString(Qt::ISODate),
                       c.lastPeriod.toString(Qt::ISODate),
                       QString::number(c.periods),
                       QString::number(c.mean.value_or(-1), 'g', 17),
                       QString::number(c.primary.value_or(-1), 'g', 17),
                       QString::number(c.uncertainty.value_or(-1), 'g', 17),
                       QString::number(c.announced),
                       QString::number(c.received),
                       QString::number(int(c.complete)),
                       QString::number(int(c.outcome)),
                       QString::number(c.doubtfulLine),
                       c.downloadedAt.toString(Qt::ISODate),
                       c.host,
                       c.account,
                       c.maintenanceDate,
                       c.sourceFile};
    for (const DetailField& detail : DetailFields)
        fields << c.details.*detail.text;
    return fields;
}

QList<QStringList> listedFields(const std::optional<QList<ArchivedCampaign>>& campaigns) {
    QList<QStringList> all;
    for (const ArchivedCampaign& c : campaigns.value_or(QList<ArchivedCampaign>{}))
        all << listedFields(c);
    return all;
}

// Three campaigns of instruments 17, 18 and 19, 24, 30 and 36 periods long; the second with
// details and a line in doubt.
QList<QStringList> threeCampaigns(const ArchiveSettings& settings) {
    Archive archive(settings);
    if (!archive.open())
        return {};
    archive.store(makeDownload("17", 0, 24, true));
    ArchivedDownload doubtful = makeDownload("18", 100, 30, false, 40);
    doubtful.outcome = DownloadOutcome::Inconsistent;
    doubtful.doubtfulLine = 12;
    if (!archive.setDetails(archive.store(doubtful).id, {"Mairie", "1 place", "Cave", "Ville",
                                                         "Ana", "sec", "lun.-ven. 08:00-18:00"}))
        return {};
    archive.store(makeDownload("19", 300, 36, true));
    return listedFields(archive.list());
}

} // namespace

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
    void listTextCannotBeForged();
    void listingThatFailsHalfWayIsAnError();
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
    Run tool(const QStringList& arguments);
    Bench& bench();

    QTemporaryDir dir_;
    ArchiveSettings settings_;
    std::unique_ptr<Bench> bench_;
};

void TestArchive::init() {
    QVERIFY(dir_.isValid());
    settings_ = testSettings(dir_.filePath("archive.sqlite"));
    settings_.pendingFolder = dir_.filePath("pending");
    QDir(settings_.pendingFolder).removeRecursively();
    QVERIFY(dropTables(settings_));
    bench_.reset();
}

Bench& TestArchive::bench() {
    if (!bench_) {
        bench_ = std::make_unique<Bench>();
        bench_->port.addSilentPort("COM1");
        bench_->instrument = &bench_->port.addInstrument(Com, SimInstrument::plausible());
        bench_->archive = settings_;
        bench_->recoveryPath = dir_.filePath("download-in-progress.txt");
    }
    return *bench_;
}

void TestArchive::storeExtendsAndNeverShrinks() {
    Archive archive(settings_, Regional::french());
    QVERIFY2(archive.open(), qPrintable(archive.error()));
    const ArchivedDownload first = makeDownload("17", 0, 100, false, 150);
    const Archive::StoreResult added = archive.store(first);
    QCOMPARE(added.outcome, Archive::Stored::Added);
    QVERIFY(archive.setDetails(added.id, {"Mairie", "1 place", "Cave", "Ville", "Ana", "sec"}));

    // Shorter, interrupted, or the same again: nothing changes.
    for (const ArchivedDownload& again : {makeDownload("17", 0, 60, true), first}) {
        const Archive::StoreResult kept = archive.store(again);
        QCOMPARE(kept.outcome, Archive::Stored::Kept);
        QCOMPARE(kept.id, added.id);
        const std::optional<ArchivedDownload> stored = archive.download(added.id);
        QVERIFY(stored);
        QCOMPARE(stored->lines, first.lines);
        QCOMPARE(stored->records, first.records);
        QVERIFY(!stored->complete());
    }

    // Longer: the whole campaign is replaced, its details stay.
    const ArchivedDownload longer = makeDownload("17", 0, 150, true);
    QCOMPARE(archive.store(longer).outcome, Archive::Stored::Extended);
    const std::optional<ArchivedDownload> stored = archive.download(added.id);
    QVERIFY(stored);
    QCOMPARE(stored->lines, longer.lines);
    QCOMPARE(stored->records, longer.records);
    QCOMPARE(stored->parameterBlock, longer.parameterBlock);
    QCOMPARE(stored->header.Comment, longer.header.Comment);
    QCOMPARE(stored->header.MaintenanceDate, longer.header.MaintenanceDate);
    QCOMPARE(stored->header.TypeIndex, 1);
    QCOMPARE(stored->host, longer.host);
    QCOMPARE(stored->account, longer.account);
    QCOMPARE(stored->downloadedAt, longer.downloadedAt);
    QVERIFY(stored->complete());

    const std::optional<QList<ArchivedCampaign>> all = archive.list();
    QVERIFY(all);
    QCOMPARE(all->size(), 1);
    const ArchivedCampaign& campaign = all->first();
    QCOMPARE(campaign.received, 150);
    QCOMPARE(campaign.periods, 150);
    QCOMPARE(campaign.details.room, QStringLiteral("Cave"));
    QCOMPARE(campaign.firstPeriod, QDateTime(QDate(2025, 2, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(campaign.lastPeriod, QDateTime(QDate(2025, 2, 7), QTime(6, 0), Qt::UTC));
    QVERIFY(campaign.mean && campaign.uncertainty);

    // Another start of the same instrument is another campaign.
    QCOMPARE(archive.store(makeDownload("17", 200, 5, true)).outcome, Archive::Stored::Added);
    QCOMPARE(archive.list()->size(), 2);
}

void TestArchive::schemaIsVersioned() {
    for (int run = 0; run < 2; ++run) {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
    }
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("5", 0, 3, true)).outcome == Archive::Stored::Added);
    }
    {
        QSqlDatabase db = directConnection(settings_, "look");
        QVERIFY(db.open());
        QSqlQuery query(db);
        // One row for each version the archive went through.
        QVERIFY(query.exec("SELECT version FROM schema_version ORDER BY version"));
        for (int version = 1; version <= Archive::SchemaVersion; ++version) {
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), version);
        }
        QVERIFY(!query.next());
        // A later program's database is left alone.
        QVERIFY(query.exec("UPDATE schema_version SET version = 99"));
    }
    QSqlDatabase::removeDatabase("look");
    Archive archive(settings_);
    QVERIFY(!archive.open());
    QVERIFY2(archive.error().contains("99"), qPrintable(archive.error()));
}

void TestArchive::processesAtOnceLoseAndDoubleNothing_data() {
    QTest::addColumn<int>("processes");
    QTest::addColumn<int>("Count");
    QTest::newRow("two") << 2 << 40;
    // Those that find the trail missing make it in turn while the first already archive.
    QTest::newRow("twenty") << 20 << 5;
}

void TestArchive::processesAtOnceLoseAndDoubleNothing() {
    QFETCH(int, processes);
    QFETCH(int, Count);
    // The schema too is created by the workers themselves, at once.
    QList<std::shared_ptr<QProcess>> workers;
    for (int worker = 0; worker < processes; ++worker) {
        auto process = std::make_shared<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(NIVALIS_ARCHIVE_WORKER,
                       {QString::number(worker), QString::number(Count), settings_.file});
        workers << process;
    }
    for (const auto& process : workers) {
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }
    Archive archive(settings_);
    QVERIFY(archive.open());
    const std::optional<QList<ArchivedCampaign>> all = archive.list();
    QVERIFY(all);
    QCOMPARE(all->size(), (1 + processes) * Count);
    QSet<QString> numbers;
    for (const ArchivedCampaign& campaign : *all) {
        numbers << campaign.instrumentNumber;
        // A shared campaign holds the longest download, whichever came first.
        QCOMPARE(campaign.received, campaign.instrumentNumber.toInt() < 1000 ? 19 + processes : 10);
    }
    QCOMPARE(numbers.size(), (1 + processes) * Count);
}

void TestArchive::listFilters_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("instruments");
    QTest::newRow("all") << QStringList{} << QStringList{"11", "12", "13"};
    QTest::newRow("instrument") << QStringList{"--instrument", "12"} << QStringList{"12"};
    QTest::newRow("site, any case") << QStringList{"--site", "JULES"} << QStringList{"11", "13"};
    QTest::newRow("site, accented capital") << QStringList{"--site", "École"} << QStringList{"11"};
    QTest::newRow("site, accented in capitals")
        << QStringList{"--site", "ÉCOLE JULES"} << QStringList{"11"};
    QTest::newRow("wildcards are letters") << QStringList{"--site", "%"} << QStringList{};
    QTest::newRow("client") << QStringList{"--client", "mair"} << QStringList{"13"};
    QTest::newRow("technician") << QStringList{"--technician", "Bob"} << QStringList{"12"};
    QTest::newRow("from") << QStringList{"--from", "11/02/2025"} << QStringList{"12", "13"};
    QTest::newRow("to, inclusive") << QStringList{"--to", "2025-02-11"} << QStringList{"11", "12"};
    QTest::newRow("to, the last day there is")
        << QStringList{"--to", "31/12/9999"} << QStringList{"11", "12", "13"};
    QTest::newRow("from, the first day there is")
        << QStringList{"--from", "01/01/0001", "--to", "2025-02-01"} << QStringList{"11"};
    QTest::newRow("together") << QStringList{"--site", "jules", "--from", "11/02/2025"}
                              << QStringList{"13"};
}

void TestArchive::listFilters() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, instruments);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const QList<std::pair<ArchivedDownload, CampaignDetails>> campaigns{
            {makeDownload("11", 0, 5, true), {"École Jules Ferry", "", "", "Privé", "Ana", ""}},
            {makeDownload("12", 240, 5, true), {"Gare", "", "", "SNCF", "Bob", ""}},
            {makeDownload("13", 500, 5, true), {"Collège Jules Verne", "", "", "Mairie", "", ""}},
        };
        for (const auto& [download, details] : campaigns)
            QVERIFY(archive.setDetails(archive.store(download).id, details));
    }
    QCOMPARE(instrumentsOf(listed(bench(), options)), instruments);
}

void TestArchive::downloadArchivedByItselfAndExportedAsSaved() {
    Bench& b = bench();
    const QString saved = dir_.filePath("saved.txt");
    QCOMPARE(b.run({"download", "--port", Com, "--output", saved}).status, 0);
    QCOMPARE(b.run({"download", "--port", Com, "--output", dir_.filePath("again.txt")}).status, 0);

    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 1);
    const QJsonObject campaign = campaigns.first().toObject();
    QCOMPARE(campaign.value("received").toInt(), 336);
    QCOMPARE(campaign.value("complete").toBool(), true);
    const QString id = QString::number(campaign.value("id").toInteger());

    const QString exported = dir_.filePath("exported.txt");
    const Run run = b.run({"archive", "export", id, "--output", exported});
    QCOMPARE(run.status, 0);
    QCOMPARE(contentOf(exported), contentOf(saved));
    QVERIFY(!contentOf(saved).isEmpty());

    // The instrument's bytes themselves: its block, and its memory record for record.
    Archive archive(settings_);
    QVERIFY(archive.open());
    const std::optional<ArchivedDownload> stored = archive.download(id.toLongLong());
    QVERIFY(stored);
    QCOMPARE(stored->parameterBlock, b.instrument->block());
    QCOMPARE(stored->records, b.instrument->memory());
}

void TestArchive::downloadCutShortArchivedAsItEnded_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("received");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("doubtfulLine");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("reported");
    QTest::newRow("link lost") << Fault{0x06, 5, Fault::Vanish, 0, {}} << 57 << "incomplete" << 0
                               << "incomplète (57/130)"
                               << "57mesuresreçuessur130annoncées";
    QTest::newRow("stray bytes") << Fault{0x06, 4, Fault::Append, 0, QByteArray(140, 0)} << 41
                                 << "inconsistent" << 42
                                 << "incohérente à partir de la ligne 42 (41/130)"
                                 << "lignesendouteàpartirdelaligne42";
}

void TestArchive::downloadCutShortArchivedAsItEnded() {
    QFETCH(Fault, fault);
    QFETCH(int, received);
    QFETCH(QString, outcome);
    QFETCH(int, doubtfulLine);
    QFETCH(QString, listed);
    Bench& b = bench();
    *b.instrument = SimInstrument::plausible(QDateTime::currentDateTime(), 130);
    b.port.faults(Com).add(fault);
    const Run cut = b.run({"download", "--port", Com, "--output", dir_.filePath("cut.txt")});
    QVERIFY(cut.status == int(DownloadIncomplete) || cut.status == int(DownloadInconsistent));
    const QJsonArray campaigns = ::listed(b);
    QCOMPARE(campaigns.size(), 1);
    const QJsonObject campaign = campaigns.first().toObject();
    QCOMPARE(campaign.value("complete").toBool(), false);
    QCOMPARE(campaign.value("received").toInt(), received);
    QCOMPARE(campaign.value("announced").toInt(), 130);
    QCOMPARE(campaign.value("outcome").toString(), outcome);
    QCOMPARE(campaign.value("doubtful_line").toInt(), doubtfulLine);
    const Run text = b.run({"archive", "list"});
    QVERIFY2(text.out.contains(u'\t' + listed + u'\t'), qPrintable(text.out));
    const Run shown = b.run({"archive", "show", "1"});
    QVERIFY2(shown.out.contains(listed + u'\n'), qPrintable(shown.out));
    // The report made from the archive says it too.
    QFETCH(QString, reported);
    const QString pdf = dir_.filePath("cut.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", pdf}).status, 0);
    QVERIFY2(pdfWords(pdf).contains(reported), qPrintable(pdfWords(pdf)));
}

// A whole download whose memory held erased slots has fewer lines than its count, and lacks
// nothing: its report says no incomplete download; an interrupted one of the same lines does.
void TestArchive::wholeDownloadWithErasedSlotsIsNotIncomplete() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("41", 0, 60, true, 63)).outcome ==
                Archive::Stored::Added);
        QVERIFY(archive.store(makeDownload("42", 0, 60, false, 63)).outcome ==
                Archive::Stored::Added);
    }
    Bench& b = bench();
    const QString whole = dir_.filePath("whole.pdf");
    const QString cut = dir_.filePath("cut.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", whole}).status, 0);
    QCOMPARE(b.run({"report", "--archive", "2", "--output", cut}).status, 0);
    QVERIFY(!pdfWords(whole).contains("Lectureincomplète"));
    QVERIFY2(pdfWords(cut).contains("60mesuresreçuessur63annoncées"), qPrintable(pdfWords(cut)));
}

void TestArchive::unreachableArchiveKeepsTheDownloadForLater() {
    Bench& b = bench();
    // A file where the archive's folder should be: nothing can be opened there.
    QFile blocker(dir_.filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    b.archive = ArchiveSettings{};
    b.archive.file = dir_.filePath("not-a-folder/archive.sqlite");
    b.archive.pendingFolder = settings_.pendingFolder;
    const QString saved = dir_.filePath("saved.txt");
    const Run offline = b.run({"download", "--port", Com, "--output", saved});
    QCOMPARE(offline.status, 0); // the download and its file as ever
    QVERIFY2(offline.err.contains("sera au prochain démarrage"), qPrintable(offline.err));
    QCOMPARE(pendingCount(settings_.pendingFolder), 1);
    QVERIFY(!contentOf(saved).isEmpty());

    // The next start that reaches the archive brings it in, once.
    b.archive = settings_;
    const Run next = b.run({"archive", "list"});
    QCOMPARE(next.status, 0);
    QVERIFY2(next.err.contains("archivés : 1"), qPrintable(next.err));
    QCOMPARE(pendingCount(settings_.pendingFolder), 0);
    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 1);
    const QString exported = dir_.filePath("exported.txt");
    const QString id = QString::number(campaigns.first().toObject().value("id").toInteger());
    QCOMPARE(b.run({"archive", "export", id, "--output", exported}).status, 0);
    QCOMPARE(contentOf(exported), contentOf(saved));
}

void TestArchive::importSkipsADamagedFile() {
    auto write = [this](const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return file.fileName();
    };
    const ArchivedDownload one = makeDownload("21", 0, 4, true);
    const ArchivedDownload two = makeDownload("22", 0, 3, false, 9);
    const QString first = write("first.txt", buildResultFile(one.header, one.lines));
    QByteArray damagedBytes = buildResultFile(two.header, two.lines);
    damagedBytes.replace("\t300\t", "\tabc\t");
    const QString damaged = write("damaged.txt", damagedBytes);
    const QString second = write("second.txt", buildResultFile(two.header, two.lines));

    Bench& b = bench();
    const Run run = b.run({"archive", "import", first, damaged, second});
    QCOMPARE(run.status, int(SomeFilesRefused));
    QVERIFY2(run.err.startsWith(damaged + " : ") && run.err.contains("13"), qPrintable(run.err));
    QCOMPARE(run.out.count('\n'), 2);
    const QJsonArray campaigns = listed(b);
    QCOMPARE(instrumentsOf(campaigns), (QStringList{"21", "22"}));
    QCOMPARE(campaigns.at(1).toObject().value("complete").toBool(), false);

    // Imported again: nothing doubles; an export writes the same bytes.
    QCOMPARE(b.run({"archive", "import", first}).status, 0);
    QCOMPARE(listed(b).size(), 2);
    const QString exported = dir_.filePath("exported.txt");
    const QString id = QString::number(campaigns.first().toObject().value("id").toInteger());
    QCOMPARE(b.run({"archive", "export", id, "--output", exported}).status, 0);
    QCOMPARE(contentOf(exported), contentOf(first));
}

void TestArchive::detailsEditedByTheTool() {
    Bench& b = bench();
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("31", 0, 4, true)).id, 1);
    }
    QCOMPARE(b.run({"archive", "details", "1", "--site", "Mairie", "--client", "Ville", "--notes",
                    "l'ancienne cave ; 50% humide"})
                 .status,
             0);
    QCOMPARE(b.run({"archive", "details", "1", "--technician", "Zoé", "--room", "2e étage",
                    "--address", "1 rue Haute"})
                 .status,
             0);
    const QJsonObject campaign = listed(b).first().toObject();
    QCOMPARE(campaign.value("site").toString(), QStringLiteral("Mairie"));
    QCOMPARE(campaign.value("client").toString(), QStringLiteral("Ville"));
    QCOMPARE(campaign.value("technician").toString(), QStringLiteral("Zoé"));
    QCOMPARE(campaign.value("room").toString(), QStringLiteral("2e étage"));
    QCOMPARE(campaign.value("address").toString(), QStringLiteral("1 rue Haute"));
    QCOMPARE(campaign.value("notes").toString(), QStringLiteral("l'ancienne cave ; 50% humide"));

    const Run missing = b.run({"archive", "details", "2", "--site", "x"});
    QCOMPARE(missing.status, int(InstrumentFailed));
    QVERIFY(missing.err.contains("Aucune campagne n° 2"));
    QCOMPARE(b.run({"archive", "show", "abc"}).status, int(BadUsage));
}

void TestArchive::instrumentRegisterAndMaintenanceWarning() {
    // Instrument 17 maintained on 01/01/2024, recalibrated and maintained again on 01/03/2025.
    ArchivedDownload due = makeDownload("17", 0, 3, true); // 01/02/2025: 13 months after
    due.header.MaintenanceDate = "01/01/2024";
    due.parameters = parametersOf(due.header);
    ArchivedDownload onTime = makeDownload("17", -24 * 40, 3, true); // 23/12/2024: 12 months
    onTime.header.MaintenanceDate = "01/01/2024";
    onTime.parameters = parametersOf(onTime.header);
    ArchivedDownload recalibrated = makeDownload("17", 24 * 40, 3, true);
    recalibrated.header.MaintenanceDate = "01/03/2025";
    recalibrated.header.Coefficient = "52";
    recalibrated.parameters = parametersOf(recalibrated.header);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        for (const ArchivedDownload& download :
             {due, onTime, recalibrated, makeDownload("18", 0, 3, true)})
            QCOMPARE(archive.store(download).outcome, Archive::Stored::Added);
    }
    Bench& b = bench();
    QList<bool> overdue;
    for (const QJsonValue& campaign : listed(b, {"--instrument", "17"}))
        overdue << campaign.toObject().value("maintenance_overdue").toBool();
    QCOMPARE(overdue, (QList<bool>{false, true, false}));
    const Run shown = b.run({"archive", "show", "1"});
    QVERIFY2(shown.out.contains("plus de douze mois après la maintenance du 01/01/2024"),
             qPrintable(shown.out));
    QVERIFY(!b.run({"archive", "show", "2"}).out.contains("douze mois"));

    const Run run = b.run({"archive", "instruments", "--instrument", "17", "--json"});
    QCOMPARE(run.status, 0);
    const QJsonArray seen =
        QJsonDocument::fromJson(run.out.toUtf8()).object().value("instruments").toArray();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0).toObject().value("coefficient"), QJsonValue(50));
    QCOMPARE(seen.at(0).toObject().value("maintenance_date").toString(),
             QStringLiteral("2024-01-01"));
    QCOMPARE(seen.at(0).toObject().value("campaigns").toInt(), 2);
    QCOMPARE(seen.at(0).toObject().value("first_campaign").toString(),
             QStringLiteral("2024-12-23T00:00:00"));
    QCOMPARE(seen.at(1).toObject().value("coefficient"), QJsonValue(52));
    QCOMPARE(seen.at(1).toObject().value("campaigns").toInt(), 1);
}

void TestArchive::everyInstrumentOnThePc() {
    Bench& b = bench();
    // A second instrument, of another number, after a port where nothing answers, and a third
    // whose battery is low.
    b.port.addSilentPort("COM4");
    SimInstrument& second = b.port.addInstrument("COM5", SimInstrument::plausible());
    QByteArray block = second.block();
    block[28] = char(quint8(block[28]) + 1);
    second.setBlock(block);
    b.port.addInstrument("COM6", SimInstrument::plausible()).setStatus(1);

    const Run detected = b.run({"detect", "--all", "--json"});
    QCOMPARE(detected.status, 0);
    QCOMPARE(detected.out, QStringLiteral("{\"instruments\":[{\"battery_low\":false,\"port\":"
                                          "\"COM3\",\"status\":0},{\"battery_low\":false,"
                                          "\"port\":\"COM5\",\"status\":0},{\"battery_low\":"
                                          "true,\"port\":\"COM6\",\"status\":1}]}\n"));

    // The second instrument's link is lost in the middle: the worst status is its own.
    b.port.faults("COM5").add({0x06, 5, Fault::Vanish, 0, {}});
    QTemporaryDir output;
    const Run run = b.run({"download", "--all", "--output-dir", output.path()});
    QCOMPARE(run.status, int(DownloadIncomplete));
    const QStringList printed = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(printed.size(), 4);
    QVERIFY2(printed.at(0).startsWith("COM3 : instrument ") &&
                 printed.at(0).contains("336/336 mesures ; enregistrées dans"),
             qPrintable(printed.at(0)));
    QVERIFY2(printed.at(1).contains("Lecture incomplète"), qPrintable(printed.at(1)));
    QVERIFY(printed.at(2).startsWith("COM6 : tension pile trop faible"));
    QCOMPARE(printed.at(3), QStringLiteral("3 instruments : 1 téléchargés entièrement, 2 avec un "
                                           "problème"));
    QCOMPARE(QDir(output.path()).entryList(QDir::Files).size(), 2);
    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 2);
    QCOMPARE(campaigns.at(0).toObject().value("complete").toBool() +
                 campaigns.at(1).toObject().value("complete").toBool(),
             1);
}

QByteArray withLine(QByteArray file, int line, const QByteArray& replacement) {
    QList<QByteArray> rows = file.split('\n');
    const int row = 12 + line - 1; // the twelve rows of the header come first
    if (row < rows.size() - 1)
        rows[row] = replacement + '\r';
    else
        rows.insert(rows.size() - 1, replacement + '\r');
    return rows.join('\n');
}

void TestArchive::importNeverReplacesADownload() {
    Bench& b = bench();
    const QString saved = dir_.filePath("saved.txt");
    QCOMPARE(b.run({"download", "--port", Com, "--output", saved}).status, 0);
    // The technician's copies: one line added at the end, one line changed in the middle.
    // The technician's copies: one line added at the end, one line changed in the middle, the
    // coefficient changed in the header.
    const QList<std::pair<QString, int>> copies{
        {"copie-longue.txt", 337}, {"copie-changée.txt", 5}, {"copie-coefficient.txt", 0}};
    for (const auto& [name, line] : copies) {
        QFile copy(dir_.filePath(name));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        QByteArray edited = contentOf(saved);
        if (line > 0)
            edited = withLine(edited, line, "09:00 01/01/2026\t3,6\t6\t300\t0\t0\t10");
        else
            edited.replace("Coeff. Radon : ", "Coeff. Radon : 1");
        copy.write(edited);
        copy.close();
        const Run run = b.run({"archive", "import", copy.fileName()});
        QCOMPARE(run.status, 0);
        const QString said = line > 0 ? QStringLiteral("%1 : diffère de la campagne 1 à partir de "
                                                       "la ligne de mesure %2")
                                            .arg(copy.fileName())
                                            .arg(line)
                                      : QStringLiteral("%1 : ses réglages (version, coefficient, "
                                                       "bruit de fond, période) diffèrent de ceux "
                                                       "de la campagne 1")
                                            .arg(copy.fileName());
        QVERIFY2(run.err.contains(said), qPrintable(run.err + run.out));
    }
    // The campaign is still the instrument's, and each copy is kept beside it by its name.
    QCOMPARE(listed(b).size(), 1);
    Archive archive(settings_, Regional::french());
    QVERIFY(archive.open());
    const std::optional<ArchivedDownload> stored = archive.download(1);
    QVERIFY(stored);
    QCOMPARE(stored->lines.size(), 336);
    QCOMPARE(stored->records, b.instrument->memory());
    QCOMPARE(stored->parameterBlock, b.instrument->block());
    const Run shown = b.run({"archive", "show", "1", "--json"});
    const QJsonArray beside =
        QJsonDocument::fromJson(shown.out.toUtf8()).object().value("files_kept_beside").toArray();
    QCOMPARE(beside.size(), 3);
    QCOMPARE(beside.at(0).toObject().value("file").toString(), copies.at(0).first);
    QCOMPARE(beside.at(0).toObject().value("lines").toInt(), 337);
    QCOMPARE(beside.at(1).toObject().value("file").toString(), copies.at(1).first);
    const QString exported = dir_.filePath("exported.txt");
    QCOMPARE(b.run({"archive", "export", "1", "--output", exported}).status, 0);
    QCOMPARE(contentOf(exported), contentOf(saved));
}

void TestArchive::downloadTakesOverAnImport() {
    Bench& b = bench();
    const QString saved = dir_.filePath("saved.txt");
    QCOMPARE(b.run({"download", "--port", Com, "--output", saved}).status, 0);
    // A PC whose archive knew the campaign only from its file.
    QVERIFY(dropTables(settings_));
    QCOMPARE(b.run({"archive", "import", saved}).status, 0);
    const QJsonObject imported = listed(b).first().toObject();
    QCOMPARE(imported.value("source_file").toString(), QStringLiteral("saved.txt"));

    QCOMPARE(b.run({"download", "--port", Com, "--output", dir_.filePath("again.txt")}).status, 0);
    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 1);
    QCOMPARE(campaigns.first().toObject().value("source_file").toString(), QString());
    const Run shown = b.run({"archive", "show", "1", "--json"});
    const QJsonObject campaign = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    QCOMPARE(campaign.value("records").toInt(), 336);
    QCOMPARE(campaign.value("parameter_block").toString(),
             QString::fromLatin1(b.instrument->block().toHex()));
    // Nothing imported is lost.
    const QJsonArray beside = campaign.value("files_kept_beside").toArray();
    QCOMPARE(beside.size(), 1);
    QCOMPARE(beside.first().toObject().value("file").toString(), QStringLiteral("saved.txt"));
    QCOMPARE(beside.first().toObject().value("lines").toInt(), 336);
}

// A campaign known from files alone: a file whose lines begin it but whose settings are other
// is not "already in" it, whichever file came first; it is kept beside it.
void TestArchive::fileDifferingFromAFileCampaignIsKeptBeside() {
    auto written = [this](const QString& name, const ArchivedDownload& download) {
        QFile file(dir_.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(buildResultFile(download.header, download.lines));
        return file.fileName();
    };
    ArchivedDownload otherCoefficient = makeDownload("17", 0, 100, true);
    otherCoefficient.header.Coefficient = "51";
    const QStringList files{written("court.txt", makeDownload("17", 0, 100, true)),
                            written("long.txt", makeDownload("17", 0, 200, true)),
                            written("court-51.txt", otherCoefficient),
                            written("court-encore.txt", makeDownload("17", 0, 100, true))};
    Bench& b = bench();
    QCOMPARE(b.run({"archive", "import", files.at(0), files.at(1)}).status, 0);
    const Run run = b.run({"archive", "import", files.at(2), files.at(3)});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.contains(QStringLiteral("%1 : ses réglages (version, coefficient, bruit de "
                                             "fond, période) diffèrent de ceux de la campagne 1")
                                  .arg(files.at(2))),
             qPrintable(run.err + run.out));
    // A shorter copy with the same settings holds nothing the campaign lacks.
    QVERIFY2(run.out.contains(QStringLiteral("%1 : déjà dans la campagne 1").arg(files.at(3))),
             qPrintable(run.out));
    const QJsonObject shown =
        QJsonDocument::fromJson(b.run({"archive", "show", "1", "--json"}).out.toUtf8()).object();
    QCOMPARE(shown.value("received").toInt(), 200);
    QStringList beside;
    for (const QJsonValue& file : shown.value("files_kept_beside").toArray())
        beside << file.toObject().value("file").toString();
    QCOMPARE(beside, (QStringList{"court.txt", "court-51.txt"}));
    QCOMPARE(listed(b).size(), 1);
}

void TestArchive::twinInstrumentsAreTwoCampaigns() {
    Bench& b = bench();
    // A second instrument with the same block (its number left as it was, the same start
    // minute), whose memory holds other measurements.
    SimInstrument& twin = b.port.addInstrument(
        "COM5", SimInstrument::plausible(QDateTime::currentDateTime().addDays(-3), 300));
    twin.setBlock(b.instrument->block());
    QTemporaryDir output;
    const Run run = b.run({"download", "--all", "--output-dir", output.path()});
    QCOMPARE(run.status, 0);
    QVERIFY2((run.out + run.err).contains("archivé à part"), qPrintable(run.out + run.err));
    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 2);
    QCOMPARE(instrumentsOf(campaigns).at(0), instrumentsOf(campaigns).at(1));
    QList<int> received;
    for (const QJsonValue& campaign : campaigns)
        received << campaign.toObject().value("received").toInt();
    std::sort(received.begin(), received.end());
    QCOMPARE(received, (QList<int>{300, 336}));

    // Downloaded again, each stays itself.
    QCOMPARE(b.run({"download", "--all", "--output-dir", output.path()}).status, 0);
    QCOMPARE(listed(b).size(), 2);
}

// Another program holds the archive locked: the download ends all the same, its file is
// written, and it waits in the pending folder.
void TestArchive::heldLockKeepsTheDownloadPending() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
    }
    Bench& b = bench();
    b.archive.waitMs = 1000;
    const bool postgres = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    const QString connection = QStringLiteral("another session");
    {
        QSqlDatabase other = directConnection(settings_, connection);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        if (postgres) {
            QVERIFY(lock.exec("BEGIN"));
            QVERIFY(lock.exec("LOCK TABLE campaigns IN ACCESS EXCLUSIVE MODE"));
        } else {
            QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        }
        QElapsedTimer clock;
        clock.start();
        const QString saved = dir_.filePath("saved.txt");
        const Run run = b.run({"download", "--port", Com, "--output", saved});
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.contains("sera au prochain démarrage"), qPrintable(run.err));
        // Said in the program's words, not the driver's.
        QVERIFY2(run.err.contains("une autre session tient l'archive verrouillée au-delà de "
                                  "l'attente de 1 s"),
                 qPrintable(run.err));
        QVERIFY2(!run.err.contains("syntax error"), qPrintable(run.err));
        QCOMPARE(pendingCount(settings_.pendingFolder), 1);
        QVERIFY(!contentOf(saved).isEmpty());
        QVERIFY(lock.exec(postgres ? "ROLLBACK" : "COMMIT"));
        other.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QCOMPARE(b.run({"archive", "list"}).status, 0);
    QCOMPARE(pendingCount(settings_.pendingFolder), 0);
    QCOMPARE(listed(b).size(), 1);
}

// A listing is written as it is read: an archive that fails half-way through it (a page of the
// file damaged) is still a failure, not a shorter list.
void TestArchive::listingThatFailsHalfWayIsAnError() {
    if (settings_.backend == ArchiveSettings::Backend::PostgreSQL)
        QSKIP("a damaged page is SQLite's");
    constexpr int Count = 120;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        for (int i = 0; i < Count; ++i)
            QVERIFY(archive.store(makeDownload(QString::number(100 + i), 24 * i, 3, true))
                        .outcome == Archive::Stored::Added);
    }
    // The middle one of the pages of the index the listing reads, found by SQLite itself.
    qint64 pageSize = 0;
    QList<qint64> pages;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "pages");
        db.setDatabaseName(settings_.file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("PRAGMA page_size") && query.next());
        pageSize = query.value(0).toLongLong();
        if (!query.exec("SELECT pageno FROM dbstat WHERE name = 'campaigns_listing' AND "
                        "pagetype = 'leaf' ORDER BY pageno"))
            QSKIP("this SQLite has no dbstat table");
        while (query.next())
            pages << query.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase("pages");
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    {
        QFile file(settings_.file);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek((pages.at(pages.size() / 2) - 1) * pageSize));
        QCOMPARE(file.write(QByteArray(int(pageSize), char(0x5A))), pageSize);
    }
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        int handed = 0;
        QVERIFY(!archive.list({}, [&handed](const ArchivedCampaign&) {
            ++handed;
            return true;
        }));
        QVERIFY2(handed < Count, qPrintable(QString::number(handed)));
        QVERIFY(!archive.error().isEmpty());
    }
    for (const QStringList& arguments :
         {QStringList{"archive", "list"}, QStringList{"archive", "list", "--json"}}) {
        const Run run = bench().run(arguments);
        QCOMPARE(run.status, int(ArchiveFailed));
        QVERIFY2(run.err.contains(settings_.file), qPrintable(run.err));
    }
}

// A tab or a line break in a detail stays inside its cell, and the maintenance warning of
// `show` is in the list too.
void TestArchive::listTextCannotBeForged() {
    ArchivedDownload due = makeDownload("41", 0, 3, true);
    due.header.MaintenanceDate = "01/01/2024";
    due.parameters = parametersOf(due.header);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.setDetails(archive.store(due).id,
                                   {"Cave\n99\t17\tforgée\r\nx", "", "", "", "", ""}));
        QVERIFY(archive.store(makeDownload("42", 0, 3, true)).outcome == Archive::Stored::Added);
    }
    const Run run = bench().run({"archive", "list"});
    QCOMPARE(run.status, 0);
    const QStringList rows = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 3); // the heading, then a row a campaign
    QCOMPARE(rows.at(0).split(u'\t').size(), 11);
    const QStringList first = rows.at(1).split(u'\t');
    QCOMPARE(first.size(), 10);
    QCOMPARE(first.at(7), QStringLiteral("Cave 99 17 forgée  x"));
    QVERIFY2(first.at(9).contains("douze mois après la maintenance du 01/01/2024"),
             qPrintable(rows.at(1)));
    QCOMPARE(rows.at(2).split(u'\t').size(), 9);
}

// A text of the archive reaches the terminal with its control characters escaped: an escape
// sequence acts on nothing, a line break in the notes forges no line of its own. JSON keeps
// each text as it is.
void TestArchive::shownTextsCannotActOnTheTerminal() {
    const QString site = QStringLiteral("Cave\x1b[2J\x1b]0;x\x07");
    const QString notes = QStringLiteral("rien\nMoyenne : 1 Bq/m³\r");
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.setDetails(archive.store(makeDownload("41", 0, 3, true)).id,
                                   {site, "", "", "", "", notes}));
    }
    {
        // As a hand edit of the table would leave it.
        QSqlDatabase db = directConnection(settings_, "edit");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.prepare("UPDATE campaigns SET coefficient_value = NULL, coefficient = :c"));
        query.bindValue(":c", QStringLiteral("50\x1b[31m"));
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("edit");
    Bench& b = bench();
    const auto printed = [&b](const QStringList& command) {
        const Run run = b.run(command);
        for (const QChar c : run.out)
            if (c != u'\n' && c != u'\t' && c.category() == QChar::Other_Control)
                return QStringLiteral("raw U+%1 in: %2").arg(c.unicode(), 4, 16).arg(run.out);
        return run.status == 0 ? run.out : QStringLiteral("status %1").arg(run.status);
    };
    const QString escapedSite = QStringLiteral("Cave\\x1b[2J\\x1b]0;x\\x07");
    const QString shown = printed({"archive", "show", "1"});
    QVERIFY2(shown.contains("\nSite : " + escapedSite + "\n"), qPrintable(shown));
    QVERIFY2(shown.contains("\nNotes : rien\\nMoyenne : 1 Bq/m³\\r\n"), qPrintable(shown));
    QVERIFY2(shown.contains("50\\x1b[31m\n"), qPrintable(shown));
    const QString listed = printed({"archive", "list"});
    QVERIFY2(listed.split(u'\n').value(1).split(u'\t').value(7) == escapedSite, qPrintable(listed));
    const QString instruments = printed({"archive", "instruments"});
    QVERIFY2(instruments.startsWith("41\t50\\x1b[31m\t"), qPrintable(instruments));

    const QJsonObject json =
        QJsonDocument::fromJson(b.run({"archive", "show", "1", "--json"}).out.toUtf8()).object();
    QCOMPARE(json.value("site").toString(), site);
    QCOMPARE(json.value("notes").toString(), notes);

    // A file's text quoted in a refusal is escaped as well.
    const QString path = dir_.filePath("forged.txt");
    QCOMPARE(b.run({"archive", "export", "1", "--output", path}).status, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes.insert(bytes.lastIndexOf("\r\n", bytes.size() - 3) + 2, "\x1b[2J");
    QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
    file.close();
    for (const QStringList& command : {QStringList{"stats", path}, {"archive", "import", path}}) {
        const Run run = b.run(command);
        // The coefficient edited into the archive comes first in the file: refused there, quoted
        // escaped.
        QVERIFY2(run.status != 0 && run.err.contains("\\x1b[") && !run.err.contains(u'\x1b'),
                 qPrintable(run.err));
    }
}

// An archive that refuses to write: a role allowed only to read on the server, a full disk on
// the PC. Listing still works; an import says the archive refused (8), not a bad file (9).
void TestArchive::readOnlyArchive() {
    const bool postgres = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    std::unique_ptr<SmallTmpfs> disk;
    ArchiveSettings settings = settings_;
    if (!postgres) {
        disk = std::make_unique<SmallTmpfs>(400);
        if (!disk->mounted())
            QSKIP("a small file system needs root");
        settings.file = disk->filePath("archive.sqlite");
    }
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("51", 0, 3, true)).outcome == Archive::Stored::Added);
    }
    if (postgres) {
        Archive archive(settings);
        QVERIFY(archive.open());
        QSqlDatabase db = directConnection(settings, "grant");
        QVERIFY(db.open());
        QSqlQuery query(db);
        query.exec("DROP ROLE IF EXISTS lecteur");
        QVERIFY(query.exec("CREATE ROLE lecteur LOGIN"));
        QVERIFY(query.exec("GRANT SELECT ON ALL TABLES IN SCHEMA public TO lecteur"));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("grant");
        settings.user = "lecteur";
    } else {
        disk->fill(0);
    }
    Bench& b = bench();
    b.archive = settings;
    const Run list = b.run({"archive", "list", "--json"});
    QCOMPARE(list.status, 0);
    QCOMPARE(
        QJsonDocument::fromJson(list.out.toUtf8()).object().value("campaigns").toArray().size(), 1);
    const ArchivedDownload other = makeDownload("52", 0, 2000, true);
    QFile file(dir_.filePath("autre.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(buildResultFile(other.header, other.lines));
    file.close();
    const QStringList warnings = driverWarnings([&] {
        const Run import = b.run({"archive", "import", file.fileName()});
        QCOMPARE(import.status, int(ArchiveFailed));
        QVERIFY2(import.err.contains(postgres ? "le compte lecteur n'a pas le droit de modifier "
                                                "l'archive"
                                              : "le disque de l'archive est plein"),
                 qPrintable(import.err));
    });
    // Nothing of the driver's own reaches the terminal.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// A table removed by hand is said as such, not as the driver's failure to run a query.
void TestArchive::droppedTableIsSaid() {
    QCOMPARE(threeCampaigns(settings_).size(), 3);
    auto drop = [this](const char* table) {
        QSqlDatabase db = directConnection(settings_, "drop");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(QStringLiteral("DROP TABLE %1").arg(table)),
                 qPrintable(query.lastError().text()));
        db.close();
    };
    drop("campaign_contents");
    QSqlDatabase::removeDatabase("drop");
    Bench& b = bench();
    const QStringList warnings = driverWarnings([&] {
        const Run exported =
            b.run({"archive", "export", "2", "--output", dir_.filePath("deux.txt")});
        QCOMPARE(exported.status, int(ArchiveFailed));
        QVERIFY2(exported.err.contains("une table de l'archive a disparu"),
                 qPrintable(exported.err));
        QVERIFY2(!exported.err.contains("Unable") && !exported.err.contains("mismatch"),
                 qPrintable(exported.err));
    });
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    drop("campaigns");
    QSqlDatabase::removeDatabase("drop");
    const Run list = b.run({"archive", "list"});
    QCOMPARE(list.status, int(ArchiveFailed));
    QVERIFY2(list.err.contains("la table des campagnes a disparu de la base"),
             qPrintable(list.err));
    // Nothing was made in its place.
    QCOMPARE(b.run({"archive", "list"}).status, int(ArchiveFailed));
}

// [Archive] File= in the installation file: relative to that file's folder, ~ the home folder,
// never a folder named ~ in the current one.
void TestArchive::archiveFileSetting() {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const QString ini = dir_.filePath("install/NivalisP2012-install.ini");
    QDir().mkpath(dir_.filePath("install"));
    const QList<std::pair<QString, QString>> cases{
        {"archives/labo.sqlite", dir_.filePath("install/archives/labo.sqlite")},
        {"~/archives/labo.sqlite", QDir(home.path()).filePath("archives/labo.sqlite")},
        {"/absolute/labo.sqlite", "/absolute/labo.sqlite"}};
    for (const auto& [written, expected] : cases) {
        {
            QSettings file(ini, QSettings::IniFormat);
            file.setValue("Archive/File", written);
        }
        const QSettings file(ini, QSettings::IniFormat);
        QCOMPARE(ArchiveSettings::read(file).file, expected);
    }
    qputenv("HOME", oldHome);
    QVERIFY(!QFileInfo::exists(QDir::current().filePath("~")));
}

// The first schema, as the first programs made it, with the texts of a French PC.
bool makeVersion1Archive(const ArchiveSettings& settings, const ArchivedDownload& d) {
    const bool postgres = settings.backend == ArchiveSettings::Backend::PostgreSQL;
    bool made = false;
    {
        QSqlDatabase db = directConnection(settings, "version1");
        QSqlQuery query(db);
        const QString id = postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
        const QString blob = postgres ? "BYTEA" : "BLOB";
        made =
            db.open() && query.exec("CREATE TABLE schema_version (version INTEGER NOT NULL)") &&
            query.exec("INSERT INTO schema_version (version) VALUES (1)") &&
            query.exec(
                QStringLiteral("CREATE TABLE campaigns (id %1, instrument_number TEXT NOT NULL, "
                               "campaign_start TEXT NOT NULL, instrument_type INTEGER NOT NULL, "
                               "parameter_block %2 NOT NULL, version TEXT NOT NULL, "
                               "maintenance_date TEXT NOT NULL, background TEXT NOT NULL, "
                               "background_time TEXT NOT NULL, coefficient TEXT NOT NULL, "
                               "period TEXT NOT NULL, comment TEXT NOT NULL, "
                               "measurement_count TEXT NOT NULL, records %2 NOT NULL, "
                               "lines TEXT NOT NULL, announced INTEGER NOT NULL, "
                               "received INTEGER NOT NULL, complete INTEGER NOT NULL, "
                               "downloaded_at TEXT NOT NULL, host TEXT NOT NULL, "
                               "account TEXT NOT NULL, first_period TEXT, last_period TEXT, "
                               "periods INTEGER NOT NULL, mean DOUBLE PRECISION, "
                               "uncertainty DOUBLE PRECISION, site TEXT NOT NULL DEFAULT '', "
                               "address TEXT NOT NULL DEFAULT '', room TEXT NOT NULL DEFAULT '', "
                               "client TEXT NOT NULL DEFAULT '', technician TEXT NOT NULL DEFAULT "
                               "'', notes TEXT NOT NULL DEFAULT '', UNIQUE (instrument_number, "
                               "campaign_start))")
                    .arg(id, blob)) &&
            query.exec("CREATE INDEX campaigns_first_period ON campaigns (first_period)") &&
            query.prepare(
                "INSERT INTO campaigns (instrument_number, campaign_start, instrument_type, "
                "parameter_block, version, maintenance_date, background, background_time, "
                "coefficient, period, comment, measurement_count, records, lines, announced, "
                "received, complete, downloaded_at, host, account, first_period, last_period, "
                "periods, site) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, "
                "?, '2025-02-01T00:00:00', '2025-02-15T00:00:00', ?, 'École')");
        const InstrumentHeader& h = d.header;
        for (const QVariant& value : QVariantList{h.Number,
                                                  h.StartDateTime,
                                                  h.TypeIndex,
                                                  d.parameterBlock,
                                                  h.Version,
                                                  h.MaintenanceDate,
                                                  h.Background,
                                                  h.BackgroundTime,
                                                  h.Coefficient,
                                                  h.Period,
                                                  h.Comment,
                                                  h.MeasurementCount,
                                                  d.records,
                                                  d.lines.join(u'\n'),
                                                  d.announced,
                                                  int(d.lines.size()),
                                                  d.downloadedAt.toString(Qt::ISODate),
                                                  d.host,
                                                  d.account,
                                                  int(d.lines.size())})
            query.addBindValue(value);
        made = made && query.exec();
    }
    QSqlDatabase::removeDatabase("version1");
    return made;
}

// A French PC and an English PC share one archive: each exports the file its own download
// saves, byte for byte, whichever PC archived the campaign, before and after the archive of the
// first programs is brought to the second schema.
void TestArchive::frenchAndEnglishPcsShareOneArchive() {
    Bench& b = bench();
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
    auto asEnglishPc = [&](bool yes) {
        b.regional = yes ? Regional{u'.'} : Regional::french();
        if (yes)
            QCoreApplication::installTranslator(&english);
        else
            QCoreApplication::removeTranslator(&english);
    };
    QByteArray saved[2];
    for (const bool englishPc : {false, true}) {
        asEnglishPc(englishPc);
        const QString path = dir_.filePath(englishPc ? "english.txt" : "french.txt");
        QCOMPARE(b.run({"download", "--port", Com, "--output", path}).status, 0);
        saved[englishPc] = contentOf(path);
    }
    asEnglishPc(false);
    QVERIFY(saved[0] != saved[1]);
    QVERIFY(saved[0].contains("Bdf : 4,0\r\n") && saved[1].contains("Background: 4.0\r\n"));
    std::optional<ArchivedDownload> french;
    {
        Archive archive(settings_, Regional::french());
        QVERIFY(archive.open());
        french = archive.download(1);
        QVERIFY(french);
    }
    for (const bool migrated : {false, true}) {
        if (migrated) {
            QVERIFY(dropTables(settings_));
            QVERIFY(makeVersion1Archive(settings_, *french));
        }
        for (const bool englishPc : {false, true}) {
            asEnglishPc(englishPc);
            const QString exported = dir_.filePath("exported.txt");
            const Run run = b.run({"archive", "export", "1", "--output", exported});
            asEnglishPc(false);
            QCOMPARE(run.status, 0);
            QVERIFY2(
                contentOf(exported) == saved[englishPc],
                qPrintable(QStringLiteral("migrated %1, English %2").arg(migrated).arg(englishPc)));
        }
    }
    // Nothing of the first schema's campaign was lost on the way.
    Archive archive(settings_, Regional::french());
    QVERIFY(archive.open());
    const std::optional<ArchivedDownload> after = archive.download(1);
    QVERIFY(after);
    QCOMPARE(after->records, french->records);
    QCOMPARE(after->parameterBlock, french->parameterBlock);
    QCOMPARE(after->lines, french->lines);
    QCOMPARE(after->header, french->header);
    QCOMPARE(archive.campaign(1)->details.site, QStringLiteral("École"));
    QCOMPARE(instrumentsOf(listed(b, {"--site", "ÉCOLE"})).size(), 1);
    // The listing reads the summary made on the way as the campaign itself.
    const auto rows = archive.list();
    QVERIFY(rows && rows->size() == 1);
    const ArchivedCampaign held = *archive.campaign(1);
    QCOMPARE(rows->first().id, held.id);
    QCOMPARE(rows->first().instrumentNumber, held.instrumentNumber);
    QCOMPARE(rows->first().campaignStart, held.campaignStart);
    QCOMPARE(rows->first().periods, held.periods);
    QCOMPARE(rows->first().details, held.details);
}

void TestArchive::registerIsOneInstrumentWhateverTheSeparator() {
    ArchivedDownload english = makeDownload("17", 300, 3, true);
    english.header.Background = "4.0";
    for (QString& line : english.lines)
        line.replace("3,6", "3.6");
    english.parameters = parametersOf(english.header);
    english.measurements = measurementsOfLines(english.lines);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("17", 0, 3, true)).outcome, Archive::Stored::Added);
        QCOMPARE(archive.store(english).outcome, Archive::Stored::Added);
    }
    const Run run = bench().run({"archive", "instruments", "--json"});
    const QJsonArray seen =
        QJsonDocument::fromJson(run.out.toUtf8()).object().value("instruments").toArray();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().toObject().value("background_cph"), QJsonValue(4.0));
    QCOMPARE(seen.first().toObject().value("campaigns").toInt(), 2);
}

// The window and the tool keep one archive and one recovery folder, whatever their program's
// name; the tool's former folder is brought in once.
void TestArchive::onePackageFolderForEveryProgram() {
    if (settings_.backend == ArchiveSettings::Backend::PostgreSQL)
        QSKIP("the former folders held SQLite archives");
    const QString name = QCoreApplication::applicationName();
    QStringList folders;
    for (const char* program : {"nivalis", "NivalisP2012"}) {
        QCoreApplication::setApplicationName(program);
        folders << ArchiveSettings::dataFolder() << QFileInfo(ArchiveSettings::defaultFile()).path()
                << QFileInfo(ArchiveSettings::defaultPendingFolder()).path()
                << QFileInfo(RecoveryFile::defaultPath()).path();
    }
    QCoreApplication::setApplicationName(name);
    QVERIFY2(QSet<QString>(folders.begin(), folders.end()).size() == 1,
             qPrintable(folders.join(", ")));
    QVERIFY(folders.first().endsWith("/NivalisP2012"));

    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QDir(data.filePath("nivalis")).removeRecursively();
    QDir(data.filePath("NivalisP2012")).removeRecursively();
    {
        // The package's archive already holds one of the former's campaigns: it is not doubled.
        Archive archive(ArchiveSettings{});
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("62", 0, 5, true)).outcome, Archive::Stored::Added);
    }
    QFile::remove(data.filePath("NivalisP2012/brought-in-from-nivalis"));
    ArchiveSettings former;
    former.file = data.filePath("nivalis/archive.sqlite");
    former.pendingFolder = data.filePath("nivalis/archive-pending");
    {
        Archive archive(former);
        QVERIFY(archive.open());
        QVERIFY(archive.setDetails(archive.store(makeDownload("61", 0, 5, true)).id,
                                   {"Mairie", "", "", "", "", ""}));
        QVERIFY(archive.store(makeDownload("62", 0, 5, true)).outcome == Archive::Stored::Added);
        QVERIFY(keepForLater(former.pendingFolder, makeDownload("63", 0, 5, true)));
    }
    Bench& b = bench();
    b.archive = ArchiveSettings{};
    QCOMPARE(instrumentsOf(listed(b)), (QStringList{"62", "61", "63"}));
    QCOMPARE(listed(b).at(1).toObject().value("site").toString(), QStringLiteral("Mairie"));
    QCOMPARE(pendingCount(former.pendingFolder), 0);
    // Once only: what the former folder gets later stays there.
    {
        Archive archive(former);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("64", 0, 5, true)).outcome == Archive::Stored::Added);
    }
    QCOMPARE(instrumentsOf(listed(b)), (QStringList{"62", "61", "63"}));
}

void TestArchive::calibrationUncertaintyKeptWithItsHistory() {
    ArchivedDownload recalibrated = makeDownload("17", 24 * 40, 3, true);
    recalibrated.header.Coefficient = "52";
    recalibrated.parameters = parametersOf(recalibrated.header);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("17", 0, 3, true)).outcome == Archive::Stored::Added);
        QVERIFY(archive.store(recalibrated).outcome == Archive::Stored::Added);
    }
    Bench& b = bench();
    const QList<std::pair<QStringList, int>> entries{
        {{"--calibration-uncertainty", "6,5"}, int(Done)}, // the latest coefficient, 52
        {{"--calibration-uncertainty", "4", "--coefficient", "50"}, int(Done)},
        {{"--calibration-uncertainty", "5.5"}, int(Done)}, // a later entry for 52 counts
        {{"--calibration-uncertainty", "abc"}, int(BadUsage)},
        {{"--calibration-uncertainty", "150"}, int(BadUsage)},
    };
    for (const auto& [options, status] : entries) {
        b.passwords = {"mirtol42"};
        QCOMPARE(
            b.run(QStringList{"archive", "instruments", "--instrument", "17"} + options).status,
            status);
    }
    b.passwords = {"mirtol42"};
    QCOMPARE(b.run({"archive", "instruments", "--calibration-uncertainty", "3"}).status,
             int(BadUsage));

    const Run json = b.run({"archive", "instruments", "--json"});
    const QJsonArray seen =
        QJsonDocument::fromJson(json.out.toUtf8()).object().value("instruments").toArray();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0).toObject().value("calibration_uncertainty_percent").toDouble(), 4.0);
    QCOMPARE(seen.at(1).toObject().value("calibration_uncertainty_percent").toDouble(), 5.5);
    const Run text = b.run({"archive", "instruments"});
    QVERIFY2(text.out.contains("\tincertitude 5,5 %\n"), qPrintable(text.out));

    Archive archive(settings_);
    QVERIFY(archive.open());
    QCOMPARE(archive.calibrationUncertainty("17", 52), std::optional<double>(5.5));
    QCOMPARE(archive.calibrationUncertainty("17", 51), std::nullopt);
    QCOMPARE(archive.calibrationUncertainty("18", 50), std::nullopt);
    QVERIFY(!archive.setCalibrationUncertainty("17", 50, -1));
}

// An instrument's entry in the register takes the laboratory's protected default's place in
// every report of it: it is protected the same way.
void TestArchive::calibrationUncertaintyBehindTheMaintenancePassword() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("17", 0, 3, true)).outcome == Archive::Stored::Added);
    }
    Bench& b = bench();
    const QStringList entry{
        "archive", "instruments", "--instrument", "17", "--calibration-uncertainty", "2"};
    const auto registered = [this] {
        Archive archive(settings_);
        return archive.open() ? archive.calibrationUncertainty("17", 50) : std::nullopt;
    };
    for (const QStringList& answers : {QStringList{}, QStringList{"wrong"}}) {
        b.passwords = answers;
        const Run refused = b.run(entry);
        QCOMPARE(refused.status, int(BadUsage));
        QVERIFY2(refused.err.startsWith("Mot de passe incorrect\n"), qPrintable(refused.err));
        QCOMPARE(registered(), std::nullopt);
    }
    // A file that can check no password is said instead of asking for one.
    b.installationProblem = QStringLiteral("Le fichier d'installation X est vide.");
    b.passwords = {"mirtol42"};
    const Run damaged = b.run(entry);
    QCOMPARE(damaged.status, int(BadUsage));
    QCOMPARE(damaged.err, QStringLiteral("Le fichier d'installation X est vide.\n"));
    QCOMPARE(b.passwords.size(), 1);
    QCOMPARE(registered(), std::nullopt);

    b.installationProblem.clear();
    const Run given = b.run(entry);
    QCOMPARE(given.status, int(Done));
    QVERIFY(b.passwords.isEmpty());
    QCOMPARE(registered(), std::optional<double>(2));
    // Listing the register changes nothing: no password asked.
    QCOMPARE(b.run({"archive", "instruments"}).status, int(Done));
}

// One range, 0 < u <= 100 and a normal number, stated the same by the refusal, the help and
// the archive. TYPED as given to --calibration-uncertainty; STORED, what is then registered.
void TestArchive::calibrationUncertaintyRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored"); // -1: refused
    QTest::newRow("100") << "100" << 100.0;
    QTest::newRow("100 %") << "100 %" << 100.0;
    QTest::newRow("decimal comma") << "0,5" << 0.5;
    QTest::newRow("0") << "0" << -1.0;
    QTest::newRow("-0") << "-0" << -1.0;
    QTest::newRow("negative") << "-1" << -1.0;
    QTest::newRow("beyond 100") << "100.001" << -1.0;
    QTest::newRow("nan") << "nan" << -1.0;
    QTest::newRow("inf") << "inf" << -1.0;
    QTest::newRow("subnormal") << "1e-320" << -1.0;
    QTest::newRow("text") << "ten" << -1.0;
}

void TestArchive::calibrationUncertaintyRange() {
    QFETCH(QString, typed);
    QFETCH(double, stored);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("17", 0, 3, true)).outcome == Archive::Stored::Added);
    }
    Bench& b = bench();
    b.passwords = {"mirtol42"};
    const Run run =
        b.run({"archive", "instruments", "--instrument", "17", "--calibration-uncertainty", typed});
    const QString range = QStringLiteral("de plus de 0 à 100");
    Archive archive(settings_);
    QVERIFY(archive.open());
    if (stored < 0) {
        QCOMPARE(run.status, int(BadUsage));
        QVERIFY2(run.err.contains("pourcentage " + range + " : " + typed + '\n'),
                 qPrintable(run.err));
        // Refused before the password is asked for.
        QCOMPARE(b.passwords.size(), 1);
        QCOMPARE(archive.calibrationUncertainty("17", 50), std::nullopt);
        // The archive holds the same range whoever asks it.
        bool ok = false;
        const double number = QString(typed).replace(u',', u'.').toDouble(&ok);
        if (ok) {
            QVERIFY(!archive.setCalibrationUncertainty("17", 50, number));
            QVERIFY2(archive.error().contains(range), qPrintable(archive.error()));
            QCOMPARE(archive.calibrationUncertainty("17", 50), std::nullopt);
        }
    } else {
        QCOMPARE(run.status, int(Done));
        QCOMPARE(archive.calibrationUncertainty("17", 50), std::optional<double>(stored));
    }
    const Run help = b.run({"archive", "instruments", "--help"});
    QVERIFY2(help.out.simplified().contains("k = 1, " + range + ")"), qPrintable(help.out));
}
namespace {

// The instrument's side of the check: the records of its first lines measurements, read back
// whole, as makeDownload makes them; a twin's (another instrument left with the same number and
// start) differ from the second on, in one bit of the battery.
RecordsReader heldRecords(int lines, bool twin = false, int* reads = nullptr) {
    return [=] {
        if (reads)
            ++*reads;
        const ArchivedDownload made = makeDownload("0", 0, lines, true);
        RecordsHeld held{true, true, made.records, made.lines};
        for (int i = 1; twin && i < lines; ++i)
            held.records[i * 8] = char(held.records.at(i * 8) ^ 0x01);
        if (twin && lines > 1)
            held.lines[1].replace("\t3,6\t", "\t3,7\t");
        return held;
    };
}

} // namespace

// What an initialisation would erase that the archive lacks: a whole download counts every
// slot, erased ones included; a shorter one only its lines; another campaign nothing, and
// another instrument's with the same number and start (records that part from the
// instrument's) nothing either, be it a download or an imported file.
void TestArchive::measurementsNotYetArchived() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // 10 slots announced, 2 of them erased: 8 lines, whole.
        QVERIFY(archive.store(makeDownload("31", 0, 8, true, 10)).outcome ==
                Archive::Stored::Added);
        QVERIFY(archive.store(makeDownload("32", 0, 6, false, 10)).outcome ==
                Archive::Stored::Added);
        ArchivedDownload imported = makeDownload("34", 0, 5, true);
        imported.records.clear();
        imported.parameterBlock.clear();
        imported.sourceFile = "NivP2502010000.txt";
        QVERIFY(archive.store(imported).outcome == Archive::Stored::Added);
    }
    const QString start = makeDownload("31", 0, 1, true).header.StartDateTime;
    const QString later = makeDownload("31", 5, 1, true).header.StartDateTime;
    const struct {
        const char* number;
        QString start;
        int count;
        int lines; // the instrument's
        bool twin;
        int missing;
        int reads; // of the instrument's records
    } cases[] = {
        {"31", start, 10, 8, false, 0, 1},   // every slot arrived
        {"31", start, 12, 10, false, 4, 1},  // two more measured since: the 8 lines count
        {"32", start, 10, 10, false, 4, 1},  // interrupted after 6 lines
        {"31", later, 10, 10, false, 10, 0}, // another campaign of the instrument
        {"33", start, 3, 3, false, 3, 0},    // an instrument never downloaded
        {"31", start, 10, 8, true, 10, 1},   // a twin of the one archived
        {"32", start, 10, 10, true, 10, 1},
        {"34", start, 5, 5, false, 0, 1}, // known from its result file
        {"34", start, 5, 5, true, 5, 1},
    };
    for (const auto& c : cases) {
        int reads = 0;
        QCOMPARE(measurementsNotArchived(settings_, c.number, c.start, c.count,
                                         heldRecords(c.lines, c.twin, &reads), Regional::french()),
                 std::optional<int>(c.missing));
        QCOMPARE(reads, c.reads);
    }
    ArchiveSettings unreachable = settings_;
    unreachable.file = dir_.filePath("no/such/folder/\0/archive.sqlite");
    unreachable.backend = ArchiveSettings::Backend::PostgreSQL;
    unreachable.host = dir_.filePath("no-server");
    QCOMPARE(
        measurementsNotArchived(unreachable, "31", start, 10, heldRecords(8), Regional::french()),
        std::nullopt);
}

// A download kept waiting for the archive (unreachable, locked) is on the PC's disk: an
// initialisation or a stop does not ask for it again, whether the archive answers or not.
void TestArchive::pendingDownloadsAreKept() {
    const ArchivedDownload whole = makeDownload("35", 0, 8, true, 10); // 2 erased slots
    const ArchivedDownload cut = makeDownload("36", 0, 6, false, 10);
    QVERIFY(keepForLater(settings_.pendingFolder, whole));
    QVERIFY(keepForLater(settings_.pendingFolder, cut));
    const QString start = whole.header.StartDateTime;
    ArchiveSettings unreachable = settings_;
    unreachable.file = dir_.filePath("not-a-folder/archive.sqlite");
    unreachable.backend = ArchiveSettings::Backend::SQLite;
    QFile blocker(dir_.filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const struct {
        const ArchiveSettings* archive;
        const char* number;
        int count;
        int lines; // the instrument's
        bool twin;
        std::optional<int> missing;
    } cases[] = {
        {&settings_, "35", 10, 8, false, 0},               // whole and waiting
        {&settings_, "36", 10, 10, false, 4},              // cut short and waiting
        {&settings_, "35", 12, 10, false, 4},              // measured since
        {&unreachable, "35", 10, 8, false, 0},             // the archive cannot say, the disk can
        {&unreachable, "36", 10, 10, false, std::nullopt}, // nor can it say where the other 4 are
        {&settings_, "35", 10, 8, true, 10},               // a twin's wait there
        {&unreachable, "35", 10, 8, true, std::nullopt},
    };
    for (const auto& c : cases)
        QCOMPARE(measurementsNotArchived(*c.archive, c.number, start, c.count,
                                         heldRecords(c.lines, c.twin), Regional::french()),
                 c.missing);
    QCOMPARE(pendingCount(settings_.pendingFolder), 2); // asking moves nothing

    // The tool stops an instrument whose download waits for the archive.
    Bench& b = bench();
    b.archive = unreachable;
    b.archive.pendingFolder = settings_.pendingFolder;
    const Run download = b.run({"download", "--port", Com, "--output", dir_.filePath("s.txt")});
    QCOMPARE(download.status, 0);
    QCOMPARE(pendingCount(settings_.pendingFolder), 3);
    const Run stop = b.run({"stop", "--port", Com});
    QVERIFY2(stop.status == 0, qPrintable(stop.err));
}

// An archive of the second schema, as its programs left it (the summary without its id, the
// columns in their former order), lists the same campaigns once brought to the third, and goes
// on numbering after them.
void TestArchive::listingSurvivesTheThirdSchema() {
    std::optional<QList<ArchivedCampaign>> before;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const qint64 first = archive.store(makeDownload("41", 0, 5, true)).id;
        QVERIFY(archive.setDetails(first, {QStringLiteral("Site \\ \x1f"), "", "", "Client", "",
                                           QStringLiteral("Notes\nsur\tdeux")}));
        ArchivedDownload doubtful = makeDownload("42", 30, 7, false);
        doubtful.outcome = DownloadOutcome::Inconsistent;
        doubtful.doubtfulLine = 4;
        QVERIFY(archive.store(doubtful).outcome == Archive::Stored::Added);
        before = archive.list();
        QVERIFY(before && before->size() == 2);
    }
    const bool postgres = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    {
        QSqlDatabase db = directConnection(settings_, "second");
        QVERIFY(db.open());
        QSqlQuery query(db);
        const QString afterId = postgres ? "substr(summary, strpos(summary, chr(31)) + 1)"
                                         : "substr(summary, instr(summary, char(31)) + 1)";
        for (const QString& statement :
             {QStringLiteral(
                  "CREATE TABLE second AS SELECT id, instrument_number, campaign_start, "
                  "instrument_type, version, maintenance_date, background, background_time, "
                  "coefficient, period, comment, measurement_count, announced, received, "
                  "complete, outcome, doubtful_line, downloaded_at, host, account, source_file, "
                  "first_period, last_period, periods, mean, uncertainty, coefficient_value, "
                  "background_tenths, background_hours, period_minutes, maintenance_day, site, "
                  "address, room, client, technician, notes, site_folded, client_folded, "
                  "technician_folded, %1 AS summary FROM campaigns")
                  .arg(afterId),
              QStringLiteral("DROP TABLE campaigns"),
              QStringLiteral("ALTER TABLE second RENAME TO campaigns"),
              QStringLiteral("DELETE FROM schema_version WHERE version = 3")})
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("second");
    Archive archive(settings_);
    QVERIFY2(archive.open(), qPrintable(archive.error()));
    const std::optional<QList<ArchivedCampaign>> after = archive.list();
    QVERIFY(after && after->size() == before->size());
    auto fields = [](const ArchivedCampaign& c) {
        return QStringList{QString::number(c.id),
                           c.instrumentNumber,
                           c.campaignStart,
                           c.firstPeriod.toString(Qt::ISODate),
                           c.lastPeriod.toString(Qt::ISODate),
                           QString::number(c.periods),
                           QString::number(c.mean.value_or(-1), 'g', 17),
                           QString::number(c.received),
                           QString::number(int(c.outcome)),
                           QString::number(c.doubtfulLine),
                           c.downloadedAt.toString(Qt::ISODate),
                           c.host,
                           c.account,
                           c.maintenanceDate,
                           c.details.site,
                           c.details.client,
                           c.details.notes};
    };
    for (qsizetype i = 0; i < after->size(); ++i)
        QCOMPARE(fields(after->at(i)), fields(before->at(i)));
    QCOMPARE(after->at(1).doubtfulLine, 4);
    const qint64 next = archive.store(makeDownload("43", 60, 3, true)).id;
    QVERIFY(next > after->last().id);
    QCOMPARE(archive.list()->last().id, next);
}

// A summary is a cache of its row: one that disagrees with the row (another row's, cut, empty,
// a number alone, an integer too large, an older program's form) lists what the row's columns
// hold, and is made again; nothing is done on its word.
void TestArchive::summaryOutOfStepWithItsRow_data() {
    QTest::addColumn<QString>("summary"); // SQL of the second campaign's summary
    const bool postgres = qEnvironmentVariableIsSet("NIVALIS_TEST_POSTGRESQL");
    const QString unit = postgres ? "chr(31)" : "char(31)";
    const QString find = postgres ? "strpos" : "instr";
    QTest::newRow("another row's") << "(SELECT summary FROM campaigns WHERE id = 3)";
    QTest::newRow("empty") << "''";
    QTest::newRow("a number alone") << "'12345'";
    QTest::newRow("cut short") << QStringLiteral("substr(summary, 1, 40)");
    // Its periods (the seventh field) past any int: 2^32 + 30.
    QTest::newRow("integer too large")
        << QStringLiteral("replace(summary, %1 || '30' || %1 || '', %1 || '4294967326' || %1)")
               .arg(unit);
    QTest::newRow("the third schema's form")
        << QStringLiteral("substr(summary, 1, length(summary) - length('v4') - 1)");
    QTest::newRow("no id in front")
        << QStringLiteral("substr(summary, %1(summary, %2) + 1)").arg(find, unit);
}

void TestArchive::summaryOutOfStepWithItsRow() {
    QFETCH(QString, summary);
    const QList<QStringList> before = threeCampaigns(settings_);
    QCOMPARE(before.size(), 3);
    QString sound;
    {
        QSqlDatabase db = directConnection(settings_, "edit");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT summary FROM campaigns WHERE id = 2") && query.next());
        sound = query.value(0).toString();
        QVERIFY2(query.exec(
                     QStringLiteral("UPDATE campaigns SET summary = %1 WHERE id = 2").arg(summary)),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.exec("SELECT summary FROM campaigns WHERE id = 2") && query.next());
        QVERIFY(query.value(0).toString() != sound);
    }
    QSqlDatabase::removeDatabase("edit");
    {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        QCOMPARE(listedFields(archive.list()), before);
    }
    // The tool lists the same, and removes the campaign the row is.
    Bench& b = bench();
    const QJsonArray campaigns = listed(b);
    QCOMPARE(instrumentsOf(campaigns), (QStringList{"17", "18", "19"}));
    QCOMPARE(campaigns.at(1).toObject().value("id").toInt(), 2);
    QCOMPARE(campaigns.at(1).toObject().value("received").toInt(), 30);
    {
        QSqlDatabase db = directConnection(settings_, "look");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT summary FROM campaigns WHERE id = 2") && query.next());
        QCOMPARE(query.value(0).toString(), sound);
    }
    QSqlDatabase::removeDatabase("look");
    Archive archive(settings_);
    QVERIFY(archive.open());
    QVERIFY(archive.remove(campaigns.at(1).toObject().value("id").toInt(), "doublon"));
    QCOMPARE(listedFields(archive.list()), (QList<QStringList>{before.at(0), before.at(2)}));
}

// The schema is read from the tables: a lost or removed mark of its versions makes no
// migration run again on a table it already made.
void TestArchive::lostSchemaMarkChangesNothing_data() {
    QTest::addColumn<QString>("loss");
    QTest::newRow("third's mark") << "DELETE FROM schema_version WHERE version = 3";
    QTest::newRow("latest mark") << QStringLiteral("DELETE FROM schema_version WHERE version = %1")
                                        .arg(Archive::SchemaVersion);
    QTest::newRow("every mark") << "DELETE FROM schema_version";
    QTest::newRow("the marks' table") << "DROP TABLE schema_version";
}

void TestArchive::lostSchemaMarkChangesNothing() {
    QFETCH(QString, loss);
    const QList<QStringList> before = threeCampaigns(settings_);
    QCOMPARE(before.size(), 3);
    {
        QSqlDatabase db = directConnection(settings_, "loss");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(loss), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("loss");
    for (int opening = 0; opening < 2; ++opening) {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        QCOMPARE(listedFields(archive.list()), before);
    }
    Archive archive(settings_);
    QVERIFY(archive.open());
    QCOMPARE(archive.store(makeDownload("20", 500, 3, true)).id, 4);
    QCOMPARE(archive.list()->size(), 4);
    // The version is marked again, for a later program to know it.
    {
        QSqlDatabase db = directConnection(settings_, "marks");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT MAX(version) FROM schema_version") && query.next());
        QCOMPARE(query.value(0).toInt(), Archive::SchemaVersion);
    }
    QSqlDatabase::removeDatabase("marks");
}

// An archive of the third schema gets the primary result of each campaign (from its lines where
// the mean, 0, hides it) and lists as before.
void TestArchive::thirdSchemaBroughtForward() {
    QList<QStringList> before;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const ArchivedDownload below = belowBackground("18", 200);
        for (const ArchivedDownload& download : {roomDownload("17", 0, 10), below})
            QCOMPARE(archive.store(download).outcome, Archive::Stored::Added);
        before = listedFields(archive.list());
    }
    QCOMPARE(before.size(), 2);
    QCOMPARE(before.at(1).at(8), QStringLiteral("-50")); // y = 50 x (3 - 4)
    {
        QSqlDatabase db = directConnection(settings_, "third");
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Its summaries are made again from the columns: none is taken as it was.
        for (const QString& statement :
             {QStringLiteral("ALTER TABLE campaigns DROP COLUMN primary_result"),
              QStringLiteral("DELETE FROM schema_version WHERE version = 4"),
              QStringLiteral("UPDATE campaigns SET summary = ''")})
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("third");
    Archive archive(settings_);
    QVERIFY2(archive.open(), qPrintable(archive.error()));
    QCOMPARE(listedFields(archive.list()), before);
}

// An archive file emptied or damaged is no new archive: it is set aside under its own name and
// said, and a new one is made at the next opening, where none is left.
void TestArchive::damagedArchiveIsSetAside_data() {
    QTest::addColumn<int>("keep"); // bytes of the archive left, -1 for another file's
    QTest::addColumn<QString>("said");
    QTest::newRow("emptied") << 0 << "vide (0 octet)";
    QTest::newRow("another file") << -1 << "n'est pas une base SQLite";
    QTest::newRow("only its beginning") << 1024 << "endommagé";
}

void TestArchive::damagedArchiveIsSetAside() {
    if (settings_.backend == ArchiveSettings::Backend::PostgreSQL)
        QSKIP("a file of the PC's archive");
    QFETCH(int, keep);
    QFETCH(QString, said);
    QCOMPARE(threeCampaigns(settings_).size(), 3);
    QByteArray damaged =
        keep < 0 ? QByteArray("Instrument no.\t17\r\n") : contentOf(settings_.file);
    if (keep >= 0) {
        damaged.truncate(keep);
        // What follows the first page is gone, and the first page's tables are overwritten.
        if (keep > 100)
            damaged.replace(100, keep - 100, QByteArray(keep - 100, char(0x5A)));
    }
    {
        QFile file(settings_.file);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    Bench& b = bench();
    const Run first = b.run({"archive", "list"});
    QCOMPARE(first.status, int(ArchiveFailed));
    QVERIFY2(first.err.contains(said), qPrintable(first.err));
    const QStringList aside = QDir(dir_.path()).entryList({"archive.sqlite.damaged-*"});
    QCOMPARE(aside.size(), 1);
    QVERIFY2(first.err.contains(dir_.filePath(aside.first())), qPrintable(first.err));
    QCOMPARE(contentOf(dir_.filePath(aside.first())), damaged);
    QVERIFY(!QFile::exists(settings_.file));
    // The next opening makes a new archive where none is left, and keeps the one set aside.
    const Run next = b.run({"archive", "list"});
    QCOMPARE(next.status, 0);
    QCOMPARE(listed(b).size(), 0);
    QCOMPARE(contentOf(dir_.filePath(aside.first())), damaged);
    QFile::remove(dir_.filePath(aside.first()));
}

// A GUI application: reports are drawn with fonts.

// A building of five rooms, beside a site whose name holds its own and another site: the
// survey takes the five alone, whatever the case of its name's accented capitals.
void TestArchive::surveyOfASite() {
    {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        const QList<std::tuple<QString, int, QString, QString>> rooms{
            {"21", 14, "École Jules Ferry", "Cave"},
            {"22", 10, "ÉCOLE JULES FERRY", "Salon"},
            {"23", 6, "école jules ferry", "Chambre"},
            {"24", 4, "École Jules Ferry", "Bureau"},
            {"25", 7, " École  Jules Ferry ", "Grenier"},
            {"26", 20, "École Jules Ferry annexe", "Préau"},
            {"27", 20, "Mairie", "Salle du conseil"}};
        int hour = 0;
        for (const auto& [number, impulses, site, room] : rooms) {
            const Archive::StoreResult stored = archive.store(roomDownload(number, hour, impulses));
            QCOMPARE(stored.outcome, Archive::Stored::Added);
            QVERIFY(archive.setDetails(stored.id, {site, "3 rue Haute", room, "Mairie", "", ""}));
            hour += 200;
        }
    }
    Bench& b = bench();
    const QString pdf = dir_.filePath("ferry.pdf");
    Run run = b.run({"survey", "--site", "École Jules Ferry", "--output", pdf});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains("5 campagne"), qPrintable(run.out));
    const QString words = pdfWords(pdf);
    for (const char* room : {"Cave", "Salon", "Chambre", "Bureau", "Grenier"})
        QVERIFY2(words.contains(QString::fromUtf8(room)), room);
    QVERIFY(!words.contains("Préau") && !words.contains("Salleduconseil"));
    // The cave's 500 Bq/m3 above the level, uncertainty included, is the building's conclusion.
    QVERIFY2(words.contains(QStringLiteral("«Cave»:500±44")), qPrintable(words));

    const QString xlsx = dir_.filePath("ferry.xlsx");
    run = b.run({"survey", "--site", "ÉCOLE JULES FERRY", "--format", "xlsx", "--output", xlsx});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QProcess unzip;
    unzip.start("unzip", {"-p", xlsx, "xl/worksheets/sheet2.xml"});
    QVERIFY(unzip.waitForFinished(30000));
    const QString rooms = QString::fromUtf8(unzip.readAllStandardOutput());
    QVERIFY(rooms.contains("r=\"A6\"") && !rooms.contains("r=\"A7\""));
    QVERIFY(rooms.contains("<v>500</v>"));

    // Nothing of that site: said, with the sites whose names hold the text; exit status 1.
    run = b.run({"survey", "--site", "Gymnase", "--output", dir_.filePath("none.pdf")});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QStringLiteral("Aucune campagne du site « Gymnase »")));
    run = b.run({"survey", "--site", "école", "--output", dir_.filePath("none.pdf")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("École Jules Ferry annexe"), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(dir_.filePath("none.pdf")));
    // Bad usage refused before the archive is asked.
    for (const QStringList& wrong :
         {QStringList{"--output", pdf}, QStringList{"--site", "Mairie"},
          QStringList{"--site", "Mairie", "--output", pdf, "--format", "odt"},
          QStringList{"--site", "Mairie", "--output", dir_.path()},
          QStringList{"--site", "Mairie", "--output", pdf, "--occupancy", "lun. 25:00-26:00"}})
        QCOMPARE(b.run(QStringList{"survey"} + wrong).status, 2);
    // A file that cannot be written.
    QCOMPARE(
        b.run({"survey", "--site", "Mairie", "--output", dir_.filePath("no/such/x.pdf")}).status,
        7);

    // The cellar measured again after its mitigation (50 Bq/m3): still five rooms, the cellar's
    // figures from its second round, the first set aside; the living room's 300 is then the
    // highest, not above the level.
    QDate mitigatedOn;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const Archive::StoreResult stored = archive.store(roomDownload("28", 1600, 5));
        QCOMPARE(stored.id, 8);
        QVERIFY(archive.setDetails(stored.id, {"École Jules Ferry", "", "cave", "", "", ""}));
        mitigatedOn = archive.campaign(8)->firstPeriod.date();
    }
    run = b.run({"survey", "--site", "École Jules Ferry", "--output", pdf});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains("6 campagne(s), 5 pièce(s)"), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("cave : n° 8, série 2 sur 2")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("Salon : n° 2\n")), qPrintable(run.out));
    QVERIFY2(pdfWords(pdf).contains(QStringLiteral("«Salon»:300±39")), qPrintable(pdfWords(pdf)));
    QVERIFY(pdfWords(pdf).contains(QStringLiteral("0pièce(s)sur5")));
    // The campaigns chosen by number, after --archive or as arguments; or by the dates begun.
    const QList<std::pair<QStringList, QString>> chosen{
        {{"--archive", "8", "--archive", "2"}, "2 campagne(s), 2 pièce(s)"},
        {{"--archive", "1", "8", "3"}, "3 campagne(s), 2 pièce(s)"},
        {{"--site", "École Jules Ferry", "--from", mitigatedOn.toString("dd/MM/yyyy")},
         "1 campagne(s), 1 pièce(s)"},
        {{"--site", "École Jules Ferry", "--to", mitigatedOn.addDays(-1).toString("yyyy-MM-dd")},
         "5 campagne(s), 5 pièce(s)"}};
    for (const auto& [options, said] : chosen) {
        run = b.run(QStringList{"survey", "--output", pdf} + options);
        QVERIFY2(run.status == 0 && run.out.contains(said),
                 qPrintable(options.join(' ') + ": " + run.out + run.err));
    }
    // The list names its columns, the campaign's number and its room among them.
    const QStringList rows = b.run({"archive", "list"}).out.split(u'\n');
    QCOMPARE(rows.first(), QStringLiteral("N°\tInstrument\tPremière période\tDernière période\t"
                                          "Périodes\tMoyenne ± U\tTéléchargement\tSite\tPièce\t"
                                          "Maintenance\tÉtalonnage"));
    const QStringList eighth = rows.filter(QRegularExpression("^8\t")).value(0).split(u'\t');
    QCOMPARE(eighth.value(1), QStringLiteral("28"));
    QCOMPARE(eighth.value(8), QStringLiteral("cave"));
    QVERIFY(b.run({"survey", "--archive", "1", "8", "--output", pdf})
                .out.contains(QStringLiteral("cave : n° 8, série 2 sur 2")));
    // A campaign given twice, one not a number, one with --site, a date unread: refused; one
    // the archive lacks: said, status 1.
    for (const QStringList& wrong :
         {QStringList{"--archive", "1", "1"}, QStringList{"--archive", "x"},
          QStringList{"--archive", "1", "--site", "Mairie"},
          QStringList{"--site", "Mairie", "--from", "31/02/2026"}})
        QCOMPARE(b.run(QStringList{"survey", "--output", pdf} + wrong).status, 2);
    run = b.run({"survey", "--archive", "1", "99", "--output", pdf});
    QCOMPARE(run.status, 1);
    QVERIFY(run.err.contains(QStringLiteral("Aucune campagne n° 99")));
}

// A campaign's schedule of occupied hours is a detail of its own: set by the tool, refused
// when it cannot be read, used by its report and workbook when none is given, and brought in
// from an archive of the schema before it with nothing lost.
void TestArchive::scheduleKeptWithTheDetails() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("31", 0, 100, true)).id, 1);
        QVERIFY(archive.setDetails(1, {"Mairie", "1 place", "Cave", "Ville", "Ana", "sec"}));
    }
    // Back to the second schema, as the previous program left it.
    {
        QSqlDatabase db = directConnection(settings_, "previous");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec("ALTER TABLE campaigns DROP COLUMN occupancy"),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.exec("DELETE FROM schema_version WHERE version = 3"));
        // Its summaries began with the type, not the id.
        QVERIFY2(query.exec("UPDATE campaigns SET summary = "
                            "substr(summary, length(CAST(id AS TEXT)) + 2)"),
                 qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("previous");
    Bench& b = bench();
    const QJsonObject shown = [&] {
        const Run run = b.run({"archive", "show", "1", "--json"});
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }();
    QCOMPARE(shown.value("room").toString(), QStringLiteral("Cave"));
    QCOMPARE(shown.value("notes").toString(), QStringLiteral("sec"));
    QCOMPARE(shown.value("occupancy").toString(), QString());
    QCOMPARE(shown.value("received").toInt(), 100);

    const QString xlsx = dir_.filePath("cave.xlsx");
    auto sheets = [&] {
        QProcess unzip;
        unzip.start("unzip", {"-p", xlsx, "xl/workbook.xml"});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    QCOMPARE(b.run({"export", "--archive", "1", "--format", "xlsx", "--output", xlsx}).status, 0);
    QVERIFY(!sheets().contains(QStringLiteral("Heures d'occupation")));

    QCOMPARE(b.run({"archive", "details", "1", "--occupancy", "lun. 25:00-26:00"}).status, 2);
    QCOMPARE(listed(b).first().toObject().value("occupancy").toString(), QString());
    Run run = b.run({"archive", "details", "1", "--occupancy", "lun.-ven.  08:00-18:00"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QJsonObject campaign = listed(b).first().toObject();
    QCOMPARE(campaign.value("occupancy").toString(), QStringLiteral("lun.-ven. 08:00-18:00"));
    QCOMPARE(campaign.value("technician").toString(), QStringLiteral("Ana"));

    QCOMPARE(b.run({"export", "--archive", "1", "--format", "xlsx", "--output", xlsx}).status, 0);
    QVERIFY(sheets().contains(QStringLiteral("Heures d&apos;occupation")) ||
            sheets().contains(QStringLiteral("Heures d'occupation")));
    const QString pdf = dir_.filePath("cave.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", pdf}).status, 0);
    QVERIFY(pdfWords(pdf).contains(QStringLiteral("Heuresd'occupation:lun.–ven.08:00–18:00")) ||
            pdfWords(pdf).contains(QStringLiteral("Heuresd’occupation")));
    // One given for the run goes before the campaign's.
    QCOMPARE(b.run({"report", "--archive", "1", "--output", pdf, "--occupancy", "sam. 09:00-12:00"})
                 .status,
             0);
    QVERIFY2(pdfWords(pdf).contains(QStringLiteral("sam.09:00–12:00")), qPrintable(pdfWords(pdf)));
}

// The list states the same U as the campaign's stats: with the calibration's uncertainty in
// force (the register's entry for the instrument, else the laboratory's default), its counting
// part alone under its own name; both as a script of the test's own computes them.
void TestArchive::listedUncertaintyIsTheWholeOne() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // y = 50 x (impulses - 4) Bq/m3: 300, -50 (a mean of 0, each line's 0 Bq/m3) and 300.
        const ArchivedDownload below = belowBackground("18", 200);
        for (const ArchivedDownload& download :
             {roomDownload("17", 0, 10), below, roomDownload("19", 400, 10)})
            QCOMPARE(archive.store(download).outcome, Archive::Stored::Added);
        QVERIFY(archive.setCalibrationUncertainty("17", 50, 10));
    }
    Bench& b = bench();
    b.laboratoryCalibration = 5;
    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 3);
    const QList<std::pair<double, QString>> inForce{
        {10, "register"}, {5, "laboratory"}, {5, "laboratory"}};
    for (qsizetype i = 0; i < campaigns.size(); ++i) {
        const QJsonObject campaign = campaigns.at(i).toObject();
        const QString id = QString::number(campaign.value("id").toInt());
        const QString file = dir_.filePath(QStringLiteral("campagne-%1.txt").arg(id));
        QCOMPARE(b.run({"archive", "export", id, "--output", file}).status, 0);
        QProcess script;
        script.start("python3", {NIVALIS_UNCERTAINTY_SCRIPT, file, "50", "4,0", "72", "60",
                                 QString::number(inForce.at(i).first)});
        QVERIFY(script.waitForFinished(30000));
        const QStringList expected =
            QString::fromUtf8(script.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(expected.size(), 2);
        const double whole = campaign.value("uncertainty_bq_m3").toDouble();
        QVERIFY2(qAbs(whole - expected.at(0).toDouble()) < 1e-9 * whole,
                 qPrintable(
                     QStringLiteral("%1: %2, expected %3").arg(id).arg(whole).arg(expected.at(0))));
        QCOMPARE(campaign.value("calibration_uncertainty_percent").toDouble(), inForce.at(i).first);
        QCOMPARE(campaign.value("calibration_uncertainty_source").toString(), inForce.at(i).second);
        QVERIFY(qAbs(campaign.value("counting_uncertainty_bq_m3").toDouble() -
                     expected.at(1).toDouble()) < 1e-6);
        // The stats of its result file give the same U.
        const Run stats = b.run({"stats", file, "--json"});
        QCOMPARE(stats.status, 0);
        const double statsU = QJsonDocument::fromJson(stats.out.toUtf8())
                                  .object()
                                  .value("uncertainty_bq_m3")
                                  .toDouble();
        QVERIFY2(qAbs(statsU - whole) < 1e-9 * whole, qPrintable(stats.out));
    }
    // The text list and `show` state it as the stats do, whole Bq/m3.
    const Run list = b.run({"archive", "list"});
    const QString first =
        QString::number(qRound(campaigns.at(0).toObject().value("uncertainty_bq_m3").toDouble()));
    QVERIFY2(list.out.split(u'\n').value(1).contains(QStringLiteral("± %1 Bq/m³").arg(first)),
             qPrintable(list.out));
    const Run shown = b.run({"archive", "show", "1"});
    QVERIFY2(shown.out.contains(QStringLiteral("± %1 Bq/m³").arg(first)), qPrintable(shown.out));
    QVERIFY2(shown.out.contains("10 %"), qPrintable(shown.out));
}

// The archive's database changed by hand, as its own client would, outside the program.
bool changedByHand(const ArchiveSettings& settings, const QString& sql) {
    QProcess client;
    if (settings.backend == ArchiveSettings::Backend::PostgreSQL)
        client.start(QStandardPaths::findExecutable("psql"),
                     {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", settings.host, "-p",
                      QString::number(settings.port), "-U", settings.user, "-d", settings.database,
                      "-c", sql});
    else
        client.start(QStandardPaths::findExecutable("sqlite3"), {settings.file, sql});
    if (!client.waitForFinished(30000) || client.exitCode() != 0) {
        qWarning() << client.readAllStandardError();
        return false;
    }
    return true;
}

QString independentSha256(const QByteArray& bytes) {
    QProcess sum;
    sum.start(QStandardPaths::findExecutable("sha256sum"), {"-"});
    sum.write(bytes);
    sum.closeWriteChannel();
    sum.waitForFinished(30000);
    return QString::fromLatin1(sum.readAllStandardOutput()).section(u' ', 0, 0);
}

QString systemAccount() {
    QProcess id;
    id.start(QStandardPaths::findExecutable("id"), {"-un"});
    id.waitForFinished(30000);
    return QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
}

// Every change made behind the program's back, in the trail or in a campaign's raw data, is
// found by `archive check`, which says where and exits with its own status.
void TestArchive::trailFindsWhatWasChangedBehindIt_data() {
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("postgres"); // empty: the same
    QTest::addColumn<QString>("found");
    QTest::newRow("event edited")
        << "UPDATE trail_events SET new_value = 'Autre' WHERE sequence = 3"
        << ""
        << "l'événement 3 a été modifié après coup";
    QTest::newRow("event deleted") << "DELETE FROM trail_events WHERE sequence = 3"
                                   << ""
                                   << "l'événement 4 suit l'événement 2";
    QTest::newRow("last event deleted")
        << "DELETE FROM trail_events WHERE sequence = (SELECT MAX(sequence) FROM trail_events)"
        << ""
        << "la suite des événements s'arrête à 5 alors que le dernier inscrit est le 6";
    QTest::newRow("event inserted")
        << "INSERT INTO trail_events SELECT sequence + 1, at, account, role, host, program, "
           "'details', campaign_id, 'site', 'Mairie', 'Ailleurs', '', hash, hash FROM "
           "trail_events WHERE sequence = 6"
        << ""
        << "l'événement 7 a été modifié après coup";
    QTest::newRow("record byte changed")
        << "UPDATE campaign_contents SET records = X'01' || substr(records, 2) WHERE "
           "campaign_id = 1"
        << "UPDATE campaign_contents SET records = set_byte(records, 0, 1) WHERE campaign_id = 1"
        << "les données brutes de la campagne 1 ne sont plus celles de leur empreinte";
    QTest::newRow("campaign deleted by hand")
        << "DELETE FROM campaign_contents WHERE campaign_id = 1; DELETE FROM campaigns WHERE "
           "id = 1"
        << ""
        << "la campagne 1 a disparu de l'archive sans événement de suppression";
    QTest::newRow("campaign slipped in")
        << "INSERT INTO campaign_contents (campaign_id, parameter_block, records, lines, "
           "fingerprint) SELECT 99, parameter_block, records, lines, fingerprint FROM "
           "campaign_contents WHERE campaign_id = 1; INSERT INTO campaigns (id, first_period, "
           "summary, instrument_number, campaign_start, instrument_type, version, "
           "maintenance_date, background, background_time, coefficient, period, comment, "
           "measurement_count, announced, received, complete, downloaded_at, host, account, "
           "periods) SELECT 99, first_period, summary, instrument_number, campaign_start, "
           "instrument_type, version, maintenance_date, background, background_time, "
           "coefficient, period, comment, measurement_count, announced, received, complete, "
           "downloaded_at, host, account, periods FROM campaigns WHERE id = 1"
        << ""
        << "la campagne 99 n'a pas été archivée par le programme";
}

void TestArchive::trailFindsWhatWasChangedBehindIt() {
    QFETCH(QString, sqlite);
    QFETCH(QString, postgres);
    QFETCH(QString, found);
    {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        const qint64 one = archive.store(makeDownload("71", 0, 6, true)).id;
        const qint64 two = archive.store(makeDownload("72", 0, 4, true)).id;
        QCOMPARE(one, 1);
        QVERIFY(archive.setDetails(one, {"Mairie", "", "Cave", "", "", ""}, "saisie"));
        QVERIFY(archive.setCalibrationUncertainty("72", 50, 4.5));
        QVERIFY(archive.remove(two, "doublon"));
    }
    Bench& b = bench();
    Run run = b.run({"archive", "check", "--json"});
    QCOMPARE(run.status, 0);
    QJsonObject checked = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(checked.value("intact").toBool(), true);
    QCOMPARE(checked.value("events").toInt(), 6);
    QCOMPARE(checked.value("campaigns").toInt(), 1);

    const bool server = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    QVERIFY(changedByHand(settings_, server && !postgres.isEmpty() ? postgres : sqlite));
    run = b.run({"archive", "check"});
    QCOMPARE(run.status, int(ArchiveNotIntact));
    QVERIFY2(run.out.contains(found), qPrintable(run.out));
    QVERIFY2(run.out.contains("Archive altérée"), qPrintable(run.out));
    run = b.run({"archive", "check", "--json"});
    QCOMPARE(run.status, int(ArchiveNotIntact));
    checked = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(checked.value("intact").toBool(), false);
    QVERIFY(!checked.value("problems").toArray().isEmpty());
}

// Each change says when, who (the system's account, the server's role), where, what it was
// and what it became; a download's fingerprint is its bytes', an imported file's its own.
void TestArchive::trailSaysWhoChangedWhat() {
    const ArchivedDownload download = makeDownload("73", 0, 5, true);
    const ArchivedDownload other = makeDownload("74", 0, 3, true);
    QFile file(dir_.filePath("imported.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray fileBytes = buildResultFile(other.header, other.lines);
    file.write(fileBytes);
    file.close();
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(download).id, 1);
    }
    Bench& b = bench();
    QCOMPARE(b.run({"archive", "import", file.fileName()}).status, 0);
    QCOMPARE(b.run({"archive", "details", "1", "--site", "École", "--room", "Cave"}).status, 0);
    Run run = b.run({"archive", "history", "--json"});
    QCOMPARE(run.status, 0);
    const QJsonArray events =
        QJsonDocument::fromJson(run.out.toUtf8()).object().value("events").toArray();
    QCOMPARE(events.size(), 4);
    const QString account = systemAccount();
    QVERIFY(!account.isEmpty());
    const QString role =
        settings_.backend == ArchiveSettings::Backend::PostgreSQL ? settings_.user : "";
    QString previous;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QJsonObject e = events.at(i).toObject();
        QCOMPARE(e.value("sequence").toInt(), i + 1);
        QCOMPARE(e.value("account").toString(), account);
        QCOMPARE(e.value("role").toString(), role);
        QCOMPARE(e.value("previous_hash").toString(), previous);
        QVERIFY(QDateTime::fromString(e.value("at").toString(), Qt::ISODateWithMs)
                    .secsTo(QDateTime::currentDateTimeUtc()) < 120);
        previous = e.value("hash").toString();
    }
    const QJsonObject archived = events.at(0).toObject();
    QCOMPARE(archived.value("kind").toString(), "archived");
    QCOMPARE(archived.value("new_value").toString(),
             independentSha256(download.parameterBlock + download.records));
    const QJsonObject imported = events.at(1).toObject();
    QCOMPARE(imported.value("kind").toString(), "imported");
    QVERIFY2(imported.value("reason").toString().contains(independentSha256(fileBytes)),
             qPrintable(imported.value("reason").toString()));
    const QJsonObject site = events.at(2).toObject();
    QCOMPARE(site.value("field").toString(), "site");
    QCOMPARE(site.value("old_value").toString(), "");
    QCOMPARE(site.value("new_value").toString(), "École");
    QCOMPARE(events.at(3).toObject().value("field").toString(), "room");
    // One campaign's own, in words.
    run = b.run({"archive", "history", "1"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out.count('\n'), 3);
    QVERIFY2(run.out.contains("site : «  » → « École »"), qPrintable(run.out));
    QCOMPARE(b.run({"archive", "history", "abc"}).status, int(BadUsage));
}

// A campaign leaves the archive only behind the maintenance password and with a reason; its
// event keeps what it was and who deleted it.
void TestArchive::deletionAsksThePasswordAndAReason() {
    const ArchivedDownload download = makeDownload("75", 0, 5, true);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(download).id, 1);
    }
    Bench& b = bench();
    QCOMPARE(b.run({"archive", "delete", "1"}).status, int(BadUsage));
    b.passwords = {"faux"};
    QCOMPARE(b.run({"archive", "delete", "1", "--reason", "doublon"}).status, int(BadUsage));
    QCOMPARE(listed(b).size(), 1);
    b.passwords = {"mirtol42"};
    const Run run = b.run({"archive", "delete", "1", "--reason", "doublon"});
    QCOMPARE(run.status, 0);
    QCOMPARE(listed(b).size(), 0);
    const QJsonArray events =
        QJsonDocument::fromJson(b.run({"archive", "history", "1", "--json"}).out.toUtf8())
            .object()
            .value("events")
            .toArray();
    QCOMPARE(events.size(), 2);
    const QJsonObject deleted = events.at(1).toObject();
    QCOMPARE(deleted.value("kind").toString(), "deleted");
    QCOMPARE(deleted.value("reason").toString(), "doublon");
    QCOMPARE(deleted.value("account").toString(), systemAccount());
    QVERIFY(deleted.value("old_value")
                .toString()
                .contains(independentSha256(download.parameterBlock + download.records)));
    QCOMPARE(b.run({"archive", "check"}).status, 0);
}

// The text of a PDF page by page, as pdftotext reads it.
QStringList pdfPages(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", path, "-"});
    process.waitForFinished(30000);
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A report of an archived campaign takes the laboratory's next number, said on every page with
// "page n / N", ends with its end mark, and keeps its SHA-256 with its event; made again after a
// change, it is the next version and names the report it replaces and what changed.
void TestArchive::reportsIssuedWithTheirNumbers() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("76", 0, 400, true)).id, 1);
    }
    Bench& b = bench();
    b.reportPrefix = "LAB";
    const int year = QDateTime::currentDateTimeUtc().date().year();
    const QString first = dir_.filePath("first.pdf");
    Run run = b.run({"report", "--archive", "1", "--output", first});
    QCOMPARE(run.status, 0);
    const QString one = QStringLiteral("LAB-%1-0001").arg(year);
    QVERIFY2(run.out.contains(one), qPrintable(run.out));
    const QStringList pages = pdfPages(first);
    QVERIFY(pages.size() >= 2);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QVERIFY2(pages.at(i).contains(QStringLiteral("Rapport n° %1").arg(one)),
                 qPrintable(pages.at(i)));
        QVERIFY2(pages.at(i).contains(QStringLiteral("page %1 / %2").arg(i + 1).arg(pages.size())),
                 qPrintable(pages.at(i)));
        QCOMPARE(pages.at(i).contains(QStringLiteral("Fin du rapport n° %1").arg(one)),
                 i == pages.size() - 1);
    }
    QVERIFY(!pages.first().contains("Remplace"));
    // The raw data's fingerprint on the report and in its metadata; the parameters' too, which
    // follow what the figures are computed with.
    const ArchivedDownload held = makeDownload("76", 0, 400, true);
    const QString raw = independentSha256(held.parameterBlock + held.records);
    QVERIFY2(pages.first().simplified().contains(
                 QStringLiteral("Empreinte des données brutes (SHA-256) : %1").arg(raw)),
             qPrintable(pages.first()));
    QVERIFY(contentOf(first).contains("<nivalis:RawDataSHA256>" + raw.toLatin1()));
    auto parametersOf = [](const QString& path) {
        const QByteArray bytes = contentOf(path);
        const qsizetype at = bytes.indexOf("<nivalis:ParametersSHA256>");
        return at < 0 ? QByteArray() : bytes.mid(at + 26, 64);
    };
    const QString higher = dir_.filePath("higher.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--reference", "400", "--output", higher}).status,
             0);
    QCOMPARE(parametersOf(first).size(), 64);
    QVERIFY(parametersOf(higher) != parametersOf(first));
    QVERIFY(contentOf(higher).contains("<nivalis:RawDataSHA256>" + raw.toLatin1()));

    QCOMPARE(b.run({"archive", "details", "1", "--site", "Mairie"}).status, 0);
    const QString second = dir_.filePath("second.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", second}).status, 0);
    const QString two = QStringLiteral("LAB-%1-0003").arg(year);
    // pdftotext gives the ligature the PDF holds.
    const QString opening =
        pdfPages(second).first().simplified().replace(QStringLiteral("ﬁ"), QStringLiteral("fi"));
    QVERIFY2(opening.contains(QStringLiteral("Rapport n° %1, version 3").arg(two)),
             qPrintable(opening));
    const QString middle = QStringLiteral("LAB-%1-0002").arg(year);
    QVERIFY2(opening.contains(
                 QStringLiteral("Remplace le rapport n° %1 ; modifié depuis : site").arg(middle)),
             qPrintable(opening));

    Archive archive(settings_);
    QVERIFY(archive.open());
    const std::optional<QList<Archive::KeptReport>> kept = archive.reports(1);
    QVERIFY(kept && kept->size() == 3);
    QCOMPARE(kept->at(0).number, one);
    QCOMPARE(kept->at(0).sha256, independentSha256(contentOf(first)));
    QCOMPARE(kept->at(2).sha256, independentSha256(contentOf(second)));
    const std::optional<QList<TrailEvent>> events = archive.history(1);
    QVERIFY(events);
    QCOMPARE(events->last().kind, QString(KindReport));
    QVERIFY(events->last().newValue.contains(independentSha256(contentOf(second))));
    QCOMPARE(events->last().oldValue, middle);
    // A report that cannot be written spends no number.
    QCOMPARE(b.run({"report", "--archive", "1", "--output", dir_.filePath("none/x.pdf")}).status,
             int(FileNotWritten));
    QCOMPARE(archive.reports(1)->size(), 3);
}

// verify: 0 for a report as issued; else what differs: its bytes, its campaign's details since,
// a newer version.
void TestArchive::verifyTellsWhetherAReportStandsAsIssued() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("78", 0, 30, true)).id, 1);
    }
    Bench& b = bench();
    b.reportPrefix = "LAB";
    const QString first = dir_.filePath("first.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", first}).status, 0);
    auto verified = [&](const QString& path, int status) {
        const Run run = b.run({"verify", path, "--json"});
        [&] { QCOMPARE(run.status, status); }();
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    };
    QJsonObject v = verified(first, 0);
    QCOMPARE(v.value("intact").toBool(), true);
    // Its figures computed again from the archived raw data with the report's parameters.
    QCOMPARE(v.value("figures_recomputed").toBool(), true);
    QCOMPARE(v.value("figures_differ").toArray(), QJsonArray{});
    const QString one = v.value("number").toString();
    QVERIFY(one.startsWith("LAB-"));
    QCOMPARE(v.value("sha256").toString(), independentSha256(contentOf(first)));
    const Run said = b.run({"verify", first});
    QVERIFY2(said.out.startsWith("Intact : rapport n° " + one), qPrintable(said.out));

    QByteArray bytes = contentOf(first);
    bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
    const QString altered = dir_.filePath("altered.pdf");
    {
        QFile file(altered);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    v = verified(altered, int(ReportNotIntact));
    QCOMPARE(v.value("altered").toBool(), true);
    QCOMPARE(v.value("number").toString(), one);
    QVERIFY(b.run({"verify", altered}).out.contains("Le fichier a été modifié"));

    QCOMPARE(b.run({"archive", "details", "1", "--room", "Cave"}).status, 0);
    v = verified(first, int(ReportNotIntact));
    QCOMPARE(v.value("changed_since").toArray(), QJsonArray{"room"});
    QCOMPARE(v.value("altered").toBool(), false);

    const QString second = dir_.filePath("second.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", second}).status, 0);
    v = verified(second, 0);
    QCOMPARE(v.value("version").toInt(), 2);
    v = verified(first, int(ReportNotIntact));
    QCOMPARE(v.value("replaced_by").toString(), verified(second, 0).value("number").toString());

    // A record byte changed in the archive: the report no longer stands on its raw data.
    QVERIFY(changedByHand(settings_, settings_.backend == ArchiveSettings::Backend::PostgreSQL
                                         ? "UPDATE campaign_contents SET records = "
                                           "set_byte(records, 0, 1) WHERE campaign_id = 1"
                                         : "UPDATE campaign_contents SET records = X'01' || "
                                           "substr(records, 2) WHERE campaign_id = 1"));
    QCOMPARE(verified(second, int(ReportNotIntact)).value("data_changed").toBool(), true);
    // Measurements' lines changed behind the archive, its bytes left alone: the figures
    // computed again are not the report's. 30 periods of 10 impulses; the five of 300 Bq/m3
    // (every seventh) now of 60: C = 50 x (sum / 30 h - 4) moves by 50 x 5 x 50 / 30 Bq/m3.
    const QString line = QStringLiteral("\t3.6\t6\t300\t0\t0\t10");
    QVERIFY(changedByHand(settings_,
                          QStringLiteral("UPDATE campaign_contents SET lines = replace(lines, "
                                         "'%1', '%2') WHERE campaign_id = 1")
                              .arg(line, QString(line).replace("\t10", "\t60"))));
    v = verified(second, int(ReportNotIntact));
    const QStringList differ = v.value("figures_differ").toVariant().toStringList();
    const QRegularExpressionMatch moved =
        QRegularExpression("^mean_bq_m3 : ([0-9.e+-]+) sur le rapport, ([0-9.e+-]+) recalculé$")
            .match(differ.filter("mean_bq_m3").value(0));
    QVERIFY2(moved.hasMatch(), qPrintable(differ.join(" | ")));
    QVERIFY(std::abs(moved.captured(2).toDouble() - moved.captured(1).toDouble() -
                     50.0 * 5 * 50 / 30) < 1e-6);
    // A figure of the report's metadata changed where the bytes are otherwise the report's:
    // the figure on the report is not the one its data give.
    QByteArray figures = contentOf(second);
    const qsizetype mean = figures.indexOf("periods=", figures.indexOf("<nivalis:Figures>"));
    QVERIFY(mean > 0);
    figures[mean + 8] = figures.at(mean + 8) == '9' ? '8' : '9';
    const QString edited = dir_.filePath("edited.pdf");
    {
        QFile file(edited);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(figures);
    }
    v = verified(edited, int(ReportNotIntact));
    QCOMPARE(v.value("altered").toBool(), true);
    QVERIFY2(v.value("figures_differ").toVariant().toStringList().filter("periods : ").size() == 1,
             qPrintable(v.value("figures_differ").toVariant().toStringList().join(" | ")));
    // A PDF of no report of this archive.
    QFile foreign(dir_.filePath("foreign.pdf"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("%PDF-1.4\n%%EOF\n");
    foreign.close();
    QCOMPARE(verified(foreign.fileName(), int(ReportNotIntact)).value("known").toBool(), false);
}

// PCs sharing one archive issue reports at once: each number once, every event chained.
void TestArchive::twentyPcsNeverIssueOneNumberTwice() {
    constexpr int Workers = 20;
    constexpr int Each = 5;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("77", 0, 10, true)).id, 1);
    }
    QList<std::shared_ptr<QProcess>> workers;
    for (int worker = 0; worker < Workers; ++worker) {
        auto process = std::make_shared<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(NIVALIS_ARCHIVE_WORKER,
                       {QString::number(worker), QString::number(Each), settings_.file, "reports"});
        workers << process;
    }
    for (const auto& process : workers) {
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitCode(), 0);
    }
    Archive archive(settings_);
    QVERIFY(archive.open());
    const std::optional<QList<Archive::KeptReport>> kept = archive.reports();
    QVERIFY(kept);
    QCOMPARE(kept->size(), Workers * Each);
    QSet<QString> numbers;
    QSet<int> versions;
    for (const Archive::KeptReport& report : *kept) {
        numbers << report.number;
        versions << report.version;
    }
    QCOMPARE(numbers.size(), Workers * Each);
    QCOMPARE(versions.size(), Workers * Each);
    const std::optional<ArchiveCheck> checked = archive.check();
    QVERIFY(checked);
    QVERIFY(checked->intact());
    QCOMPARE(checked->events, 1 + Workers * Each);
}

// A PKCS#12 file made with the openssl program, its certificate valid from `from` to `to`
// (yyyyMMddHHmmssZ), for the person named, its passphrase "secret".
static QString testCertificate(const QDir& dir, const QString& name, const QString& from,
                               const QString& to) {
    const auto openssl = [&](const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStandardPaths::findExecutable("openssl"), arguments);
        const bool ran = process.waitForFinished(60000) && process.exitCode() == 0;
        if (!ran)
            qWarning() << arguments << process.readAllStandardError();
        return ran;
    };
    // openssl ca sets both dates, which openssl req -x509 cannot put in the past.
    QFile config(dir.filePath("ca.cnf"));
    if (!config.open(QIODevice::WriteOnly))
        return {};
    config.write("[ca]\ndefault_ca=own\n[own]\ndatabase=index.txt\nnew_certs_dir=.\n"
                 "serial=serial\ndefault_md=sha256\npolicy=any\nunique_subject=no\n"
                 "[any]\ncommonName=supplied\n");
    config.close();
    QFile(dir.filePath("index.txt")).open(QIODevice::WriteOnly | QIODevice::Append);
    if (!QFile::exists(dir.filePath("serial"))) {
        QFile serial(dir.filePath("serial"));
        serial.open(QIODevice::WriteOnly);
        serial.write("01\n");
    }
    const QString p12 = name + ".p12";
    if (!openssl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
                  name + ".csr", "-subj", "/CN=" + name + "/O=Labo Radon"}) ||
        !openssl({"ca", "-batch", "-config", "ca.cnf", "-selfsign", "-keyfile", name + ".key",
                  "-in", name + ".csr", "-out", name + ".pem", "-notext", "-startdate", from,
                  "-enddate", to}) ||
        !openssl({"pkcs12", "-export", "-inkey", name + ".key", "-in", name + ".pem", "-out", p12,
                  "-passout", "pass:secret"}))
        return {};
    return dir.filePath(p12);
}

// A report signed with the laboratory's certificate: a PDF signature poppler's pdfsig finds
// valid over the whole file, kept by its signed bytes so that verify finds it intact, its event
// saying who signed it. A wrong passphrase or an expired certificate is refused before a number
// is spent, and leaves the file of that name as it was.
void TestArchive::signedReportValidByPdfsig() {
    if (QStandardPaths::findExecutable("pdfsig").isEmpty() ||
        QStandardPaths::findExecutable("openssl").isEmpty())
        QSKIP("pdfsig (poppler-utils) and openssl are needed");
    if (!signingAvailable())
        QSKIP("built without OpenSSL");
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("79", 0, 60, true)).id, 1);
        QCOMPARE(archive.store(makeDownload("80", 0, 60, true)).id, 2);
    }
    const QDir certificates(dir_.filePath("certificates"));
    QVERIFY(QDir().mkpath(certificates.path()));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString stamp = QStringLiteral("yyyyMMddHHmmss'Z'");
    const QString valid =
        testCertificate(certificates, "Marie Curie", now.addDays(-1).toString(stamp),
                        now.addDays(30).toString(stamp));
    const QString expired = testCertificate(certificates, "Pierre Ancien", "20200101000000Z",
                                            now.addDays(-2).toString(stamp));
    QVERIFY(!valid.isEmpty() && !expired.isEmpty());
    Bench& b = bench();
    b.reportPrefix = "LAB";

    const QString output = dir_.filePath("signed.pdf");
    // Without a certificate named, --sign is refused.
    QVERIFY(b.run({"report", "--archive", "1", "--output", output, "--sign"})
                .err.contains("SigningCertificate"));
    QVERIFY(!QFile::exists(output));
    // A calibration of the register past due at the report's date.
    b.passwords = {"mirtol42"};
    QCOMPARE(b.run({"archive", "instruments", "--instrument", "79", "--calibrated-on", "10/03/2025",
                    "--certificate", "LNHB-2025-117", "--facility", "LNHB Saclay", "--coefficient",
                    "51,5", "--background", "3,8", "--coefficient-uncertainty", "3,5", "--interval",
                    "12"})
                 .status,
             0);
    b.signingCertificate = valid;
    b.passwords = {"secret"};
    const Run run = b.run(
        {"report", "--archive", "1", "--output", output, "--sign", "--approver", "Dr A. Morel"});
    QCOMPARE(run.status, 0);
    // What a signed report states: who approves it and when, a place for the signature, the
    // standards, the decision rule, the instrument's calibration and that it is past due.
    // pdftotext gives the ligatures the PDF holds.
    const QString stated =
        pdfPages(output).join(u' ').simplified().replace(QStringLiteral("ﬁ"), QStringLiteral("fi"));
    for (const QString& expected :
         {QStringLiteral("Approuvé par Dr A. Morel"),
          QStringLiteral("Date %1").arg(QDate::currentDate().toString("dd/MM/yyyy")),
          QStringLiteral("Signé électroniquement par Marie Curie"), QStringLiteral("ISO 11665-5"),
          QStringLiteral("ISO 11929"),
          QStringLiteral("Règle de décision l'incertitude est prise en compte"),
          QStringLiteral("dépassé quand C − U le dépasse, non dépassé quand C + U reste en "
                         "dessous"),
          QStringLiteral("Certificat d'étalonnage n° LNHB-2025-117 du 10/03/2025, LNHB Saclay"),
          QStringLiteral("Incertitude du certificat u_rel(w) = 3"),
          QStringLiteral("Prochain étalonnage 10/03/2026 — échu à la date du rapport")})
        QVERIFY2(stated.contains(expected), qPrintable(expected + "\n" + stated));
    QVERIFY2(run.out.contains("signé par Marie Curie"), qPrintable(run.out));
    QProcess pdfsig;
    pdfsig.start(QStandardPaths::findExecutable("pdfsig"), {output});
    QVERIFY(pdfsig.waitForFinished(30000));
    const QString said = QString::fromUtf8(pdfsig.readAllStandardOutput());
    QVERIFY2(said.contains("Signature Validation: Signature is Valid."), qPrintable(said));
    QVERIFY2(said.contains("Total document signed"), qPrintable(said));
    QVERIFY2(said.contains("Signature Type: ETSI.CAdES.detached"), qPrintable(said));
    QVERIFY2(said.contains("Signer Certificate Common Name: Marie Curie"), qPrintable(said));
    // The report as it was drawn is still there, whole, before the signature's revision.
    const QStringList pages = pdfPages(output);
    QVERIFY(pages.size() >= 2);
    QVERIFY(pages.last().contains("Fin du rapport n° LAB-"));
    const Run verified = b.run({"verify", output, "--json"});
    QCOMPARE(verified.status, 0);
    QCOMPARE(QJsonDocument::fromJson(verified.out.toUtf8()).object().value("sha256").toString(),
             independentSha256(contentOf(output)));
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const std::optional<QList<TrailEvent>> events = archive.history(1);
        QVERIFY(events);
        QVERIFY2(events->last().newValue.endsWith("signed by Marie Curie"),
                 qPrintable(events->last().newValue));
        QCOMPARE(archive.reports(1)->size(), 1);
    }
    // An altered signed report: pdfsig and verify both see it.
    QByteArray bytes = contentOf(output);
    bytes[bytes.size() / 4] = char(bytes.at(bytes.size() / 4) ^ 0x01);
    const QString altered = dir_.filePath("altered.pdf");
    {
        QFile file(altered);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QProcess alteredSig;
    alteredSig.start(QStandardPaths::findExecutable("pdfsig"), {altered});
    QVERIFY(alteredSig.waitForFinished(30000));
    QVERIFY(!QString::fromUtf8(alteredSig.readAllStandardOutput()).contains("Signature is Valid"));
    QCOMPARE(b.run({"verify", altered}).status, int(ReportNotIntact));

    // Several reports at once: the passphrase asked once for all of them.
    b.signingCertificate = valid;
    b.passwords = {"secret"};
    const QString folder = dir_.filePath("signed");
    const Run several = b.run({"report", "--archive", "1", "2", "--output-dir", folder, "--sign"});
    QCOMPARE(several.status, 0);
    for (const char* name : {"campagne-1.pdf", "campagne-2.pdf"}) {
        QProcess each;
        each.start(QStandardPaths::findExecutable("pdfsig"), {QDir(folder).filePath(name)});
        QVERIFY(each.waitForFinished(30000));
        QVERIFY2(QString::fromUtf8(each.readAllStandardOutput())
                     .contains("Signature Validation: Signature is Valid."),
                 name);
    }
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.reports(1)->size(), 2);
    }

    // Refused: nothing issued, the file there left as it was, no file where there was none.
    struct Refusal {
        QString certificate;
        QStringList answers;
        QString said;
    };
    for (const Refusal& refusal :
         {Refusal{valid, {"faux"}, "La phrase secrète n'ouvre pas"},
          Refusal{valid, {}, "Aucune phrase secrète"},
          Refusal{expired, {"secret"}, "Pierre Ancien a expiré le"},
          Refusal{certificates.filePath("none.p12"), {"secret"}, "ne peut pas être lu"}}) {
        b.signingCertificate = refusal.certificate;
        b.passwords = refusal.answers;
        const QString fresh = dir_.filePath("fresh.pdf");
        const Run refused = b.run({"report", "--archive", "1", "--output", fresh, "--sign"});
        QCOMPARE(refused.status, int(BadUsage));
        QVERIFY2(refused.err.contains(refusal.said), qPrintable(refused.err));
        QVERIFY(!QFile::exists(fresh));
        b.passwords = refusal.answers;
        const QByteArray before = contentOf(output);
        QCOMPARE(b.run({"report", "--archive", "1", "--output", output, "--sign"}).status,
                 int(BadUsage));
        QCOMPARE(contentOf(output), before);
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.reports(1)->size(), 2);
    }
}

QTEST_MAIN(TestArchive)
#include "test_archive.moc"

// A listing of many thousand campaigns is read in batches, beside the database's answer: every
// campaign once, in the listing's order, its texts whole; a listing the database refuses half way
// is an error, not a shorter list.
void TestArchive::longListingInOrderOrRefused() {
    constexpr int Copies = 20000;
    QList<ArchivedCampaign> originals;
    {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        const qint64 first = archive.store(makeDownload("41", 0, 5, true)).id;
        QVERIFY(archive.setDetails(
            first, {QStringLiteral("École \\ Süd \x1f"), "", "", "", QStringLiteral("Zoé"), ""}));
        const qint64 second = archive.store(makeDownload("42", 30, 7, true)).id;
        QVERIFY(archive.setDetails(second, {QStringLiteral("Mairie"), "", "", "", "", ""}));
        originals = archive.list().value_or(QList<ArchivedCampaign>{});
        QCOMPARE(originals.size(), 2);
    }
    const bool postgres = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    {
        QSqlDatabase db = directConnection(settings_, "copies");
        QVERIFY(db.open());
        QStringList columns;
        const QSqlRecord record = db.record("campaigns");
        for (int i = 0; i < record.count(); ++i) {
            if (!QStringList{"id", "first_period", "summary", "instrument_number"}.contains(
                    record.fieldName(i)))
                columns << record.fieldName(i);
        }
        // Copy n of the campaign with id (n % 2) + 1 gets the id 1000 + n and a first period
        // that puts it before the copies of higher n: the order differs from the ids'.
        const QString numbers =
            postgres ? QStringLiteral("generate_series(1, %1) AS n(i)").arg(Copies)
                     : QStringLiteral("(WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                      "FROM s WHERE i < %1) SELECT i FROM s) AS n")
                           .arg(Copies);
        const QString period =
            postgres ? QStringLiteral("to_char(timestamp '2000-01-01' + (%1 - n.i) * interval "
                                      "'1 minute', 'YYYY-MM-DD\"T\"HH24:MI:SS')")
                           .arg(Copies)
                     : QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S', '2000-01-01', '+' || "
                                      "(%1 - n.i) || ' minutes')")
                           .arg(Copies);
        const QString afterId = postgres ? "substr(summary, strpos(summary, chr(31)))"
                                         : "substr(summary, instr(summary, char(31)))";
        QSqlQuery query(db);
        QVERIFY2(query.exec(QStringLiteral("INSERT INTO campaigns (id, first_period, summary, "
                                           "instrument_number, %1) SELECT 1000 + n.i, %2, "
                                           "CAST(1000 + n.i AS TEXT) || %3, 'copy', %1 FROM "
                                           "campaigns, %4 WHERE campaigns.id = n.i %% 2 + 1")
                                .arg(columns.join(", "), period, afterId, numbers)
                                .replace("%%", "%")),
                 qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("copies");

    Archive archive(settings_);
    QVERIFY2(archive.open(), qPrintable(archive.error()));
    const std::optional<QList<ArchivedCampaign>> listed = archive.list();
    QVERIFY2(listed, qPrintable(archive.error()));
    QCOMPARE(listed->size(), Copies + 2);
    for (int i = 0; i < Copies; ++i) {
        const ArchivedCampaign& copy = listed->at(i);
        const int n = Copies - i;
        const ArchivedCampaign& original = originals.at(n % 2 == 0 ? 0 : 1);
        if (copy.id != 1000 + n || copy.details != original.details ||
            copy.campaignStart != original.campaignStart || copy.mean != original.mean ||
            copy.downloadedAt != original.downloadedAt)
            QFAIL(qPrintable(QStringLiteral("row %1: campaign %2, site %3")
                                 .arg(i)
                                 .arg(copy.id)
                                 .arg(copy.details.site)));
    }
    QCOMPARE(listed->at(Copies).id, originals.at(0).id);
    QCOMPARE(listed->at(Copies + 1).id, originals.at(1).id);
    ArchiveFilter site;
    site.site = QStringLiteral("süd");
    QCOMPARE(archive.list(site).value_or(QList<ArchivedCampaign>{}).size(), Copies / 2 + 1);

    // Another session holds the table: the listing waits its bounded time and says so.
    if (!postgres)
        return;
    {
        QSqlDatabase other = directConnection(settings_, "holder");
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec("BEGIN"));
        QVERIFY(lock.exec("LOCK TABLE campaigns IN ACCESS EXCLUSIVE MODE"));
        ArchiveSettings waiting = settings_;
        waiting.waitMs = 300;
        Archive held(waiting);
        QVERIFY2(held.open(), qPrintable(held.error()));
        QVERIFY(!held.list());
        QVERIFY2(held.error().contains("lock"), qPrintable(held.error()));
        QVERIFY(lock.exec("ROLLBACK"));
        // The same connection lists again once the table is free.
        QCOMPARE(held.list().value_or(QList<ArchivedCampaign>{}).size(), Copies + 2);
    }
    QSqlDatabase::removeDatabase("holder");
}

// Pairs crafted at each edge of the bands and limits: A = sumA / N and B = sumB / N Bq/m3 over N
// common hours. The test judges them in whole numbers: mean = (sumA + sumB) / 2N, and the RPD is
// at least L percent when |sumA - sumB| x 200 >= L x (sumA + sumB).
void TestArchive::comparisonCheckAtEachEdge_data() {
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("sumA");
    QTest::addColumn<int>("sumB");
    QTest::newRow("mean 74.9, 37 apart") << 50 << 4670 << 2820;
    QTest::newRow("mean 74.9, 37.02 apart") << 50 << 4671 << 2819;
    QTest::newRow("mean 75, RPD 50") << 60 << 5625 << 3375;
    QTest::newRow("mean 75, RPD 49.9") << 50 << 4685 << 2815;
    QTest::newRow("mean 100, RPD 67") << 50 << 6675 << 3325;
    QTest::newRow("mean 149.9, RPD 66.8") << 50 << 10000 << 4990;
    QTest::newRow("mean 150, RPD 27.9") << 80 << 13674 << 10326;
    QTest::newRow("mean 150, RPD 28") << 50 << 8550 << 6450;
    QTest::newRow("mean 200, RPD 35.9") << 50 << 11795 << 8205;
    QTest::newRow("mean 200, RPD 36") << 50 << 11800 << 8200;
    QTest::newRow("mean 200, B above A") << 50 << 8200 << 11800;
}

void TestArchive::comparisonCheckAtEachEdge() {
    QFETCH(int, hours);
    QFETCH(int, sumA);
    QFETCH(int, sumB);
    {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        QCOMPARE(archive.store(countedDownload("31", 0, spread(sumA, hours))).id, 1);
        QCOMPARE(archive.store(countedDownload("32", 0, spread(sumB, hours))).id, 2);
    }
    Bench& b = bench();
    for (const char* id : {"1", "2"})
        QCOMPARE(b.run({"archive", "details", id, "--site", "Mairie", "--room", "Cave"}).status, 0);
    const Run run = b.run({"qa", "compare", "1", "2", "--json"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QJsonObject check = QJsonDocument::fromJson(run.out.toUtf8()).object();

    const int total = sumA + sumB;
    const int apart = std::abs(sumA - sumB);
    // total / 2N from 150 up, from 75 up: 2N x 150 = 300 N.
    const QString band = total >= 300 * hours   ? "from_150"
                         : total >= 150 * hours ? "75_to_150"
                                                : "below_75";
    const std::map<QString, std::pair<int, int>> limits{{"from_150", {28, 36}},
                                                        {"75_to_150", {50, 67}}};
    QString verdict;
    if (band == "below_75") {
        verdict = apart <= 37 * hours ? "in control" : "out of control";
        QVERIFY(check.value("warning_percent").isNull());
        QVERIFY(check.value("control_percent").isNull());
    } else {
        const auto [warning, control] = limits.at(band);
        verdict = apart * 200 >= control * total   ? "out of control"
                  : apart * 200 >= warning * total ? "warning"
                                                   : "in control";
        QCOMPARE(check.value("warning_percent").toDouble(), double(warning));
        QCOMPARE(check.value("control_percent").toDouble(), double(control));
    }
    QCOMPARE(check.value("band").toString(), band);
    QCOMPARE(check.value("verdict").toString(), verdict);
    QCOMPARE(check.value("common_hours").toDouble(), double(hours));
    QVERIFY(qAbs(check.value("mean_a_bq_m3").toDouble() - double(sumA) / hours) < 1e-9);
    QVERIFY(qAbs(check.value("mean_b_bq_m3").toDouble() - double(sumB) / hours) < 1e-9);
    QVERIFY(qAbs(check.value("rpd_percent").toDouble() - 200.0 * apart / total) < 1e-9);
    // U = 2 sqrt(sumA) / N with a coefficient of 1, no background and no calibration's part.
    QVERIFY(qAbs(check.value("uncertainty_a_bq_m3").toDouble() - 2 * std::sqrt(sumA) / hours) <
            1e-9);

    // Kept: the list gives the same check, and checking the pair again keeps one record of it.
    QCOMPARE(b.run({"qa", "compare", "2", "1"}).status, 0);
    const Run list = b.run({"qa", "list", "--json"});
    QCOMPARE(list.status, 0);
    const QJsonArray checks = QJsonDocument::fromJson(list.out.toUtf8()).array();
    QCOMPARE(checks.size(), 1);
    const QJsonObject kept = checks.first().toObject();
    QCOMPARE(kept.value("verdict").toString(), verdict);
    QCOMPARE(kept.value("site").toString(), QStringLiteral("Mairie"));
    QCOMPARE(kept.value("instrument_a").toString(), QStringLiteral("32"));
    QVERIFY(qAbs(kept.value("rpd_percent").toDouble() - 200.0 * apart / total) < 1e-9);
    QVERIFY(!kept.value("account").toString().isEmpty());
}

// A check kept and a calibration entered are each written to the trail with their figures, in
// the same transaction: a trail that refuses the event keeps neither, and `archive check` holds.
void TestArchive::qualityRecordsKeptInTheTrail() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(countedDownload("31", 0, QList<int>(60, 200))).id, 1);
        QCOMPARE(archive.store(countedDownload("32", 0, QList<int>(60, 150))).id, 2);
    }
    Bench& b = bench();
    for (const char* id : {"1", "2"})
        QCOMPARE(b.run({"archive", "details", id, "--site", "Mairie"}).status, 0);
    const auto events = [&b](const QStringList& which) {
        const Run run = b.run(QStringList{"archive", "history", "--json"} + which);
        return QJsonDocument::fromJson(run.out.toUtf8()).object().value("events").toArray();
    };
    const auto figure = [](const QString& text, const QString& pattern) {
        const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    const qsizetype before = events({}).size();
    QCOMPARE(b.run({"qa", "compare", "1", "2"}).status, 0);
    // Checked again the other way round: the record is brought up to date, the trail says what
    // it held.
    QCOMPARE(b.run({"qa", "compare", "2", "1"}).status, 0);
    for (const char* campaign : {"1", "2"}) {
        QJsonArray checks;
        for (const QJsonValue& e : events({campaign}))
            if (e.toObject().value("kind").toString() == "quality-check")
                checks << e;
        QCOMPARE(checks.size(), 2);
        for (qsizetype i = 0; i < checks.size(); ++i) {
            const QJsonObject e = checks.at(i).toObject();
            const QString now = e.value("new_value").toString();
            QVERIFY2(now.contains("instruments 31 and 32") || now.contains("instruments 32 and 31"),
                     qPrintable(now));
            QCOMPARE(figure(now, "(\\d+(\\.\\d+)?) common hours"), 60.0);
            QVERIFY(qAbs(figure(now, "RPD (\\d+(\\.\\d+)?) %") - 50.0 / 175 * 100) < 1e-9);
            QVERIFY2(now.endsWith("warning"), qPrintable(now));
            QCOMPARE(e.value("old_value").toString().isEmpty(), i == 0);
        }
    }

    const QStringList enter{"archive",
                            "instruments",
                            "--instrument",
                            "31",
                            "--calibrated-on",
                            "15/03/2026",
                            "--certificate",
                            "C-2026-31",
                            "--facility",
                            "Banc radon",
                            "--coefficient",
                            "51,5",
                            "--background",
                            "3,8",
                            "--coefficient-uncertainty",
                            "2,5"};
    b.passwords = {"faux"};
    QVERIFY(b.run(enter).status != 0);
    b.passwords = {"mirtol42"};
    QCOMPARE(b.run(enter).status, 0);
    QJsonArray calibrations;
    for (const QJsonValue& e : events({}))
        if (e.toObject().value("kind").toString() == "calibration")
            calibrations << e;
    QCOMPARE(calibrations.size(), 1);
    const QJsonObject entered = calibrations.first().toObject();
    QCOMPARE(entered.value("field").toString(), "calibration 31");
    QCOMPARE(entered.value("campaign").toInt(), 0);
    const QString said = entered.value("new_value").toString();
    for (const QString& expected :
         {QStringLiteral("calibrated on 2026-03-15"), QStringLiteral("certificate C-2026-31"),
          QStringLiteral("facility Banc radon"), QStringLiteral("coefficient 51.5 (u 2.5 %)"),
          QStringLiteral("background 3.8 c/h (u - c/h)"), QStringLiteral("interval 12 months")})
        QVERIFY2(said.contains(expected), qPrintable(said));
    QCOMPARE(events({}).size(), before + 5);
    const auto intact = [&b] {
        const Run run = b.run({"archive", "check", "--json"});
        return run.status == 0 &&
               QJsonDocument::fromJson(run.out.toUtf8()).object().value("intact").toBool();
    };
    QVERIFY(intact());

    // A trail that cannot take the event: nothing is kept of what it would have said.
    const bool server = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    QVERIFY(changedByHand(
        settings_, server ? "CREATE FUNCTION refuse_event() RETURNS trigger AS $$ BEGIN RAISE "
                            "EXCEPTION 'refused'; END $$ LANGUAGE plpgsql; CREATE TRIGGER "
                            "refuse_event BEFORE INSERT ON trail_events FOR EACH ROW EXECUTE "
                            "FUNCTION refuse_event()"
                          : "CREATE TRIGGER refuse_event BEFORE INSERT ON trail_events BEGIN "
                            "SELECT RAISE(ABORT, 'refused'); END"));
    QCOMPARE(b.run({"qa", "compare", "1", "2"}).status, int(ArchiveFailed));
    QVERIFY(b.run(QStringList(enter).replaceInStrings("C-2026-31", "C-2026-32")).status != 0);
    QVERIFY(changedByHand(settings_, server ? "DROP TRIGGER refuse_event ON trail_events; DROP "
                                              "FUNCTION refuse_event()"
                                            : "DROP TRIGGER refuse_event"));
    Archive archive(settings_);
    QVERIFY(archive.open());
    const auto checks = archive.qualityChecks();
    QVERIFY(checks);
    QCOMPARE(checks->size(), 1);
    const auto kept = archive.calibrations();
    QVERIFY(kept);
    QCOMPARE(kept->size(), 1);
    QCOMPARE(kept->first().certificate, QStringLiteral("C-2026-31"));
    QCOMPARE(events({}).size(), before + 5);
    QVERIFY(intact());
}

// Only the hours both measured count, and 48 h less one period is not a check.
void TestArchive::comparisonCheckOverCommonHoursOnly() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // A: hours 0 to 60, its first 12 far higher; B from hour 12 (48 h with A), its last 12
        // far higher; C from hour 13 (47 h with A).
        QCOMPARE(
            archive.store(countedDownload("31", 0, QList<int>(12, 1000) + QList<int>(48, 200))).id,
            1);
        QCOMPARE(
            archive.store(countedDownload("32", 12, QList<int>(48, 150) + QList<int>(12, 1000))).id,
            2);
        QCOMPARE(archive.store(countedDownload("33", 13, QList<int>(60, 150))).id, 3);
    }
    Bench& b = bench();
    for (const char* id : {"1", "2", "3"})
        QCOMPARE(b.run({"archive", "details", id, "--site", "Mairie"}).status, 0);
    const Run run = b.run({"qa", "compare", "1", "2", "--json"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QJsonObject check = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(check.value("common_hours").toDouble(), 48.0);
    QCOMPARE(check.value("mean_a_bq_m3").toDouble(), 200.0);
    QCOMPARE(check.value("mean_b_bq_m3").toDouble(), 150.0);
    QVERIFY(qAbs(check.value("rpd_percent").toDouble() - 50.0 / 175 * 100) < 1e-9);
    QCOMPARE(check.value("verdict").toString(), QStringLiteral("warning"));
    // Each campaign's report says the check it took part in, the other instrument and verdict.
    const QString report = dir_.filePath("checked.pdf");
    const Run written = b.run({"report", "--archive", "2", "--output", report});
    QVERIFY2(written.status == 0, qPrintable(written.err));
    const QString words = pdfWords(report);
    for (const char* expected : {"Contrôlequalité", "l'instrument31(campagne1)", "sur48,0hcommunes",
                                 "écartrelatifde28,6%", "avertissement."})
        QVERIFY2(words.contains(QString::fromUtf8(expected)), qPrintable(words));

    const Run short_ = b.run({"qa", "compare", "1", "3"});
    QCOMPARE(short_.status, int(InstrumentFailed));
    QVERIFY2(short_.err.contains("47,00 h") && short_.err.contains("48 h"), qPrintable(short_.err));
    // What was refused is not kept, nor said on the report of the campaign refused.
    QCOMPARE(QJsonDocument::fromJson(b.run({"qa", "list", "--json"}).out.toUtf8()).array().size(),
             1);
    const QString unchecked = dir_.filePath("unchecked.pdf");
    QCOMPARE(b.run({"report", "--archive", "3", "--output", unchecked}).status, 0);
    QVERIFY(pdfWords(unchecked).contains("Mairie"));
    QVERIFY(!pdfWords(unchecked).contains("Contrôlequalité"));
}

void TestArchive::comparisonCheckRefusals() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(countedDownload("31", 0, QList<int>(60, 100))).id, 1);
        QCOMPARE(archive.store(countedDownload("31", 100, QList<int>(60, 100))).id, 2);
        QCOMPARE(archive.store(countedDownload("32", 0, QList<int>(60, 100))).id, 3);
        QCOMPARE(archive.store(countedDownload("33", 0, QList<int>(60, 100))).id, 4);
        QCOMPARE(archive.store(countedDownload("34", 0, QList<int>(60, 100))).id, 5);
    }
    Bench& b = bench();
    for (const char* id : {"1", "2", "3"})
        QCOMPARE(b.run({"archive", "details", id, "--site", "Mairie"}).status, 0);
    QCOMPARE(b.run({"archive", "details", "4", "--site", "École"}).status, 0);
    const struct {
        QStringList ids;
        int status;
        const char* reason;
    } cases[] = {
        {{"1", "2"}, InstrumentFailed, "même instrument (n° 31)"},
        {{"1", "4"}, InstrumentFailed, "deux sites (Mairie et École)"},
        {{"1", "5"}, InstrumentFailed, "le site de la campagne 5 n'est pas renseigné"},
        {{"3", "3"}, InstrumentFailed, "la campagne 3 est donnée deux fois"},
        {{"1", "9"}, InstrumentFailed, "aucune campagne n° 9"},
        {{"1", "x"}, BadUsage, "Numéro de campagne impossible : x"},
        {{"1"}, BadUsage, "ID1 ID2"},
    };
    for (const auto& c : cases) {
        const Run run = b.run(QStringList{"qa", "compare"} + c.ids + QStringList{"--json"});
        QCOMPARE(run.status, c.status);
        QVERIFY2(run.err.contains(QString::fromUtf8(c.reason)), qPrintable(run.err));
        QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object().value("exit_status").toInt(),
                 c.status);
    }
    const Run list = b.run({"qa", "list"});
    QCOMPARE(list.status, 0);
    QVERIFY(list.out.contains("Aucun contrôle"));
}

// Below 75 Bq/m3 the difference is judged, or both being under their detection limits; a pair
// of zeros has no percentage at all.
void TestArchive::lowBandJudgedWithoutPercent() {
    const struct {
        double a, b;
        bool undetected;
        CheckVerdict verdict;
    } cases[] = {
        {10, 60, false, CheckVerdict::OutOfControl}, {10, 60, true, CheckVerdict::InControl},
        {10, 47, false, CheckVerdict::InControl},    {0, 0, false, CheckVerdict::InControl},
        {0, 0, true, CheckVerdict::InControl},
    };
    for (const auto& c : cases) {
        const CheckJudgement j = judgeCheck(c.a, c.b, c.undetected);
        QCOMPARE(j.band, CheckBand::Low);
        QCOMPARE(j.verdict, c.verdict);
        QVERIFY(!j.warning && !j.control);
        QCOMPARE(j.rpd.has_value(), c.a + c.b > 0);
    }
}

// Which campaigns took part in a check, by instrument and in all, between the dates asked.
void TestArchive::checkFrequencyAgainstOneInTen() {
    // Instrument, start hour from 1 February 2025; the first two placed side by side.
    const QList<std::pair<QString, int>> placed = [] {
        QList<std::pair<QString, int>> list{{"31", 0}, {"32", 0}, {"31", 200}};
        for (int k = 0; k < 11; ++k)
            list.append({"33", 1000 + 100 * k});
        return list;
    }();
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        for (const auto& [number, hour] : placed)
            QVERIFY(archive.store(countedDownload(number, hour, QList<int>(60, 100))).id > 0);
    }
    Bench& b = bench();
    for (const char* id : {"1", "2"})
        QCOMPARE(b.run({"archive", "details", id, "--site", "Mairie"}).status, 0);
    QCOMPARE(b.run({"qa", "compare", "1", "2"}).status, 0);
    const QSet<int> checked{1, 2};

    for (const QStringList& dates :
         {QStringList{}, QStringList{"--to", "28/02/2025"}, QStringList{"--from", "01/03/2025"}}) {
        // The test's own count: campaigns that began within the dates, and of them those checked.
        const QDate from = dates.contains("--from") ? QDate(2025, 3, 1) : QDate();
        const QDate to = dates.contains("--to") ? QDate(2025, 2, 28) : QDate();
        std::map<QString, std::pair<int, int>> expected;
        int all = 0, allChecked = 0;
        for (qsizetype i = 0; i < placed.size(); ++i) {
            const QDate began = QDate(2025, 2, 1).addDays(placed.at(i).second / 24);
            if ((from.isValid() && began < from) || (to.isValid() && began > to))
                continue;
            auto& [campaigns, inCheck] = expected[placed.at(i).first];
            ++campaigns;
            ++all;
            if (checked.contains(int(i + 1))) {
                ++inCheck;
                ++allChecked;
            }
        }
        const Run run = b.run(QStringList{"qa", "summary", "--json"} + dates);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QJsonObject summary = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QJsonArray instruments = summary.value("instruments").toArray();
        QCOMPARE(instruments.size(), qsizetype(expected.size()));
        for (const QJsonValue& value : instruments) {
            const QJsonObject one = value.toObject();
            const auto [campaigns, inCheck] = expected.at(one.value("instrument").toString());
            QCOMPARE(one.value("campaigns").toInt(), campaigns);
            QCOMPARE(one.value("checked").toInt(), inCheck);
            QCOMPARE(one.value("target_met").toBool(), inCheck * 10 >= campaigns);
        }
        const QJsonObject total = summary.value("all").toObject();
        QCOMPARE(total.value("campaigns").toInt(), all);
        QCOMPARE(total.value("checked").toInt(), allChecked);
        QVERIFY(qAbs(total.value("share").toDouble() - double(allChecked) / all) < 1e-12);
        QCOMPARE(total.value("target_met").toBool(), allChecked * 10 >= all);
    }
    const Run text = b.run({"qa", "summary"});
    QVERIFY2(text.out.contains("Instrument 33 : 11 campagne(s), 0 dans un contrôle (0,0 %), sous "
                               "l'objectif d'une sur dix"),
             qPrintable(text.out));
    QCOMPARE(b.run({"qa", "summary", "--from", "31/02/2025"}).status, int(BadUsage));
    QCOMPARE(b.run({"qa", "summary", "--from", "02/03/2025", "--to", "01/03/2025"}).status,
             int(BadUsage));
}

// A calibration of 12 months falls due 30 days ahead of its date: said tomorrow, today and past
// by --due and the list, kept behind the maintenance password, and said again at a download.
void TestArchive::calibrationsThatFallDue() {
    const QDate today = QDate::currentDate();
    // The test's own due date: a year on, the same day or the month's last.
    const auto yearOn = [](const QDate& d) {
        const QDate first(d.year() + 1, d.month(), 1);
        return QDate(first.year(), first.month(), std::min(d.day(), first.daysInMonth()));
    };
    // Instrument, days from today to its due date, the status expected.
    const struct {
        const char* instrument;
        int days;
        const char* status;
    } cases[] = {
        {"41", 1, "due soon"},  {"42", 0, "due today"}, {"43", -1, "past due"},
        {"44", 30, "due soon"}, {"45", 31, "in time"},
    };
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        for (const auto& c : cases)
            QVERIFY(archive.store(makeDownload(c.instrument, 0, 3, true)).id > 0);
    }
    Bench& b = bench();
    QMap<QString, QDate> due;
    for (const auto& c : cases) {
        // The calibration whose year ends c.days from today.
        QDate on = today.addYears(-1).addDays(c.days);
        while (yearOn(on) < today.addDays(c.days))
            on = on.addDays(1);
        while (yearOn(on) > today.addDays(c.days))
            on = on.addDays(-1);
        QCOMPARE(yearOn(on), today.addDays(c.days));
        due.insert(c.instrument, yearOn(on));
        const QStringList enter{"archive",
                                "instruments",
                                "--instrument",
                                c.instrument,
                                "--calibrated-on",
                                on.toString("dd/MM/yyyy"),
                                "--certificate",
                                "C-2026-17",
                                "--facility",
                                "Banc radon",
                                "--coefficient",
                                "51,5",
                                "--background",
                                "3,8",
                                "--coefficient-uncertainty",
                                "2,5"};
        // Refused without the password, and nothing kept.
        b.passwords = {"faux"};
        QVERIFY(b.run(enter).status != 0);
        b.passwords = {"mirtol42"};
        const Run run = b.run(enter);
        QVERIFY2(run.status == 0, qPrintable(run.err));
    }
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const auto kept = archive.calibrations();
        QVERIFY(kept);
        QCOMPARE(kept->size(), qsizetype(std::size(cases)));
        const InstrumentCalibration& first = kept->first();
        QCOMPARE(first.certificate, QStringLiteral("C-2026-17"));
        QCOMPARE(first.facility, QStringLiteral("Banc radon"));
        QCOMPARE(first.coefficient, 51.5);
        QCOMPARE(first.background, 3.8);
        QCOMPARE(first.coefficientUncertainty, std::optional<double>(2.5));
        QVERIFY(!first.backgroundUncertainty);
        QCOMPARE(first.intervalMonths, 12);
    }

    const Run dueRun = b.run({"archive", "instruments", "--due", "--json"});
    QCOMPARE(dueRun.status, 0);
    QMap<QString, QString> said;
    for (const QJsonValue& v :
         QJsonDocument::fromJson(dueRun.out.toUtf8()).object().value("instruments").toArray())
        said.insert(v.toObject().value("instrument").toString(),
                    v.toObject().value("status").toString());
    QMap<QString, QString> expected;
    for (const auto& c : cases)
        if (QString(c.status) != "in time")
            expected.insert(c.instrument, c.status);
    QCOMPARE(said, expected);
    const Run dueText = b.run({"archive", "instruments", "--due"});
    QVERIFY2(dueText.out.contains("L'étalonnage de l'instrument 43 est échu depuis le " +
                                  due.value("43").toString("dd/MM/yyyy")),
             qPrintable(dueText.out));
    QVERIFY(dueText.out.contains("L'étalonnage de l'instrument 42 arrive à échéance aujourd'hui"));
    QVERIFY(dueText.out.contains("L'étalonnage de l'instrument 41 arrive à échéance le " +
                                 due.value("41").toString("dd/MM/yyyy") + " (dans 1 jour(s))"));
    QVERIFY(!dueText.out.contains("instrument 45"));

    // The list: a column where the instrument's calibration falls due.
    for (const QJsonValue& v : listed(b)) {
        const QJsonObject campaign = v.toObject();
        const QString number = QString::number(campaign.value("instrument").toInt());
        QCOMPARE(campaign.value("calibration_due").toString(), expected.value(number));
    }
    const Run list = b.run({"archive", "list"});
    QVERIFY(list.out.contains("étalonnage échu le " + due.value("43").toString("dd/MM/yyyy")));
    QVERIFY(
        list.out.contains("étalonnage à faire avant le " + due.value("41").toString("dd/MM/yyyy")));

    // The report of a campaign of an instrument past due says so; one in time says nothing.
    for (const auto& [id, said] : {std::pair{"3", true}, std::pair{"5", false}}) {
        const QString report = dir_.filePath(QStringLiteral("due-%1.pdf").arg(id));
        QCOMPARE(b.run({"report", "--archive", id, "--output", report}).status, 0);
        QCOMPARE(
            pdfWords(report).contains("estéchudepuisle" + due.value("43").toString("dd/MM/yyyy")),
            said);
        QVERIFY(pdfWords(report).contains("Rapportdemesure"));
    }

    // Refusals, before the password is asked.
    b.passwords.clear();
    for (const QStringList& wrong :
         {QStringList{"--calibrated-on", "01/01/2026", "--certificate", "C", "--facility", "F",
                      "--coefficient", "50", "--background", "4"},
          QStringList{"--instrument", "41", "--calibrated-on", "01/01/2026", "--facility", "F",
                      "--coefficient", "50", "--background", "4"},
          QStringList{"--instrument", "41", "--calibrated-on", "32/01/2026", "--certificate", "C",
                      "--facility", "F", "--coefficient", "50", "--background", "4"},
          QStringList{"--instrument", "41", "--calibrated-on",
                      today.addDays(1).toString("dd/MM/yyyy"), "--certificate", "C", "--facility",
                      "F", "--coefficient", "50", "--background", "4"},
          QStringList{"--instrument", "41", "--calibrated-on", "01/01/2026", "--certificate", "C",
                      "--facility", "F", "--coefficient", "50", "--background", "4", "--interval",
                      "0"},
          QStringList{"--instrument", "41", "--certificate", "C"}})
        QCOMPARE(b.run(QStringList{"archive", "instruments"} + wrong).status, int(BadUsage));

    // At the download: the instrument's number is its block's.
    const QString saved = dir_.filePath("saved.txt");
    QCOMPARE(b.run({"download", "--port", Com, "--output", saved}).status, 0);
    const QJsonArray all = listed(b);
    QString downloaded;
    for (const QJsonValue& v : all)
        if (v.toObject().value("complete").toBool() && v.toObject().value("received").toInt() > 3)
            downloaded = QString::number(v.toObject().value("instrument").toInt());
    QVERIFY(!downloaded.isEmpty());
    b.passwords = {"mirtol42"};
    QCOMPARE(b.run({"archive", "instruments", "--instrument", downloaded, "--calibrated-on",
                    today.addYears(-2).toString("dd/MM/yyyy"), "--certificate", "C-1", "--facility",
                    "Banc", "--coefficient", "50", "--background", "4"})
                 .status,
             0);
    const Run again = b.run({"download", "--port", Com, "--output", dir_.filePath("again.txt")});
    QCOMPARE(again.status, 0);
    QVERIFY2(again.err.contains("L'étalonnage de l'instrument " + downloaded + " est échu"),
             qPrintable(again.err));
}

// Twenty checks of two instruments: their charts, the laboratory's limits from the checks'
// differences, and the summary on the page.
void TestArchive::controlChartOfTwentyChecks() {
    QList<double> rpds;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        for (int k = 0; k < 20; ++k) {
            // A = 200, B = 200 - 2k - (k % 3) x 5 per hour over 60 hours.
            const int b = 200 - 2 * k - (k % 3) * 5;
            QVERIFY(archive.store(countedDownload("31", 100 * k, QList<int>(60, 200))).id > 0);
            QVERIFY(archive.store(countedDownload("32", 100 * k, QList<int>(60, b))).id > 0);
            rpds << (200.0 - b) / ((200.0 + b) / 2) * 100;
        }
    }
    Bench& b = bench();
    for (int id = 1; id <= 40; ++id)
        QCOMPARE(b.run({"archive", "details", QString::number(id), "--site", "Banc"}).status, 0);
    for (int k = 0; k < 20; ++k)
        QCOMPARE(
            b.run({"qa", "compare", QString::number(2 * k + 1), QString::number(2 * k + 2)}).status,
            0);
    const QString chart = dir_.filePath("chart.pdf");
    const Run run = b.run({"qa", "chart", "--output", chart});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    double sum = 0;
    for (double r : rpds)
        sum += r;
    const double mean = sum / 20;
    double squares = 0;
    for (double r : rpds)
        squares += (r - mean) * (r - mean);
    const double s = std::sqrt(squares / 19);
    const QString words = pdfWords(chart);
    // The Bench's regional settings are French: a decimal comma.
    const auto shown = [](double v) { return QString::number(v, 'f', 1).replace('.', ','); };
    for (const QString& expected :
         {QString("Instrument31—20contrôle(s)"), QString("Instrument32—20contrôle(s)"),
          "moyenne" + shown(mean) + "%,avertissement" + shown(mean + 2 * s) + "%,contrôle" +
              shown(mean + 3 * s) + "%",
          QString("Touslesinstruments:40campagne(s),40dansuncontrôle(100")})
        QVERIFY2(words.contains(expected), qPrintable(expected + "\n" + words));
    // In English, English typography on its axis and lines: 80%, not 80 %.
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
        QCoreApplication::installTranslator(&english);
        const auto french = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
        QCOMPARE(b.run({"qa", "chart", "--output", chart}).status, 0);
        QProcess text;
        text.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", chart, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString read = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(read.contains("Instrument control charts") && read.contains("80%") &&
                     !read.contains("80 %"),
                 qPrintable(read));
    }
    // One instrument alone, and one without checks.
    QCOMPARE(b.run({"qa", "chart", "--instrument", "31", "--output", chart}).status, 0);
    QVERIFY(!pdfWords(chart).contains("Instrument32—"));
    QCOMPARE(b.run({"qa", "chart", "--instrument", "99", "--output", chart}).status,
             int(InstrumentFailed));
    QCOMPARE(b.run({"qa", "chart"}).status, int(BadUsage));
    QCOMPARE(b.run({"qa", "chart", "--output", dir_.path()}).status, int(BadUsage));
}

Run TestArchive::tool(const QStringList& arguments) {
    const QString program = dir_.filePath("tool/nivalis");
    if (!QFileInfo::exists(program)) {
        QDir().mkpath(dir_.filePath("tool"));
        QFile::copy(QStringLiteral(NIVALIS_TOOL), program);
        QFile shipped(
            QFileInfo(QStringLiteral(NIVALIS_TOOL)).dir().filePath("NivalisP2012-install.ini"));
        shipped.open(QIODevice::ReadOnly);
        QFile ini(dir_.filePath("tool/NivalisP2012-install.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(shipped.readAll());
        const bool postgres = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
        ini.write(QStringLiteral("\n[Archive]\nBackend=%1\nFile=%2\nHost=%3\nPort=%4\n"
                                 "Database=%5\nUser=%6\n")
                      .arg(postgres ? "PostgreSQL" : "SQLite", settings_.file, settings_.host)
                      .arg(settings_.port)
                      .arg(settings_.database, settings_.user)
                      .toUtf8());
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir_.filePath("tool-data"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir_.path());
    process.start(program, arguments);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Who downloaded or imported is the account the system runs the program under, whatever the
// environment says.
void TestArchive::downloadAccountIsTheSystems() {
    const QString account = systemAccount();
    QVERIFY(!account.isEmpty());
    QList<std::pair<const char*, QByteArray>> before;
    for (const char* name : {"USER", "USERNAME", "LOGNAME"}) {
        before.append({name, qgetenv(name)});
        qputenv(name, "impostor");
    }
    const auto back = qScopeGuard([&before] {
        for (const auto& [name, value] : before)
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    });
    const ArchivedDownload made = makeDownload("90", 0, 5, true);
    DownloadResult result;
    result.parameters = made.parameters;
    result.measurements = made.measurements;
    result.parameterBlock = made.parameterBlock;
    result.records = made.records;
    result.announced = made.announced;
    result.outcome = DownloadOutcome::Complete;
    const std::optional<ArchivedDownload> downloaded =
        archivedDownloadOf(result, made.header, made.lines);
    QVERIFY(downloaded);
    QCOMPARE(downloaded->account, account);
    QFile file(dir_.filePath("account.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const ArchivedDownload other = makeDownload("91", 0, 3, true);
    file.write(buildResultFile(other.header, other.lines));
    file.close();
    Archive archive(settings_);
    QVERIFY(archive.open());
    const ImportResult imported = importResultFile(archive, file.fileName());
    QVERIFY2(imported.outcome, qPrintable(imported.outcome.reason()));
    QCOMPARE(archive.campaign(imported.stored.id)->account, account);
    // A comparison check and a calibration entered say the same account.
    const qint64 a = archive.store(countedDownload("31", 0, spread(9000, 50))).id;
    const qint64 b = archive.store(countedDownload("32", 0, spread(9100, 50))).id;
    Bench& tool = bench();
    for (const qint64 id : {a, b})
        QCOMPARE(tool.run({"archive", "details", QString::number(id), "--site", "Mairie", "--room",
                           "Cave"})
                     .status,
                 0);
    QCOMPARE(tool.run({"qa", "compare", QString::number(a), QString::number(b)}).status, 0);
    tool.passwords = {"mirtol42"};
    QCOMPARE(tool.run({"archive", "instruments", "--instrument", "31", "--calibrated-on",
                       "10/03/2025", "--certificate", "C-1", "--facility", "F", "--coefficient",
                       "51,5", "--background", "3,8", "--coefficient-uncertainty", "3,5"})
                 .status,
             0);
    const auto checks = archive.qualityChecks();
    QVERIFY(checks && checks->size() == 1);
    QCOMPARE(checks->first().account, account);
    const auto calibrations = archive.calibrations("31");
    QVERIFY(calibrations && calibrations->size() == 1);
    QCOMPARE(calibrations->first().account, account);
}

// The chain of custody given to the tool is kept, each part an event of the trail with what it
// was and became, printed on the report, and its times are those the validity follows unless
// the command gives its own.
void TestArchive::custodyKeptTracedAndReported() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("81", 0, 60, true)).id, 1);
        QVERIFY(archive.setDetails(1, {"Mairie", "", "Cave", "", "", ""}));
    }
    Run run = tool({"archive",
                    "details",
                    "1",
                    "--placed-at",
                    "01/02/2025 00:00",
                    "--placed-by",
                    "Ana",
                    "--placed-where",
                    "cave, près du mur nord",
                    "--closed-since",
                    "01/02/2025 03:00",
                    "--fan-since",
                    "2025-02-01 04:00",
                    "--retrieved-at",
                    "03/02/2025 12:30",
                    "--retrieved-by",
                    "Léo",
                    "--moved",
                    "no",
                    "--seal",
                    "intact"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const CampaignCustody expected{"2025-02-01 00:00",
                                   "Ana",
                                   "cave, près du mur nord",
                                   "2025-02-01 03:00",
                                   "2025-02-01 04:00",
                                   "2025-02-03 12:30",
                                   "Léo",
                                   "as-placed",
                                   "intact"};
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const std::optional<ArchivedCampaign> held = archive.campaign(1);
        QVERIFY(held);
        QCOMPARE(held->details.custody, expected);
        // The other details as they were.
        QCOMPARE(held->details.site, QStringLiteral("Mairie"));
        QCOMPARE(held->details.room, QStringLiteral("Cave"));
    }
    // Shown with the campaign, as kept.
    const QJsonObject shown = QJsonDocument::fromJson(
                                  tool({"archive", "show", "1", "--json"}).out.toUtf8())
                                  .object()
                                  .value("custody")
                                  .toObject();
    QCOMPARE(shown.value("placed_at").toString(), QStringLiteral("2025-02-01T00:00:00"));
    QCOMPARE(shown.value("seal").toString(), expected.seal);
    QVERIFY(tool({"archive", "show", "1"}).out.contains(QStringLiteral("Léo")));
    // Each part its event, and a change its old value.
    QCOMPARE(tool({"archive", "details", "1", "--seal", "broken", "--moved", "yes"}).status, 0);
    run = tool({"archive", "history", "1", "--json"});
    QCOMPARE(run.status, 0);
    QHash<QString, QStringList> changes;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(run.out.toUtf8()).object().value("events").toArray()) {
        const QJsonObject e = value.toObject();
        if (e.value("kind").toString() == "details")
            changes[e.value("field").toString()]
                << e.value("old_value").toString() + u'>' + e.value("new_value").toString();
    }
    QCOMPARE(changes.value("placed_at"), QStringList{">2025-02-01 00:00"});
    QCOMPARE(changes.value("placed_where"), QStringList{">cave, près du mur nord"});
    QCOMPARE(changes.value("retrieved_by"), QStringList{QStringLiteral(">Léo")});
    QCOMPARE(changes.value("seal"), (QStringList{">intact", "intact>broken"}));
    QCOMPARE(changes.value("found"), (QStringList{">as-placed", "as-placed>moved"}));
    QCOMPARE(tool({"archive", "check"}).status, 0);
    // On the report, in words.
    const QString pdf = dir_.filePath("custody.pdf");
    run = tool({"report", "--archive", "1", "--output", pdf});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QString words = pdfWords(pdf);
    for (const QString& said :
         {QStringLiteral("Chaînedetraçabilité"), QStringLiteral("Posé01/02/202500:00,Ana,cave"),
          QStringLiteral("Bâtimentfermédepuis01/02/202503:00"),
          QStringLiteral("Retiré03/02/202512:30,Léo,trouvédéplacé,scellérompu")})
        QVERIFY2(words.contains(said), qPrintable(said + u'\n' + words));
    // The validity follows the custody's times: closed 12 h from 03:00, the fan 24 h from 04:00
    // (the laboratory's rules); --closed-since overrides the custody's.
    const auto reported = [this](const QStringList& options) {
        const QString path = dir_.filePath("validity.pdf");
        const Run made = tool(QStringList{"report", "--archive", "1", "--output", path} + options);
        return made.status == 0 ? pdfWords(path) : made.err;
    };
    const QString closedTo = QStringLiteral("–01/02/202515:00:bâtimentfermé");
    const QString fanTo = QStringLiteral("–02/02/202504:00:ventilateurderemédiation");
    QVERIFY2(words.contains(closedTo) && words.contains(fanTo), qPrintable(words));
    const QString given = reported({"--closed-since", "01/02/2025 06:00"});
    QVERIFY2(given.contains(QStringLiteral("–01/02/202518:00:bâtimentfermé")) &&
                 !given.contains(closedTo) && given.contains(fanTo),
             qPrintable(given));
    // Emptied, a part is no longer said.
    QCOMPARE(tool({"archive", "details", "1", "--fan-since", ""}).status, 0);
    const QString emptied = reported({});
    QVERIFY2(emptied.contains(closedTo) && !emptied.contains(QStringLiteral("ventilateurde")),
             qPrintable(emptied));
}

void TestArchive::custodyRefusedWhenItCannotBe_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("no such day") << QStringList{"--placed-at", "32/01/2025 10:00"};
    QTest::newRow("no time") << QStringList{"--closed-since", "demain"};
    QTest::newRow("moved, in other words") << QStringList{"--moved", "peut-être"};
    QTest::newRow("seal") << QStringList{"--seal", "cassé"};
    QTest::newRow("retrieved before placed")
        << QStringList{"--placed-at", "02/02/2025 10:00", "--retrieved-at", "01/02/2025 10:00"};
}

// Nothing of a refused command is kept, the parts given beside the wrong one neither.
void TestArchive::custodyRefusedWhenItCannotBe() {
    QFETCH(QStringList, options);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("82", 0, 5, true)).id, 1);
    }
    const Run run = tool(QStringList{"archive", "details", "1", "--placed-by", "Ana"} + options);
    QCOMPARE(run.status, int(BadUsage));
    QVERIFY(!run.err.isEmpty());
    Archive archive(settings_);
    QVERIFY(archive.open());
    QCOMPARE(archive.campaign(1)->details.custody, CampaignCustody{});
    QCOMPARE(archive.history(1)->size(), 1);
}

// An archive of the schema before the custody is brought forward as it opens: its campaigns and
// details kept, each custody empty until given.
void TestArchive::archiveOfTheFourthSchemaGainsCustody() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("83", 0, 5, true)).id, 1);
        QVERIFY(archive.setDetails(1, {"École", "", "Cave", "Ville", "Ana", "sec"}));
    }
    {
        // As the program before the custody left it.
        QSqlDatabase db = directConnection(settings_, "older");
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const CustodyField& field : CustodyFields)
            QVERIFY2(query.exec(QStringLiteral("ALTER TABLE campaigns DROP COLUMN custody_%1")
                                    .arg(QLatin1String(field.name))),
                     qPrintable(query.lastError().text()));
        QVERIFY(query.exec("DELETE FROM schema_version WHERE version = 5"));
    }
    QSqlDatabase::removeDatabase("older");
    Archive archive(settings_);
    QVERIFY2(archive.open(), qPrintable(archive.error()));
    std::optional<ArchivedCampaign> held = archive.campaign(1);
    QVERIFY(held);
    QCOMPARE(held->details.site, QStringLiteral("École"));
    QCOMPARE(held->details.custody, CampaignCustody{});
    CampaignDetails details = held->details;
    details.custody.placedBy = "Zoé";
    QVERIFY(archive.setDetails(1, details));
    QCOMPARE(archive.campaign(1)->details.custody.placedBy, QStringLiteral("Zoé"));
    QCOMPARE(archive.list()->first().details.technician, QStringLiteral("Ana"));
    {
        QSqlDatabase db = directConnection(settings_, "marks");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT MAX(version) FROM schema_version") && query.next());
        QCOMPARE(query.value(0).toInt(), 5);
    }
    QSqlDatabase::removeDatabase("marks");
}

// A result file saved from an archived campaign is that campaign, found by its instrument, its
// start and its measurements: a file of the campaign's beginning too, a twin instrument's not.
void TestArchive::resultFileFoundInTheArchive() {
    const ArchivedDownload download = makeDownload("84", 0, 20, true);
    ArchivedDownload twin = makeDownload("84", 0, 20, true);
    QStringList columns = twin.lines[0].split(u'\t');
    columns[3] = "999"; // its first count of impulses
    twin.lines[0] = columns.join(u'\t');
    Archive archive(settings_);
    QVERIFY(archive.open());
    QCOMPARE(archive.store(download).id, 1);
    QCOMPARE(archive.store(makeDownload("85", 0, 20, true)).id, 2);
    const auto campaignOfFile = [&](const ArchivedDownload& d, qsizetype lines) {
        QFile file(dir_.filePath("found.txt"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(buildResultFile(d.header, d.lines.mid(0, lines)));
        file.close();
        ReadResult read = loadResultFile(file.fileName());
        return read.ok() ? archivedCampaignOf(archive, *read.campaign) : std::nullopt;
    };
    QCOMPARE(campaignOfFile(download, 20), std::optional<qint64>(1));
    QCOMPARE(campaignOfFile(download, 7), std::optional<qint64>(1));
    QCOMPARE(campaignOfFile(twin, 20), std::nullopt);
}
