#pragma once

#include <QString>

namespace nivalis {

// The folder last used for a kind of file ("results", "reports"), so that a file dialog opens
// where the user left off. It lives in the user's own settings, in Qt's standard place for
// them; the program's settings file keeps only the language.
QString recentFolder(const QString& kind, const QString& fallback);
void rememberFolder(const QString& kind, const QString& filePath);

// The user's documents folder, made when it is missing (a new account, a folder removed); the
// home folder when it cannot be: a file dialog proposes a folder that exists.
QString documentsFolder();

// proposedPath's file name in the folder last used for that kind, when there is one.
QString inRecentFolder(const QString& kind, const QString& proposedPath);

} // namespace nivalis
