/*
 * Keeps the archive's chain of events and verifies it. Each event carries the hash of the one
 * before, and a head row repeats the last event's number and hash, so that a change in the middle
 * or a cut at the end shows. ensureTrail() comes first, since it makes the tables and columns the
 * other methods query. appendEvent() adds an event and moves the head within the caller's
 * transaction, and history() reads events back in order. check() hashes them again, fingerprints
 * the campaigns' bytes anew and compares the campaigns present with those the events tell of.
 */
#include "trail.h"

#include "archive.h"
#include "storedtext.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace nivalis {

namespace {

// Gives the free-standing messages of check() a tr() whose translations are looked up under the
// context Archive.
struct TrailText {
    Q_DECLARE_TR_FUNCTIONS(Archive)
};

// The order matters in three places: history() selects these columns, eventOf() reads them by
// position from 0 to 13, and appendEvent() lists its values in the same order.
const QString EventColumns = QStringLiteral(
    "sequence, at, account, role, host, program, kind, campaign_id, field, old_value, "
    "new_value, reason, previous_hash, hash");

// Used for the stored column and for the hash alike. The milliseconds have to be in both: a time
// read back with fewer digits than were hashed would make a sound event look modified.
QString timeText(const QDateTime& at) {
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// Undoes the bindings of appendEvent(), escapes included, so that computedHash() sees the same
// plain texts as when the event was written.
TrailEvent eventOf(const QSqlQuery& query) {
    TrailEvent e;
    e.sequence = query.value(0).toLongLong();
    e.at = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs);
    e.account = unstored(query.value(2).toString());
    e.role = unstored(query.value(3).toString());
    e.host = unstored(query.value(4).toString());
    e.program = unstored(query.value(5).toString());
    e.kind = unstored(query.value(6).toString());
    e.campaign = query.value(7).toLongLong();
    e.field = unstored(query.value(8).toString());
    e.oldValue = unstored(query.value(9).toString());
    e.newValue = unstored(query.value(10).toString());
    e.reason = unstored(query.value(11).toString());
    // Hashes are hexadecimal digits, with no backslash to undo. The first event has an empty one
    // here.
    e.previous = query.value(12).toString();
    e.hash = query.value(13).toString();
    return e;
}

// The executable's path is known only once the application object exists, hence the fixed name
// without it. Otherwise "tool.exe" at version "2.1" gives "tool 2.1".
QString programName() {
    if (!QCoreApplication::instance())
        return QStringLiteral("nivalis");
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? name : name + u' ' + version;
}

} // namespace

QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The lines count only when there are no bytes at all; as soon as the block or the records hold
// something, the lines are left out. With nothing in any of the three, the result is still the 64
// digits of an empty text's hash and not an empty string, which in the table marks a campaign
// without a fingerprint.
QString rawDataFingerprint(const QByteArray& parameterBlock, const QByteArray& records,
                           const QString& keptLines) {
    if (parameterBlock.isEmpty() && records.isEmpty())
        return sha256Hex(keptLines.toUtf8());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(parameterBlock);
    hash.addData(records);
    return QString::fromLatin1(hash.result().toHex());
}

// Covers each field but the hash itself. Since the previous event's hash is among them, changing
// an old event and its hash breaks the link from the next one. The order and form of the texts
// cannot change without making the events already stored fail check().
QString TrailEvent::computedHash() const {
    QCryptographicHash sha(QCryptographicHash::Sha256);
    auto add = [&sha](const QString& text) {
        const QByteArray bytes = text.toUtf8();
        // The length in bytes goes before each text, so that characters cannot slide from one
        // field to the next: "ab" and "c" give 2:ab1:c, while "a" and "bc" give 1:a2:bc.
        sha.addData(QByteArray::number(bytes.size()) + ':');
        sha.addData(bytes);
    };
    for (const QString& text :
         {QString::number(sequence), timeText(at), account, role, host, program, kind,
          QString::number(campaign), field, oldValue, newValue, reason, previous})
        add(text);
    return QString::fromLatin1(sha.result().toHex());
}

QString operatingSystemAccount() {
#ifdef Q_OS_WIN
    wchar_t name[257];
    DWORD size = 257;
    // On success size counts the zero that ends the name, so it is taken off: a name of 3 letters
    // gives a size of 4.
    if (GetUserNameW(name, &size) && size > 0)
        return QString::fromWCharArray(name, int(size) - 1);
    return QStringLiteral("?");
#else
    // The effective user is the one whose rights the process runs with, which may differ from the
    // one who started it.
    const uid_t uid = geteuid();
    // The entry lies in storage that a later call may overwrite, so the name is copied from it at
    // once.
    if (const passwd* entry = getpwuid(uid); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    // An account the system names not (a container's): its number is what the system gives.
    return QStringLiteral("uid %1").arg(uid);
#endif
}

// The trail's tables, and each campaign's fingerprint, made where missing: an archive up to
// date is only read, so that a role allowed only to read still opens it. A campaign archived
// before the trail (or by an older program sharing the server) is fingerprinted as it is found,
// and says so in its event.
bool Archive::ensureTrail() {
    // The false asks for the connection as it stands, without opening it if it is closed.
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // Asked once and then kept for the events of this connection. session_user stays the role that
    // logged in, even after a SET ROLE.
    if (postgres() && role_.isEmpty()) {
        QSqlQuery role(db);
        if (!role.exec(QStringLiteral("SELECT session_user")) || !role.next())
            return failed(role.lastError());
        role_ = role.value(0).toString();
    }
    // Answers true when nothing is left to make, false when something is, and nothing when the
    // query failed. It runs twice, before the transaction and again inside it.
    auto complete = [&]() -> std::optional<bool> {
        // The column is looked for before the query below, which names it and would fail on an
        // archive that lacks it.
        const QStringList tables = db.tables();
        if (!tables.contains(QStringLiteral("trail_events")) ||
            !tables.contains(QStringLiteral("trail_head")) ||
            !tables.contains(QStringLiteral("issued_reports")) ||
            !db.record(QStringLiteral("campaign_contents")).contains(QStringLiteral("fingerprint")))
            return false;
        QSqlQuery bare(db);
        // Through its index: the column comes after each campaign's bytes in its row.
        if (!bare.exec(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM campaign_contents "
                                      "WHERE fingerprint = '' LIMIT 1) AS bare")) ||
            !bare.next())
            return failed(bare.lastError()), std::nullopt;
        // The inner LIMIT stops at the first campaign found without a fingerprint, so the count is
        // 0 or 1 however large the archive is.
        return bare.value(0).toInt() == 0;
    };
    const std::optional<bool> ready = complete();
    if (!ready)
        return false;
    if (*ready)
        return true;
    if (!beginSchemaChange())
        return false;
    // Made by another program while this one waited: the statements below would still lock the
    // tables they name, against the sessions already archiving into them, and deadlock.
    const std::optional<bool> madeMeanwhile = complete();
    // The comma runs the rollback, drops its result and returns false.
    if (!madeMeanwhile)
        return rollback(), false;
    if (*madeMeanwhile)
        return commit();
    // Each statement passes over what exists already, so an archive holding only some of these
    // tables gets the others.
    const QStringList tables{
        QStringLiteral("CREATE TABLE IF NOT EXISTS trail_events (sequence BIGINT PRIMARY KEY, "
                       "at TEXT NOT NULL, account TEXT NOT NULL, role TEXT NOT NULL, "
                       "host TEXT NOT NULL, program TEXT NOT NULL, kind TEXT NOT NULL, "
                       "campaign_id BIGINT NOT NULL, field TEXT NOT NULL, "
                       "old_value TEXT NOT NULL, new_value TEXT NOT NULL, "
                       "reason TEXT NOT NULL, previous_hash TEXT NOT NULL, "
                       "hash TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS trail_events_campaign ON trail_events "
                       "(campaign_id)"),
        // The last event's number and hash: a chain cut at its end is found against them.
        QStringLiteral("CREATE TABLE IF NOT EXISTS trail_head (id INTEGER PRIMARY KEY, "
                       "sequence BIGINT NOT NULL, hash TEXT NOT NULL)"),
        // Each report issued: its number never given twice, whatever the PC.
        QStringLiteral("CREATE TABLE IF NOT EXISTS issued_reports (number TEXT PRIMARY KEY, "
                       "year INTEGER NOT NULL, sequence BIGINT NOT NULL, "
                       "campaign_id BIGINT NOT NULL, version INTEGER NOT NULL, "
                       "replaces TEXT NOT NULL, sha256 TEXT NOT NULL, "
                       "event_sequence BIGINT NOT NULL, data_fingerprint TEXT NOT NULL, "
                       "UNIQUE (year, sequence))")};
    for (const QString& statement : tables) {
        if (!runText(statement))
            return rollback(), false;
    }
    // The rows already there take the default '', which NOT NULL requires and which marks them as
    // still to be fingerprinted below.
    const QSqlRecord contents = db.record(QStringLiteral("campaign_contents"));
    for (const char* column : {"fingerprint", "file_fingerprint"}) {
        if (!contents.contains(QLatin1StringView(column)) &&
            !runText(QStringLiteral("ALTER TABLE campaign_contents ADD COLUMN %1 TEXT NOT NULL "
                                    "DEFAULT ''")
                         .arg(QLatin1StringView(column))))
            return rollback(), false;
    }
    // Comes after the column it names. It is the index complete() relies on to find an empty
    // fingerprint without reading the rows.
    if (!runText(QStringLiteral("CREATE INDEX IF NOT EXISTS campaign_contents_fingerprint ON "
                                "campaign_contents (fingerprint)")))
        return rollback(), false;
    // The numbers are gathered and the query closed before the loop updates the same table, so
    // that no row is changed under an open read.
    QList<qint64> bare;
    {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT campaign_id FROM campaign_contents WHERE "
                                       "fingerprint = '' ORDER BY campaign_id")))
            return failed(query.lastError()), rollback(), false;
        while (query.next())
            bare << query.value(0).toLongLong();
    }
    // Fingerprints and events share the transaction that made the tables: a failure at any
    // campaign undoes the whole, and the next call starts again from the beginning.
    for (const qint64 id : bare) {
        const std::optional<QString> print = fingerprintHeld(id);
        // No fingerprint of a file is known here; the null text is stored as an empty one.
        if (!print || !keepFingerprint(id, *print, {}))
            return rollback(), false;
        TrailEvent event;
        event.kind = QLatin1StringView(KindFingerprinted);
        event.campaign = id;
        event.field = QStringLiteral("fingerprint");
        event.newValue = *print;
        event.reason = QStringLiteral("archived before the trail of changes");
        if (!appendEvent(event))
            return rollback(), false;
    }
    return commit();
}

// What the archive holds of a campaign's raw data, fingerprinted again from its bytes.
std::optional<QString> Archive::fingerprintHeld(qint64 id) {
    // Gives nothing both when the query fails and when the campaign has no row of contents.
    // check() tells the two apart by whether error_ is empty.
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT parameter_block, records, lines FROM campaign_contents "
                                 "WHERE campaign_id = :id"));
    query.bindValue(":id", id);
    if (!run(query) || !query.next())
        return std::nullopt;
    return rawDataFingerprint(query.value(0).toByteArray(), query.value(1).toByteArray(),
                              query.value(2).toString());
}

bool Archive::keepFingerprint(qint64 id, const QString& fingerprint, const QString& file) {
    QSqlQuery update(QSqlDatabase::database(connection_, false));
    update.prepare(QStringLiteral("UPDATE campaign_contents SET fingerprint = :f, "
                                  "file_fingerprint = :g WHERE campaign_id = :id"));
    update.bindValue(":f", fingerprint);
    // A null QString is bound as an SQL NULL, which the column refuses.
    update.bindValue(":g", file.isNull() ? QStringLiteral("") : file);
    update.bindValue(":id", id);
    return run(update);
}

// Three answers to tell apart: nothing when the query failed, a null text when the campaign has no
// row, and otherwise the stored fingerprint, empty if none was made yet.
std::optional<QString> Archive::fingerprintKept(qint64 id) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(
        QStringLiteral("SELECT fingerprint FROM campaign_contents WHERE campaign_id = :id"));
    query.bindValue(":id", id);
    if (!run(query))
        return std::nullopt;
    return query.next() ? query.value(0).toString() : QString();
}

// Inside the change's own transaction: the event is kept with the change or not at all. On a
// server the sessions append in turn, so that no two events follow the same one.
bool Archive::appendEvent(TrailEvent event) {
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // Taken before the head is read and held until the transaction ends. If it came after, two
    // sessions could both read event 41 as the last and both write a 42. The number has to be the
    // same in each program that appends.
    if (postgres() && !runText(QStringLiteral("SELECT pg_advisory_xact_lock(2012061403)")))
        return false;
    QSqlQuery head(db);
    if (!head.exec(QStringLiteral("SELECT sequence, hash FROM trail_head WHERE id = 1")))
        return failed(head.lastError());
    // Without a head row this is the first event: number 1, with an empty previous hash. With a
    // head at 41 the event becomes 42 and carries the hash of 41.
    const bool first = !head.next();
    event.sequence = first ? 1 : head.value(0).toLongLong() + 1;
    event.previous = first ? QString() : head.value(1).toString();
    // Ends the read of trail_head before the same table is written below.
    head.finish();
    // From the caller come the kind, the campaign, the field, both values and the reason. The rest
    // is set here, over whatever the caller may have put there.
    event.at = QDateTime::currentDateTimeUtc();
    event.account = operatingSystemAccount();
    event.role = role_;
    event.host = QSysInfo::machineHostName();
    event.program = programName();
    // Has to come after the last field is set: a field changed later would no longer match the
    // hash, and check() would report the event as modified.
    event.hash = event.computedHash();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO trail_events (%1) VALUES (:sequence, :at, "
                                  ":account, :role, :host, :program, :kind, :campaign, :field, "
                                  ":old, :new, :reason, :previous, :hash)")
                       .arg(EventColumns));
    // The hash was taken on the plain texts, while the columns hold them escaped by stored();
    // eventOf() undoes this before anything is hashed again.
    insert.bindValue(":sequence", event.sequence);
    insert.bindValue(":at", timeText(event.at));
    insert.bindValue(":account", stored(event.account));
    insert.bindValue(":role", stored(event.role));
    insert.bindValue(":host", stored(event.host));
    insert.bindValue(":program", stored(event.program));
    insert.bindValue(":kind", stored(event.kind));
    insert.bindValue(":campaign", event.campaign);
    insert.bindValue(":field", stored(event.field));
    insert.bindValue(":old", stored(event.oldValue));
    insert.bindValue(":new", stored(event.newValue));
    insert.bindValue(":reason", stored(event.reason));
    insert.bindValue(":previous", stored(event.previous));
    insert.bindValue(":hash", event.hash);
    if (!run(insert))
        return false;
    QSqlQuery move(db);
    // The first event creates the head row and later ones move it. It stays a single row, number
    // 1, which is the one read above and in check().
    move.prepare(first ? QStringLiteral("INSERT INTO trail_head (id, sequence, hash) VALUES (1, "
                                        ":sequence, :hash)")
                       : QStringLiteral("UPDATE trail_head SET sequence = :sequence, hash = :hash "
                                        "WHERE id = 1"));
    move.bindValue(":sequence", event.sequence);
    move.bindValue(":hash", event.hash);
    if (!run(move))
        return false;
    // Set only once both writes have succeeded. The caller may still roll back, and the event is
    // then not in the archive although it is kept here.
    lastEvent_ = event;
    return true;
}
// Without a campaign the whole trail is read, as check() needs. No event gives an empty list; only
// a failed query gives nothing.
std::optional<QList<TrailEvent>> Archive::history(std::optional<qint64> campaign) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // The rows are read once from first to last, so the driver need not keep those already passed.
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT %1 FROM trail_events %2 ORDER BY sequence")
            .arg(EventColumns, campaign ? QStringLiteral("WHERE campaign_id = :c") : QString()));
    if (campaign)
        query.bindValue(":c", *campaign);
    if (!run(query))
        return std::nullopt;
    QList<TrailEvent> events;
    while (query.next())
        events.append(eventOf(query));
    return events;
}

// Every campaign's bytes against its fingerprint, the chain from its first event to the head,
// and the campaigns against the events that archived and deleted them.
std::optional<ArchiveCheck> Archive::check() {
    // What is wrong with the archive goes into problems and still gives a result; nothing is
    // returned only when a query fails.
    ArchiveCheck found;
    // An error left by an earlier call would be taken, in the loop over the campaigns, for a
    // failed query of this one.
    error_.clear();
    const std::optional<QList<TrailEvent>> events = history();
    if (!events)
        return std::nullopt;
    found.events = int(events->size());
    QString previous;
    qint64 expected = 1;
    QMap<qint64, bool> archivedByEvent; // true while not deleted
    for (const TrailEvent& e : *events) {
        // With events 1, 2 and 4, expected is 3 when 4 comes, and the message says that 4 follows
        // 2. The link is then not tested, since it would fail for the same reason.
        if (e.sequence != expected)
            found.problems.append({e.campaign, e.sequence,
                                   TrailText::tr("l'événement %1 suit l'événement %2 : un "
                                                 "événement manque ou a été ajouté")
                                       .arg(e.sequence)
                                       .arg(expected - 1)});
        else if (e.previous != previous)
            found.problems.append(
                {e.campaign, e.sequence,
                 TrailText::tr("l'événement %1 ne suit pas l'événement qui le précède : un "
                               "événement a été ôté, ajouté ou modifié avant lui")
                     .arg(e.sequence)});
        // Finds an event whose fields were changed but not its hash. If the hash was made again to
        // match, the next event's link fails instead, or the head's hash when it was the last.
        if (e.computedHash() != e.hash)
            found.problems.append(
                {e.campaign, e.sequence,
                 TrailText::tr("l'événement %1 a été modifié après coup").arg(e.sequence)});
        // The stored hash is carried on, not the computed one, so a modified event is not reported
        // a second time at the one after it.
        previous = e.hash;
        // Counting goes on from the number found, so one gap is reported once and not at each
        // event that follows.
        expected = e.sequence + 1;
        // An event with campaign 0 counts in the chain but says nothing of a campaign's presence.
        if (e.campaign == 0)
            continue;
        // The last such event decides: a campaign archived and then deleted ends as false. Other
        // kinds leave its state as it was.
        if (e.kind == QLatin1StringView(KindDeleted))
            archivedByEvent[e.campaign] = false;
        else if (e.kind == QLatin1StringView(KindArchived) ||
                 e.kind == QLatin1StringView(KindImported) ||
                 e.kind == QLatin1StringView(KindFingerprinted))
            archivedByEvent[e.campaign] = true;
    }
    {
        QSqlQuery head(QSqlDatabase::database(connection_, false));
        if (!head.exec(QStringLiteral("SELECT sequence, hash FROM trail_head WHERE id = 1")))
            return failed(head.lastError()), std::nullopt;
        // No head row counts as 0, which fits an empty trail only: with events present, the
        // numbers differ and the problem is reported.
        const bool any = head.next();
        const qint64 last = any ? head.value(0).toLongLong() : 0;
        if (last != (events->isEmpty() ? 0 : events->last().sequence) ||
            (any && head.value(1).toString() != previous))
            found.problems.append({0, last,
                                   TrailText::tr("la suite des événements s'arrête à %1 alors "
                                                 "que le dernier inscrit est le %2 : la fin "
                                                 "de la suite a été ôtée ou modifiée")
                                       .arg(events->isEmpty() ? 0 : events->last().sequence)
                                       .arg(last)});
    }
    QList<qint64> ids;
    {
        QSqlQuery all(QSqlDatabase::database(connection_, false));
        all.setForwardOnly(true);
        // The left join keeps a campaign that has no row of contents. Its fingerprint comes back
        // null, and the loop below reports it rather than passing over it.
        if (!all.exec(QStringLiteral("SELECT c.id, k.fingerprint FROM campaigns c LEFT JOIN "
                                     "campaign_contents k ON k.campaign_id = c.id ORDER BY "
                                     "c.id")))
            return failed(all.lastError()), std::nullopt;
        // Only numbers and fingerprints are held for the whole archive; the raw bytes are then
        // read one campaign at a time.
        QList<QString> prints;
        while (all.next()) {
            ids << all.value(0).toLongLong();
            prints << all.value(1).toString();
        }
        all.finish();
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const qint64 id = ids.at(i);
            const std::optional<QString> now = fingerprintHeld(id);
            // Nothing with an error is a failed query and stops the check; nothing without one is
            // a campaign whose contents are gone, a problem to report.
            if (!now && !error_.isEmpty())
                return std::nullopt;
            // A fingerprint left empty is reported too, since the one computed always has 64
            // digits.
            if (!now || *now != prints.at(i))
                found.problems.append(
                    {id, 0,
                     TrailText::tr("les données brutes de la campagne %1 ne sont plus celles de "
                                   "leur empreinte")
                         .arg(id)});
            // False by default, so this reports a campaign that no event brought in as well as one
            // whose last such event is a deletion.
            if (!archivedByEvent.value(id, false))
                found.problems.append(
                    {id, 0,
                     TrailText::tr("la campagne %1 n'a pas été archivée par le programme : aucun "
                                   "événement ne l'a fait entrer")
                         .arg(id)});
        }
    }
    // The opposite direction from the loop above: campaigns that the events say are held, looked
    // up among those present.
    const QSet<qint64> present(ids.cbegin(), ids.cend());
    for (auto held = archivedByEvent.cbegin(); held != archivedByEvent.cend(); ++held) {
        if (held.value() && !present.contains(held.key()))
            found.problems.append(
                {held.key(), 0,
                 TrailText::tr("la campagne %1 a disparu de l'archive sans événement de "
                               "suppression")
                     .arg(held.key())});
    }
    found.campaigns = int(ids.size());
    error_.clear();
    return found;
}

} // namespace nivalis
