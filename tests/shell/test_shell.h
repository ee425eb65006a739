/*
 * Declares the one Qt Test object whose cases drive the program's window against simulated
 * instruments, along with the values and helpers that its source files share. The case bodies are
 * spread over more than one source file, while test_shell.cpp holds the test's main function and
 * the set-up slot. Qt Test calls the slots on a single object in the order declared here, so a
 * member filled by the set-up slot is there for the cases that follow. The Unix headers are
 * included only where Q_OS_UNIX is defined.
 */
#pragma once

#include "app/smalltmpfs.h"
#include "shellrig.h"

#include "archive/archive.h"
#include "figures/units.h"
#include "windows/campaignwindow.h"
#include "windows/filedialogs.h"

#include "app/archivesettings.h"
#include "app/installation.h"
#include "app/language.h"
#include "app/programlayout.h"
#include "formats/clock.h"
#include "formats/header.h"
#include "formats/parameters.h"
#include "formats/resultfile.h"
#include "shell/formpassword.h"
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

namespace nivalis::test {

// Shared by several files of the window's cases.
inline const QString noAnswer = QStringLiteral("     La sonde ne répond pas      ");
// Settings text of the same form as the NivalisP2012.ini that test_recovery_kill.cpp writes for
// the program it starts, with another Language value. Being inline, it is one object for the
// source files that include this header.
inline const QByteArray english = "[CONFIG]\nLanguage=2057\n";

// What the instrument sends in answer to "e" for its block, decoded as the window would.
InstrumentHeader decodedBlock(const SimInstrument& instrument);

// The user clicks into a field (the offscreen platform gives no window the activation that
// focus needs).
void enterField(QWidget* field);

} // namespace nivalis::test

// Qt Test finds its cases among the private slots, so a function declared under the plain private
// section below would not run. The generated meta-object code refers to each slot by name: one
// declared here without a body in some source file breaks the link.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    // Qt Test knows this name: it runs once before the first case, and if it fails the cases are
    // not run.
    void initTestCase();

    // A slot whose name ends in _data is not a case: Qt Test calls it before the slot of the same
    // name without the suffix, which then runs once for each row of the table.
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
    // The x position of Label15, measured by initTestCase() in a freshly started window; it is 0
    // until then, so it means nothing to code that runs earlier.
    int frenchCubeOffset_ = 0;
};
