/*
 * Takes the user's new parameters from the form to the instrument. fill() shows the block last
 * read in a current and a new set of fields; the button's click gathers the new set, checks it and
 * looks for measurements outside the archive before writing, because initialising erases them. An
 * optional list steers that click: no value stops the write, an empty list lets it go on, and
 * lines in it lead to a question. Entries that cannot be encoded and port failures arrive as
 * exceptions, caught at the end of the click.
 */
#include "parameterspanel.h"

#include "campaignending.h"
#include "clockpanel.h"
#include "formats/fieldnames.h"
#include "maintenance.h"
#include "panelhost.h"
#include "readpanel.h"
#include "splashscreen.h"
#include "ui_formmain.h"

#include <QDateTime>
#include <QRegularExpressionValidator>

namespace nivalis {

ParametersPanel::ParametersPanel(PanelHost& host, const MaintenanceAccess& maintenance,
                                 const ClockPanel& clock, CampaignEnding& campaignEnding,
                                 ReadPanel& read)
    : host_(host), maintenance_(maintenance), clock_(clock), campaignEnding_(campaignEnding),
      read_(read) {
    Ui::TFormMain& ui = host_.ui;
    // Zero to three digits: an empty field passes here, so the checks made on the click still have
    // to judge it.
    ui.EditCoefHeaderTransfert->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}")), &host_.window));
    ui.EditCommentsHeaderTransfert->setPlaceholderText(expectedForm(EncodeError::Field::Comment));
    ui.EditCommentsHeaderTransfert->setToolTip(expectedForm(EncodeError::Field::Comment));
    ui.EditBDFHeaderTransfert->setToolTip(tr("0,0 à 25,5 ; la virgule ou le point"));
    connect(ui.ButtonInit, &QPushButton::clicked, this, &ParametersPanel::ButtonInitClick);
}

void ParametersPanel::fill() {
    const InstrumentHeader& header = host_.header;
    Ui::TFormMain& ui = host_.ui;
    // A type index other than 0 or 1, say 7, becomes -1, which leaves both type lists without a
    // selection.
    const int type = typeEntry(header.TypeIndex);
    ui.EditCoefHeaderActuel->setText(header.Coefficient);
    ui.EditCoefHeaderTransfert->setText(header.Coefficient);
    ui.EditBDFHeaderActuel->setText(header.Background);
    ui.EditBDFHeaderTransfert->setText(header.Background);
    ui.EditTBHeaderActuel->setText(header.BackgroundTime);
    ui.EditTBHeaderTransfert->setText(header.BackgroundTime);
    ui.EditNumeroHeaderActuel->setText(header.Number);
    ui.EditNumeroHeaderTransfert->setText(header.Number);
    ui.EditTypeHeaderActuel->setCurrentIndex(type);
    ui.EditTypeHeaderTransfert->setCurrentIndex(type);
    ui.EditDateDebutHeaderActuel->setText(header.StartDateTime);
    ui.EditDateMaintHeaderActuel->setText(header.MaintenanceDate);
    ui.EditDateMaintHeaderTransfert->setText(header.MaintenanceDate);
    ui.EditPeriodeHeaderActuel->setText(header.Period);
    // findText() gives -1 when the list lacks the period read; nothing is then selected and
    // transferFields() returns an empty period.
    ui.EditPeriodeHeaderTransfert->setCurrentIndex(
        ui.EditPeriodeHeaderTransfert->findText(header.Period, Qt::MatchExactly));
    ui.EditCommentsHeaderActuel->setText(header.Comment);
    ui.EditCommentsHeaderTransfert->setText(header.Comment);

    // The protected fields follow maintenance mode as it stands at this call; a mode granted later
    // opens them at the next fill. Period and comment are left out, so they stay as they are.
    for (QWidget* field : {static_cast<QWidget*>(ui.EditCoefHeaderTransfert),
                           static_cast<QWidget*>(ui.EditBDFHeaderTransfert),
                           static_cast<QWidget*>(ui.EditTBHeaderTransfert),
                           static_cast<QWidget*>(ui.EditNumeroHeaderTransfert),
                           static_cast<QWidget*>(ui.EditTypeHeaderTransfert),
                           static_cast<QWidget*>(ui.EditDateMaintHeaderTransfert)})
        field->setEnabled(maintenance_.maintenanceMode());
    // The new campaign's start is proposed from the computer's clock, not from the block read.
    ui.EditDateDebutHeaderTransfert->setText(
        QDateTime::currentDateTime().toString(QStringLiteral("HH:mm dd/MM/yyyy")));
}

TransferFields ParametersPanel::transferFields() const {
    const Ui::TFormMain& ui = host_.ui;
    TransferFields fields;
    fields.number = ui.EditNumeroHeaderTransfert->text();
    fields.typeIndex = ui.EditTypeHeaderTransfert->currentIndex();
    fields.startDateTime = ui.EditDateDebutHeaderTransfert->displayText();
    fields.maintenanceDate = ui.EditDateMaintHeaderTransfert->displayText();
    const QComboBox* period = ui.EditPeriodeHeaderTransfert;
    // No selection is passed on as an empty period, whatever text the box may hold.
    fields.period = period->currentIndex() < 0 ? QString() : period->currentText();
    fields.coefficient = ui.EditCoefHeaderTransfert->text();
    fields.background = ui.EditBDFHeaderTransfert->text();
    fields.backgroundTime = ui.EditTBHeaderTransfert->text();
    fields.comment = ui.EditCommentsHeaderTransfert->text();
    return fields;
}

void ParametersPanel::ButtonInitClick() {
    if (host_.busy())
        return;
    QWidget& window = host_.window;
    // Used again after each question or download that gave the window back, so that the window is
    // disabled during every exchange started here.
    auto wait = [this, &window] {
        window.setEnabled(false);
        host_.showWaiting(waitingText());
    };
    wait();
    QString text;
    bool blockSent = false;
    try {
        // A copy that can change: the start time is replaced below if a download comes first.
        TransferFields fields = transferFields();
        // An entry that cannot be sent is refused before anything is asked of the instrument.
        buildInitPayload(fields, host_.regional);
        // These two entries are also compared with the block last read, so host_.header must still
        // be that of the instrument being initialised.
        checkNewBackgroundTime(fields.backgroundTime, host_.header.BackgroundTime);
        checkNewComment(fields.comment, host_.header.Comment);
        // No value means the instrument did not wake, an empty list that nothing would be lost,
        // and lines name what the archive lacks.
        std::optional<QStringList> unarchived = unarchivedHeld();
        if (unarchived && !unarchived->isEmpty()) {
            // The question needs a usable window without the waiting display over it; the branches
            // that go on call wait() again.
            window.setEnabled(true);
            host_.splash.hide();
            switch (campaignEnding_.askBeforeErasing(*unarchived)) {
            case CampaignEnding::BeforeErasing::Keep:
                return;
            case CampaignEnding::BeforeErasing::DownloadFirst:
                // The download the user asked for, then the initialisation the user started,
                // once the archive holds what it would erase.
                host_.hidePanels();
                host_.ui.PanelLecture->show();
                // A download that does not succeed ends the click here, with nothing written and
                // no message added.
                if (!read_.download())
                    return;
                wait();
                // The instrument is asked again rather than trusting the download's result: only
                // an empty list allows the erasing.
                unarchived = unarchivedHeld();
                if (unarchived && !unarchived->isEmpty()) {
                    text = (QStringList{tr("     L'initialisation n'a pas été faite : elle "
                                           "effacerait des mesures qui ne sont pas dans "
                                           "l'archive.      ")} +
                            *unarchived +
                            QStringList{tr("     Relancez l'initialisation pour les télécharger "
                                           "à nouveau ou les effacer.      ")})
                               .join(QStringLiteral("\r\n"));
                    // Dropping the list skips the write below, and the text already set keeps it
                    // from being reported as a silent instrument.
                    unarchived.reset();
                } else {
                    // The campaign starts now, not when the clock was dealt with: a download
                    // of a full memory takes minutes.
                    fields.startDateTime =
                        QDateTime::currentDateTime().toString(QStringLiteral("HH:mm dd/MM/yyyy"));
                    host_.ui.EditDateDebutHeaderTransfert->setText(fields.startDateTime);
                }
                break;
            case CampaignEnding::BeforeErasing::Erase:
                // The user accepted the loss: an empty list takes the same path as an instrument
                // with nothing left to archive.
                unarchived = QStringList();
                wait();
                break;
            }
        }
        // Reached without a list in two cases: no answer to the wake-up, where the text is still
        // empty, or a refusal after the download, which has its own text.
        if (!unarchived) {
            if (text.isEmpty())
                text = tr("     La sonde ne répond pas      ");
        } else {
            const OperationResult outcome =
                initialiseInstrument(host_.link, fields, host_.regional);
            // Any ending but NoAnswer counts as sent, a write error included, so the panel is left
            // in that case too.
            blockSent = outcome.ending() != OperationResult::NoAnswer;
            text = !blockSent     ? tr("     La sonde ne répond pas      ")
                   : outcome.ok() ? tr("     Initialisation terminée      ") +
                                        clock_.startOnWhichClock(fields.startDateTime)
                                  : tr("     Erreur d'écriture      ");
            // An acknowledgement that did not come: what the block read back told.
            if (outcome.readBack() != OperationResult::NotReadBack)
                text += QStringLiteral("\r\n") +
                        PanelHost::withMargins(unconfirmedWriteText(outcome, true));
        }
    } catch (const PortError& failure) {
        // reportPortError() hides the waiting display, enables the window and shows the error, so
        // the closing steps below are not needed.
        host_.reportPortError(portErrorMessage(failure));
        return;
    } catch (const EncodeError& failure) {
        // Nothing was sent: the parameters panel stays for a correction.
        text = PanelHost::refusedEntry(failure);
    }
    // Only a block that went out leads back to the home panel; a refused entry or a silent
    // instrument leaves the panels as they are.
    if (blockSent) {
        host_.hidePanels();
        host_.ui.PanelAccueil->show();
    }
    // The window and the waiting display are restored before the message, which would otherwise
    // open over a disabled window.
    window.setEnabled(true);
    host_.splash.hide();
    host_.message(text);
}

QString ParametersPanel::waitingText() {
    return tr("Initialisation de l'instrument en cours") + QStringLiteral("\r\n") +
           tr("Cette opération peut durer jusqu'à 30 secondes.");
}

// Wakes the instrument and compares what it holds with the archive. Callers must tell no value (no
// answer) from an empty list (all archived), since only the second permits erasing.
std::optional<QStringList> ParametersPanel::unarchivedHeld() {
    const HeldMeasurements held = measurementsHeld(host_.link, host_.regional);
    if (!held.woken())
        return std::nullopt;
    const QStringList lines = campaignEnding_.unarchivedLines(held);
    host_.AfficheInfo(waitingText()); // after a read back of the records
    return lines;
}

} // namespace nivalis
