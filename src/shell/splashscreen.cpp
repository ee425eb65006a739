/*
 * Shows the waiting display and passes on the user's wish to cancel. It ends nothing itself:
 * requestCancel() emits a signal, and the operation that offered the button must listen and stop.
 */
#include "splashscreen.h"

#include "ui_splashscreen.h"
#include "windows/look.h"

namespace nivalis {

SplashScreen::SplashScreen()
    // Not a child of the main window, which is disabled while the display shows.
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      ui(std::make_unique<Ui::SplashScreen>()) {
    ui->setupUi(this);
    setFixedSize(400, 100);
    makeCard(ui->SplashFrame, true);
    connect(ui->ButtonAnnuler, &QPushButton::clicked, this, &SplashScreen::requestCancel);
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::setStatus(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui->StatusLine->setText(shown);
    // The label holds converted line breaks, so the text as given is kept beside it for status()
    // to return unchanged.
    ui->StatusLine->setProperty("status", text);
}

QString SplashScreen::status() const {
    return ui->StatusLine->property("status").toString();
}

void SplashScreen::setProgress(int value, int maximum) {
    ui->ProgressBar->setVisible(maximum > 0);
    if (maximum <= 0)
        return;
    ui->ProgressBar->setMaximum(maximum);
    // QProgressBar ignores a value above its maximum, so 130 of 120 is shown as 120.
    ui->ProgressBar->setValue(std::min(value, maximum));
}

void SplashScreen::setCancellable(bool cancellable) {
    ui->ButtonAnnuler->setVisible(cancellable);
    ui->ButtonAnnuler->setEnabled(cancellable);
}

bool SplashScreen::isCancellable() const {
    // Tests the button's own flag: isVisible() would be false whenever the display itself is
    // hidden.
    return !ui->ButtonAnnuler->isHidden();
}

void SplashScreen::requestCancel() {
    // A second press, or a call while nothing can be cancelled, emits nothing.
    if (!isCancellable() || !ui->ButtonAnnuler->isEnabled())
        return;
    // Once is enough: the download ends at its next reply.
    ui->ButtonAnnuler->setEnabled(false);
    setStatus(tr("Interruption de la lecture..."));
    emit cancelRequested();
}

void SplashScreen::showOver(QWidget* owner) {
    const QRect area = owner->frameGeometry();
    move(area.center() - rect().center());
    show();
    raise();
}

} // namespace nivalis
