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
    bool DataUnsaved() const;
    bool LiveClock() const;
    const QString& ClockText() const;

    // The downloads given to the archive; their reports come back as messages.
    const ArchivingQueue& archiving() const { return archiving_; }

    // The menu's handlers, the search's and the language's; each panel's own handlers are its
    // controller's (ClockPanel::ButtonHorlogeClick, ParametersPanel::ButtonInitClick,
    // HomePanel::AdvSmoothLabel4Click...).
    void MegaMenuMenuItemClick(int ItemIndex);
    void TimerAutoConnectTimer();
    void ButtonConnexionClick();
    void ButtonLangueClick(QAbstractButton* Sender);
    // The read panel's "Lecture" and "Enregistrer".
    void ButtonLectureClick();
    void ButtonSauverClick();

    SplashScreen& splashScreen() { return *splash_; }
    // The controllers, for what the window does not say itself (the tests, the benchmark): the
    // block last read and the waiting display, the lines downloaded, maintenance access.
    PanelHost& panelHost() { return *host_; }
    ReadPanel& readPanel() { return *read_; }
    MaintenanceAccess& maintenanceAccess() { return *maintenance_; }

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
