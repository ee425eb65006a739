/*
 * Opens and shows maintenance mode for the main window. The menu's request disables that window
 * and shows the password window; its granted signal sets the mode and marks it in the title, the
 * menu entry and the laboratory button, while its closed signal gives the main window back.
 * Nothing here clears the mode again, and the laboratory's settings are reached through the button
 * it enables.
 */
#include "maintenance.h"

#include "formpassword.h"
#include "panelhost.h"
#include "ui_formmain.h"
#include "windows/dialogs.h"
#include "windows/laboratorydialog.h"

#include <QScreen>

namespace nivalis {

MaintenanceAccess::MaintenanceAccess(PanelHost& host, const QString& installationFile)
    : host_(host), installationFile_(installationFile),
      password_(
          std::make_unique<TFormPassword>(host.installation.maintenancePassword, host.dialogs)) {
    // The laboratory the reports name, behind the maintenance password: under the picture of
    // the home panel, open once maintenance mode is.
    laboratoryButton_ = new QPushButton(tr("Laboratoire…"), host_.ui.PanelAccueil);
    laboratoryButton_->setObjectName(QStringLiteral("ButtonLaboratoire"));
    laboratoryButton_->setGeometry(12, 224, 136, 24);
    laboratoryButton_->setToolTip(
        tr("Nom, adresse, logo et approbateur des rapports : en mode maintenance"));
    // The flag has its initial value, false, by now, so the button starts disabled until
    // showMaintenanceMode() enables it.
    laboratoryButton_->setEnabled(MaintenanceMode);
    connect(laboratoryButton_, &QPushButton::clicked, this,
            &MaintenanceAccess::openLaboratorySettings);
    connect(password_.get(), &TFormPassword::maintenanceGranted, this, &MaintenanceAccess::grant);
    // Undoes the disabling done by askPassword(): without this the main window would stay closed
    // to input after the password window.
    connect(password_.get(), &TFormPassword::closed, this, [this] {
        host_.window.setEnabled(true);
        host_.ui.PanelAccueil->show();
    });
}

// Defined here, where TFormPassword is a complete type, because the unique_ptr has to delete it.
MaintenanceAccess::~MaintenanceAccess() = default;

void MaintenanceAccess::grant() {
    MaintenanceMode = true;
    showMaintenanceMode();
}

void MaintenanceAccess::askPassword() {
    host_.window.setEnabled(false);
    password_->move(host_.window.screen()->availableGeometry().center() -
                    password_->rect().center());
    password_->show();
    password_->raise();
    password_->activateWindow();
}

void MaintenanceAccess::showMaintenanceMode() {
    // Visible while it lasts: the protected fields are open until the program ends.
    host_.window.setWindowTitle(QStringLiteral("Nivalis P 2012 — ") + tr("mode maintenance"));
    host_.ui.MenuMaintenance->setStyleSheet(
        QStringLiteral("QPushButton { color: #ffd54a; font-weight: bold; }"));
    host_.ui.MenuMaintenance->setToolTip(
        tr("Mode maintenance : les paramètres protégés peuvent être modifiés."));
    laboratoryButton_->setEnabled(true);
}

void MaintenanceAccess::openLaboratorySettings() {
    const QString path = installationFile_;
    // The dialog gets the writing and the error display as functions; path is captured by
    // reference, which holds because exec() returns before this method ends.
    LaboratoryDialog dialog(
        host_.installation,
        [&path](const Installation& laboratory) {
            return Installation::writeLaboratory(path, laboratory);
        },
        [this](const QString& text) { host_.dialogs.error(&host_.window, text); }, &host_.window,
        path);
    // The copy in memory changes only on acceptance; campaign window options built afterwards take
    // the new laboratory from it.
    if (dialog.exec() == QDialog::Accepted)
        host_.installation = dialog.settings();
}

} // namespace nivalis
