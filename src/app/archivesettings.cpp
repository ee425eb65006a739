#include "app/archivesettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace nivalis {

namespace {
QString dataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
} // namespace

QString ArchiveSettings::defaultFile() {
    return QDir(dataFolder()).filePath(QStringLiteral("archive.sqlite"));
}

QString ArchiveSettings::defaultPendingFolder() {
    return QDir(dataFolder()).filePath(QStringLiteral("archive-pending"));
}

ArchiveSettings ArchiveSettings::read(const QSettings& file) {
    ArchiveSettings settings;
    const QString backend = file.value(QStringLiteral("Archive/Backend")).toString();
    if (backend.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0)
        settings.backend = Backend::PostgreSQL;
    settings.file = file.value(QStringLiteral("Archive/File"), settings.file).toString();
    settings.host = file.value(QStringLiteral("Archive/Host"), settings.host).toString();
    bool portOk = false;
    const int port = file.value(QStringLiteral("Archive/Port")).toInt(&portOk);
    if (portOk && port > 0 && port < 65536)
        settings.port = port;
    settings.database =
        file.value(QStringLiteral("Archive/Database"), settings.database).toString();
    settings.user = file.value(QStringLiteral("Archive/User"), settings.user).toString();
    return settings;
}

QString ArchiveSettings::describe() const {
    if (backend == Backend::SQLite)
        return QDir::toNativeSeparators(file);
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

} // namespace nivalis
