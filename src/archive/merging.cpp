#include "archive.h"

#include "columns.h"
#include "storedtext.h"
#include "trail.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

// A download kept: a new campaign, a longer download replacing the one held, or a file kept
// beside the campaign it would not replace.

namespace nivalis {

namespace {

// What two downloads of one campaign share: the records (or, for a file, the lines) before the
// first in doubt.
template <typename T>
T trustworthy(const T& all, qsizetype unit, DownloadOutcome outcome, int doubtfulLine) {
    if (outcome != DownloadOutcome::Inconsistent || doubtfulLine <= 0)
        return all;
    return all.first(std::min(all.size(), (doubtfulLine - 1) * unit));
}

// One is the beginning of the other.
template <typename T> bool oneBeginsTheOther(const T& a, const T& b) {
    const qsizetype common = std::min(a.size(), b.size());
    return a.first(common) == b.first(common);
}

// The first line (from 1) where two texts of lines part; 0 when they are the same.
int firstDifference(const QStringList& a, const QStringList& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a.at(i) != b.at(i))
            return int(i + 1);
    }
    return a.size() == b.size() ? 0 : int(common + 1);
}

// A campaign already held under the same number and start.
struct Held {
    qint64 id = 0;
    QByteArray records;
    QStringList lines; // with a decimal point
    int received = 0;
    DownloadOutcome outcome = DownloadOutcome::Incomplete;
    int doubtfulLine = 0;
    QStringList settings; // the settings the lines were converted with, as settingsOf gives them
    bool fromInstrument() const { return !records.isEmpty(); }
    bool complete() const { return outcome == DownloadOutcome::Complete; }
};

// The settings a line's figures depend on, and the block's version, in the archive's form.
QStringList settingsOf(const InstrumentHeader& h) {
    return {h.Version.trimmed(), h.Coefficient.trimmed(), pointed(h.Background.trimmed()),
            h.BackgroundTime.trimmed(), h.Period.trimmed()};
}

} // namespace

Archive::StoreResult Archive::store(const ArchivedDownload& download) {
    if (!begin())
        return {};
    // Without a uniqueness to lean on, two programs storing the same campaign on a server take
    // their turns by its identity (SQLite's write lock already serialises them).
    if (postgres()) {
        QSqlQuery lock(QSqlDatabase::database(connection_, false));
        lock.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(2012061402, hashtext(:key))"));
        lock.bindValue(":key",
                       stored(download.header.Number + u'\n' + download.header.StartDateTime));
        if (!run(lock))
            return rollback(), StoreResult{};
    }
    const StoreResult result = storeLocked(download);
    if (result.outcome == Stored::Failed)
        return rollback(), StoreResult{};
    return commit() ? result : StoreResult{};
}

std::optional<qint64> Archive::insert(const ArchivedDownload& download) {
    QStringList columns = ContentColumns;
    columns << "instrument_number"
            << "campaign_start";
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("INSERT INTO campaigns (%1) VALUES (:%2)%3")
                      .arg(columns.join(", "), columns.join(", :"),
                           postgres() ? QStringLiteral(" RETURNING id") : QString()));
    bindContent(query, download);
    query.bindValue(":instrument_number", stored(download.header.Number));
    query.bindValue(":campaign_start", stored(download.header.StartDateTime));
    if (!run(query))
        return std::nullopt;
    qint64 id = 0;
    if (postgres()) {
        if (!query.next())
            return std::nullopt;
        id = query.value(0).toLongLong();
        query.finish();
    } else {
        id = query.lastInsertId().toLongLong();
    }
    QSqlQuery bytes(QSqlDatabase::database(connection_, false));
    bytes.prepare(QStringLiteral("INSERT INTO campaign_contents (campaign_id, parameter_block, "
                                 "records, lines) VALUES (:id, :parameter_block, :records, "
                                 ":lines)"));
    bindBytes(bytes, id, download);
    if (!run(bytes) || !refreshSummary(id) ||
        !fingerprintContent(id, download, download.fromInstrument() ? KindArchived : KindImported))
        return std::nullopt;
    return id;
}

// The fingerprint of the raw data just written, kept with them and said by the change's event:
// the file's own for an import, and what the archive holds of it.
bool Archive::fingerprintContent(qint64 id, const ArchivedDownload& download, const char* kind) {
    const std::optional<QString> before = fingerprintKept(id);
    const QString print = rawDataFingerprint(download.parameterBlock, download.records,
                                             stored(pointedLines(download.lines)));
    if (!before || !keepFingerprint(id, print, download.fileFingerprint))
        return false;
    TrailEvent event;
    event.kind = QLatin1StringView(kind);
    event.campaign = id;
    event.field = QStringLiteral("fingerprint");
    event.oldValue = *before;
    event.newValue = print;
    if (!download.fromInstrument())
        event.reason = QStringLiteral("file %1, SHA-256 %2")
                           .arg(download.sourceFile, download.fileFingerprint);
    return appendEvent(event);
}

bool Archive::replaceContent(qint64 id, const ArchivedDownload& download) {
    QStringList assignments;
    for (const QString& column : ContentColumns)
        assignments << column + " = :" + column;
    QSqlQuery update(QSqlDatabase::database(connection_, false));
    update.prepare(
        QStringLiteral("UPDATE campaigns SET %1 WHERE id = :id").arg(assignments.join(", ")));
    bindContent(update, download);
    update.bindValue(":id", id);
    if (!run(update))
        return false;
    QSqlQuery bytes(QSqlDatabase::database(connection_, false));
    bytes.prepare(QStringLiteral("UPDATE campaign_contents SET parameter_block = "
                                 ":parameter_block, records = :records, lines = :lines "
                                 "WHERE campaign_id = :id"));
    bindBytes(bytes, id, download);
    return run(bytes) && refreshSummary(id) && fingerprintContent(id, download, KindExtended);
}

const QString SourceColumns = QStringLiteral(
    "file_name, imported_at, host, account, instrument_number, campaign_start, version, "
    "maintenance_date, background, background_time, coefficient, period, comment, "
    "measurement_count, lines, announced, received");

// An imported file beside a campaign: nothing of it is lost, nothing of it is the campaign's.
bool Archive::keepBeside(qint64 campaign, const ArchivedDownload& source) {
    QSqlQuery same(QSqlDatabase::database(connection_, false));
    same.prepare(QStringLiteral("SELECT COUNT(*) FROM campaign_sources WHERE campaign_id = :c "
                                "AND file_name = :f AND lines = :l"));
    same.bindValue(":c", campaign);
    same.bindValue(":f", stored(source.sourceFile));
    same.bindValue(":l", stored(pointedLines(source.lines)));
    if (!run(same) || !same.next())
        return false;
    if (same.value(0).toInt() > 0)
        return true; // the same file again
    same.finish();
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("INSERT INTO campaign_sources (campaign_id, %1) VALUES (:c, "
                                 ":file_name, :imported_at, :host, :account, :number, :start, "
                                 ":version, :maintenance_date, :background, :background_time, "
                                 ":coefficient, :period, :comment, :measurement_count, :lines, "
                                 ":announced, :received)")
                      .arg(SourceColumns));
    const InstrumentHeader& h = source.header;
    query.bindValue(":c", campaign);
    query.bindValue(":file_name", stored(source.sourceFile));
    query.bindValue(":imported_at", source.downloadedAt.toUTC().toString(Qt::ISODate));
    query.bindValue(":host", stored(source.host));
    query.bindValue(":account", stored(source.account));
    query.bindValue(":number", stored(h.Number));
    query.bindValue(":start", stored(h.StartDateTime));
    bindHeaderTexts(query, h);
    query.bindValue(":lines", stored(pointedLines(source.lines)));
    query.bindValue(":announced", source.announced);
    query.bindValue(":received", int(source.lines.size()));
    if (!run(query))
        return false;
    TrailEvent event;
    event.kind = QLatin1StringView(KindKeptBeside);
    event.campaign = campaign;
    event.field = QStringLiteral("file");
    event.newValue =
        QStringLiteral("%1, SHA-256 %2")
            .arg(source.sourceFile, source.fileFingerprint.isEmpty()
                                        ? sha256Hex(stored(pointedLines(source.lines)).toUtf8())
                                        : source.fileFingerprint);
    return appendEvent(event);
}

// An imported campaign about to be replaced keeps its file beside what replaces it.
bool Archive::moveToSources(qint64 campaign) {
    std::optional<ArchivedDownload> held = download(campaign);
    return held && keepBeside(campaign, *held);
}

Archive::StoreResult Archive::storeLocked(const ArchivedDownload& download) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT c.id, k.records, k.lines, c.received, c.outcome, "
                       "c.doubtful_line, c.version, c.coefficient, c.background, "
                       "c.background_time, c.period FROM campaigns c JOIN campaign_contents k ON "
                       "k.campaign_id = c.id WHERE c.instrument_number = :number AND "
                       "c.campaign_start = :start ORDER BY c.id"));
    query.bindValue(":number", stored(download.header.Number));
    query.bindValue(":start", stored(download.header.StartDateTime));
    if (!run(query))
        return {};
    QList<Held> held;
    while (query.next()) {
        InstrumentHeader h;
        h.Version = unstored(query.value(6).toString());
        h.Coefficient = unstored(query.value(7).toString());
        h.Background = unstored(query.value(8).toString());
        h.BackgroundTime = unstored(query.value(9).toString());
        h.Period = unstored(query.value(10).toString());
        held.append({query.value(0).toLongLong(), query.value(1).toByteArray(),
                     linesOf(unstored(query.value(2).toString())), query.value(3).toInt(),
                     outcomeOf(query.value(4).toInt()), query.value(5).toInt(), settingsOf(h)});
    }
    query.finish();

    const int received = int(download.lines.size());
    auto longer = [&](const Held& h) {
        return received > h.received ||
               (received == h.received && download.complete() && !h.complete());
    };
    auto added = [&](Stored outcome, qint64 other) -> StoreResult {
        const std::optional<qint64> id = insert(download);
        return id ? StoreResult{outcome, *id, other} : StoreResult{};
    };
    if (held.isEmpty())
        return added(Stored::Added, 0);

    if (download.fromInstrument()) {
        const QByteArray mine =
            trustworthy(download.records, 8, download.outcome, download.doubtfulLine);
        for (const Held& h : held) {
            if (!h.fromInstrument() ||
                !oneBeginsTheOther(mine, trustworthy(h.records, 8, h.outcome, h.doubtfulLine)))
                continue;
            if (!longer(h))
                return {Stored::Kept, h.id};
            return replaceContent(h.id, download) ? StoreResult{Stored::Extended, h.id}
                                                  : StoreResult{};
        }
        // The instrument's own bytes take the place of a file imported before them.
        for (const Held& h : held) {
            if (h.fromInstrument())
                continue;
            return moveToSources(h.id) && replaceContent(h.id, download)
                       ? StoreResult{Stored::Extended, h.id}
                       : StoreResult{};
        }
        return added(Stored::Separate, held.first().id);
    }

    // An imported file: the campaign whose lines it repeats, or begins, or that begins it.
    const QStringList lines = linesOf(pointedLines(download.lines));
    const Held* best = nullptr;
    for (const Held& h : held) {
        if (firstDifference(lines, h.lines) == 0) {
            // The same lines under other settings: the file's header was changed.
            const bool sameSettings = settingsOf(download.header) == h.settings;
            if ((h.fromInstrument() || !sameSettings) && !keepBeside(h.id, download))
                return {};
            if (!sameSettings)
                return {Stored::Beside, h.id, 0, 0};
            return {Stored::Kept, h.id};
        }
        const QStringList trusted = trustworthy(h.lines, 1, h.outcome, h.doubtfulLine);
        if (!best && oneBeginsTheOther(lines, trusted))
            best = &h;
    }
    if (best && !best->fromInstrument()) {
        if (!longer(*best)) {
            // The beginning of the campaign's lines under other settings: not what the
            // archive holds, so kept beside it.
            if (settingsOf(download.header) == best->settings)
                return {Stored::Kept, best->id};
            return keepBeside(best->id, download) ? StoreResult{Stored::Beside, best->id, 0, 0}
                                                  : StoreResult{};
        }
        return moveToSources(best->id) && replaceContent(best->id, download)
                   ? StoreResult{Stored::Extended, best->id}
                   : StoreResult{};
    }
    if (best && lines.size() <= best->lines.size())
        return keepBeside(best->id, download) ? StoreResult{Stored::Kept, best->id} : StoreResult{};
    const Held& beside = best ? *best : held.first();
    if (!keepBeside(beside.id, download))
        return {};
    return {Stored::Beside, beside.id, 0, firstDifference(lines, beside.lines)};
}

} // namespace nivalis
