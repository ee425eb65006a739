#include "placefile.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace nivalis {

bool placeIfNone(const QString& made, const QString& name) {
#ifdef Q_OS_WIN
    // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
    return MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(made).utf16()),
                       reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(name).utf16()), 0) != 0;
#else
    const QByteArray from = QFile::encodeName(made);
    const QByteArray to = QFile::encodeName(name);
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false; // EEXIST: another program's file is there
#endif
    // A file system without that rename: a second name, which the system refuses where one is.
    return ::link(from.constData(), to.constData()) == 0;
#endif
}

} // namespace nivalis
