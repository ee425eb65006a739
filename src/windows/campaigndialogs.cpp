/*
 * Answers the campaign windows' questions with real modal dialogs. Each method blocks until the
 * user replies and turns a cancel into an empty path or an empty optional, so callers test the
 * result before going on. Result files and reports each have a folder key of their own, under
 * which the last place used is offered again.
 */
#include "windows/campaigndialogs.h"

#include "app/recentfolders.h"
#include "windows/detailsdialog.h"
#include "windows/filedialogs.h"
#include "windows/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QStandardPaths>

namespace nivalis {

QString WidgetCampaignDialogs::openFileName(QWidget* parent, const QString& filter) {
    const QString path = askOpenFileName(
        parent, QCoreApplication::translate("Campaign", "Ouvrir un fichier résultat"),
        recentFolder(QStringLiteral("results"), documentsFolder()), filter);
    rememberFolder(QStringLiteral("results"), path);
    return path;
}

// The proposed path is first moved into the folder last used for reports, so its file name matters
// more than its directory.
QString WidgetCampaignDialogs::saveFileName(QWidget* parent, const QString& proposedPath,
                                            const QString& filter) {
    const QString path =
        askSaveFileName(parent, QCoreApplication::translate("Campaign", "Enregistrer le rapport"),
                        inRecentFolder(QStringLiteral("reports"), proposedPath), filter);
    rememberFolder(QStringLiteral("reports"), path);
    return path;
}

// The dialog edits its own state; details is left untouched and the caller receives the new values
// on acceptance.
std::optional<ReportDetails> CampaignDialogs::editDetails(QWidget* parent,
                                                          const ReportDetails& details) {
    DetailsDialog dialog(details, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.details();
}

// Starts from the same "reports" folder as saveFileName, but does not record the folder chosen
// here.
QString CampaignDialogs::folder(QWidget* parent, const QString& title) {
    return askExistingFolder(parent, title,
                             recentFolder(QStringLiteral("reports"), documentsFolder()));
}

std::optional<bool> CampaignDialogs::reportRange(QWidget* parent, const TimeRange& range) {
    const std::optional<int> chosen = chooseInMessageBox(
        parent,
        QCoreApplication::translate("Campaign",
                                    "Le graphique montre une plage, du %1 au %2. Le rapport est "
                                    "celui de la campagne entière ; faut-il y ajouter les "
                                    "figures de cette plage ?")
            .arg(range.from.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                 range.to.toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
        {QCoreApplication::translate("Campaign", "Campagne entière seulement"),
         QCoreApplication::translate("Campaign", "Ajouter la plage")});
    if (!chosen)
        return std::nullopt;
    // The index follows the order of the buttons above: 0 is the whole campaign alone, 1 adds the
    // range. Changing that order means changing this test.
    return *chosen == 1;
}

std::optional<QString> CampaignDialogs::passphrase(QWidget* parent, const QString& certificate) {
    bool ok = false;
    QString typed = QInputDialog::getText(
        parent, QCoreApplication::translate("Campaign", "Signer le rapport"),
        QCoreApplication::translate("Campaign", "Phrase secrète du certificat de signature %1 :")
            .arg(QDir::toNativeSeparators(certificate)),
        QLineEdit::Password, QString(), &ok);
    // ok tells a cancel from an empty passphrase that was confirmed, which is returned as an empty
    // text.
    if (!ok)
        return std::nullopt;
    return typed;
}

void WidgetCampaignDialogs::error(QWidget* parent, const QString& text) {
    showMessageBox(parent, MessageKind::Error, text);
}

} // namespace nivalis
