/*
 * Tests what the archive window makes of a selection of campaigns: a before and after comparison,
 * a site report with its workbook, and the site survey on screen. Each test stores downloads with
 * chosen start hours, levels and rooms, opens the window on that archive, selects rows and presses
 * one button. The results are read back from the window opened, from the words of the PDF or from
 * the archive itself. In the report and the survey the number of rows selected changes the
 * meaning: one row brings in its whole site, several are taken exactly as chosen.
 */
#include "test_archive_window.h"

using namespace nivalis;
using namespace nivalis::test;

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
        // Starts are hours counted from 1 February 2025, 00:00 UTC. Storing the later campaign
        // first means that the comparison cannot get its order from the ids.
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
    // The rows are found by instrument, so the test does not depend on how the table is sorted.
    QList<int> instrument11;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, ArchiveWindow::InstrumentColumn)->text() == "11")
            instrument11 << row;
    QCOMPARE(instrument11.size(), 2);
    // None, one and three rows: both sides of the only number that enables the button.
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
    // Hour 500 is 20 days and 20 hours after the start, hence 21 February at 20:00.
    QCOMPARE(campaignSpan(c.after.campaign)->from,
             QDateTime(QDate(2025, 2, 21), QTime(20, 0), Qt::UTC));
    // All 48 periods of the campaign count in its statistics.
    QCOMPARE(c.before.statistics.n, 48);
    QCOMPARE(c.referenceLevel, 300.0);
    QVERIFY(compared->chart()->isVisible());
    // One instrument, one coefficient: the window says the calibration was taken as correlated.
    QVERIFY(c.ratio());
    QVERIFY(compared->findChild<QLabel*>("LabelNotesComparaison")
                ->text()
                .contains(QStringLiteral("même sonde et même coefficient")));

    // The name is given without an extension; the file is looked for below with .pdf added.
    rig.dialogs.savePath = rig.workDir.filePath("avant-apres");
    compared->findChild<QPushButton*>("ButtonEnregistrerPdf")->click();
    const QString pdf = rig.workDir.filePath("avant-apres.pdf");
    // The words are searched without the spaces between them, as pdfWords gives them run together.
    // The same holds for the other PDF checks here.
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
        // The first two campaigns name the same school in different case and must be taken as one
        // site. The third, at another site, must stay out of the school's report.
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
    // Only the cellar's row is selected; the hall has to be brought in by the report itself,
    // through the site's name.
    window->selectRow(ferry);
    const QString pdf = rig.workDir.filePath("ferry.pdf");
    const QString xlsx = rig.workDir.filePath("ferry.xlsx");
    // The answers are used in the order of the dialogs, first the PDF and then the workbook.
    rig.dialogs.savePaths = {pdf, xlsx};
    button->click();
    QVERIFY2(QFileInfo(xlsx).size() > 0, qPrintable(rig.dialogs.last()));
    // Proposed under the site's name, in the home folder, made of its plain letters alone.
    const auto proposed = std::find_if(rig.dialogs.shown.cbegin(), rig.dialogs.shown.cend(),
                                       [](const auto& s) { return s.kind == "save"; });
    QVERIFY(proposed != rig.dialogs.shown.cend());
    QCOMPARE(proposed->text, QDir::home().filePath("rapport-de-site-ecole-jules-ferry.pdf"));
    // Accents are dropped, letters lowered, and each run of other characters becomes one hyphen,
    // with none left at the start. So "../../etc/Mairie d'Ï/x" gives etc-mairie-d-i-x, with no
    // separator that could lead to another folder. A blank name leaves the fixed part alone.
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
    // In this mode selectRow adds a row to the selection, so the loop can gather two. The mode
    // stays on for the rest of the test, which is why the selection is cleared again before the
    // details are edited.
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, ArchiveWindow::InstrumentColumn)->text() != "12")
            table->selectRow(row);
    const QString both = rig.workDir.filePath("both.pdf");
    rig.dialogs.savePaths = {both, QString()};
    button->click();
    QVERIFY(pdfWords(both).contains(QStringLiteral("Salleduconseil")));
    // The hall shares the cellar's site but was not selected: with several rows chosen, the site
    // no longer brings in the others.
    QVERIFY(!pdfWords(both).contains(QStringLiteral("Préau")));
    QVERIFY(!QFileInfo::exists(rig.workDir.filePath("both.xlsx")));

    // The schedule typed in the details is kept with them; one that cannot be read is said.
    table->clearSelection();
    window->selectRow(ferry);
    auto* occupancy = window->findChild<QLineEdit*>("DetailOccupancy");
    // Hour 25 does not exist, so saving must show an error. The corrected schedule is then saved
    // from the same field.
    occupancy->setText("lun.-ven. 25:00-18:00");
    window->saveDetails();
    QCOMPARE(rig.dialogs.shown.last().kind, QStringLiteral("error"));
    occupancy->setText("lun.-ven. 08:00-18:00");
    window->saveDetails();
    bool kept = false;
    // Read from the archive file, not from the window. The room is checked as well, because saving
    // the schedule must not lose the details already there.
    for (const ArchivedCampaign& c : archived(file))
        kept = kept || (c.instrumentNumber == "11" &&
                        c.details.occupancy == QStringLiteral("lun.-ven. 08:00-18:00") &&
                        c.details.room == QStringLiteral("Cave"));
    QVERIFY(kept);
}

namespace {

// The download with every period of so many impulses: 50 x (impulses - 4) Bq/m3.
ArchivedDownload withImpulses(ArchivedDownload download, int impulses) {
    // Each line needs at least seven fields separated by tabs, as the indexes go up to 6. The line
    // is changed in place, in the function's own copy of the download.
    for (QString& line : download.lines) {
        QStringList fields = line.split(u'\t');
        fields[2] = QString::number(impulses);
        // For 16 impulses this is 50 x 12 = 600, for 8 it is 200 and for 6 it is 100. Fewer than 4
        // would give a negative level.
        fields[3] = QString::number(50 * (impulses - 4));
        fields[6] = QString::number(impulses);
        line = fields.join(u'\t');
    }
    // The measurements were made from the old lines, so they are rebuilt; otherwise the lines and
    // the values would disagree.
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
        // The ids follow the order of storing: 1 for the cellar's first round, 2 for the hall, 3
        // for the cellar's second round. The expected texts below write the hall's number
        // directly.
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
    // Looks for the text in all columns and returns the topmost row, or -1 if there is none. Two
    // rows hold "Cave", and the last part of the test needs the first of them to be the round at
    // 600.
    const auto rowOf = [table](const QString& room) {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (table->item(row, column) && table->item(row, column)->text() == room)
                    return row;
        return -1;
    };
    // The rooms' table as room, campaign and mean, the room of the highest mean in bold.
    const auto rooms = [](SurveyWindow* survey) {
        // The mean is cut at its first space, so a cell reading "200 ±" and its uncertainty gives
        // "200". Bold in the first column is the only mark of the highest room.
        auto* shown = survey->findChild<QTableWidget*>("TablePieces");
        QStringList rows;
        for (int row = 0; row < shown->rowCount(); ++row)
            rows << shown->item(row, 0)->text() + u'|' + shown->item(row, 1)->text() + u'|' +
                        shown->item(row, 4)->text().section(u' ', 0, 0) +
                        (shown->item(row, 0)->font().bold() ? "|highest" : "");
        return rows;
    };

    // One row of the hall is enough to bring in the whole site. The cellar then counts with its
    // second round at 100, so the hall's 200 is the highest and neither room is above 300.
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
    // Painting at once fills lastLayout, which the positions below are computed from. The window
    // has to be exposed first for the drawing to take place.
    chart->repaint();
    QVERIFY(chart->lastLayout().isValid());
    // A copy, so that both ends of the drag are placed on the unzoomed chart.
    const ChartLayout whole = chart->lastLayout();
    const QDateTime hallFrom(QDate(2025, 2, 5), QTime(4, 0), Qt::UTC); // hour 100
    const int y = int(whole.plot.center().y());
    // The chart begins with the hall: the round of the cellar set aside is not drawn.
    QCOMPARE(whole.shown.from, hallFrom);
    // Dragging from hour 10 to hour 50 of the hall's campaign zooms on that stretch. The two ends
    // use the same height, so only the times differ.
    QTest::mousePress(chart, Qt::LeftButton, {},
                      QPoint(int(whole.xOf(hallFrom.addSecs(10 * 3600))), y));
    QTest::mouseRelease(chart, Qt::LeftButton, {},
                        QPoint(int(whole.xOf(hallFrom.addSecs(50 * 3600))), y));
    // The zoom moves the points on screen; without this repaint the position read below would come
    // from the old layout.
    chart->repaint();
    QVERIFY(chart->range());
    QVERIFY(survey->findChild<QPushButton*>("ButtonVueEntiere")->isEnabled());
    // Hour 30 is the middle of the zoomed stretch and inside the hall's 60 hours. The cellar's
    // second round only begins at hour 300, so the hall is the only room under the pointer.
    const QDateTime period = hallFrom.addSecs(30 * 3600);
    const QPoint point(qRound(chart->lastLayout().xOf(period)),
                       qRound(chart->lastLayout().yOf(200)));
    // A move with no button pressed is a hover, not a drag. It is sent straight to the chart, so
    // the real pointer's position plays no part.
    QMouseEvent move(QEvent::MouseMove, point, chart->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    const QStringList read = chart->hoverText().split(u'\n');
    QCOMPARE(read.size(), 3);
    QVERIFY2(read.at(0).startsWith(QStringLiteral("Préau")), qPrintable(read.at(0)));
    QCOMPARE(read.at(1), period.toString("dd/MM/yyyy HH:mm"));
    QCOMPARE(read.at(2), QStringLiteral("200 Bq/m³"));
    // The right button undoes the zoom, after which the chart has no range of its own.
    QTest::mouseClick(chart, Qt::RightButton, {}, point);
    QVERIFY(!chart->range());
    survey->close();
    // Lets the close take effect before the next findChild, which returns the first survey window
    // it finds and must not pick the old one.
    QApplication::processEvents();

    table->clearSelection();
    // Needed so that the second selectRow adds the hall to the cellar instead of replacing it.
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->selectRow(rowOf("Cave"));
    table->selectRow(rowOf("Préau"));
    button->click();
    survey = window->findChild<SurveyWindow*>();
    QVERIFY(survey);
    // Now the cellar's first round is used, since it was chosen by hand. No "série" is shown, as
    // only one round of that room is in the selection.
    QCOMPARE(rooms(survey), (QStringList{QStringLiteral("Cave|n° %1|600|highest").arg(before),
                                         QStringLiteral("Préau|n° 2|200")}));
    // The cellar at 600 is above 300 and the hall at 200 is not, hence one room of two.
    QVERIFY(survey->findChild<QLabel*>("LabelConclusion")
                ->text()
                .contains(QStringLiteral("1 pièce(s) sur 2 dépassent")));
    // No round was set aside this time, so the label that names such rounds stays hidden.
    QVERIFY(!survey->findChild<QLabel*>("LabelSeries")->isVisible());
}
