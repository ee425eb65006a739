/*
 * Drives the two steps that write to an instrument: setting or keeping its clock, then
 * initialising it with a new parameter block. A case puts a simulated instrument on COM3, starts
 * the window and opens menu entry 2; ButtonConserver or ButtonModifier leads on to PanelHeader,
 * where ButtonInit sends the block. The bytes written to the port, the block or clock the
 * simulator ends up with, the dialogs and the visible panel are then compared with what the row
 * expects. Status and faults are changed only after the earlier steps have succeeded, and traffic
 * is cut at the size noted just before the click.
 */
#include "test_shell.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// The period goes into the block unchecked, which lets unencodableEntrySendsNothing() start from
// an instrument holding 45 minutes, a period the window's list does not offer.
QByteArray blockWithPeriod(quint8 minutes) {
    QByteArray block = SimInstrument::templateBlock();
    block[26] = char(minutes);
    return block;
}

} // namespace

// Clock step and initialisation ---------------------------------------------------------------

void TestShell::clockStep_data() {
    // The values of a row fill the columns in this order, and clockStep() fetches them by name and
    // type: a column added here needs a value in each row and a matching QFETCH.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed"); // empty: the field as the live clock left it
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("acknowledged");
    QTest::addColumn<bool>("maintenance");
    QTest::addColumn<QString>("panel");
    // Empty when the step has nothing to add: one information dialog is then expected in the whole
    // run, and two, the last with this text, when it is filled.
    QTest::addColumn<QString>("text");

    QTest::newRow("keep") << "ButtonConserver" << QString() << 0 << true << false << "PanelHeader"
                          << QString();
    QTest::newRow("keep, maintenance")
        << "ButtonConserver" << QString() << 0 << true << true << "PanelHeader" << QString();
    QTest::newRow("change, live clock")
        << "ButtonModifier" << QString() << 0 << true << false << "PanelHeader" << QString();
    // The time stops after its first digit, and the step must still go through, sending what the
    // field shows. The date is today's because one too far from the PC's clock is refused, as
    // clockOutOfReachIsNotSent() checks.
    QTest::newRow("change, typed in part")
        << "ButtonModifier" << QDate::currentDate().toString("dd/MM/yyyy") + " 1" << 0 << true
        << true << "PanelHeader" << QString();
    // The instrument took the clock: its answer alone went astray, as reading it back tells.
    QTest::newRow("change, acknowledgement lost")
        << "ButtonModifier" << QString() << 0 << false << false << "PanelHeader"
        << "     La sonde n'a pas confirmé le réglage ; relue, son horloge est à l'heure "
           "envoyée : elle l'a pris.      ";
    // Without a wake-up the window falls back to PanelAccueil with its menu disabled, and the
    // comparison of the header fields is skipped.
    QTest::newRow("no wake-up") << "ButtonConserver" << QString() << 3 << true << false
                                << "PanelAccueil" << noAnswer;
}

void TestShell::clockStep() {
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(int, status);
    QFETCH(bool, acknowledged);
    QFETCH(bool, maintenance);
    QFETCH(QString, panel);
    QFETCH(QString, text);

    ShellRig rig;
    SimInstrument& instrument = rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    if (maintenance)
        rig.window->maintenanceAccess().grant();
    rig.menu(2);
    auto* clock = rig.control<QLineEdit>("EditHorlogeInitTransfert");
    if (!typed.isEmpty()) {
        // setText() alone gives the field no focus event, so the click that comes before a user's
        // typing is sent first.
        enterField(clock);
        clock->setText(typed);
    }
    // Read just before the click, since the live clock writes into this field: the payload must
    // match the text shown at that moment. displayText() is what the user sees in the field, mask
    // included.
    const QString sent = clock->displayText();
    // The wrong answer is tied to the clock command 'H', so the wake-up and the reading back still
    // work and the window can find out that the clock was taken.
    if (!acknowledged)
        rig.port.faults("COM3").add({'H', 0, Fault::WrongAck, 0, {}});
    // Set only now: had the status been 3 from the beginning, the search in start() and the
    // reading behind menu entry 2 would have met it too.
    instrument.setStatus(quint8(status));
    const qsizetype before = rig.port.written("COM3").size();
    rig.click(button);

    const QByteArray traffic = rig.port.written("COM3").mid(before);
    // The clock may be written only on request and after a successful wake-up. In the other rows
    // not one 'H' byte may be found in the traffic.
    const bool change = button == "ButtonModifier" && status == 0;
    QCOMPARE(traffic.contains(clockPayload(sent)), change);
    QCOMPARE(traffic.contains('H'), change);
    QCOMPARE(rig.visiblePanel(), panel);
    // Unlike the traffic, the dialogs are not cut at the click: the count takes in those shown
    // since the rig was made.
    QCOMPARE(rig.dialogs.texts("information").size(), text.isEmpty() ? 1 : 2);
    if (!text.isEmpty())
        QCOMPARE(rig.dialogs.last(), text);
    QCOMPARE(rig.control<QWidget>("MegaMenu")->isEnabled(), status == 0);
    QCOMPARE(rig.visible("PanelInfoConnexion"), status != 0);
    QVERIFY(!rig.port.isOpen());
    // The remaining checks read the header panel, which the window reaches only when the
    // instrument woke up.
    if (panel != "PanelHeader")
        return;

    // Decoded from the bytes the simulator holds, apart from the window, so both columns of the
    // panel are checked against the instrument itself. decodedBlock() writes numbers the French
    // way, which the rig's regional settings must match.
    const InstrumentHeader expected = decodedBlock(instrument);
    QCOMPARE(rig.control<QLineEdit>("EditCoefHeaderActuel")->text(), expected.Coefficient);
    QCOMPARE(rig.control<QLineEdit>("EditCoefHeaderTransfert")->text(), expected.Coefficient);
    QCOMPARE(rig.control<QLineEdit>("EditDateDebutHeaderActuel")->text(), expected.StartDateTime);
    QCOMPARE(rig.control<QLineEdit>("EditDateMaintHeaderTransfert")->displayText(),
             expected.MaintenanceDate);
    QCOMPARE(rig.control<QComboBox>("EditPeriodeHeaderTransfert")->currentText(), expected.Period);
    QCOMPARE(rig.control<QComboBox>("EditTypeHeaderTransfert")->currentIndex(), expected.TypeIndex);
    QCOMPARE(rig.control<QLineEdit>("EditCommentsHeaderTransfert")->text(), expected.Comment);
    const QDateTime start = QDateTime::fromString(
        rig.control<QLineEdit>("EditDateDebutHeaderTransfert")->displayText(), "HH:mm dd/MM/yyyy");
    QVERIFY(qAbs(start.secsTo(QDateTime::currentDateTime())) <= 60);
    for (const char* name :
         {"EditCoefHeaderTransfert", "EditBDFHeaderTransfert", "EditTBHeaderTransfert",
          "EditNumeroHeaderTransfert", "EditTypeHeaderTransfert", "EditDateMaintHeaderTransfert"})
        QCOMPARE(rig.control<QWidget>(name)->isEnabled(), maintenance);
    // Period and comment stay open without maintenance access; the start date stays closed even
    // with it.
    QVERIFY(rig.control<QWidget>("EditPeriodeHeaderTransfert")->isEnabled());
    QVERIFY(rig.control<QWidget>("EditCommentsHeaderTransfert")->isEnabled());
    QVERIFY(!rig.control<QWidget>("EditDateDebutHeaderTransfert")->isEnabled());
}

void TestShell::initialisationPayload_data() {
    QTest::addColumn<bool>("maintenance");
    QTest::addColumn<QStringList>("edits"); // control=value pairs typed before "Initialiser"

    QTest::newRow("as read") << false << QStringList{};
    QTest::newRow("period and comment")
        << false
        << QStringList{"EditPeriodeHeaderTransfert=30", "EditCommentsHeaderTransfert=Cave"};
    // The period is left out on purpose of the edits, so the one read from the instrument must
    // come back in the payload. The values are repeated by hand in initialisationPayload(): a
    // change here needs the same change there.
    QTest::newRow("maintenance") << true << QStringList{"EditNumeroHeaderTransfert=7",
                                                        "EditTypeHeaderTransfert=Corvane MC",
                                                        "EditCoefHeaderTransfert=45",
                                                        "EditBDFHeaderTransfert=2,5",
                                                        "EditTBHeaderTransfert=24",
                                                        "EditDateMaintHeaderTransfert=03/04/2005",
                                                        "EditCommentsHeaderTransfert=é"};
}

// Builds the expected fields from the instrument's own block and the row's edits, encodes them
// with buildInitPayload(), and compares the result with what the window sent and what the
// simulator stored.
void TestShell::initialisationPayload() {
    QFETCH(bool, maintenance);
    QFETCH(QStringList, edits);

    ShellRig rig;
    SimInstrument& instrument = rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    if (maintenance)
        rig.window->maintenanceAccess().grant();
    rig.menu(2);
    rig.click("ButtonConserver");

    const InstrumentHeader read = decodedBlock(instrument);
    // The start is taken from the transfer field and not from the block, whose start date is that
    // of the campaign already in the instrument.
    TransferFields expected{read.Number,
                            read.TypeIndex,
                            rig.control<QLineEdit>("EditDateDebutHeaderTransfert")->displayText(),
                            read.MaintenanceDate,
                            read.Period,
                            read.Coefficient,
                            read.Background,
                            read.BackgroundTime,
                            read.Comment};
    for (const QString& edit : edits) {
        // Cut at the first '=' only: "EditBDFHeaderTransfert=2,5" gives the control's name and
        // "2,5", and a value could itself hold a '='.
        const QString name = edit.section(u'=', 0, 0), value = edit.section(u'=', 1);
        if (auto* box = rig.window->findChild<QComboBox*>(name)) {
            // findText() gives -1 for a text that is not in the list, which would leave the box
            // with no selection, so the row must spell the entry exactly.
            box->setCurrentIndex(box->findText(value));
        } else {
            rig.control<QLineEdit>(name)->setText(value);
        }
    }
    // The right side is built in full before it is assigned, so expected.startDateTime still gives
    // the start read from the field above. Type "Corvane MC" is expected as index 0.
    if (!edits.isEmpty() && maintenance)
        expected = {"7",  0,  expected.startDateTime, "03/04/2005", read.Period, "45", "2,5",
                    "24", "é"};
    else if (!edits.isEmpty())
        expected.period = "30", expected.comment = "Cave";
    const QByteArray payload = buildInitPayload(expected, Regional::french());
    const qsizetype before = rig.port.written("COM3").size();
    rig.click("ButtonInit");

    // After the payload the instrument is only woken once more ("P").
    const QByteArray traffic = rig.port.written("COM3").mid(before);
    // The payload is 52 bytes long and the last "P" makes 53. Its first byte is not part of the
    // block: the 51 after it must be what the simulator now holds.
    QCOMPARE(traffic.right(53), payload + "P");
    QCOMPARE(instrument.block(), payload.mid(1));
    QCOMPARE(rig.dialogs.last(), QString("     Initialisation terminée      "));
    QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
}

// The instrument keeps two bits of the year: a date it would give back in another year (past
// the PC's four-year cycle, or more than a day ahead) is refused, and nothing is sent.
void TestShell::clockOutOfReachIsNotSent() {
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(2);
    // The first year of the current four-year cycle: in 2026, 2026 % 4 is 2, so the cycle starts
    // in 2024 and the message must name 01/01/2024.
    const int cycle = QDate::currentDate().year() - QDate::currentDate().year() % 4;
    // One date far past the cycle, one more than a day ahead, and one on the last second before
    // the cycle starts, such as 31/12/2023 23:59:59 when it starts in 2024.
    for (const QString& typed : {QString("31/12/2099 23:59:59"),
                                 QDate::currentDate().addDays(2).toString("dd/MM/yyyy 12:00:00"),
                                 QString("31/12/%1 23:59:59").arg(cycle - 1)}) {
        auto* clock = rig.control<QLineEdit>("EditHorlogeInitTransfert");
        enterField(clock);
        clock->setText(typed);
        const qsizetype before = rig.port.written("COM3").size();
        rig.click("ButtonModifier");
        const QString said = rig.dialogs.last();
        // The comparison stops after "au ", leaving out the end of the range.
        QVERIFY2(said.startsWith("     Valeur incorrecte : Horloge à transférer      \r\n     '" +
                                 typed +
                                 "' : la sonde ne garde que deux bits de l'année et ne "
                                 "rendrait pas cette date ; elle rend celles du " +
                                 QString("01/01/%1 00:00:00 au ").arg(cycle)),
                 qPrintable(said));
        // Not even a wake-up is sent, and the panel stays open, which is why the next date can be
        // typed without going through the menu again.
        QVERIFY(rig.port.written("COM3").mid(before).isEmpty());
        QCOMPARE(rig.visiblePanel(), QString("PanelInitialisation"));
    }
}

void TestShell::initialisationOutcomes_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("acknowledged");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("panel");

    QTest::newRow("written") << 0 << true << "     Initialisation terminée      "
                             << "PanelAccueil";
    // The instrument took the block: its answer alone went astray, as reading it back tells.
    QTest::newRow("acknowledgement lost")
        << 0 << false
        << "     Initialisation terminée      \r\n     La sonde n'a pas confirmé l'écriture ; "
           "relu, son bloc de paramètres est celui envoyé : elle l'a pris.      "
        << "PanelAccueil";
    // Here the user stays on PanelHeader, whereas clockStep() expects PanelAccueil after the same
    // failure.
    QTest::newRow("no wake-up") << 3 << true << noAnswer << "PanelHeader";
}

void TestShell::initialisationOutcomes() {
    QFETCH(int, status);
    QFETCH(bool, acknowledged);
    QFETCH(QString, text);
    QFETCH(QString, panel);

    ShellRig rig;
    SimInstrument& instrument = rig.port.addInstrument("COM3");
    rig.start();
    rig.menu(2);
    rig.click("ButtonConserver");
    instrument.setStatus(quint8(status));
    // Only the answer to 'I' is spoilt, so the block can still be read back and found to be the
    // one sent.
    if (!acknowledged)
        rig.port.faults("COM3").add({'I', 0, Fault::WrongAck, 0, {}});
    const qsizetype before = rig.port.written("COM3").size();
    rig.click("ButtonInit");

    QCOMPARE(rig.dialogs.last(), text);
    QCOMPARE(rig.visiblePanel(), panel);
    // The splash screen keeps its last text once hidden, so it can be checked after the click. It
    // is the same in the three rows, the one without a wake-up included.
    QCOMPARE(rig.window->splashScreen().status(),
             QString("Initialisation de l'instrument en cours\r\n"
                     "Cette opération peut durer jusqu'à 30 secondes."));
    QVERIFY(!rig.window->splashScreen().isVisible());
    QVERIFY(rig.window->isEnabled());
    // No 'I' byte may leave the port when the wake-up fails: the block is sent only to an
    // instrument that answered.
    QCOMPARE(rig.port.written("COM3").mid(before).contains('I'), status == 0);
    QVERIFY(!rig.port.isOpen());
}

void TestShell::unencodableEntrySendsNothing_data() {
    // The period the instrument holds when it is read, not a value typed by the user: 5 leaves the
    // fault to the entry named by the next columns.
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    // Part of the message's second line, looked for with contains(). A character's place is
    // counted from 1: in "Cave\tnord" the tab is the fifth.
    QTest::addColumn<QString>("detail");

    // A period of 45 has no entry in the list, so the box shows nothing and the message quotes an
    // empty text. No control is named because nothing is typed.
    QTest::newRow("period not in the list")
        << 45 << QString() << QString() << "Période de mesure (mn)"
        << "''";
    QTest::newRow("empty number") << 5 << "EditNumeroHeaderTransfert"
                                  << ""
                                  << "Numéro d'instrument"
                                  << "''";
    QTest::newRow("background not a number") << 5 << "EditBDFHeaderTransfert"
                                             << "abc"
                                             << "Bruit de fond (c/h)"
                                             << "'abc'";
    // The instrument holds 72 h: a background counted for no time would leave its uncertainty
    // unknown.
    QTest::newRow("background time of no hours") << 5 << "EditTBHeaderTransfert"
                                                 << "0"
                                                 << "Temps de mesure du BDF (h)"
                                                 << "0 h : un bruit de fond mesuré pendant 0 h";
    // The closing quote is left out, so whatever the field shows after the typed part does not
    // matter.
    QTest::newRow("maintenance date incomplete") << 5 << "EditDateMaintHeaderTransfert"
                                                 << "03/04"
                                                 << "Date de maintenance"
                                                 << "'03/04";
    // The instrument would show "?" for a character outside Windows-1252: it is named.
    QTest::newRow("comment outside the code page")
        << 5 << "EditCommentsHeaderTransfert"
        << "Łódź"
        << "Commentaires"
        << "'Łódź' contient 'Ł', que l'instrument ne peut pas écrire";
    // Pasted, a tab reaches the field: the instrument's comment is printable text.
    QTest::newRow("comment with a tab")
        << 5 << "EditCommentsHeaderTransfert"
        << "Cave\tnord"
        << "Commentaires"
        << "le caractère n° 5 est un caractère de contrôle (U+0009)";
}

void TestShell::unencodableEntrySendsNothing() {
    QFETCH(int, period);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, field);
    QFETCH(QString, detail);

    ShellRig rig;
    rig.port.addInstrument("COM3").setBlock(blockWithPeriod(quint8(period)));
    rig.start();
    // Without this access the number, background, background time and maintenance date fields
    // would be disabled, as clockStep() checks.
    rig.window->maintenanceAccess().grant();
    rig.menu(2);
    rig.click("ButtonConserver");
    if (!control.isEmpty())
        rig.control<QLineEdit>(control)->setText(value);
    // The whole list is compared after the click, so the entry must be refused before the port
    // sees any new event.
    const QStringList events = rig.port.events("COM3");
    rig.click("ButtonInit");

    // The field, what is wrong with the entry, then the form its entry takes.
    const QStringList said = rig.dialogs.last().split("\r\n");
    QCOMPARE(said.size(), 3);
    QCOMPARE(said.at(0), QString("     Valeur incorrecte : %1      ").arg(field));
    QVERIFY2(said.at(1).contains(detail), qPrintable(said.at(1)));
    QVERIFY(said.at(2).startsWith("     Forme attendue : "));
    QCOMPARE(rig.port.events("COM3"), events);
    QCOMPARE(rig.visiblePanel(), QString("PanelHeader"));
    QVERIFY(rig.window->isEnabled());
    QVERIFY(!rig.window->splashScreen().isVisible());
    // Nothing may be left half begun: with the link free, the window enabled and the panel still
    // shown, the entry can be corrected and sent again.
    QVERIFY(!rig.link.isBusy());
}

void TestShell::initialisationUnderEveryRegionalSetting_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("background");
    QTest::newRow("French") << "fr_FR"
                            << "2,5";
    QTest::newRow("British") << "en_GB"
                             << "2.5";
    QTest::newRow("German") << "de_DE"
                            << "2,5";
    // Dutch dates are written with dashes and German ones with dots, against the slashes of the
    // other two rows.
    QTest::newRow("Dutch") << "nl_NL"
                           << "2,5";
}

// The clock and the parameters go through their masked fields and back to the instrument
// whatever the user's date separator; only the decimal separator follows the settings.
void TestShell::initialisationUnderEveryRegionalSetting() {
    QFETCH(QString, locale);
    QFETCH(QString, background);
    ShellRig rig;
    // Chosen before start(), so that the window works with these settings from its first reading
    // on.
    rig.regional = Regional::fromLocale(QLocale(locale));
    SimInstrument& instrument = rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.window->maintenanceAccess().grant();
    rig.menu(2);
    // The instrument's clock keeps no more of the year than the PC's four-year cycle tells, and
    // is set no later than a day ahead: twenty hours away from the PC's, within its year.
    const QDateTime now = QDateTime::currentDateTime();
    // Going back is the rule, and 1 January the exception: at 10:00 on that day the clock is set
    // to 06:00 on 2 January, while at 10:00 on 2 January it is set to 14:00 the day before. Both
    // stay in the PC's year.
    const QDateTime newClock = now.addSecs(now.date().dayOfYear() > 1 ? -20 * 3600 : 20 * 3600);
    auto* clock = rig.control<QLineEdit>("EditHorlogeInitTransfert");
    enterField(clock);
    clock->setText(newClock.toString("dd/MM/yyyy HH:mm:ss"));
    rig.click("ButtonModifier");
    // The text carries whole seconds and time passes during the exchange, hence the margin.
    QVERIFY(qAbs(instrument.clock().secsTo(newClock)) <= 5);

    // The maintenance date as read, unchanged, then as typed.
    const QString read = decodedBlock(instrument).MaintenanceDate;
    // Taken before the click, while the panel still shows what was read, and compared further down
    // with the date decoded from the block.
    const QStringList shown{rig.control<QLineEdit>("EditDateMaintHeaderActuel")->text(),
                            rig.control<QLineEdit>("EditDateMaintHeaderTransfert")->displayText()};
    rig.click("ButtonInit");
    // The clock was set away from the PC's: the message says where the campaign starts on each.
    QVERIFY2(rig.dialogs.last().startsWith("     Initialisation terminée      \r\n"
                                           "     Début de la campagne : "),
             qPrintable(rig.dialogs.last()));
    QVERIFY(rig.dialogs.last().contains(newClock.toString("dd/MM/yyyy") + " à celle de la sonde."));
    QCOMPARE(decodedBlock(instrument).MaintenanceDate, read);
    QCOMPARE(shown, (QStringList{read, read}));

    // A second pass over the same instrument, this time keeping its clock and typing values in the
    // user's own notation.
    rig.menu(2);
    rig.click("ButtonConserver");
    rig.control<QLineEdit>("EditDateMaintHeaderTransfert")->setText("03/04/2005");
    rig.control<QLineEdit>("EditBDFHeaderTransfert")->setText(background);
    rig.click("ButtonInit");
    QVERIFY(rig.dialogs.last().startsWith("     Initialisation terminée      "));
    // The date must give the same two bytes whatever the locale, which would not hold if the day
    // and month were swapped or the separator misread.
    QCOMPARE(instrument.block().mid(1, 2).toHex(), "0a59");
    // The byte is ten times the value typed: "2,5" and "2.5" must both give 25.
    QCOMPARE(int(quint8(instrument.block().at(13))), 25);
}
