/*
 * Downloads the instrument's measurements, files them in the archive and in a result file, and
 * reports how that went. handle() supplies keepDownload() with a recovery copy and a set of
 * callbacks, then turns the outcome into messages and an exit status. The callbacks capture locals
 * of handle() by reference, so they are only usable while it runs.
 */
#include "cli/downloadcommand.h"

#include "app/wholefile.h"
#include "archive/archiving.h"
#include "cli/keptdownload.h"
#include "operations/operations.h"

#include <QDir>

namespace nivalis {

void DownloadCommand::drawProgress(int lines, const QString& count) {
    // At least 1, because a count of "0" or one that is not a number would otherwise divide by
    // zero.
    const int total = qMax(1, count.toInt());
    const int width = 30;
    // 45 lines of 120 give 45 * 30 / 120 = 11 marks and 19 dots. The cap matters when more lines
    // arrive than announced: 130 would give 32 and a negative number of dots.
    const int filled = qMin(width, lines * width / total);
    env_.err << '\r' << '[' << QString(filled, '#') << QString(width - filled, '.') << "] "
             << tr("%1/%2 mesures").arg(lines).arg(count);
    env_.err.flush();
}

int DownloadCommand::handle() {
    // What an earlier run left unfinished goes to the archive before this download touches
    // anything.
    for (const QString& line : bringBackLeftOverCopies(env_))
        env_.err << line << '\n';
    const QString output = this->output();
    InstrumentHeader header;
    QStringList lines;
    bool unsaved = false;
    const std::unique_ptr<RecoveryFile> copy = RecoveryFile::claim(env_.recoveryPath);
    KeepingSteps steps;
    // Said while the download goes on, not once it is over: the user may still stop and free
    // the disk.
    steps.copyFailed = [&] {
        env_.err << tr("Attention : la copie de secours %1 ne peut pas être écrite.")
                        .arg(QDir::toNativeSeparators(copy->path()))
                 << '\n';
        env_.err.flush();
    };
    bool barDrawn = false;
    if (env_.errIsTerminal)
        steps.display.progress = [this, &barDrawn](int read, const QString& count) {
            drawProgress(read, count);
            barDrawn = true;
        };
    // Set by the archive step and read once the download is over, where it weighs in the exit
    // status.
    bool keptNowhere = false;
    steps.archive = [this, &keptNowhere](const DownloadResult& result,
                                         const InstrumentHeader& block, const QStringList& kept) {
        const ArchivingReport archived = archiveDownload(env_.archive, result, block, kept);
        keptNowhere = archived.keptNowhere;
        return archived.message;
    };
    steps.resultPath = [&output](const InstrumentHeader&) { return output; };
    const KeptDownload kept =
        keepDownload(link_, env_.regional, {header, lines, unsaved}, *copy, steps);
    if (kept.portError)
        throw *kept.portError;
    // Whatever follows goes under the progress bar, not after it.
    if (barDrawn)
        env_.err << '\n';
    if (!kept.archiveNote.isEmpty())
        env_.err << kept.archiveNote << '\n';
    // These three outcomes end the command at once; the others go on to the warnings and the
    // result file.
    switch (kept.outcome) {
    case KeptOutcome::NoAnswer:
        return noAnswer();
    case KeptOutcome::NoParameters:
        env_.err << tr("Les paramètres de la sonde n'ont pas pu être lus") << '\n';
        return ParametersUnread;
    case KeptOutcome::NoMeasurement:
        return fail(tr("Aucune mesure en mémoire"));
    default:
        break;
    }
    // Without a terminal no bar was drawn, so the count is given once here.
    if (!env_.errIsTerminal)
        env_.err << tr("%1/%2 mesures").arg(lines.size()).arg(header.MeasurementCount) << '\n';
    for (const QString& warning : downloadWarnings(kept.result))
        env_.err << warning << '\n';
    if (kept.outcome == KeptOutcome::NothingToSave)
        return fail(tr("Pas de données à sauver"));
    if (lines.isEmpty())
        return exitStatusOf(kept.outcome, keptNowhere);
    // The copy is named as holding the measurements only if writing it did not fail as well.
    if (kept.outcome == KeptOutcome::NotWritten) {
        env_.err << notWrittenText(output, kept.notWritten) << '\n';
        if (!kept.copyFailed)
            env_.err << tr("Les mesures reçues restent dans %1")
                            .arg(QDir::toNativeSeparators(copy->path()))
                     << '\n';
        return exitStatusOf(kept.outcome, keptNowhere);
    }
    env_.out << tr("%1 mesures enregistrées dans %2").arg(lines.size()).arg(output) << '\n';
    return exitStatusOf(kept.outcome, keptNowhere);
}

} // namespace nivalis
