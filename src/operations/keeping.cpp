/*
 * Runs a download while copying its lines to disk, then archives it, writes the result file and
 * reduces what happened to one KeptOutcome. The state holds references, so the header and lines
 * that downloadMeasurements fills are the ones the later steps read. The recovery copy is dropped
 * only at the end, once the result file is written or when a result file was asked for and there
 * is no line to put in it.
 */
#include "keeping.h"

namespace nivalis {

namespace {

// A download can be complete without a line: with 3 slots announced and all 3 erased, the outcome
// is NothingToSave. Inconsistent is passed on whether or not there are lines.
KeptOutcome outcomeOf(const DownloadResult& result, bool anyLine) {
    switch (result.outcome) {
    case DownloadOutcome::NoAnswer:
        return KeptOutcome::NoAnswer;
    case DownloadOutcome::NoParameters:
        return KeptOutcome::NoParameters;
    case DownloadOutcome::NoMeasurement:
        return KeptOutcome::NoMeasurement;
    case DownloadOutcome::Inconsistent:
        return KeptOutcome::Inconsistent;
    case DownloadOutcome::Incomplete:
        return anyLine ? KeptOutcome::Incomplete : KeptOutcome::NothingToSave;
    case DownloadOutcome::Complete:
        break;
    }
    return anyLine ? KeptOutcome::Saved : KeptOutcome::NothingToSave;
}

} // namespace

KeptDownload keepDownload(Link& link, const Regional& regional, DownloadState state,
                          RecoveryFile& copy, const KeepingSteps& steps) {
    KeptDownload kept;
    // A failed copy does not stop the download. Later writes are still tried, but only the first
    // failure is reported.
    auto keepCopy = [&](const OperationResult& written) {
        if (written || kept.copyFailed)
            return;
        kept.copyFailed = true;
        if (steps.copyFailed)
            steps.copyFailed();
    };
    // Every line is on disk before anything else hears of it.
    QByteArray block;
    DownloadCallbacks callbacks = steps.display;
    callbacks.headerRead = [&](const InstrumentHeader& header, const QByteArray& bytes) {
        block = bytes;
        if (steps.display.headerRead)
            steps.display.headerRead(header, bytes);
    };
    callbacks.countRead = [&](const QString& count) {
        // Starting the copy truncates its file, so this waits for the count: a download that ends
        // earlier leaves the file as it was.
        keepCopy(copy.start(state.header, block));
        if (steps.display.countRead)
            steps.display.countRead(count);
    };
    callbacks.linesAdded = [&](const QStringList& lines, QByteArrayView records) {
        keepCopy(copy.append(lines, records));
        if (steps.display.linesAdded)
            steps.display.linesAdded(lines, records);
    };
    try {
        kept.result = downloadMeasurements(link, regional, state, callbacks);
    } catch (const PortError& failure) {
        // Only before any line came: a link lost in the middle of the records ends the download
        // as incomplete, its lines kept. Nothing to archive or save.
        kept.portError = failure;
        kept.outcome = KeptOutcome::PortFailed;
        return kept;
    }
    if (steps.archive)
        kept.archiveNote = steps.archive(kept.result, state.header, state.lines);
    kept.outcome = outcomeOf(kept.result, !state.lines.isEmpty());
    // Without a result path the copy must stay, because it is what protects the lines until they
    // are saved.
    if (!steps.resultPath)
        return kept;
    if (state.lines.isEmpty()) {
        copy.remove();
        return kept;
    }
    // After NoAnswer or NoParameters the lines may be those of an earlier download, so they are
    // not written out as the result of this one.
    if (kept.outcome != KeptOutcome::Saved && kept.outcome != KeptOutcome::Incomplete &&
        kept.outcome != KeptOutcome::Inconsistent)
        return kept;
    kept.resultPath = steps.resultPath(state.header);
    if (const Outcome saved = saveResultFile(kept.resultPath, state.header, state.lines); !saved) {
        kept.notWritten = saved.reason();
        kept.outcome = KeptOutcome::NotWritten;
        return kept;
    }
    copy.remove();
    return kept;
}

} // namespace nivalis
