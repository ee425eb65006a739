#pragma once

#include "app/archivesettings.h"
#include "app/outcome.h"
#include "formats/header.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlQuery;

namespace nivalis {

// What a technician says of a campaign, editable at any time.
struct CampaignDetails {
    QString site;
    QString address;
    QString room; // or floor
    QString client;
    QString technician;
    QString notes;
    friend bool operator==(const CampaignDetails&, const CampaignDetails&) = default;
};

// Each detail by its name: its column in the archive, its option of the tool, its JSON key.
struct DetailField {
    const char* name;
    QString CampaignDetails::*text;
};
inline constexpr DetailField DetailFields[] = {
    {"site", &CampaignDetails::site},
    {"address", &CampaignDetails::address},
    {"room", &CampaignDetails::room},
    {"client", &CampaignDetails::client},
    {"technician", &CampaignDetails::technician},
    {"notes", &CampaignDetails::notes},
};

// A download as it is archived: what the instrument sent, as it came and as converted.
struct ArchivedDownload {
    InstrumentHeader header;   // the block of the lines, as texts
    QByteArray parameterBlock; // its bytes as received; empty for an imported result file
    QByteArray records;        // 8 bytes per line, in order; empty for an imported result file
    QStringList lines;         // as written to the result file
    int announced = 0;
    bool complete = false;
    QDateTime downloadedAt; // UTC
    QString host;
    QString account;
};

// A campaign as listed: its identity, its figures and its details.
struct ArchivedCampaign {
    qint64 id = 0;
    QString instrumentNumber;
    int instrumentType = -1;
    QString campaignStart; // the block's text, hh:mm dd/mm/yyyy
    QDateTime firstPeriod; // the beginning of the first period (instrument time, as UTC)
    QDateTime lastPeriod;  // the end of the last
    int periods = 0;       // periods counted in the statistics
    std::optional<double> mean;
    std::optional<double> uncertainty;
    int announced = 0;
    int received = 0;
    bool complete = false;
    QDateTime downloadedAt;
    QString host;
    QString account;
    CampaignDetails details;
    QString maintenanceDate; // dd/mm/yyyy, as the block gave it; empty for an imported file

    // The campaign began more than twelve months after the instrument's maintenance.
    bool maintenanceOverdue() const;
};

// What the downloads of one instrument showed of its calibration, one row per set of values,
// in the order they were first seen.
struct InstrumentSettingsSeen {
    QString instrumentNumber;
    QString coefficient;
    QString background;
    QString backgroundTime;
    QString maintenanceDate;
    QDateTime firstCampaign; // the first period of the first and last campaigns that had them
    QDateTime lastCampaign;
    int campaigns = 0;
};

struct ArchiveFilter {
    QString instrument; // the number, exactly
    QString site;       // a part of it, in any case; the same for the others
    QString client;
    QString technician;
    QDate from; // the campaign's first period on or after
    QDate to;   // on or before
};

// One connection to the archive, with the schema brought up to date on open. Every value goes
// to the database as a bound parameter.
class Archive {
public:
    explicit Archive(const ArchiveSettings& settings);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Connects and migrates; fails when the database cannot be reached or used.
    Outcome open();
    // Why the last step failed: a store that failed, a query that gave nothing.
    QString error() const { return error_; }

    // The campaign is its instrument's number and its start: stored once. A longer download of
    // it replaces what it holds (details kept); a shorter or interrupted one changes nothing.
    enum class Stored { Added, Extended, Kept, Failed };
    struct StoreResult {
        Stored outcome = Stored::Failed;
        qint64 id = 0;
    };
    StoreResult store(const ArchivedDownload& download);

    std::optional<QList<ArchivedCampaign>> list(const ArchiveFilter& filter = {});
    std::optional<ArchivedCampaign> campaign(qint64 id);
    std::optional<ArchivedDownload> download(qint64 id);
    Outcome setDetails(qint64 id, const CampaignDetails& details);
    // The instrument register: every instrument, or the one numbered.
    std::optional<QList<InstrumentSettingsSeen>> instruments(const QString& number = {});
    Outcome remove(qint64 id);

    static constexpr int SchemaVersion = 1;

private:
    bool connect();
    Outcome changedOne(QSqlQuery& query, qint64 id);
    bool begin();
    bool commit();
    void rollback();
    bool migrate();
    bool run(QSqlQuery& query);
    bool runText(const QString& sql);
    bool failed(const QString& what);
    QString ddl(QString sql) const;
    bool postgres() const { return settings_.backend == ArchiveSettings::Backend::PostgreSQL; }

    ArchiveSettings settings_;
    QString connection_;
    QString error_;
};

} // namespace nivalis
