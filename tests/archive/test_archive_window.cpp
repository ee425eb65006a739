#include "archive/archivefixture.h"
#include "archive/archiving.h"
#include "archive/qualitycontrol.h"
#include "windows/beforeafterwindow.h"
#include "windows/campaignwindow.h"
#include "windows/surveywindow.h"
#include "figures/units.h"
#include "formats/resultfile.h"
#include "windows/archiveoutputs.h"
#include "windows/archivewindow.h"
#include "windows/qualitychartpanel.h"
#include "shell/shellrig.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>

using namespace nivalis;
using namespace nivalis::test;

namespace {

// The window's installation file names the archive.
void pointAt(ShellRig& rig, const QString& file) {
    QSettings installation(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"),
                           QSettings::IniFormat);
    installation.setValue("Archive/File", file);
}

// The text pdftotext reads from a PDF, without white space.
QString pdfWords(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", path, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

QList<ArchivedCampaign> archived(const QString& file,
                                 std::optional<double> laboratoryCalibration = std::nullopt) {
    ArchiveSettings settings;
    settings.file = file;
    Archive archive(settings);
    archive.setLaboratoryCalibrationUncertainty(laboratoryCalibration);
    if (!archive.open())
        return {};
    return archive.list().value_or(QList<ArchivedCampaign>{});
}

// Every file under the folders given, with its bytes, and every link with its target.
QMap<QString, QByteArray> filesUnder(const QStringList& folders) {
    QMap<QString, QByteArray> files;
    for (const QString& folder : folders) {
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            QFile file(entry.filePath());
            files[entry.filePath()] = entry.isSymLink()
                                          ? "-> " + QFile::encodeName(entry.symLinkTarget())
                                      : entry.isDir()                  ? QByteArray("folder")
                                      : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                       : QByteArray("unreadable");
        }
    }
    return files;
}

} // namespace

class TestArchiveWindow : public QObject {
    Q_OBJECT
private slots:
    void controlChartTab();
    void calibrationsEnteredFromTheWindow();
    void init();
    void downloadArchivedWithoutASave_data();
    void downloadArchivedWithoutASave();
    void busyArchiveHoldsNothingUp();
    void unreachableArchiveToldAndCaughtUpAtTheNextStart();
    void archiveWindowWithoutAnInstrument();
    void archiveWindowFitsASmallScreen_data();
    void archiveWindowFitsASmallScreen();
    void wrongDateIsSaid();
    void rowsDeletedAsTheirColumnsSay();
    void siteReportOfTheSelectedCampaigns();
    void surveyOnScreen();
    void beforeAfterOfTwoCampaigns();
    void noOutputReplacesTheProgramsOwnFiles();
    void campaignViewKeepsWhatItsReportRestsOn();
    void resultFileOpenedIsTheArchivedCampaign();
};

// The archive window's tab draws each instrument's checks, the instrument chosen in a list.
void TestArchiveWindow::controlChartTab() {
    ShellRig rig(QByteArray("[CONFIG]\nLanguage=1036\n"));
    pointAt(rig, rig.workDir.filePath("archive.sqlite"));
    {
        ArchiveSettings archive;
        archive.file = rig.workDir.filePath("archive.sqlite");
        Archive opened(archive);
        QVERIFY(opened.open());
        for (const char* number : {"11", "12"}) {
            const qint64 id = opened.store(makeDownload(number, 0, 60, true)).id;
            QVERIFY(opened.setDetails(id, {"Banc", "", "", "", "", ""}));
        }
        // Instrument 13 has no site: no check with it.
        QVERIFY(opened.store(makeDownload("13", 0, 60, true)).id == 3);
    }
    rig.start();
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window);
    // Two rows checked from the window: refused with its reason, then judged and kept.
    QTableWidget* table = window->table();
    auto* button = window->findChild<QPushButton*>("ButtonControleQualite");
    QVERIFY(button && button->isVisible());
    const auto choose = [table](const QStringList& instruments) {
        table->clearSelection();
        for (int row = 0; row < table->rowCount(); ++row)
            if (instruments.contains(table->item(row, ArchiveWindow::InstrumentColumn)->text()))
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
    };
    choose({"11"});
    QVERIFY(!button->isEnabled());
    choose({"11", "13"});
    QVERIFY(button->isEnabled());
    button->click();
    QCOMPARE(rig.dialogs.shown.last().kind, QStringLiteral("error"));
    QVERIFY2(rig.dialogs.shown.last().text.contains("n'est pas renseigné"),
             qPrintable(rig.dialogs.shown.last().text));
    choose({"11", "12"});
    button->click();
    QCOMPARE(rig.dialogs.shown.last().kind, QStringLiteral("information"));
    QVERIFY2(rig.dialogs.shown.last().text.contains("écart relatif 0,0 %") &&
                 rig.dialogs.shown.last().text.contains("sous contrôle"),
             qPrintable(rig.dialogs.shown.last().text));
    window->findChild<QTabWidget*>("ArchiveTabs")->setCurrentIndex(1);
    auto* charts = window->findChild<QualityChartPanel*>("QualityCharts");
    QVERIFY(charts && charts->isVisible());
    // The same lines on both: no difference, each instrument's one check.
    QCOMPARE(charts->series().size(), 2);
    for (const ControlSeries& s : charts->series()) {
        QCOMPARE(s.points.size(), 1);
        QCOMPARE(s.points.first().rpd, 0.0);
    }
    auto* list = charts->findChild<QComboBox*>("QualityInstrument");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(1), QStringLiteral("Instrument 12 — 1 contrôle"));
    QVERIFY(charts->findChild<QLabel*>("QualityRuns")->text().contains("à partir de 20"));
    // What its lines are, as the PDF says.
    auto* legend = charts->findChild<QLabel*>("QualityLegend");
    QVERIFY(legend && legend->isVisible());
    QVERIFY(legend->text().startsWith("Lignes : avertissement (tirets orange)"));
}

// The register's tab takes a calibration from its certificate behind the maintenance password,
// the trail keeps it; a campaign view of the instrument, from the archive or from its result
// file, says that it is past due.
void TestArchiveWindow::calibrationsEnteredFromTheWindow() {
    ShellRig rig(QByteArray("[CONFIG]\nLanguage=1036\n"));
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    ArchiveSettings settings;
    settings.file = file;
    const ArchivedDownload download = makeDownload("43", 0, 6, true);
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(download).id, 1);
    }
    rig.start();
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window);
    window->findChild<QTabWidget*>("ArchiveTabs")->setCurrentIndex(2);
    const auto type = [window](const char* name, const QString& text) {
        auto* edit = window->findChild<QLineEdit*>(name);
        QVERIFY2(edit && edit->isVisible(), name);
        edit->setText(text);
    };
    // A year and a day ago: past due since yesterday.
    const QDate today = QDate::currentDate();
    const QDate on = today.addYears(-1).addDays(-1);
    const QDate dueOn = on.addMonths(12);
    QVERIFY(dueOn < today);
    type("EditEtalonnageInstrument", "43");
    window->findChild<QDateEdit*>("DateEtalonnage")->setDate(on);
    type("EditEtalonnageCertificat", "C-2025-43");
    type("EditEtalonnageLaboratoire", "Banc radon");
    type("EditEtalonnageCoefficient", "51,5");
    type("EditEtalonnageIncertitudeCoefficient", "2.5");
    type("EditEtalonnageBruitDeFond", "3,8");
    auto* enter = window->findChild<QPushButton*>("ButtonEnregistrerEtalonnage");
    QVERIFY(enter && enter->isVisible());
    const auto kept = [&settings] {
        Archive archive(settings);
        return archive.open() ? archive.calibrations().value_or(QList<InstrumentCalibration>{})
                              : QList<InstrumentCalibration>{};
    };
    // Refused before the password is asked: a coefficient out of range, a certificate missing.
    for (const auto& [name, wrong, said] :
         {std::tuple{"EditEtalonnageCoefficient", "0,5", "Valeur impossible pour le coefficient"},
          std::tuple{"EditEtalonnageCertificat", " ", "Indiquez le numéro du certificat."}}) {
        const QString right = window->findChild<QLineEdit*>(name)->text();
        type(name, wrong);
        rig.dialogs.shown.clear();
        enter->click();
        QCOMPARE(rig.dialogs.shown.size(), qsizetype(1));
        QCOMPARE(rig.dialogs.shown.last().kind, QStringLiteral("error"));
        QVERIFY2(rig.dialogs.last().contains(said), qPrintable(rig.dialogs.last()));
        type(name, right);
    }
    // A wrong password, then the dialog cancelled: nothing kept.
    rig.dialogs.passwordAnswers = {"faux"};
    enter->click();
    QVERIFY2(rig.dialogs.last().contains("Mot de passe incorrect"), qPrintable(rig.dialogs.last()));
    enter->click();
    QCOMPARE(rig.dialogs.shown.last().kind, QStringLiteral("password"));
    QVERIFY(kept().isEmpty());
    rig.dialogs.passwordAnswers = {"mirtol42"};
    enter->click();
    const QList<InstrumentCalibration> entered = kept();
    QCOMPARE(entered.size(), qsizetype(1));
    const InstrumentCalibration& c = entered.first();
    QCOMPARE(c.instrument, QStringLiteral("43"));
    QCOMPARE(c.calibratedOn, on);
    QCOMPARE(c.certificate, QStringLiteral("C-2025-43"));
    QCOMPARE(c.facility, QStringLiteral("Banc radon"));
    QCOMPARE(c.coefficient, 51.5);
    QCOMPARE(c.coefficientUncertainty, std::optional<double>(2.5));
    QCOMPARE(c.background, 3.8);
    QVERIFY(!c.backgroundUncertainty);
    QCOMPARE(c.intervalMonths, 12);
    QVERIFY(window->findChild<QLineEdit*>("EditEtalonnageCertificat")->text().isEmpty());
    QVERIFY2(window->findChild<QLabel*>("ArchiveStatus")->text().contains("C-2025-43"),
             qPrintable(window->findChild<QLabel*>("ArchiveStatus")->text()));
    // In the trail, and the archive still whole.
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        const auto events = archive.history();
        QVERIFY(events);
        QCOMPARE(events->last().kind, QStringLiteral("calibration"));
        QCOMPARE(events->last().field, QStringLiteral("calibration 43"));
        QVERIFY(events->last().newValue.contains("certificate C-2025-43"));
        const auto checked = archive.check();
        QVERIFY(checked && checked->intact());
    }
    // The register lists it, the campaigns' list says it is past due.
    QTableWidget* calibrations = window->findChild<QTableWidget*>("TableEtalonnages");
    QCOMPARE(calibrations->rowCount(), 1);
    QCOMPARE(calibrations->item(0, 2)->text(), QStringLiteral("C-2025-43"));
    QCOMPARE(calibrations->item(0, 8)->text(), dueOn.toString("dd/MM/yyyy"));
    QCOMPARE(window->table()->item(0, ArchiveWindow::CalibrationColumn)->text(),
             "échu le " + dueOn.toString("dd/MM/yyyy"));

    // The campaign view says it, whether opened from the archive or from its result file.
    const QString past =
        "L'étalonnage de l'instrument 43 est échu depuis le " + dueOn.toString("dd/MM/yyyy");
    window->selectRow(0);
    window->openSelected();
    auto* fromArchive = window->findChild<QWidget*>("CampaignWindow");
    QVERIFY(fromArchive);
    auto* due = fromArchive->findChild<QLabel*>("LabelCalibrationDue");
    QVERIFY(due && due->isVisible());
    QVERIFY2(due->text().startsWith(past), qPrintable(due->text()));
    fromArchive->close();
    rig.dialogs.openPath = rig.workDir.filePath("NivP43.txt");
    QFile result(rig.dialogs.openPath);
    QVERIFY(result.open(QIODevice::WriteOnly));
    result.write(buildResultFile(download.header, download.lines));
    result.close();
    window->close();
    rig.click("ButtonOuvrirAccueil");
    QWidget* fromFile = nullptr;
    for (QWidget* view : rig.window->findChildren<QWidget*>("CampaignWindow"))
        if (view->isVisible())
            fromFile = view;
    QVERIFY(fromFile);
    due = fromFile->findChild<QLabel*>("LabelCalibrationDue");
    QVERIFY(due);
    QVERIFY2(due->isVisible() && due->text().startsWith(past), qPrintable(due->text()));
    fromFile->close();
}

void TestArchiveWindow::init() {
    QDir(ArchiveSettings::defaultPendingFolder()).removeRecursively();
}

void TestArchiveWindow::downloadArchivedWithoutASave_data() {
    QTest::addColumn<bool>("linkLost");
    QTest::newRow("complete") << false;
    QTest::newRow("link lost") << true;
}

void TestArchiveWindow::downloadArchivedWithoutASave() {
    QFETCH(bool, linkLost);
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    SimInstrument& instrument = rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    if (linkLost)
        rig.port.faults("COM3").add({0x06, 3, Fault::Vanish, 0, {}});
    rig.menu(1);
    rig.click("ButtonLecture");
    QVERIFY(rig.window->DataUnsaved());
    // Archived on a thread of its own, once the download has ended.
    QTRY_COMPARE(archived(file).size(), 1);
    const QList<ArchivedCampaign> campaigns = archived(file);
    QCOMPARE(campaigns.first().received, int(rig.window->readPanel().measurementLines().size()));
    QCOMPARE(campaigns.first().announced, instrument.recordCount());
    QCOMPARE(campaigns.first().complete, !linkLost);
    QCOMPARE(campaigns.first().received < instrument.recordCount(), linkLost);
}

// A database busy with another program's work must not hold the window up: the download is
// the user's at once, and archived once the database is free.
void TestArchiveWindow::busyArchiveHoldsNothingUp() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    QVERIFY(archived(file).isEmpty()); // the archive made, empty
    const QString connection = QStringLiteral("another program");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        other.setDatabaseName(file);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        rig.port.addInstrument("COM3", SimInstrument::plausible());
        rig.start();
        rig.menu(1);
        QElapsedTimer clock;
        clock.start();
        rig.click("ButtonLecture");
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(rig.window->isEnabled());
        // The download's message cannot name the archive's campaign yet, and says so.
        const QString downloaded =
            "     Lecture terminée      \r\n"
            "336 mesures dans la liste de la lecture, pas encore dans un "
            "fichier résultat\r\n"
            "L'archive les reçoit encore ; elle dira si elle n'y parvient pas.";
        QCOMPARE(rig.dialogs.texts("information").last(), downloaded);
        QCOMPARE(rig.window->archiving().unfinished(), 1);
        QVERIFY(lock.exec(QStringLiteral("COMMIT")));
        other.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QTRY_COMPARE_WITH_TIMEOUT(rig.window->archiving().unfinished(), 0, 10000);
    QCOMPARE(archived(file).size(), 1);
    QVERIFY(rig.dialogs.texts("information").last().startsWith("     Lecture terminée      \r\n"));
}

void TestArchiveWindow::unreachableArchiveToldAndCaughtUpAtTheNextStart() {
    QString file;
    {
        ShellRig rig;
        QFile blocker(rig.programDir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        pointAt(rig, blocker.fileName() + "/archive.sqlite");
        rig.port.addInstrument("COM3", SimInstrument::plausible());
        rig.start();
        rig.menu(1);
        // The user reads the download's message while the archive's report comes in: it is
        // shown once that message is closed, never over it.
        int open = 0;
        int mostOpen = 0;
        rig.dialogs.whileShown = [&](const QString&) {
            mostOpen = std::max(mostOpen, ++open);
            QTest::qWait(0);
            QTRY_COMPARE_WITH_TIMEOUT(rig.window->archiving().unfinished(), 0, 10000);
            --open;
        };
        rig.click("ButtonLecture");
        rig.dialogs.whileShown = nullptr;
        QCOMPARE(mostOpen, 1);
        const QStringList told = rig.dialogs.texts("information");
        QCOMPARE(withoutWhere(told.at(told.size() - 2)), QString("     Lecture terminée      "));
        QVERIFY2(told.last().contains("prochain démarrage"), qPrintable(told.last()));
        QCOMPARE(pendingCount(ArchiveSettings::defaultPendingFolder()), 1);
    }
    ShellRig rig;
    file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    QVERIFY(rig.dialogs.texts("information").contains("Téléchargements en attente archivés : 1"));
    QCOMPARE(pendingCount(ArchiveSettings::defaultPendingFolder()), 0);
    QCOMPARE(archived(file).size(), 1);
}

void TestArchiveWindow::archiveWindowWithoutAnInstrument() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    // The laboratory's calibration uncertainty is in U, as in the campaign view.
    QSettings(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"),
              QSettings::IniFormat)
        .setValue("Laboratory/CalibrationUncertainty", "10");
    ArchiveSettings settings;
    settings.file = file;
    const ArchivedDownload first = makeDownload("11", 0, 6, true);
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QVERIFY(archive.setDetails(archive.store(first).id,
                                   {"École Jules Ferry", "", "", "Mairie", "", ""}));
        archive.store(makeDownload("12", 240, 4, false, 9));
    }
    rig.start(); // no instrument answers
    QVERIFY(rig.visible("PanelAccueil"));
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window && window->isVisible());
    QTableWidget* table = window->table();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, ArchiveWindow::SiteColumn)->text(),
             QStringLiteral("École Jules Ferry"));
    QCOMPARE(table->item(1, ArchiveWindow::CompleteColumn)->text(), QStringLiteral("non (4/9)"));
    // The means in the unit the user chooses, at once: a tenth of a pCi/L, 37 Bq/m3 each.
    {
        const auto back = qScopeGuard([] { setDisplayUnit(ConcentrationUnit::BqPerM3); });
        const ArchivedCampaign listed = archived(file, 10).first();
        QVERIFY(listed.mean && listed.uncertainty && listed.countingUncertainty);
        QCOMPARE(listed.calibration.percent, 10.0);
        QVERIFY(*listed.uncertainty > *listed.countingUncertainty);
        QCOMPARE(table->item(0, ArchiveWindow::MeanColumn)->text(),
                 QStringLiteral("%1 ± %2")
                     .arg(qRound64(*listed.mean))
                     .arg(qRound64(*listed.uncertainty)));
        setDisplayUnit(ConcentrationUnit::PciPerL);
        QCOMPARE(table->horizontalHeaderItem(ArchiveWindow::MeanColumn)->text(),
                 QStringLiteral("Moyenne ± U (pCi/L)"));
        QCOMPARE(
            table->item(0, ArchiveWindow::MeanColumn)->text(),
            QStringLiteral("%1 ± %2").arg(QLocale().toString(*listed.mean / 37, 'f', 1),
                                          QLocale().toString(*listed.uncertainty / 37, 'f', 1)));
    }
    QCOMPARE(table->horizontalHeaderItem(ArchiveWindow::MeanColumn)->text(),
             QStringLiteral("Moyenne ± U (Bq/m³)"));

    window->findChild<QLineEdit*>("FilterSite")->setText("jules");
    window->refresh();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, ArchiveWindow::InstrumentColumn)->text(), QStringLiteral("11"));

    // Opened in the campaign view, exported as the program saves it.
    window->selectRow(0);
    window->openSelected();
    QCOMPARE(window->findChildren<CampaignWindow*>().size(), 1);
    rig.dialogs.savePath = rig.workDir.filePath("exported.txt");
    window->exportSelected();
    QFile exported(rig.dialogs.savePath);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QCOMPARE(exported.readAll(), buildResultFile(first.header, first.lines));

    // Details edited.
    window->findChild<QLineEdit*>("DetailTechnician")->setText("Zoé");
    window->findChild<QPlainTextEdit*>("DetailNotes")->setPlainText("Cave humide");
    window->saveDetails();
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        const ArchivedCampaign campaign = archive.list()->first();
        QCOMPARE(campaign.details.technician, QStringLiteral("Zoé"));
        QCOMPARE(campaign.details.notes, QStringLiteral("Cave humide"));
        QCOMPARE(campaign.details.client, QStringLiteral("Mairie"));
    }

    // Both campaigns' reports and workbooks into one folder: nothing written when cancelled.
    window->findChild<QLineEdit*>("FilterSite")->clear();
    window->refresh();
    table->selectAll();
    window->writeSelectedFiles();
    QCOMPARE(rig.dialogs.shown.last().kind, QStringLiteral("folder"));
    const QString folder = rig.workDir.filePath("rapports");
    QVERIFY(QDir().mkpath(folder));
    rig.dialogs.folderPath = folder;
    window->writeSelectedFiles();
    QStringList written = QDir(folder).entryList(QDir::Files);
    written.sort();
    QStringList expected;
    for (const ArchivedCampaign& campaign : archived(file))
        expected << QStringLiteral("campagne-%1.pdf").arg(campaign.id)
                 << QStringLiteral("campagne-%1.xlsx").arg(campaign.id);
    expected.sort();
    QCOMPARE(written, expected);
    QVERIFY2(window->findChild<QLabel*>("ArchiveStatus")
                 ->text()
                 .startsWith(QStringLiteral("Campagnes écrites : 2 sur 2, dans ")),
             qPrintable(window->findChild<QLabel*>("ArchiveStatus")->text()));
    const qint64 ferry = archived(file).first().id;
    QVERIFY(pdfWords(QDir(folder).filePath(QStringLiteral("campagne-%1.pdf").arg(ferry)))
                .contains(QStringLiteral("ÉcoleJulesFerry")));

    // Deleted only once confirmed.
    window->selectRow(1);
    rig.dialogs.answers = {QuestionNo};
    window->deleteSelected();
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(rig.dialogs.last().contains("12"));
    // Then only behind the maintenance password, with a reason the trail keeps.
    for (const Dialogs::Deletion& refused :
         {Dialogs::Deletion{"faux", "doublon"}, Dialogs::Deletion{"mirtol42", "  "}}) {
        window->selectRow(1);
        rig.dialogs.answers = {QuestionYes};
        rig.dialogs.deletionAnswer = refused;
        window->deleteSelected();
        QCOMPARE(table->rowCount(), 2);
        QVERIFY2(rig.dialogs.last().contains("rien n'a été supprimé"),
                 qPrintable(rig.dialogs.last()));
    }
    window->selectRow(1);
    const qint64 gone = archived(file).at(1).id;
    rig.dialogs.answers = {QuestionYes};
    rig.dialogs.deletionAnswer = Dialogs::Deletion{"mirtol42", "doublon"};
    window->deleteSelected();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(archived(file).size(), 1);
    Archive archive(settings);
    QVERIFY(archive.open());
    const std::optional<QList<TrailEvent>> events = archive.history(gone);
    QVERIFY(events && !events->isEmpty());
    QCOMPARE(events->last().kind, QString(KindDeleted));
    QCOMPARE(events->last().reason, QStringLiteral("doublon"));
}

// A summary out of step with its row (another row's, copied by hand) shows and deletes the
// campaign the row is.
void TestArchiveWindow::rowsDeletedAsTheirColumnsSay() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    ArchiveSettings settings;
    settings.file = file;
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        for (const char* number : {"17", "18", "19"})
            QVERIFY(archive.store(makeDownload(number, 100 * QByteArray(number).toInt(), 5, true))
                        .outcome == Archive::Stored::Added);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "edit");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec("UPDATE campaigns SET summary = (SELECT summary FROM "
                                   "campaigns WHERE id = 3) WHERE id = 2"));
        db.close();
    }
    QSqlDatabase::removeDatabase("edit");
    rig.start();
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window);
    QTableWidget* table = window->table();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(1, ArchiveWindow::InstrumentColumn)->text(), QStringLiteral("18"));
    window->selectRow(1);
    rig.dialogs.answers = {QuestionYes};
    rig.dialogs.deletionAnswer = Dialogs::Deletion{"mirtol42", "doublon"};
    window->deleteSelected();
    QVERIFY(rig.dialogs.texts("question").last().contains("18"));
    QStringList left;
    for (const ArchivedCampaign& campaign : archived(file))
        left << campaign.instrumentNumber;
    QCOMPARE(left, (QStringList{"17", "19"}));
}

void TestArchiveWindow::archiveWindowFitsASmallScreen_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("mean");
    QTest::newRow("French") << QByteArray("[CONFIG]\nLanguage=1036\n") << "Moyenne ± U (Bq/m³)";
    QTest::newRow("English") << QByteArray("[CONFIG]\nLanguage=2057\n") << "Mean ± U (Bq/m³)";
}

// The offscreen screen is 800 by 600: the window opens within it, its buttons in sight, every
// column under a heading of its own, and the headings whole.
void TestArchiveWindow::archiveWindowFitsASmallScreen() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, mean);
    ShellRig rig(settings);
    pointAt(rig, rig.workDir.filePath("archive.sqlite"));
    {
        ArchiveSettings archive;
        archive.file = rig.workDir.filePath("archive.sqlite");
        Archive opened(archive);
        QVERIFY(opened.open());
        opened.store(makeDownload("11", 0, 6, true));
        // A calibration of twelve months whose year ended yesterday.
        InstrumentCalibration past;
        past.instrument = "11";
        past.calibratedOn = QDate::currentDate().addDays(-1).addYears(-1);
        past.certificate = "C-1";
        past.facility = "Banc";
        past.coefficient = 50;
        past.account = "technicien";
        past.enteredAt = QDateTime::currentDateTimeUtc();
        QVERIFY(opened.addCalibration(past));
    }
    rig.start();
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window && window->isVisible());
    const QString pastDue =
        QDate::currentDate().addDays(-1).addYears(-1).addYears(1).toString("dd/MM/yyyy");
    // The tab of control charts: no check yet.
    auto* charts = window->findChild<QualityChartPanel*>("QualityCharts");
    QVERIFY(charts);
    QVERIFY(charts->series().isEmpty());
    QCOMPARE(window->table()->item(0, ArchiveWindow::CalibrationColumn)->text(),
             settings.contains("2057") ? QString("past due since ") + pastDue
                                       : QString("échu le ") + pastDue);
    const QSize screen = window->screen()->availableGeometry().size();
    QVERIFY2(window->width() <= screen.width() && window->height() <= screen.height(),
             qPrintable(QString("%1 x %2").arg(window->width()).arg(window->height())));
    for (const char* name : {"ButtonRechercher", "ButtonFermer", "ButtonSupprimer"}) {
        auto* button = window->findChild<QPushButton*>(name);
        QVERIFY2(button && button->isVisible(), name);
        const QRect at(button->mapTo(window, QPoint(0, 0)), button->size());
        QVERIFY2(window->rect().contains(at), name);
        QVERIFY2(button->width() >= button->sizeHint().width(), name);
    }
    QTableWidget* table = window->table();
    QCOMPARE(table->columnCount(), int(ArchiveWindow::Columns));
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* heading = table->horizontalHeaderItem(column);
        QVERIFY2(heading && !heading->text().isEmpty() &&
                     heading->text() != QString::number(column + 1),
                 qPrintable(QString::number(column)));
        const int needed =
            table->horizontalHeader()->fontMetrics().horizontalAdvance(heading->text());
        QVERIFY2(table->horizontalHeader()->sectionSize(column) >= needed,
                 qPrintable(heading->text()));
    }
    QCOMPARE(table->horizontalHeaderItem(ArchiveWindow::MeanColumn)->text(), mean);
    QCOMPARE(window->findChild<QLabel*>("ArchiveStatus")->text(),
             settings.contains("2057") ? QString("1 campaign") : QString("1 campagne"));
    // The report and workbook written for it are named in the window's language.
    const QString folder = rig.workDir.filePath("rapports");
    QVERIFY(QDir().mkpath(folder));
    rig.dialogs.folderPath = folder;
    table->selectAll();
    window->writeSelectedFiles();
    const QString id = QString::number(archived(rig.workDir.filePath("archive.sqlite")).first().id);
    const QString stem = settings.contains("2057") ? "campaign-" : "campagne-";
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             QStringList({stem + id + ".pdf", stem + id + ".xlsx"}));

    // "Fermer", and Escape as well.
    window->findChild<QPushButton*>("ButtonFermer")->click();
    QVERIFY(!window->isVisible());
    rig.click("ButtonArchive");
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

// A date that is none is said, and no campaign listed, as the tool refuses it.
void TestArchiveWindow::wrongDateIsSaid() {
    ShellRig rig;
    pointAt(rig, rig.workDir.filePath("archive.sqlite"));
    {
        ArchiveSettings archive;
        archive.file = rig.workDir.filePath("archive.sqlite");
        Archive opened(archive);
        QVERIFY(opened.open());
        opened.store(makeDownload("11", 0, 6, true));
        opened.store(makeDownload("12", 240, 4, true));
    }
    rig.start();
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QCOMPARE(window->table()->rowCount(), 2);
    auto* status = window->findChild<QLabel*>("ArchiveStatus");
    QCOMPARE(status->text(), QString("2 campagnes"));
    const QList<std::pair<const char*, QString>> wrong{
        {"FilterFrom", "31/02/2026"}, {"FilterFrom", "1/12/26"}, {"FilterTo", "demain"}};
    for (const auto& [field, text] : wrong) {
        window->findChild<QLineEdit*>("FilterFrom")->clear();
        window->findChild<QLineEdit*>("FilterTo")->clear();
        window->findChild<QLineEdit*>(field)->setText(text);
        QVERIFY(!window->refresh());
        QCOMPARE(window->table()->rowCount(), 0);
        QCOMPARE(status->text(), QString("Date impossible dans « %1 » : %2 (jj/mm/aaaa)")
                                     .arg(QString(field) == "FilterFrom" ? "Du" : "Au", text));
    }
    // Both forms the tool takes.
    for (const QString& text : {QString("01/01/2000"), QString("2000-01-01")}) {
        window->findChild<QLineEdit*>("FilterTo")->clear();
        window->findChild<QLineEdit*>("FilterFrom")->setText(text);
        QVERIFY(window->refresh());
        QCOMPARE(window->table()->rowCount(), 2);
    }
}

// "Avant / après" takes two campaigns, no more and no fewer: disabled otherwise, its tooltip
// saying why; with two it opens their comparison, the earlier one before, whose PDF it saves.
void TestArchiveWindow::beforeAfterOfTwoCampaigns() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    {
        ArchiveSettings settings;
        settings.file = file;
        Archive archive(settings);
        QVERIFY(archive.open());
        archive.store(makeDownload("11", 500, 48, true)); // the later, archived first
        archive.store(makeDownload("12", 240, 24, true));
        archive.store(makeDownload("11", 0, 48, true));
    }
    rig.start();
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window);
    auto* button = window->findChild<QPushButton*>("ButtonAvantApres");
    QVERIFY(button && button->isVisible());
    QTableWidget* table = window->table();
    QCOMPARE(table->rowCount(), 3);
    const auto choose = [table](const QList<int>& rows) {
        table->clearSelection();
        for (const int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
    };
    QList<int> instrument11;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, ArchiveWindow::InstrumentColumn)->text() == "11")
            instrument11 << row;
    QCOMPARE(instrument11.size(), 2);
    for (const QList<int>& rows : {QList<int>{}, QList<int>{0}, QList<int>{0, 1, 2}}) {
        choose(rows);
        QVERIFY2(!button->isEnabled(), qPrintable(QString::number(rows.size())));
        QVERIFY(button->toolTip().contains(QStringLiteral("exactement deux campagnes")));
    }
    choose(instrument11);
    QVERIFY(button->isEnabled());
    button->click();
    auto* compared = window->findChild<BeforeAfterWindow*>();
    QVERIFY(compared && compared->isVisible());
    const Comparison& c = compared->comparison();
    QCOMPARE(campaignSpan(c.before.campaign)->from,
             QDateTime(QDate(2025, 2, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(campaignSpan(c.after.campaign)->from,
             QDateTime(QDate(2025, 2, 21), QTime(20, 0), Qt::UTC));
    QCOMPARE(c.before.statistics.n, 48);
    QCOMPARE(c.referenceLevel, 300.0);
    QVERIFY(compared->chart()->isVisible());
    // One instrument, one coefficient: the window says the calibration was taken as correlated.
    QVERIFY(c.ratio());
    QVERIFY(compared->findChild<QLabel*>("LabelNotesComparaison")
                ->text()
                .contains(QStringLiteral("même sonde et même coefficient")));

    rig.dialogs.savePath = rig.workDir.filePath("avant-apres");
    compared->findChild<QPushButton*>("ButtonEnregistrerPdf")->click();
    const QString pdf = rig.workDir.filePath("avant-apres.pdf");
    QVERIFY(pdfWords(pdf).contains(QStringLiteral("Comparaisonavant/après")));
    QVERIFY2(compared->findChild<QLabel*>("LabelStatus")
                 ->text()
                 .startsWith(QStringLiteral("Comparaison enregistrée : ")),
             qPrintable(compared->findChild<QLabel*>("LabelStatus")->text()));
}

// One campaign selected stands for its whole site; several selected are the building.
void TestArchiveWindow::siteReportOfTheSelectedCampaigns() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    ArchiveSettings settings;
    settings.file = file;
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QVERIFY(archive.setDetails(archive.store(makeDownload("11", 0, 60, true)).id,
                                   {"École Jules Ferry", "", "Cave", "Mairie", "", ""}));
        QVERIFY(archive.setDetails(archive.store(makeDownload("12", 100, 60, true)).id,
                                   {"ÉCOLE JULES FERRY", "", "Préau", "Mairie", "", ""}));
        QVERIFY(archive.setDetails(archive.store(makeDownload("13", 200, 60, true)).id,
                                   {"Mairie", "", "Salle du conseil", "", "", ""}));
    }
    rig.start();
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window);
    auto* button = window->findChild<QPushButton*>("ButtonRapportSite");
    QVERIFY(button && button->isVisible());
    QTableWidget* table = window->table();
    QCOMPARE(table->rowCount(), 3);
    int ferry = -1;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, ArchiveWindow::InstrumentColumn)->text() == "11")
            ferry = row;
    window->selectRow(ferry);
    const QString pdf = rig.workDir.filePath("ferry.pdf");
    const QString xlsx = rig.workDir.filePath("ferry.xlsx");
    rig.dialogs.savePaths = {pdf, xlsx};
    button->click();
    QVERIFY2(QFileInfo(xlsx).size() > 0, qPrintable(rig.dialogs.last()));
    // Proposed under the site's name, in the home folder, made of its plain letters alone.
    const auto proposed = std::find_if(rig.dialogs.shown.cbegin(), rig.dialogs.shown.cend(),
                                       [](const auto& s) { return s.kind == "save"; });
    QVERIFY(proposed != rig.dialogs.shown.cend());
    QCOMPARE(proposed->text, QDir::home().filePath("rapport-de-site-ecole-jules-ferry.pdf"));
    for (const auto& [site, name] :
         {std::pair{"../../etc/Mairie d'Ï/x", "rapport-de-site-etc-mairie-d-i-x.pdf"},
          std::pair{"  ", "rapport-de-site.pdf"}})
        QCOMPARE(ArchiveOutputs::surveyFileName(QString::fromUtf8(site)), QString(name));
    const QString words = pdfWords(pdf);
    QVERIFY(words.contains(QStringLiteral("Cave")) && words.contains(QStringLiteral("Préau")));
    QVERIFY(!words.contains(QStringLiteral("Salleduconseil")));
    QVERIFY2(window->findChild<QLabel*>("ArchiveStatus")->text().contains("(2 pièces)"),
             qPrintable(window->findChild<QLabel*>("ArchiveStatus")->text()));

    // Two of different sites chosen: those two; the workbook declined, none written.
    table->clearSelection();
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, ArchiveWindow::InstrumentColumn)->text() != "12")
            table->selectRow(row);
    const QString both = rig.workDir.filePath("both.pdf");
    rig.dialogs.savePaths = {both, QString()};
    button->click();
    QVERIFY(pdfWords(both).contains(QStringLiteral("Salleduconseil")));
    QVERIFY(!pdfWords(both).contains(QStringLiteral("Préau")));
    QVERIFY(!QFileInfo::exists(rig.workDir.filePath("both.xlsx")));

    // The schedule typed in the details is kept with them; one that cannot be read is said.
    table->clearSelection();
    window->selectRow(ferry);
    auto* occupancy = window->findChild<QLineEdit*>("DetailOccupancy");
    occupancy->setText("lun.-ven. 25:00-18:00");
    window->saveDetails();
    QCOMPARE(rig.dialogs.shown.last().kind, QStringLiteral("error"));
    occupancy->setText("lun.-ven. 08:00-18:00");
    window->saveDetails();
    bool kept = false;
    for (const ArchivedCampaign& c : archived(file))
        kept = kept || (c.instrumentNumber == "11" &&
                        c.details.occupancy == QStringLiteral("lun.-ven. 08:00-18:00") &&
                        c.details.room == QStringLiteral("Cave"));
    QVERIFY(kept);
}

namespace {

// The download with every period of so many impulses: 50 x (impulses - 4) Bq/m3.
ArchivedDownload withImpulses(ArchivedDownload download, int impulses) {
    for (QString& line : download.lines) {
        QStringList fields = line.split(u'\t');
        fields[2] = QString::number(impulses);
        fields[3] = QString::number(50 * (impulses - 4));
        fields[6] = QString::number(impulses);
        line = fields.join(u'\t');
    }
    download.measurements = measurementsOfLines(download.lines);
    return download;
}

} // namespace

// The survey on screen takes the campaigns as the site's report does: one selected stands for
// its site, several are the building. A cellar at 600 Bq/m3 (16 impulses an hour), measured again
// at 100 (6) after its works, and a hall at 200 (8): the later round of the cellar counts, the
// hall is the highest and no room exceeds 300; the cellar's first round with the hall: the
// cellar at 600 is the highest, one room of two above.
void TestArchiveWindow::surveyOnScreen() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    qint64 before = 0;
    qint64 after = 0;
    {
        ArchiveSettings settings;
        settings.file = file;
        Archive archive(settings);
        QVERIFY(archive.open());
        before = archive.store(withImpulses(makeDownload("11", 0, 60, true), 16)).id;
        QVERIFY(archive.setDetails(before, {"École Jules Ferry", "", "Cave", "Mairie", "", ""}));
        QVERIFY(
            archive.setDetails(archive.store(withImpulses(makeDownload("12", 100, 60, true), 8)).id,
                               {"École Jules Ferry", "", "Préau", "Mairie", "", ""}));
        after = archive.store(withImpulses(makeDownload("11", 300, 60, true), 6)).id;
        QVERIFY(archive.setDetails(after, {"École Jules Ferry", "", "Cave", "Mairie", "", ""}));
    }
    rig.start();
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window);
    auto* button = window->findChild<QPushButton*>("ButtonVoirSite");
    QVERIFY(button && button->isVisible());
    QTableWidget* table = window->table();
    QCOMPARE(table->rowCount(), 3);
    const auto rowOf = [table](const QString& room) {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (table->item(row, column) && table->item(row, column)->text() == room)
                    return row;
        return -1;
    };
    // The rooms' table as room, campaign and mean, the room of the highest mean in bold.
    const auto rooms = [](SurveyWindow* survey) {
        auto* shown = survey->findChild<QTableWidget*>("TablePieces");
        QStringList rows;
        for (int row = 0; row < shown->rowCount(); ++row)
            rows << shown->item(row, 0)->text() + u'|' + shown->item(row, 1)->text() + u'|' +
                        shown->item(row, 4)->text().section(u' ', 0, 0) +
                        (shown->item(row, 0)->font().bold() ? "|highest" : "");
        return rows;
    };

    window->selectRow(rowOf("Préau"));
    button->click();
    auto* survey = window->findChild<SurveyWindow*>();
    QVERIFY(survey && survey->isVisible());
    QCOMPARE(rooms(survey), (QStringList{QStringLiteral("Cave|n° %1, série 2 sur 2|100").arg(after),
                                         QStringLiteral("Préau|n° 2|200|highest")}));
    const QString conclusion = survey->findChild<QLabel*>("LabelConclusion")->text();
    QVERIFY2(conclusion.contains(QStringLiteral("celle de « Préau » : 200 ±")),
             qPrintable(conclusion));
    QVERIFY2(conclusion.contains(QStringLiteral("0 pièce(s) sur 2 dépassent")),
             qPrintable(conclusion));
    QVERIFY(survey->findChild<QLabel*>("LabelSeries")
                ->text()
                .contains(QStringLiteral("séries précédentes écartées : n° %1").arg(before)));

    // Its chart zooms and reads as the campaign view's: the hall's periods by their room.
    QVERIFY(QTest::qWaitForWindowExposed(survey));
    SurveyChartView* chart = survey->chart();
    chart->repaint();
    QVERIFY(chart->lastLayout().isValid());
    const ChartLayout whole = chart->lastLayout();
    const QDateTime hallFrom(QDate(2025, 2, 5), QTime(4, 0), Qt::UTC); // hour 100
    const int y = int(whole.plot.center().y());
    // The chart begins with the hall: the round of the cellar set aside is not drawn.
    QCOMPARE(whole.shown.from, hallFrom);
    QTest::mousePress(chart, Qt::LeftButton, {},
                      QPoint(int(whole.xOf(hallFrom.addSecs(10 * 3600))), y));
    QTest::mouseRelease(chart, Qt::LeftButton, {},
                        QPoint(int(whole.xOf(hallFrom.addSecs(50 * 3600))), y));
    chart->repaint();
    QVERIFY(chart->range());
    QVERIFY(survey->findChild<QPushButton*>("ButtonVueEntiere")->isEnabled());
    const QDateTime period = hallFrom.addSecs(30 * 3600);
    const QPoint point(qRound(chart->lastLayout().xOf(period)),
                       qRound(chart->lastLayout().yOf(200)));
    QMouseEvent move(QEvent::MouseMove, point, chart->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    const QStringList read = chart->hoverText().split(u'\n');
    QCOMPARE(read.size(), 3);
    QVERIFY2(read.at(0).startsWith(QStringLiteral("Préau")), qPrintable(read.at(0)));
    QCOMPARE(read.at(1), period.toString("dd/MM/yyyy HH:mm"));
    QCOMPARE(read.at(2), QStringLiteral("200 Bq/m³"));
    QTest::mouseClick(chart, Qt::RightButton, {}, point);
    QVERIFY(!chart->range());
    survey->close();
    QApplication::processEvents();

    table->clearSelection();
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->selectRow(rowOf("Cave"));
    table->selectRow(rowOf("Préau"));
    button->click();
    survey = window->findChild<SurveyWindow*>();
    QVERIFY(survey);
    QCOMPARE(rooms(survey), (QStringList{QStringLiteral("Cave|n° %1|600|highest").arg(before),
                                         QStringLiteral("Préau|n° 2|200")}));
    QVERIFY(survey->findChild<QLabel*>("LabelConclusion")
                ->text()
                .contains(QStringLiteral("1 pièce(s) sur 2 dépassent")));
    QVERIFY(!survey->findChild<QLabel*>("LabelSeries")->isVisible());
}

// Every output of the window (the result file of a download or of the archive, a campaign's
// report and workbook, the reports and workbooks of several, a site's report and workbook, a
// comparison), given one of the program's own files or a link to it, is refused with the file
// named and what it is; every own file stays as it was.
void TestArchiveWindow::noOutputReplacesTheProgramsOwnFiles() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    {
        ArchiveSettings settings;
        settings.file = file;
        Archive archive(settings);
        QVERIFY(archive.open());
        for (const auto& [number, hour] : {std::pair{"11", 0}, std::pair{"12", 100}})
            QVERIFY(archive.setDetails(archive.store(makeDownload(number, hour, 48, true)).id,
                                       {"École Jules Ferry", "", number, "Mairie", "", ""}));
    }
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    QTRY_COMPARE(archived(file).size(), 3);
    const QString pending = ArchiveSettings::defaultPendingFolder();
    QVERIFY(QDir().mkpath(pending));
    const QString recovery = rig.workDir.filePath("recovery.txt");
    QVERIFY(QFileInfo(recovery).size() > 0);
    struct Own {
        const char* what;
        QString path;
    };
    const QList<Own> owns{
        {"archive", file},
        {"journal", file + "-journal"},
        {"recovery copy", recovery},
        {"lock", recovery + ".lock"},
        {"tool's copy", QDir(ArchiveSettings::dataFolder()).filePath("nivalis-download-2.txt")},
        {"pending folder", pending + "/new.txt"},
        {"settings file", rig.settingsPath()},
        {"installation file", QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini")},
    };

    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window);
    QTableWidget* table = window->table();
    const auto choose = [table](const QStringList& numbers) {
        table->clearSelection();
        for (int row = 0; row < table->rowCount(); ++row)
            if (numbers.contains(table->item(row, ArchiveWindow::InstrumentColumn)->text()))
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
    };
    const auto press = [](QWidget* in, const char* name) {
        auto* button = in->findChild<QPushButton*>(name);
        if (button)
            button->click();
        return button != nullptr;
    };
    QTemporaryDir elsewhere;
    choose({"11"});
    QVERIFY(press(window, "ButtonOuvrirCampagne"));
    auto* view = window->findChild<CampaignWindow*>();
    QVERIFY(view);
    choose({"11", "12"});
    QVERIFY(press(window, "ButtonAvantApres"));
    auto* compared = window->findChild<BeforeAfterWindow*>();
    QVERIFY(compared);
    // Each writer given the path, the way a user reaches it.
    const QList<std::pair<const char*, std::function<bool(const QString&)>>> writers{
        {"Enregistrer",
         [&](const QString& path) {
             rig.dialogs.savePath = path;
             return press(rig.window.get(), "ButtonSauver");
         }},
        {"the archive's result file",
         [&](const QString& path) {
             choose({"11"});
             rig.dialogs.savePath = path;
             return press(window, "ButtonExporter");
         }},
        {"site report",
         [&](const QString& path) {
             choose({"11"});
             rig.dialogs.savePaths = {path, QString()};
             return press(window, "ButtonRapportSite");
         }},
        {"site workbook",
         [&](const QString& path) {
             choose({"11"});
             rig.dialogs.savePaths = {elsewhere.filePath("site.pdf"), path};
             return press(window, "ButtonRapportSite");
         }},
        {"campaign report",
         [&](const QString& path) {
             rig.dialogs.savePath = path;
             return press(view, "ButtonRapportPdf");
         }},
        {"campaign workbook",
         [&](const QString& path) {
             rig.dialogs.savePath = path;
             return press(view, "ButtonExporter");
         }},
        {"comparison",
         [&](const QString& path) {
             rig.dialogs.savePath = path;
             return press(compared, "ButtonEnregistrerPdf");
         }},
    };
    // The errors shown while a writer runs.
    const auto errorsOf = [&](const std::function<bool()>& run) {
        const qsizetype shown = rig.dialogs.shown.size();
        QStringList texts;
        if (!run())
            return QStringList{QStringLiteral("no such button")} + texts + texts;
        for (const auto& dialog : rig.dialogs.shown.mid(shown))
            if (dialog.kind == "error")
                texts << dialog.text;
        return texts;
    };
    QVERIFY(QDir(rig.workDir.path()).mkdir("links"));
    const QStringList kept{rig.workDir.path(), rig.programDir.path(),
                           ArchiveSettings::dataFolder()};
    for (const Own& own : owns) {
        const QString link = rig.workDir.filePath("links/" + QFileInfo(own.path).fileName());
        QVERIFY(QFile::link(own.path, link));
        const QMap<QString, QByteArray> before = filesUnder(kept);
        for (const QString& spelling : {own.path, link}) {
            for (const auto& [writer, write] : writers) {
                const QString row =
                    QStringLiteral("%1 to the %2 as %3").arg(writer, own.what, spelling);
                const QStringList errors = errorsOf([&] { return write(spelling); });
                QVERIFY2(errors.size() == 1, qPrintable(row + ": " + errors.join(u'|')));
                QVERIFY2(errors.first().contains(QDir::toNativeSeparators(spelling)) ||
                             errors.first().contains(spelling),
                         qPrintable(row + ": " + errors.first()));
                QVERIFY2(filesUnder(kept) == before, qPrintable(row));
            }
        }
    }
    // The reports and workbooks of several campaigns go into a folder: never the folder of the
    // downloads waiting, nor one reached through a link to it.
    const QString pendingLink = rig.workDir.filePath("links/pending");
    QVERIFY(QFile::link(pending, pendingLink));
    const QMap<QString, QByteArray> before = filesUnder(kept);
    for (const QString& folder : {pending, pendingLink}) {
        choose({"11", "12"});
        rig.dialogs.folderPath = folder;
        const QStringList errors =
            errorsOf([&] { return press(window, "ButtonRapportsClasseurs"); });
        QVERIFY2(errors.size() == 1 && errors.first().contains("en attente"),
                 qPrintable(folder + ": " + errors.join(u'|')));
        QVERIFY2(filesUnder(kept) == before, qPrintable(folder));
    }
    QVERIFY(rig.window->DataUnsaved());
}

QTEST_MAIN(TestArchiveWindow)
#include "test_archive_window.moc"

// The campaign view of an archived campaign: the schedule typed for its occupied hours kept with
// its details, its reports numbered, versioned and kept as the tool's are, its custody entered
// in "Détails…", and the archive window's details showing the campaign's history.
void TestArchiveWindow::campaignViewKeepsWhatItsReportRestsOn() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    QSettings(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"),
              QSettings::IniFormat)
        .setValue("Laboratory/ReportPrefix", "LAB");
    ArchiveSettings settings;
    settings.file = file;
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("21", 0, 60, true)).id, 1);
        QVERIFY(archive.setDetails(1, {"Mairie", "", "Cave", "Ville", "Ana", ""}));
    }
    const auto held = [&settings] {
        Archive archive(settings);
        if (!archive.open())
            return ArchivedCampaign{};
        return archive.campaign(1).value_or(ArchivedCampaign{});
    };
    rig.start();
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window);
    window->selectRow(0);
    window->openSelected();
    auto* view = window->findChild<CampaignWindow*>();
    QVERIFY(view);

    // Typed in the occupied hours' tab: kept, and the list shows it.
    auto* schedule = view->findChild<QLineEdit*>("EditOccupancy");
    schedule->setText("lun.-ven. 08:00-18:00");
    emit schedule->editingFinished();
    QCOMPARE(held().details.occupancy, QStringLiteral("lun.-ven. 08:00-18:00"));
    QCOMPARE(held().details.site, QStringLiteral("Mairie"));
    window->selectRow(0);
    QCOMPARE(window->findChild<QLineEdit*>("DetailOccupancy")->text(),
             QStringLiteral("lun.-ven. 08:00-18:00"));

    // Its reports: the laboratory's numbers, the second replacing the first.
    const int year = QDateTime::currentDateTimeUtc().date().year();
    const QString first = rig.workDir.filePath("first.pdf");
    const QString second = rig.workDir.filePath("second.pdf");
    rig.dialogs.savePaths = {first, second};
    view->saveReport();
    view->saveReport();
    const QString one = QStringLiteral("LAB-%1-0001").arg(year);
    const QString two = QStringLiteral("LAB-%1-0002").arg(year);
    QVERIFY2(pdfWords(first).contains(QStringLiteral("Rapportn°%1,version1").arg(one)),
             qPrintable(pdfWords(first)));
    const QString replacing = pdfWords(second);
    QVERIFY2(replacing.contains(QStringLiteral("Rapportn°%1,version2").arg(two)) &&
                 replacing.contains(QStringLiteral("Remplacelerapportn°%1").arg(one)),
             qPrintable(replacing));
    // The report made again keeps the schedule's page.
    QVERIFY(replacing.contains(QStringLiteral("Pendantl'occupation")));
    QVERIFY2(view->findChild<QLabel*>("LabelStatus")->text().contains(two),
             qPrintable(view->findChild<QLabel*>("LabelStatus")->text()));
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        const std::optional<QList<Archive::KeptReport>> kept = archive.reports(1);
        QVERIFY(kept && kept->size() == 2);
        for (const auto& [at, path] : {std::pair{0, first}, std::pair{1, second}}) {
            QFile pdf(path);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QCOMPARE(
                kept->at(at).sha256,
                QString::fromLatin1(
                    QCryptographicHash::hash(pdf.readAll(), QCryptographicHash::Sha256).toHex()));
        }
    }

    // Those written with the workbooks too.
    const QString folder = rig.workDir.filePath("batch");
    QVERIFY(QDir().mkpath(folder));
    rig.dialogs.folderPath = folder;
    window->selectRow(0);
    window->writeSelectedFiles();
    const QString batch = pdfWords(QDir(folder).filePath("campagne-1.pdf"));
    QVERIFY2(batch.contains(QStringLiteral("Rapportn°LAB-%1-0003,version3").arg(year)) &&
                 batch.contains(QStringLiteral("Remplacelerapportn°%1").arg(two)),
             qPrintable(batch));

    // The custody entered in "Détails…", its times the validity's.
    ReportDetails entered;
    entered.site = "Mairie";
    entered.room = "Cave";
    entered.client = "Ville";
    entered.technician = "Ana";
    entered.occupancy = "lun.-ven. 08:00-18:00";
    entered.custody.placedBy = "Zoé";
    entered.custody.closedSince = "2025-02-01 03:00";
    entered.custody.seal = "intact";
    rig.dialogs.details = entered;
    view->editDetails();
    QCOMPARE(held().details.custody, entered.custody);
    QCOMPARE(held().details.occupancy, entered.occupancy);
    // Closed 12 h from 03:00, by the laboratory's rules.
    QVERIFY2(view->findChild<QLabel*>("LabelValidity")->text().contains("01/02/2025 15:00"),
             qPrintable(view->findChild<QLabel*>("LabelValidity")->text()));

    // The list's details keep the custody they do not show.
    window->selectRow(0);
    window->findChild<QLineEdit*>("DetailRoom")->setText("Cave nord");
    window->saveDetails();
    QCOMPARE(held().details.room, QStringLiteral("Cave nord"));
    QCOMPARE(held().details.custody, entered.custody);

    // The history of the campaign beside its details, the latest change last.
    window->selectRow(0);
    const QStringList history =
        window->findChild<QPlainTextEdit*>("DetailHistory")->toPlainText().split(u'\n');
    QVERIFY2(history.size() >= 8, qPrintable(history.join(u'\n')));
    QVERIFY2(history.first().contains("archived"), qPrintable(history.first()));
    QVERIFY(history.join(u'\n').contains(QStringLiteral("placed_by : «  » → « Zoé »")));
    QVERIFY(history.join(u'\n').contains(QStringLiteral("report")));
    QVERIFY2(history.last().contains(QStringLiteral("room : « Cave » → « Cave nord »")),
             qPrintable(history.last()));
    window->close();
}

// A result file saved from a campaign the archive holds, opened with "Ouvrir", is that campaign:
// its details, and its reports numbered; another's file stays a file.
void TestArchiveWindow::resultFileOpenedIsTheArchivedCampaign() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    ArchiveSettings settings;
    settings.file = file;
    const ArchivedDownload download = makeDownload("22", 0, 30, true);
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(download).id, 1);
        QVERIFY(archive.setDetails(1, {"École", "", "Cave", "Mairie", "Ana", ""}));
    }
    const ArchivedDownload stranger = makeDownload("23", 0, 30, true);
    rig.start();
    for (const auto& [d, said] :
         {std::pair{&download, QStringLiteral("Site : École")},
          std::pair{&stranger, QStringLiteral("Site, client et technicien non renseignés")}}) {
        rig.dialogs.openPath = rig.workDir.filePath("saved.txt");
        QFile saved(rig.dialogs.openPath);
        QVERIFY(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
        saved.write(buildResultFile(d->header, d->lines));
        saved.close();
        rig.click("ButtonOuvrirAccueil");
        auto* view = rig.window->findChild<CampaignWindow*>();
        QVERIFY(view);
        const QString line = view->findChild<QLabel*>("LabelDetails")->text();
        QVERIFY2(line.contains(said), qPrintable(line));
        // Its report numbered as the archive's; the stranger's unnumbered.
        rig.dialogs.savePath = rig.workDir.filePath("opened.pdf");
        view->saveReport();
        const QString status = view->findChild<QLabel*>("LabelStatus")->text();
        QVERIFY2(status.contains(QStringLiteral("Rapport n° ")) == (d == &download),
                 qPrintable(status));
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QCOMPARE(archive.list()->size(), 1); // opening a file archives nothing
    }
}
