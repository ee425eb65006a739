/*
 * Downloads one instrument on the port it is handed and reduces the outcome to a line of text, an
 * archive note and an exit status. downloadOne gives keepDownload two callbacks, one that archives
 * the measurements and one that names the result file, then builds the line from what comes back.
 * Jobs on several threads share one ResultNames, whose mutex makes testing a name and reserving it
 * a single step.
 */
#include "cli/instrumentdownload.h"

#include "archive/archiving.h"
#include "cli/commandtable.h"
#include "cli/keptdownload.h"
#include "operations/operations.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace nivalis {

QString ResultNames::claim(const InstrumentHeader& header) {
    QString stem = proposedResultFileName(QDateTime::currentDateTime());
    stem.chop(4); // ".txt"
    stem += u'-' + header.Number.trimmed();
    // Held from the first test to the insert: two threads could otherwise both find the same path
    // free.
    const QMutexLocker lock(&mutex_);
    QString path = QDir(folder_).filePath(stem + QStringLiteral(".txt"));
    // claimed_ covers names handed out whose file may not be on disk yet, the disk test covers
    // files already there. If the plain name is claimed and "-2" exists on disk, copy reaches 3
    // and the "-3" name is returned.
    for (int copy = 2; claimed_.contains(path) || QFileInfo::exists(path); ++copy)
        path = QDir(folder_).filePath(stem + QStringLiteral("-%1.txt").arg(copy));
    claimed_.insert(path);
    return path;
}

Downloaded downloadOne(SerialPort& port, const DownloadJob& job) {
    Link link(port, job.timings);
    InstrumentHeader header;
    QStringList lines;
    bool unsaved = false;
    const std::unique_ptr<RecoveryFile> copy = RecoveryFile::claim(job.recoveryPath);
    KeepingSteps steps;
    // Set from inside the archive step, which can only return a message; it stays false if that
    // step does not run.
    bool keptNowhere = false;
    steps.archive = [&job, &keptNowhere](const DownloadResult& result,
                                         const InstrumentHeader& block, const QStringList& kept) {
        const ArchivingReport archived = archiveDownload(job.archive, result, block, kept);
        keptNowhere = archived.keptNowhere;
        return archived.message;
    };
    steps.resultPath = [&job](const InstrumentHeader& block) { return job.names->claim(block); };
    const KeptDownload kept =
        keepDownload(link, job.regional, {header, lines, unsaved}, *copy, steps);
    if (kept.portError)
        return {labelled(job.port, kept.portError->text()), {}, PortFailed};
    // Lines received over lines announced: 118 received of 120 announced reads 118/120.
    Downloaded done{CliText::tr("%1 : instrument %2, %3/%4 mesures")
                        .arg(job.port, header.Number)
                        .arg(lines.size())
                        .arg(kept.result.announced),
                    kept.archiveNote, exitStatusOf(kept.outcome, keptNowhere)};
    // Between the parts of an instrument's line, in the reader's typography.
    const QString then = CliText::tr(" ; ");
    for (const QString& warning : downloadWarnings(kept.result))
        done.line += then + warning;
    if (kept.outcome == KeptOutcome::NotWritten) {
        done.line +=
            then + CliText::tr("impossible d'écrire %1 : %2").arg(kept.resultPath, kept.notWritten);
        // The recovery copy is offered as the place to find the measurements only if writing it
        // did not fail.
        if (!kept.copyFailed)
            done.line += then + CliText::tr("Les mesures reçues restent dans %1")
                                    .arg(QDir::toNativeSeparators(copy->path()));
    } else if (!kept.resultPath.isEmpty()) {
        done.line += then + CliText::tr("enregistrées dans %1").arg(kept.resultPath);
    }
    if (kept.copyFailed)
        done.line +=
            then + CliText::tr("Attention : la copie de secours %1 ne peut pas être écrite.")
                       .arg(QDir::toNativeSeparators(copy->path()));
    return done;
}

} // namespace nivalis
