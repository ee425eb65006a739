#include "campaign/campaigndialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace nivalis {

QString WidgetCampaignDialogs::openFileName(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("Campaign", "Ouvrir un fichier résultat"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter);
}

QString WidgetCampaignDialogs::saveFileName(QWidget* parent, const QString& proposedPath,
                                            const QString& filter) {
    return QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("Campaign", "Enregistrer le rapport"), proposedPath,
        filter);
}

void WidgetCampaignDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QStringLiteral("NivalisP2012"), text);
}

} // namespace nivalis
