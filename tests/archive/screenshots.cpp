// Grabs the home panel with its archive button and the archive window, in French and in
// English, for a person to look at: archive_screenshots OUTPUT-FOLDER.

#include "archive/qualitycontrol.h"
#include "archivefixture.h"
#include "shell/shellrig.h"
#include "windows/archivewindow.h"
#include "windows/look.h"
#include "windows/surveywindow.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>

using namespace nivalis;
using namespace nivalis::test;

namespace {

// A screenshot tool stops at the first step that fails.
void must(const Outcome& outcome) {
    if (!outcome)
        qFatal("%s", qPrintable(outcome.reason()));
}

void shoot(const QString& folder, int language, const QString& suffix) {
    ShellRig rig;
    rig.writeSettings("[CONFIG]\nLanguage=" + QByteArray::number(language) + "\n");
    ArchiveSettings settings;
    settings.file = rig.workDir.filePath("archive.sqlite");
    QSettings(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"),
              QSettings::IniFormat)
        .setValue("Archive/File", settings.file);
    {
        Archive archive(settings);
        must(archive.open());
        const QList<std::pair<ArchivedDownload, CampaignDetails>> campaigns{
            {makeDownload("11", 0, 168, true),
             {"École Jules Ferry", "", "Sous-sol", "Mairie", "A. Martin", ""}},
            {makeDownload("12", 240, 96, false, 130), {"Gare", "", "RDC", "SNCF", "B. Roux", ""}},
            {makeDownload("11", 500, 336, true),
             {"Collège Jules Verne", "", "1er étage", "Département", "A. Martin", "Cave humide"}},
            // Two more rooms of the school, its basement measured again.
            {makeDownload("12", 170, 168, true),
             {"École Jules Ferry", "", "Salle 1", "Mairie", "A. Martin", ""}},
            {makeDownload("11", 900, 168, true),
             {"École Jules Ferry", "", "sous-sol", "Mairie", "A. Martin", ""}},
        };
        for (const auto& [download, details] : campaigns)
            must(archive.setDetails(archive.store(download).id, details));
        // Checks of instruments 11 and 12 as a laboratory's year of them would give.
        const double rpds[] = {5,  8, 3, 10, 6,  4, 7, 9, 12, 15, 18,
                               22, 5, 3, 6,  40, 8, 4, 7, 5,  6,  9};
        for (int k = 0; k < 22; ++k) {
            QualityCheck check;
            check.checkedAt = QDateTime(QDate(2025, 1, 1).addDays(7 * k), QTime(12, 0), Qt::UTC);
            check.commonTo = check.checkedAt;
            check.commonFrom = check.checkedAt.addDays(-3);
            check.commonHours = 72;
            // A pair of its own each time: a pair checked again keeps one record.
            check.campaignA = 100 + 2 * k;
            check.campaignB = 101 + 2 * k;
            check.instrumentA = "11";
            check.instrumentB = "12";
            check.site = "Banc";
            check.account = "technicien";
            check.host = "labo";
            check.meanA = 300;
            check.meanB = 300 * (2 - rpds[k] / 100) / (2 + rpds[k] / 100);
            check.judgement = judgeCheck(check.meanA, check.meanB, false);
            must(archive.keepQualityCheck(check));
        }
        // The register: one calibration past due, one in time.
        for (const auto& [number, on, certificate] :
             {std::tuple{"11", QDate::currentDate().addYears(-1).addDays(-3), "C-2025-118"},
              std::tuple{"12", QDate::currentDate().addMonths(-2), "C-2026-007"}}) {
            InstrumentCalibration c;
            c.instrument = number;
            c.calibratedOn = on;
            c.certificate = certificate;
            c.facility = "Banc radon de Grenoble";
            c.coefficient = 51.5;
            c.coefficientUncertainty = 2.5;
            c.background = 3.8;
            c.enteredAt = QDateTime::currentDateTimeUtc();
            c.account = "technicien";
            must(archive.addCalibration(c));
        }
    }
    rig.start();
    // In the language the program now runs in, as `qa chart` writes it.
    {
        Archive archive(settings);
        must(archive.open());
        const auto checks = archive.qualityChecks();
        must(checks ? Outcome::done() : Outcome::failed(archive.error()));
        must(writeControlCharts(QDir(folder).filePath("control-charts-" + suffix + ".pdf"),
                                controlSeriesOf(*checks), {}, {}, language == 1036 ? u',' : u'.'));
    }
    rig.window->grab().save(QDir(folder).filePath("home-" + suffix + ".png"));
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    window->selectRow(0);
    QApplication::processEvents();
    window->grab().save(QDir(folder).filePath("archive-" + suffix + ".png"));
    window->findChild<QTabWidget*>("ArchiveTabs")->setCurrentIndex(1);
    QApplication::processEvents();
    window->grab().save(QDir(folder).filePath("archive-charts-" + suffix + ".png"));
    window->findChild<QTabWidget*>("ArchiveTabs")->setCurrentIndex(2);
    QApplication::processEvents();
    window->grab().save(QDir(folder).filePath("archive-register-" + suffix + ".png"));
    window->findChild<QTabWidget*>("ArchiveTabs")->setCurrentIndex(1);
    QApplication::processEvents();
    window->findChild<QTabWidget*>("ArchiveTabs")->setCurrentIndex(0);
    // The survey on screen of the first campaign's site, over a second round of its cellar.
    window->selectRow(0);
    QApplication::processEvents();
    rig.click("ButtonVoirSite");
    if (auto* survey = window->findChild<SurveyWindow*>()) {
        survey->show();
        if (!QTest::qWaitForWindowExposed(survey))
            qWarning("The survey window was not exposed.");
        QTest::qWait(100);
        survey->grab().save(QDir(folder).filePath("survey-window-" + suffix + ".png"));
        survey->close();
    }
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        window->screen()->grabWindow(0).save(
            QDir(folder).filePath("screen-archive-" + suffix + ".png"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // As the program looks.
    applyProgramLook(application);
    if (argc != 2)
        return 2;
    QDir().mkpath(argv[1]);
    shoot(argv[1], 1036, "fr");
    shoot(argv[1], 2057, "en");
    return 0;
}
