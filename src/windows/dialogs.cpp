/*
 * Answers the program's requests for messages, questions and file names with real windows, and its
 * requests to the desktop with Qt's own services. Messages and questions share showMessageBox and
 * differ by their kind. The save dialog opens in the folder remembered under "results" and updates
 * it once a file is chosen. A cancelled choice of file to save comes back as an empty string.
 */
#include "dialogs.h"

#include "app/recentfolders.h"
#include "windows/filedialogs.h"
#include "windows/messagebox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QProcess>
#include <QUrl>

namespace nivalis {

void WidgetDialogs::information(QWidget* parent, const QString& text) {
    showMessageBox(parent, MessageKind::Information, text);
}

// Any default other than QuestionNo is passed as true, so an unexpected value counts as yes.
int WidgetDialogs::question(QWidget* parent, const QString& text, int defaultAnswer) {
    return showMessageBox(parent, MessageKind::Question, text, defaultAnswer != QuestionNo)
               ? QuestionYes
               : QuestionNo;
}

QString WidgetDialogs::openFileName(QWidget* parent, const QString& filter) {
    return WidgetCampaignDialogs().openFileName(parent, filter);
}

QString WidgetDialogs::saveFileName(QWidget* parent, const QString& proposedPath,
                                    const QString& filter) {
    QFileDialog dialog(parent, QCoreApplication::translate("Dialogs", "Enregistrer sous"),
                       inRecentFolder(QStringLiteral("results"), proposedPath), filter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt adds this suffix to a name typed without one.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Reached only after acceptance, so a cancelled dialog leaves the remembered folder alone.
    rememberFolder(QStringLiteral("results"), dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

void WidgetDialogs::error(QWidget* parent, const QString& text) {
    showMessageBox(parent, MessageKind::Error, text);
}

bool DesktopLauncher::startProgram(const QString& program, const QString& workingDirectory) {
    // The program runs detached and goes on after this one ends; the result only says whether it
    // started.
    return QProcess::startDetached(program, {}, workingDirectory);
}

void DesktopLauncher::terminate() {
    // Asks the event loop to stop with code 0, so control returns to whoever ran it and the
    // process is not cut short.
    QCoreApplication::exit(0);
}

void DesktopLauncher::openUrl(const QUrl& address) {
    QDesktopServices::openUrl(address);
}

} // namespace nivalis
