#include "test_shell.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {
// A rig whose window archives into a file of its own, and an instrument holding count
// measurements of a running campaign.
SimInstrument& withOwnArchive(ShellRig& rig, int count) {
    QSettings installation(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"),
                           QSettings::IniFormat);
    installation.setValue("Archive/File", rig.workDir.filePath("archive.sqlite"));
    installation.sync();
    return rig.port.addInstrument("COM3",
                                  SimInstrument::plausible(QDateTime::currentDateTime(), count));
}

QList<ScriptedDialogs::Shown> questionsSince(const ShellRig& rig, qsizetype from) {
    QList<ScriptedDialogs::Shown> questions;
    for (const ScriptedDialogs::Shown& shown : rig.dialogs.shown.mid(from)) {
        if (shown.kind == "question")
            questions << shown;
    }
    return questions;
}
} // namespace

// One click on "Arrêt" no longer ends a campaign: the user learns what the stop does, and
// Return keeps the instrument measuring.
void TestShell::stopAsksFirstAndSaysWhatItDoes() {
    ShellRig rig;
    SimInstrument& instrument = withOwnArchive(rig, 40);
    rig.start();
    const qsizetype shown = rig.dialogs.shown.size();
    rig.menu(3);
    const QList<ScriptedDialogs::Shown> asked = questionsSince(rig, shown);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text,
             QString("     L'arrêt termine la campagne en cours : la sonde ne mesurera plus "
                     "jusqu'à la prochaine initialisation.      \r\n"
                     "     Ses 40 mesures restent dans sa mémoire.      \r\n"
                     "     40 des 40 mesures de la sonde ne sont pas dans l'archive.      \r\n"
                     "     Arrêter la sonde ?"));
    QCOMPARE(asked.first().defaultAnswer, QuestionNo);
    QVERIFY(instrument.measuring());
    QVERIFY(!rig.port.written("COM3").contains('A'));
    QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
    QVERIFY(!rig.port.isOpen());

    rig.dialogs.answers = {QuestionYes};
    rig.menu(3);
    QCOMPARE(rig.dialogs.last(), QString("    L'instrument a été arrêté     "));
    QVERIFY(!instrument.measuring());
    QCOMPARE(instrument.recordCount(), 40);
}

// Measurements the archive lacks are not erased by "Initialiser" unless the user says so twice:
// Return downloads them first, then the initialisation goes on, nothing asked once they are
// archived.
void TestShell::initialisationKeepsMeasurementsNeverArchived() {
    ShellRig rig;
    SimInstrument& instrument = withOwnArchive(rig, 40);
    rig.start();
    auto initialise = [&rig] {
        rig.menu(2);
        rig.click("ButtonConserver");
        rig.click("ButtonInit");
    };

    qsizetype shown = rig.dialogs.shown.size();
    rig.dialogs.answers = {QuestionNo, QuestionNo};
    initialise();
    QList<ScriptedDialogs::Shown> asked = questionsSince(rig, shown);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).text,
             QString("     40 des 40 mesures de la sonde ne sont pas dans l'archive.      \r\n"
                     "     L'initialisation les effacera. Les télécharger d'abord ?"));
    QCOMPARE(asked.at(0).defaultAnswer, QuestionYes);
    QCOMPARE(asked.at(1).text, QString("     Effacer ces mesures et initialiser tout de même ?"));
    QCOMPARE(asked.at(1).defaultAnswer, QuestionNo);
    QCOMPARE(instrument.recordCount(), 40);
    QVERIFY(!rig.port.written("COM3").contains('I'));
    QCOMPARE(rig.visiblePanel(), QString("PanelHeader"));
    QVERIFY(rig.window->isEnabled());
    QVERIFY(!rig.window->splashScreen().isVisible());

    // The download asked for, then the initialisation the user started: nothing asked again.
    // The start is the time the campaign begins, not that of the clock step, which a long
    // download leaves behind (made an old one here).
    shown = rig.dialogs.shown.size();
    rig.dialogs.answers = {QuestionYes};
    rig.menu(2);
    rig.click("ButtonConserver");
    rig.window->findChild<QLineEdit*>("EditDateDebutHeaderTransfert")->setText("08:00 01/01/2026");
    rig.click("ButtonInit");
    const std::optional<std::array<quint8, 5>> start =
        decodeParameterBlock(instrument.block()).start;
    QVERIFY(start);
    const auto bcd = [](quint8 b) { return 10 * (b >> 4) + (b & 0x0F); };
    const QDateTime begun(QDate(2000 + bcd((*start)[4]), bcd((*start)[3]), bcd((*start)[2])),
                          QTime(bcd((*start)[0]), bcd((*start)[1])));
    QVERIFY2(std::abs(begun.secsTo(QDateTime::currentDateTime())) < 120,
             qPrintable(begun.toString()));
    QCOMPARE(questionsSince(rig, shown).size(), 1);
    QCOMPARE(rig.window->readPanel().measurementLines().size(), 40);
    QStringList told;
    for (const ScriptedDialogs::Shown& message : rig.dialogs.shown.mid(shown))
        told << message.text;
    QVERIFY2(std::any_of(told.cbegin(), told.cend(),
                         [](const QString& text) {
                             return withoutWhere(text) == "     Lecture terminée      ";
                         }),
             qPrintable(told.join('|')));
    QCOMPARE(rig.dialogs.last(), QString("     Initialisation terminée      "));
    QCOMPARE(instrument.recordCount(), 0);
    QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
    QVERIFY(rig.window->isEnabled());
    QVERIFY(!rig.window->splashScreen().isVisible());

    shown = rig.dialogs.shown.size();
    initialise();
    QVERIFY(questionsSince(rig, shown).isEmpty());
    QCOMPARE(rig.dialogs.last(), QString("     Initialisation terminée      "));
    QCOMPARE(instrument.recordCount(), 0);
}

// The download asked for before "Initialiser" falls short: the initialisation is not done, and
// the user is told so and why, the lines received on the read panel.
void TestShell::initialisationAfterADownloadCutShortIsNotDone() {
    ShellRig rig;
    SimInstrument& instrument = withOwnArchive(rig, 40);
    rig.start();
    rig.menu(2);
    rig.click("ButtonConserver");
    // Acknowledged so far: the clock, the block of the clock step; then the block of the count
    // read, the download's block, its first continuation: silent at the second, 25 records in.
    rig.port.faults("COM3").add({0x06, 6, Fault::NoAnswer, 0, {}});
    rig.dialogs.answers = {QuestionYes};
    rig.click("ButtonInit");
    QCOMPARE(rig.window->readPanel().measurementLines().size(), 25);
    QCOMPARE(rig.dialogs.last(),
             QString("     L'initialisation n'a pas été faite : elle effacerait des mesures qui ne "
                     "sont pas dans l'archive.      \r\n"
                     "     15 des 40 mesures de la sonde ne sont pas dans l'archive.      \r\n"
                     "     Relancez l'initialisation pour les télécharger à nouveau ou les "
                     "effacer.      "));
    QCOMPARE(instrument.recordCount(), 40);
    QVERIFY(instrument.measuring());
    QVERIFY(!rig.port.written("COM3").contains('I'));
    QCOMPARE(rig.visiblePanel(), QString("PanelLecture"));
    QVERIFY(rig.window->isEnabled());
    QVERIFY(!rig.window->splashScreen().isVisible());
}

// Another instrument left with the same number and start (a copied block) on the same port once
// the first is archived: its measurements, which differ in one bit of each battery reading, are
// said not archived before "Initialiser" and "Arrêt", and neither goes ahead unasked.
void TestShell::twinInstrumentIsNotTheArchivedOne() {
    ShellRig rig;
    SimInstrument& instrument = withOwnArchive(rig, 40);
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    QTRY_COMPARE(rig.window->archiving().unfinished(), 0);
    QList<QByteArray> records;
    for (int i = 0; i < instrument.recordCount(); ++i)
        records << instrument.record(i);
    for (QByteArray& record : records)
        record[0] = char(record.at(0) ^ 0x01);
    instrument.setRecords(records);
    const QString said("     40 des 40 mesures de la sonde ne sont pas dans l'archive.      \r\n"
                       "     L'archive garde d'autres mesures sous le même numéro et le même "
                       "début : celles d'une autre sonde.      \r\n");

    qsizetype shown = rig.dialogs.shown.size();
    rig.dialogs.answers = {QuestionNo, QuestionNo};
    rig.menu(2);
    rig.click("ButtonConserver");
    rig.click("ButtonInit");
    QList<ScriptedDialogs::Shown> asked = questionsSince(rig, shown);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).text,
             said + "     L'initialisation les effacera. Les télécharger d'abord ?");
    QCOMPARE(instrument.recordCount(), 40);
    QVERIFY(!rig.port.written("COM3").contains('I'));

    shown = rig.dialogs.shown.size();
    rig.dialogs.answers = {QuestionNo};
    rig.menu(3);
    asked = questionsSince(rig, shown);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.at(0).text.contains(said), qPrintable(asked.at(0).text));
    QVERIFY(instrument.measuring());
}

void TestShell::secondActionDuringAnExchangeIsIgnored_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("command"); // whose reply comes late, while the user acts
    QTest::addColumn<int>("wakeUps");

    QTest::newRow("read entry") << 1 << int('e') << 1;
    // The count read before the question, then the stop.
    QTest::newRow("stop entry") << 3 << int('A') << 3;
    QTest::newRow("clock step") << 11 << int('e') << 1;
}

void TestShell::secondActionDuringAnExchangeIsIgnored() {
    QFETCH(int, operation);
    QFETCH(int, command);
    QFETCH(int, wakeUps);

    ShellRig rig;
    rig.port.addInstrument("COM3");
    rig.start();
    rig.dialogs.answers = {QuestionYes};
    if (operation == 11)
        rig.menu(2);
    rig.port.faults("COM3").add({quint8(command), 0, Fault::Delay, 100, {}});
    const qsizetype before = rig.port.written("COM3").size();
    bool acted = false;
    QTimer::singleShot(40, [&] {
        acted = rig.link.isBusy();
        rig.menu(2);
        rig.click("ButtonConnexion");
        rig.click("ButtonLangueEn");
        rig.click("ButtonConserver");
        QVERIFY(!rig.window->close());
    });
    if (operation == 11)
        rig.click("ButtonConserver");
    else
        rig.menu(operation);

    QTRY_VERIFY(acted);
    QTest::qWait(100);
    // The operation's wake-ups and commands (and the acknowledgement of "e"): nothing of the
    // second actions.
    QCOMPARE(rig.port.written("COM3").mid(before).count('P'), wakeUps);
    QVERIFY(!rig.port.written("COM3").mid(before).contains('h'));
    QVERIFY(rig.launcher.started.isEmpty());
    QVERIFY(rig.window->isVisible());
    QVERIFY(!rig.link.isBusy());
}

void TestShell::portErrorEndsAsAnUnansweredWakeUp_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("prompt"); // the menu is disabled with it
    QTest::addColumn<bool>("inEnglish");

    QTest::newRow("read entry") << 1 << int('e') << 1 << "PanelAccueil" << true << false;
    QTest::newRow("clock entry") << 2 << int('h') << 1 << "PanelAccueil" << true << false;
    QTest::newRow("stop entry") << 3 << int('A') << 1 << "PanelAccueil" << false << false;
    QTest::newRow("download") << 10 << int(0x06) << 3 << "PanelLecture" << false << false;
    QTest::newRow("clock step") << 11 << int('e') << 1 << "PanelAccueil" << true << false;
    QTest::newRow("initialisation") << 12 << int('I') << 1 << "PanelHeader" << false << false;
    QTest::newRow("read entry, English") << 1 << int('e') << 1 << "PanelAccueil" << true << true;
    QTest::newRow("initialisation, English")
        << 12 << int('I') << 1 << "PanelHeader" << false << true;
}

void TestShell::portErrorEndsAsAnUnansweredWakeUp() {
    QFETCH(int, operation);
    QFETCH(int, command);
    QFETCH(int, occurrence);
    QFETCH(QString, panel);
    QFETCH(bool, prompt);
    QFETCH(bool, inEnglish);

    ShellRig rig(inEnglish ? english : QByteArray("[CONFIG]\nLanguage=1036\n"));
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.port.faults("COM3").add({quint8(command), occurrence, Fault::Vanish, 0, {}});
    // The stop is confirmed; measurements the archive may lack are not downloaded first.
    rig.dialogs.answers = operation == 3    ? QList<int>{QuestionYes}
                          : operation == 12 ? QList<int>{QuestionNo, QuestionYes}
                                            : QList<int>{};
    if (operation == 10) {
        rig.menu(1);
        rig.click("ButtonLecture");
    } else if (operation >= 11) {
        rig.menu(2);
        rig.click("ButtonConserver");
        if (operation == 12)
            rig.click("ButtonInit");
    } else {
        rig.menu(operation);
    }

    if (operation == 10) {
        // A link lost in the middle of a download makes it an incomplete one.
        QCOMPARE(rig.dialogs.shown.constLast().kind, QString("information"));
        QVERIFY(rig.dialogs.last().startsWith(
            "La liaison avec la sonde a été perdue : The serial port was removed\r\n"
            "Lecture incomplète : 9 mesures reçues sur "));
    } else {
        QCOMPARE(rig.dialogs.shown.constLast().kind, QString("error"));
        QCOMPARE(rig.dialogs.last(),
                 QString(inEnglish
                             ? "The link to the instrument was lost: The serial port was removed"
                             : "La liaison avec la sonde a été perdue : The serial port was "
                               "removed"));
    }
    QVERIFY(rig.window->isEnabled());
    QVERIFY(!rig.window->splashScreen().isVisible());
    QCOMPARE(rig.visiblePanel(), panel);
    QCOMPARE(rig.visible("PanelInfoConnexion"), prompt);
    QCOMPARE(rig.control<QWidget>("MegaMenu")->isEnabled(), !prompt);
    QVERIFY(!rig.port.isOpen());
    QVERIFY(!rig.link.isBusy());
    if (operation == 10) {
        // The lines of the first reply stay and can be saved.
        QCOMPARE(rig.window->readPanel().measurementLines().size(), 9);
        QCOMPARE(rig.control<LinesView>("MemoLecture")->lineCount(), 9);
        QVERIFY(rig.control<QPushButton>("ButtonSauver")->isEnabled());
    }
}
