/*
 * Issuing a report runs in one transaction: it takes the next number of the year, works out what
 * changed since the campaign's previous report, has the caller render the PDF, then writes a trail
 * event and a row of issued_reports that points to it. Verifying goes the other way, from a PDF's
 * bytes to its row by SHA-256 or by the number found in them, then compares the campaign's present
 * state with what the row recorded. The event sequence kept in each row links the two: changes
 * count as later when their trail sequence is greater.
 */
#include "trail.h"

#include "archive.h"
#include "storedtext.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// The reports issued from the archive: their numbers, versions and fingerprints, and the verdict
// on a PDF brought back.

namespace nivalis {

bool namesNumber(const QByteArray& pdf, const QString& number);

// The sequence is padded to four digits but never cut: prefix " LAB ", year 2025 and sequence 7
// give "LAB-2025-0007", while a blank prefix and 12345 give "2025-12345".
QString reportNumber(const QString& prefix, int year, qint64 sequence) {
    const QString tail = QStringLiteral("%1-%2").arg(year).arg(sequence, 4, 10, QChar(u'0'));
    return prefix.trimmed().isEmpty() ? tail : prefix.trimmed() + u'-' + tail;
}

// The callback runs inside the open transaction, once number, version, changes and data
// fingerprint are set, so it can print them. It gets the report by reference and may fill in
// fields such as the signer, which are read afterwards. If it returns nothing, all is rolled back
// and the number stays free for the next report.
std::optional<IssuedReport>
Archive::issueReport(qint64 campaign, const QString& prefix,
                     const std::function<std::optional<QByteArray>(IssuedReport&)>& render) {
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!begin())
        return std::nullopt;
    // The trail's own turn: the numbers and the events follow one order on every PC.
    if (postgres() && !runText(QStringLiteral("SELECT pg_advisory_xact_lock(2012061403)")))
        return std::nullopt;
    // The year is UTC's, so around New Year's midnight it can differ from the local one.
    const int year = QDateTime::currentDateTimeUtc().date().year();
    IssuedReport issued;
    qint64 sequence = 1;
    qint64 since = 0; // the event of the campaign's report before
    {
        // Both queries live in this block alone, so neither is still open when the report is
        // rendered and the transaction commits.
        QSqlQuery last(db);
        last.prepare(QStringLiteral("SELECT COALESCE(MAX(sequence), 0) FROM issued_reports WHERE "
                                    "year = :y"));
        last.bindValue(":y", year);
        if (!run(last) || !last.next())
            return rollback(), std::nullopt;
        // Numbers run per year across all campaigns; a year with no report yet gives 0 + 1 = 1.
        sequence = last.value(0).toLongLong() + 1;
        QSqlQuery before(db);
        before.prepare(QStringLiteral("SELECT number, version, event_sequence FROM issued_reports "
                                      "WHERE campaign_id = :c ORDER BY version DESC LIMIT 1"));
        before.bindValue(":c", campaign);
        if (!run(before))
            return rollback(), std::nullopt;
        if (before.next()) {
            issued.replaces = before.value(0).toString();
            issued.version = before.value(1).toInt() + 1;
            since = before.value(2).toLongLong();
        }
    }
    // A first report replaces nothing and lists no changes. A later one names each field once,
    // however often it was edited since the previous report's event.
    if (!issued.replaces.isEmpty()) {
        QSqlQuery changed(db);
        changed.prepare(QStringLiteral("SELECT DISTINCT field FROM trail_events WHERE "
                                       "campaign_id = :c AND sequence > :s AND kind IN "
                                       "('details', 'extended') ORDER BY field"));
        changed.bindValue(":c", campaign);
        changed.bindValue(":s", since);
        if (!run(changed))
            return rollback(), std::nullopt;
        while (changed.next())
            issued.changes << unstored(changed.value(0).toString());
    }
    issued.number = reportNumber(prefix, year, sequence);
    const std::optional<QString> data = fingerprintHeld(campaign);
    if (!data)
        return rollback(), std::nullopt;
    issued.dataFingerprint = *data;
    const std::optional<QByteArray> bytes = render(issued);
    if (!bytes) {
        rollback();
        return std::nullopt;
    }
    issued.bytes = *bytes;
    issued.sha256 = sha256Hex(*bytes);
    TrailEvent event;
    event.kind = QLatin1StringView(KindReport);
    event.campaign = campaign;
    event.field = QStringLiteral("report");
    event.oldValue = issued.replaces;
    event.newValue = QStringLiteral("%1, version %2, SHA-256 %3")
                         .arg(issued.number)
                         .arg(issued.version)
                         .arg(issued.sha256);
    if (!issued.signer.isEmpty())
        event.newValue += QStringLiteral(", signed by ") + issued.signer;
    if (!issued.changes.isEmpty())
        event.reason = QStringLiteral("changed: ") + issued.changes.join(QStringLiteral(", "));
    // The event goes in before the row, which stores the event's sequence. Both are in the same
    // transaction, so neither stays without the other.
    if (!appendEvent(event))
        return rollback(), std::nullopt;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO issued_reports (number, year, sequence, "
                                  "campaign_id, version, replaces, sha256, event_sequence, "
                                  "data_fingerprint) VALUES (:n, :y, :s, :c, :v, :r, :h, :e, :d)"));
    insert.bindValue(":d", *data);
    insert.bindValue(":n", stored(issued.number));
    insert.bindValue(":y", year);
    insert.bindValue(":s", sequence);
    insert.bindValue(":c", campaign);
    insert.bindValue(":v", issued.version);
    insert.bindValue(":r", stored(issued.replaces));
    insert.bindValue(":h", issued.sha256);
    insert.bindValue(":e", lastEvent_.sequence);
    // A failed commit is treated like a failed insert: the caller gets a report only once its row
    // is committed.
    if (!run(insert) || !commit())
        return rollback(), std::nullopt;
    return issued;
}

// A PDF names its number in its title: an altered report is still found by it.
bool namesNumber(const QByteArray& pdf, const QString& number) {
    QByteArray wide;
    // PDF text can be held as single bytes or as big-endian UTF-16, so the number is also sought
    // with a zero byte before each character: "20" becomes 00 32 00 30. The raw bytes are
    // searched, with nothing decompressed.
    for (const QChar c : number)
        wide.append('\0').append(char(c.unicode() & 0xFF));
    return pdf.contains(number.toLatin1()) || pdf.contains(wide);
}

// Nothing returned means a query failed; a PDF matching no report gives a verdict with known
// unset.
std::optional<ReportVerdict> Archive::verifyReport(const QByteArray& pdf) {
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    ReportVerdict verdict;
    verdict.sha256 = sha256Hex(pdf);
    qint64 event = 0;
    QString data;
    {
        QSqlQuery all(db);
        all.setForwardOnly(true);
        if (!all.exec(QStringLiteral("SELECT number, campaign_id, version, event_sequence, "
                                     "data_fingerprint, sha256 FROM issued_reports ORDER BY "
                                     "year, sequence")))
            return failed(all.lastError()), std::nullopt;
        while (all.next()) {
            const QString number = unstored(all.value(0).toString());
            const bool same = all.value(5).toString() == verdict.sha256;
            // An identical fingerprint wins over a number. The first row whose number appears in
            // the PDF is held as an altered match, later number matches are passed over, and an
            // exact match further on replaces it and ends the search.
            if (!same && (verdict.known || !namesNumber(pdf, number)))
                continue;
            verdict.known = true;
            verdict.altered = !same;
            verdict.number = number;
            verdict.campaign = all.value(1).toLongLong();
            verdict.version = all.value(2).toInt();
            event = all.value(3).toLongLong();
            data = all.value(4).toString();
            if (same)
                break;
        }
    }
    if (!verdict.known)
        return verdict;
    QSqlQuery newer(db);
    // The latest version is named, not the next one: with versions 1, 2 and 3, version 1 is
    // replaced by 3.
    newer.prepare(QStringLiteral("SELECT number FROM issued_reports WHERE campaign_id = :c AND "
                                 "version > :v ORDER BY version DESC LIMIT 1"));
    newer.bindValue(":c", verdict.campaign);
    newer.bindValue(":v", verdict.version);
    if (!run(newer))
        return std::nullopt;
    if (newer.next())
        verdict.replacedBy = unstored(newer.value(0).toString());
    newer.finish();
    QSqlQuery changed(db);
    // Deletions count here too, so a report can still be judged after its campaign was deleted.
    changed.prepare(QStringLiteral("SELECT DISTINCT field FROM trail_events WHERE campaign_id = "
                                   ":c AND sequence > :s AND kind IN ('details', 'extended', "
                                   "'deleted') ORDER BY field"));
    changed.bindValue(":c", verdict.campaign);
    changed.bindValue(":s", event);
    if (!run(changed))
        return std::nullopt;
    while (changed.next())
        verdict.changedSince << unstored(changed.value(0).toString());
    changed.finish();
    // Cleared first so that an absent fingerprint can be told from a failed read: with an error
    // set the verification fails, without one the data counts as changed.
    error_.clear();
    const std::optional<QString> now = fingerprintHeld(verdict.campaign);
    if (!now && !error_.isEmpty())
        return std::nullopt;
    verdict.dataChanged = !now || *now != data;
    return verdict;
}

// A campaign of zero or less lists the reports of all campaigns; the placeholder is then left out
// of the query, and so is its binding.
std::optional<QList<Archive::KeptReport>> Archive::reports(qint64 campaign) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT number, campaign_id, version, sha256, event_sequence "
                                 "FROM issued_reports %1 ORDER BY year, sequence")
                      .arg(campaign > 0 ? QStringLiteral("WHERE campaign_id = :c") : QString()));
    if (campaign > 0)
        query.bindValue(":c", campaign);
    if (!run(query))
        return std::nullopt;
    QList<KeptReport> kept;
    while (query.next())
        kept.append({unstored(query.value(0).toString()), query.value(1).toLongLong(),
                     query.value(2).toInt(), query.value(3).toString(),
                     query.value(4).toLongLong()});
    return kept;
}

} // namespace nivalis
