/*
 * Drives the archive window from the shell's button with no instrument attached, through its list,
 * filters, outputs and deletions, and its fit to a small screen. Each case fills an archive file
 * before rig.start(), in a block that closes the connection, and sets the dialogs' answers in
 * rig.dialogs before the call that asks for them. Where a case changes the archive, the result is
 * read from the file again and not only from the widgets. The display unit is shared by the whole
 * program, so a case that changes it must put it back.
 */
#include "test_archive_window.h"

using namespace nivalis;
using namespace nivalis::test;

// Takes one window through a working session, each step resting on the state the last one left.
// The deletion comes last because the earlier steps need both campaigns.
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
        // Cut short at 4 lines of the 9 announced, which the list shows as « non (4/9) ».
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
        // The guard puts the unit back even when a failed check returns early; the heading checked
        // after this block, and the cases that follow, count on Bq/m³.
        const auto back = qScopeGuard([] { setDisplayUnit(ConcentrationUnit::BqPerM3); });
        // Given the same 10 % as the installation file, or the uncertainty worked out here would
        // not be the one the window shows.
        const ArchivedCampaign listed = archived(file, 10).first();
        QVERIFY(listed.mean && listed.uncertainty && listed.countingUncertainty);
        QCOMPARE(listed.calibration.percent, 10.0);
        // Strictly greater: the calibration's share has entered U and is not merely stored beside
        // it.
        QVERIFY(*listed.uncertainty > *listed.countingUncertainty);
        QCOMPARE(table->item(0, ArchiveWindow::MeanColumn)->text(),
                 QStringLiteral("%1 ± %2")
                     .arg(qRound64(*listed.mean))
                     .arg(qRound64(*listed.uncertainty)));
        // No refresh() follows: the change of unit alone must rewrite the heading and the cells. A
        // mean of 74 Bq/m³ would then read 2.0, with the locale's decimal sign.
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

    // Matches part of the site whatever its case: « jules » finds « École Jules Ferry », while the
    // campaign stored without a site drops out.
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
    // Compared byte for byte with the file built from the download itself, so the archive must
    // give back header and lines unchanged.
    QCOMPARE(exported.readAll(), buildResultFile(first.header, first.lines));

    // Details edited.
    window->findChild<QLineEdit*>("DetailTechnician")->setText("Zoé");
    window->findChild<QPlainTextEdit*>("DetailNotes")->setPlainText("Cave humide");
    // Saves to the row still selected since the export. The client was not typed again, so the
    // save must keep it.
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
    // With the filter still on, selectAll() would take one row instead of two.
    window->refresh();
    table->selectAll();
    window->writeSelectedFiles();
    QCOMPARE(rig.dialogs.shown.last().kind, QStringLiteral("folder"));
    const QString folder = rig.workDir.filePath("rapports");
    QVERIFY(QDir().mkpath(folder));
    rig.dialogs.folderPath = folder;
    window->writeSelectedFiles();
    // The folder's whole content is compared: two campaigns make four files, and a stray one fails
    // as surely as a missing one.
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
    // pdfWords gives the text without its spaces, hence the site's words run together.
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
        // First a wrong password with a good reason, then the right one with a reason made of
        // spaces: either fault alone must refuse the deletion.
        rig.dialogs.deletionAnswer = refused;
        window->deleteSelected();
        QCOMPARE(table->rowCount(), 2);
        QVERIFY2(rig.dialogs.last().contains("rien n'a été supprimé"),
                 qPrintable(rig.dialogs.last()));
    }
    window->selectRow(1);
    // Read before the deletion, since the list no longer gives this identifier afterwards, while
    // the history is still asked for by it.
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
        // In a new file the identifiers run 1, 2, 3 for instruments 17, 18, 19, and the SQL below
        // counts on that order.
        for (const char* number : {"17", "18", "19"})
            QVERIFY(archive.store(makeDownload(number, 100 * QByteArray(number).toInt(), 5, true))
                        .outcome == Archive::Stored::Added);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "edit");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        // Campaign 2 now carries the summary of campaign 3, so a list reading the instrument from
        // the summary would show 19 where 18 is expected.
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
    // Had the deletion followed the copied summary, 19 would be gone and 18 still there.
    QCOMPARE(left, (QStringList{"17", "19"}));
}

void TestArchiveWindow::archiveWindowFitsASmallScreen_data() {
    // The whole settings text is the column, because the case both starts the rig with it and
    // looks for 2057 in it to choose the wording expected.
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
        // The day is taken off before the year: on 15 June this gives 14 June of last year, whose
        // twelve months ended yesterday.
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
    // Going back a year and forward again is not always yesterday: from 29 February it gives 28
    // February twice, and the due date shown follows the calibration's day.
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
        // A button's own position is relative to its parent, so it is mapped to the window before
        // asking whether the whole button lies inside.
        QVERIFY2(window->rect().contains(at), name);
        QVERIFY2(button->width() >= button->sizeHint().width(), name);
    }
    QTableWidget* table = window->table();
    QCOMPARE(table->columnCount(), int(ArchiveWindow::Columns));
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* heading = table->horizontalHeaderItem(column);
        // Qt shows a column's number when it has no heading, so the bare number is refused like an
        // empty text: « 4 » for column 3.
        QVERIFY2(heading && !heading->text().isEmpty() &&
                     heading->text() != QString::number(column + 1),
                 qPrintable(QString::number(column)));
        // The width of the text alone in the header's own font, without margins: the least a
        // section needs to show its heading whole.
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
    // The pointer found at the first opening serves again here, so closing must hide the window
    // and not delete it.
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
    // An impossible day, a year of two figures and a word, spread over both fields so that the
    // message must name the right one.
    const QList<std::pair<const char*, QString>> wrong{
        {"FilterFrom", "31/02/2026"}, {"FilterFrom", "1/12/26"}, {"FilterTo", "demain"}};
    for (const auto& [field, text] : wrong) {
        // Both fields are emptied first, or a wrong date left by the previous round could be the
        // one reported.
        window->findChild<QLineEdit*>("FilterFrom")->clear();
        window->findChild<QLineEdit*>("FilterTo")->clear();
        window->findChild<QLineEdit*>(field)->setText(text);
        QVERIFY(!window->refresh());
        // The two rows listed before must go: left standing, they would pass for the answer to the
        // new filter.
        QCOMPARE(window->table()->rowCount(), 0);
        QCOMPARE(status->text(), QString("Date impossible dans « %1 » : %2 (jj/mm/aaaa)")
                                     .arg(QString(field) == "FilterFrom" ? "Du" : "Au", text));
    }
    // Both forms the tool takes.
    for (const QString& text : {QString("01/01/2000"), QString("2000-01-01")}) {
        // « demain » is still in this field from the last round above and would make refresh()
        // fail whatever FilterFrom holds.
        window->findChild<QLineEdit*>("FilterTo")->clear();
        window->findChild<QLineEdit*>("FilterFrom")->setText(text);
        QVERIFY(window->refresh());
        QCOMPARE(window->table()->rowCount(), 2);
    }
}
