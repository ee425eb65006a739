/*
 * Stops the instrument's campaign and guards the erasing of its memory, asking the user before
 * either. For a stop, the measurements held are examined first, the question built from them is
 * put, and only a yes reaches ArretSonde. Both paths rest on the same list of lines about
 * measurements the archive lacks, which is built only once pending archiving has finished.
 */
#include "campaignending.h"

#include "archive/archiving.h"
#include "archive/archivingqueue.h"
#include "operations/operations.h"
#include "panelhost.h"
#include "ui_formmain.h"
#include "windows/dialogs.h"

#include <QEventLoop>

namespace nivalis {

CampaignEnding::CampaignEnding(PanelHost& host) : host_(host) {}

void CampaignEnding::stop() {
    Ui::TFormMain& ui = host_.ui;
    int result = -1;
    try {
        // One click must not end a campaign: the user learns what the stop does first.
        const HeldMeasurements held = measurementsHeld(host_.link, host_.regional);
        // An instrument that did not wake brings no question: the result stays -1 and the user
        // reads that it does not respond.
        if (held.woken() && !confirmStop(held)) {
            ui.PanelAccueil->show();
            return;
        }
        result = held.woken() ? ArretSonde(host_.link) : -1;
    } catch (const PortError& failure) {
        ui.PanelAccueil->show();
        host_.reportPortError(portErrorMessage(failure));
        return;
    }
    host_.message(result == -1  ? tr("    La sonde ne répond pas     ")
                  : result == 1 ? tr("     Erreur de communication      ")
                                : tr("    L'instrument a été arrêté     "));
    ui.PanelAccueil->show();
}

void CampaignEnding::waitForArchiving() {
    // Checked before the loop starts, since with nothing pending no signal would come to end it.
    if (host_.archiving.unfinished() == 0)
        return;
    QEventLoop loop;
    const QMetaObject::Connection done =
        connect(&host_.archiving, &ArchivingQueue::archived, &loop, [this, &loop] {
            // With two downloads pending, the first signal leaves one unfinished and the loop goes
            // on; the second ends it.
            if (host_.archiving.unfinished() == 0)
                loop.quit();
        });
    // Clicks and keys are held back during the wait, so no other action can start from inside this
    // loop.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(done);
}

QStringList CampaignEnding::unarchivedLines(const HeldMeasurements& held) {
    // A download just made is asked about once the archive has it.
    if (held.count && *held.count > 0)
        waitForArchiving();
    // A long memory takes minutes to read back: the waiting display says what it waits for.
    QStringList lines = unarchivedMeasurements(
        host_.installation.archive, held,
        [this] {
            // Runs only if the comparison asks for the records, so the waiting text appears just
            // when a read back begins.
            host_.AfficheInfo(tr("Relecture des mesures de la sonde pour les comparer à celles "
                                 "de l'archive"));
            return readRecordsBack(host_.link, host_.regional);
        },
        host_.regional);
    // The window's messages keep their margins.
    for (QString& line : lines)
        line = QStringLiteral("     ") + line + QStringLiteral("      ");
    return lines;
}

CampaignEnding::BeforeErasing CampaignEnding::askBeforeErasing(const QStringList& unarchived) {
    if (unarchived.isEmpty())
        return BeforeErasing::Erase;
    // Return downloads them; erasing them takes a second, explicit answer.
    Dialogs& dialogs = host_.dialogs;
    if (dialogs.question(
            &host_.window,
            (unarchived + QStringList{tr("     L'initialisation les effacera. Les télécharger "
                                         "d'abord ?")})
                .join(QStringLiteral("\r\n")),
            QuestionYes) == QuestionYes)
        return BeforeErasing::DownloadFirst;
    // Here Return means No, so the memory is kept unless the user deliberately chooses to erase.
    return dialogs.question(&host_.window,
                            tr("     Effacer ces mesures et initialiser tout de même ?"),
                            QuestionNo) == QuestionYes
               ? BeforeErasing::Erase
               : BeforeErasing::Keep;
}

bool CampaignEnding::confirmStop(const HeldMeasurements& held) {
    QStringList text{tr("     L'arrêt termine la campagne en cours : la sonde ne mesurera plus "
                        "jusqu'à la prochaine initialisation.      ")};
    // An unknown count and a count of zero both leave this line out.
    if (held.count && *held.count > 0)
        text << tr("     Ses %1 mesures restent dans sa mémoire.      ").arg(*held.count);
    text << unarchivedLines(held) << tr("     Arrêter la sonde ?");
    // No is the default answer, so a stray Return leaves the campaign running.
    return host_.dialogs.question(&host_.window, text.join(QStringLiteral("\r\n")), QuestionNo) ==
           QuestionYes;
}

} // namespace nivalis
