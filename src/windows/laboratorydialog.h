#pragma once

#include "app/installation.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace nivalis {

// The laboratory the reports name: its name, address, logo, who approves the reports, its
// default calibration uncertainty, its reference level and default occupied hours, kept in the
// installation settings. The window that opens it asks the maintenance password first.
class LaboratoryDialog : public QDialog {
    Q_OBJECT
public:
    // write: keeps the settings (the installation file in the program); error: tells the user.
    // file: the installation file write keeps them in; one this account cannot write (that of an
    // installed system, an administrator's) is said before anything is typed, and the form only
    // shows the settings.
    LaboratoryDialog(const Installation& installation,
                     std::function<Outcome(const Installation&)> write,
                     std::function<void(const QString&)> error, QWidget* parent = nullptr,
                     const QString& file = {});

    // The settings as entered; empty when an entry cannot be taken (the reason in problem).
    std::optional<Installation> entered(QString& problem) const;
    // What was last kept.
    const Installation& settings() const { return settings_; }
    // The file dialog's filter of the pictures a logo may be: those Qt reads on this system.
    static QString logoFilter();

public slots:
    // Checks and writes the settings; the dialog closes only once they are kept.
    void accept() override;

private:
    void chooseLogo();

    Installation settings_;
    std::function<Outcome(const Installation&)> write_;
    std::function<void(const QString&)> error_;
    QLineEdit* name_;
    QPlainTextEdit* address_;
    QLineEdit* logo_;
    QLineEdit* approver_;
    QLineEdit* calibration_;
    QLineEdit* reference_;
    QLineEdit* occupancy_;
};

} // namespace nivalis
