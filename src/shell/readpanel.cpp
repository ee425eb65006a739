/*
 * Downloads the instrument's measurements and serves what follows: the list on screen, the result
 * file, the chart and the archive. Two parameter blocks are kept apart: host_.header is what the
 * fields show, while listHeader_ goes with the lines and is what the file and the chart use.
 * download() hands keepDownload a set of callbacks that update the display as replies arrive, then
 * waits briefly for the archive so that its message can name the campaign. The archive's id
 * arrives separately through archived(), and the count of downloads ties a chart's details to the
 * download it was opened for.
 */
#include "readpanel.h"

#include "archive/archiving.h"
#include "archive/archivingqueue.h"
#include "figures/labels.h"
#include "operations/keeping.h"
#include "panelhost.h"
#include "splashscreen.h"
#include "ui_formmain.h"
#include "windows/archiveoutputs.h"
#include "windows/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>

namespace nivalis {

namespace {

// The shortest time between two refreshes during a download, so at most about ten a second.
constexpr int displayIntervalMs = 100;

// Two blocks of one campaign: the same settings and start, whatever the count read with them.
bool sameCampaign(InstrumentHeader a, InstrumentHeader b) {
    // The blocks were passed by value, so clearing the counts leaves the callers' own untouched. A
    // campaign read at 120 measurements and again at 150 is still the same one.
    a.MeasurementCount.clear();
    b.MeasurementCount.clear();
    return a == b;
}

} // namespace

ReadPanel::ReadPanel(PanelHost& host) : host_(host) {
    host_.ui.MemoLecture->setHeadings({labels::dateAndTime(), labels::battery(), labels::rate(),
                                       labels::concentration(), labels::shock(),
                                       labels::batteryFault(), labels::impulses()});
}

// The measurement count is not shown here: restore() and the download's countRead callback fill
// that field themselves. The list's label is refreshed last, since a new block can make the lines
// belong to another campaign.
void ReadPanel::showHeader() {
    const InstrumentHeader& header = host_.header;
    Ui::TFormMain& ui = host_.ui;
    ui.EditCoefLecture->setText(header.Coefficient);
    ui.EditBDFLecture->setText(header.Background);
    ui.EditTBLecture->setText(header.BackgroundTime);
    ui.EditNumeroLecture->setText(header.Number);
    ui.EditTypeLecture->setCurrentIndex(typeEntry(header.TypeIndex));
    ui.EditDateDebutLecture->setText(header.StartDateTime);
    ui.EditDateMaintLecture->setText(header.MaintenanceDate);
    ui.EditPeriodeLecture->setText(header.Period);
    ui.EditCommentsLecture->setText(header.Comment);
    showListCampaign();
}

void ReadPanel::showListCampaign() {
    // The lines keep the block of their own download: once a newer block is shown above them,
    // the panel says which campaign they come from.
    QLabel* label = host_.ui.LabelCampagneLecture;
    // An empty list belongs to no campaign, so the label stays hidden whatever listHeader_ holds.
    const bool otherCampaign = !lines_.isEmpty() && !sameCampaign(listHeader_, host_.header);
    label->setVisible(otherCampaign);
    if (!otherCampaign)
        return;
    label->setText(tr("Mesures de la campagne du %1").arg(listHeader_.StartDateTime));
    label->setToolTip(
        tr("Les mesures affichées appartiennent à la campagne commencée le %1 (sonde n° %2, "
           "période %3 mn), pas à celle des paramètres affichés. Elles seront enregistrées avec "
           "les paramètres de leur campagne.")
            .arg(listHeader_.StartDateTime, listHeader_.Number, listHeader_.Period));
}

// Both blocks are set to the copy's, so the lines count as belonging to the campaign shown. The
// lines are marked unsaved because they exist in a recovery copy, not in a result file.
void ReadPanel::restore(const RecoveryFile::Content& kept) {
    host_.header = kept.header;
    listHeader_ = kept.header;
    // How that download ended is not known here, so showChart() will build the campaign from the
    // block and the lines alone.
    listDownload_.reset();
    lines_ = kept.lines;
    DataUnsaved = true;
    showHeader();
    Ui::TFormMain& ui = host_.ui;
    ui.EditNombreLecture->setText(host_.header.MeasurementCount);
    ui.MemoLecture->setLines(lines_);
    ui.ButtonSauver->setEnabled(true);
    ui.ButtonGraphique->setEnabled(true);
    host_.hidePanels();
    ui.PanelLecture->show();
}

bool ReadPanel::download() {
    if (host_.busy())
        return false;
    Ui::TFormMain& ui = host_.ui;
    SplashScreen& splash = host_.splash;
    // Disabled for the whole exchange so that no other action of the window can start; the waiting
    // display is a separate window, so its cancel button still works.
    host_.window.setEnabled(false);
    host_.showWaiting(tr("Lecture en cours"));

    // The memo and the progress are brought up to date a few times a second: redrawing them
    // for every reply would cost more than the download itself on a long campaign.
    QElapsedTimer sinceShown;
    sinceShown.start();
    // Lines received since the last refresh; showProgress adds them to the memo in one go and
    // empties the list.
    QStringList notShown;
    int linesRead = 0;
    QString announced;
    // A copy that cannot be written does not stop the download; the waiting display says so
    // from then on, and the download's message again at its end.
    QString copyWarning;
    // Each status passes through here so that the warning, once set, stays on display under later
    // texts.
    auto showStatus = [&](const QString& status) {
        host_.AfficheInfo(copyWarning.isEmpty() ? status
                                                : status + QStringLiteral("\r\n") + copyWarning);
    };
    auto showProgress = [&] {
        if (!notShown.isEmpty())
            ui.MemoLecture->appendLines(notShown);
        notShown.clear();
        // Empty until the first progress report. A count that is not a number converts to 0, which
        // makes setProgress hide the bar while the text is still shown.
        if (!announced.isEmpty()) {
            showStatus(tr("Lecture en cours : %1/%2 mesures").arg(linesRead).arg(announced));
            splash.setProgress(linesRead, announced.toInt());
        }
        sinceShown.restart();
    };
    // "Annuler" ends the download at its next reply, as an interrupted one: a full memory takes
    // some twelve minutes at 9600 baud.
    bool cancelRequested = false;
    splash.setCancellable(true);
    // The lambda refers to a local variable, so the connection must not outlive this call; the
    // guard below breaks it on every way out.
    const QMetaObject::Connection cancel =
        connect(&splash, &SplashScreen::cancelRequested, this, [&] { cancelRequested = true; });
    const auto endCancellable = qScopeGuard([&] {
        disconnect(cancel);
        splash.setCancellable(false);
    });
    KeepingSteps steps;
    steps.copyFailed = [&] {
        copyWarning = tr("Attention : la copie de secours ne peut pas être écrite.");
        showStatus(tr("Lecture en cours"));
    };
    DownloadCallbacks& callbacks = steps.display;
    callbacks.cancelled = [&] { return cancelRequested; };
    // Tells whether this download emptied the list. One that fails before that leaves the earlier
    // lines in place, and they must keep their own result and not be described as just read.
    bool linesReplaced = false;
    callbacks.linesCleared = [this, &ui, &linesReplaced] {
        linesReplaced = true;
        listDownload_.reset();
        ui.MemoLecture->clear();
        ui.ButtonGraphique->setEnabled(false);
    };
    callbacks.headerRead = [this](const InstrumentHeader& block, const QByteArray&) {
        host_.header = block;
        showHeader();
    };
    // The count arrives apart from the block, so it goes both to the field and into the block that
    // headerRead stored.
    callbacks.countRead = [&](const QString& count) {
        ui.EditNombreLecture->setText(count);
        host_.header.MeasurementCount = count;
    };
    callbacks.linesAdded = [&](const QStringList& newLines, QByteArrayView) {
        notShown += newLines;
    };
    callbacks.progress = [&](int lines, const QString& count) {
        linesRead = lines;
        announced = count;
        if (sinceShown.elapsed() >= displayIntervalMs)
            showProgress();
    };

    // A new number makes keepDetails() refuse charts opened for earlier downloads, and clearing
    // the id keeps the message from naming the previous campaign. Both must come before the
    // archive is given the new lines.
    ++downloads_;
    archivedId_.reset();
    // Archived on the queue's thread: the lines are the user's at once, whatever the database.
    steps.archive = [this](const DownloadResult& result, const InstrumentHeader& block,
                           const QStringList& lines) {
        host_.archiving.add(host_.installation.archive, result, block, lines);
        return QString();
    };
    // The callbacks refer to local variables of this method, so they are valid only until it
    // returns.
    const KeptDownload kept = keepDownload(
        host_.link, host_.regional, {listHeader_, lines_, DataUnsaved}, host_.recovery, steps);
    // Shows what came after the last timed refresh: lines arriving 40 ms after it would otherwise
    // stay out of the memo.
    showProgress();
    // After a port error the result stays empty if the list was cleared, and the chart then relies
    // on the lines alone.
    if (linesReplaced && !kept.portError)
        listDownload_ = kept.result;
    if (kept.portError) {
        host_.reportPortError(
            withRecoveryWarning(portErrorMessage(*kept.portError), kept.copyFailed));
    } else {
        // Done while the window is still disabled, because the wait handles events and the user
        // could otherwise start something else. The window comes back and the display goes before
        // the message is shown.
        waitForArchive();
        host_.window.setEnabled(true);
        splash.hide();
        QString text = withRecoveryWarning(downloadMessage(kept.result), kept.copyFailed);
        if (linesReplaced && !lines_.isEmpty())
            text += QStringLiteral("\r\n") + whereTheLinesAre({});
        host_.message(text);
    }
    // Saving stays available with an empty list, since save() answers that with a message;
    // showChart() would do nothing, so its button is disabled.
    ui.ButtonSauver->setEnabled(true);
    ui.ButtonGraphique->setEnabled(!lines_.isEmpty());
    return !kept.portError;
}

// Waits in a local event loop until the archive reports or 1.5 seconds pass, whichever is first.
// The caller is not told which: whereTheLinesAre() finds out from archivedId_ and the queue.
void ReadPanel::waitForArchive() {
    constexpr int archiveWaitMs = 1500;
    if (host_.archiving.unfinished() == 0)
        return;
    // The archive's own notes come after the download's message, as when it is slow.
    host_.holdMessages(true);
    // Messages are released on return, however the wait ended.
    const auto release = qScopeGuard([this] { host_.holdMessages(false); });
    QEventLoop wait;
    // The loop is the timer's context object, so a late timeout is dropped once the loop is gone.
    QTimer::singleShot(archiveWaitMs, &wait, &QEventLoop::quit);
    // Queued after the window's own handler, which keeps the id.
    const QMetaObject::Connection done = connect(&host_.archiving, &ArchivingQueue::archived, &wait,
                                                 &QEventLoop::quit, Qt::QueuedConnection);
    wait.exec();
    disconnect(done);
}

// An empty file name means the lines are in the list only.
QString ReadPanel::whereTheLinesAre(const QString& file) const {
    const int count = int(lines_.size());
    QStringList text{
        file.isEmpty()
            ? tr("%n mesure(s) dans la liste de la lecture, pas encore dans un fichier résultat",
                 nullptr, count)
            : tr("%n mesure(s) dans %1", nullptr, count).arg(QDir::toNativeSeparators(file))};
    // With no id and nothing left in the queue, the text says nothing of the archive.
    if (archivedId_)
        text << tr("Dans l'archive : campagne n° %1").arg(*archivedId_);
    else if (host_.archiving.unfinished() > 0)
        text << tr("L'archive les reçoit encore ; elle dira si elle n'y parvient pas.");
    return text.join(QStringLiteral("\r\n"));
}

QString ReadPanel::withRecoveryWarning(const QString& text, bool recoveryFailed) const {
    if (!recoveryFailed)
        return text;
    return text + QStringLiteral("\r\n") +
           tr("Attention : la copie de secours %1 n'a pas pu être écrite ; enregistrez les "
              "mesures avant de quitter le programme.")
               .arg(QDir::toNativeSeparators(host_.recovery.path()));
}

// The switch has no default, so a compiler can point out an outcome added later and not handled.
QString ReadPanel::downloadMessage(const DownloadResult& result) const {
    switch (result.outcome) {
    case DownloadOutcome::NoAnswer:
        return tr("     La sonde ne répond pas      ");
    case DownloadOutcome::NoParameters:
        return tr("     Les paramètres de la sonde n'ont pas pu être lus      ");
    case DownloadOutcome::NoMeasurement:
        return tr("  Aucune mesure en mémoire  ");
    case DownloadOutcome::Complete:
        // Erased slots are said after the usual words.
        return (QStringList{tr("     Lecture terminée      ")} + downloadWarnings(result))
            .join(QStringLiteral("\r\n"));
    case DownloadOutcome::Incomplete:
    case DownloadOutcome::Inconsistent:
        break;
    }
    // The lines received stay, ready to be saved; the user learns what they lack.
    QStringList text = downloadWarnings(result);
    if (result.received > 0)
        text << tr("Les mesures reçues peuvent être enregistrées.");
    return text.join(QStringLiteral("\r\n"));
}

// The file is written with listHeader_, the lines' own block, even when the fields show another
// campaign. A cancelled dialog or a failed write leaves the lines marked unsaved and the recovery
// copy in place.
void ReadPanel::save(const QString& startDirectory) {
    if (lines_.isEmpty()) {
        host_.message(tr("     Pas de données à sauver      "));
        return;
    }
    const QString proposed =
        QDir(startDirectory).filePath(proposedResultFileName(QDateTime::currentDateTime()));
    const QString path =
        host_.dialogs.saveFileName(&host_.window, proposed, tr("Fichier Résultat (*.txt)"));
    if (path.isEmpty())
        return;
    if (const Outcome saved = saveResultFile(path, listHeader_, lines_); !saved) {
        host_.dialogs.error(&host_.window,
                            tr("Impossible d'enregistrer le fichier %1 :\n%2")
                                .arg(QDir::toNativeSeparators(path), saved.reason()));
        return;
    }
    host_.message(tr("     Les données ont été sauvées      ") + QStringLiteral("\r\n") +
                  whereTheLinesAre(path));
    // Reached only once the file is written: until then the recovery copy must stay.
    DataUnsaved = false;
    host_.recovery.remove();
}

void ReadPanel::showChart() {
    if (lines_.isEmpty())
        return;
    CampaignWindowOptions options = host_.campaignWindowOptions();
    // The same campaign downloaded again keeps the details given the first time.
    if (archivedId_) {
        // The archive only adds details here: if it does not open or lacks the campaign, the chart
        // opens without them.
        Archive archive(host_.installation.archive);
        if (archive.open()) {
            if (const auto archived = archive.campaign(*archivedId_))
                useArchivedCampaign(options, host_.installation.archive, host_.regional,
                                    *archivedId_, archived->details);
        }
    }
    // The number is captured by value when the chart opens. A chart opened after download 3 has
    // its details refused once download 4 has begun, as they would go to another campaign.
    options.keepDetails = [this, download = downloads_](const ReportDetails& details) {
        return keepDetails(download, details);
    };
    openCampaignWindow(listDownload_ ? campaignOfDownload(listHeader_, *listDownload_)
                                     : fromDownload(listHeader_, lines_),
                       &host_.window, options);
}

// Also refuses while the archive has not yet reported its id, since there is no campaign to attach
// the details to.
Outcome ReadPanel::keepDetails(int download, const ReportDetails& details) {
    if (download != downloads_ || !archivedId_)
        return Outcome::failed(tr("cette lecture n'est pas (encore) dans l'archive"));
    Archive archive(host_.installation.archive);
    if (const Outcome opened = archive.open(); !opened)
        return opened;
    return archive.setDetails(*archivedId_, archivedDetails(details));
}

} // namespace nivalis
