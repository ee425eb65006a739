/*
 * Drives the shell window through a ShellRig, which joins it to simulated serial ports and
 * recorded dialogs, and checks start-up, the instrument search and the menu entries. A test
 * prepares the ports, starts the window, then presses buttons or picks menu entries by number and
 * compares widgets, message texts and port traffic. Several tests change the instrument's status
 * after the search, because an instrument has to be found before it can fail to answer a menu
 * entry. Searches run through the event loop, so their results can be checked only after a wait.
 */
#include "test_shell.h"

using namespace nivalis;
using namespace nivalis::test;

// Start-up ------------------------------------------------------------------------------------

void TestShell::startUp_data() {
    // English texts need both the module and a language that resolves to 2057. A missing file, a
    // value that is not a number and a key in another section all fall back to 2057, whereas 1031
    // is kept as the language although the texts stay French.
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("module");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("englishTexts");

    QTest::newRow("no file") << QByteArray() << true << 2057 << true;
    QTest::newRow("no file, no module") << QByteArray() << false << 2057 << false;
    QTest::newRow("French") << QByteArray("[CONFIG]\nLanguage=1036\n") << true << 1036 << false;
    QTest::newRow("English") << english << true << 2057 << true;
    QTest::newRow("German, no module")
        << QByteArray("[CONFIG]\nLanguage=1031\n") << true << 1031 << false;
    QTest::newRow("not a number") << QByteArray("[CONFIG]\nLanguage=abc\n") << true << 2057 << true;
    QTest::newRow("other section")
        << QByteArray("[OTHER]\nLanguage=1036\n") << true << 2057 << true;
}

// The window is made with create() and the search awaited further down, so the first checks see
// the state before the search ends: menu disabled, home panel shown.
void TestShell::startUp() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, module);
    QFETCH(int, language);
    QFETCH(bool, englishTexts);

    ShellRig rig(settings, module);
    rig.create();
    QVERIFY(!rig.control<QWidget>("MegaMenu")->isEnabled());
    QCOMPARE(rig.window->LanguageId(), language);
    QCOMPARE(rig.window->StartDirectory,
             QDir::toNativeSeparators(QDir::currentPath()) + QDir::separator());
    QCOMPARE(rig.window->size(), QSize(540, 376));
    QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
    QCOMPARE(rig.control<QPushButton>("ButtonLecture")->text(),
             englishTexts ? QString("Download") : QString("Lecture"));
    QCOMPARE(rig.control<QPushButton>("MenuArret")->text(),
             englishTexts ? QString("Stop") : QString("Arrêt"));
    // The raised "3" follows the "m" of the texts shown, whichever language the setting names.
    const auto* coefficient = rig.control<QLabel>("LabelCoefHeaderActuel");
    // The text is cut just after the "m" of "m /", and the width of that part in the label's own
    // font is where the raised digit must begin. Without "m /" the index would be -1, the part
    // empty and the expected offset 0.
    const QString unit = coefficient->text();
    QCOMPARE(rig.control<QLabel>("Label15")->x(),
             coefficient->x() +
                 coefficient->fontMetrics().horizontalAdvance(unit.left(unit.indexOf("m /") + 1)));
    // Compares two truth values: the digit stands at the French position exactly when French texts
    // are shown. A digit left there under English texts fails.
    QCOMPARE(rig.control<QLabel>("Label15")->x() == frenchCubeOffset_, !englishTexts);
    // The second label pair must keep the same distance as the first; comparing differences leaves
    // the labels' own positions out of it.
    QCOMPARE(
        rig.control<QLabel>("Label18")->x() - rig.control<QLabel>("LabelCoefHeaderTransfert")->x(),
        rig.control<QLabel>("Label15")->x() - rig.control<QLabel>("LabelCoefHeaderActuel")->x());

    // No port was added to this rig, so the search has to end with the "nothing detected" message,
    // in the language of the texts.
    rig.waitForSearch();
    QCOMPARE(rig.dialogs.last(), englishTexts ? QString("No instrument was detected")
                                              : QString("Aucun instrument n'a été détecté"));
    // Reading never creates the settings file.
    QCOMPARE(QFile::exists(rig.settingsPath()), !settings.isEmpty());
}

// The setup number selects the ports built in the test: 0 adds none, 1 a silent COM3 before an
// instrument on COM4, 2 an instrument on COM3 that reports status 5.
void TestShell::searchOutcomes_data() {
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prompt");

    QTest::newRow("nobody") << 0 << "Aucun instrument n'a été détecté" << true;
    QTest::newRow("ready after a silent port")
        << 1 << "      Instrument détecté sur COM4      " << false;
    // A weak battery still counts as detected, and both facts come in one message, but the
    // connection prompt stays visible as if nobody had answered.
    QTest::newRow("low battery") << 2
                                 << "      Instrument détecté sur COM3      \r\n"
                                    "   Tension pile trop faible. Remplacer la pile.   "
                                 << true;
}

void TestShell::searchOutcomes() {
    QFETCH(int, setup);
    QFETCH(QString, text);
    QFETCH(bool, prompt);

    ShellRig rig;
    if (setup == 1) {
        rig.port.addSilentPort("COM3");
        rig.port.addInstrument("COM4");
    } else if (setup == 2) {
        rig.port.addInstrument("COM3").setStatus(5);
    }
    rig.start();
    // Comparing the whole list also proves that the search gave a single information message.
    QCOMPARE(rig.dialogs.texts("information"), QStringList{text});
    QCOMPARE(rig.visible("PanelInfoConnexion"), prompt);
    // The menu is enabled after each of these outcomes, even when no instrument was found.
    QVERIFY(rig.control<QWidget>("MegaMenu")->isEnabled());
    QVERIFY(!rig.window->splashScreen().isVisible());
}

void TestShell::connexionSearchesAgainButNeverInsideASearch() {
    ShellRig rig;
    // A silent port makes the search wait for an answer, which leaves time for the second press to
    // fall inside it.
    rig.port.addSilentPort("COM3");
    rig.start();
    QVERIFY(rig.visible("PanelInfoConnexion"));

    // A second press while the search of the first waits starts nothing.
    bool pressedWhileBusy = false;
    // The timer is set before the first press and fires from the event loop while that search is
    // waiting. The busy state is noted before the second click, so the test can prove that the
    // press really came during a search.
    QTimer::singleShot(100, [&] {
        pressedWhileBusy = rig.link.isBusy();
        rig.click("ButtonConnexion");
    });
    rig.click("ButtonConnexion");
    QTRY_VERIFY(pressedWhileBusy);
    QTRY_VERIFY(!rig.link.isBusy());
    // Gives a search wrongly queued by the second press time to start before the link is checked
    // again.
    QTest::qWait(300);
    QVERIFY(!rig.link.isBusy());
    // One message comes from the search at start-up and one from the first press; a third would
    // mean the second press had searched too.
    QCOMPARE(rig.dialogs.texts("information").size(), 2);

    rig.port.addInstrument("COM7");
    rig.click("ButtonConnexion");
    QTRY_COMPARE(rig.dialogs.last(), QString("      Instrument détecté sur COM7      "));
    QVERIFY(!rig.visible("PanelInfoConnexion"));
}

// Menu ----------------------------------------------------------------------------------------

void TestShell::homeEntryLeavesThePortAloneAndLinksToTheMaker() {
    ShellRig rig;
    rig.port.addInstrument("COM3");
    rig.start();
    // The search has already used the port, so its events are saved here and must be unchanged
    // after the home entry.
    const QStringList before = rig.port.events("COM3");
    rig.menu(0);
    QCOMPARE(rig.port.events("COM3"), before);
    QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
    QVERIFY(!rig.visible("ImageWait"));

    // The maker's web address: shown, and opened by a click.
    auto* address = rig.control<QLabel>("AdvSmoothLabel4");
    QCOMPARE(address->text(), QString("https://www.example.com/nivalis-p"));
    QTest::mouseClick(address, Qt::LeftButton);
    QCOMPARE(rig.launcher.opened, QList<QUrl>{QUrl("https://www.example.com/nivalis-p")});
}

void TestShell::readEntryShowsTheParameterBlock() {
    ShellRig rig;
    SimInstrument& instrument = rig.port.addInstrument("COM3");
    QByteArray block = SimInstrument::templateBlock();
    // 130 does not fit a signed byte, so the expected text "130" also shows that the coefficient
    // is read as unsigned.
    block[22] = char(130); // coefficient
    block[4] = 0;          // Corvane MC
    instrument.setBlock(block);
    rig.start();
    rig.menu(1);

    // The other expected texts are decoded from the instrument's own block, so this test checks
    // that each value reaches its field, not how the block is decoded.
    const InstrumentHeader expected = decodedBlock(instrument);
    QCOMPARE(rig.visiblePanel(), QString("PanelLecture"));
    QCOMPARE(rig.control<QLineEdit>("EditCoefLecture")->text(), QString("130"));
    QCOMPARE(rig.control<QLineEdit>("EditBDFLecture")->text(), expected.Background);
    QCOMPARE(rig.control<QLineEdit>("EditTBLecture")->text(), expected.BackgroundTime);
    QCOMPARE(rig.control<QLineEdit>("EditNumeroLecture")->text(), expected.Number);
    QCOMPARE(rig.control<QComboBox>("EditTypeLecture")->currentIndex(), 0);
    QCOMPARE(rig.control<QLineEdit>("EditDateDebutLecture")->text(), expected.StartDateTime);
    QCOMPARE(rig.control<QLineEdit>("EditDateMaintLecture")->text(), expected.MaintenanceDate);
    QCOMPARE(rig.control<QLineEdit>("EditPeriodeLecture")->text(), expected.Period);
    QCOMPARE(rig.control<QLineEdit>("EditCommentsLecture")->text(), expected.Comment);
    QVERIFY(!rig.port.isOpen());
    QVERIFY(rig.dialogs.texts("information").size() == 1); // the search's only
}

void TestShell::clockEntryStartsTheLiveClock() {
    ShellRig rig;
    SimInstrument& instrument = rig.port.addInstrument("COM3");
    instrument.setClock(QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30)));
    rig.start();
    rig.menu(2);

    auto* transfer = rig.control<QLineEdit>("EditHorlogeInitTransfert");
    // The field shows whole seconds of the last tick, at most a second and a bit behind.
    const auto shown = [transfer] {
        return QDateTime::fromString(transfer->text(), "dd/MM/yyyy HH:mm:ss");
    };
    QCOMPARE(rig.visiblePanel(), QString("PanelInitialisation"));
    // The seconds are left open because the clock runs on from 10:20:30 during the search; half a
    // minute remains before the minute changes.
    QVERIFY(
        rig.control<QLineEdit>("EditHorlogeInitActuel")->text().startsWith("15/03/2026 10:20:"));
    QCOMPARE(rig.control<QLineEdit>("EditHorlogeInitActuel")->text(), rig.window->ClockText());
    QVERIFY(rig.window->LiveClock());
    QVERIFY(qAbs(shown().secsTo(QDateTime::currentDateTime())) <= 2);
    // The instrument's clock goes on beside the PC's, as far behind it as when it was read,
    // and says when it was read.
    auto* instrumentClock = rig.control<QLineEdit>("EditHorlogeInitActuel");
    // Seconds from the instrument's clock to the PC time shown, positive when the instrument is
    // behind. Both are read back from the fields, so this measures what the user sees.
    const auto behind = [&] {
        return QDateTime::fromString(instrumentClock->text(), "dd/MM/yyyy HH:mm:ss")
            .secsTo(shown());
    };
    const qint64 behindAtFirst = behind();
    const QDateTime readAtFirst =
        QDateTime::fromString(instrumentClock->text(), "dd/MM/yyyy HH:mm:ss");
    QVERIFY(rig.control<QLabel>("LabelSourceActuel")
                ->text()
                .startsWith("lue à " + QTime::currentTime().toString("HH:")));
    const auto* caption = rig.control<QLabel>("LabelSourceActuel");
    QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
    // Long enough for both fields to move on, so a clock that is shown but stands still is caught
    // by the next checks.
    QTest::qWait(2100);
    QVERIFY(qAbs(shown().secsTo(QDateTime::currentDateTime())) <= 2);
    QVERIFY2(readAtFirst.secsTo(
                 QDateTime::fromString(instrumentClock->text(), "dd/MM/yyyy HH:mm:ss")) >= 1,
             qPrintable(instrumentClock->text()));
    // Both fields show whole seconds, so the gap between them may differ by one from rounding
    // alone.
    QVERIFY2(qAbs(behind() - behindAtFirst) <= 1,
             qPrintable(instrumentClock->text() + " beside " + transfer->text()));
    // "Modifier" says beforehand the time it will send.
    QVERIFY(rig.control<QLabel>("LabelAideHorloge")->text().contains(transfer->displayText()));

    // The user entering the field freezes it; the menu entry starts it again.
    enterField(transfer);
    QVERIFY(!rig.window->LiveClock());
    transfer->setText("01/01/2015 12:00:00");
    // Longer than one tick: a clock still running would have overwritten the typed time by now.
    QTest::qWait(1100);
    QCOMPARE(transfer->text(), QString("01/01/2015 12:00:00"));
    QVERIFY(rig.control<QLabel>("LabelAideHorloge")->text().contains("à 01/01/2015 12:00:00 ;"));
    QCOMPARE(rig.control<QPushButton>("ButtonModifier")->toolTip(),
             QString("Met l'horloge de la sonde à 01/01/2015 12:00:00"));
    rig.menu(2);
    QVERIFY(rig.window->LiveClock());
    QVERIFY(qAbs(shown().secsTo(QDateTime::currentDateTime())) <= 2);
}

// The drawn instrument is lit, and the line under the panels names the port, only while an
// instrument answers; the line stays once the search's message has closed, on every panel.
void TestShell::panelsShowWhetherAnInstrumentIsConnected() {
    ShellRig rig;
    rig.start();
    // Looks for one pixel of exactly the lit colour, so the test does not depend on where the lamp
    // is drawn.
    const auto lit = [&rig] {
        const QImage picture = rig.control<QLabel>("Image3")->pixmap().toImage();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (QColor(picture.pixel(x, y)) == litLedColour())
                    return true;
        return false;
    };
    auto* line = rig.control<QLabel>("LabelInstrument");
    QVERIFY(!lit());
    QCOMPARE(line->text(), QString("Aucune sonde reliée : branchez-la, puis « Connexion »"));
    QVERIFY(line->isVisible());

    SimInstrument& instrument = rig.port.addInstrument("COM3");
    rig.click("ButtonConnexion");
    // The lamp is awaited first and the search's end afterwards, so the line below is read once
    // the message has closed.
    QTRY_VERIFY(lit());
    rig.waitForSearch();
    QCOMPARE(line->text(), QString("Sonde reliée sur le port COM3"));
    rig.menu(1);
    QCOMPARE(rig.visiblePanel(), QString("PanelLecture"));
    QVERIFY(line->isVisible());

    instrument.setStatus(3); // answers, but not ready: refused like silence
    rig.menu(2);
    QVERIFY(!lit());
    QCOMPARE(line->text(), QString("Aucune sonde reliée : branchez-la, puis « Connexion »"));
}

void TestShell::failedWakeUpNeedsANewSearch_data() {
    QTest::addColumn<int>("entry");
    QTest::newRow("Lecture Sonde") << 1;
    QTest::newRow("Initialisation") << 2;
}

// After a refused wake-up the window returns to the home panel, disables the menu and shows the
// prompt, so a new search is the way back for both entries.
void TestShell::failedWakeUpNeedsANewSearch() {
    QFETCH(int, entry);
    ShellRig rig;
    SimInstrument& instrument = rig.port.addInstrument("COM3");
    rig.start();
    instrument.setStatus(3); // answers, but not ready: refused like silence
    rig.menu(entry);

    QCOMPARE(rig.dialogs.last(), noAnswer);
    QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
    QVERIFY(rig.visible("PanelInfoConnexion"));
    QVERIFY(!rig.control<QWidget>("MegaMenu")->isEnabled());
    QVERIFY(!rig.port.isOpen());

    // The instrument is ready again, but the menu is enabled only by the search that the button
    // starts.
    instrument.setStatus(0);
    rig.click("ButtonConnexion");
    QTRY_VERIFY(rig.control<QWidget>("MegaMenu")->isEnabled());
    QCOMPARE(rig.dialogs.last(), QString("      Instrument détecté sur COM3      "));
    QVERIFY(!rig.visible("PanelInfoConnexion"));
}

void TestShell::stop_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("fault"); // -1 none, else a Fault::Action on "A"
    QTest::addColumn<QString>("text");

    QTest::newRow("stopped") << 0 << -1 << "    L'instrument a été arrêté     ";
    QTest::newRow("no wake-up") << 3 << -1 << "    La sonde ne répond pas     ";
    QTest::newRow("wrong acknowledgement")
        << 0 << int(Fault::WrongAck) << "     Erreur de communication      ";
    QTest::newRow("no answer to A")
        << 0 << int(Fault::NoAnswer) << "     Erreur de communication      ";
}

void TestShell::stop() {
    QFETCH(int, status);
    QFETCH(int, fault);
    QFETCH(QString, text);

    ShellRig rig;
    SimInstrument& instrument = rig.port.addInstrument("COM3");
    rig.start();
    // Set after start(), so that the search finds a ready instrument and the refusal meets the
    // stop command instead.
    instrument.setStatus(quint8(status));
    if (fault >= 0)
        rig.port.faults("COM3").add({'A', 0, Fault::Action(fault), 0, {}});
    // Marks the end of what the search wrote; the check for "A" below then looks at the stop
    // entry's bytes alone.
    const qsizetype before = rig.port.written("COM3").size();
    // Prepares the answer to the confirmation before the menu entry asks for it.
    rig.dialogs.answers = {QuestionYes};
    rig.menu(3);

    QCOMPARE(rig.dialogs.last(), text);
    QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
    // Unlike the read and clock entries, a stop that fails leaves the menu enabled and shows no
    // prompt, even when the instrument does not wake.
    QVERIFY(rig.control<QWidget>("MegaMenu")->isEnabled());
    QVERIFY(!rig.visible("PanelInfoConnexion"));
    // "A" goes out only after a successful wake-up. The two fault rows have status 0, so there it
    // is sent and the failure lies in the answer.
    QCOMPARE(rig.port.written("COM3").mid(before).contains('A'), status == 0);
    QVERIFY(!rig.port.isOpen());
}
