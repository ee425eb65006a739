/*
 * Drives the campaign window and the report details dialog and checks what their widgets show,
 * finding most of them by object name. The campaigns come from fourHours(), in several tests
 * altered before the window is built from them. A method ending in _data supplies rows that Qt
 * Test feeds one at a time to the method of the same name, which reads them with QFETCH. The
 * display unit and the installed translators belong to the whole application, so a test that
 * changes them puts them back before the next one runs. Layout checks wait for the window to be
 * exposed, or for pending events, before reading positions.
 */
#include "test_campaign_window.h"

using namespace nivalis;
using namespace nivalis::test;

void TestCampaignWindow::openedWindowIsSeparateAndDeletedOnClose() {
    QWidget main;
    main.show();
    // QPointer turns null when the window is destroyed, which is how the test sees the deletion. A
    // plain pointer would dangle after the close.
    QPointer<CampaignWindow> window = openCampaignWindow(fourHours(), &main);
    QVERIFY(window->isVisible());
    // A widget with a parent is normally drawn inside it. Being a window as well means it has its
    // own frame, while the parent still owns it.
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), &main);
    QCOMPARE(window->objectName(), QStringLiteral("CampaignWindow"));
    QVERIFY(window->windowTitle().contains(QStringLiteral("Sonde n° 17")));
    window->resize(1200, 800); // resizable, not fixed as the main window
    QCOMPARE(window->size(), QSize(1200, 800));

    // The chart's text alternative: the statistics it shows.
    QAccessibleInterface* chart =
        QAccessible::queryAccessibleInterface(window->findChild<ChartWidget*>());
    QVERIFY(chart);
    QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Concentration au cours du temps"));
    QVERIFY(chart->text(QAccessible::Description)
                .contains(QStringLiteral("Concentration moyenne (k = 2) : 325 ± 164 Bq/m³")));
    window->close();
    // Qt defers the deletion of a widget closed this way to the event loop, so the check has to
    // keep running events until the pointer is null.
    QTRY_VERIFY(window.isNull());

    // Its close button and Escape close it too.
    window = openCampaignWindow(fourHours(), &main);
    window->findChild<QPushButton*>("ButtonFermer")->click();
    QTRY_VERIFY(window.isNull());
    window = openCampaignWindow(fourHours(), &main);
    window->activateWindow();
    // Activation is asynchronous and depends on the platform, so the key is sent once the window
    // is known to be active.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
}

void TestCampaignWindow::periodsTableSortsByValue() {
    CampaignWindow window(fourHours(), {});
    auto* table = window.findChild<QTableView*>("TablePeriodes");
    QVERIFY(table);
    QAbstractItemModel* model = table->model();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Bq/m³"));
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("15/06/2014 09:00"));
    // By concentration, highest first: 400, 350, 300, 250.
    table->sortByColumn(3, Qt::DescendingOrder);
    QStringList order;
    for (int row = 0; row < 4; ++row)
        order << model->index(row, 3).data().toString();
    QCOMPARE(order, (QStringList{"400", "350", "300", "250"}));
    // The whole row moves with its concentration: 10:00, second by time, is now first, with its
    // 400 Bq/m³ and its shock.
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("15/06/2014 10:00"));
    QCOMPARE(model->index(0, 4).data().toInt(), 1); // the shock of that period
}

// The rows stand on both sides of the limit. With a start on 15/06/2014, maintenance on 15/06/2013
// is exactly 12 months old and gives no warning, while 14/06/2013 is one day older and does.
void TestCampaignWindow::maintenanceWarningBesideTheInstrument_data() {
    QTest::addColumn<QString>("maintenance"); // the first period began at 08:00 on 15/06/2014
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("warning"); // empty: none
    const QString french("Attention : la campagne a commencé plus de 12 mois après la "
                         "maintenance de la sonde (%1).");
    QTest::newRow("13 months") << "15/05/2013" << false << french.arg("15/05/2013");
    QTest::newRow("a day over 12 months") << "14/06/2013" << false << french.arg("14/06/2013");
    QTest::newRow("12 months") << "15/06/2013" << false << "";
    QTest::newRow("11 months") << "15/07/2013" << false << "";
    QTest::newRow("a result file, which holds no date") << "" << false << "";
    QTest::newRow("English") << "15/05/2013" << true
                             << "Warning: the campaign started more than 12 months after the "
                                "instrument's maintenance (15/05/2013).";
}

void TestCampaignWindow::maintenanceWarningBesideTheInstrument() {
    QFETCH(QString, maintenance);
    QFETCH(bool, english);
    QFETCH(QString, warning);
    QTranslator translator;
    // Loaded for the French rows too, so a missing translation file fails them all. It is
    // installed just for the English ones.
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    if (english)
        QCoreApplication::installTranslator(&translator);
    Campaign campaign = fourHours();
    campaign.header.MaintenanceDate = maintenance;
    CampaignWindow window(campaign, {});
    // Removed as soon as the window is built: the English row then passes only if the label keeps
    // the text it was given during construction. For the French rows, where nothing was installed,
    // the call does nothing.
    QCoreApplication::removeTranslator(&translator);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* label = window.findChild<QLabel*>("LabelMaintenanceWarning");
    QVERIFY(label);
    QCOMPARE(label->text(), warning);
    // isVisible() is false for a child of a window not yet shown, so this check has a meaning only
    // after show() above.
    QCOMPARE(label->isVisible(), !warning.isEmpty());
}

void TestCampaignWindow::fitsASmallScreen_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("French") << false;
    QTest::newRow("English") << true;
}

// Opened on the offscreen screen (800 by 600), the window fits it, and made as small as it
// goes every button, box and the table stay whole inside it.
void TestCampaignWindow::fitsASmallScreen() {
    QFETCH(bool, english);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    if (english)
        QCoreApplication::installTranslator(&translator);
    Campaign campaign = fourHours();
    campaign.header.MaintenanceDate = "01/01/2010"; // a warning line more
    ScriptedDialogs dialogs;
    CampaignWindow window(campaign, {DefaultReferenceLevel, &dialogs, {}});
    QCoreApplication::removeTranslator(&translator);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The available geometry leaves out what the platform reserves, such as a task bar, so it may
    // be smaller than the screen itself.
    const QSize screen = window.screen()->availableGeometry().size();
    QVERIFY2(window.width() <= screen.width() && window.height() <= screen.height(),
             qPrintable(QString("%1 x %2").arg(window.width()).arg(window.height())));
    // Room left for a window manager's frame on an 800 by 600 screen.
    const QSize least = window.minimumSizeHint();
    // The margins kept for the frame are 20 pixels in width and 60 in height.
    QVERIFY2(least.width() <= 780 && least.height() <= 540,
             qPrintable(QString("%1 x %2").arg(least.width()).arg(least.height())));
    window.resize(least);
    // Lets the layouts place the children for the new size. Without it the rectangles below could
    // still be those of the larger window.
    QApplication::processEvents();
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // QAbstractButton takes in check boxes as well as push buttons. Plain labels are not
        // collected, so their text is not checked for being cut.
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTableView*>(widget) ||
            qobject_cast<QSpinBox*>(widget))
            controls << widget;
    }
    // Keeps the loop below from passing on an empty or nearly empty list.
    QVERIFY(controls.size() >= 8);
    for (QWidget* control : controls) {
        // A control hidden on purpose has no meaningful place. Asking relative to the window tests
        // the widgets' own hidden state, whether or not the window is on screen.
        if (!control->isVisibleTo(&window))
            continue;
        // A control's own geometry is relative to its parent, so it is mapped to the window before
        // the two rectangles are compared.
        const QRect at(control->mapTo(&window, QPoint(0, 0)), control->size());
        QVERIFY2(window.rect().contains(at), qPrintable(control->objectName()));
        // A button can lie inside the window and still be squeezed until its caption is cut, hence
        // the comparison with the width it asks for.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
    }
    QVERIFY(window.findChild<QWidget*>("ChartCampaign")->height() >= 150);
}

// fourHours() holds four measurements, so 4 announced is a complete download and 9 is five short.
// In the last row, 0 announced leaves the campaign's own count alone, so that the doubtful line is
// the one thing changed.
void TestCampaignWindow::downloadWarningAboveTheResult_data() {
    QTest::addColumn<int>("announced"); // 0: none
    QTest::addColumn<int>("doubtfulLine");
    QTest::addColumn<QString>("said"); // empty: nothing
    QTest::newRow("whole") << 4 << 0 << "";
    QTest::newRow("incomplete") << 9 << 0
                                << "Téléchargement incomplet : 4 mesures reçues sur 9 annoncées.";
    QTest::newRow("inconsistent")
        << 0 << 3 << "Téléchargement incohérent : lignes en doute à partir de la ligne 3.";
}

// An incomplete or inconsistent download is said in the card of the figures, above the mean
// and as plainly (bold, as large, in the warning's red), not among the settings' grey details.
void TestCampaignWindow::downloadWarningAboveTheResult() {
    QFETCH(int, announced);
    QFETCH(int, doubtfulLine);
    QFETCH(QString, said);
    Campaign campaign = fourHours();
    if (announced > 0)
        campaign.parameters.measurementCount = announced;
    campaign.doubtfulLine = doubtfulLine;
    CampaignWindow window(campaign, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* warning = window.findChild<QLabel*>("LabelDownloadIncomplete");
    QVERIFY(warning);
    QCOMPARE(warning->isVisible(), !said.isEmpty());
    QVERIFY(!window.findChild<QLabel*>("LabelSettings")->text().contains("Lecture incompl"));
    // The rest concerns the look and place of a warning that is shown. A whole download has none.
    if (said.isEmpty())
        return;
    // Compared by its start, so the label may go on with further advice.
    QVERIFY2(warning->text().startsWith(said), qPrintable(warning->text()));
    auto* card = window.findChild<QWidget*>("StatisticsCard");
    auto* mean = window.findChild<QLabel*>("StatWholeMean");
    QVERIFY(card->isAncestorOf(warning) && card->isAncestorOf(mean));
    // Both positions are mapped to the card because the two labels may have different parents
    // inside it. A smaller y is higher up.
    QVERIFY(warning->mapTo(card, QPoint()).y() < mean->mapTo(card, QPoint()).y());
    QVERIFY(warning->font().bold());
    QVERIFY(warning->font().pointSizeF() >=
            window.findChild<QLabel*>("StatLabelMean")->font().pointSizeF());
    QCOMPARE(warning->palette().color(QPalette::WindowText), QColor("#b42318"));
}

void TestCampaignWindow::periodColumnsFitTheirValues_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("picocuries");
    QTest::newRow("French") << false << false;
    QTest::newRow("English") << true << false;
    QTest::newRow("French, pCi/L") << false << true;
}

// On the offscreen screen (800 by 600), as opened, made as small as it goes and at 1024 by
// 768: every column of the periods' table is whole inside the table, wide enough for its
// heading and for its longest value, that of a period late in a long campaign included.
void TestCampaignWindow::periodColumnsFitTheirValues() {
    QFETCH(bool, english);
    QFETCH(bool, picocuries);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    if (english)
        QCoreApplication::installTranslator(&translator);
    // A failed QVERIFY returns at once from the test, so the clean-up is tied to the scope. The
    // window, declared later, is destroyed before this runs.
    const auto back = qScopeGuard([&translator] {
        QCoreApplication::removeTranslator(&translator);
        setDisplayUnit(ConcentrationUnit::BqPerM3);
    });
    Campaign campaign = fourHours();
    const Measurement quiet = campaign.measurements.first();
    campaign.measurements.clear();
    for (int i = 0; i < 3000; ++i) {
        Measurement m = quiet;
        m.time = quiet.time.addSecs(qint64(i) * 3600);
        // One period with long values, far from the first rows: widths fitted to the top of the
        // table alone would be too small for it. The concentration agrees with the impulses, (9876
        // - 4) x 50 = 493600.
        if (i == 2600) {
            m.impulses = 9876;
            m.ratePerHour = 9876;
            m.concentration = 493600;
            m.batteryVolts = 12.6;
        }
        campaign.measurements << m;
    }
    ScriptedDialogs dialogs;
    CampaignWindow window(campaign, {DefaultReferenceLevel, &dialogs, {}});
    // Changed after the window is built, so the columns must be fitted again for the new heading
    // and figures.
    if (picocuries)
        setDisplayUnit(ConcentrationUnit::PciPerL);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* table = window.findChild<QTableView*>("TablePeriodes");
    const QAbstractItemModel* periods = table->model();
    QHeaderView* header = table->horizontalHeader();
    // Item views keep this margin on both sides of a cell's text, so a column as wide as the bare
    // text would still cut it.
    const int margin =
        2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table);
    // Sorted by the impulses at its least size: that heading's mark too.
    const QList<std::pair<QSize, int>> sizes{{window.size(), 0},
                                             {window.minimumSizeHint(), 0},
                                             {window.minimumSizeHint(), 6},
                                             {QSize(1024, 768), 3}};
    for (const auto& [size, sorted] : sizes) {
        table->sortByColumn(sorted, Qt::DescendingOrder);
        window.resize(size);
        QApplication::processEvents();
        const QString at = QStringLiteral("%1 x %2").arg(window.width()).arg(window.height());
        // length() is the sum of the column widths. Within the viewport's width, no column needs
        // horizontal scrolling.
        QVERIFY2(header->length() <= table->viewport()->width(),
                 qPrintable(at + QStringLiteral(": %1 of columns in %2")
                                     .arg(header->length())
                                     .arg(table->viewport()->width())));
        for (int column = 0; column < periods->columnCount(); ++column) {
            // A heading may take two lines.
            int widest = 0;
            for (const QString& line :
                 periods->headerData(column, Qt::Horizontal).toString().split(u'\n'))
                widest = std::max(widest, header->fontMetrics().horizontalAdvance(line));
            // Measures the rows out of sight too, since the longest value may be in one of them.
            // The text is the one displayed, in the unit shown.
            for (int row = 0; row < periods->rowCount(); ++row)
                widest = std::max(widest, table->fontMetrics().horizontalAdvance(
                                              periods->index(row, column).data().toString()));
            QVERIFY2(
                header->sectionSize(column) >= widest + margin,
                qPrintable(at + QStringLiteral(": column %1 is %2 for %3")
                                    .arg(periods->headerData(column, Qt::Horizontal).toString())
                                    .arg(header->sectionSize(column))
                                    .arg(widest)));
        }
    }
}

// A new unit chosen while the window is open: every figure, the reference level, the periods'
// table, the chart and the occupied hours follow it at once; a level typed is in that unit.
void TestCampaignWindow::followsTheUnitShown() {
    Rig rig;
    auto* reference = rig.window.findChild<QSpinBox*>("SpinNiveauReference");
    const QAbstractItemModel* periods = rig.window.findChild<QTableView*>("TablePeriodes")->model();
    // 15/06/2014 is a Sunday, so these hours cover the four periods and the occupied mean must
    // equal the whole campaign's, as checked below. setText() does not emit editingFinished, so
    // the test emits it.
    rig.window.findChild<QLineEdit*>("EditOccupancy")->setText("Sun 00:00-24:00");
    emit rig.window.findChild<QLineEdit*>("EditOccupancy")->editingFinished();
    // Expected figures use the default locale, so the decimal separator matches whatever the
    // machine has.
    const auto number = [](double value, int decimals) {
        return QLocale().toString(value, 'f', decimals);
    };
    const auto back = qScopeGuard([] { setDisplayUnit(ConcentrationUnit::BqPerM3); });
    setDisplayUnit(ConcentrationUnit::PciPerL);
    // 1 pCi/L is 37 Bq/m³: 325 / 37 = 8.78. The uncertainty is converted before rounding, about
    // 163.7 / 37 = 4.42, where the displayed 164 would give 4.43.
    QCOMPARE(rig.text("StatWholeMean"),
             QStringLiteral("%1 ± %2 pCi/L").arg(number(8.78, 2), number(4.42, 2)));
    QCOMPARE(rig.text("StatWholeThreshold"), number(2.28, 2) + " pCi/L");
    QCOMPARE(rig.text("StatWholeHighest"), number(10.8, 1) + " pCi/L le 15/06/2014 10:00");
    QCOMPARE(rig.text("StatLabelAbove"), "Périodes au-dessus de " + number(8.1, 1) + " pCi/L");
    QCOMPARE(reference->text(), number(8.1, 1) + " pCi/L");
    // The level stays held in Bq/m³ and only its text is converted. Read back from the rounded
    // text it would be 8.1 x 37 = 299.7.
    QCOMPARE(reference->value(), 300);
    QCOMPARE(periods->headerData(3, Qt::Horizontal).toString(), QStringLiteral("pCi/L"));
    QCOMPARE(periods->index(1, 3).data().toString(), number(10.8, 1));
    // The texts are taken from the chart's last layout, so it is painted at once rather than at
    // the next event.
    rig.chart->repaint();
    QStringList drawn;
    for (const auto& [box, text] : rig.chart->lastLayout().texts)
        drawn << text;
    QVERIFY2(drawn.contains("pCi/L") &&
                 drawn.contains("Niveau de référence (" + number(8.1, 1) + " pCi/L)"),
             qPrintable(drawn.join(" | ")));
    QStringList occupied;
    for (const QLabel* label : rig.window.occupancy()->findChildren<QLabel*>())
        occupied << label->text();
    QVERIFY2(
        occupied.contains(QStringLiteral("%1 ± %2 pCi/L").arg(number(8.78, 2), number(4.42, 2))),
        qPrintable(occupied.join(" | ")));

    // 4 pCi/L typed is 148 Bq/m3, under every period.
    reference->setFocus();
    // The selection makes the typed digit replace the old number, and Return commits it.
    reference->selectAll();
    QTest::keyClicks(reference, "4");
    QTest::keyClick(reference, Qt::Key_Return);
    QCOMPARE(reference->value(), 148);
    QCOMPARE(reference->text(), number(4.0, 1) + " pCi/L");
    QCOMPARE(rig.text("StatLabelAbove"), "Périodes au-dessus de " + number(4.0, 1) + " pCi/L");
    QVERIFY(rig.text("StatWholeAbove").startsWith(QStringLiteral("4 sur 4")));

    setDisplayUnit(ConcentrationUnit::BqPerM3);
    QCOMPARE(rig.text("StatWholeMean"), QStringLiteral("325 ± 164 Bq/m³"));
    // The typed level survives the change of unit: it does not go back to 300.
    QCOMPARE(reference->text(), QStringLiteral("148 Bq/m³"));
    QCOMPARE(periods->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Bq/m³"));
    QCOMPARE(periods->index(1, 3).data().toLongLong(), 400);
}

// The custody as the dialog shows it (times as a technician reads them) and gives it back (as
// it is kept); a time that names none keeps the dialog open and says why.
void TestCampaignWindow::custodyEnteredInTheDetailsDialog() {
    ReportDetails given;
    given.site = "Mairie";
    given.custody.placedAt = "2025-02-01 09:15";
    given.custody.found = "moved";
    DetailsDialog dialog(given);
    auto* placedAt = dialog.findChild<QLineEdit*>("EditPlacedAt");
    QCOMPARE(placedAt->text(), QStringLiteral("01/02/2025 09:15"));
    // The item's data is the code kept in the custody, whatever wording the list shows.
    QCOMPARE(dialog.findChild<QComboBox*>("ComboFound")->currentData().toString(),
             QStringLiteral("moved"));
    // The spaces around the name are dropped in the details given back. The next field is typed in
    // the stored form, year first, which is accepted as well as the day-first one.
    dialog.findChild<QLineEdit*>("EditPlacedBy")->setText("  Zoé  ");
    dialog.findChild<QLineEdit*>("EditClosedSince")->setText("2025-02-01 10:00");
    auto* seal = dialog.findChild<QComboBox*>("ComboSeal");
    seal->setCurrentIndex(seal->findData(QStringLiteral("broken")));
    const CampaignCustody expected{
        "2025-02-01 09:15", "Zoé", "", "2025-02-01 10:00", "", "", "", "moved", "broken"};
    QCOMPARE(dialog.details().custody, expected);
    QCOMPARE(dialog.details().site, QStringLiteral("Mairie"));
    // The day before the placing on 01/02/2025: a valid time, but refused because the retrieval
    // would come first.
    dialog.findChild<QLineEdit*>("EditRetrievedAt")->setText("31/01/2025 08:00");
    // The dialog has to be shown first, as a refused accept() is recognised by its staying
    // visible.
    dialog.show();
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QVERIFY2(dialog.findChild<QLabel*>("LabelOccupancyProblem")->text().contains("avant"),
             qPrintable(dialog.findChild<QLabel*>("LabelOccupancyProblem")->text()));
    dialog.findChild<QLineEdit*>("EditRetrievedAt")->setText("demain");
    dialog.accept();
    QVERIFY(dialog.isVisible());
    dialog.findChild<QLineEdit*>("EditRetrievedAt")->setText("03/02/2025 08:00");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Read day first, 03/02/2025 is 3 February, and it is given back in the stored form.
    QCOMPARE(dialog.details().custody.retrievedAt, QStringLiteral("2025-02-03 08:00"));
}
