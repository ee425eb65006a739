#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace nivalis {

// Where the campaigns are archived: a SQLite file on the PC (nothing to configure), or a
// laboratory's PostgreSQL server. No password is ever kept here: the server's own
// authentication or libpq's password file (~/.pgpass, %APPDATA%\postgresql\pgpass.conf)
// provides it.
struct ArchiveSettings {
    enum class Backend { SQLite, PostgreSQL };
    Backend backend = Backend::SQLite;
    QString file = defaultFile(); // SQLite
    QString host;                 // PostgreSQL: a name, an address or a Unix socket folder
    int port = 5432;
    QString database = QStringLiteral("nivalis");
    QString user;
    // Downloads that could not reach the database wait here for the next start that reaches it.
    QString pendingFolder = defaultPendingFolder();
    // The longest the archive waits for a lock another program holds (SQLite's busy file, a
    // server's locked rows): past it the store fails and the download is kept for later.
    int waitMs = 15000;

    // The package's data folder, the same for every program of it (the window, the tool):
    // the archive, the downloads waiting for it, the recovery file.
    static QString dataFolder();
    static QString defaultFile();
    static QString defaultPendingFolder();

    // The [Archive] group of the installation file; what is missing keeps its default. A
    // relative File is taken from the installation file's folder, ~ is the home folder. A
    // value that cannot be read keeps the default too, and is said in unreadable.
    static ArchiveSettings read(const QSettings& file, QStringList* unreadable = nullptr);
    // How the user is told where the archive is, without any secret.
    QString describe() const;
};

} // namespace nivalis
