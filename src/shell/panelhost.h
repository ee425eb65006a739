#pragma once

#include "app/installation.h"
#include "formats/encodeerror.h"
#include "formats/header.h"
#include "formats/regional.h"
#include "operations/recovery.h"
#include "windows/campaignwindow.h"

#include <QCoreApplication>
#include <QStringList>

class QLabel;
class QWidget;

namespace Ui {
class TFormMain;
}

namespace nivalis {

class ArchivingQueue;
class Dialogs;
class Link;
class SplashScreen;

// What the panels' controllers share: the window and its controls, the link to the instrument,
// the dialogs and the waiting display, and the state the window keeps for the whole run (the
// parameter block last read, the installation's settings, the recovery copy). The window owns
// it; each controller holds it by reference.
class PanelHost {
    Q_DECLARE_TR_FUNCTIONS(nivalis::PanelHost)

public:
    PanelHost(QWidget& window, Ui::TFormMain& ui, Link& link, Dialogs& dialogs,
              SplashScreen& splash, ArchivingQueue& archiving, const Regional& regional,
              Installation installation, const QString& recoveryPath);

    QWidget& window;
    Ui::TFormMain& ui;
    Link& link;
    Dialogs& dialogs;
    SplashScreen& splash;
    ArchivingQueue& archiving;
    const Regional regional;
    Installation installation;
    RecoveryFile recovery;
    // The block as last read: the read panel shows it, the clock step reads it again.
    InstrumentHeader header;

    // An exchange is in progress: nothing may start a second one.
    bool busy() const;
    // Sets the status line of the waiting display.
    void AfficheInfo(const QString& texte);
    // The waiting display over the window, with its status line and no progress yet.
    void showWaiting(const QString& status);
    // The information dialog; a message that comes while another is shown waits for it.
    void message(const QString& text);
    // Messages that come while held wait for the next one given.
    void holdMessages(bool hold) { showingMessage_ = hold; }
    // The port failed: the operation has already closed it.
    void reportPortError(const QString& text);
    void hidePanels();
    // The home panel with the connection prompt, the menu closed until a search.
    void endOnUnansweredWakeUp();
    // The instrument found on port, or none when port is empty: said under every panel and
    // on the home panel's drawn instrument.
    void showInstrument(const QString& port);
    // An entry the instrument cannot take: the field, what is wrong, the form expected.
    // A sentence of the program's rooms among the window's messages, which keep their margins.
    static QString withMargins(const QString& sentence) {
        return QStringLiteral("     ") + sentence + QStringLiteral("      ");
    }
    static QString refusedEntry(const EncodeError& error);
    // The campaign view's settings: the reference level and the laboratory of the reports.
    CampaignWindowOptions campaignWindowOptions();

private:
    // A message comes in while another is shown (an archiving report while the download's
    // own is read): it waits for that one to be closed.
    bool showingMessage_ = false;
    QStringList heldMessages_;
    QLabel* instrument_;
};

// The list entry of a type index: 0 "Corvane MC", 1 "Nivalis P", none for any other value.
int typeEntry(int TypeIndex);

} // namespace nivalis
