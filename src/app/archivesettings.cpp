/*
 * Reads the archive's settings, a SQLite file or a PostgreSQL server, from the Archive group of a
 * QSettings file. Reading starts from a default ArchiveSettings and overwrites it key by key, so a
 * missing key leaves its default and nothing is reported.
 */
#include "app/archivesettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace nivalis {

namespace {

// A path written in the installation file: ~ is the home folder, and a relative path is the
// file's neighbour, never the current folder's.
QString resolved(const QString& path, const QSettings& file) {
    if (path == u'~')
        return QDir::homePath();
    // Only the user's own home is expanded: "~/a/b.sqlite" loses two characters and joins the home
    // folder, while "~ann/b.sqlite" falls through as a relative path.
    if (path.startsWith(QStringLiteral("~/")) || path.startsWith(QStringLiteral("~\\")))
        return QDir(QDir::homePath()).filePath(path.mid(2));
    if (QDir::isAbsolutePath(path))
        return path;
    return QDir(QFileInfo(file.fileName()).absolutePath()).filePath(path);
}

} // namespace

// Named after the package, not after the program: QStandardPaths' application folders follow
// each program's own name.
QString ArchiveSettings::dataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("NivalisP2012"));
}

QString ArchiveSettings::defaultFile() {
    return QDir(dataFolder()).filePath(QStringLiteral("archive.sqlite"));
}

QString ArchiveSettings::defaultPendingFolder() {
    return QDir(dataFolder()).filePath(QStringLiteral("archive-pending"));
}

ArchiveSettings ArchiveSettings::read(const QSettings& file) {
    ArchiveSettings settings;
    const QString backend = file.value(QStringLiteral("Archive/Backend")).toString();
    // Case is ignored; any other text, a misspelling included, keeps the default backend.
    if (backend.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0)
        settings.backend = Backend::PostgreSQL;
    // A blank path is skipped, since it would resolve to the settings file's own folder.
    if (const QString path = file.value(QStringLiteral("Archive/File")).toString();
        !path.trimmed().isEmpty())
        settings.file = QDir::cleanPath(resolved(path.trimmed(), file));
    // Unlike the file's path, a host, database or user present but empty replaces the default.
    settings.host = file.value(QStringLiteral("Archive/Host"), settings.host).toString();
    bool portOk = false;
    const int port = file.value(QStringLiteral("Archive/Port")).toInt(&portOk);
    if (portOk && port > 0 && port < 65536)
        settings.port = port;
    settings.database =
        file.value(QStringLiteral("Archive/Database"), settings.database).toString();
    settings.user = file.value(QStringLiteral("Archive/User"), settings.user).toString();
    bool waitOk = false;
    const int wait = file.value(QStringLiteral("Archive/WaitSeconds")).toInt(&waitOk);
    // The limit is an hour: 3600 becomes 3,600,000 ms, well within an int. Zero, negative or
    // non-numeric waits keep the default.
    if (waitOk && wait > 0 && wait <= 3600)
        settings.waitMs = wait * 1000;
    return settings;
}

QString ArchiveSettings::describe() const {
    if (backend == Backend::SQLite)
        return QDir::toNativeSeparators(file);
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

} // namespace nivalis
