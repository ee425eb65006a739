/*
 * Writes and reads two kinds of quality record in the archive's database, each through one
 * transaction that also appends to the trail, so that a record and its event are kept or undone
 * together. The tables are looked for, and made where absent, by ensureQualityTables(); when that
 * fails, its reason stays in qualityUnavailable_, and the methods that write or read records
 * return that reason before touching the database. The small converters at the top fix how a
 * missing number, an empty text and a time are stored, and the readers undo them with their
 * counterparts. A calibration entered is a new row, while a check of a known pair of campaigns
 * rewrites its row.
 */
#include "qualitycontrol.h"

#include "archive.h"
#include "trail.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

// The quality-control records as the archive keeps them: the calibrations entered and the
// comparison checks, each with its event in the trail.

namespace nivalis {

namespace {

// An absent value, and one that is infinite or not a number, becomes a NULL that still has the
// type double, so the column holds either a finite number or nothing.
QVariant storedNumber(const std::optional<double>& value) {
    return value && std::isfinite(*value) ? QVariant(*value)
                                          : QVariant(QMetaType(QMetaType::Double));
}

std::optional<double> numberOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// A text column takes the empty text, never NULL.
QString storedText(const QString& text) {
    // Qt binds a null QString as SQL NULL, which the NOT NULL columns refuse; an empty text that
    // is not null passes through unchanged.
    return text.isNull() ? QStringLiteral("") : text;
}

// Times are put in UTC and written to the second, so that 14:30:15.250 two hours ahead of UTC is
// kept as 12:30:15Z. With one zone and one width for all, sorting the column as text sorts it by
// time, which ORDER BY checked_at needs.
QString storedTime(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate);
}

QDateTime timeOf(const QVariant& value) {
    QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
    // Marks the reading as UTC without shifting its clock, which matters for a text without a
    // zone: Qt would otherwise take it for local time.
    time.setTimeSpec(Qt::UTC);
    return time;
}

// This order is shared: keepQualityCheck() splits the list to name its columns and placeholders
// and matches them by position with its values, and qualityChecks() reads the fields back in the
// same order after the id. The separator must be a comma and one space throughout, across the
// joined literals too, since the split looks for exactly that.
const char* const CheckColumns =
    "checked_at, account, host, campaign_a, campaign_b, instrument_a, instrument_b, site, room, "
    "common_from, common_to, common_hours, mean_a, mean_b, uncertainty_a, uncertainty_b, "
    "undetected_a, undetected_b, rpd_percent, band, warning_percent, control_percent, verdict";

// Fifteen significant digits give back a typed decimal as it was, 0.1 as 0.1, without the tail of
// its binary form. A dash stands for a figure that is absent, so that it differs from 0.
QString trailNumber(const std::optional<double>& value) {
    return value ? QString::number(*value, 'g', 15) : QStringLiteral("-");
}

// What the trail says of a calibration entered: every figure of its certificate, in the
// archive's own notation rather than the reader's.
QString calibrationTrailText(const InstrumentCalibration& c) {
    return QStringLiteral("calibrated on %1, certificate %2, facility %3, coefficient %4 "
                          "(u %5 %), background %6 c/h (u %7 c/h), interval %8 months")
        .arg(c.calibratedOn.toString(Qt::ISODate), c.certificate, c.facility,
             trailNumber(c.coefficient), trailNumber(c.coefficientUncertainty),
             trailNumber(c.background), trailNumber(c.backgroundUncertainty))
        .arg(c.intervalMonths);
}

// What the trail says of a check's figures, for either of its two campaigns.
QString checkTrailText(qint64 campaignA, qint64 campaignB, const QString& instrumentA,
                       const QString& instrumentB, double hours, double meanA, double meanB,
                       const std::optional<double>& rpd, const QString& verdict) {
    // The campaign numbers go in first and all the texts in one call, which does not look for
    // place markers inside what it inserts: an instrument number containing %5 stays as it is.
    return QStringLiteral("campaigns %1 and %2 (instruments %3 and %4), %5 common hours, means "
                          "%6 and %7 Bq/m3, RPD %8 %, %9")
        .arg(campaignA)
        .arg(campaignB)
        .arg(instrumentA, instrumentB, trailNumber(hours), trailNumber(meanA), trailNumber(meanB),
             trailNumber(rpd), verdict);
}

} // namespace

// The figures are kept as given; nothing here tests them against calibrationLimits, so that test
// belongs before the call.
Outcome Archive::addCalibration(InstrumentCalibration& c) {
    if (!qualityUnavailable_.isEmpty())
        return Outcome::failed(qualityUnavailable_);
    if (!begin())
        return Outcome::failed(error_);
    QSqlQuery add(QSqlDatabase::database(connection_, false));
    add.prepare(QStringLiteral(
        "INSERT INTO instrument_calibrations (instrument_number, calibrated_on, certificate, "
        "facility, coefficient, coefficient_uncertainty, background, background_uncertainty, "
        "interval_months, entered_at, account) VALUES (:instrument, :calibrated_on, "
        ":certificate, :facility, :coefficient, :coefficient_uncertainty, :background, "
        ":background_uncertainty, :interval_months, :entered_at, :account)"));
    // Trimmed here and in the search of calibrations(), since the two are compared for equality: a
    // stray space on either side would hide the calibration.
    add.bindValue(QStringLiteral(":instrument"), storedText(c.instrument.trimmed()));
    // Year, month, day: the text sorts in the order of the dates, on which calibrations() relies.
    add.bindValue(QStringLiteral(":calibrated_on"), c.calibratedOn.toString(Qt::ISODate));
    add.bindValue(QStringLiteral(":certificate"), storedText(c.certificate));
    add.bindValue(QStringLiteral(":facility"), storedText(c.facility));
    add.bindValue(QStringLiteral(":coefficient"), c.coefficient);
    add.bindValue(QStringLiteral(":coefficient_uncertainty"),
                  storedNumber(c.coefficientUncertainty));
    add.bindValue(QStringLiteral(":background"), c.background);
    add.bindValue(QStringLiteral(":background_uncertainty"), storedNumber(c.backgroundUncertainty));
    add.bindValue(QStringLiteral(":interval_months"), c.intervalMonths);
    add.bindValue(QStringLiteral(":entered_at"), storedTime(c.enteredAt));
    add.bindValue(QStringLiteral(":account"), storedText(c.account));
    // The comma runs the rollback first and then builds the outcome from error_; the same form
    // ends each failure inside a transaction below.
    if (!run(add))
        return rollback(), Outcome::failed(error_);
    // Taken while the query still holds its result, and before the event is appended on the same
    // connection.
    const qint64 id = add.lastInsertId().toLongLong();
    // Releases the statement, so that it is not still open on the connection when the transaction
    // is committed.
    add = QSqlQuery();
    // Kept with the calibration or not at all: a calibration the trail does not show could
    // have been slipped into the register behind the laboratory's back.
    TrailEvent event;
    // No campaign is set on this event: a calibration belongs to an instrument, which the field
    // names.
    event.kind = QLatin1StringView(KindCalibration);
    event.field = QStringLiteral("calibration %1").arg(c.instrument.trimmed());
    event.newValue = calibrationTrailText(c);
    // The commit is tried only once the event is appended; if either fails, the calibration's row
    // is undone as well.
    if (!appendEvent(event) || !commit())
        return rollback(), Outcome::failed(error_);
    // Given to the caller's object only after the commit, so a failed call leaves it as it was.
    c.id = id;
    return Outcome::done();
}

// An empty number asks for the calibrations of all instruments. An empty list means that there are
// none, while no list means a failure, whose reason is in error_.
std::optional<QList<InstrumentCalibration>> Archive::calibrations(const QString& number) {
    if (!qualityUnavailable_.isEmpty()) {
        error_ = qualityUnavailable_;
        return std::nullopt;
    }
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    QString sql = QStringLiteral(
        "SELECT id, instrument_number, calibrated_on, certificate, facility, coefficient, "
        "coefficient_uncertainty, background, background_uncertainty, interval_months, "
        "entered_at, account FROM instrument_calibrations");
    if (!number.isEmpty())
        sql += QStringLiteral(" WHERE instrument_number = :instrument");
    // Two calibrations of the same day come in the order they were entered, the later one last.
    query.prepare(sql + QStringLiteral(" ORDER BY calibrated_on, id"));
    if (!number.isEmpty())
        query.bindValue(QStringLiteral(":instrument"), number.trimmed());
    if (!run(query))
        return std::nullopt;
    QList<InstrumentCalibration> list;
    while (query.next()) {
        InstrumentCalibration c;
        // The fields are read by position, in the order of the SELECT above: a column added there
        // needs its reading at the same place here.
        int i = 0;
        c.id = query.value(i++).toLongLong();
        c.instrument = query.value(i++).toString();
        c.calibratedOn = QDate::fromString(query.value(i++).toString(), Qt::ISODate);
        c.certificate = query.value(i++).toString();
        c.facility = query.value(i++).toString();
        c.coefficient = query.value(i++).toDouble();
        c.coefficientUncertainty = numberOf(query.value(i++));
        c.background = query.value(i++).toDouble();
        c.backgroundUncertainty = numberOf(query.value(i++));
        c.intervalMonths = query.value(i++).toInt();
        c.enteredAt = timeOf(query.value(i++));
        c.account = query.value(i++).toString();
        list << c;
    }
    return list;
}

// The quality-control records live beside the campaigns, outside their schema's versions: an
// archive a role may only read keeps opening, and says why the records cannot be made when
// they are asked for.
bool Archive::ensureQualityTables() {
    // The columns without NOT NULL are those storedNumber() may leave empty. {id} is replaced by
    // ddl() with the key type of the database in use, and each name must be that of its statement,
    // as the table is looked for by it.
    const std::pair<QString, QString> tables[] = {
        {QStringLiteral("quality_checks"),
         QStringLiteral(
             "CREATE TABLE IF NOT EXISTS quality_checks (id {id}, checked_at TEXT NOT NULL, "
             "account TEXT NOT NULL, host TEXT NOT NULL, campaign_a BIGINT NOT NULL, "
             "campaign_b BIGINT NOT NULL, instrument_a TEXT NOT NULL, instrument_b TEXT NOT NULL, "
             "site TEXT NOT NULL, room TEXT NOT NULL, common_from TEXT NOT NULL, "
             "common_to TEXT NOT NULL, common_hours DOUBLE PRECISION NOT NULL, "
             "mean_a DOUBLE PRECISION NOT NULL, mean_b DOUBLE PRECISION NOT NULL, "
             "uncertainty_a DOUBLE PRECISION, uncertainty_b DOUBLE PRECISION, "
             "undetected_a INTEGER NOT NULL, undetected_b INTEGER NOT NULL, "
             "rpd_percent DOUBLE PRECISION, band TEXT NOT NULL, warning_percent DOUBLE PRECISION, "
             "control_percent DOUBLE PRECISION, verdict TEXT NOT NULL)")},
        {QStringLiteral("instrument_calibrations"),
         QStringLiteral(
             "CREATE TABLE IF NOT EXISTS instrument_calibrations (id {id}, "
             "instrument_number TEXT NOT NULL, calibrated_on TEXT NOT NULL, "
             "certificate TEXT NOT NULL, facility TEXT NOT NULL, "
             "coefficient DOUBLE PRECISION NOT NULL, coefficient_uncertainty DOUBLE PRECISION, "
             "background DOUBLE PRECISION NOT NULL, background_uncertainty DOUBLE PRECISION, "
             "interval_months INTEGER NOT NULL, entered_at TEXT NOT NULL, "
             "account TEXT NOT NULL)")},
    };
    // A failure here must not pass for the archive's own error: its text moves to
    // qualityUnavailable_ and error_ gets back what it held.
    const QString saved = error_;
    bool all = true;
    for (const auto& [name, create] : tables) {
        QSqlQuery present(QSqlDatabase::database(connection_, false));
        // Looked for before any CREATE is sent, because a server can refuse that statement to a
        // role without the right to create, even when the table exists.
        present.prepare(postgres()
                            ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                                             "WHERE table_schema = current_schema() AND "
                                             "table_name = :name")
                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                             "'table' AND name = :name"));
        present.bindValue(QStringLiteral(":name"), name);
        // A lookup that itself fails goes on to the creation, whose result then decides.
        if (present.exec() && present.next())
            continue;
        present = QSqlQuery();
        if (!runText(ddl(create))) {
            // One table that cannot be made closes both kinds of record, since every method tests
            // this same text; the tables after it are not tried.
            qualityUnavailable_ = error_;
            all = false;
            break;
        }
    }
    error_ = saved;
    return all;
}

// Updates the pair's row or inserts a new one, then adds an event to each campaign. The id is
// filled in before the commit, so it counts only when the outcome is a success.
Outcome Archive::keepQualityCheck(QualityCheck& check) {
    if (!qualityUnavailable_.isEmpty())
        return Outcome::failed(qualityUnavailable_);
    if (!begin())
        return Outcome::failed(error_);
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // One record for a pair, whichever way round it is named: checking it again brings its
    // figures up to those of the campaigns as they are now.
    QSqlQuery existing(db);
    // A check of campaigns 7 and 12 also finds the row kept as 12 and 7; the update then rewrites
    // it in the order named now.
    existing.prepare(QStringLiteral(
        "SELECT id, campaign_a, campaign_b, instrument_a, instrument_b, common_hours, mean_a, "
        "mean_b, rpd_percent, verdict FROM quality_checks WHERE (campaign_a = :a AND "
        "campaign_b = :b) OR (campaign_a = :b2 AND campaign_b = :a2)"));
    existing.bindValue(QStringLiteral(":a"), check.campaignA);
    existing.bindValue(QStringLiteral(":b"), check.campaignB);
    existing.bindValue(QStringLiteral(":a2"), check.campaignA);
    existing.bindValue(QStringLiteral(":b2"), check.campaignB);
    if (!run(existing))
        return rollback(), Outcome::failed(error_);
    // 0 stands for no row yet, and decides below between update and insert.
    const qint64 held = existing.next() ? existing.value(0).toLongLong() : 0;
    // What the trail says the record held before it is checked again.
    const QString before =
        held > 0 ? checkTrailText(existing.value(1).toLongLong(), existing.value(2).toLongLong(),
                                  existing.value(3).toString(), existing.value(4).toString(),
                                  existing.value(5).toDouble(), existing.value(6).toDouble(),
                                  existing.value(7).toDouble(), numberOf(existing.value(8)),
                                  existing.value(9).toString())
                 : QString();
    // The old figures are already in the text above, which had to be made before this release and
    // before the update overwrites them.
    existing = QSqlQuery();
    const QStringList columns = QString::fromLatin1(CheckColumns).split(QStringLiteral(", "));
    QSqlQuery keep(db);
    if (held > 0) {
        QStringList sets;
        // Every column is set again, the account, host and time included, so the row names whoever
        // checked the pair last; the trail keeps the former figures.
        for (const QString& column : columns)
            sets << column + QStringLiteral(" = :") + column;
        keep.prepare(QStringLiteral("UPDATE quality_checks SET %1 WHERE id = :id")
                         .arg(sets.join(QStringLiteral(", "))));
        keep.bindValue(QStringLiteral(":id"), held);
    } else {
        // The joined names lack their first colon, which the statement supplies: it becomes
        // :checked_at, :account and so on.
        keep.prepare(
            QStringLiteral("INSERT INTO quality_checks (%1) VALUES (:%2)")
                .arg(columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :"))));
    }
    const CheckJudgement& j = check.judgement;
    // One value for each name in CheckColumns, in the same order. The loop below counts the names
    // and not these values, so a column added to one must be added to the other, as well as to the
    // table and to qualityChecks().
    const QVariant values[] = {storedTime(check.checkedAt),
                               storedText(check.account),
                               storedText(check.host),
                               check.campaignA,
                               check.campaignB,
                               storedText(check.instrumentA),
                               storedText(check.instrumentB),
                               storedText(check.site),
                               storedText(check.room),
                               storedTime(check.commonFrom),
                               storedTime(check.commonTo),
                               check.commonHours,
                               check.meanA,
                               check.meanB,
                               storedNumber(check.uncertaintyA),
                               storedNumber(check.uncertaintyB),
                               int(check.undetectedA),
                               int(check.undetectedB),
                               storedNumber(j.rpd),
                               bandKey(j.band),
                               storedNumber(j.warning),
                               storedNumber(j.control),
                               verdictKey(j.verdict)};
    for (qsizetype i = 0; i < columns.size(); ++i)
        keep.bindValue(u':' + columns.at(i), values[i]);
    if (!run(keep))
        return rollback(), Outcome::failed(error_);
    // An update inserts nothing and so has no new id to ask for; the row keeps its own.
    if (held > 0) {
        check.id = held;
    } else {
        const QVariant id = keep.lastInsertId();
        keep = QSqlQuery();
        QSqlQuery last(db);
        if (id.isValid()) {
            // Where the driver reports no id for the insert, the highest in the table is taken
            // instead, still inside the transaction.
            check.id = id.toLongLong();
        } else if (last.exec(QStringLiteral("SELECT MAX(id) FROM quality_checks")) && last.next()) {
            check.id = last.value(0).toLongLong();
        }
    }
    // Each campaign's history says the check it took part in, since its report says it.
    const QString now =
        checkTrailText(check.campaignA, check.campaignB, check.instrumentA, check.instrumentB,
                       check.commonHours, check.meanA, check.meanB, j.rpd, verdictKey(j.verdict));
    // Both events carry the same texts and differ only in their campaign. They come after the id
    // is known, because the field names it; for a first check the old value is empty.
    for (const qint64 campaign : {check.campaignA, check.campaignB}) {
        TrailEvent event;
        event.kind = QLatin1StringView(KindQualityCheck);
        event.campaign = campaign;
        event.field = QStringLiteral("quality check %1").arg(check.id);
        event.oldValue = before;
        event.newValue = now;
        if (!appendEvent(event))
            return rollback(), Outcome::failed(error_);
    }
    if (!commit())
        return rollback(), Outcome::failed(error_);
    return Outcome::done();
}

// A campaign of 0 or less asks for all the checks; any other finds those where it stands on either
// side of the pair.
std::optional<QList<QualityCheck>> Archive::qualityChecks(qint64 campaign) {
    if (!qualityUnavailable_.isEmpty()) {
        error_ = qualityUnavailable_;
        return std::nullopt;
    }
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    QString sql =
        QStringLiteral("SELECT id, %1 FROM quality_checks").arg(QLatin1String(CheckColumns));
    if (campaign > 0)
        sql += QStringLiteral(" WHERE campaign_a = :c OR campaign_b = :c2");
    // Checking a pair again renews its time, so its row moves to its new place in this order.
    query.prepare(sql + QStringLiteral(" ORDER BY checked_at, id"));
    if (campaign > 0) {
        query.bindValue(QStringLiteral(":c"), campaign);
        query.bindValue(QStringLiteral(":c2"), campaign);
    }
    if (!run(query))
        return std::nullopt;
    QList<QualityCheck> checks;
    while (query.next()) {
        QualityCheck c;
        int i = 0;
        c.id = query.value(i++).toLongLong();
        c.checkedAt = timeOf(query.value(i++));
        c.account = query.value(i++).toString();
        c.host = query.value(i++).toString();
        c.campaignA = query.value(i++).toLongLong();
        c.campaignB = query.value(i++).toLongLong();
        c.instrumentA = query.value(i++).toString();
        c.instrumentB = query.value(i++).toString();
        c.site = query.value(i++).toString();
        c.room = query.value(i++).toString();
        c.commonFrom = timeOf(query.value(i++));
        c.commonTo = timeOf(query.value(i++));
        c.commonHours = query.value(i++).toDouble();
        c.meanA = query.value(i++).toDouble();
        c.meanB = query.value(i++).toDouble();
        c.uncertaintyA = numberOf(query.value(i++));
        c.uncertaintyB = numberOf(query.value(i++));
        c.undetectedA = query.value(i++).toInt() != 0;
        c.undetectedB = query.value(i++).toInt() != 0;
        c.judgement.rpd = numberOf(query.value(i++));
        // The judgement is read as it was kept and not worked out again from the means. A band
        // word that is not recognised falls back to the low band.
        c.judgement.band = bandOfKey(query.value(i++).toString()).value_or(CheckBand::Low);
        c.judgement.warning = numberOf(query.value(i++));
        c.judgement.control = numberOf(query.value(i++));
        // An unknown word counts as out of control, so that a verdict that cannot be read does not
        // pass for a good one.
        c.judgement.verdict =
            verdictOfKey(query.value(i++).toString()).value_or(CheckVerdict::OutOfControl);
        checks << c;
    }
    return checks;
}

} // namespace nivalis
