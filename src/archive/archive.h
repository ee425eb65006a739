#pragma once

#include "app/archivesettings.h"
#include "app/outcome.h"
#include "figures/custody.h"
#include "figures/statistics.h"
#include "formats/header.h"
#include "formats/regional.h"
#include "operations/operations.h"
#include "trail.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QSqlError;
class QSqlQuery;

namespace nivalis {

struct QualityCheck;
struct InstrumentCalibration;

// What a technician says of a campaign, editable at any time.
struct CampaignDetails {
    QString site;
    QString address;
    QString room; // or floor
    QString client;
    QString technician;
    QString notes;
    // The campaign's schedule of occupied hours as typed ("lun.-ven. 08:00-18:00"); empty, the
    // laboratory's default applies.
    QString occupancy{};
    // Who placed and retrieved the instrument, and in what conditions it measured. Read with one
    // campaign (campaign()), not with a listing, which leaves it empty.
    CampaignCustody custody{};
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
    {"occupancy", &CampaignDetails::occupancy},
};

// A download as it is archived: what the instrument sent, as it came and as converted. The
// texts are those of one reader's regional settings: the archive keeps them in one form of its
// own and makes them again for whoever reads.
struct ArchivedDownload {
    InstrumentHeader header;         // the block of the lines, as texts
    ParameterBlock parameters;       // its values, the count announced with them
    QList<Measurement> measurements; // the values of each line, in the order of the lines
    QByteArray parameterBlock;       // its bytes as received; empty for an imported result file
    QByteArray records; // 8 bytes per line, in order; empty for an imported result file
    QStringList lines;  // as written to the result file
    int announced = 0;
    // Complete, Incomplete or Inconsistent; an imported file is complete when it holds the
    // count it announces.
    DownloadOutcome outcome = DownloadOutcome::Incomplete;
    int doubtfulLine = 0;   // an inconsistent download's first line in doubt (from 1)
    QDateTime downloadedAt; // UTC
    QString host;
    QString account;
    QString sourceFile;      // the file an import came from; empty for a download
    QString fileFingerprint; // the SHA-256 of an imported file's bytes, in hexadecimal

    bool complete() const { return outcome == DownloadOutcome::Complete; }
    bool fromInstrument() const { return !records.isEmpty(); }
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
    std::optional<double> primary; // y, of which the mean is max(0, y)
    // U (k = 2) with the calibration's uncertainty in force (the instrument register's, or the
    // laboratory's default), as the campaign view, the report and the tool's stats give it;
    // countingUncertainty is its counting part alone.
    std::optional<double> uncertainty;
    std::optional<double> countingUncertainty;
    CalibrationUncertainty calibration;
    int announced = 0;
    int received = 0;
    bool complete = false;
    DownloadOutcome outcome = DownloadOutcome::Incomplete; // Complete, Incomplete, Inconsistent
    int doubtfulLine = 0;                                  // when inconsistent
    QDateTime downloadedAt;
    QString host;
    QString account;
    QString sourceFile; // an imported campaign's file; empty for a download from the instrument
    CampaignDetails details;
    QString maintenanceDate;        // dd/mm/yyyy, as the block gave it; empty for an imported file
    std::optional<int> coefficient; // the calibration coefficient, when the block's text reads

    // The campaign began more than twelve months after the instrument's maintenance.
    bool maintenanceOverdue() const;
};

} // namespace nivalis

// A listing moves thousands of them as the list grows.
Q_DECLARE_TYPEINFO(nivalis::ArchivedCampaign, Q_RELOCATABLE_TYPE);

namespace nivalis {

// What the downloads of one instrument showed of its calibration, one row per set of values,
// in the order they were first seen.
struct InstrumentSettingsSeen {
    QString instrumentNumber;
    QString coefficient;
    QString background; // in the reader's regional settings
    QString backgroundTime;
    QString maintenanceDate;
    QDateTime firstCampaign; // the first period of the first and last campaigns that had them
    QDateTime lastCampaign;
    int campaigns = 0;
    // The coefficient's relative standard uncertainty in percent (k = 1), when one was entered.
    std::optional<double> calibrationUncertainty;
};

// A file imported for a campaign whose archive already held other lines: kept beside it.
struct ArchivedSource {
    QString fileName;
    QDateTime importedAt; // UTC
    int lines = 0;
    int announced = 0;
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
    // reader: the regional settings in which the archive's texts are made for this reader.
    explicit Archive(const ArchiveSettings& settings,
                     const Regional& reader = Regional::fromLocale(QLocale()));
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Connects and migrates; fails when the database cannot be reached or used.
    Outcome open();
    // Why the last step failed: a store that failed, a query that gave nothing.
    QString error() const { return error_; }

    // A campaign is its instrument's number and its start, and the measurements themselves: two
    // downloads of it are one the beginning of the other. A longer download replaces what it
    // holds (details kept); a shorter or interrupted one changes nothing. A download from the
    // instrument replaces an imported file, which is kept beside it; an imported file never
    // replaces a download, and is kept beside it. Two downloads with the same number and start
    // whose measurements differ are two campaigns (Separate).
    enum class Stored {
        Added,
        Extended,
        Kept,
        Separate, // added as a campaign of its own beside another with the same number and start
        Beside,   // an imported file that disagrees with the campaign: kept beside it
        Failed
    };
    struct StoreResult {
        Stored outcome = Stored::Failed;
        qint64 id = 0;
        qint64 other = 0; // Separate: the campaign with the same number and start
        // Beside: the first measurement line (from 1) where the file differs; 0 when only its
        // header's settings do.
        int differingLine = 0;
    };
    StoreResult store(const ArchivedDownload& download);

    std::optional<QList<ArchivedCampaign>> list(const ArchiveFilter& filter = {});
    // The same listing handed over a campaign at a time as it is read, in its order: a listing
    // of any length is written out without being held whole. False when the archive failed,
    // even after some campaigns were handed over (error() says why), or when `each` returned
    // false (the caller's own failure: error() is left alone).
    bool list(const ArchiveFilter& filter,
              const std::function<bool(const ArchivedCampaign&)>& each);
    std::optional<ArchivedCampaign> campaign(qint64 id);
    std::optional<ArchivedDownload> download(qint64 id);
    // The files imported for a campaign and kept beside it.
    std::optional<QList<ArchivedSource>> sources(qint64 id);
    // Each detail changed leaves its event, with the reason given.
    Outcome setDetails(qint64 id, const CampaignDetails& details, const QString& reason = {});
    // The instrument register: every instrument, or the one numbered.
    std::optional<QList<InstrumentSettingsSeen>> instruments(const QString& number = {});
    // The campaign leaves the archive; its event keeps its identity, its fingerprint, who
    // deleted it and why.
    Outcome remove(qint64 id, const QString& reason);
    // The trail of changes, every event or one campaign's, in their order.
    std::optional<QList<TrailEvent>> history(std::optional<qint64> campaign = std::nullopt);
    // Every campaign's raw data against its fingerprint, and the trail's chain.
    std::optional<ArchiveCheck> check();
    // A campaign's report issued: its number taken, the report made with it by render (its
    // bytes, or nothing when it cannot be made, and then no number is spent; it names who signed
    // them, when they are signed), its SHA-256 kept
    // with its event, all at once: two PCs sharing a server never issue one number twice.
    std::optional<IssuedReport>
    issueReport(qint64 campaign, const QString& prefix,
                const std::function<std::optional<QByteArray>(IssuedReport&)>& render);
    // The report issued under a number, or the one whose bytes have a SHA-256.
    struct KeptReport {
        QString number;
        qint64 campaign = 0;
        int version = 0;
        QString sha256;
        qint64 event = 0;
    };
    std::optional<QList<KeptReport>> reports(qint64 campaign = 0);
    std::optional<ReportVerdict> verifyReport(const QByteArray& pdf);
    // The relative standard uncertainty (percent, k = 1) of an instrument's calibration
    // coefficient, kept with its history: the latest entered counts.
    Outcome setCalibrationUncertainty(const QString& number, int coefficient, double percent);
    std::optional<double> calibrationUncertainty(const QString& number, int coefficient);
    // The laboratory's default u_rel(w) in percent, in force where the register holds none.
    void setLaboratoryCalibrationUncertainty(std::optional<double> percent) {
        laboratoryCalibration_ = percent;
    }

    // The laboratory's comparison checks (archive/qualitycontrol.h): one kept, its id given back;
    // every check, or those a campaign took part in.
    Outcome keepQualityCheck(QualityCheck& check);
    std::optional<QList<QualityCheck>> qualityChecks(qint64 campaign = 0);
    // The calibrations entered for the instruments, oldest first: of every one, or the one
    // numbered.
    Outcome addCalibration(InstrumentCalibration& calibration);
    std::optional<QList<InstrumentCalibration>> calibrations(const QString& number = {});

    static constexpr int SchemaVersion = 5;

private:
    // The listing handed over a batch at a time, for `each` to keep or to read.
    bool listBatches(const ArchiveFilter& filter,
                     const std::function<bool(QList<ArchivedCampaign>&)>& each);
    bool refreshSummary(qint64 id);
    bool ensureQualityTables();
    bool ensureTrail();
    bool appendEvent(TrailEvent event);
    std::optional<QString> fingerprintHeld(qint64 id);
    std::optional<QString> fingerprintKept(qint64 id);
    bool keepFingerprint(qint64 id, const QString& fingerprint, const QString& file);
    bool fingerprintContent(qint64 id, const ArchivedDownload& download, const char* kind);
    std::optional<ArchivedCampaign> rowCampaign(qint64 id);
    // The calibration uncertainties entered, by instrument and coefficient.
    using CalibrationsEntered = QHash<std::pair<QString, int>, double>;
    std::optional<CalibrationsEntered> calibrationsEntered();
    void applyCalibration(ArchivedCampaign& campaign, const CalibrationsEntered& entered) const;
    bool applyCalibration(QList<ArchivedCampaign>& campaigns);
    std::optional<QList<qint64>> unsoundSummaries();
    bool mendListing(QList<ArchivedCampaign>& campaigns, const QList<qsizetype>& stale,
                     const CalibrationsEntered& entered, QList<qint64>& refresh);
    std::optional<int> schemaOfTables();
    std::optional<int> versionMarked();
    void bringInOtherFolders();
    bool migrateTo2();
    bool migrateTo3();
    bool migrateTo4();
    bool migrateTo5();
    bool addOccupancyColumn();
    StoreResult storeLocked(const ArchivedDownload& download);
    bool keepBeside(qint64 campaign, const ArchivedDownload& source);
    bool moveToSources(qint64 campaign);
    bool replaceContent(qint64 id, const ArchivedDownload& download);
    std::optional<qint64> insert(const ArchivedDownload& download);
    bool connect();
    bool setAsideIfDamaged();
    bool setAside(const QString& why);
    bool createIfMissing();
    Outcome changedOne(QSqlQuery& query, qint64 id);
    bool begin();
    bool commit();
    void rollback();
    bool migrate();
    bool beginSchemaChange();
    bool run(QSqlQuery& query);
    bool runText(const QString& sql);
    bool failed(const QString& what);
    bool failed(const QSqlError& error);
    void abandonTransaction();
    QString ddl(QString sql) const;
    bool postgres() const { return settings_.backend == ArchiveSettings::Backend::PostgreSQL; }

    ArchiveSettings settings_;
    Regional reader_;
    QString connection_;
    QString error_;
    bool transaction_ = false; // begun and not yet ended
    std::optional<double> laboratoryCalibration_;
    QString qualityUnavailable_; // why the quality-control records could not be made
    QString role_;               // the server's role this session logged in as
    TrailEvent lastEvent_;
    // The campaigns' table has the custody's columns: not yet while older schemas are brought
    // forward, whose steps read campaigns.
    bool custodyColumns_ = true;
};

} // namespace nivalis
