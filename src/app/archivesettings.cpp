/*
 * Builds the archive's settings from the [Archive] group of an installation file and gives the
 * default places on disk. Reading starts from a default-built value, takes each text through
 * IniText, and replaces a field once its text has passed whatever check it has. A text that fails
 * becomes a message in the caller's list and leaves the default standing, so one bad line does not
 * stop the rest. The QSettings argument serves only to name the file: its own parsed values are
 * not used here.
 */
#include "app/archivesettings.h"

#include "app/initext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace nivalis {

namespace {

// A class, so that lupdate files the texts under their context.
struct ArchiveSettingsText {
    Q_DECLARE_TR_FUNCTIONS(ArchiveSettings)
};

// A path written in the installation file: ~ is the home folder, and a relative path is the
// file's neighbour, never the current folder's.
QString resolved(const QString& path, const QSettings& file) {
    if (path == u'~')
        return QDir::homePath();
    // Both separators are accepted after ~ on every platform. "~name" is not expanded: it falls
    // through and counts as a relative path.
    if (path.startsWith(QStringLiteral("~/")) || path.startsWith(QStringLiteral("~\\")))
        return QDir(QDir::homePath()).filePath(path.mid(2));
    if (QDir::isAbsolutePath(path))
        return path;
    // With the installation file in /etc/lab, "data/a.sqlite" gives /etc/lab/data/a.sqlite.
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

ArchiveSettings ArchiveSettings::read(const QSettings& file, QStringList* unreadable) {
    ArchiveSettings settings;
    // The texts as written: QSettings would take a path with a comma for a list.
    const IniText text = IniText::read(file.fileName());
    // The fallback serves a missing key only: "Host=" with nothing after it yields an empty text,
    // which replaces the default.
    const auto textOf = [&text](const char* key, const QString& unset = {}) {
        return text.value(QStringLiteral("Archive/") + QLatin1String(key)).value_or(unset);
    };
    const auto refused = [unreadable](const char* key, const QString& written,
                                      const QString& expected) {
        if (unreadable)
            unreadable->append(
                ArchiveSettingsText::tr("[Archive] %1 « %2 » ne peut pas être lu (%3) : il "
                                        "n'est pas appliqué.")
                    .arg(QLatin1String(key), written, expected));
    };
    // An absent Backend and a written "sqlite" both pass the two branches without effect, SQLite
    // being the default already; any other word is refused.
    if (const QString backend = textOf("Backend").trimmed();
        backend.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0)
        settings.backend = Backend::PostgreSQL;
    else if (!backend.isEmpty() && backend.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive))
        refused("Backend", backend, ArchiveSettingsText::tr("SQLite ou PostgreSQL est attendu"));
    if (const QString path = textOf("File"); !path.trimmed().isEmpty())
        settings.file = QDir::cleanPath(resolved(path.trimmed(), file));
    settings.host = textOf("Host", settings.host);
    settings.database = textOf("Database", settings.database);
    settings.user = textOf("User", settings.user);
    if (const QString written = textOf("Port"); !written.trimmed().isEmpty()) {
        bool portOk = false;
        // toInt fails on trailing text and on overflow, so "5432x" is refused just as 0 or 65536
        // is.
        const int port = written.trimmed().toInt(&portOk);
        if (portOk && port > 0 && port < 65536)
            settings.port = port;
        else
            refused("Port", written,
                    ArchiveSettingsText::tr("un nombre entier de 1 à 65535 est attendu"));
    }
    if (const QString written = textOf("WaitSeconds"); !written.trimmed().isEmpty()) {
        bool waitOk = false;
        const int wait = written.trimmed().toInt(&waitOk);
        // The ceiling also keeps the product well inside an int: 3600 s gives 3,600,000 ms.
        if (waitOk && wait > 0 && wait <= 3600)
            settings.waitMs = wait * 1000;
        else
            refused(
                "WaitSeconds", written,
                ArchiveSettingsText::tr("un nombre entier de secondes de 1 à 3600 est attendu"));
    }
    return settings;
}

QString ArchiveSettings::describe() const {
    if (backend == Backend::SQLite)
        return QDir::toNativeSeparators(file);
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

} // namespace nivalis
