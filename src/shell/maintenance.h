#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QPushButton;

namespace nivalis {

class PanelHost;
class TFormPassword;

// Maintenance access: the password window behind the menu entry "Maintenance", the mode it
// grants until the program ends (the protected parameters, the laboratory's settings), and how
// the window shows that mode.
class MaintenanceAccess : public QObject {
    Q_OBJECT
public:
    // installationFile: where the laboratory's settings are written.
    MaintenanceAccess(PanelHost& host, const QString& installationFile);
    ~MaintenanceAccess() override;

    bool maintenanceMode() const { return MaintenanceMode; }
    // As the right password does: until the program ends.
    void grant();
    TFormPassword& passwordWindow() { return *password_; }
    // The password window over the disabled main window.
    void askPassword();

private:
    void showMaintenanceMode();
    // The laboratory's settings, in maintenance mode.
    void openLaboratorySettings();

    PanelHost& host_;
    const QString installationFile_;
    bool MaintenanceMode = false;
    std::unique_ptr<TFormPassword> password_;
    QPushButton* laboratoryButton_ = nullptr; // on the home panel, open in maintenance mode
};

} // namespace nivalis
