#pragma once

#include <QObject>

class QComboBox;

namespace nivalis {

class ArchiveWindow;
class Launcher;
class PanelHost;
class ReadPanel;

// The home panel: the search for the instrument and its connection prompt, what the first
// search leads to (the installation's problem, the measurements an earlier run left), the
// maker's web address, the unit of the concentrations, and the saved campaigns and the archive,
// which need no instrument.
class HomePanel : public QObject {
    Q_OBJECT
public:
    HomePanel(PanelHost& host, Launcher& launcher, ReadPanel& readPanel);

    // The instrument search, then its message and the connection prompt; the menu opens.
    void search();
    void AdvSmoothLabel4Click();
    void ButtonOuvrirClick();
    void ButtonArchiveClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reportInstallationProblem();
    void offerRecovery();
    // The unit the user chose for concentrations: every campaign view follows it at once, and
    // it is kept in the user's own settings.
    void chooseUnit(int index);

    PanelHost& host_;
    Launcher& launcher_;
    ReadPanel& readPanel_;
    QComboBox* unit_ = nullptr;              // on the home panel, beside the languages
    ArchiveWindow* archiveWindow_ = nullptr; // owned by the window as a child window
    bool recoveryOffered_ = false;
    bool installationProblemReported_ = false;
};

} // namespace nivalis
