#include "homepanel.h"

#include "archive/archiving.h"
#include "archive/archivingqueue.h"
#include "figures/units.h"
#include "operations/operations.h"
#include "panelhost.h"
#include "readpanel.h"
#include "splashscreen.h"
#include "ui_formmain.h"
#include "windows/archiveoutputs.h"
#include "windows/archivewindow.h"
#include "windows/dialogs.h"

#include <QMouseEvent>
#include <QUrl>

namespace nivalis {

HomePanel::HomePanel(PanelHost& host, Launcher& launcher, ReadPanel& readPanel)
    : host_(host), launcher_(launcher), readPanel_(readPanel) {
    Ui::TFormMain& ui = host_.ui;
    ui.AdvSmoothLabel4->setText(host_.installation.webAddress);
    ui.AdvSmoothLabel4->installEventFilter(this);
    connect(ui.ButtonOuvrir, &QPushButton::clicked, this, &HomePanel::ButtonOuvrirClick);
    // A saved campaign needs no instrument: the home panel opens one too.
    connect(ui.ButtonOuvrirAccueil, &QPushButton::clicked, this, &HomePanel::ButtonOuvrirClick);
    connect(ui.ButtonArchive, &QPushButton::clicked, this, &HomePanel::ButtonArchiveClick);
    // The unit of the concentrations, a preference of the user's as the language is: in the
    // laboratory's row, above the flags.
    unit_ = new QComboBox(ui.PanelAccueil);
    unit_->setObjectName(QStringLiteral("ComboUnite"));
    for (const ConcentrationUnit unit : {ConcentrationUnit::BqPerM3, ConcentrationUnit::PciPerL})
        unit_->addItem(unitLabel(unit), int(unit));
    unit_->setCurrentIndex(unit_->findData(int(displayUnit())));
    unit_->setGeometry(415, 224, 86, 24);
    unit_->setToolTip(tr("Unité des concentrations affichées, des rapports et des classeurs ; "
                         "le fichier résultat reste en Bq/m³"));
    auto* unitCaption = new QLabel(tr("&Unité des concentrations :"), ui.PanelAccueil);
    unitCaption->setObjectName(QStringLiteral("LabelUnite"));
    unitCaption->setGeometry(160, 224, 249, 24);
    unitCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unitCaption->setBuddy(unit_);
    QWidget::setTabOrder(ui.ButtonLangueEn, unit_);
    connect(unit_, &QComboBox::currentIndexChanged, this, &HomePanel::chooseUnit);
}

bool HomePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_.ui.AdvSmoothLabel4 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        AdvSmoothLabel4Click();
    return QObject::eventFilter(watched, event);
}

void HomePanel::search() {
    Ui::TFormMain& ui = host_.ui;
    host_.showWaiting(tr("Recherche instrument en cours..."));
    const int r = host_.link.ChercheSonde();
    host_.splash.hide();
    const QString found = tr("      Instrument détecté sur ") + host_.link.port().portName() +
                          QStringLiteral("      ");
    if (r == -1) {
        // The ports the search could not open are named, with how to get them.
        host_.message((QStringList{noInstrumentText()} + refusalNotes(host_.link.refusedPorts()))
                          .join(QStringLiteral("\r\n")));
        ui.PanelInfoConnexion->setVisible(true);
        host_.showInstrument({});
    } else if (r != 0) {
        host_.message(found + QStringLiteral("\r\n") +
                      tr("   Tension pile trop faible. Remplacer la pile.   "));
        ui.PanelInfoConnexion->setVisible(true);
    } else {
        host_.message(found);
        ui.PanelInfoConnexion->setVisible(false);
    }
    if (r != -1)
        host_.showInstrument(host_.link.port().portName());
    ui.MegaMenu->setEnabled(true);
    reportInstallationProblem();
    offerRecovery();
}

void HomePanel::reportInstallationProblem() {
    // Once, after the first search: maintenance stays closed and the maker's address may be
    // blank, and the user learns why.
    if (installationProblemReported_)
        return;
    installationProblemReported_ = true;
    if (!host_.installation.problem.isEmpty())
        host_.dialogs.error(&host_.window, host_.installation.problem);
    // A setting written by hand that cannot be read is not applied: the laboratory learns it
    // before any report is made without it.
    if (!host_.installation.unreadable.isEmpty())
        host_.dialogs.error(&host_.window, host_.installation.unreadable.join(u'\n'));
}

void HomePanel::offerRecovery() {
    // Once, after the first search: what an earlier run downloaded and never saved.
    if (recoveryOffered_)
        return;
    recoveryOffered_ = true;
    if (const QString archived = archivePending(host_.installation.archive); !archived.isEmpty())
        host_.message(archived);
    const std::optional<RecoveryFile::Content> kept = host_.recovery.read();
    if (!kept)
        return;
    // Into the archive whatever the answer: the copy may be all that is left of the download.
    host_.archiving.add(host_.installation.archive, downloadResultOf(*kept), kept->header,
                        kept->lines);
    const QString question =
        tr("     Mesures téléchargées et non enregistrées : %1      ").arg(kept->lines.size()) +
        QStringLiteral("\r\n") +
        tr("     Les restaurer dans la lecture ?", nullptr, int(kept->lines.size()));
    // "Non" leaves the measurements to the archive alone: restoring them is what Return does.
    if (host_.dialogs.question(&host_.window, question, QuestionYes) != QuestionYes) {
        host_.recovery.remove();
        return;
    }
    readPanel_.restore(*kept);
}

void HomePanel::AdvSmoothLabel4Click() {
    if (!host_.installation.webAddress.isEmpty())
        launcher_.openUrl(QUrl(host_.installation.webAddress));
}

void HomePanel::chooseUnit(int index) {
    const auto unit = ConcentrationUnit(unit_->itemData(index).toInt());
    setDisplayUnit(unit);
    if (const Outcome kept = writeUnitPreference(unit); !kept)
        host_.dialogs.error(&host_.window,
                            tr("L'unité choisie vaut jusqu'à la fermeture du programme, mais "
                               "n'a pas été enregistrée : %1.")
                                .arg(kept.reason()));
}

void HomePanel::ButtonOuvrirClick() {
    // Not inside a search's wait: one thing at a time, as for every other button.
    if (host_.busy())
        return;
    const std::optional<Campaign> campaign =
        openResultFileInteractively(&host_.window, &host_.dialogs);
    if (!campaign)
        return;
    CampaignWindowOptions options = host_.campaignWindowOptions();
    // A file of a campaign the archive holds is that campaign: its details, its reports
    // numbered. An archive out of reach leaves the file as it is.
    Archive archive(host_.installation.archive, host_.regional);
    if (archive.open()) {
        if (const std::optional<qint64> id = archivedCampaignOf(archive, *campaign)) {
            const std::optional<ArchivedCampaign> held = archive.campaign(*id);
            const std::optional<ArchivedDownload> download =
                held ? archive.download(*id) : std::nullopt;
            if (download) {
                useArchivedCampaign(options, host_.installation.archive, host_.regional, *id,
                                    held->details);
                // A report issued is of the archive's raw data: only when the file holds them
                // all, else the report would not be of what the window shows.
                if (download->measurements != campaign->measurements)
                    options.issueReport = {};
            }
        }
    }
    openCampaignWindow(*campaign, &host_.window, options);
}

// The archive needs no instrument: its window is one of its own, kept until the program ends.
void HomePanel::ButtonArchiveClick() {
    if (!archiveWindow_)
        archiveWindow_ =
            new ArchiveWindow(host_.installation.archive, host_.regional, host_.dialogs,
                              host_.campaignWindowOptions(), &host_.window);
    else
        archiveWindow_->refresh();
    archiveWindow_->setMaintenancePassword(host_.installation.maintenancePassword);
    archiveWindow_->setCalibrationInterval(host_.installation.calibrationIntervalMonths);
    archiveWindow_->show();
    archiveWindow_->raise();
}

} // namespace nivalis
