#pragma once

// How a download is kept, the same way by the window, `nivalis download` and `download --all`:
// the download, its lines copied to disk as they come, the archive, the result file, and how it
// ended. Each caller shows it in its own way and gives the archive and the result file's path.

#include "operations/operations.h"
#include "operations/recovery.h"

#include <functional>
#include <optional>

namespace nivalis {

struct KeepingSteps {
    // The caller's own view of the download; the copy on disk is written before it is told.
    DownloadCallbacks display;
    // Told once, at the first failure, that the copy on disk cannot be written.
    std::function<void()> copyFailed;
    // Archives the download as it ended, complete or not, before any result file: what the
    // user must be told of it, empty when all went as it should.
    std::function<QString(const DownloadResult&, const InstrumentHeader&, const QStringList&)>
        archive;
    // The result file to write, once the block is known. Without it the lines wait in the copy
    // until the user saves them.
    std::function<QString(const InstrumentHeader&)> resultPath;
};

// How a kept download ended.
enum class KeptOutcome {
    Saved,         // complete: in its result file, or waiting for the user's save
    NoAnswer,      // the wake-up or "L" went unanswered
    NoParameters,  // the parameter block did not arrive
    NoMeasurement, // the instrument holds none
    NothingToSave, // the download brought no line
    Incomplete,    // fewer than announced, or the link was lost: saved all the same
    Inconsistent,  // the replies went out of step: saved all the same
    NotWritten,    // the result file could not be written: the lines stay in the copy
    PortFailed,    // the port failed before any line came
};

struct KeptDownload {
    KeptOutcome outcome = KeptOutcome::NoAnswer;
    DownloadResult result;
    std::optional<PortError> portError;
    bool copyFailed = false;
    QString archiveNote;
    QString resultPath; // the result file written, or that could not be
    QString notWritten; // why it could not be
};

KeptDownload keepDownload(Link& link, const Regional& regional, DownloadState state,
                          RecoveryFile& copy, const KeepingSteps& steps);

} // namespace nivalis
