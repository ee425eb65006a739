/*
 * Asks for a password and signals the outcome. The OK button and the Enter keys both lead to
 * CheckPassword, which tests the typed text against the hash given at construction. A match emits
 * maintenanceGranted and then closes the window; a mismatch leaves it open for another try. Each
 * way of closing passes through closeEvent, which emits closed.
 */
#include "formpassword.h"

#include "pictures.h"
#include "ui_formpassword.h"
#include "windows/dialogs.h"
#include "windows/look.h"

#include <QKeyEvent>

namespace nivalis {

TFormPassword::TFormPassword(PasswordHash password, Dialogs& dialogs)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFormPassword>()), password_(std::move(password)), dialogs_(dialogs) {
    ui->setupUi(this);
    setFixedSize(401, 136);
    makeCard(ui->PanelMaintenance, true);
    // setStyleSheet replaces the whole sheet, so the rule is appended to the panel's existing one.
    ui->PanelMaintenance->setStyleSheet(
        ui->PanelMaintenance->styleSheet() +
        QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    ui->Image4->setPixmap(padlockPicture(ui->Image4->size()));
    ui->EditPassword->installEventFilter(this);
    connect(ui->ButtonOK, &QPushButton::clicked, this, &TFormPassword::CheckPassword);
    connect(ui->ButtonAnnuler, &QPushButton::clicked, this, &QWidget::close);
}

TFormPassword::~TFormPassword() = default;

void TFormPassword::CheckPassword() {
    if (password_.matches(ui->EditPassword->text())) {
        // Emitted before close(), so a directly connected receiver hears of the grant before
        // closed().
        emit maintenanceGranted();
        close();
        return;
    }
    dialogs_.information(this, tr("     Mot de passe incorrect      "));
    ui->EditPassword->clear();
}

void TFormPassword::showEvent(QShowEvent* event) {
    // The same window is shown again later, so text left from a cancelled entry is wiped here.
    ui->EditPassword->clear();
    ui->EditPassword->setFocus();
    QWidget::showEvent(event);
}

void TFormPassword::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

bool TFormPassword::eventFilter(QObject* watched, QEvent* event) {
    // Enter and Ctrl+Enter in the field check the password (EditPasswordKeyPress); Escape
    // cancels, as "Annuler" does.
    if (watched == ui->EditPassword && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CheckPassword();
            // True consumes the key, so the field does not handle it as well.
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace nivalis
