#pragma once

#include "app/installation.h"
#include "app/language.h"
#include "app/startup.h"
#include "archive/archivingqueue.h"
#include "campaign/campaignwindow.h"
#include "formats/encodeerror.h"
#include "formats/header.h"
#include "formats/regional.h"
#include "operations/operations.h"
#include "operations/recovery.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

class QAbstractButton;
class QComboBox;
class QPushButton;

namespace Ui {
class TFormMain;
}

namespace nivalis {

class ArchiveWindow;
class Dialogs;
class Launcher;
class Link;
class SplashScreen;
class TFormPassword;

// What the main window needs from outside: the link to the instrument, the dialogs and the
// desktop, the program file (the language modules and the installation file lie beside it) and
// the user's regional settings.
struct ShellContext {
    Link& link;
    Dialogs& dialogs;
    Launcher& launcher;
    QString programFile;
    Regional regional;
    // Where the lines of a download wait until they are saved.
    QString recoveryPath = RecoveryFile::defaultPath();
};

// The program's window: the menu over four panels, the waiting display and the messages. It
// turns clicks into operations and their outcomes into messages; the operations themselves
// live in operations/.
class TFormMain : public QWidget {
    Q_OBJECT
public:
    // FormCreate: reads the settings, activates the language, lays the window out and arms the
    // first instrument search.
    explicit TFormMain(const ShellContext& context);
    ~TFormMain() override;

    QString StartDirectory;
    int LanguageId = SettingsFile::defaultLanguage;
    bool MaintenanceMode = false;
    bool DataUnsaved = false;
    bool LiveClock = false;

    const InstrumentHeader& instrumentHeader() const { return header_; }
    // The block read by the download of the lines: their file, chart and copy use it.
    const InstrumentHeader& measurementHeader() const { return listHeader_; }
    const QStringList& measurementLines() const { return lines_; }
    // The downloads given to the archive; their reports come back as messages.
    const ArchivingQueue& archiving() const { return archiving_; }
    QString ClockText;

    // The panels' and menu's handlers.
    void MegaMenuMenuItemClick(int ItemIndex);
    void TimerAutoConnectTimer();
    void ButtonConnexionClick();
    void ButtonLangueClick(QAbstractButton* Sender);
    void AdvSmoothLabel4Click();
    void ButtonLectureClick();
    void ButtonSauverClick();
    void ButtonHorlogeClick(QAbstractButton* Sender);
    void TimerHorlogeTimer();
    void ButtonInitClick();
    void ButtonGraphiqueClick();
    void ButtonOuvrirClick();
    void ButtonArchiveClick();

    // Sets the status line of the waiting display.
    void AfficheInfo(const QString& texte);

    TFormPassword& passwordWindow() { return *password_; }
    SplashScreen& splashScreen() { return *splash_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpLook();
    void connectControls();
    void hidePanels();
    void updateWaitingPicture();
    bool FormCloseQuery();
    void message(const QString& text);
    void reportPortError(const QString& text);
    void endOnUnansweredWakeUp();
    void showHeaderOnReadPanel();
    void showListCampaign();
    // The campaign view's settings: the reference level and the laboratory of the reports.
    CampaignWindowOptions campaignWindowOptions();
    // Keeps the details of the campaign downloaded (the download-th) with it in the archive.
    Outcome keepDetails(int download, const ReportDetails& details);
    void showMaintenanceMode();
    // The laboratory's settings, in maintenance mode.
    void openLaboratorySettings();
    // The unit the user chose for concentrations: every campaign view follows it at once, and
    // it is kept in the user's own settings.
    void chooseUnit(int index);
    void rememberInstrumentClock(const QString& clockText);
    QString startOnWhichClock(const QString& start) const;
    QString refusedEntry(const EncodeError& error) const;
    // The download's message, with a warning when its recovery copy could not be written.
    QString withRecoveryWarning(const QString& text, bool recoveryFailed) const;
    QString downloadMessage(const DownloadResult& result) const;
    void fillParametersPanel();
    TransferFields transferFields() const;
    void askPasswordWindow();
    bool busy() const;
    void reportInstallationProblem();
    void offerRecovery();
    // Before an initialisation erases the instrument's memory or a stop ends its campaign.
    QStringList unarchivedLines(const HeldMeasurements& held);
    enum class BeforeErasing { Erase, Keep, DownloadFirst };
    BeforeErasing askBeforeErasing(const HeldMeasurements& held);
    bool confirmStop(const HeldMeasurements& held);
    // Until every download given to the archive is in it (or waiting for it).
    void waitForArchiving();

    std::unique_ptr<Ui::TFormMain> ui;
    Link& link_;
    Dialogs& dialogs_;
    Launcher& launcher_;
    const QString programFile_;
    const Regional regional_;
    SettingsFile settings_;
    LanguageModule language_;
    Installation installation_;
    std::unique_ptr<SplashScreen> splash_;
    std::unique_ptr<TFormPassword> password_;
    QTimer TimerAutoConnect;
    QTimer TimerHorloge;
    InstrumentHeader header_;
    InstrumentHeader listHeader_;
    // How the download of the list's lines ended; nothing for lines restored from a copy.
    std::optional<DownloadResult> listDownload_;
    // How far the instrument's clock is ahead of the PC's, as last read or set.
    std::optional<qint64> instrumentClockAhead_;
    QStringList lines_;
    RecoveryFile recovery_;
    bool recoveryOffered_ = false;
    bool installationProblemReported_ = false;
    ArchiveWindow* archiveWindow_ = nullptr; // owned as a child window
    // The archive's id of the last download, once archived, and the count of downloads.
    std::optional<qint64> archivedId_;
    int downloads_ = 0;
    QPushButton* laboratoryButton_ = nullptr; // on the home panel, open in maintenance mode
    QComboBox* unit_ = nullptr;               // on the home panel, beside the languages
    bool terminating_ = false;
    // A message comes in while another is shown (an archiving report while the download's
    // own is read): it waits for that one to be closed.
    bool showingMessage_ = false;
    QStringList heldMessages_;
    // Last: destroyed first, it waits until every download given is archived or kept.
    ArchivingQueue archiving_;
};

} // namespace nivalis
