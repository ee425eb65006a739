/*
 * Asks the user for files, a folder or a report's details through widget dialogs, and shows
 * errors. Result files and reports each have their own remembered folder, so opening a result file
 * does not move the place where reports are saved.
 */
#include "campaign/campaigndialogs.h"

#include "app/recentfolders.h"
#include "campaign/detailsdialog.h"
#include "campaign/filedialogs.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStandardPaths>

namespace nivalis {

QString WidgetCampaignDialogs::openFileName(QWidget* parent, const QString& filter) {
    const QString path = askOpenFileName(
        parent, QCoreApplication::translate("Campaign", "Ouvrir un fichier résultat"),
        recentFolder(QStringLiteral("results"), documentsFolder()), filter);
    rememberFolder(QStringLiteral("results"), path);
    return path;
}

QString WidgetCampaignDialogs::saveFileName(QWidget* parent, const QString& proposedPath,
                                            const QString& filter) {
    const QString path =
        askSaveFileName(parent, QCoreApplication::translate("Campaign", "Enregistrer le rapport"),
                        inRecentFolder(QStringLiteral("reports"), proposedPath), filter);
    rememberFolder(QStringLiteral("reports"), path);
    return path;
}

std::optional<ReportDetails> CampaignDialogs::editDetails(QWidget* parent,
                                                         const ReportDetails& details) {
    DetailsDialog dialog(details, parent);
    // A cancelled dialog gives nullopt, which a caller can tell from details accepted without a
    // change.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.details();
}

QString CampaignDialogs::folder(QWidget* parent, const QString& title) {
    // Starts from the same remembered folder as saveFileName, with the documents folder as the
    // fallback.
    return askExistingFolder(parent, title,
                             recentFolder(QStringLiteral("reports"), documentsFolder()));
}

void WidgetCampaignDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("NivalisP2012"), text);
}

} // namespace nivalis
