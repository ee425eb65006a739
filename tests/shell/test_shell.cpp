#include "app/smalltmpfs.h"
#include "shellrig.h"

#include "archive/archive.h"
#include "windows/campaignwindow.h"
#include "windows/filedialogs.h"
#include "figures/units.h"

#include "app/installation.h"
#include "app/language.h"
#include "app/programlayout.h"
#include "formats/clock.h"
#include "formats/header.h"
#include "formats/parameters.h"
#include "formats/resultfile.h"
#include "shell/formpassword.h"
#include "app/archivesettings.h"
#include "app/installation.h"
#include "app/language.h"
#include "app/programlayout.h"
#include "shell/linecolumns.h"
#include "shell/linesview.h"
#include "shell/pictures.h"
#include "shell/splashscreen.h"

#include <QAbstractProxyModel>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

using namespace nivalis;
using namespace nivalis::test;

namespace {

const QString noAnswer = QStringLiteral("     La sonde ne répond pas      ");
const QByteArray english = "[CONFIG]\nLanguage=2057\n";

// What the instrument sends in answer to "e" for its block, decoded as the window would.
InstrumentHeader decodedBlock(const SimInstrument& instrument) {
    InstrumentHeader header;
    const QByteArray reply = QByteArray(3, '\0') + instrument.block() + QByteArray(79, '\0');
    decodeParameterReply(reply, Regional::french(), header);
    return header;
}

QByteArray blockWithPeriod(quint8 minutes) {
    QByteArray block = SimInstrument::templateBlock();
    block[26] = char(minutes);
    return block;
}

// The user clicks into a field (the offscreen platform gives no window the activation that
// focus needs).
void enterField(QWidget* field) {
    QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(field, &entered);
}

// Lets a dialog opened by the call be looked at, then pressed.
void answerModal(const QString& button, QString* shownText) {
    QTimer::singleShot(0, [button, shownText] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        *shownText = dialog->findChild<QLabel*>("LabelMessage")->text();
        dialog->findChild<QPushButton*>(button)->click();
    });
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void startUp_data();
    void startUp();
    void searchOutcomes_data();
    void searchOutcomes();
    void connexionSearchesAgainButNeverInsideASearch();

    void homeEntryLeavesThePortAloneAndLinksToTheMaker();
    void readEntryShowsTheParameterBlock();
    void clockEntryStartsTheLiveClock();
    void failedWakeUpNeedsANewSearch_data();
    void failedWakeUpNeedsANewSearch();
    void panelsShowWhetherAnInstrumentIsConnected();
    void stop_data();
    void stop();
    void stopAsksFirstAndSaysWhatItDoes();
    void initialisationKeepsMeasurementsNeverArchived();
    void initialisationAfterADownloadCutShortIsNotDone();
    void twinInstrumentIsNotTheArchivedOne();
    void secondActionDuringAnExchangeIsIgnored_data();
    void secondActionDuringAnExchangeIsIgnored();
    void portErrorEndsAsAnUnansweredWakeUp_data();
    void portErrorEndsAsAnUnansweredWakeUp();
    void refusedPortIsExplained_data();
    void refusedPortIsExplained();

    void password_data();
    void password();
    void cancelledPasswordKeepsMaintenanceMode();
    void installationPasswordTool();
    void installationProblemSaidOnce_data();
    void installationProblemSaidOnce();
    void interruptedPasswordPromptLeavesTheEcho_data();
    void interruptedPasswordPromptLeavesTheEcho();
    void installationReferenceLevel_data();
    void installationReferenceLevel();
    void installationTextsReadAsWritten_data();
    void installationTextsReadAsWritten();

    void languageSwitch_data();
    void languageSwitch();
    void languageSwitchStopsWhenTheSettingsCannotBeWritten();
    void languageSwitchAsksWhenWindowsAreOpen();
    void languageModules();
    void installedProgramFindsItsFiles();
    void installedLayoutNeedsItsOwnDataFolder();
    void windowsInstallationKeepsSettingsWithTheArchive();

    void downloadAndSave();
    void downloadCancelled();
    void listKeepsTheBlockOfItsDownload();
    void measurementListReadsAsATable();
    void lineColumnsHoldTheirWidestField();
    void downloadSaysItsErasedSlots();
    void keyboardAndScreenReaderAccess();
    void coefficientUnitReadsCubicMetres_data();
    void coefficientUnitReadsCubicMetres();
    void savedCampaignWithoutAnInstrument();
    void unitChosenOnTheHomePanel();
    void downloadWarnsOnceOfARecoveryCopyItCannotWrite_data();
    void downloadWarnsOnceOfARecoveryCopyItCannotWrite();
    void saveCancelledOrFailed_data();
    void saveCancelledOrFailed();
    void closeQuestion_data();
    void closeQuestion();
    void unsavedLinesSurviveTheEndOfTheProgram_data();
    void unsavedLinesSurviveTheEndOfTheProgram();
    void campaignViewFromTheMemoAndFromAFile();
    void reportOfADownloadNamesItsDetails();

    void clockStep_data();
    void clockStep();
    void clockOutOfReachIsNotSent();
    void initialisationPayload_data();
    void initialisationPayload();
    void initialisationOutcomes_data();
    void initialisationOutcomes();
    void unencodableEntrySendsNothing_data();
    void unencodableEntrySendsNothing();
    void initialisationUnderEveryRegionalSetting_data();
    void initialisationUnderEveryRegionalSetting();

    void messageDialogsShowTheirTextExactly();
    void messageBoxesSayTheirKind();
    void longPathWrapsInsideTheScreen();
    void returnNeverDropsData();
    void fileDialogsOpenWhereTheUserLeftOff();
    void fileDialogsSpeakTheProgramsLanguage_data();
    void fileDialogsSpeakTheProgramsLanguage();

private:
    int frenchCubeOffset_ = 0;
};

void TestShell::initTestCase() {
    ShellRig rig;
    rig.start();
    frenchCubeOffset_ = rig.control<QLabel>("Label15")->x();
    QCOMPARE(rig.control<QLabel>("Label18")->x() -
                 rig.control<QLabel>("LabelCoefHeaderTransfert")->x(),
             frenchCubeOffset_ - rig.control<QLabel>("LabelCoefHeaderActuel")->x());
}

// Start-up ------------------------------------------------------------------------------------

void TestShell::startUp_data() {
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
    const QString unit = coefficient->text();
    QCOMPARE(rig.control<QLabel>("Label15")->x(),
             coefficient->x() +
                 coefficient->fontMetrics().horizontalAdvance(unit.left(unit.indexOf("m /") + 1)));
    QCOMPARE(rig.control<QLabel>("Label15")->x() == frenchCubeOffset_, !englishTexts);
    QCOMPARE(
        rig.control<QLabel>("Label18")->x() - rig.control<QLabel>("LabelCoefHeaderTransfert")->x(),
        rig.control<QLabel>("Label15")->x() - rig.control<QLabel>("LabelCoefHeaderActuel")->x());

    rig.waitForSearch();
    QCOMPARE(rig.dialogs.last(), englishTexts ? QString("No instrument was detected")
                                              : QString("Aucun instrument n'a été détecté"));
    // Reading never creates the settings file.
    QCOMPARE(QFile::exists(rig.settingsPath()), !settings.isEmpty());
}

void TestShell::searchOutcomes_data() {
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prompt");

    QTest::newRow("nobody") << 0 << "Aucun instrument n'a été détecté" << true;
    QTest::newRow("ready after a silent port")
        << 1 << "      Instrument détecté sur COM4      " << false;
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
    QCOMPARE(rig.dialogs.texts("information"), QStringList{text});
    QCOMPARE(rig.visible("PanelInfoConnexion"), prompt);
    QVERIFY(rig.control<QWidget>("MegaMenu")->isEnabled());
    QVERIFY(!rig.window->splashScreen().isVisible());
}

void TestShell::connexionSearchesAgainButNeverInsideASearch() {
    ShellRig rig;
    rig.port.addSilentPort("COM3");
    rig.start();
    QVERIFY(rig.visible("PanelInfoConnexion"));

    // A second press while the search of the first waits starts nothing.
    bool pressedWhileBusy = false;
    QTimer::singleShot(100, [&] {
        pressedWhileBusy = rig.link.isBusy();
        rig.click("ButtonConnexion");
    });
    rig.click("ButtonConnexion");
    QTRY_VERIFY(pressedWhileBusy);
    QTRY_VERIFY(!rig.link.isBusy());
    QTest::qWait(300);
    QVERIFY(!rig.link.isBusy());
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
    block[22] = char(130); // coefficient
    block[4] = 0;          // Corvane MC
    instrument.setBlock(block);
    rig.start();
    rig.menu(1);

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
    QVERIFY(
        rig.control<QLineEdit>("EditHorlogeInitActuel")->text().startsWith("15/03/2026 10:20:"));
    QCOMPARE(rig.control<QLineEdit>("EditHorlogeInitActuel")->text(), rig.window->ClockText());
    QVERIFY(rig.window->LiveClock());
    QVERIFY(qAbs(shown().secsTo(QDateTime::currentDateTime())) <= 2);
    // The instrument's clock goes on beside the PC's, as far behind it as when it was read,
    // and says when it was read.
    auto* instrumentClock = rig.control<QLineEdit>("EditHorlogeInitActuel");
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
    QTest::qWait(2100);
    QVERIFY(qAbs(shown().secsTo(QDateTime::currentDateTime())) <= 2);
    QVERIFY2(readAtFirst.secsTo(
                 QDateTime::fromString(instrumentClock->text(), "dd/MM/yyyy HH:mm:ss")) >= 1,
             qPrintable(instrumentClock->text()));
    QVERIFY2(qAbs(behind() - behindAtFirst) <= 1,
             qPrintable(instrumentClock->text() + " beside " + transfer->text()));
    // "Modifier" says beforehand the time it will send.
    QVERIFY(rig.control<QLabel>("LabelAideHorloge")->text().contains(transfer->displayText()));

    // The user entering the field freezes it; the menu entry starts it again.
    enterField(transfer);
    QVERIFY(!rig.window->LiveClock());
    transfer->setText("01/01/2015 12:00:00");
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
    instrument.setStatus(quint8(status));
    if (fault >= 0)
        rig.port.faults("COM3").add({'A', 0, Fault::Action(fault), 0, {}});
    const qsizetype before = rig.port.written("COM3").size();
    rig.dialogs.answers = {QuestionYes};
    rig.menu(3);

    QCOMPARE(rig.dialogs.last(), text);
    QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
    QVERIFY(rig.control<QWidget>("MegaMenu")->isEnabled());
    QVERIFY(!rig.visible("PanelInfoConnexion"));
    QCOMPARE(rig.port.written("COM3").mid(before).contains('A'), status == 0);
    QVERIFY(!rig.port.isOpen());
}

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

// Maintenance ---------------------------------------------------------------------------------

void TestShell::refusedPortIsExplained_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("noInstrument");

    const QString frenchAccess = "Sous Linux, les ports série sont réservés au groupe dialout.\n"
                                 "Ajoutez-y l'utilisateur (sudo usermod -aG dialout $USER),\n"
                                 "puis fermez la session et rouvrez-la :\n"
                                 "le groupe ne compte qu'après une nouvelle connexion.";
    const QString englishAccess = "On Linux, serial ports are reserved for the dialout group.\n"
                                  "Add the user to it (sudo usermod -aG dialout $USER),\n"
                                  "then log out and log in again:\n"
                                  "the group only counts after a new login.";
    QTest::newRow("access denied, French")
        << QByteArray("[CONFIG]\nLanguage=1036\n") << int(PortRefusal::AccessDenied)
        << "Accès refusé au port COM7." << frenchAccess << "Aucun instrument n'a été détecté";
    QTest::newRow("access denied, English")
        << english << int(PortRefusal::AccessDenied) << "Access to port COM7 denied."
        << englishAccess << "No instrument was detected";
    QTest::newRow("in use, French")
        << QByteArray("[CONFIG]\nLanguage=1036\n") << int(PortRefusal::InUse)
        << "Le port COM7 est occupé par un autre programme."
        << "Fermez l'autre programme, puis réessayez."
        << "Aucun instrument n'a été détecté";
    QTest::newRow("in use, English")
        << english << int(PortRefusal::InUse) << "Port COM7 is in use by another program."
        << "Close the other program, then try again."
        << "No instrument was detected";
}

void TestShell::refusedPortIsExplained() {
    QFETCH(QByteArray, settings);
    QFETCH(int, refusal);
    QFETCH(QString, refused);
    QFETCH(QString, advice);
    QFETCH(QString, noInstrument);

    ShellRig rig(settings);
    rig.port.addSilentPort("COM3");
    rig.port.addUnopenablePort("COM7", PortRefusal(refusal));
    rig.start();
    // The search names the port it could not open and what to do.
    QCOMPARE(rig.dialogs.last(), noInstrument + "\r\n" + refused + "\r\n" + advice);
    // The search leaves the port name on COM7, the last listed: the read entry opens it.
    rig.menu(1);
    QCOMPARE(rig.dialogs.shown.constLast().kind, QString("error"));
    QCOMPARE(rig.dialogs.last(), refused + "\n" + advice);
    QVERIFY(rig.visible("PanelInfoConnexion"));
}

void TestShell::password_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("how"); // 0 the OK button, 1 Enter, 2 Ctrl+Enter
    QTest::addColumn<bool>("granted");

    QTest::newRow("right, OK") << "mirtol42" << 0 << true;
    QTest::newRow("right, Enter") << "mirtol42" << 1 << true;
    QTest::newRow("right, Ctrl+Enter") << "mirtol42" << 2 << true;
    QTest::newRow("trailing blank") << "mirtol42 " << 0 << false;
    QTest::newRow("capitals") << "MIRTOL42" << 1 << false;
    QTest::newRow("empty") << "" << 0 << false;
}

void TestShell::password() {
    QFETCH(QString, typed);
    QFETCH(int, how);
    QFETCH(bool, granted);

    ShellRig rig;
    rig.start();
    rig.menu(4);
    TFormPassword& window = rig.window->maintenanceAccess().passwordWindow();
    QVERIFY(window.isVisible());
    QVERIFY(!rig.window->isEnabled());
    QCOMPARE(rig.visiblePanel(), QString());
    QVERIFY(rig.visible("ImageWait"));

    auto* field = window.findChild<QLineEdit*>("EditPassword");
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    QTest::keyClicks(field, typed);
    if (how == 0)
        window.findChild<QPushButton*>("ButtonOK")->click();
    else
        QTest::keyClick(field, Qt::Key_Return, how == 2 ? Qt::ControlModifier : Qt::NoModifier);

    QCOMPARE(rig.window->MaintenanceMode(), granted);
    // The laboratory's settings open with it.
    QCOMPARE(rig.control<QPushButton>("ButtonLaboratoire")->isEnabled(), granted);
    // Maintenance mode shows in the title while it lasts.
    QCOMPARE(rig.window->windowTitle(),
             granted ? QString("Nivalis P 2012 — mode maintenance") : QString("Nivalis P 2012"));
    QCOMPARE(window.isVisible(), !granted);
    QCOMPARE(rig.window->isEnabled(), granted);
    if (granted) {
        QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
        QCOMPARE(rig.dialogs.texts("information").size(), 1);
    } else {
        QCOMPARE(rig.dialogs.last(), QString("     Mot de passe incorrect      "));
        QVERIFY(field->text().isEmpty());
    }
}

void TestShell::cancelledPasswordKeepsMaintenanceMode() {
    ShellRig rig;
    rig.start();
    for (const bool before : {false, true}) {
        if (before)
            rig.window->maintenanceAccess().grant();
        rig.menu(4);
        TFormPassword& window = rig.window->maintenanceAccess().passwordWindow();
        QTest::keyClicks(window.findChild<QLineEdit*>("EditPassword"), "mirtol4");
        // "Annuler", or Escape in the field.
        if (before)
            window.findChild<QPushButton*>("ButtonAnnuler")->click();
        else
            QTest::keyClick(window.findChild<QLineEdit*>("EditPassword"), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(rig.window->MaintenanceMode(), before);
        QVERIFY(rig.window->isEnabled());
        QCOMPARE(rig.visiblePanel(), QString("PanelAccueil"));
        // Shown again, the field starts empty.
        rig.menu(4);
        QVERIFY(window.findChild<QLineEdit*>("EditPassword")->text().isEmpty());
        window.close();
    }
}

void TestShell::installationPasswordTool() {
    const Installation shipped =
        Installation::read(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini");
    QVERIFY(shipped.maintenancePassword.matches("mirtol42"));
    QVERIFY(!shipped.maintenancePassword.matches("mirtol4"));
    QVERIFY(!shipped.webAddress.isEmpty());

    QTemporaryDir folder;
    const QString path = folder.filePath("install.ini");
    QVERIFY(QFile::copy(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const auto run = [&](const QByteArray& input) {
        QProcess tool;
        tool.start(NIVALIS_BUILD_DIR "/nivalis-password", {path});
        tool.write(input);
        tool.closeWriteChannel();
        tool.waitForFinished(10000);
        return tool.exitCode();
    };
    QCOMPARE(run("Tr0ub4dor &3\n"), 0);
    const Installation changed = Installation::read(path);
    QVERIFY(changed.maintenancePassword.matches("Tr0ub4dor &3"));
    QVERIFY(!changed.maintenancePassword.matches("mirtol42"));
    QCOMPARE(changed.webAddress, shipped.webAddress);
    QFile stored(path);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(!stored.readAll().contains("Tr0ub4dor"));

    QCOMPARE(run("12345678901234567\n"), 1); // longer than the field takes
    QCOMPARE(run("\n"), 1);
    QVERIFY(Installation::read(path).maintenancePassword.matches("Tr0ub4dor &3"));
}

// A file that cannot serve is named with what is wrong with it, in both languages, once in the
// window and in nivalis-password; no password matches it. CONTENT is the shipped file's text,
// null for no file.
void TestShell::installationProblemSaidOnce_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");
    QFile shippedFile(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini");
    QVERIFY(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray shipped = shippedFile.readAll();
    const auto without = [&shipped](const char* key) {
        QByteArray text;
        for (const QByteArray& line : shipped.split('\n'))
            if (!line.startsWith(key))
                text += line + '\n';
        return text;
    };
    const auto replaced = [&without](const char* key, const QByteArray& value) {
        return without(key).replace("[Maintenance]\n",
                                    QByteArray("[Maintenance]\n") + key + "=" + value + "\n");
    };
    const QString damagedFr = QStringLiteral("Le fichier d'installation %1 est endommagé : ");
    const QString damagedEn = QStringLiteral("The installation file %1 is damaged: ");
    QTest::newRow("missing") << QByteArray() << "Le fichier d'installation %1 est introuvable."
                             << "The installation file %1 cannot be found.";
    QTest::newRow("empty") << QByteArray("") << "Le fichier d'installation %1 est vide."
                           << "The installation file %1 is empty.";
    QTest::newRow("hash removed") << without("PasswordHash")
                                  << damagedFr + "[Maintenance] PasswordHash manque."
                                  << damagedEn + "[Maintenance] PasswordHash is missing.";
    QTest::newRow("salt removed") << without("PasswordSalt")
                                  << damagedFr + "[Maintenance] PasswordSalt manque."
                                  << damagedEn + "[Maintenance] PasswordSalt is missing.";
    QTest::newRow("web address removed")
        << without("WebAddress") << damagedFr + "[Maker] WebAddress manque."
        << damagedEn + "[Maker] WebAddress is missing.";
    QTest::newRow("hash not hexadecimal")
        << replaced("PasswordHash", QByteArray(64, 'z'))
        << damagedFr + "[Maintenance] PasswordHash n'est pas une valeur hexadécimale valide."
        << damagedEn + "[Maintenance] PasswordHash is not a valid hexadecimal value.";
    const QString iterationsFr =
        damagedFr + "[Maintenance] PasswordIterations n'est pas un nombre entier de 1 à 1000000.";
    const QString iterationsEn =
        damagedEn + "[Maintenance] PasswordIterations is not a whole number from 1 to 1000000.";
    QTest::newRow("iterations not a number")
        << replaced("PasswordIterations", "beaucoup") << iterationsFr << iterationsEn;
    // Checking a password of so many iterations would hang every attempt.
    QTest::newRow("iterations beyond reason")
        << replaced("PasswordIterations", "2147483647") << iterationsFr << iterationsEn;
    QTest::newRow("a broken salt alone")
        << QByteArray("[Maintenance]\nPasswordSalt=zz\n")
        << damagedFr + "[Maintenance] PasswordIterations manque."
        << damagedEn + "[Maintenance] PasswordIterations is missing.";
    // A file of something else: nivalis-password must leave it as it is.
    const QString foreignFr = QStringLiteral(
        "Le fichier %1 n'est pas un fichier d'installation : il ne contient aucun réglage "
        "[Maintenance], [Maker], [Campaign], [Laboratory] ou [Archive].");
    const QString foreignEn = QStringLiteral(
        "The file %1 is not an installation file: it holds no setting of [Maintenance], [Maker], "
        "[Campaign], [Laboratory] or [Archive].");
    QTest::newRow("a result file")
        << QByteArray("N\xB0 Sonde : 17\r\nCommentaire : Cave\r\n27/03/2013 08:00\t3,5\t12\r\n")
        << foreignFr << foreignEn;
    QTest::newRow("another program's settings")
        << QByteArray("; kept by hand\n[Display]\nUnit=pCi/L\n") << foreignFr << foreignEn;
    QTest::newRow("settings outside any group")
        << QByteArray("PasswordSalt=00\nPATH=/usr/bin\n") << foreignFr << foreignEn;
}

void TestShell::installationProblemSaidOnce() {
    QFETCH(QByteArray, content);
    QFETCH(QString, french);
    QFETCH(QString, english);
    ShellRig rig;
    const QString path = QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini");
    QFile::remove(path);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QCOMPARE(Installation::read(path).problem, french.arg(QDir::toNativeSeparators(path)));
    QTranslator module;
    QVERIFY(module.load(NIVALIS_BUILD_DIR "/NivalisP2012.ENG"));
    QCoreApplication::installTranslator(&module);
    const Installation read = Installation::read(path);
    QCoreApplication::removeTranslator(&module);
    QCOMPARE(read.problem, english.arg(QDir::toNativeSeparators(path)));
    QVERIFY(!read.maintenancePassword.matches("mirtol42"));

    rig.port.addInstrument("COM3");
    rig.start();
    QCOMPARE(rig.dialogs.texts("error"), QStringList{french.arg(QDir::toNativeSeparators(path))});
    rig.click("ButtonConnexion");
    rig.waitForSearch();
    QCOMPARE(rig.dialogs.texts("error").size(), 1);

    // The tool that sets the password says it too, in its English, and for an installation's
    // file that is there, replaces what the password needs; any other file it leaves alone.
    QProcess tool;
    tool.start(NIVALIS_BUILD_DIR "/nivalis-password", {path});
    tool.write("Tr0ub4dor &3\n");
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(10000));
    const QString told = QString::fromLocal8Bit(tool.readAllStandardError());
    QVERIFY2(told.startsWith("nivalis-password: " + english.arg(QDir::toNativeSeparators(path))),
             qPrintable(told));
    const bool foreign = english.contains("is not an installation file");
    QCOMPARE(tool.exitCode(), content.isNull() || foreign ? 1 : 0);
    if (content.isNull())
        return;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (foreign) {
        QCOMPARE(file.readAll(), content);
        return;
    }
    // The other faults stay for the administrator to mend; the password's keys are sound.
    const QSettings mended(path, QSettings::IniFormat);
    const PasswordHash written{
        QByteArray::fromHex(mended.value("Maintenance/PasswordSalt").toByteArray()),
        mended.value("Maintenance/PasswordIterations").toInt(),
        QByteArray::fromHex(mended.value("Maintenance/PasswordHash").toByteArray())};
    QVERIFY(written.matches("Tr0ub4dor &3"));
}

// Ctrl-C at the hidden prompt, on a real pseudo-terminal: the program ends and the terminal has
// its echo back, as the user's shell needs it.
void TestShell::interruptedPasswordPromptLeavesTheEcho_data() {
    QTest::addColumn<QStringList>("command"); // INSTALL: a copy of the installation file
    QTest::newRow("nivalis-password")
        << QStringList{NIVALIS_BUILD_DIR "/nivalis-password", "INSTALL"};
    QTest::newRow("nivalis init") << QStringList{NIVALIS_BUILD_DIR "/nivalis", "init", "--number",
                                                 "5"};
}

void TestShell::interruptedPasswordPromptLeavesTheEcho() {
#ifndef Q_OS_UNIX
    QSKIP("pseudo-terminals are POSIX");
#else
    QFETCH(QStringList, command);
    QTemporaryDir folder;
    const QString copy = folder.filePath("install.ini");
    QVERIFY(QFile::copy(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini", copy));
    command.replaceInStrings(QRegularExpression("^INSTALL$"), copy);
    std::vector<QByteArray> words;
    for (const QString& word : command)
        words.push_back(QFile::encodeName(word));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    QVERIFY(child >= 0);
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    QVERIFY(terminal >= 0);
    const auto echoing = [terminal] {
        termios settings{};
        tcgetattr(terminal, &settings);
        return (settings.c_lflag & ECHO) != 0;
    };
    QVERIFY(echoing());
    // The prompt, then the echo turned off for the password.
    QByteArray shown;
    QElapsedTimer waited;
    waited.start();
    while ((!shown.toLower().contains("password: ") || echoing()) && waited.elapsed() < 10000) {
        pollfd readable{master, POLLIN, 0};
        if (poll(&readable, 1, 50) > 0) {
            char bytes[256];
            const ssize_t got = read(master, bytes, sizeof bytes);
            if (got > 0)
                shown.append(bytes, got);
        }
    }
    QVERIFY2(!echoing(), shown.constData());
    QCOMPARE(write(master, "\x03", 1), ssize_t(1));
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
    QVERIFY(echoing());
    close(terminal);
    close(master);
#endif
}

void TestShell::installationReferenceLevel_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<double>("level");
    QTest::newRow("set") << QByteArray("450") << 450.0;
    QTest::newRow("missing") << QByteArray() << 300.0;
    QTest::newRow("not a number") << QByteArray("beaucoup") << 300.0;
    QTest::newRow("negative") << QByteArray("-5") << 300.0;
    QTest::newRow("infinite") << QByteArray("inf") << 300.0;
    QTest::newRow("beyond the view's range") << QByteArray("1e12") << 300.0;
}

void TestShell::installationReferenceLevel() {
    QFETCH(QByteArray, written);
    QFETCH(double, level);
    QTemporaryDir folder;
    const QString path = folder.filePath("install.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Campaign]\nReferenceLevel=" + written + "\n");
    file.close();
    QCOMPARE(Installation::read(path).referenceLevel, level);
}

// Hand-written settings with a comma, a '%' or a ';' are read as the texts they are; a value
// that cannot be read is said after the first search, never taken for one not set. LINES go
// into the shipped file's [Laboratory] group; UNREADABLE, the keys said.
void TestShell::installationTextsReadAsWritten_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("occupancy");
    QTest::addColumn<double>("calibration"); // -1: none
    QTest::addColumn<double>("level");
    QTest::addColumn<QStringList>("unreadable");
    QTest::newRow("decimal comma, commas in the texts")
        << QByteArray("Name=Laboratoire Radon, Lyon\nAddress=12 rue Haute, 69000 Lyon\\nFrance\n"
                      "CalibrationUncertainty=10,5\nOccupancy=Mon,Tue,Thu,Fri 08:00-18:00\n")
        << "Laboratoire Radon, Lyon"
        << "12 rue Haute, 69000 Lyon\nFrance"
        << "Mon,Tue,Thu,Fri 08:00-18:00" << 10.5 << 300.0 << QStringList();
    QTest::newRow("percent sign, semicolon, quotes as QSettings writes them")
        << QByteArray("Name=\"Labo \\\"Alpes\\\", Grenoble\"\nAddress=BP 12; 38000 Grenoble\n"
                      "CalibrationUncertainty= 10 % \n")
        << "Labo \"Alpes\", Grenoble"
        << "BP 12; 38000 Grenoble"
        << "" << 10.0 << 300.0 << QStringList();
    QTest::newRow("named twice: the last counts, as QSettings takes it")
        << QByteArray("Name=Ancien nom\nName=Nouveau, Lyon\n") << "Nouveau, Lyon" << "" << ""
        << -1.0 << 300.0 << QStringList();
    QTest::newRow("empty: none given") << QByteArray("CalibrationUncertainty=\n") << ""
                                       << ""
                                       << "" << -1.0 << 300.0 << QStringList();
    QTest::newRow("unreadable")
        << QByteArray("CalibrationUncertainty=ten\n[Campaign]\nReferenceLevel=300 Bq\n") << ""
        << ""
        << "" << -1.0 << 300.0
        << QStringList{"[Laboratory] CalibrationUncertainty « ten »",
                       "[Campaign] ReferenceLevel « 300 Bq »"};
    QTest::newRow("beyond the range")
        << QByteArray("CalibrationUncertainty=150 %\n[Campaign]\nReferenceLevel=450,5\n") << ""
        << ""
        << "" << -1.0 << 450.5 << QStringList{"[Laboratory] CalibrationUncertainty « 150 % »"};
}

void TestShell::installationTextsReadAsWritten() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, occupancy);
    QFETCH(double, calibration);
    QFETCH(double, level);
    QFETCH(QStringList, unreadable);
    ShellRig rig;
    const QString path = QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    file.close();
    content.truncate(content.indexOf("[Laboratory]"));
    content.replace("ReferenceLevel=300\n", "");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content + "[Laboratory]\n" + lines);
    file.close();

    const Installation read = Installation::read(path);
    QCOMPARE(read.problem, QString());
    QCOMPARE(read.laboratoryName, name);
    QCOMPARE(read.laboratoryAddress, address);
    QCOMPARE(read.laboratoryOccupancy, occupancy);
    QCOMPARE(read.calibrationUncertainty.value_or(-1), calibration);
    QCOMPARE(read.referenceLevel, level);
    QCOMPARE(read.unreadable.size(), unreadable.size());
    for (qsizetype i = 0; i < unreadable.size(); ++i)
        QVERIFY2(read.unreadable.at(i).startsWith(unreadable.at(i)),
                 qPrintable(read.unreadable.at(i)));
    QVERIFY(read.maintenancePassword.matches("mirtol42"));

    rig.port.addInstrument("COM3");
    rig.start();
    const QStringList said = rig.dialogs.texts("error");
    QCOMPARE(said.size(), unreadable.isEmpty() ? 0 : 1);
    if (!unreadable.isEmpty())
        QCOMPARE(said.first(), read.unreadable.join(u'\n'));

    // The window's Laboratoire… rewrites the file through QSettings: what it does not change
    // stays the text it was.
    if (read.unreadable.isEmpty()) {
        Installation changed = read;
        changed.laboratoryApprover = QStringLiteral("M. Durand, directeur");
        QVERIFY(Installation::writeLaboratory(path, changed));
        const Installation after = Installation::read(path);
        QCOMPARE(after.laboratoryApprover, changed.laboratoryApprover);
        QCOMPARE(after.laboratoryName, name);
        QCOMPARE(after.laboratoryAddress, address);
        QCOMPARE(after.laboratoryOccupancy, occupancy);
        QCOMPARE(after.calibrationUncertainty.value_or(-1), calibration);
        QVERIFY(after.maintenancePassword.matches("mirtol42"));
    }
}

// Language ------------------------------------------------------------------------------------

void TestShell::languageSwitch_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("written"); // 0: nothing written, no restart

    QTest::newRow("English, English flag") << english << "ButtonLangueEn" << false << 0 << 0;
    QTest::newRow("English, French flag") << english << "ButtonLangueFr" << false << 0 << 1036;
    QTest::newRow("French, English flag")
        << QByteArray("[CONFIG]\nLanguage=1036\n") << "ButtonLangueEn" << false << 0 << 2057;
    QTest::newRow("German, English flag")
        << QByteArray("[CONFIG]\nLanguage=1031\n") << "ButtonLangueEn" << false << 0 << 2057;
    QTest::newRow("German, French flag")
        << QByteArray("[CONFIG]\nLanguage=1031\n") << "ButtonLangueFr" << false << 0 << 1036;
    QTest::newRow("unsaved, Non") << english << "ButtonLangueFr" << true << QuestionNo << 0;
    QTest::newRow("unsaved, Oui") << english << "ButtonLangueFr" << true << QuestionYes << 1036;
}

void TestShell::languageSwitch() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, flag);
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(int, written);

    ShellRig rig(settings);
    rig.start();
    rig.window->readPanel().setDataUnsaved(unsaved);
    rig.dialogs.answers = {answer};
    rig.click(flag);

    QCOMPARE(rig.dialogs.texts("question").size(), unsaved ? 1 : 0);
    if (unsaved)
        QCOMPARE(rig.dialogs.texts("question").constFirst(),
                 settings == english
                     ? QString("     The data have not been saved.      \r\n"
                               "     The program will restart in the other language and offer "
                               "to restore them.      \r\n"
                               "     Change the language now?")
                     : QString("     Les données n'ont pas été sauvées.      \r\n"
                               "     Le logiciel va redémarrer dans l'autre langue et proposera "
                               "de les restaurer.      \r\n"
                               "     Changer de langue maintenant ?"));
    QFile file(rig.settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (written == 0) {
        QCOMPARE(file.readAll(), settings);
        QVERIFY(rig.launcher.started.isEmpty());
        QCOMPARE(rig.launcher.terminations, 0);
        return;
    }
    QCOMPARE(QSettings(rig.settingsPath(), QSettings::IniFormat).value("CONFIG/Language").toInt(),
             written);
    QCOMPARE(rig.launcher.started,
             QStringList{rig.programFile + u'|' + rig.window->StartDirectory});
    QCOMPARE(rig.launcher.terminations, 1);
    // Ending for the restart asks nothing more.
    QVERIFY(rig.window->close());
    QCOMPARE(rig.dialogs.texts("question").size(), unsaved ? 1 : 0);
}

// The restart closes the campaign view and the archive window: the switch asks first, naming
// them, and "Non" leaves everything as it was.
void TestShell::fileDialogsSpeakTheProgramsLanguage_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("type");
    QTest::newRow("French") << QByteArray("[CONFIG]\nLanguage=1036\n") << "Dossier"
                            << "Fichier txt";
    QTest::newRow("English") << english << "Folder"
                             << "txt File";
}

// Qt's own file dialog says its folders, types and dates in the program's language, whatever
// the system's, in columns wide enough for them.
void TestShell::fileDialogsSpeakTheProgramsLanguage() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, folder);
    QFETCH(QString, type);
    ShellRig rig(settings);
    rig.start();
    QTemporaryDir files;
    QVERIFY(QDir(files.path()).mkdir("Campagnes"));
    QFile file(QDir(files.path()).filePath("NivP2601151030.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 1, 15), QTime(10, 30)),
                             QFileDevice::FileModificationTime));
    file.close();
    QFileDialog dialog(rig.window.get(), "Fichiers", files.path());
    prepareFileDialog(dialog);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    const QModelIndex root = model->index(files.path());
    QTRY_COMPARE(model->rowCount(root), 2);
    const QAbstractItemModel* shown = dialog.proxyModel();
    const auto cell = [&](const QString& name, int column) {
        const QModelIndex source = model->index(QDir(files.path()).filePath(name), column);
        return shown->data(dialog.proxyModel()->mapFromSource(source)).toString();
    };
    QCOMPARE(cell("Campagnes", 2), folder);
    QCOMPARE(cell("NivP2601151030.txt", 2), type);
    QCOMPARE(cell("NivP2601151030.txt", 3), QString("15/01/2026 10:30"));
    QVERIFY2(cell("NivP2601151030.txt", 1).startsWith("2"),
             qPrintable(cell("NivP2601151030.txt", 1)));
    auto* view = dialog.findChild<QTreeView*>("treeView");
    QVERIFY(view);
    QTRY_VERIFY(view->header()->sectionSize(3) >=
                view->fontMetrics().horizontalAdvance("15/01/2026 10:30"));
    QVERIFY(view->header()->sectionSize(2) >= view->fontMetrics().horizontalAdvance(type));
}

void TestShell::languageSwitchAsksWhenWindowsAreOpen() {
    ShellRig rig(QByteArray("[CONFIG]\nLanguage=1036\n"));
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    rig.dialogs.savePath = rig.workDir.filePath("campagne.txt");
    rig.click("ButtonSauver");
    rig.click("ButtonGraphique");
    rig.menu(0);
    rig.click("ButtonArchive");
    QStringList titles;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget != rig.window.get())
            titles << widget->windowTitle();
    QCOMPARE(titles.size(), 2);
    const QString question = "     Le redémarrage fermera ces fenêtres : %1.      \r\n"
                             "     Changer de langue maintenant ?";
    rig.dialogs.answers = {QuestionNo};
    rig.click("ButtonLangueEn");
    QCOMPARE(rig.dialogs.texts("question").size(), 1);
    const QString asked = rig.dialogs.texts("question").constLast();
    QVERIFY2(asked == question.arg(titles.join(", ")) ||
                 asked == question.arg(QStringList{titles.at(1), titles.at(0)}.join(", ")),
             qPrintable(asked));
    QVERIFY(rig.launcher.started.isEmpty());
    QCOMPARE(rig.window->LanguageId(), 1036);

    rig.dialogs.answers = {QuestionYes};
    rig.click("ButtonLangueEn");
    QCOMPARE(rig.dialogs.texts("question").size(), 2);
    QCOMPARE(rig.launcher.terminations, 1);
}

void TestShell::languageSwitchStopsWhenTheSettingsCannotBeWritten() {
    ShellRig rig(QByteArray{});
    QVERIFY(QDir(rig.workDir.path()).mkdir("NivalisP2012.ini"));
    rig.start();
    QCOMPARE(rig.window->LanguageId(), 2057);
    rig.click("ButtonLangueFr");
    QCOMPARE(rig.dialogs.shown.constLast().kind, QString("error"));
    QCOMPARE(rig.dialogs.last(),
             QString("Unable to write to %1").arg(rig.window->StartDirectory + "NivalisP2012.ini"));
    QVERIFY(rig.launcher.started.isEmpty());
    QCOMPARE(rig.launcher.terminations, 0);
}

void TestShell::languageModules() {
    QCOMPARE(languageModuleCandidates("C:/Nivalis/NivalisP2012.exe", 2057),
             QStringList({"C:/Nivalis/NivalisP2012.ENG", "C:/Nivalis/NivalisP2012.EN"}));
    QCOMPARE(languageModuleCandidates("/opt/nivalis.v1/NivalisP2012", 1036),
             QStringList({"/opt/nivalis.v1/NivalisP2012.FRA", "/opt/nivalis.v1/NivalisP2012.FR"}));
    QCOMPARE(languageModuleCandidates("/opt/NivalisP2012", 4108).constFirst(),
             QString("/opt/NivalisP2012.FRS"));
    QVERIFY(languageModuleCandidates("/opt/NivalisP2012", 9999).isEmpty());

    // Only the two-letter module is there: it serves.
    QTemporaryDir folder;
    QVERIFY(QFile::copy(NIVALIS_BUILD_DIR "/NivalisP2012.ENG", folder.filePath("NivalisP2012.EN")));
    LanguageModule module;
    QVERIFY(module.load(folder.filePath("NivalisP2012"), 2057));
    QCOMPARE(module.activeFile(), folder.filePath("NivalisP2012.EN"));
    QCOMPARE(QCoreApplication::translate("nivalis::ReadPanel", "     Lecture terminée      "),
             QString("     Download complete      "));
    // A file that is no translation is refused and leaves the active one.
    QFile bogus(folder.filePath("NivalisP2012.FRA"));
    QVERIFY(bogus.open(QIODevice::WriteOnly));
    bogus.write("not a module");
    bogus.close();
    QVERIFY(!module.load(folder.filePath("NivalisP2012"), 1036));
    QCOMPARE(module.activeFile(), folder.filePath("NivalisP2012.EN"));
}

void TestShell::installedProgramFindsItsFiles() {
#ifndef Q_OS_LINUX
    QSKIP("Only Linux installs the program in the file-system hierarchy");
#endif
    // An unpacked package: the program in usr/bin, its module and installation file elsewhere.
    QTemporaryDir root;
    QTemporaryDir userConfig;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userConfig.path()));
    QVERIFY(QDir(root.path()).mkpath("usr/bin"));
    QVERIFY(QDir(root.path()).mkpath("usr/share/nivalisp2012"));
    QVERIFY(QDir(root.path()).mkpath("etc/nivalisp2012"));
    QVERIFY(QFile::copy(NIVALIS_BUILD_DIR "/NivalisP2012.ENG",
                        root.filePath("usr/share/nivalisp2012/NivalisP2012.ENG")));
    QSettings installation(root.filePath("etc/nivalisp2012/NivalisP2012-install.ini"),
                           QSettings::IniFormat);
    installation.setValue("Maker/WebAddress", "https://maker.example/installed");
    installation.sync();

    // The working directory of a program started from the menu says nothing of its language.
    ShellRig rig("[CONFIG]\nLanguage=1036\n", false);
    rig.programFile = root.filePath("usr/bin/NivalisP2012");
    rig.start();
    QCOMPARE(rig.window->LanguageId(), 2057);
    QCOMPARE(rig.control<QPushButton>("ButtonLecture")->text(), QString("Download"));
    QCOMPARE(rig.control<QLabel>("AdvSmoothLabel4")->text(),
             QString("https://maker.example/installed"));

    // The language goes to the user's configuration folder, made where it is missing.
    rig.click("ButtonLangueFr");
    const QString settings = userConfig.filePath("NivalisP2012/NivalisP2012.ini");
    QCOMPARE(QSettings(settings, QSettings::IniFormat).value("CONFIG/Language").toInt(), 1036);
    QCOMPARE(rig.launcher.started.size(), 1);
    qunsetenv("XDG_CONFIG_HOME");
}

// A program two folders below a root that holds the system's configuration folder is no
// installed program: what is installed on the machine must not change where it looks.
void TestShell::installedLayoutNeedsItsOwnDataFolder() {
#ifndef Q_OS_LINUX
    QSKIP("Only Linux installs the program in the file-system hierarchy");
#endif
    QTemporaryDir root;
    for (const char* folder : {"usr/bin", "usr/share/nivalisp2012", "etc/nivalisp2012", "a/b"})
        QVERIFY(QDir(root.path()).mkpath(folder));
    QFile system(root.filePath("etc/nivalisp2012/NivalisP2012-install.ini"));
    QVERIFY(system.open(QIODevice::WriteOnly));
    system.close();

    const ProgramLayout packaged(root.filePath("usr/bin/NivalisP2012"));
    QVERIFY(packaged.installed());
    QCOMPARE(packaged.installationFile(), system.fileName());
    const ProgramLayout elsewhere(root.filePath("a/b/NivalisP2012"));
    QVERIFY(!elsewhere.installed());
    QCOMPARE(elsewhere.installationFile(), root.filePath("a/b/NivalisP2012-install.ini"));
}

// The Windows installer puts the programs in Program Files, which a user cannot write, and the
// Start menu's shortcut decides the working directory: the settings go with the archive.
void TestShell::windowsInstallationKeepsSettingsWithTheArchive() {
#ifndef Q_OS_WIN
    QSKIP("Only the Windows installer leaves its uninstaller beside the programs");
#endif
    QTemporaryDir programs;
    const QString programFile = QDir(programs.path()).filePath("NivalisP2012.exe");
    const ProgramLayout unpacked(programFile);
    QCOMPARE(unpacked.settingsDirectory("C:\\Travail\\"), QString("C:\\Travail\\"));

    QFile uninstaller(QDir(programs.path()).filePath("uninstall.exe"));
    QVERIFY(uninstaller.open(QIODevice::WriteOnly));
    uninstaller.close();
    const ProgramLayout installed(programFile);
    QVERIFY(installed.installedByWindowsInstaller());
    const QString expected = QDir::toNativeSeparators(ArchiveSettings::dataFolder()) + u'\\';
    QCOMPARE(installed.settingsDirectory("C:\\Travail\\"), expected);
    QVERIFY(expected.endsWith(QString("\\NivalisP2012\\")));
}

// Download and result file --------------------------------------------------------------------

// Erased memory gives no line: the download is complete, and says why the lines are fewer.
void TestShell::downloadSaysItsErasedSlots() {
    ShellRig rig;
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

void TestShell::listKeepsTheBlockOfItsDownload() {
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    const InstrumentHeader first = rig.window->readPanel().measurementHeader();
    const QStringList lines = rig.window->readPanel().measurementLines();
    QCOMPARE(first.Period, QString("60"));
    QVERIFY(!rig.visible("LabelCampagneLecture"));

    // A new campaign before the lines are saved, then its block read on the read panel.
    rig.menu(2);
    rig.click("ButtonConserver");
    rig.control<QLineEdit>("EditCommentsHeaderTransfert")->setText("Salon");
    rig.control<QComboBox>("EditPeriodeHeaderTransfert")->setCurrentText("15");
    rig.click("ButtonInit");
    QCOMPARE(rig.dialogs.last(), QString("     Initialisation terminée      "));
    rig.menu(1);
    QCOMPARE(rig.control<QLineEdit>("EditCommentsLecture")->text().trimmed(), QString("Salon"));
    QVERIFY(rig.visible("LabelCampagneLecture"));
    QVERIFY(rig.control<QLabel>("LabelCampagneLecture")->text().contains(first.StartDateTime));

    // The file, the chart and its statistics belong to the first campaign.
    rig.dialogs.savePath = rig.workDir.filePath("first.txt");
    rig.click("ButtonSauver");
    QFile saved(rig.dialogs.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), buildResultFile(first, lines));
    rig.click("ButtonGraphique");
    auto* view = rig.window->findChild<QWidget*>("CampaignWindow");
    QVERIFY(view);
    const QString settings = view->findChild<QLabel*>("LabelSettings")->text();
    QVERIFY2(settings.contains("Pas de mesure 60 mn"), qPrintable(settings));
    view->close();
}

void TestShell::downloadWarnsOnceOfARecoveryCopyItCannotWrite_data() {
    QTest::addColumn<bool>("full"); // else a folder that cannot be made
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("atOnce"); // on the waiting display while the download goes on
    const QString frenchText =
        QStringLiteral("     Lecture terminée      \r\nAttention : la copie de secours %1 n'a pas "
                       "pu être écrite ; enregistrez les mesures avant de quitter le programme.");
    const QString englishText =
        QStringLiteral("     Download complete      \r\nWarning: the recovery copy %1 could not be "
                       "written; save the measurements before leaving the program.");
    const QString frenchAtOnce = "\r\nAttention : la copie de secours ne peut pas être écrite.";
    const QString englishAtOnce = "\r\nWarning: the recovery copy cannot be written.";
    QTest::newRow("full disk, French") << true << QByteArray() << frenchText << frenchAtOnce;
    QTest::newRow("full disk, English") << true << english << englishText << englishAtOnce;
    QTest::newRow("no folder, French") << false << QByteArray() << frenchText << frenchAtOnce;
    QTest::newRow("no folder, English") << false << english << englishText << englishAtOnce;
}

void TestShell::downloadWarnsOnceOfARecoveryCopyItCannotWrite() {
    QFETCH(bool, full);
    QFETCH(QByteArray, settings);
    QFETCH(QString, expected);
    QFETCH(QString, atOnce);
    std::optional<SmallTmpfs> disk;
    if (full) {
        disk.emplace(64);
        if (!disk->mounted())
            QSKIP("mounting a small file system needs root");
        disk->fill(0);
    }
    ShellRig rig(settings.isEmpty() ? QByteArray("[CONFIG]\nLanguage=1036\n") : settings);
    rig.recoveryPath = full ? disk->filePath("recovery.txt") : "/proc/nivalis/recovery.txt";
    SimInstrument& instrument = rig.port.addInstrument(
        "COM3", SimInstrument::plausible(QDateTime::currentDateTime(), 2000));
    rig.start();
    rig.menu(1);
    const int before = rig.dialogs.shown.size();
    QTimer look;
    bool saidWhileReading = false;
    connect(&look, &QTimer::timeout, [&] {
        saidWhileReading |=
            rig.window->readPanel().measurementLines().size() < instrument.recordCount() &&
            rig.window->splashScreen().status().endsWith(atOnce);
    });
    look.start(1);
    rig.click("ButtonLecture");
    look.stop();
    QVERIFY(saidWhileReading);
    // The download went on to its end, and said so once with the warning.
    QCOMPARE(rig.window->readPanel().measurementLines().size(), instrument.recordCount());
    QCOMPARE(rig.dialogs.shown.size(), before + 1);
    QCOMPARE(withoutWhere(rig.dialogs.last()),
             expected.arg(QDir::toNativeSeparators(rig.recoveryPath)));
    QVERIFY(rig.control<QPushButton>("ButtonSauver")->isEnabled());
}

void TestShell::downloadAndSave() {
    ShellRig rig;
    // An archive of its own, empty: the download is its first campaign.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(rig.workDir.filePath("data")));
    const auto restore = qScopeGuard([&dataHome] {
        if (dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
    });
    SimInstrument& instrument = rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    QVERIFY(!rig.control<QPushButton>("ButtonSauver")->isEnabled());
    rig.window->ButtonSauverClick();
    QCOMPARE(rig.dialogs.last(), QString("     Pas de données à sauver      "));

    rig.click("ButtonLecture");
    const QStringList& lines = rig.window->readPanel().measurementLines();
    QCOMPARE(lines.size(), instrument.recordCount());
    QCOMPARE(rig.control<LinesView>("MemoLecture")->toPlainText(), lines.join(u'\n'));
    const QString count = QString::number(instrument.recordCount());
    QCOMPARE(rig.control<QLineEdit>("EditNombreLecture")->text(), count);
    QCOMPARE(rig.window->splashScreen().status(),
             QString("Lecture en cours : %1/%1 mesures").arg(count));
    QVERIFY(!rig.window->splashScreen().isVisible());
    // How many, where, and under which number the archive keeps them.
    Archive archive(
        Installation::read(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"))
            .archive);
    QVERIFY2(archive.open().ok(), qPrintable(archive.error()));
    QCOMPARE(archive.list()->size(), 1);
    const qint64 id = archive.list()->first().id;
    QCOMPARE(archive.download(id)->lines.size(), instrument.recordCount());
    QCOMPARE(
        rig.dialogs.last(),
        QString("     Lecture terminée      \r\n"
                "%1 mesures dans la liste de la lecture, pas encore dans un fichier résultat\r\n"
                "Dans l'archive : campagne n° %2")
            .arg(count)
            .arg(id));
    // Quitting before the save loses nothing the archive has: the question says so.
    rig.dialogs.answers = {QuestionNo};
    QVERIFY(!rig.window->close());
    QCOMPARE(rig.dialogs.texts("question").constLast(),
             QString("     Les données n'ont pas été sauvées.      \r\n"
                     "     La lecture est déjà dans l'archive : campagne n° %1.      \r\n"
                     "     Quitter tout de même le logiciel ?")
                 .arg(id));
    QVERIFY(rig.window->isEnabled());
    QVERIFY(rig.window->DataUnsaved());
    QVERIFY(rig.control<QPushButton>("ButtonSauver")->isEnabled());

    rig.dialogs.savePath = rig.workDir.filePath("campaign.txt");
    rig.click("ButtonSauver");
    QVERIFY(QRegularExpression(R"(^NivP\d{10}\.txt$)")
                .match(QFileInfo(rig.dialogs.proposedPath).fileName())
                .hasMatch());
    QCOMPARE(QFileInfo(rig.dialogs.proposedPath).absolutePath(), QDir::currentPath());
    QCOMPARE(rig.dialogs.saveFilter, QString("Fichier Résultat (*.txt)"));
    QFile saved(rig.dialogs.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), buildResultFile(rig.window->panelHost().header, lines));
    QCOMPARE(rig.dialogs.last(),
             QString("     Les données ont été sauvées      \r\n%1 mesures dans %2\r\n"
                     "Dans l'archive : campagne n° %3")
                 .arg(count, QDir::toNativeSeparators(rig.dialogs.savePath))
                 .arg(id));
    QVERIFY(!rig.window->DataUnsaved());

    // Reading the block again leaves the lines.
    rig.menu(1);
    QCOMPARE(rig.control<LinesView>("MemoLecture")->lineCount(), lines.size());
}

void TestShell::downloadCancelled() {
    ShellRig rig;
    SimInstrument& instrument = rig.port.addInstrument(
        "COM3", SimInstrument::plausible(QDateTime::currentDateTime(), 2000));
    rig.start();
    rig.menu(1);
    auto* cancel = rig.window->splashScreen().findChild<QPushButton*>("ButtonAnnuler");
    QVERIFY(cancel);
    QVERIFY(cancel->isHidden());
    // The user's press comes once the first lines are in, while the download waits for a reply.
    QTimer press;
    bool offered = false;
    connect(&press, &QTimer::timeout, [&] {
        if (rig.window->readPanel().measurementLines().size() < 40)
            return;
        press.stop();
        offered = cancel->isVisible() && cancel->isEnabled();
        cancel->click();
    });
    press.start(1);
    rig.click("ButtonLecture");
    QVERIFY(offered);
    const int kept = int(rig.window->readPanel().measurementLines().size());
    QVERIFY(kept >= 40 && kept < instrument.recordCount());
    QCOMPARE(rig.control<LinesView>("MemoLecture")->lineCount(), kept);
    QCOMPARE(withoutWhere(rig.dialogs.last()),
             QString("Lecture interrompue à la demande de l'utilisateur.\r\n"
                     "Lecture incomplète : %1 mesures reçues sur %2 annoncées.\r\n"
                     "Les mesures reçues peuvent être enregistrées.")
                 .arg(kept)
                 .arg(instrument.recordCount()));
    QVERIFY(cancel->isHidden());
    QVERIFY(rig.window->isVisible());
    QVERIFY(rig.window->isEnabled());
    QVERIFY(rig.window->DataUnsaved());
    QVERIFY(rig.control<QPushButton>("ButtonSauver")->isEnabled());
    // Now the window closes, after the question for the unsaved lines.
    rig.dialogs.answers = {QuestionYes};
    QVERIFY(rig.window->close());
}

void TestShell::unsavedLinesSurviveTheEndOfTheProgram_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("restored") << QuestionYes;
    QTest::newRow("given up") << QuestionNo;
}

void TestShell::unsavedLinesSurviveTheEndOfTheProgram() {
    QFETCH(int, answer);
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    const QStringList lines = rig.window->readPanel().measurementLines();
    const InstrumentHeader header = rig.window->panelHost().header;
    const QString recovery = rig.workDir.filePath("recovery.txt");
    QVERIFY(QFile::exists(recovery));

    // The program ends without its close question (a crash, a power cut); the next start asks.
    rig.window.reset();
    rig.dialogs.answers = {answer};
    rig.start();
    const QString question = rig.dialogs.texts("question").value(0);
    QVERIFY2(question.contains(QString::number(lines.size())), qPrintable(question));
    if (answer == QuestionNo) {
        QVERIFY(!QFile::exists(recovery));
        QVERIFY(rig.window->readPanel().measurementLines().isEmpty());
        QVERIFY(!rig.window->DataUnsaved());
        return;
    }
    QCOMPARE(rig.window->readPanel().measurementLines(), lines);
    QCOMPARE(rig.window->panelHost().header.Comment, header.Comment);
    QVERIFY(rig.control<QWidget>("PanelLecture")->isVisible());
    QCOMPARE(rig.control<LinesView>("MemoLecture")->lineCount(), lines.size());
    QVERIFY(rig.window->DataUnsaved());

    // Saved as usual: the same file as right after the download, and the copy is gone.
    rig.dialogs.savePath = rig.workDir.filePath("campaign.txt");
    rig.click("ButtonSauver");
    QFile saved(rig.dialogs.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), buildResultFile(header, lines));
    QVERIFY(!QFile::exists(recovery));
}

void TestShell::campaignViewFromTheMemoAndFromAFile() {
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    QVERIFY(!rig.control<QPushButton>("ButtonGraphique")->isEnabled());
    rig.click("ButtonLecture");
    QVERIFY(rig.control<QPushButton>("ButtonGraphique")->isEnabled());
    rig.click("ButtonGraphique");
    QCOMPARE(rig.window->findChildren<QWidget*>("CampaignWindow").size(), 1);

    rig.dialogs.savePath = rig.workDir.filePath("campaign.txt");
    rig.click("ButtonSauver");
    rig.dialogs.openPath = rig.dialogs.savePath;
    rig.click("ButtonOuvrir");
    QCOMPARE(rig.window->findChildren<QWidget*>("CampaignWindow").size(), 2);

    // A file that is not a result file: a message naming the line, and no window.
    QFile foreign(rig.workDir.filePath("foreign.txt"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("hello\r\n");
    foreign.close();
    rig.dialogs.openPath = foreign.fileName();
    rig.click("ButtonOuvrir");
    QCOMPARE(rig.dialogs.shown.constLast().kind, QString("error"));
    QCOMPARE(rig.window->findChildren<QWidget*>("CampaignWindow").size(), 2);
}

// Lecture, Graphique, Détails…, Rapport PDF: the details reach the report and the archive.
void TestShell::reportOfADownloadNamesItsDetails() {
    ShellRig rig;
    // An archive of its own, empty.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(rig.workDir.filePath("data")));
    const auto restore = qScopeGuard([&dataHome] {
        if (dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
    });
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    const ArchiveSettings settings =
        Installation::read(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini")).archive;
    Archive archive(settings);
    QVERIFY2(archive.open().ok(), qPrintable(archive.error()));
    QTRY_VERIFY_WITH_TIMEOUT(archive.list() && archive.list()->size() == 1, 20000);
    // The download's own message, and the archiving's, are read first.
    QTest::qWait(200);
    rig.click("ButtonGraphique");
    auto* view = rig.window->findChild<CampaignWindow*>("CampaignWindow");
    QVERIFY(view);
    ReportDetails details;
    details.site = QStringLiteral("École Jean Jaurès");
    details.siteAddress = QStringLiteral("3 place du Marché\n38450 Vif");
    details.room = QStringLiteral("Sous-sol");
    details.client = QStringLiteral("Mairie de Vif");
    details.technician = QStringLiteral("Claire Martin");
    details.notes = QStringLiteral("Fenêtres fermées");
    rig.dialogs.details = details;
    view->findChild<QPushButton*>("ButtonDetails")->click();
    QVERIFY2(rig.dialogs.texts("error").isEmpty(), qPrintable(rig.dialogs.texts("error").join(u'\n')));
    QVERIFY(view->findChild<QLabel*>("LabelDetails")->text().contains("Mairie de Vif"));
    const qint64 id = archive.list()->first().id;
    const CampaignDetails kept = archive.campaign(id)->details;
    QCOMPARE(kept.site, details.site);
    QCOMPARE(kept.address, details.siteAddress);
    QCOMPARE(kept.client, details.client);
    QCOMPARE(kept.technician, details.technician);
    QCOMPARE(kept.notes, details.notes);

    rig.dialogs.savePath = rig.workDir.filePath("rapport.pdf");
    view->findChild<QPushButton*>("ButtonRapportPdf")->click();
    QProcess pdftotext;
    pdftotext.start(QStandardPaths::findExecutable("pdftotext"),
                    {"-enc", "UTF-8", rig.dialogs.savePath, "-"});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    for (const char* expected :
         {"École Jean Jaurès", "3 place du Marché, 38450 Vif", "Sous-sol", "Mairie de Vif",
          "Claire Martin", "Fenêtres fermées", "le comptage des impulsions, le comptage du bruit",
          "non renseignée, comptée nulle"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    view->close();
}

void TestShell::saveCancelledOrFailed_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("cancelled") << QString();
    QTest::newRow("folder missing") << QString("missing/campaign.txt");
}

void TestShell::saveCancelledOrFailed() {
    QFETCH(QString, path);
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    rig.dialogs.savePath = path.isEmpty() ? path : rig.workDir.filePath(path);
    const qsizetype before = rig.dialogs.shown.size();
    rig.click("ButtonSauver");

    QVERIFY(rig.window->DataUnsaved());
    const QList<ScriptedDialogs::Shown> after = rig.dialogs.shown.mid(before);
    QCOMPARE(after.size(), path.isEmpty() ? 1 : 2); // the save dialog, then the error
    if (!path.isEmpty()) {
        QCOMPARE(after.at(1).kind, QString("error"));
        QVERIFY(after.at(1).text.contains(QDir::toNativeSeparators(rig.dialogs.savePath)));
    }
    QVERIFY(!QFile::exists(rig.dialogs.savePath));
}

void TestShell::closeQuestion_data() {
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");

    QTest::newRow("saved") << false << QuestionNo << true;
    QTest::newRow("unsaved, Non") << true << QuestionNo << false;
    QTest::newRow("unsaved, Oui") << true << QuestionYes << true;
}

void TestShell::closeQuestion() {
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, closes);

    ShellRig rig;
    rig.start();
    rig.window->readPanel().setDataUnsaved(unsaved);
    rig.dialogs.answers = {answer};
    QCOMPARE(rig.window->close(), closes);
    QCOMPARE(rig.window->isVisible(), !closes);
    QCOMPARE(rig.dialogs.texts("question"),
             unsaved ? QStringList{"     Les données n'ont pas été sauvées.      \r\n"
                                   "     Quitter tout de même le logiciel ?"}
                     : QStringList{});
    QCOMPARE(rig.window->DataUnsaved(), unsaved);
}

// Clock step and initialisation ---------------------------------------------------------------

void TestShell::clockStep_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed"); // empty: the field as the live clock left it
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("acknowledged");
    QTest::addColumn<bool>("maintenance");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("text");

    QTest::newRow("keep") << "ButtonConserver" << QString() << 0 << true << false << "PanelHeader"
                          << QString();
    QTest::newRow("keep, maintenance")
        << "ButtonConserver" << QString() << 0 << true << true << "PanelHeader" << QString();
    QTest::newRow("change, live clock")
        << "ButtonModifier" << QString() << 0 << true << false << "PanelHeader" << QString();
    QTest::newRow("change, typed in part")
        << "ButtonModifier" << QDate::currentDate().toString("dd/MM/yyyy") + " 1" << 0 << true
        << true << "PanelHeader" << QString();
    // The instrument took the clock: its answer alone went astray, as reading it back tells.
    QTest::newRow("change, acknowledgement lost")
        << "ButtonModifier" << QString() << 0 << false << false << "PanelHeader"
        << "     La sonde n'a pas confirmé le réglage ; relue, son horloge est à l'heure "
           "envoyée : elle l'a pris.      ";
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
        enterField(clock);
        clock->setText(typed);
    }
    const QString sent = clock->displayText();
    if (!acknowledged)
        rig.port.faults("COM3").add({'H', 0, Fault::WrongAck, 0, {}});
    instrument.setStatus(quint8(status));
    const qsizetype before = rig.port.written("COM3").size();
    rig.click(button);

    const QByteArray traffic = rig.port.written("COM3").mid(before);
    const bool change = button == "ButtonModifier" && status == 0;
    QCOMPARE(traffic.contains(clockPayload(sent)), change);
    QCOMPARE(traffic.contains('H'), change);
    QCOMPARE(rig.visiblePanel(), panel);
    QCOMPARE(rig.dialogs.texts("information").size(), text.isEmpty() ? 1 : 2);
    if (!text.isEmpty())
        QCOMPARE(rig.dialogs.last(), text);
    QCOMPARE(rig.control<QWidget>("MegaMenu")->isEnabled(), status == 0);
    QCOMPARE(rig.visible("PanelInfoConnexion"), status != 0);
    QVERIFY(!rig.port.isOpen());
    if (panel != "PanelHeader")
        return;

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
    QTest::newRow("maintenance") << true << QStringList{"EditNumeroHeaderTransfert=7",
                                                        "EditTypeHeaderTransfert=Corvane MC",
                                                        "EditCoefHeaderTransfert=45",
                                                        "EditBDFHeaderTransfert=2,5",
                                                        "EditTBHeaderTransfert=24",
                                                        "EditDateMaintHeaderTransfert=03/04/2005",
                                                        "EditCommentsHeaderTransfert=é"};
}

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
        const QString name = edit.section(u'=', 0, 0), value = edit.section(u'=', 1);
        if (auto* box = rig.window->findChild<QComboBox*>(name)) {
            box->setCurrentIndex(box->findText(value));
        } else {
            rig.control<QLineEdit>(name)->setText(value);
        }
    }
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
    const int cycle = QDate::currentDate().year() - QDate::currentDate().year() % 4;
    for (const QString& typed : {QString("31/12/2099 23:59:59"),
                                 QDate::currentDate().addDays(2).toString("dd/MM/yyyy 12:00:00"),
                                 QString("31/12/%1 23:59:59").arg(cycle - 1)}) {
        auto* clock = rig.control<QLineEdit>("EditHorlogeInitTransfert");
        enterField(clock);
        clock->setText(typed);
        const qsizetype before = rig.port.written("COM3").size();
        rig.click("ButtonModifier");
        const QString said = rig.dialogs.last();
        QVERIFY2(said.startsWith("     Valeur incorrecte : Horloge à transférer      \r\n     '" +
                                 typed +
                                 "' : la sonde ne garde que deux bits de l'année et ne "
                                 "rendrait pas cette date ; elle rend celles du " +
                                 QString("01/01/%1 00:00:00 au ").arg(cycle)),
                 qPrintable(said));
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
    if (!acknowledged)
        rig.port.faults("COM3").add({'I', 0, Fault::WrongAck, 0, {}});
    const qsizetype before = rig.port.written("COM3").size();
    rig.click("ButtonInit");

    QCOMPARE(rig.dialogs.last(), text);
    QCOMPARE(rig.visiblePanel(), panel);
    QCOMPARE(rig.window->splashScreen().status(),
             QString("Initialisation de l'instrument en cours\r\n"
                     "Cette opération peut durer jusqu'à 30 secondes."));
    QVERIFY(!rig.window->splashScreen().isVisible());
    QVERIFY(rig.window->isEnabled());
    QCOMPARE(rig.port.written("COM3").mid(before).contains('I'), status == 0);
    QVERIFY(!rig.port.isOpen());
}

void TestShell::unencodableEntrySendsNothing_data() {
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("detail");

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
    rig.window->maintenanceAccess().grant();
    rig.menu(2);
    rig.click("ButtonConserver");
    if (!control.isEmpty())
        rig.control<QLineEdit>(control)->setText(value);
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
    QTest::newRow("Dutch") << "nl_NL"
                           << "2,5";
}

// The clock and the parameters go through their masked fields and back to the instrument
// whatever the user's date separator; only the decimal separator follows the settings.
void TestShell::initialisationUnderEveryRegionalSetting() {
    QFETCH(QString, locale);
    QFETCH(QString, background);
    ShellRig rig;
    rig.regional = Regional::fromLocale(QLocale(locale));
    SimInstrument& instrument = rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.window->maintenanceAccess().grant();
    rig.menu(2);
    // The instrument's clock keeps no more of the year than the PC's four-year cycle tells, and
    // is set no later than a day ahead: twenty hours away from the PC's, within its year.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime newClock = now.addSecs(now.date().dayOfYear() > 1 ? -20 * 3600 : 20 * 3600);
    auto* clock = rig.control<QLineEdit>("EditHorlogeInitTransfert");
    enterField(clock);
    clock->setText(newClock.toString("dd/MM/yyyy HH:mm:ss"));
    rig.click("ButtonModifier");
    QVERIFY(qAbs(instrument.clock().secsTo(newClock)) <= 5);

    // The maintenance date as read, unchanged, then as typed.
    const QString read = decodedBlock(instrument).MaintenanceDate;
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

    rig.menu(2);
    rig.click("ButtonConserver");
    rig.control<QLineEdit>("EditDateMaintHeaderTransfert")->setText("03/04/2005");
    rig.control<QLineEdit>("EditBDFHeaderTransfert")->setText(background);
    rig.click("ButtonInit");
    QVERIFY(rig.dialogs.last().startsWith("     Initialisation terminée      "));
    QCOMPARE(instrument.block().mid(1, 2).toHex(), "0a59");
    QCOMPARE(int(quint8(instrument.block().at(13))), 25);
}

// Dialogs -------------------------------------------------------------------------------------

void TestShell::messageDialogsShowTheirTextExactly() {
    WidgetDialogs dialogs;
    QString shown;
    answerModal("ButtonOk", &shown);
    dialogs.information(nullptr, "     Lecture terminée      ");
    QCOMPARE(shown, QString("     Lecture terminée      "));

    const QString question = "     Les données n'ont pas été sauvées.      \r\n"
                             "     Quitter tout de même le logiciel ?";
    answerModal("ButtonNon", &shown);
    QCOMPARE(dialogs.question(nullptr, question, QuestionNo), QuestionNo);
    QCOMPARE(shown, QString(question).replace("\r\n", "\n"));
    answerModal("ButtonOui", &shown);
    QCOMPARE(dialogs.question(nullptr, "<b>x</b>", QuestionNo), QuestionYes);
    QCOMPARE(shown, QString("<b>x</b>"));
}

// Every message box of the program alike: an icon of its kind, "OK" (or "Oui" and "Non"), and
// wide enough for a title bar to show the program's name beside its buttons.
void TestShell::messageBoxesSayTheirKind() {
    WidgetDialogs dialogs;
    const QList<std::pair<QString, std::function<void()>>> kinds{
        {"MessageDialogInfo", [&] { dialogs.information(nullptr, "x"); }},
        {"MessageDialogQuestion", [&] { dialogs.question(nullptr, "x", QuestionNo); }},
        {"MessageDialogError", [&] { dialogs.error(nullptr, "x"); }},
        {"MessageDialogError", [] { WidgetCampaignDialogs().error(nullptr, "x"); }}};
    QList<QImage> icons;
    for (const auto& [name, open] : kinds) {
        QStringList buttons;
        QString shownName;
        QImage icon;
        int width = 0;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            shownName = dialog->objectName();
            width = dialog->width();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Nivalis P 2012"));
            auto* label = dialog->findChild<QLabel*>("LabelIcon");
            QVERIFY(label);
            icon = label->pixmap().toImage();
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isVisibleTo(dialog))
                    buttons << button->text();
            dialog->close();
        });
        open();
        QCOMPARE(shownName, name);
        QVERIFY(!icon.isNull());
        icons << icon;
        const QStringList expected =
            name.endsWith("Question") ? QStringList{"Oui", "Non"} : QStringList{"OK"};
        QCOMPARE(buttons, expected);
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY2(width >= title.horizontalAdvance("Nivalis P 2012") + 150,
                 qPrintable(QString::number(width)));
    }
    // Three kinds, three icons; the campaign view's error box is the window's.
    QVERIFY(icons.at(0) != icons.at(1) && icons.at(1) != icons.at(2) && icons.at(0) != icons.at(2));
    QCOMPARE(icons.at(3), icons.at(2));
    // The report's question of a range shown is the same box, with its own answers.
    const TimeRange range{QDateTime(QDate(2026, 1, 5), QTime(8, 0)),
                          QDateTime(QDate(2026, 1, 6), QTime(8, 0))};
    const QList<std::pair<QString, std::optional<bool>>> answers{
        {"ButtonChoice1", false}, {"ButtonChoice2", true}, {"ButtonAnnuler", std::nullopt}};
    for (const auto& [button, expected] : answers) {
        QString shownName;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            shownName = dialog->objectName();
            for (QPushButton* each : dialog->findChildren<QPushButton*>())
                buttons << each->text();
            dialog->findChild<QPushButton*>(button)->click();
        });
        QCOMPARE(WidgetCampaignDialogs().reportRange(nullptr, range), expected);
        QCOMPARE(shownName, QStringLiteral("MessageDialogQuestion"));
        QCOMPARE(buttons,
                 (QStringList{"Campagne entière seulement", "Ajouter la plage", "Annuler"}));
    }
}

// A path longer than the screen is wide breaks after its separators: the message box fits an
// 800-pixel screen and shows the path whole.
void TestShell::longPathWrapsInsideTheScreen() {
    const QString path = "/home/technicien/Documents/Campagnes de mesure/2026/Mairie de Vif/"
                         "École Jules Ferry/bâtiment B/NivP2612141030-campagne-hivernale.txt";
    const QString text = QString("Impossible d'enregistrer le fichier %1 :\nPermission non "
                                 "accordée")
                             .arg(path);
    WidgetDialogs dialogs;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString kind : {"information", "error"}) {
        QRect shownAt;
        QString shown;
        bool nameOnOneLine = false;
        QString linesShown;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            shownAt = dialog->geometry();
            auto* label = dialog->findChild<QLabel*>("LabelMessage");
            QVERIFY(label);
            shown = label->text();
            QVERIFY(label->height() > 2 * label->fontMetrics().lineSpacing());
            // The file's name on one line, as the label lays its text out.
            QTextLayout layout(QString(shown).replace(u'\n', QChar::LineSeparator), label->font());
            layout.setTextOption(QTextOption(Qt::AlignLeft));
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(label->contentsRect().width());
            layout.endLayout();
            const qsizetype first = shown.indexOf("NivP");
            const qsizetype last = shown.indexOf(".txt") + 3;
            nameOnOneLine = layout.lineForTextPosition(int(first)).lineNumber() ==
                            layout.lineForTextPosition(int(last)).lineNumber();
            for (int i = 0; i < layout.lineCount(); ++i)
                linesShown += shown.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength())
                                  .remove(QChar(0x200B))
                                  .replace(QChar(0x2011), u'-') +
                              " | ";
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->isVisible())
                    button->click();
            }
        });
        if (kind == "error")
            dialogs.error(nullptr, text);
        else
            dialogs.information(nullptr, text);
        QVERIFY2(shownAt.width() <= std::min(screen.width(), 800) - 40,
                 qPrintable(QString("%1: %2 pixels wide").arg(kind).arg(shownAt.width())));
        QVERIFY2(nameOnOneLine, qPrintable(kind + ": " + linesShown));
        // Only invisible break points and non-breaking hyphens: the text reads as given.
        QCOMPARE(shown.remove(QChar(0x200B)).replace(QChar(0x2011), u'-'), text);
    }
}

void TestShell::returnNeverDropsData() {
    // Return presses the default button, Escape closes the question: neither drops data.
    WidgetDialogs dialogs;
    const auto press = [](int key) {
        QTimer::singleShot(
            0, [key] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key(key)); });
    };
    press(Qt::Key_Return);
    QCOMPARE(dialogs.question(nullptr, "quit?", QuestionNo), QuestionNo);
    press(Qt::Key_Return);
    QCOMPARE(dialogs.question(nullptr, "restore?", QuestionYes), QuestionYes);
    press(Qt::Key_Escape);
    QCOMPARE(dialogs.question(nullptr, "quit?", QuestionNo), QuestionNo);

    // The window's two questions: leaving with unsaved lines, and giving up a recovery copy.
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    rig.click("ButtonLecture");
    QVERIFY(!rig.window->close());
    QCOMPARE(rig.dialogs.shown.constLast().defaultAnswer, QuestionNo);
}

void TestShell::fileDialogsOpenWhereTheUserLeftOff() {
    // The user's own settings, in the test location.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                      .filePath("folders.ini"));
    QTemporaryDir elsewhere;
    QString opened;
    const auto choose = [&opened](const QString& path) {
        QTimer::singleShot(0, [&opened, path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            opened = dialog->directory().absolutePath();
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    WidgetDialogs dialogs;
    const QString proposed = QDir::current().filePath("NivP2612141030.txt");
    choose(QDir(elsewhere.path()).filePath("first.txt"));
    QCOMPARE(dialogs.saveFileName(nullptr, proposed, "Fichier Résultat (*.txt)"),
             QDir(elsewhere.path()).filePath("first.txt"));
    QCOMPARE(opened, QDir::currentPath());
    // The next result file, and the opening of one, start where the last one went.
    choose(QDir(elsewhere.path()).filePath("second.txt"));
    dialogs.saveFileName(nullptr, proposed, "Fichier Résultat (*.txt)");
    QCOMPARE(opened, QDir(elsewhere.path()).absolutePath());
    QFile(QDir(elsewhere.path()).filePath("saved.txt")).open(QIODevice::WriteOnly);
    choose(QDir(elsewhere.path()).filePath("saved.txt"));
    dialogs.openFileName(nullptr, "*.txt");
    QCOMPARE(opened, QDir(elsewhere.path()).absolutePath());
    QStandardPaths::setTestModeEnabled(false);
}

QTEST_MAIN(TestShell)
#include "test_shell.moc"
