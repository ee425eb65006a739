#include "formmain.h"

#include "access.h"
#include "app/language.h"
#include "app/ownfiles.h"
#include "app/programlayout.h"
#include "app/startup.h"
#include "campaignending.h"
#include "clockpanel.h"
#include "figures/units.h"
#include "formpassword.h"
#include "homepanel.h"
#include "languageswitch.h"
#include "maintenance.h"
#include "operations/operations.h"
#include "panelhost.h"
#include "parameterspanel.h"
#include "pictures.h"
#include "readpanel.h"
#include "splashscreen.h"
#include "ui_formmain.h"
#include "windows/dialogs.h"

#include <QApplication>
#include <QCloseEvent>

namespace nivalis {

namespace {

// The locale identifier a flag button stands for.
const char* const tagProperty = "Tag";
constexpr int autoConnectMs = 10;

// The coefficient's label as the design writes it, "Bq/m /c/h", with its "3" raised in the gap
// after the "m": at the height of a superscript of the label's text, as large as the gap holds. A
// text wider than its label (the initialisation panel's, beside its field) takes a smaller font
// rather than run into the field.
void placeCube(QLabel* label, QLabel* cube) {
    constexpr int roomBeforeField = 4;
    const QString text = label->text();
    QFont font = label->font();
    while (QFontMetrics(font).horizontalAdvance(text) + roomBeforeField >
               label->contentsRect().width() &&
           font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
    const qsizetype gap = text.indexOf(QStringLiteral("m /"));
    // A language that writes the unit whole needs no raised figure.
    if (gap < 0) {
        cube->hide();
        return;
    }
    const QFontMetrics metrics(font);
    // As large as the gap before the slash holds.
    const int room = metrics.horizontalAdvance(text.left(gap + 2)) -
                     metrics.horizontalAdvance(text.left(gap + 1));
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.7);
    while (QFontMetrics(small).boundingRect(QStringLiteral("3")).right() > room &&
           small.pointSizeF() > 4)
        small.setPointSizeF(small.pointSizeF() - 0.25);
    cube->setFont(small);
    const QFontMetrics smallMetrics(small);
    // The label centres its line: the top of the raised 3 level with the top of the capitals.
    const QRect inside = label->contentsRect();
    const int baseline =
        label->y() + inside.top() + (inside.height() - metrics.height()) / 2 + metrics.ascent();
    const int top = baseline - int(metrics.capHeight()) - 1 -
                    (smallMetrics.ascent() - int(smallMetrics.capHeight()));
    cube->setGeometry(label->x() + inside.left() + metrics.horizontalAdvance(text.left(gap + 1)),
                      top, smallMetrics.horizontalAdvance(QStringLiteral("3")) + 1,
                      smallMetrics.height());
}

} // namespace

TFormMain::TFormMain(const ShellContext& context)
    : StartDirectory(startDirectory()), ui(std::make_unique<Ui::TFormMain>()),
      // The module must be active before the window's texts are set up.
      language_(
          std::make_unique<LanguageSwitch>(context.programFile, StartDirectory, context.launcher)) {
    const ProgramLayout layout(context.programFile);
    Installation installation = Installation::read(layout.installationFile());
    setDisplayUnit(readUnitPreference());
    ui->setupUi(this);
    layOut();

    splash_ = std::make_unique<SplashScreen>();
    host_ = std::make_unique<PanelHost>(*this, *ui, context.link, context.dialogs, *splash_,
                                        archiving_, context.regional, std::move(installation),
                                        context.recoveryPath);
    ownFiles_ = std::make_unique<OwnFilesGuard>(
        ownFilesOf(host_->installation.archive, {context.recoveryPath, RecoveryFile::toolPath()},
                   settingsFilesOf(context.programFile, StartDirectory)));
    read_ = std::make_unique<ReadPanel>(*host_);
    clock_ = std::make_unique<ClockPanel>(*host_);
    maintenance_ = std::make_unique<MaintenanceAccess>(*host_, layout.installationFile());
    campaignEnding_ = std::make_unique<CampaignEnding>(*host_);
    parameters_ =
        std::make_unique<ParametersPanel>(*host_, *maintenance_, *clock_, *campaignEnding_, *read_);
    home_ = std::make_unique<HomePanel>(*host_, context.launcher, *read_);
    connectControls();
    host_->hidePanels();
    ui->PanelAccueil->show();

    TimerAutoConnect.setSingleShot(true);
    TimerAutoConnect.setInterval(autoConnectMs);
    TimerAutoConnect.start();
}

TFormMain::~TFormMain() = default;

void TFormMain::layOut() {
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
    ui->MegaMenu->setEnabled(false);
    setUpAccess(*ui);
    setUpLook(*ui, *this);
}

void TFormMain::connectControls() {
    ui->MegaMenu->attachEntries();
    connect(ui->MegaMenu, &MegaMenu::MenuItemClick, this, &TFormMain::MegaMenuMenuItemClick);
    connect(&TimerAutoConnect, &QTimer::timeout, this, &TFormMain::TimerAutoConnectTimer);
    connect(ui->ButtonConnexion, &QPushButton::clicked, this, &TFormMain::ButtonConnexionClick);
    for (QAbstractButton* flag : {ui->ButtonLangueFr, ui->ButtonLangueEn})
        connect(flag, &QPushButton::clicked, this, [this, flag] { ButtonLangueClick(flag); });
    connect(ui->ButtonLecture, &QPushButton::clicked, this, &TFormMain::ButtonLectureClick);
    connect(ui->ButtonSauver, &QPushButton::clicked, this, &TFormMain::ButtonSauverClick);
    connect(ui->ButtonGraphique, &QPushButton::clicked, read_.get(), &ReadPanel::showChart);
    connect(clock_.get(), &ClockPanel::stepDone, this, [this] {
        parameters_->fill();
        ui->PanelHeader->show();
    });
    connect(&archiving_, &ArchivingQueue::archived, this, [this](const ArchivingReport& report) {
        if (report.archived)
            read_->archived(report.id);
        if (!report.message.isEmpty())
            host_->message(report.message);
    });
}

int TFormMain::LanguageId() const {
    return language_->languageId();
}
bool TFormMain::MaintenanceMode() const {
    return maintenance_->maintenanceMode();
}
bool TFormMain::DataUnsaved() const {
    return read_->dataUnsaved();
}
bool TFormMain::LiveClock() const {
    return clock_->liveClock();
}
const QString& TFormMain::ClockText() const {
    return clock_->clockText();
}
void TFormMain::ButtonLectureClick() {
    read_->download();
}
void TFormMain::ButtonSauverClick() {
    read_->save(StartDirectory);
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
    return QWidget::eventFilter(watched, event);
}

// Search and menu ----------------------------------------------------------------------------

void TFormMain::TimerAutoConnectTimer() {
    TimerAutoConnect.stop();
    if (host_->busy())
        return;
    home_->search();
}

void TFormMain::ButtonConnexionClick() {
    // A press while a search runs starts no second search.
    if (host_->busy())
        return;
    TimerAutoConnect.start();
}

bool TFormMain::readOnEntry(int& entry, bool& parametersRead) {
    OperationResult read = OperationResult::done();
    try {
        if (entry == 1)
            read = withWokenInstrument(host_->link, [this] {
                return LireParametres(host_->link, host_->regional, host_->header);
            });
        else
            read = clock_->wakeAndReadClock();
    } catch (const PortError& failure) {
        host_->endOnUnansweredWakeUp();
        host_->reportPortError(portErrorMessage(failure));
        return false;
    }
    parametersRead = read.ending() != OperationResult::NotRead;
    if (read.ending() == OperationResult::NoAnswer) {
        entry = 0;
        ui->MegaMenu->setEnabled(false);
        ui->PanelInfoConnexion->setVisible(true);
        host_->showInstrument({});
        host_->message(tr("     La sonde ne répond pas      "));
    }
    return true;
}

void TFormMain::MegaMenuMenuItemClick(int ItemIndex) {
    if (host_->busy())
        return;
    host_->hidePanels();
    int entry = ItemIndex;
    bool parametersRead = true;
    if ((entry == 1 || entry == 2) && !readOnEntry(entry, parametersRead))
        return;
    switch (entry) {
    case 0:
        ui->PanelAccueil->show();
        break;
    case 1:
        ui->PanelLecture->show();
        read_->showHeader();
        if (!parametersRead)
            host_->message(tr("     Les paramètres de la sonde n'ont pas pu être lus      "));
        break;
    case 2:
        clock_->enter();
        break;
    case 3:
        campaignEnding_->stop();
        break;
    case 4:
        maintenance_->askPassword();
        break;
    default:
        break;
    }
}

// Language and closing -----------------------------------------------------------------------

void TFormMain::ButtonLangueClick(QAbstractButton* Sender) {
    // A restart in the middle of an exchange would leave it waiting forever.
    if (host_->busy())
        return;
    // The program ends for its restart without the unsaved-data question.
    QStringList openWindows;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget != this && widget != splash_.get() &&
            widget != &maintenance_->passwordWindow() && !widget->windowTitle().isEmpty() &&
            !widget->inherits("QMenu"))
            openWindows << widget->windowTitle();
    if (language_->switchTo(Sender->property(tagProperty).toInt(), DataUnsaved(), openWindows,
                            host_->dialogs, this))
        terminating_ = true;
}

bool TFormMain::FormCloseQuery() {
    if (!DataUnsaved())
        return true;
    // Lines already in the archive are not lost with the window: the user is told so.
    const QString archived =
        read_->archivedId()
            ? QStringLiteral("\r\n") +
                  tr("     La lecture est déjà dans l'archive : campagne n° %1.      ")
                      .arg(*read_->archivedId())
            : QString();
    // "Oui" drops the measurements: Return keeps them.
    return host_->dialogs.question(this,
                                   tr("     Les données n'ont pas été sauvées.      ") + archived +
                                       QStringLiteral("\r\n") +
                                       tr("     Quitter tout de même le logiciel ?"),
                                   QuestionNo) == QuestionYes;
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // Closing in the middle of an exchange would end the program inside its wait.
    if (!terminating_ && (host_->busy() || !FormCloseQuery())) {
        event->ignore();
        return;
    }
    maintenance_->passwordWindow().hide();
    // Leaving with unsaved lines on purpose gives them up; a language switch keeps them.
    if (!terminating_)
        host_->recovery.remove();
    event->accept();
}

} // namespace nivalis
