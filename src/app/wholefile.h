#pragma once

#include <QByteArray>
#include <QString>

namespace nivalis {

// Writes bytes as the whole content of the file at path, or changes nothing: a failure (a full
// disk, a folder that refuses the file) leaves the file it was to replace as it was. Returns an
// empty text on success, else the system's reason. A path that names something other than a
// regular file (a device, a folder) is refused, so that it is never replaced by a file.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

// Why a file could not be written at path, found before anything is written: a missing or
// read-only folder, a path that names a folder or a device. Empty when it can be written.
QString whyNotWritable(const QString& path);

} // namespace nivalis
