#pragma once

#include "windows/campaigndialogs.h"

#include <QString>
#include <optional>

class QUrl;
class QWidget;

namespace nivalis {

// Results of the question dialog, as the buttons "Oui" and "Non" give them.
constexpr int QuestionYes = 6;
constexpr int QuestionNo = 7;

// Every modal dialog the window shows goes through here, so that tests can answer them; the
// campaign view's file dialogs and error box are among them.
class Dialogs : public CampaignDialogs {
public:
    // MessageDialogInfo: the text exactly as given, blanks and line breaks included; one "OK".
    virtual void information(QWidget* parent, const QString& text) = 0;
    // MessageDialogQuestion: QuestionYes or QuestionNo (closing the dialog counts as "Non").
    // defaultAnswer is the button Return presses: the one that drops no data.
    virtual int question(QWidget* parent, const QString& text, int defaultAnswer) = 0;
    // The save dialog, asking before an existing file is replaced: the path chosen, or an empty
    // text when the user cancels.
    QString saveFileName(QWidget* parent, const QString& proposedPath,
                         const QString& filter) override = 0;
    // The error box.
    void error(QWidget* parent, const QString& text) override = 0;
    // What deleting an archived campaign asks: the maintenance password (not shown as typed)
    // and the reason, which the archive's trail keeps; nothing when the user cancels, as a
    // face without the dialog does.
    struct Deletion {
        QString password;
        QString reason;
    };
    virtual std::optional<Deletion> deletion(QWidget*, const QString&) { return std::nullopt; }
    // The maintenance password (not shown as typed) for what text says; nothing when the user
    // cancels.
    virtual std::optional<QString> password(QWidget*, const QString&) { return std::nullopt; }
};

// The real dialogs.
class WidgetDialogs : public Dialogs {
public:
    QString openFileName(QWidget* parent, const QString& filter) override;
    void information(QWidget* parent, const QString& text) override;
    int question(QWidget* parent, const QString& text, int defaultAnswer) override;
    QString saveFileName(QWidget* parent, const QString& proposedPath,
                         const QString& filter) override;
    void error(QWidget* parent, const QString& text) override;
    std::optional<Deletion> deletion(QWidget* parent, const QString& text) override;
    std::optional<QString> password(QWidget* parent, const QString& text) override;
};

// What the window asks of the desktop: starting a program, ending this one, opening a web
// address. Tests record these requests instead.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts program detached in workingDirectory; false when it could not be started.
    virtual bool startProgram(const QString& program, const QString& workingDirectory) = 0;
    // Ends the running program without asking anything.
    virtual void terminate() = 0;
    virtual void openUrl(const QUrl& address) = 0;
};

class DesktopLauncher : public Launcher {
public:
    bool startProgram(const QString& program, const QString& workingDirectory) override;
    void terminate() override;
    void openUrl(const QUrl& address) override;
};

} // namespace nivalis
