#include "formmain.h"

#include "access.h"
#include "app/programlayout.h"
#include "archive/archiving.h"
#include "archivewindow.h"
#include "campaign/campaignwindow.h"
#include "campaign/labels.h"
#include "campaign/laboratorydialog.h"
#include "campaign/units.h"
#include "dialogs.h"
#include "formats/fieldnames.h"
#include "formpassword.h"
#include "operations/keeping.h"
#include "operations/operations.h"
#include "pictures.h"
#include "splashscreen.h"
#include "ui_formmain.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QScreen>
#include <QUrl>

namespace nivalis {

namespace {

// The locale identifier a flag button stands for.
const char* const tagProperty = "Tag";
constexpr int autoConnectMs = 10;
constexpr int liveClockMs = 1000;
constexpr int displayIntervalMs = 100;

// The list entry of a type index: 0 "Corvane MC", 1 "Nivalis P", none for any other value.
int typeEntry(int TypeIndex) {
    return TypeIndex == 0 || TypeIndex == 1 ? TypeIndex : -1;
}

void placeCube(const QLabel* label, QLabel* cube) {
    const QString text = label->text();
    const qsizetype gap = text.indexOf(QStringLiteral("m /"));
    // A language that writes the unit whole needs no raised figure.
    if (gap < 0) {
        cube->hide();
        return;
    }
    const int x = label->x() + label->contentsRect().left() +
                  label->fontMetrics().horizontalAdvance(text.left(gap + 1));
    cube->move(x, cube->y());
}

QString clockNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

TFormMain::TFormMain(const ShellContext& context)
    : StartDirectory(startDirectory()), ui(std::make_unique<Ui::TFormMain>()), link_(context.link),
      dialogs_(context.dialogs), launcher_(context.launcher), programFile_(context.programFile),
      regional_(context.regional),
      settings_(ProgramLayout(context.programFile).settingsDirectory(StartDirectory)),
      installation_(Installation::read(ProgramLayout(context.programFile).installationFile())),
      recovery_(context.recoveryPath) {
    LanguageId = settings_.readLanguage();
    // The module must be active before the window's texts are set up.
    if (!language_.load(programFile_, LanguageId))
        language_.loadQtFrench();
    setDisplayUnit(readUnitPreference());
    ui->setupUi(this);

    ui->ButtonLangueEn->setProperty(tagProperty, LanguageEnglish);
    ui->ButtonLangueFr->setProperty(tagProperty, LanguageFrench);
    // The raised "3" of the coefficient's unit in the gap after its "m", wherever the
    // language and the font put it.
    placeCube(ui->LabelCoefLecture, ui->LabelCubeLecture);
    placeCube(ui->LabelCoefHeaderActuel, ui->Label15);
    placeCube(ui->LabelCoefHeaderTransfert, ui->Label18);
    setFixedSize(540, 376);
    for (QWidget* panel :
         {ui->PanelAccueil, ui->PanelLecture, ui->PanelInitialisation, ui->PanelHeader}) {
        panel->setGeometry(8, 41, 505, 288);
        panel->installEventFilter(this);
    }
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    ui->MegaMenu->setEnabled(false);
    ui->AdvSmoothLabel4->setText(installation_.webAddress);
    ui->EditCoefHeaderTransfert->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
    setUpLook();

    splash_ = std::make_unique<SplashScreen>();
    password_ = std::make_unique<TFormPassword>(installation_.maintenancePassword, dialogs_);
    connectControls();
    hidePanels();
    ui->PanelAccueil->show();

    TimerAutoConnect.setSingleShot(true);
    TimerAutoConnect.setInterval(autoConnectMs);
    TimerHorloge.setInterval(liveClockMs);
    TimerAutoConnect.start();
    connect(&archiving_, &ArchivingQueue::archived, this, [this](const ArchivingReport& report) {
        if (report.archived)
            archivedId_ = report.id;
        if (!report.message.isEmpty())
            message(report.message);
    });
}

TFormMain::~TFormMain() = default;

void TFormMain::setUpLook() {
    setUpAccess(*ui);
    ui->EditCommentsHeaderTransfert->setPlaceholderText(expectedForm(EncodeError::Field::Comment));
    ui->EditCommentsHeaderTransfert->setToolTip(expectedForm(EncodeError::Field::Comment));
    ui->EditBDFHeaderTransfert->setToolTip(tr("0,0 à 25,5 ; la virgule ou le point"));
    ui->MemoLecture->setHeadings({labels::dateAndTime(), labels::battery(), labels::rate(),
                                  labels::concentration(), labels::shock(), labels::batteryFault(),
                                  labels::impulses()});
    ui->Image3->setPixmap(productPicture(ui->Image3->size()));
    ui->Image1->setPixmap(arrowPicture(ui->Image1->size()));
    ui->Image2->setPixmap(arrowPicture(ui->Image2->size()));
    ui->ImageConnexion->setPixmap(connectionPicture(ui->ImageConnexion->size()));
    ui->ButtonLangueFr->setIcon(frenchFlag(ui->ButtonLangueFr->iconSize()));
    ui->ButtonLangueEn->setIcon(britishFlag(ui->ButtonLangueEn->iconSize()));
    ui->AdvSmoothLabel1->setStyleSheet(QStringLiteral("color: #1d4f7a;"));
    ui->AdvSmoothLabel2->setStyleSheet(QStringLiteral("color: #555555;"));
    ui->AdvSmoothLabel4->setStyleSheet(
        QStringLiteral("color: #1a5fb4; text-decoration: underline;"));
    // Disabled fields stay readable: they are how the read panel shows the instrument's values.
    setStyleSheet(QStringLiteral(
        "#PanelAccueil, #PanelLecture, #PanelInitialisation, #PanelHeader { background: white; }"
        "QLineEdit:disabled, QComboBox:disabled { color: #3c3c3c; }"));
    ui->PanelInfoConnexion->setStyleSheet(
        QStringLiteral("#PanelInfoConnexion { background: #eef4fa; border: 1px solid #8fb3d3;"
                       " border-radius: 12px; }"));
}

void TFormMain::connectControls() {
    ui->MegaMenu->attachEntries();
    connect(ui->MegaMenu, &MegaMenu::MenuItemClick, this, &TFormMain::MegaMenuMenuItemClick);
    connect(&TimerAutoConnect, &QTimer::timeout, this, &TFormMain::TimerAutoConnectTimer);
    connect(&TimerHorloge, &QTimer::timeout, this, &TFormMain::TimerHorlogeTimer);
    connect(ui->ButtonConnexion, &QPushButton::clicked, this, &TFormMain::ButtonConnexionClick);
    for (QAbstractButton* flag : {ui->ButtonLangueFr, ui->ButtonLangueEn})
        connect(flag, &QPushButton::clicked, this, [this, flag] { ButtonLangueClick(flag); });
    connect(ui->ButtonLecture, &QPushButton::clicked, this, &TFormMain::ButtonLectureClick);
    connect(ui->ButtonSauver, &QPushButton::clicked, this, &TFormMain::ButtonSauverClick);
    connect(ui->ButtonGraphique, &QPushButton::clicked, this, &TFormMain::ButtonGraphiqueClick);
    connect(ui->ButtonOuvrir, &QPushButton::clicked, this, &TFormMain::ButtonOuvrirClick);
    // A saved campaign needs no instrument: the home panel opens one too.
    connect(ui->ButtonOuvrirAccueil, &QPushButton::clicked, this, &TFormMain::ButtonOuvrirClick);
    connect(ui->ButtonArchive, &QPushButton::clicked, this, &TFormMain::ButtonArchiveClick);
    // The laboratory the reports name, behind the maintenance password: under the picture of
    // the home panel, open once maintenance mode is.
    laboratoryButton_ = new QPushButton(tr("Laboratoire…"), ui->PanelAccueil);
    laboratoryButton_->setObjectName(QStringLiteral("ButtonLaboratoire"));
    laboratoryButton_->setGeometry(12, 224, 136, 24);
    laboratoryButton_->setToolTip(
        tr("Nom, adresse, logo et approbateur des rapports : en mode maintenance"));
    laboratoryButton_->setEnabled(MaintenanceMode);
    connect(laboratoryButton_, &QPushButton::clicked, this, &TFormMain::openLaboratorySettings);
    // The unit of the concentrations, a preference of the user's as the language is: in the
    // laboratory's row, above the flags.
    unit_ = new QComboBox(ui->PanelAccueil);
    unit_->setObjectName(QStringLiteral("ComboUnite"));
    for (const ConcentrationUnit unit : {ConcentrationUnit::BqPerM3, ConcentrationUnit::PciPerL})
        unit_->addItem(unitLabel(unit), int(unit));
    unit_->setCurrentIndex(unit_->findData(int(displayUnit())));
    unit_->setGeometry(415, 224, 86, 24);
    unit_->setToolTip(tr("Unité des concentrations affichées, des rapports et des classeurs ; "
                         "le fichier résultat reste en Bq/m³"));
    auto* unitCaption = new QLabel(tr("&Unité des concentrations :"), ui->PanelAccueil);
    unitCaption->setObjectName(QStringLiteral("LabelUnite"));
    unitCaption->setGeometry(160, 224, 249, 24);
    unitCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unitCaption->setBuddy(unit_);
    QWidget::setTabOrder(ui->ButtonLangueEn, unit_);
    connect(unit_, &QComboBox::currentIndexChanged, this, &TFormMain::chooseUnit);
    for (QAbstractButton* button : {ui->ButtonModifier, ui->ButtonConserver})
        connect(button, &QPushButton::clicked, this,
                [this, button] { ButtonHorlogeClick(button); });
    connect(ui->ButtonInit, &QPushButton::clicked, this, &TFormMain::ButtonInitClick);
    ui->AdvSmoothLabel4->installEventFilter(this);
    ui->EditHorlogeInitTransfert->installEventFilter(this);
    connect(password_.get(), &TFormPassword::maintenanceGranted, this, [this] {
        MaintenanceMode = true;
        showMaintenanceMode();
    });
    connect(password_.get(), &TFormPassword::closed, this, [this] {
        setEnabled(true);
        ui->PanelAccueil->show();
    });
}

bool TFormMain::busy() const {
    return link_.isBusy();
}

// Panels -------------------------------------------------------------------------------------

void TFormMain::hidePanels() {
    // Focus left inside a panel being hidden would wander into the next visible field, where
    // it could freeze the live clock.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    for (QWidget* panel :
         {ui->PanelAccueil, ui->PanelLecture, ui->PanelInitialisation, ui->PanelHeader})
        panel->hide();
}

void TFormMain::updateWaitingPicture() {
    const bool anyPanel =
        ui->PanelAccueil->isVisibleTo(this) || ui->PanelLecture->isVisibleTo(this) ||
        ui->PanelInitialisation->isVisibleTo(this) || ui->PanelHeader->isVisibleTo(this);
    ui->ImageWait->setVisible(!anyPanel);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::ShowToParent || type == QEvent::HideToParent) && watched->parent() == this)
        updateWaitingPicture();
    if (watched == ui->AdvSmoothLabel4 && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        AdvSmoothLabel4Click();
    if (watched == ui->EditHorlogeInitTransfert && type == QEvent::FocusIn) {
        // Only the user entering the field freezes the clock (EditHorlogeInitTransfertEnter).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            LiveClock = false;
    }
    return QWidget::eventFilter(watched, event);
}

// Messages -----------------------------------------------------------------------------------

void TFormMain::AfficheInfo(const QString& texte) {
    splash_->setStatus(texte);
}

void TFormMain::message(const QString& text) {
    if (showingMessage_) {
        heldMessages_ << text;
        return;
    }
    showingMessage_ = true;
    dialogs_.information(this, text);
    while (!heldMessages_.isEmpty())
        dialogs_.information(this, heldMessages_.takeFirst());
    showingMessage_ = false;
}

void TFormMain::endOnUnansweredWakeUp() {
    ui->PanelAccueil->show();
    ui->MegaMenu->setEnabled(false);
    ui->PanelInfoConnexion->setVisible(true);
}

void TFormMain::reportPortError(const QString& text) {
    // The operation has already closed the port; each caller then ends as after a wake-up that
    // got no answer.
    splash_->hide();
    setEnabled(true);
    dialogs_.error(this, text);
}

// Search -------------------------------------------------------------------------------------

void TFormMain::TimerAutoConnectTimer() {
    TimerAutoConnect.stop();
    if (busy())
        return;
    AfficheInfo(tr("Recherche instrument en cours..."));
    splash_->setProgress(0, 0);
    splash_->showOver(this);
    const int r = searchInstrument(link_);
    splash_->hide();
    const QString found =
        tr("      Instrument détecté sur ") + link_.port().portName() + QStringLiteral("      ");
    if (r == -1) {
        // The ports the search could not open are named, with how to get them.
        message((QStringList{noInstrumentText()} + refusalNotes(link_.refusedPorts()))
                    .join(QStringLiteral("\r\n")));
        ui->PanelInfoConnexion->setVisible(true);
    } else if (r != 0) {
        message(found + QStringLiteral("\r\n") +
                tr("   Tension pile trop faible. Remplacer la pile.   "));
        ui->PanelInfoConnexion->setVisible(true);
    } else {
        message(found);
        ui->PanelInfoConnexion->setVisible(false);
    }
    ui->MegaMenu->setEnabled(true);
    reportInstallationProblem();
    offerRecovery();
}

void TFormMain::reportInstallationProblem() {
    // Once, after the first search: maintenance stays closed and the maker's address may be
    // blank, and the user learns why.
    if (installationProblemReported_ || installation_.problem.isEmpty())
        return;
    installationProblemReported_ = true;
    dialogs_.error(this, installation_.problem);
}

void TFormMain::offerRecovery() {
    // Once, after the first search: what an earlier run downloaded and never saved.
    if (recoveryOffered_)
        return;
    recoveryOffered_ = true;
    if (const QString archived = archivePending(installation_.archive); !archived.isEmpty())
        message(archived);
    const std::optional<RecoveryFile::Content> kept = recovery_.read();
    if (!kept)
        return;
    // Into the archive whatever the answer: the copy may be all that is left of the download.
    archiving_.add(installation_.archive, downloadResultOf(*kept), kept->header, kept->lines);
    const QString question =
        tr("     Mesures téléchargées et non enregistrées : %1      ").arg(kept->lines.size()) +
        QStringLiteral("\r\n") +
        tr("     Les restaurer dans la lecture ?", nullptr, int(kept->lines.size()));
    // "Non" leaves the measurements to the archive alone: restoring them is what Return does.
    if (dialogs_.question(this, question, QuestionYes) != QuestionYes) {
        recovery_.remove();
        return;
    }
    header_ = kept->header;
    listHeader_ = kept->header;
    listDownload_.reset();
    lines_ = kept->lines;
    DataUnsaved = true;
    showHeaderOnReadPanel();
    ui->EditNombreLecture->setText(header_.MeasurementCount);
    ui->MemoLecture->setLines(lines_);
    ui->ButtonSauver->setEnabled(true);
    ui->ButtonGraphique->setEnabled(true);
    hidePanels();
    ui->PanelLecture->show();
}

void TFormMain::ButtonConnexionClick() {
    // A press while a search runs starts no second search.
    if (busy())
        return;
    TimerAutoConnect.start();
}

// Menu ---------------------------------------------------------------------------------------

void TFormMain::MegaMenuMenuItemClick(int ItemIndex) {
    if (busy())
        return;
    hidePanels();
    int entry = ItemIndex;
    bool parametersRead = true;
    if (entry == 1 || entry == 2) {
        int wake = -1;
        try {
            wake = entry == 1 ? readParameters(link_, regional_, header_, &parametersRead)
                              : readClock(link_, QDate::currentDate().year(), ClockText);
        } catch (const PortError& failure) {
            endOnUnansweredWakeUp();
            reportPortError(portErrorMessage(failure));
            return;
        }
        if (wake != 0) {
            entry = 0;
            ui->MegaMenu->setEnabled(false);
            ui->PanelInfoConnexion->setVisible(true);
            message(tr("     La sonde ne répond pas      "));
        }
    }
    switch (entry) {
    case 0:
        ui->PanelAccueil->show();
        break;
    case 1:
        ui->PanelLecture->show();
        showHeaderOnReadPanel();
        if (!parametersRead)
            message(tr("     Les paramètres de la sonde n'ont pas pu être lus      "));
        break;
    case 2:
        ui->PanelInitialisation->show();
        rememberInstrumentClock(ClockText);
        ui->EditHorlogeInitActuel->setText(ClockText);
        ui->EditHorlogeInitTransfert->setText(clockNow());
        TimerHorloge.start();
        LiveClock = true;
        break;
    case 3: {
        int result = -1;
        try {
            // One click must not end a campaign: the user learns what the stop does first.
            const HeldMeasurements held = measurementsHeld(link_, regional_);
            if (held.wake == 0 && !confirmStop(held)) {
                ui->PanelAccueil->show();
                return;
            }
            result = held.wake == 0 ? ArretSonde(link_) : -1;
        } catch (const PortError& failure) {
            ui->PanelAccueil->show();
            reportPortError(portErrorMessage(failure));
            return;
        }
        message(result == -1  ? tr("    La sonde ne répond pas     ")
                : result == 1 ? tr("     Erreur de communication      ")
                              : tr("    L'instrument a été arrêté     "));
        ui->PanelAccueil->show();
        break;
    }
    case 4:
        askPasswordWindow();
        break;
    default:
        break;
    }
}

void TFormMain::openLaboratorySettings() {
    const QString path = ProgramLayout(programFile_).installationFile();
    LaboratoryDialog dialog(
        installation_,
        [&path](const Installation& laboratory) {
            return Installation::writeLaboratory(path, laboratory);
        },
        [this](const QString& text) { dialogs_.error(this, text); }, this);
    if (dialog.exec() == QDialog::Accepted)
        installation_ = dialog.settings();
}

void TFormMain::chooseUnit(int index) {
    const auto unit = ConcentrationUnit(unit_->itemData(index).toInt());
    setDisplayUnit(unit);
    if (const Outcome kept = writeUnitPreference(unit); !kept)
        dialogs_.error(this, tr("L'unité choisie vaut jusqu'à la fermeture du programme, mais n'a "
                                "pas été enregistrée : %1.")
                                 .arg(kept.reason()));
}

void TFormMain::askPasswordWindow() {
    setEnabled(false);
    password_->move(screen()->availableGeometry().center() - password_->rect().center());
    password_->show();
    password_->raise();
    password_->activateWindow();
}

void TFormMain::showHeaderOnReadPanel() {
    ui->EditCoefLecture->setText(header_.Coefficient);
    ui->EditBDFLecture->setText(header_.Background);
    ui->EditTBLecture->setText(header_.BackgroundTime);
    ui->EditNumeroLecture->setText(header_.Number);
    ui->EditTypeLecture->setCurrentIndex(typeEntry(header_.TypeIndex));
    ui->EditDateDebutLecture->setText(header_.StartDateTime);
    ui->EditDateMaintLecture->setText(header_.MaintenanceDate);
    ui->EditPeriodeLecture->setText(header_.Period);
    ui->EditCommentsLecture->setText(header_.Comment);
    showListCampaign();
}

namespace {
// Two blocks of one campaign: the same settings and start, whatever the count read with them.
bool sameCampaign(InstrumentHeader a, InstrumentHeader b) {
    a.MeasurementCount.clear();
    b.MeasurementCount.clear();
    return a == b;
}
} // namespace

void TFormMain::rememberInstrumentClock(const QString& clockText) {
    const QDateTime clock = QDateTime::fromString(clockText, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    instrumentClockAhead_ =
        clock.isValid() ? std::optional(QDateTime::currentDateTime().secsTo(clock)) : std::nullopt;
}

QString TFormMain::startOnWhichClock(const QString& start) const {
    // The start is the PC's time; the records will carry the instrument's. When the two clocks
    // differ, the user learns where the campaign starts on each.
    constexpr qint64 SameClockSecs = 60;
    const QDateTime pcStart = QDateTime::fromString(start, QStringLiteral("HH:mm dd/MM/yyyy"));
    if (!instrumentClockAhead_ || std::abs(*instrumentClockAhead_) <= SameClockSecs ||
        !pcStart.isValid())
        return {};
    return QStringLiteral("\r\n") +
           tr("     Début de la campagne : %1 à l'horloge du PC, %2 à celle de la sonde.      ")
               .arg(start, pcStart.addSecs(*instrumentClockAhead_)
                               .toString(QStringLiteral("HH:mm dd/MM/yyyy")));
}

void TFormMain::showMaintenanceMode() {
    // Visible while it lasts: the protected fields are open until the program ends.
    setWindowTitle(QStringLiteral("Nivalis P 2012 — ") + tr("mode maintenance"));
    ui->MenuMaintenance->setStyleSheet(
        QStringLiteral("QPushButton { color: #ffd54a; font-weight: bold; }"));
    ui->MenuMaintenance->setToolTip(
        tr("Mode maintenance : les paramètres protégés peuvent être modifiés."));
    laboratoryButton_->setEnabled(true);
}

QString TFormMain::refusedEntry(const EncodeError& error) const {
    // The field, what is wrong with the entry (the character the instrument cannot write, the
    // value out of range), then the form the entry must take.
    return tr("     Valeur incorrecte : %1      ").arg(fieldName(error.field())) +
           QStringLiteral("\r\n     ") + error.detail() + QStringLiteral("      \r\n") +
           tr("     Forme attendue : %1      ").arg(expectedForm(error.field()));
}

void TFormMain::showListCampaign() {
    // The lines keep the block of their own download: once a newer block is shown above them,
    // the panel says which campaign they come from.
    const bool otherCampaign = !lines_.isEmpty() && !sameCampaign(listHeader_, header_);
    ui->LabelCampagneLecture->setVisible(otherCampaign);
    if (!otherCampaign)
        return;
    ui->LabelCampagneLecture->setText(
        tr("Mesures de la campagne du %1").arg(listHeader_.StartDateTime));
    ui->LabelCampagneLecture->setToolTip(
        tr("Les mesures affichées appartiennent à la campagne commencée le %1 (sonde n° %2, "
           "période %3 mn), pas à celle des paramètres affichés. Elles seront enregistrées avec "
           "les paramètres de leur campagne.")
            .arg(listHeader_.StartDateTime, listHeader_.Number, listHeader_.Period));
}

// Language and web link ----------------------------------------------------------------------

void TFormMain::ButtonLangueClick(QAbstractButton* Sender) {
    // A restart in the middle of an exchange would leave it waiting forever.
    if (busy())
        return;
    const int v = Sender->property(tagProperty).toInt();
    if (v == LanguageId)
        return;
    // The restart offers the unsaved lines again, from their recovery copy.
    if (DataUnsaved &&
        dialogs_.question(
            this,
            tr("     Les données n'ont pas été sauvées.      ") + QStringLiteral("\r\n") +
                tr("     Le logiciel va redémarrer dans l'autre langue et proposera de les "
                   "restaurer.      ") +
                QStringLiteral("\r\n") + tr("     Changer de langue maintenant ?"),
            QuestionNo) != QuestionYes)
        return;
    LanguageId = v;
    if (!settings_.writeLanguage(v)) {
        dialogs_.error(this, tr("Impossible d'écrire dans %1").arg(settings_.path()));
        return;
    }
    if (!launcher_.startProgram(programFile_, StartDirectory)) {
        dialogs_.error(this, tr("Impossible de relancer le programme %1").arg(programFile_));
        return;
    }
    terminating_ = true;
    launcher_.terminate();
}

void TFormMain::AdvSmoothLabel4Click() {
    if (!installation_.webAddress.isEmpty())
        launcher_.openUrl(QUrl(installation_.webAddress));
}

// Closing ------------------------------------------------------------------------------------

bool TFormMain::FormCloseQuery() {
    if (!DataUnsaved)
        return true;
    // "Oui" drops the measurements: Return keeps them.
    return dialogs_.question(this,
                             tr("     Les données n'ont pas été sauvées.      ") +
                                 QStringLiteral("\r\n") +
                                 tr("     Quitter tout de même le logiciel ?"),
                             QuestionNo) == QuestionYes;
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // Closing in the middle of an exchange would end the program inside its wait.
    if (!terminating_ && (busy() || !FormCloseQuery())) {
        event->ignore();
        return;
    }
    password_->hide();
    // Leaving with unsaved lines on purpose gives them up; a language switch keeps them.
    if (!terminating_)
        recovery_.remove();
    event->accept();
}

// Download and result file -------------------------------------------------------------------

void TFormMain::ButtonLectureClick() {
    if (busy())
        return;
    setEnabled(false);
    AfficheInfo(tr("Lecture en cours"));
    splash_->setProgress(0, 0);
    splash_->showOver(this);

    // The memo and the progress are brought up to date a few times a second: redrawing them
    // for every reply would cost more than the download itself on a long campaign.
    QElapsedTimer sinceShown;
    sinceShown.start();
    QStringList notShown;
    int linesRead = 0;
    QString announced;
    auto showProgress = [&] {
        if (!notShown.isEmpty())
            ui->MemoLecture->appendLines(notShown);
        notShown.clear();
        if (!announced.isEmpty()) {
            AfficheInfo(tr("Lecture en cours : %1/%2 mesures").arg(linesRead).arg(announced));
            splash_->setProgress(linesRead, announced.toInt());
        }
        sinceShown.restart();
    };
    // "Annuler" ends the download at its next reply, as an interrupted one: a full memory takes
    // some twelve minutes at 9600 baud.
    bool cancelRequested = false;
    splash_->setCancellable(true);
    const QMetaObject::Connection cancel = connect(splash_.get(), &SplashScreen::cancelRequested,
                                                   this, [&] { cancelRequested = true; });
    const auto endCancellable = qScopeGuard([&] {
        disconnect(cancel);
        splash_->setCancellable(false);
    });
    KeepingSteps steps;
    DownloadCallbacks& callbacks = steps.display;
    callbacks.cancelled = [&] { return cancelRequested; };
    bool linesReplaced = false;
    callbacks.linesCleared = [this, &linesReplaced] {
        linesReplaced = true;
        listDownload_.reset();
        ui->MemoLecture->clear();
        ui->ButtonGraphique->setEnabled(false);
    };
    callbacks.headerRead = [this](const InstrumentHeader& block, const QByteArray&) {
        header_ = block;
        showHeaderOnReadPanel();
    };
    callbacks.countRead = [&](const QString& count) {
        ui->EditNombreLecture->setText(count);
        header_.MeasurementCount = count;
    };
    callbacks.linesAdded = [&](const QStringList& newLines, QByteArrayView) {
        notShown += newLines;
    };
    callbacks.progress = [&](int lines, const QString& count) {
        linesRead = lines;
        announced = count;
        if (sinceShown.elapsed() >= displayIntervalMs)
            showProgress();
    };

    ++downloads_;
    archivedId_.reset();
    // Archived on the queue's thread: the lines are the user's at once, whatever the database.
    steps.archive = [this](const DownloadResult& result, const InstrumentHeader& block,
                           const QStringList& lines) {
        archiving_.add(installation_.archive, result, block, lines);
        return QString();
    };
    // A copy that cannot be written does not stop the download: the user is told at its end.
    const KeptDownload kept =
        keepDownload(link_, regional_, {listHeader_, lines_, DataUnsaved}, recovery_, steps);
    showProgress();
    if (linesReplaced && !kept.portError)
        listDownload_ = kept.result;
    if (kept.portError) {
        reportPortError(withRecoveryWarning(portErrorMessage(*kept.portError), kept.copyFailed));
        ui->ButtonSauver->setEnabled(true);
        ui->ButtonGraphique->setEnabled(!lines_.isEmpty());
        return;
    }
    setEnabled(true);
    splash_->hide();
    message(withRecoveryWarning(downloadMessage(kept.result), kept.copyFailed));
    ui->ButtonSauver->setEnabled(true);
    ui->ButtonGraphique->setEnabled(!lines_.isEmpty());
}

QString TFormMain::withRecoveryWarning(const QString& text, bool recoveryFailed) const {
    if (!recoveryFailed)
        return text;
    return text + QStringLiteral("\r\n") +
           tr("Attention : la copie de secours %1 n'a pas pu être écrite ; enregistrez les "
              "mesures avant de quitter le programme.")
               .arg(QDir::toNativeSeparators(recovery_.path()));
}

QString TFormMain::downloadMessage(const DownloadResult& result) const {
    switch (result.outcome) {
    case DownloadOutcome::NoAnswer:
        return tr("     La sonde ne répond pas      ");
    case DownloadOutcome::NoParameters:
        return tr("     Les paramètres de la sonde n'ont pas pu être lus      ");
    case DownloadOutcome::NoMeasurement:
        return tr("  Aucune mesure en mémoire  ");
    case DownloadOutcome::Complete:
        // Erased slots are said after the usual words.
        return (QStringList{tr("     Lecture terminée      ")} + downloadWarnings(result))
            .join(QStringLiteral("\r\n"));
    case DownloadOutcome::Incomplete:
    case DownloadOutcome::Inconsistent:
        break;
    }
    // The lines received stay, ready to be saved; the user learns what they lack.
    QStringList text = downloadWarnings(result);
    if (result.received > 0)
        text << tr("Les mesures reçues peuvent être enregistrées.");
    return text.join(QStringLiteral("\r\n"));
}

CampaignWindowOptions TFormMain::campaignWindowOptions() {
    CampaignWindowOptions options{installation_.referenceLevel, &dialogs_, {}};
    options.details.laboratoryName = installation_.laboratoryName;
    options.details.laboratoryAddress = installation_.laboratoryAddress;
    options.details.laboratoryLogo = installation_.laboratoryLogo;
    options.details.approver = installation_.laboratoryApprover;
    options.laboratoryCalibrationUncertainty = installation_.calibrationUncertainty;
    options.calibrationRegister = calibrationRegisterOf(installation_.archive);
    options.occupancy = installation_.laboratoryOccupancy;
    return options;
}

void TFormMain::ButtonGraphiqueClick() {
    if (lines_.isEmpty())
        return;
    CampaignWindowOptions options = campaignWindowOptions();
    // The same campaign downloaded again keeps the details given the first time.
    if (archivedId_) {
        Archive archive(installation_.archive);
        if (archive.open()) {
            if (const auto archived = archive.campaign(*archivedId_)) {
                options.details = reportDetailsOf(options.details, archived->details);
                options.occupancy = occupancyTextOf(archived->details, options.occupancy);
            }
        }
    }
    options.keepDetails = [this, download = downloads_](const ReportDetails& details) {
        return keepDetails(download, details);
    };
    openCampaignWindow(listDownload_
                           ? campaignOfDownload(listHeader_, *listDownload_)
                           : fromDownload(listHeader_, lines_),
                       this, options);
}

Outcome TFormMain::keepDetails(int download, const ReportDetails& details) {
    if (download != downloads_ || !archivedId_)
        return Outcome::failed(tr("cette lecture n'est pas (encore) dans l'archive"));
    Archive archive(installation_.archive);
    if (const Outcome opened = archive.open(); !opened)
        return opened;
    return archive.setDetails(*archivedId_, archivedDetails(details));
}

void TFormMain::ButtonOuvrirClick() {
    // Not inside a search's wait: one thing at a time, as for every other button.
    if (busy())
        return;
    if (const std::optional<Campaign> campaign = openResultFileInteractively(this, &dialogs_))
        openCampaignWindow(*campaign, this, campaignWindowOptions());
}

void TFormMain::ButtonSauverClick() {
    if (lines_.isEmpty()) {
        message(tr("     Pas de données à sauver      "));
        return;
    }
    const QString proposed =
        QDir(StartDirectory).filePath(proposedResultFileName(QDateTime::currentDateTime()));
    const QString path = dialogs_.saveFileName(this, proposed, tr("Fichier Résultat (*.txt)"));
    if (path.isEmpty())
        return;
    if (const Outcome saved = saveResultFile(path, listHeader_, lines_); !saved) {
        dialogs_.error(this, tr("Impossible d'enregistrer le fichier %1 :\n%2")
                                 .arg(QDir::toNativeSeparators(path), saved.reason()));
        return;
    }
    message(tr("     Les données ont été sauvées      "));
    DataUnsaved = false;
    recovery_.remove();
}

// The archive needs no instrument: its window is one of its own, kept until the program ends.
void TFormMain::ButtonArchiveClick() {
    if (!archiveWindow_)
        archiveWindow_ = new ArchiveWindow(installation_.archive, regional_, dialogs_,
                                           campaignWindowOptions(), this);
    else
        archiveWindow_->refresh();
    archiveWindow_->show();
    archiveWindow_->raise();
}

// Clock step and initialisation --------------------------------------------------------------

void TFormMain::TimerHorlogeTimer() {
    if (LiveClock)
        ui->EditHorlogeInitTransfert->setText(clockNow());
}

void TFormMain::ButtonHorlogeClick(QAbstractButton* Sender) {
    if (busy())
        return;
    std::optional<QString> newClock;
    // The masked text with its blank positions: the encoder reads the digits by position.
    if (Sender == ui->ButtonModifier)
        newClock = ui->EditHorlogeInitTransfert->displayText();
    hidePanels();
    ClockStepOutcome outcome = ClockStepOutcome::NoAnswer;
    try {
        outcome = clockStep(link_, newClock, regional_, header_);
    } catch (const PortError& failure) {
        endOnUnansweredWakeUp();
        reportPortError(portErrorMessage(failure));
        return;
    } catch (const EncodeError& failure) {
        message(refusedEntry(failure));
        ui->PanelInitialisation->show();
        return;
    }
    switch (outcome) {
    case ClockStepOutcome::NoAnswer:
        endOnUnansweredWakeUp();
        message(tr("     La sonde ne répond pas      "));
        break;
    case ClockStepOutcome::NotAcknowledged:
        message(tr("     Erreur de communication      "));
        ui->PanelInitialisation->show();
        break;
    case ClockStepOutcome::Done:
        if (newClock)
            rememberInstrumentClock(*newClock);
        fillParametersPanel();
        ui->PanelHeader->show();
        break;
    }
}

void TFormMain::fillParametersPanel() {
    const int type = typeEntry(header_.TypeIndex);
    ui->EditCoefHeaderActuel->setText(header_.Coefficient);
    ui->EditCoefHeaderTransfert->setText(header_.Coefficient);
    ui->EditBDFHeaderActuel->setText(header_.Background);
    ui->EditBDFHeaderTransfert->setText(header_.Background);
    ui->EditTBHeaderActuel->setText(header_.BackgroundTime);
    ui->EditTBHeaderTransfert->setText(header_.BackgroundTime);
    ui->EditNumeroHeaderActuel->setText(header_.Number);
    ui->EditNumeroHeaderTransfert->setText(header_.Number);
    ui->EditTypeHeaderActuel->setCurrentIndex(type);
    ui->EditTypeHeaderTransfert->setCurrentIndex(type);
    ui->EditDateDebutHeaderActuel->setText(header_.StartDateTime);
    ui->EditDateMaintHeaderActuel->setText(header_.MaintenanceDate);
    ui->EditDateMaintHeaderTransfert->setText(header_.MaintenanceDate);
    ui->EditPeriodeHeaderActuel->setText(header_.Period);
    ui->EditPeriodeHeaderTransfert->setCurrentIndex(
        ui->EditPeriodeHeaderTransfert->findText(header_.Period, Qt::MatchExactly));
    ui->EditCommentsHeaderActuel->setText(header_.Comment);
    ui->EditCommentsHeaderTransfert->setText(header_.Comment);

    for (QWidget* field : {static_cast<QWidget*>(ui->EditCoefHeaderTransfert),
                           static_cast<QWidget*>(ui->EditBDFHeaderTransfert),
                           static_cast<QWidget*>(ui->EditTBHeaderTransfert),
                           static_cast<QWidget*>(ui->EditNumeroHeaderTransfert),
                           static_cast<QWidget*>(ui->EditTypeHeaderTransfert),
                           static_cast<QWidget*>(ui->EditDateMaintHeaderTransfert)})
        field->setEnabled(MaintenanceMode);
    ui->EditDateDebutHeaderTransfert->setText(
        QDateTime::currentDateTime().toString(QStringLiteral("HH:mm dd/MM/yyyy")));
}

TransferFields TFormMain::transferFields() const {
    TransferFields fields;
    fields.number = ui->EditNumeroHeaderTransfert->text();
    fields.typeIndex = ui->EditTypeHeaderTransfert->currentIndex();
    fields.startDateTime = ui->EditDateDebutHeaderTransfert->displayText();
    fields.maintenanceDate = ui->EditDateMaintHeaderTransfert->displayText();
    const QComboBox* period = ui->EditPeriodeHeaderTransfert;
    fields.period = period->currentIndex() < 0 ? QString() : period->currentText();
    fields.coefficient = ui->EditCoefHeaderTransfert->text();
    fields.background = ui->EditBDFHeaderTransfert->text();
    fields.backgroundTime = ui->EditTBHeaderTransfert->text();
    fields.comment = ui->EditCommentsHeaderTransfert->text();
    return fields;
}

void TFormMain::waitForArchiving() {
    if (archiving_.unfinished() == 0)
        return;
    QEventLoop loop;
    const QMetaObject::Connection done =
        connect(&archiving_, &ArchivingQueue::archived, &loop, [this, &loop] {
            if (archiving_.unfinished() == 0)
                loop.quit();
        });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(done);
}

QStringList TFormMain::unarchivedLines(const HeldMeasurements& held) {
    // A download just made is asked about once the archive has it.
    if (held.count && *held.count > 0)
        waitForArchiving();
    QStringList lines = unarchivedMeasurements(installation_.archive, held);
    // The window's messages keep their margins.
    for (QString& line : lines)
        line = QStringLiteral("     ") + line + QStringLiteral("      ");
    return lines;
}

TFormMain::BeforeErasing TFormMain::askBeforeErasing(const HeldMeasurements& held) {
    const QStringList unarchived = unarchivedLines(held);
    if (unarchived.isEmpty())
        return BeforeErasing::Erase;
    // Return downloads them; erasing them takes a second, explicit answer.
    if (dialogs_.question(
            this,
            (unarchived + QStringList{tr("     L'initialisation les effacera. Les télécharger "
                                         "d'abord ?")})
                .join(QStringLiteral("\r\n")),
            QuestionYes) == QuestionYes)
        return BeforeErasing::DownloadFirst;
    return dialogs_.question(this, tr("     Effacer ces mesures et initialiser tout de même ?"),
                             QuestionNo) == QuestionYes
               ? BeforeErasing::Erase
               : BeforeErasing::Keep;
}

bool TFormMain::confirmStop(const HeldMeasurements& held) {
    QStringList text{tr("     L'arrêt termine la campagne en cours : la sonde ne mesurera plus "
                        "jusqu'à la prochaine initialisation.      ")};
    if (held.count && *held.count > 0)
        text << tr("     Ses %1 mesures restent dans sa mémoire.      ").arg(*held.count);
    text << unarchivedLines(held) << tr("     Arrêter la sonde ?");
    return dialogs_.question(this, text.join(QStringLiteral("\r\n")), QuestionNo) == QuestionYes;
}

void TFormMain::ButtonInitClick() {
    if (busy())
        return;
    setEnabled(false);
    AfficheInfo(tr("Initialisation de l'instrument en cours") + QStringLiteral("\r\n") +
                tr("Cette opération peut durer jusqu'à 30 secondes."));
    splash_->setProgress(0, 0);
    splash_->showOver(this);
    QString text;
    bool blockSent = false;
    try {
        const TransferFields fields = transferFields();
        // An entry that cannot be sent is refused before anything is asked of the instrument.
        buildInitPayload(fields, regional_);
        const HeldMeasurements held = measurementsHeld(link_, regional_);
        if (held.wake != 0) {
            text = tr("     La sonde ne répond pas      ");
        } else {
            setEnabled(true);
            splash_->hide();
            switch (askBeforeErasing(held)) {
            case BeforeErasing::Keep:
                return;
            case BeforeErasing::DownloadFirst:
                hidePanels();
                ui->PanelLecture->show();
                ButtonLectureClick();
                return;
            case BeforeErasing::Erase:
                break;
            }
            setEnabled(false);
            splash_->showOver(this);
            const InitOutcome outcome = initialiseInstrument(link_, fields, regional_);
            blockSent = outcome != InitOutcome::NoAnswer;
            text = outcome == InitOutcome::NoAnswer  ? tr("     La sonde ne répond pas      ")
                   : outcome == InitOutcome::Written ? tr("     Initialisation terminée      ") +
                                                           startOnWhichClock(fields.startDateTime)
                                                     : tr("     Erreur d'écriture      ");
        }
    } catch (const PortError& failure) {
        reportPortError(portErrorMessage(failure));
        return;
    } catch (const EncodeError& failure) {
        // Nothing was sent: the parameters panel stays for a correction.
        text = refusedEntry(failure);
    }
    if (blockSent) {
        hidePanels();
        ui->PanelAccueil->show();
    }
    setEnabled(true);
    splash_->hide();
    message(text);
}

} // namespace nivalis
