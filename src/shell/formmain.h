#pragma once

#include "archive/archivingqueue.h"
#include "formats/header.h"
#include "formats/regional.h"
#include "operations/recovery.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

class QAbstractButton;

namespace Ui {
class TFormMain;
}

namespace nivalis {

class CampaignEnding;
class ClockPanel;
class Dialogs;
class HomePanel;
class LanguageSwitch;
class Launcher;
class Link;
class MaintenanceAccess;
class OwnFilesGuard;
class PanelHost;
class ParametersPanel;
class ReadPanel;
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

// The program's window: the menu over four panels, the waiting display and the messages. Each
// panel's behaviour lives in its own controller; the window wires them, switches the panels
// from the menu and keeps its own state: the start directory, and what closing must ask.
class TFormMain : public QWidget {
    Q_OBJECT
public:
    // FormCreate: reads the settings, activates the language, lays the window out and arms the
    // first instrument search.
    explicit TFormMain(const ShellContext& context);
    ~TFormMain() override;

    const QString StartDirectory;
    int LanguageId() const;
    bool MaintenanceMode() const;
    // As the right maintenance password does, until the program ends.
    void grantMaintenance();
    bool DataUnsaved() const;
    // As a download leaves the lines: not yet saved.
    void setDataUnsaved(bool unsaved);
    bool LiveClock() const;
    const QString& ClockText() const;

    const InstrumentHeader& instrumentHeader() const;
    // The block read by the download of the lines: their file, chart and copy use it.
    const InstrumentHeader& measurementHeader() const;
    const QStringList& measurementLines() const;
    // The downloads given to the archive; their reports come back as messages.
    const ArchivingQueue& archiving() const { return archiving_; }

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

    TFormPassword& passwordWindow();
    SplashScreen& splashScreen() { return *splash_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void connectControls();
    void updateWaitingPicture();
    bool FormCloseQuery();
    // The wake-up and the read that the entries "Lecture Sonde" and "Initialisation" start.
    // False when the port failed: the window has said so and shows the home panel.
    bool readOnEntry(int& entry, bool& parametersRead);

    std::unique_ptr<Ui::TFormMain> ui;
    // No output of the window (result file, report, workbook...) replaces the program's own files.
    std::unique_ptr<OwnFilesGuard> ownFiles_;
    std::unique_ptr<LanguageSwitch> language_;
    std::unique_ptr<SplashScreen> splash_;
    std::unique_ptr<PanelHost> host_;
    std::unique_ptr<ReadPanel> read_;
    std::unique_ptr<ClockPanel> clock_;
    std::unique_ptr<MaintenanceAccess> maintenance_;
    std::unique_ptr<CampaignEnding> campaignEnding_;
    std::unique_ptr<ParametersPanel> parameters_;
    std::unique_ptr<HomePanel> home_;
    QTimer TimerAutoConnect;
    bool terminating_ = false;
    // Last: destroyed first, it waits until every download given is archived or kept.
    ArchivingQueue archiving_;
};

} // namespace nivalis
