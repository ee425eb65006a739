#include "test_shell.h"

using namespace nivalis;
using namespace nivalis::test;

// Download and result file --------------------------------------------------------------------

// Erased memory gives no line: the download is complete, and says why the lines are fewer.
void TestShell::downloadSaysItsErasedSlots() {
    ShellRig rig;
    // Its instrument's memory differs from the other cases' instrument of that number and start.
    rig.archiveOfItsOwn();
    SimInstrument& instrument = rig.port.addInstrument("COM3", SimInstrument::plausible());
    QList<QByteArray> records;
    for (int i = 0; i < instrument.recordCount(); ++i)
        records << (i == 9 || i == 100 ? QByteArray(8, char(0xFF)) : instrument.record(i));
    instrument.setRecords(records);
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    QCOMPARE(withoutWhere(rig.dialogs.last()),
             QString("     Lecture terminée      \r\n"
                     "Emplacements effacés de la mémoire, sans mesure : 2"));
    QCOMPARE(rig.window->readPanel().measurementLines().size(), 334);
}

void TestShell::measurementListReadsAsATable() {
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    auto* memo = rig.control<LinesView>("MemoLecture");
    QCOMPARE(memo->headings(), (QStringList{"Date et heure", "Pile (V)", "Imp/h", "Bq/m³", "Choc",
                                            "Déf. pile", "Impulsions"}));
    // Every field under its heading, for the tooltip and for a screen reader.
    const QStringList fields = memo->line(0).split(u'\t');
    QCOMPARE(memo->describedLine(0),
             QStringLiteral("Date et heure : %1, Pile (V) : %2, Imp/h : %3, "
                            "Bq/m³ : %4, Choc : %5, Déf. pile : %6, "
                            "Impulsions : %7")
                 .arg(fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4),
                      fields.at(5), fields.at(6)));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(memo);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Table);
    QVERIFY(accessible->text(QAccessible::Description).startsWith("Date et heure, Pile (V)"));
    QAccessibleTableInterface* table = accessible->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), memo->lineCount());
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(table->columnDescription(3), QString("Bq/m³"));
    // Every field a cell of its own, under its heading; the headings come first.
    const int last = memo->lineCount() - 1;
    const QStringList lastFields = memo->line(last).split(u'\t');
    for (int column = 0; column < 7; ++column) {
        QAccessibleInterface* cell = table->cellAt(last, column);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), lastFields.at(column));
        QCOMPARE(cell->tableCellInterface()->rowIndex(), last);
        QCOMPARE(cell->tableCellInterface()->columnHeaderCells().first()->text(QAccessible::Name),
                 memo->headings().at(column));
        QCOMPARE(accessible->indexOfChild(cell), (last + 1) * 7 + column);
        QCOMPARE(accessible->child((last + 1) * 7 + column), cell);
    }
    QCOMPARE(accessible->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(accessible->childCount(), (memo->lineCount() + 1) * 7);
    QVERIFY(!table->cellAt(memo->lineCount(), 0));
    // The cell under the pointer, as a screen reader's review finds it.
    const int top = memo->verticalScrollBar()->value();
    const QRect firstCell = table->cellAt(top, 1)->rect();
    QCOMPARE(accessible->childAt(firstCell.center().x(), firstCell.center().y()),
             table->cellAt(top, 1));
    // The columns fit their widest field: the last one ends inside a few times the view's width.
    QVERIFY(memo->horizontalScrollBar()->maximum() < 2 * memo->viewport()->width());
    // A new download starts the table afresh.
    memo->setLines({"a\tb"});
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QString("b"));
}

void TestShell::lineColumnsHoldTheirWidestField() {
    const QFont font = QApplication::font();
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(font);
    const QFontMetrics boldMetrics(bold);
    LineColumns columns;
    columns.reset({"Une longue en-tête", "B"}, font);
    columns.measure({"1\tWWWWWWWW", "22\tiiii\tchamp de trop"}, font);
    // A line with more fields than headings gets a column for each.
    QCOMPARE(columns.count(), 3);
    // Each column holds its heading in bold and every field, and the next begins after it.
    const QList<std::pair<QString, QStringList>> held{
        {"Une longue en-tête", {"1", "22"}}, {"B", {"WWWWWWWW", "iiii"}}, {{}, {"champ de trop"}}};
    for (int column = 0; column < columns.count(); ++column) {
        QVERIFY(columns.span(column) > boldMetrics.horizontalAdvance(held.at(column).first));
        for (const QString& field : held.at(column).second)
            QVERIFY2(columns.span(column) > metrics.horizontalAdvance(field), qPrintable(field));
        QCOMPARE(columns.x(column + 1), columns.x(column) + columns.span(column));
    }
    QVERIFY(columns.x(0) > 0);
    QVERIFY(columns.contentWidth() > columns.x(3));
    // A narrower field later leaves its column as it was; a longer one widens it, and moves
    // the columns after it.
    const int wide = columns.span(1);
    const int third = columns.x(2);
    columns.measure({"1\ti"}, font);
    QCOMPARE(columns.span(1), wide);
    columns.measure({"1\tWWWWWWWWWWWW"}, font);
    QVERIFY(columns.span(1) > metrics.horizontalAdvance("WWWWWWWWWWWW"));
    QCOMPARE(columns.x(2) - third, columns.span(1) - wide);
    // Starting again forgets every field measured.
    columns.reset({"B"}, font);
    QCOMPARE(columns.count(), 1);
    QVERIFY(columns.span(0) < wide);
}

void TestShell::savedCampaignWithoutAnInstrument() {
    ShellRig rig; // no instrument answers
    rig.start();
    QVERIFY(rig.visible("PanelInfoConnexion"));
    InstrumentHeader header;
    header.Number = "12";
    header.Coefficient = "45";
    header.Background = "2,5";
    header.BackgroundTime = "24";
    header.Period = "15";
    header.StartDateTime = "08:30 15/06/2014";
    header.MeasurementCount = "1";
    rig.dialogs.openPath = rig.workDir.filePath("saved.txt");
    QFile file(rig.dialogs.openPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(buildResultFile(header, {"08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t123"}));
    file.close();

    QVERIFY(rig.visible("ButtonOuvrirAccueil"));
    rig.click("ButtonOuvrirAccueil");
    auto* view = rig.window->findChild<QWidget*>("CampaignWindow");
    QVERIFY(view);
    QVERIFY(view->isVisible());
    view->close();
}

// The unit is the user's, kept in the user's own settings as the folders last used are, never
// in the installation's nor the program's settings file; the campaign views follow it, and the
// next start takes it back.
void TestShell::unitChosenOnTheHomePanel() {
    QStandardPaths::setTestModeEnabled(true);
    const QString preferences =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .filePath("preferences.ini");
    QFile::remove(preferences);
    const auto cleanUp = qScopeGuard([&preferences] {
        QFile::remove(preferences);
        QDir(preferences).removeRecursively();
        setDisplayUnit(ConcentrationUnit::BqPerM3);
        QStandardPaths::setTestModeEnabled(false);
    });
    {
        ShellRig rig; // no instrument: the connection prompt is shown too
        rig.start();
        auto* unit = rig.control<QComboBox>("ComboUnite");
        QVERIFY(unit->isVisible());
        QCOMPARE(unit->currentText(), QStringLiteral("Bq/m³"));
        QCOMPARE(rig.control<QLabel>("LabelUnite")->buddy(), unit);
        // In the laboratory's row, clear of every other control of the home panel.
        const QRect home = rig.control<QWidget>("PanelAccueil")->rect();
        for (QWidget* placed : {static_cast<QWidget*>(unit),
                                static_cast<QWidget*>(rig.control<QLabel>("LabelUnite"))}) {
            QVERIFY(home.contains(placed->geometry()));
            for (const char* other : {"PanelInfoConnexion", "ButtonLaboratoire", "ButtonArchive",
                                      "ButtonOuvrirAccueil", "ButtonLangueFr", "ButtonLangueEn"})
                QVERIFY2(!placed->geometry().intersects(rig.control<QWidget>(other)->geometry()),
                         other);
        }
        unit->setCurrentIndex(unit->findText("pCi/L"));
        QCOMPARE(displayUnit(), ConcentrationUnit::PciPerL);
        QCOMPARE(QSettings(preferences, QSettings::IniFormat).value("Display/Unit").toString(),
                 QStringLiteral("pCi/L"));
        QVERIFY(!QSettings(rig.settingsPath(), QSettings::IniFormat).contains("Display/Unit"));
        QVERIFY(rig.dialogs.texts("error").isEmpty());

        // A campaign opened now is shown in it: 22,027 Bq/m3 is 595.3 pCi/L.
        InstrumentHeader header;
        header.Number = "12";
        header.Coefficient = "45";
        header.Background = "2,5";
        header.BackgroundTime = "24";
        header.Period = "15";
        header.StartDateTime = "08:30 15/06/2014";
        header.MeasurementCount = "1";
        rig.dialogs.openPath = rig.workDir.filePath("saved.txt");
        QFile file(rig.dialogs.openPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(buildResultFile(header, {"08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t123"}));
        file.close();
        rig.click("ButtonOuvrirAccueil");
        auto* view = rig.window->findChild<QWidget*>("CampaignWindow");
        QVERIFY(view);
        QCOMPARE(view->findChild<QLabel*>("StatWholeHighest")->text(),
                 QLocale().toString(595.3, 'f', 1) + " pCi/L le 15/06/2014 08:45");
        // Back to Bq/m3 from the home panel: the open view follows.
        unit->setCurrentIndex(unit->findText("Bq/m³"));
        QCOMPARE(view->findChild<QLabel*>("StatWholeHighest")->text(),
                 QStringLiteral("22027 Bq/m³ le 15/06/2014 08:45"));
        unit->setCurrentIndex(unit->findText("pCi/L"));
        view->close();
    }
    setDisplayUnit(ConcentrationUnit::BqPerM3);
    {
        ShellRig rig;
        rig.start();
        QCOMPARE(rig.control<QComboBox>("ComboUnite")->currentText(), QStringLiteral("pCi/L"));
        QCOMPARE(displayUnit(), ConcentrationUnit::PciPerL);
    }
    // Settings that cannot be written: said, and the unit holds until the program ends.
    QVERIFY(QFile::remove(preferences));
    QVERIFY(QDir().mkpath(preferences));
    {
        ShellRig rig;
        rig.start();
        auto* unit = rig.control<QComboBox>("ComboUnite");
        QCOMPARE(unit->currentText(), QStringLiteral("Bq/m³"));
        unit->setCurrentIndex(unit->findText("pCi/L"));
        QCOMPARE(displayUnit(), ConcentrationUnit::PciPerL);
        QCOMPARE(rig.dialogs.texts("error").size(), 1);
        QVERIFY2(rig.dialogs.last().contains(QStringLiteral("n'a pas été enregistrée")),
                 qPrintable(rig.dialogs.last()));
    }
}

void TestShell::coefficientUnitReadsCubicMetres_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("French") << QByteArray("[CONFIG]\nLanguage=1036\n");
    QTest::newRow("English") << english;
}

// The raised "3" sits in the gap after the "m" of "Bq/m /c/h": over neither the "m" nor the
// slash, in either language.
void TestShell::coefficientUnitReadsCubicMetres() {
    QFETCH(QByteArray, settings);
    ShellRig rig(settings);
    rig.start();
    const QList<std::pair<QString, QString>> pairs{{"LabelCoefLecture", "LabelCubeLecture"},
                                                   {"LabelCoefHeaderActuel", "Label15"},
                                                   {"LabelCoefHeaderTransfert", "Label18"}};
    for (const auto& [labelName, cubeName] : pairs) {
        auto* label = rig.control<QLabel>(labelName);
        auto* cube = rig.control<QLabel>(cubeName);
        const QString text = label->text();
        QVERIFY2(!text.contains("  "), qPrintable(text));
        const qsizetype m = text.indexOf("m /");
        QVERIFY2(m > 0, qPrintable(text));
        const int gapStart = label->x() + label->fontMetrics().horizontalAdvance(text.left(m + 1));
        const int slash = label->x() + label->fontMetrics().horizontalAdvance(text.left(m + 2));
        QVERIFY(!cube->isHidden());
        QVERIFY2(cube->x() >= gapStart, qPrintable(cubeName));
        QVERIFY2(cube->x() + cube->fontMetrics().boundingRect("3").right() <= slash + 1,
                 qPrintable(QString("%1: the 3 ends at %2, the slash begins at %3")
                                .arg(cubeName)
                                .arg(cube->x() + cube->fontMetrics().boundingRect("3").right())
                                .arg(slash)));
        // Both in the panel where the label is, and within its label's height.
        QCOMPARE(cube->parentWidget(), label->parentWidget());
        // Raised as a superscript of the line: its top about the capitals' top, its foot above
        // the line's foot, not floating over the line.
        const QFontMetrics line = label->fontMetrics();
        const int baseline = label->y() + (label->height() - line.height()) / 2 + line.ascent();
        const QRect three = cube->fontMetrics().boundingRect("3").translated(
            cube->x(), cube->y() + cube->fontMetrics().ascent());
        QVERIFY2(three.top() >= baseline - line.capHeight() - 3 && three.bottom() < baseline,
                 qPrintable(QString("%1: the 3 from %2 to %3, the capitals from %4 to %5")
                                .arg(cubeName)
                                .arg(three.top())
                                .arg(three.bottom())
                                .arg(baseline - line.capHeight())
                                .arg(baseline)));
        // The text ends before its field begins, with room between them.
        const auto* field = rig.control<QWidget>(QString(labelName).replace("Label", "Edit"));
        QVERIFY2(label->x() + line.horizontalAdvance(text) + 3 <= field->x(),
                 qPrintable(QString("%1 ends at %2, its field begins at %3")
                                .arg(labelName)
                                .arg(label->x() + line.horizontalAdvance(text))
                                .arg(field->x())));
    }
}

void TestShell::keyboardAndScreenReaderAccess() {
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    // Alt and the entry's letter, and Tab from entry to entry.
    QTest::keyClick(rig.window.get(), Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(rig.visiblePanel(), QString("PanelLecture"));
    QCOMPARE(rig.control<QPushButton>("MenuArret")->shortcut(), QKeySequence("Alt+R"));
    QVERIFY(rig.control<QPushButton>("MenuArret")->focusPolicy() & Qt::TabFocus);
    // The read panel's buttons in reading order, left to right.
    const QStringList row{"ButtonOuvrir", "ButtonGraphique", "ButtonLecture", "ButtonSauver"};
    for (int i = 0; i + 1 < row.size(); ++i)
        QCOMPARE(rig.control<QWidget>(row.at(i))->nextInFocusChain()->objectName(), row.at(i + 1));

    // Every control a screen reader reaches on every panel has a name.
    const auto name = [](QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    rig.window->maintenanceAccess().grant();
    for (const int entry : {0, 1, 2}) {
        rig.menu(entry);
        if (entry == 2)
            rig.click("ButtonConserver");
        for (QWidget* control : rig.window->findChildren<QWidget*>()) {
            // The line of an editable list is read with its list.
            const bool reached = qobject_cast<QAbstractButton*>(control) ||
                                 (qobject_cast<QLineEdit*>(control) &&
                                  !qobject_cast<QComboBox*>(control->parentWidget())) ||
                                 qobject_cast<QComboBox*>(control);
            if (reached && control->isVisible())
                QVERIFY2(!name(control).trimmed().isEmpty(), qPrintable(control->objectName()));
        }
    }
    QCOMPARE(name(rig.control<QWidget>("ButtonLangueFr")), QString("Français"));
    QCOMPARE(name(rig.control<QWidget>("EditCoefHeaderTransfert")),
             QString("Coef d'étalonnage (Bq/m³/c/h), paramètre à transférer"));
    QCOMPARE(name(rig.control<QWidget>("EditBDFLecture")), QString("Bruit de fond (c/h)"));
}
