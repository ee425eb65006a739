#pragma once

#include "archive/archive.h"
#include "documents/pdfsignature.h"
#include "documents/report.h"
#include "figures/statistics.h"
#include "operations/operations.h"

#include <optional>

namespace nivalis {

// The archive's entry for a download that ended with lines, as it came; nothing for one that
// brought none. When and where it was downloaded are the PC's and its user's.
std::optional<ArchivedDownload> archivedDownloadOf(const DownloadResult& result,
                                                   const InstrumentHeader& header,
                                                   const QStringList& lines);

// What the user is told of a download archived apart from another with the same number and start.
QString separateText(const ArchivedDownload& download, const Archive::StoreResult& stored);

// What became of a download given to the archive.
struct ArchivingReport {
    bool archived = false; // in the database now
    // Neither in the database nor waiting in the pending folder: the result file, if any, is
    // all there is of it.
    bool keptNowhere = false;
    qint64 id = 0;
    QString message; // what the user must be told; empty when all went as it should
};

// Archives a download as soon as it ends, complete or not, before any result file, and first
// what earlier runs left waiting. A database that cannot be reached keeps the download in the
// pending folder for the next start that reaches it.
ArchivingReport archiveDownload(const ArchiveSettings& settings, const DownloadResult& result,
                                const InstrumentHeader& header, const QStringList& lines);

// At a start: archives what earlier runs left waiting. The text tells the user what was
// archived or still waits; empty when nothing waited.
QString archivePending(const ArchiveSettings& settings);
// The same on an archive already open.
QString archivePending(Archive& archive, const ArchiveSettings& settings);

// Keeps a download in the pending folder, written whole or not at all.
Outcome keepForLater(const QString& folder, const ArchivedDownload& download);
int pendingCount(const QString& folder);

// A result file saved by the program, brought into the archive. A file that cannot be read is
// refused with its line named in the message.
struct ImportResult {
    Archive::StoreResult stored;
    Outcome outcome;
    bool readable = false; // the file was read: a failure is then the archive's
    QStringList notes;     // what the figures leave out of the file's lines
};
ImportResult importResultFile(Archive& archive, const QString& path);

// The instrument's records, read back only when the archive holds a campaign of its number and
// start to compare them with.
using RecordsReader = std::function<RecordsHeld()>;

// How many of the count measurements of a campaign (instrument number, start as the block gives
// it) the archive lacks: the count less what the download of that campaign that shares the
// instrument's records (or lines, for an imported file) from their start holds. A campaign of
// the same number and start whose records part from the instrument's is another instrument's
// and holds none of them. Nothing when the archive cannot be asked. Lines are compared in the
// regional settings given, those of the records read back.
std::optional<int> measurementsNotArchived(const ArchiveSettings& settings, const QString& number,
                                           const QString& start, int count,
                                           const RecordsReader& readBack, const Regional& regional);
// What the archive lacks of the measurements the instrument holds, one sentence a line, asked
// before an initialisation erases them or a stop ends their campaign; nothing when the archive
// holds them all or the memory is empty.
QStringList unarchivedMeasurements(const ArchiveSettings& settings, const HeldMeasurements& held,
                                   const RecordsReader& readBack, const Regional& regional);

// The instrument register of the archive as the statistics ask it: the calibration's relative
// uncertainty entered for an instrument and its coefficient. An archive that cannot be reached
// answers nothing, and the statistics fall back on the laboratory's default.
CalibrationRegister calibrationRegisterOf(const ArchiveSettings& settings);
// What is said of an instrument's calibration that falls due today, looked up in the archive
// when asked; empty when it does not or the archive cannot be reached.
std::function<QString(const QString& number)>
calibrationDueLookupOf(const ArchiveSettings& settings);

// A campaign's details as its report names them, over what the report already says (the
// laboratory); and back, the details a report was given as the archive keeps them.
ReportDetails reportDetailsOf(ReportDetails report, const CampaignDetails& details);
CampaignDetails archivedDetails(const ReportDetails& details);

// The schedule of occupied hours a campaign's figures follow when none is given for the run:
// its own, kept with its details, else the laboratory's default (either may be empty).
QString occupancyTextOf(const CampaignDetails& details, const QString& laboratory);

// A campaign's report issued from the archive and written to path, as the tool and the window
// issue it: the laboratory's next number, its version and the report it replaces, its SHA-256
// kept with its event. The file is written while the number is held: a report that cannot be
// written spends no number, and one whose number could not be kept is not left behind.
struct IssuedReportFile {
    std::optional<IssuedReport> issued; // nothing when it failed
    Outcome written = Outcome::done();  // the file's, when it could not be written
    QString error;                      // the archive's, when the file was written
    bool signatureRefused = false;      // the signer refused: no file, no number spent
};
IssuedReportFile issueReportFile(Archive& archive, qint64 id, const QString& prefix,
                                 const Campaign& campaign, ReportOptions options,
                                 const QString& path, const ReportSigner* signer = nullptr);

// The archived campaign a result file holds: the one of its instrument's number and start whose
// measurements and the file's are one the beginning of the other; nothing when none or more
// than one is (twin instruments), or the archive cannot be asked.
std::optional<qint64> archivedCampaignOf(Archive& archive, const Campaign& campaign);

// The campaign of a download's values, with what the download said of them: whole, though
// erased slots left fewer lines than its count, or in doubt from a line on.
Campaign campaignOfDownload(const InstrumentHeader& header, const DownloadResult& result);
Campaign campaignOfDownload(const ArchivedDownload& download);
// The same said of a campaign already read.
void describeDownload(Campaign& campaign, DownloadOutcome outcome, int doubtfulLine);

} // namespace nivalis
