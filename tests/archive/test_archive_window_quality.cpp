/*
 * Drives two tabs of the archive window, the control charts and the calibration register, through
 * their own buttons and fields. Each test first fills an archive directly, closes it, and only
 * then starts the shell on the same file. What the window did is judged from the scripted dialogs,
 * from the labels and tables it shows and, for calibrations, from the archive opened again. The
 * order of the steps matters: refusals come before the accepted entry, so that anything they kept
 * by mistake would show.
 */
#include "test_archive_window.h"

using namespace nivalis;
using namespace nivalis::test;

// The archive window's tab draws each instrument's checks, the instrument chosen in a list.
void TestArchiveWindow::controlChartTab() {
    ShellRig rig(QByteArray("[CONFIG]\nLanguage=1036\n"));
    pointAt(rig, rig.workDir.filePath("archive.sqlite"));
    {
        ArchiveSettings archive;
        archive.file = rig.workDir.filePath("archive.sqlite");
        Archive opened(archive);
        QVERIFY(opened.open());
        // Both downloads are made with the same start, length and site, the number alone
        // differing. A check of one against the other must therefore give a difference of exactly
        // zero.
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
    // The button only needs two rows. That instrument 13 has no site is found on the click, and
    // the error dialog gives the reason.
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
    // A page of a tab widget is hidden until its tab is current, so the visibility check below
    // depends on this switch.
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
    // With a single check the chart is well short of the 20 that this label names.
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
    // Kept for the whole test: it is stored in the archive now, and its header and lines are
    // written out as a result file near the end.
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
    // A failing QVERIFY2 returns from the lambda alone, before the null pointer could be used. The
    // test is marked as failed but its next lines still run.
    const auto type = [window](const char* name, const QString& text) {
        auto* edit = window->findChild<QLineEdit*>(name);
        QVERIFY2(edit && edit->isVisible(), name);
        edit->setText(text);
    };
    // A year and a day ago: past due since yesterday.
    const QDate today = QDate::currentDate();
    // Counted from today so that the test does not age. If today is 10 March 2026, the calibration
    // is of 9 March 2025 and falls due on 9 March 2026, one day ago.
    const QDate on = today.addYears(-1).addDays(-1);
    const QDate dueOn = on.addMonths(12);
    QVERIFY(dueOn < today);
    type("EditEtalonnageInstrument", "43");
    window->findChild<QDateEdit*>("DateEtalonnage")->setDate(on);
    type("EditEtalonnageCertificat", "C-2025-43");
    type("EditEtalonnageLaboratoire", "Banc radon");
    // The numbers are typed with a decimal comma or a point on purpose: 51,5 must be kept as 51.5,
    // and 2.5 as 2.5. The background's uncertainty and the interval are left untouched, to see
    // what is kept for them.
    type("EditEtalonnageCoefficient", "51,5");
    type("EditEtalonnageIncertitudeCoefficient", "2.5");
    type("EditEtalonnageBruitDeFond", "3,8");
    auto* enter = window->findChild<QPushButton*>("ButtonEnregistrerEtalonnage");
    QVERIFY(enter && enter->isVisible());
    // Opens the archive anew at each call, so it reads what reached the file and not what the
    // window holds. A failure to open or to read gives an empty list.
    const auto kept = [&settings] {
        Archive archive(settings);
        return archive.open() ? archive.calibrations().value_or(QList<InstrumentCalibration>{})
                              : QList<InstrumentCalibration>{};
    };
    // Refused before the password is asked: a coefficient out of range, a certificate missing.
    for (const auto& [name, wrong, said] :
         {std::tuple{"EditEtalonnageCoefficient", "0,5", "Valeur impossible pour le coefficient"},
          std::tuple{"EditEtalonnageCertificat", " ", "Indiquez le numéro du certificat."}}) {
        // The good value is put back after each round, so that each refusal has one cause.
        const QString right = window->findChild<QLineEdit*>(name)->text();
        type(name, wrong);
        rig.dialogs.shown.clear();
        enter->click();
        // Exactly one dialog, the error, proves that no password was asked. A certificate made of
        // one space counts as missing.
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
    // The fields were not typed again since the refusals, so these values also show that a refused
    // or cancelled entry leaves the form as it was.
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
    // A field left empty is kept as no value, not as zero, while the untouched interval is kept as
    // 12 months.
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
        // The entry must be the last event of the history, filed under the instrument's number,
        // and the archive's own check must still find it intact.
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
    // The file is built from the download alone, which knows nothing of the calibration. The
    // notice in its view can only come from the register, matched by the instrument's number.
    result.write(buildResultFile(download.header, download.lines));
    result.close();
    window->close();
    rig.click("ButtonOuvrirAccueil");
    QWidget* fromFile = nullptr;
    // The view closed above may still exist as a hidden child and has the same object name, so the
    // visible one is looked for.
    for (QWidget* view : rig.window->findChildren<QWidget*>("CampaignWindow"))
        if (view->isVisible())
            fromFile = view;
    QVERIFY(fromFile);
    due = fromFile->findChild<QLabel*>("LabelCalibrationDue");
    QVERIFY(due);
    QVERIFY2(due->isVisible() && due->text().startsWith(past), qPrintable(due->text()));
    fromFile->close();
}
