#pragma once

#include "app/installation.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TFormPassword;
}

namespace nivalis {

class Dialogs;

// The maintenance password window: borderless, on top, hidden rather than destroyed when it
// closes. The main window disables itself while it is open.
class TFormPassword : public QWidget {
    Q_OBJECT
public:
    TFormPassword(PasswordHash password, Dialogs& dialogs);
    ~TFormPassword() override;

    void CheckPassword();

signals:
    // The password was right: maintenance mode is granted until the program ends.
    void maintenanceGranted();
    // The window closed, whatever the cause (FormClose).
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TFormPassword> ui;
    PasswordHash password_;
    Dialogs& dialogs_;
};

} // namespace nivalis
