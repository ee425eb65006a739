#pragma once

#include "app/outcome.h"

#include <QByteArray>
#include <QString>

namespace nivalis {

// Writes bytes as the whole content of the file at path, or changes nothing: a failure (a full
// disk, a folder that refuses the file) leaves the file it was to replace as it was, and the
// reason is the system's. A path that names something other than a
// regular file (a device, a folder) is refused, so that it is never replaced by a file, and so
// is one of the program's own files (OwnFilesGuard).
Outcome writeWholeFile(const QString& path, const QByteArray& bytes);

// Why a file could not be written at path, found before anything is written: a missing or
// read-only folder, a path that names a folder, a device or one of the program's own files.
Outcome checkWritable(const QString& path);

// A folder that outputs go into (--output-dir, the window's folder of reports): made with its
// parents when missing, then found able to take new files, before anything is written there.
Outcome prepareFolder(const QString& folder);

// The sentence that says a file could not be written and why, in the user's language: the same
// for every room.
QString notWrittenText(const QString& path, const QString& reason);
// Why a path that names a device, a pipe or the like is neither read nor replaced.
QString notRegularFileText();

} // namespace nivalis
