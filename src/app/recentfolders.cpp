/*
 * Keeps the last folder for each kind of file in an INI file, which is opened afresh on each call,
 * so that reading and remembering share only its path and key.
 */
#include "app/recentfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace nivalis {

namespace {

QString settingsPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("folders.ini"));
}

QString key(const QString& kind) {
    return QStringLiteral("Folders/") + kind;
}

} // namespace

QString recentFolder(const QString& kind, const QString& fallback) {
    const QString folder =
        QSettings(settingsPath(), QSettings::IniFormat).value(key(kind)).toString();
    // A folder since removed (a USB stick taken away) gives way to the usual one.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

void rememberFolder(const QString& kind, const QString& filePath) {
    if (filePath.isEmpty())
        return;
    QSettings settings(settingsPath(), QSettings::IniFormat);
    // Only the folder is kept, made absolute so that it holds whatever the working directory:
    // /data/a/run.txt stores /data/a.
    settings.setValue(key(kind), QFileInfo(filePath).absolutePath());
}

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds when the folder already exists.
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

QString inRecentFolder(const QString& kind, const QString& proposedPath) {
    const QFileInfo proposed(proposedPath);
    // With /data/a remembered, /tmp/run.txt becomes /data/a/run.txt; with none, the proposed
    // path's own folder is the fallback.
    return QDir(recentFolder(kind, proposed.absolutePath())).filePath(proposed.fileName());
}

} // namespace nivalis
