#pragma once

#include "archive/archive.h"
#include "formats/resultfile.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtEndian>

namespace nivalis {

// The back end the tests run on: a SQLite file of their own, or the throwaway PostgreSQL server
// whose state file NIVALIS_TEST_POSTGRESQL names (its folder is also its socket's).
inline ArchiveSettings testSettings(const QString& sqliteFile) {
    ArchiveSettings settings;
    settings.file = sqliteFile;
    const QString state = qEnvironmentVariable("NIVALIS_TEST_POSTGRESQL");
    if (state.isEmpty())
        return settings;
    QFile file(state);
    if (file.open(QIODevice::ReadOnly))
        settings.host = QString::fromLocal8Bit(file.readAll()).trimmed();
    settings.backend = ArchiveSettings::Backend::PostgreSQL;
    settings.port = 5432;
    settings.database = QStringLiteral("nivalis");
    settings.user = QStringLiteral("nivalis");
    return settings;
}

// A connection of its own to the archive's database, beside the program's, not yet opened: to look
// at the tables, change them as an older program would, or hold them locked.
inline QSqlDatabase directConnection(const ArchiveSettings& settings, const QString& name) {
    const bool postgres = settings.backend == ArchiveSettings::Backend::PostgreSQL;
    QSqlDatabase db = QSqlDatabase::addDatabase(
        postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(postgres ? settings.database : settings.file);
    db.setHostName(settings.host);
    db.setUserName(settings.user);
    db.setPort(settings.port);
    return db;
}

// Every test case starts from an empty database.
inline bool dropTables(const ArchiveSettings& settings) {
    if (settings.backend != ArchiveSettings::Backend::PostgreSQL)
        return !QFile::exists(settings.file) || QFile::remove(settings.file);
    bool dropped = false;
    {
        QSqlDatabase db = directConnection(settings, "dropper");
        dropped = db.open() &&
                  QSqlQuery(db).exec("DROP TABLE IF EXISTS campaigns, schema_version, "
                                     "campaign_sources, trail_events, trail_head, issued_reports, "
                                     "campaign_contents, calibration_uncertainties, "
                                     "quality_checks, instrument_calibrations");
    }
    QSqlDatabase::removeDatabase("dropper");
    return dropped;
}

// A campaign of hourly periods from its start; the comment holds the characters a text column
// may choke on.
inline ArchivedDownload makeDownload(const QString& number, int startHour, int lineCount,
                                     bool complete, int announced = 0) {
    const QDateTime start(QDate(2025, 2, 1), QTime(0, 0));
    ArchivedDownload download;
    download.header.Number = number;
    download.header.TypeIndex = 1;
    download.header.Version = "3";
    download.header.Coefficient = "50";
    download.header.Background = "4,0";
    download.header.BackgroundTime = "72";
    download.header.Period = "60";
    download.header.MaintenanceDate = "01/02/2024";
    download.header.Comment = QStringLiteral("Cave\\n") + QChar(0) + QStringLiteral("ord é");
    download.header.StartDateTime =
        start.addSecs(startHour * 3600).toString(QStringLiteral("HH:mm dd/MM/yyyy"));
    download.announced = announced > 0 ? announced : lineCount;
    download.header.MeasurementCount = QString::number(download.announced);
    download.parameterBlock = QByteArray(51, '\0');
    download.parameterBlock[28] = char(number.toInt() & 0xFF);
    download.parameterBlock[50] = char(0xFF);
    for (int i = 0; i < lineCount; ++i) {
        const QDateTime time = start.addSecs((startHour + i + 1) * 3600);
        download.lines << time.toString(QStringLiteral("HH:mm dd/MM/yyyy")) +
                              QStringLiteral("\t3,6\t6\t%1\t0\t0\t%2").arg(300 + i % 7).arg(10);
        char record[8];
        qToLittleEndian<quint32>(quint32(i), record);
        qToLittleEndian<quint32>(0xFF00FF00u ^ quint32(i), record + 4);
        download.records.append(record, 8);
    }
    download.parameters = parametersOf(download.header);
    download.measurements = measurementsOfLines(download.lines);
    download.outcome = complete ? DownloadOutcome::Complete : DownloadOutcome::Incomplete;
    download.downloadedAt = QDateTime(QDate(2025, 3, 1), QTime(12, 0, 5), Qt::UTC);
    download.host = "labo-pc-2";
    download.account = "technicien";
    return download;
}

} // namespace nivalis
