#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class SplashScreen;
}

namespace nivalis {

// The waiting display: a small window without title bar holding one status line and, for the
// download, a progress bar under it. Operations show it and hide it around long exchanges.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    SplashScreen();
    ~SplashScreen() override;

    // Replaces the status line.
    void setStatus(const QString& text);
    QString status() const;
    // Shows the progress bar at value out of maximum; a maximum of 0 or less hides it.
    void setProgress(int value, int maximum);
    // Shows the display centred over its owner.
    void showOver(QWidget* owner);
    // Offers "Annuler" while a long exchange can be ended by the user; hidden when false.
    void setCancellable(bool cancellable);
    bool isCancellable() const;
    // As a press on "Annuler": emits cancelRequested once the display offers it.
    void requestCancel();

signals:
    void cancelRequested();

private:
    std::unique_ptr<Ui::SplashScreen> ui;
};

} // namespace nivalis
