/*
 * Carries a download from the instrument, or a result file on disk, into the archive, and keeps a
 * download in a folder of waiting files when the archive cannot take it. A finished download
 * becomes an ArchivedDownload, which is stored or serialized to a waiting file; waiting files are
 * tried again, oldest first, before a newer download is stored. When the instrument's records are
 * compared with what is kept, waiting files count as well as archived campaigns. The rest turns
 * archived data into campaigns, issues reports and answers calibration lookups. Functions given an
 * Archive expect it already open; those given only ArchiveSettings open their own.
 */
#include "archiving.h"

#include "app/wholefile.h"
#include "figures/campaign.h"
#include "formats/cp1252.h"
#include "formats/resultfile.h"
#include "qualitycontrol.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <cmath>

namespace nivalis {

namespace {

// Lends the free functions below a tr() whose translation context is "Archive".
struct ArchiveText {
    Q_DECLARE_TR_FUNCTIONS(Archive)
};

// Version 2 keeps the outcome, the line in doubt and the imported file's name; files of
// version 1 are still read.
const QByteArray PendingMagic = "NIVALIS-PENDING 2";
const QByteArray PendingMagicV1 = "NIVALIS-PENDING 1";
// Names the files in keepForLater and filters them in pendingFiles, so both must use it or a
// waiting file would not be found again.
const QString PendingSuffix = QStringLiteral(".pending");

// The order and width of these fields are the file format: readPendingDownload must read them in
// the same sequence. The parameters and the measurements are not written, since readPending makes
// them again from the header and the lines.
QDataStream& operator<<(QDataStream& stream, const ArchivedDownload& d) {
    const InstrumentHeader& h = d.header;
    stream << h.Version << h.MaintenanceDate << qint32(h.TypeIndex) << h.Background
           << h.BackgroundTime << h.Coefficient << h.Period << h.Number << h.Comment
           << h.StartDateTime << h.MeasurementCount;
    // complete() is all that version 1 kept of the outcome, and it stays in its place so that both
    // versions share one beginning. What version 2 added comes after the account.
    return stream << d.parameterBlock << d.records << d.lines << qint32(d.announced) << d.complete()
                  << d.downloadedAt << d.host << d.account << qint32(d.outcome)
                  << qint32(d.doubtfulLine) << d.sourceFile;
}

// Reads the part common to both versions first, then what version 2 appended. It does not test the
// stream: the caller must check its status before using the download.
void readPendingDownload(QDataStream& stream, ArchivedDownload& d, bool version1) {
    InstrumentHeader& h = d.header;
    qint32 type = 0;
    qint32 announced = 0;
    bool complete = false;
    stream >> h.Version >> h.MaintenanceDate >> type >> h.Background >> h.BackgroundTime >>
        h.Coefficient >> h.Period >> h.Number >> h.Comment >> h.StartDateTime >> h.MeasurementCount;
    stream >> d.parameterBlock >> d.records >> d.lines >> announced >> complete >> d.downloadedAt >>
        d.host >> d.account;
    h.TypeIndex = type;
    d.announced = announced;
    // For version 1 this is the final word, so a download without the flag comes back as
    // Incomplete with no line in doubt.
    d.outcome = complete ? DownloadOutcome::Complete : DownloadOutcome::Incomplete;
    if (version1)
        return;
    // Version 2 replaces the outcome drawn from the flag: an Inconsistent download was written
    // with complete false and would otherwise come back as Incomplete, without its line in doubt.
    qint32 outcome = 0;
    qint32 doubtful = 0;
    stream >> outcome >> doubtful >> d.sourceFile;
    d.outcome = DownloadOutcome(outcome);
    d.doubtfulLine = doubtful;
}

// Gives nothing when the file cannot be opened, does not begin with a known mark or ends too soon.
// The file itself is left in place in each case.
std::optional<ArchivedDownload> readPending(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream stream(&file);
    // Must be the version keepForLater writes with, because the encoding of Qt types such as
    // QDateTime depends on it.
    stream.setVersion(QDataStream::Qt_6_4);
    QByteArray magic;
    stream >> magic;
    if (magic != PendingMagic && magic != PendingMagicV1)
        return std::nullopt;
    ArchivedDownload download;
    readPendingDownload(stream, download, magic == PendingMagicV1);
    // One check after the last read is enough: QDataStream keeps its first error, so a file cut
    // short anywhere is caught here.
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    download.parameters = parametersOf(download.header);
    download.measurements = measurementsOfLines(download.lines);
    return download;
}

// QDir::Time alone puts the newest first; reversed, the oldest comes first, so downloads enter the
// archive in the order they were set aside. A folder that does not exist gives an empty list.
QStringList pendingFiles(const QString& folder) {
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name :
         dir.entryList({u'*' + PendingSuffix}, QDir::Files, QDir::Time | QDir::Reversed))
        paths << dir.filePath(name);
    return paths;
}

// The lines of a file to keep: a measurement line that repeats an earlier one word for word
// adds nothing the archive lacks.
QStringList withoutCopies(const QStringList& lines) {
    QStringList kept;
    QSet<QString> seen;
    for (const QString& line : lines) {
        // Only measurement lines are compared. Lines of other kinds are kept even when repeated,
        // and the first of several copies keeps its place, so the order of the file holds.
        if (readResultLine(line).kind == ResultLine::Kind::Measurement) {
            if (seen.contains(line))
                continue;
            seen.insert(line);
        }
        kept << line;
    }
    return kept;
}

} // namespace

// Meant for a Separate result, the one for which stored.other names a campaign.
QString separateText(const ArchivedDownload& download, const Archive::StoreResult& stored) {
    return ArchiveText::tr("L'archive tient déjà une campagne de l'instrument %1 commencée le %2 "
                           "(campagne %3) dont les mesures diffèrent : deux instruments portent "
                           "ce numéro et ce début. Ce téléchargement est archivé à part "
                           "(campagne %4).")
        .arg(download.header.Number, download.header.StartDateTime)
        .arg(stored.other)
        .arg(stored.id);
}

// Gives nothing when the outcome brought no lines of its own or when there are none. sourceFile
// and fileFingerprint stay empty, as for any download that did not come from an imported file.
std::optional<ArchivedDownload> archivedDownloadOf(const DownloadResult& result,
                                                   const InstrumentHeader& header,
                                                   const QStringList& lines) {
    switch (result.outcome) {
    case DownloadOutcome::Complete:
    case DownloadOutcome::Incomplete:
    case DownloadOutcome::Inconsistent:
        break;
    default:
        return std::nullopt; // the lines, if any, are those of an earlier download
    }
    if (lines.isEmpty())
        return std::nullopt;
    ArchivedDownload download;
    download.header = header;
    download.parameters = result.parameters;
    download.measurements = result.measurements;
    download.parameterBlock = result.parameterBlock;
    download.records = result.records;
    download.lines = lines;
    download.announced = result.announced;
    download.outcome = result.outcome;
    // The line in doubt has a meaning only with Inconsistent; 0 keeps a leftover value from
    // travelling with another outcome.
    download.doubtfulLine =
        result.outcome == DownloadOutcome::Inconsistent ? result.doubtfulLine : 0;
    download.downloadedAt = QDateTime::currentDateTimeUtc();
    download.host = QSysInfo::machineHostName();
    download.account = operatingSystemAccount();
    return download;
}

// Writes through QSaveFile, which gives the file its final name only on commit: a write that fails
// leaves no partial file for pendingFiles to list. The name is a fresh UUID, so one waiting
// download does not replace another.
Outcome keepForLater(const QString& folder, const ArchivedDownload& download) {
    if (!QDir().mkpath(folder))
        return Outcome::failed(ArchiveText::tr("le dossier %1 ne peut pas être créé")
                                   .arg(QDir::toNativeSeparators(folder)));
    QSaveFile file(
        QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + PendingSuffix));
    if (!file.open(QIODevice::WriteOnly))
        return Outcome::failed(file.errorString());
    QDataStream stream(&file);
    stream.setVersion(QDataStream::Qt_6_4);
    // The mark goes first, since readPending decides from it which fields follow.
    stream << PendingMagic << download;
    if (stream.status() != QDataStream::Ok || !file.commit())
        return Outcome::failed(file.errorString());
    return Outcome::done();
}

int pendingCount(const QString& folder) {
    return int(pendingFiles(folder).size());
}

// Stores each waiting file in turn and gives a text to show, empty when none was waiting. One
// failure does not stop the loop. With three files of which one is unreadable, the text says 2
// archived and 1 still waiting.
QString archivePending(Archive& archive, const ArchiveSettings& settings) {
    const QStringList files = pendingFiles(settings.pendingFolder);
    if (files.isEmpty())
        return {};
    int archived = 0;
    QStringList apart;
    for (const QString& path : files) {
        const std::optional<ArchivedDownload> download = readPending(path);
        // A file that cannot be read stays for someone to look at; it is never dropped.
        if (!download)
            continue;
        const Archive::StoreResult stored = archive.store(*download);
        // The file stays in the folder and will be tried again on a later call.
        if (stored.outcome == Archive::Stored::Failed)
            continue;
        if (stored.outcome == Archive::Stored::Separate)
            apart << separateText(*download, stored);
        // Deleted only once the store has succeeded; deleting earlier could lose the only copy.
        // Kept counts as archived too, since the archive then already holds the campaign.
        QFile::remove(path);
        ++archived;
    }
    QString text = ArchiveText::tr("Téléchargements en attente archivés : %1").arg(archived);
    for (const QString& note : apart)
        text += u'\n' + note;
    // Counts together the files that could not be read and those whose store failed.
    if (archived < files.size())
        text += u'\n' + ArchiveText::tr("Téléchargements toujours en attente dans %1 : %2")
                            .arg(QDir::toNativeSeparators(settings.pendingFolder))
                            .arg(files.size() - archived);
    return text;
}

// Looks at the folder first, so that the archive is neither connected to nor migrated when nothing
// waits. If it cannot be opened, the text gives the number waiting and the reason, and the files
// are untouched.
QString archivePending(const ArchiveSettings& settings) {
    if (pendingCount(settings.pendingFolder) == 0)
        return {};
    Archive archive(settings);
    if (const Outcome opened = archive.open(); !opened)
        return ArchiveText::tr("Téléchargements en attente de l'archive : %1 (%2)")
            .arg(pendingCount(settings.pendingFolder))
            .arg(opened.reason());
    return archivePending(archive, settings);
}

// Tries the archive first and the waiting folder second. An empty report means there was nothing
// to archive, which differs from keptNowhere, where a download existed and neither place could
// take it.
ArchivingReport archiveDownload(const ArchiveSettings& settings, const DownloadResult& result,
                                const InstrumentHeader& header, const QStringList& lines) {
    const std::optional<ArchivedDownload> download = archivedDownloadOf(result, header, lines);
    if (!download)
        return {};
    ArchivingReport report;
    Archive archive(settings);
    if (archive.open()) {
        // Older downloads go in before this one, so the archive receives them in the order they
        // were made.
        report.message = archivePending(archive, settings);
        const Archive::StoreResult stored = archive.store(*download);
        report.archived = stored.outcome != Archive::Stored::Failed;
        report.id = stored.id;
        if (stored.outcome == Archive::Stored::Separate)
            report.message += (report.message.isEmpty() ? QString() : QStringLiteral("\n")) +
                              separateText(*download, stored);
        // The laboratory hears of a calibration falling due when the instrument comes back.
        if (report.archived)
            if (const QString due =
                    calibrationDueOf(archive, download->header.Number, QDate::currentDate());
                !due.isEmpty())
                report.message +=
                    (report.message.isEmpty() ? QString() : QStringLiteral("\n")) + due;
    }
    // Reached with archived false both when the archive did not open and when the store failed;
    // the download then goes to the waiting folder.
    if (report.archived)
        return report;
    // The message may already tell of waiting files that were archived before this store failed.
    if (!report.message.isEmpty())
        report.message += u'\n';
    report.keptNowhere = !keepForLater(settings.pendingFolder, *download);
    if (!report.keptNowhere)
        report.message +=
            ArchiveText::tr("Le téléchargement n'a pas pu être archivé (%1) ; il le sera au "
                            "prochain démarrage qui atteint l'archive.")
                .arg(archive.error());
    else
        report.message +=
            ArchiveText::tr("Le téléchargement n'a pas pu être archivé (%1) ni mis en attente "
                            "dans %2 : enregistrez le fichier résultat.")
                .arg(archive.error(), QDir::toNativeSeparators(settings.pendingFolder));
    return report;
}

// The third value returned tells two failures apart: false when the file could not be read, true
// when it was read but the archive refused it.
ImportResult importResultFile(Archive& archive, const QString& path) {
    const ReadResult read = loadResultFile(path);
    if (!read.ok())
        return {{},
                Outcome::failed(read.error.line > 0
                                    ? QStringLiteral("%1 : %2").arg(path, read.error.message)
                                    : read.error.message),
                false,
                {}};
    ArchivedDownload download;
    download.header = read.campaign->header;
    download.header.TypeIndex = -1; // a result file does not say
    download.parameters = read.campaign->parameters;
    // Cleared along with the header's TypeIndex, so that the texts and the values agree that the
    // type is unknown.
    download.parameters.type.reset();
    download.lines = withoutCopies(read.lines);
    // Made from the lines left after the copies are removed, so that each measurement still
    // matches its line.
    download.measurements = measurementsOfLines(download.lines);
    download.announced = download.parameters.measurementCount.value_or(0);
    // Compared after the copies are gone: with 120 announced, 121 lines of which two repeat
    // earlier ones leave 119, hence Incomplete. Without an announced count the comparison is with
    // 0 and the file passes as complete.
    download.outcome = download.lines.size() >= download.announced ? DownloadOutcome::Complete
                                                                   : DownloadOutcome::Incomplete;
    download.sourceFile = QFileInfo(path).fileName();
    // The file's last modification stands in for the time of the download.
    download.downloadedAt = QFileInfo(path).lastModified().toUTC();
    // Hashes the bytes on disk, not the lines as read. The fingerprint stays empty if the file
    // cannot be opened again.
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        download.fileFingerprint = sha256Hex(file.readAll());
    download.host = QSysInfo::machineHostName();
    download.account = operatingSystemAccount();
    const Archive::StoreResult stored = archive.store(download);
    if (stored.outcome == Archive::Stored::Failed)
        return {stored, Outcome::failed(archive.error()), true, {}};
    return {stored, Outcome::done(), true, campaignNotes(*read.campaign)};
}

namespace {

// What of a download can be trusted: an inconsistent one's lines before the first in doubt.
template <typename T>
T trustedPart(const T& all, qsizetype unit, const ArchivedDownload& download) {
    // unit is the number of elements per line: 8 for the bytes of the records, 1 for a list of
    // lines.
    if (download.outcome != DownloadOutcome::Inconsistent || download.doubtfulLine <= 0)
        return all;
    return all.first(std::min(all.size(), (download.doubtfulLine - 1) * unit));
}

// How many lines two sequences share from their start; nothing when they part within the
// shorter one's length, as two instruments' records do.
template <typename T> std::optional<qsizetype> sharedStart(const T& a, const T& b) {
    const qsizetype common = std::min(a.size(), b.size());
    // Five lines against the first three of them share 3; a difference at the second line gives
    // nothing. An empty sequence shares 0, which is not a disagreement.
    if (a.first(common) != b.first(common))
        return std::nullopt;
    return common;
}

// The archive's (or a waiting) download and the instrument's records compared.
struct Comparison {
    int kept = 0;         // of the count, the measurements the download holds
    bool differs = false; // same number and start, other measurements
};

// Compares like with like, records with records or lines with lines, and leaves out what follows a
// line in doubt on the download's side.
Comparison compared(const ArchivedDownload& download, const RecordsHeld& mine, int count) {
    // A download holds the instrument's records, an imported result file only its lines.
    std::optional<qsizetype> shared;
    qsizetype mineLines = mine.lines.size();
    if (download.fromInstrument()) {
        shared = sharedStart(mine.records, trustedPart(download.records, 8, download));
        // The shared length is in bytes until here: 24 bytes are 3 lines.
        if (shared)
            *shared /= 8;
        mineLines = mine.records.size() / 8;
    } else {
        shared = sharedStart(mine.lines, trustedPart(download.lines, 1, download));
    }
    if (!shared)
        return {0, true};
    // Holding every line of a whole read, it holds every slot, erased ones included.
    if (*shared == mineLines && mine.whole)
        return {count, false};
    // If the instrument counts 100 slots and a whole read gives 98 lines, a download sharing all
    // 98 is credited with 100, while one sharing 60 is credited with 60.
    return {int(*shared), false};
}

struct NotArchived {
    std::optional<int> missing; // nothing when the archive could not be asked
    bool notReadBack = false;   // the instrument's records could not all be read to compare
    bool differs = false;       // a campaign of the same number and start holds other records
};

// Looks through the waiting files, then the archive's campaigns, for the same number and start.
// The archive is not opened when the waiting files already hold everything. missing stays unset
// when the archive cannot be opened, listed or read, so that a failure is not taken for a count.
NotArchived notArchived(const ArchiveSettings& settings, const QString& number,
                        const QString& start, int count, const RecordsReader& readBack,
                        const Regional& regional) {
    NotArchived result;
    std::optional<RecordsHeld> mine;
    int kept = 0;
    auto compare = [&](const ArchivedDownload& download) {
        if (download.header.Number != number || download.header.StartDateTime != start ||
            download.lines.isEmpty())
            return;
        // The instrument is read back at most once, and only when some download has the same
        // number and start. If none does, every measurement counts as missing without a read.
        if (!mine)
            mine = readBack();
        // Records read in part, or out of step, prove nothing of those that did not come.
        result.notReadBack = result.notReadBack || !mine->whole;
        // Records read in part are still compared; notReadBack, set just above, warns that the
        // result may be too low.
        if (!mine->read)
            return;
        const Comparison c = compared(download, *mine, count);
        // The best single holder counts, not the sum: downloads of one campaign overlap from their
        // first line, so holders of 40 and 60 cover 60, not 100.
        kept = std::max(kept, c.kept);
        result.differs = result.differs || c.differs;
    };
    // A download waiting for the archive (unreachable or locked when it ended) is kept on this
    // PC's disk, and the next start that reaches the archive brings it in.
    for (const QString& path : pendingFiles(settings.pendingFolder)) {
        if (const std::optional<ArchivedDownload> download = readPending(path))
            compare(*download);
    }
    if (kept >= count) {
        result.missing = 0;
        return result;
    }
    // Opened with the caller's regional settings because the start and the lines are compared as
    // texts, and the archive makes its texts in the reader's settings.
    Archive archive(settings, regional);
    if (!archive.open())
        return result;
    ArchiveFilter filter;
    filter.instrument = number;
    const std::optional<QList<ArchivedCampaign>> campaigns = archive.list(filter);
    if (!campaigns)
        return result;
    for (const ArchivedCampaign& campaign : *campaigns) {
        if (campaign.campaignStart != start)
            continue;
        const std::optional<ArchivedDownload> download = archive.download(campaign.id);
        // One campaign that cannot be read leaves the answer unknown, even if others were
        // compared.
        if (!download)
            return result;
        compare(*download);
    }
    result.missing = std::max(0, count - kept);
    return result;
}

} // namespace

// Nothing means the archive could not answer and must not be treated as 0, which means that every
// measurement is held. A waiting file counts as holding them.
std::optional<int> measurementsNotArchived(const ArchiveSettings& settings, const QString& number,
                                           const QString& start, int count,
                                           const RecordsReader& readBack,
                                           const Regional& regional) {
    return notArchived(settings, number, start, count, readBack, regional).missing;
}

// An empty list means nothing would be lost: no measurements, or all of them held. The order of
// the tests matters, since each message relies on the doubts before it having been ruled out.
QStringList unarchivedMeasurements(const ArchiveSettings& settings, const HeldMeasurements& held,
                                   const RecordsReader& readBack, const Regional& regional) {
    if (!held.count)
        return {ArchiveText::tr("Le nombre de mesures de la sonde n'a pas pu être lu.")};
    if (*held.count == 0)
        return {};
    const NotArchived found = notArchived(settings, held.header.Number, held.header.StartDateTime,
                                          *held.count, readBack, regional);
    if (!found.missing)
        return {ArchiveText::tr("La sonde contient %1 mesures ; l'archive n'a pas pu être "
                                "consultée.")
                    .arg(*held.count)};
    // Comes before the other two findings: once one download holds everything, neither a partial
    // read nor a different campaign under the same number changes the answer.
    if (*found.missing == 0)
        return {};
    // No figure of missing measurements is given here, because some may count as missing only for
    // want of a sure read.
    if (found.notReadBack)
        return {ArchiveText::tr("La sonde contient %1 mesures ; elles n'ont pas pu être toutes "
                                "relues sûrement pour les comparer à celles de l'archive.")
                    .arg(*held.count)};
    QStringList said{ArchiveText::tr("%1 des %2 mesures de la sonde ne sont pas dans l'archive.")
                         .arg(*found.missing)
                         .arg(*held.count)};
    if (found.differs)
        said << ArchiveText::tr("L'archive garde d'autres mesures sous le même numéro et le même "
                                "début : celles d'une autre sonde.");
    return said;
}

// The settings are captured by copy, so the function returned can outlive the argument. Each call
// opens its own connection, and an archive that cannot be opened gives the same empty answer as a
// coefficient with no uncertainty entered.
CalibrationRegister calibrationRegisterOf(const ArchiveSettings& settings) {
    return [settings](const QString& number, double coefficient) -> std::optional<double> {
        Archive archive(settings);
        if (!archive.open())
            return std::nullopt;
        // The register is keyed by whole coefficients, so 12.6 is looked up as 13.
        return archive.calibrationUncertainty(number, int(std::lround(coefficient)));
    };
}

// Also holds a copy of the settings and connects at each call. An empty text does not tell
// "nothing due" from "archive not opened".
std::function<QString(const QString& number)>
calibrationDueLookupOf(const ArchiveSettings& settings) {
    return [settings](const QString& number) {
        Archive archive(settings);
        if (!archive.open())
            return QString();
        return calibrationDueOf(archive, number, QDate::currentDate());
    };
}

Campaign campaignOfDownload(const InstrumentHeader& header, const DownloadResult& result) {
    Campaign campaign = campaignOf(header, result.parameters, result.measurements);
    describeDownload(campaign, result.outcome, result.doubtfulLine);
    return campaign;
}

// Shared by both campaignOfDownload overloads, so that a fresh download and an archived one are
// marked alike. Only Complete makes a whole download, and the line in doubt is 0 unless the
// outcome is Inconsistent.
void describeDownload(Campaign& campaign, DownloadOutcome outcome, int doubtfulLine) {
    campaign.wholeDownload = outcome == DownloadOutcome::Complete;
    campaign.doubtfulLine = outcome == DownloadOutcome::Inconsistent ? doubtfulLine : 0;
}

Campaign campaignOfDownload(const ArchivedDownload& download) {
    Campaign campaign = campaignOf(download.header, download.parameters, download.measurements);
    describeDownload(campaign, download.outcome, download.doubtfulLine);
    return campaign;
}

// Builds, signs and writes the report inside the archive's callback, so that a refusal at any of
// these steps returns nothing and spends no number. The options are taken by value because the
// identity, known only inside the callback, is put into them.
IssuedReportFile issueReportFile(Archive& archive, qint64 id, const QString& prefix,
                                 const Campaign& campaign, ReportOptions options,
                                 const QString& path, const ReportSigner* signer) {
    IssuedReportFile result;
    bool tried = false;
    result.issued =
        archive.issueReport(id, prefix, [&](IssuedReport& identity) -> std::optional<QByteArray> {
            options.identity = ReportIdentity{identity.number, identity.version, identity.replaces,
                                              identity.changes, identity.dataFingerprint};
            QByteArray bytes = reportPdf(campaign, options);
            // The number is kept with the bytes of the file as issued: signed, when it is.
            if (signer) {
                std::optional<QByteArray> signedBytes = signer->sign(bytes, identity.number);
                if (!signedBytes) {
                    // Lets the caller tell a refused signature from a failure of the archive or of
                    // the file. Nothing has been written to path at this point.
                    result.signatureRefused = true;
                    return std::nullopt;
                }
                bytes = std::move(*signedBytes);
                // Set through the reference, so the archive receives the signer's name along with
                // the bytes.
                identity.signer = signer->name;
            }
            // Marks that this call reached the write: only then may the file at path be removed
            // below.
            tried = true;
            result.written = writeWholeFile(path, bytes);
            return result.written ? std::optional(bytes) : std::nullopt;
        });
    if (!result.issued) {
        // The file was written but the archive then failed to keep the issue: it is removed, so
        // that no report is left bearing a number that was not issued.
        if (tried && result.written)
            QFile::remove(path);
        result.error = archive.error();
    }
    return result;
}

// Finds the archived campaign that a campaign in hand corresponds to, by number, start and
// measurements. It gives nothing when there is no match, when the archive fails or when more than
// one fits.
std::optional<qint64> archivedCampaignOf(Archive& archive, const Campaign& campaign) {
    if (campaign.measurements.isEmpty())
        return std::nullopt;
    ArchiveFilter filter;
    // Trimmed because the archive's filter matches the number exactly.
    filter.instrument = campaign.header.Number.trimmed();
    const std::optional<QList<ArchivedCampaign>> listed = archive.list(filter);
    if (!listed)
        return std::nullopt;
    std::optional<qint64> found;
    for (const ArchivedCampaign& held : *listed) {
        if (held.campaignStart.trimmed() != campaign.header.StartDateTime.trimmed())
            continue;
        const std::optional<ArchivedDownload> download = archive.download(held.id);
        // A candidate that cannot be read might also match, so the search stops rather than name a
        // campaign that may not be the only one.
        if (!download)
            return std::nullopt;
        // Only the common beginning is compared, so a shorter or longer download of the same
        // campaign still matches: 80 measurements against 100 compare the first 80.
        const qsizetype shared =
            std::min(download->measurements.size(), campaign.measurements.size());
        // Without the test for 0, a campaign holding no measurements would match anything, since
        // comparing an empty range succeeds.
        if (shared == 0 ||
            !std::equal(campaign.measurements.begin(), campaign.measurements.begin() + shared,
                        download->measurements.begin()))
            continue;
        if (found)
            return std::nullopt; // two campaigns it could be: neither is said to be it
        found = held.id;
    }
    return found;
}

// Takes the report's details by value and overwrites only what the campaign's details hold; the
// other fields come back as given.
ReportDetails reportDetailsOf(ReportDetails report, const CampaignDetails& details) {
    report.client = details.client;
    report.site = details.site;
    report.siteAddress = details.address;
    report.room = details.room;
    report.technician = details.technician;
    report.notes = details.notes;
    report.occupancy = details.occupancy;
    report.custody = details.custody;
    return report;
}

// A schedule made only of spaces counts as empty and gives way to the laboratory's. Otherwise the
// text is returned as typed, untrimmed.
QString occupancyTextOf(const CampaignDetails& details, const QString& laboratory) {
    return details.occupancy.trimmed().isEmpty() ? laboratory : details.occupancy;
}

// The reverse of reportDetailsOf. The values follow the order in which CampaignDetails declares
// its members: most are QString, so moving one there without moving it here would still compile
// and swap the texts.
CampaignDetails archivedDetails(const ReportDetails& d) {
    return {d.site, d.siteAddress, d.room, d.client, d.technician, d.notes, d.occupancy, d.custody};
}

} // namespace nivalis
