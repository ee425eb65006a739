#include "panelhost.h"

#include "archive/archiving.h"
#include "figures/protocol.h"
#include "figures/seasonal.h"
#include "formats/fieldnames.h"
#include "link/link.h"
#include "pictures.h"
#include "splashscreen.h"
#include "ui_formmain.h"
#include "windows/dialogs.h"

namespace nivalis {

int typeEntry(int TypeIndex) {
    return TypeIndex == 0 || TypeIndex == 1 ? TypeIndex : -1;
}

PanelHost::PanelHost(QWidget& window, Ui::TFormMain& ui, Link& link, Dialogs& dialogs,
                     SplashScreen& splash, ArchivingQueue& archiving, const Regional& regional,
                     Installation installation, const QString& recoveryPath)
    : window(window), ui(ui), link(link), dialogs(dialogs), splash(splash), archiving(archiving),
      regional(regional), installation(std::move(installation)), recovery(recoveryPath) {
    // Below the panels, where every panel shows it: the message of the search closes.
    instrument_ = new QLabel(&window);
    instrument_->setObjectName(QStringLiteral("LabelInstrument"));
    instrument_->setGeometry(16, 338, 493, 22);
    instrument_->setStyleSheet(QStringLiteral("color: #5f6b7a;"));
    instrument_->setTextFormat(Qt::PlainText);
}

void PanelHost::showInstrument(const QString& port) {
    const bool connected = !port.isEmpty();
    ui.Image3->setPixmap(productPicture(ui.Image3->size(), connected));
    instrument_->setText(connected ? tr("Sonde reliée sur le port %1").arg(port)
                                   : tr("Aucune sonde reliée : branchez-la, puis « Connexion »"));
}

bool PanelHost::busy() const {
    return link.isBusy();
}

void PanelHost::AfficheInfo(const QString& texte) {
    splash.setStatus(texte);
}

void PanelHost::showWaiting(const QString& status) {
    AfficheInfo(status);
    splash.setProgress(0, 0);
    splash.showOver(&window);
}

void PanelHost::message(const QString& text) {
    if (showingMessage_) {
        heldMessages_ << text;
        return;
    }
    showingMessage_ = true;
    dialogs.information(&window, text);
    while (!heldMessages_.isEmpty())
        dialogs.information(&window, heldMessages_.takeFirst());
    showingMessage_ = false;
}

void PanelHost::reportPortError(const QString& text) {
    // Each caller then ends as after a wake-up that got no answer.
    splash.hide();
    window.setEnabled(true);
    dialogs.error(&window, text);
}

void PanelHost::hidePanels() {
    // Focus left inside a panel being hidden would wander into the next visible field, where
    // it could freeze the live clock.
    if (QWidget* focused = window.focusWidget())
        focused->clearFocus();
    for (QWidget* panel :
         {ui.PanelAccueil, ui.PanelLecture, ui.PanelInitialisation, ui.PanelHeader})
        panel->hide();
}

void PanelHost::endOnUnansweredWakeUp() {
    ui.PanelAccueil->show();
    ui.MegaMenu->setEnabled(false);
    ui.PanelInfoConnexion->setVisible(true);
    showInstrument({});
}

QString PanelHost::refusedEntry(const EncodeError& error) {
    // The field, what is wrong with the entry (the character the instrument cannot write, the
    // value out of range), then the form the entry must take.
    return tr("     Valeur incorrecte : %1      ").arg(fieldName(error.field())) +
           QStringLiteral("\r\n     ") + error.detail() + QStringLiteral("      \r\n") +
           tr("     Forme attendue : %1      ").arg(expectedForm(error.field()));
}

CampaignWindowOptions PanelHost::campaignWindowOptions() {
    CampaignWindowOptions options{installation.referenceLevel, &dialogs, {}};
    options.details.laboratoryName = installation.laboratoryName;
    options.details.laboratoryAddress = installation.laboratoryAddress;
    options.details.laboratoryLogo = installation.laboratoryLogo;
    options.details.approver = installation.laboratoryApprover;
    options.signingCertificate = installation.laboratorySigningCertificate;
    options.laboratoryCalibrationUncertainty = installation.calibrationUncertainty;
    options.calibrationRegister = calibrationRegisterOf(installation.archive);
    options.occupancy = installation.laboratoryOccupancy;
    options.reportPrefix = installation.laboratoryReportPrefix;
    options.validityRules = installation.validity;
    options.calibrationDue = calibrationDueLookupOf(installation.archive);
    // Read again at each window, so that a table the laboratory just added is offered.
    const QString file = installation.file;
    options.seasonalTables = seasonalTables(file.isEmpty() ? QString() : seasonalFolderOf(file));
    options.protocols = protocolRuleSets(file.isEmpty() ? QString() : protocolFolderOf(file));
    return options;
}

} // namespace nivalis
