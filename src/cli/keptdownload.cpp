/*
 * Turns the outcome of a kept download into the tool's exit status, and rescues the recovery
 * copies left by interrupted downloads. Each rescued copy goes first into the archive's pending
 * folder and is deleted only then; one call to archivePending afterwards brings the waiting
 * downloads in.
 */
#include "cli/keptdownload.h"

#include "archive/archiving.h"
#include "cli/commandtable.h"

#include <QDir>
#include <algorithm>

namespace nivalis {

namespace {

// Outcomes without a status of their own leave the switch and share InstrumentFailed.
int statusOf(KeptOutcome outcome) {
    switch (outcome) {
    case KeptOutcome::Saved:
        return Done;
    case KeptOutcome::NoParameters:
        return ParametersUnread;
    case KeptOutcome::Incomplete:
        return DownloadIncomplete;
    case KeptOutcome::Inconsistent:
        return DownloadInconsistent;
    case KeptOutcome::NotWritten:
        return FileNotWritten;
    case KeptOutcome::PortFailed:
        return PortFailed;
    case KeptOutcome::NoAnswer:
    case KeptOutcome::NoMeasurement:
    case KeptOutcome::NothingToSave:
        break;
    }
    return InstrumentFailed;
}

} // namespace

int exitStatusOf(KeptOutcome outcome, bool keptNowhere) {
    const int status = statusOf(outcome);
    // The larger number wins: ArchiveFailed replaces a smaller status, Done included if it is
    // smaller, while a larger one stands. The result therefore depends on the numeric values of
    // the statuses.
    return keptNowhere ? std::max(status, int(ArchiveFailed)) : status;
}

QStringList bringBackLeftOverCopies(const CliEnvironment& environment) {
    QStringList told;
    int kept = 0;
    for (const std::unique_ptr<RecoveryFile>& copy :
         RecoveryFile::leftOver(environment.recoveryPath)) {
        const std::optional<RecoveryFile::Content> content = copy->read();
        if (!content) {
            copy->remove(); // no measurement in it
            continue;
        }
        const std::optional<ArchivedDownload> download =
            archivedDownloadOf(downloadResultOf(*content), content->header, content->lines);
        const QString path = QDir::toNativeSeparators(copy->path());
        // This must succeed before the copy is removed, since until then the copy may be the sole
        // record of the reading. On failure the user is told why and the loop goes on to the next
        // copy.
        if (const Outcome waiting = keepForLater(environment.archive.pendingFolder, *download);
            !waiting) {
            told << CliText::tr("La copie de secours %1 d'une lecture interrompue (%2 mesures) n'a "
                                "pas pu être mise en attente de l'archive (%3) : elle reste où "
                                "elle est.")
                        .arg(path)
                        .arg(content->lines.size())
                        .arg(waiting.reason());
            continue;
        }
        copy->remove();
        ++kept;
        told << CliText::tr("Lecture interrompue reprise de sa copie de secours %1 : instrument "
                            "%2, %3 mesures, pour l'archive.")
                    .arg(path, content->header.Number)
                    .arg(content->lines.size());
    }
    // Run once for all the copies, and skipped when none was put in waiting. An empty answer adds
    // no line.
    if (kept > 0) {
        if (const QString archived = archivePending(environment.archive); !archived.isEmpty())
            told << archived;
    }
    return told;
}

} // namespace nivalis
