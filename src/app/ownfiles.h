#pragma once

#include "app/archivesettings.h"

#include <QStringList>
#include <optional>

namespace nivalis {

// The files the programs keep for themselves, which no output may ever replace: the archive with
// its journals, the copies of downloads in progress with their locks, the folder of downloads
// waiting for the archive, and the settings files.
struct OwnFiles {
    ArchiveSettings archive;
    // Each a copy's first name (the window's, the tool's): its numbered siblings ("-2", "-3"...)
    // and every lock beside them count as well.
    QStringList recoveryCopies;
    QStringList settingsFiles;
};

// The settings files of the program file given, started from startDirectory: the settings
// file, the installation file and the user's preferences, for the window and the tool alike.
QStringList settingsFilesOf(const QString& programFile, const QString& startDirectory);
// The own files of a program that keeps its recovery copies at these paths.
OwnFiles ownFilesOf(const ArchiveSettings& archive, const QStringList& recoveryCopies,
                    const QStringList& settingsFiles);

// What forbids writing at path: that it names one of the own files, itself or through a link,
// "..", or any other spelling of it (a file there or not yet); the reason names the file and what
// it is, in the words of notWrittenText. None when it names none of them.
std::optional<QString> ownFileAt(const QString& path, const OwnFiles& own);

// The own files every whole file written by this program is checked against (writeWholeFile),
// set for as long as the guard lives: a program sets them once at start-up.
class OwnFilesGuard {
public:
    explicit OwnFilesGuard(const OwnFiles& own);
    ~OwnFilesGuard();
    OwnFilesGuard(const OwnFilesGuard&) = delete;
    OwnFilesGuard& operator=(const OwnFilesGuard&) = delete;

private:
    std::optional<OwnFiles> previous_;
};

// ownFileAt against the own files a guard set; none when no guard is set.
std::optional<QString> guardedOwnFileAt(const QString& path);

} // namespace nivalis
