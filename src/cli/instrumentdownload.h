#pragma once

#include "cli/cli.h"
#include "formats/header.h"

#include <QMutex>
#include <QSet>
#include <QString>

namespace nivalis {

// One instrument's download among several at once (nivalis download --all), each on a thread of
// its own.

// What one instrument's download left: its line for the user, what the archive said, its exit
// status.
struct Downloaded {
    QString line;
    QString archiveNote;
    int status = Done;
};

// The result files' names of one run. Instruments download in the same minute, and two may
// carry the same number (set so by mistake): each file gets a name of its own, never that of a
// file already there. Shared by the threads.
class ResultNames {
public:
    explicit ResultNames(const QString& folder) : folder_(folder) {}

    // The program's file name with the instrument's number, then "-2", "-3"... when taken.
    QString claim(const InstrumentHeader& header);

private:
    const QString folder_;
    QMutex mutex_;
    QSet<QString> claimed_;
};

// What a download needs, copied for a thread of its own; the names are shared.
struct DownloadJob {
    QString port;
    Timings timings;
    Regional regional;
    ArchiveSettings archive;
    QString recoveryPath;
    ResultNames* names;
};

// One instrument downloaded on the port given, kept as every download is: its copy on disk, the
// archive, its own result file in the folder.
Downloaded downloadOne(SerialPort& port, const DownloadJob& job);

} // namespace nivalis
