#include "qualitycontrol.h"

#include "archive.h"
#include "archiving.h"
#include "figures/statistics.h"
#include "trail.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTimeZone>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <map>

namespace nivalis {

namespace {

struct QualityText {
    Q_DECLARE_TR_FUNCTIONS(Archive)
};

QString sameText(const QString& text) {
    return text.trimmed().toCaseFolded();
}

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
    return text.isNull() ? QStringLiteral("") : text;
}

QString storedTime(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate);
}

QDateTime timeOf(const QVariant& value) {
    QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
    time.setTimeSpec(Qt::UTC);
    return time;
}

const char* const CheckColumns =
    "checked_at, account, host, campaign_a, campaign_b, instrument_a, instrument_b, site, room, "
    "common_from, common_to, common_hours, mean_a, mean_b, uncertainty_a, uncertainty_b, "
    "undetected_a, undetected_b, rpd_percent, band, warning_percent, control_percent, verdict";

} // namespace

CheckJudgement judgeCheck(double meanA, double meanB, bool bothUndetected) {
    CheckJudgement judged;
    const double mean = (meanA + meanB) / 2;
    const double difference = std::abs(meanA - meanB);
    if (mean > 0)
        judged.rpd = difference / mean * 100;
    if (mean >= CheckUpperBand) {
        judged.band = CheckBand::Upper;
        judged.warning = CheckUpperWarning;
        judged.control = CheckUpperControl;
    } else if (mean >= CheckLowerBand) {
        judged.band = CheckBand::Middle;
        judged.warning = CheckMiddleWarning;
        judged.control = CheckMiddleControl;
    } else {
        judged.band = CheckBand::Low;
        judged.verdict = std::round(difference * 1e6) / 1e6 <= CheckLowDifference || bothUndetected
                             ? CheckVerdict::InControl
                             : CheckVerdict::OutOfControl;
        return judged;
    }
    const double rpd = std::round(*judged.rpd * 1e6) / 1e6;
    judged.verdict = rpd >= *judged.control   ? CheckVerdict::OutOfControl
                     : rpd >= *judged.warning ? CheckVerdict::Warning
                                              : CheckVerdict::InControl;
    return judged;
}

QString bandKey(CheckBand band) {
    switch (band) {
    case CheckBand::Upper:
        return QStringLiteral("from_150");
    case CheckBand::Middle:
        return QStringLiteral("75_to_150");
    case CheckBand::Low:
        break;
    }
    return QStringLiteral("below_75");
}

QString verdictKey(CheckVerdict verdict) {
    switch (verdict) {
    case CheckVerdict::Warning:
        return QStringLiteral("warning");
    case CheckVerdict::OutOfControl:
        return QStringLiteral("out of control");
    case CheckVerdict::InControl:
        break;
    }
    return QStringLiteral("in control");
}

std::optional<CheckBand> bandOfKey(const QString& key) {
    for (CheckBand band : {CheckBand::Low, CheckBand::Middle, CheckBand::Upper})
        if (bandKey(band) == key)
            return band;
    return std::nullopt;
}

std::optional<CheckVerdict> verdictOfKey(const QString& key) {
    for (CheckVerdict verdict :
         {CheckVerdict::InControl, CheckVerdict::Warning, CheckVerdict::OutOfControl})
        if (verdictKey(verdict) == key)
            return verdict;
    return std::nullopt;
}

QString bandText(CheckBand band) {
    switch (band) {
    case CheckBand::Upper:
        return QualityText::tr("150 Bq/m³ et plus");
    case CheckBand::Middle:
        return QualityText::tr("de 75 à 150 Bq/m³");
    case CheckBand::Low:
        break;
    }
    return QualityText::tr("moins de 75 Bq/m³");
}

QString verdictText(CheckVerdict verdict) {
    switch (verdict) {
    case CheckVerdict::Warning:
        return QualityText::tr("avertissement");
    case CheckVerdict::OutOfControl:
        return QualityText::tr("hors contrôle");
    case CheckVerdict::InControl:
        break;
    }
    return QualityText::tr("sous contrôle");
}

std::optional<QualityCheck> checkCampaigns(Archive& archive, qint64 a, qint64 b, QString& refusal,
                                           QChar decimalSeparator) {
    refusal.clear();
    if (a == b) {
        refusal = QualityText::tr("la campagne %1 est donnée deux fois").arg(a);
        return std::nullopt;
    }
    struct Side {
        ArchivedCampaign listed;
        Campaign campaign;
        TimeRange span;
    };
    Side sides[2];
    const qint64 ids[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        std::optional<ArchivedCampaign> listed = archive.campaign(ids[i]);
        std::optional<ArchivedDownload> download = listed ? archive.download(ids[i]) : std::nullopt;
        if (!download) {
            if (archive.error().isEmpty())
                refusal = QualityText::tr("aucune campagne n° %1 dans l'archive").arg(ids[i]);
            return std::nullopt;
        }
        sides[i].listed = std::move(*listed);
        sides[i].campaign = campaignOfDownload(*download);
        const std::optional<TimeRange> span = campaignSpan(sides[i].campaign);
        if (!span) {
            refusal = QualityText::tr("la campagne %1 n'a aucune période mesurée").arg(ids[i]);
            return std::nullopt;
        }
        sides[i].span = *span;
    }
    const ArchivedCampaign& first = sides[0].listed;
    const ArchivedCampaign& second = sides[1].listed;
    if (first.instrumentNumber.trimmed() == second.instrumentNumber.trimmed()) {
        refusal = QualityText::tr("les deux campagnes sont du même instrument (n° %1) : une "
                                  "comparaison se fait entre deux instruments")
                      .arg(first.instrumentNumber);
        return std::nullopt;
    }
    for (const ArchivedCampaign* side : {&first, &second})
        if (side->details.site.trimmed().isEmpty()) {
            refusal = QualityText::tr("le site de la campagne %1 n'est pas renseigné : une "
                                      "comparaison se fait entre deux instruments placés côte "
                                      "à côte sur un même site")
                          .arg(side->id);
            return std::nullopt;
        }
    if (sameText(first.details.site) != sameText(second.details.site)) {
        refusal = QualityText::tr("les campagnes sont de deux sites (%1 et %2) : une comparaison "
                                  "se fait entre deux instruments placés côte à côte")
                      .arg(first.details.site.trimmed(), second.details.site.trimmed());
        return std::nullopt;
    }
    if (sameText(first.details.room) != sameText(second.details.room)) {
        refusal = QualityText::tr("les campagnes sont de deux pièces (%1 et %2) : une "
                                  "comparaison se fait entre deux instruments placés côte à côte")
                      .arg(first.details.room.trimmed(), second.details.room.trimmed());
        return std::nullopt;
    }
    const QDateTime from = std::max(sides[0].span.from, sides[1].span.from);
    const QDateTime to = std::min(sides[0].span.to, sides[1].span.to);
    const double hours = from < to ? from.secsTo(to) / 3600.0 : 0;
    if (hours < MinimumCheckHours) {
        refusal = QualityText::tr("les deux campagnes n'ont mesuré ensemble que %1 h, moins que "
                                  "les %2 h d'une comparaison")
                      .arg(QString::number(hours, 'f', 2).replace(u'.', decimalSeparator))
                      .arg(MinimumCheckHours);
        return std::nullopt;
    }
    QualityCheck check;
    check.campaignA = a;
    check.campaignB = b;
    check.instrumentA = first.instrumentNumber;
    check.instrumentB = second.instrumentNumber;
    check.site = first.details.site.trimmed();
    check.room = first.details.room.trimmed();
    check.commonFrom = from;
    check.commonTo = to;
    check.commonHours = hours;
    std::optional<double> means[2];
    for (int i = 0; i < 2; ++i) {
        // The periods wholly inside the common hours: from the end of the first that began at
        // their beginning.
        const int period = sides[i].campaign.periodMinutes().value_or(0);
        const CampaignStatistics statistics =
            computeStatistics(sides[i].campaign, TimeRange{from.addSecs(period * 60), to},
                              DefaultReferenceLevel, sides[i].listed.calibration);
        if (!statistics.mean) {
            refusal = QualityText::tr("la campagne %1 n'a pas de moyenne sur les heures communes")
                          .arg(ids[i]);
            return std::nullopt;
        }
        means[i] = statistics.mean;
        const bool undetected = statistics.primary && statistics.detectionLimit &&
                                *statistics.primary < *statistics.detectionLimit;
        (i == 0 ? check.uncertaintyA : check.uncertaintyB) = statistics.uncertainty;
        (i == 0 ? check.undetectedA : check.undetectedB) = undetected;
    }
    check.meanA = *means[0];
    check.meanB = *means[1];
    check.judgement = judgeCheck(check.meanA, check.meanB, check.undetectedA && check.undetectedB);
    check.checkedAt = QDateTime::currentDateTimeUtc();
    check.account = operatingSystemAccount();
    check.host = QSysInfo::machineHostName();
    return check;
}

QList<CheckFrequency> checkFrequencies(const QList<ArchivedCampaign>& campaigns,
                                       const QList<QualityCheck>& checks) {
    QSet<qint64> checked;
    for (const QualityCheck& c : checks)
        checked << c.campaignA << c.campaignB;
    std::map<std::pair<qint64, QString>, CheckFrequency> byInstrument;
    CheckFrequency all;
    for (const ArchivedCampaign& c : campaigns) {
        const QString number = c.instrumentNumber.trimmed();
        bool numeric = false;
        const qint64 order = number.toLongLong(&numeric);
        CheckFrequency& one = byInstrument[{numeric ? order : -1, number}];
        one.instrument = number;
        const int in = checked.contains(c.id) ? 1 : 0;
        for (CheckFrequency* counted : {&one, &all}) {
            ++counted->campaigns;
            counted->checked += in;
        }
    }
    QList<CheckFrequency> frequencies;
    for (const auto& [key, frequency] : byInstrument)
        frequencies << frequency;
    return frequencies << all;
}

QList<ControlSeries> controlSeriesOf(const QList<QualityCheck>& checks, const QString& instrument) {
    std::map<std::pair<qint64, QString>, ControlSeries> byInstrument;
    for (const QualityCheck& c : checks) {
        for (const QString& number : {c.instrumentA.trimmed(), c.instrumentB.trimmed()}) {
            if (!instrument.isEmpty() && number != instrument)
                continue;
            bool numeric = false;
            const qint64 order = number.toLongLong(&numeric);
            ControlSeries& series = byInstrument[{numeric ? order : -1, number}];
            series.instrument = number;
            const CheckJudgement& j = c.judgement;
            if (j.rpd && j.warning && j.control)
                series.points << ControlPoint{c.commonTo, *j.rpd, *j.warning, *j.control, c.id};
            else
                ++series.unjudged;
        }
    }
    QList<ControlSeries> series;
    for (auto& [key, one] : byInstrument) {
        std::stable_sort(
            one.points.begin(), one.points.end(),
            [](const ControlPoint& a, const ControlPoint& b) { return a.when < b.when; });
        series << one;
    }
    return series;
}

QStringList checkSentences(const QList<QualityCheck>& checks, qint64 campaign,
                           QChar decimalSeparator) {
    const auto number = [&](double value) {
        return QString::number(value, 'f', 1).replace(u'.', decimalSeparator);
    };
    QStringList sentences;
    for (const QualityCheck& c : checks) {
        const bool first = c.campaignA == campaign;
        if (!first && c.campaignB != campaign)
            continue;
        const CheckJudgement& j = c.judgement;
        const QString found =
            j.band == CheckBand::Low
                ? QualityText::tr("écart de %1 Bq/m³ (au plus %2 Bq/m³ sous 75 Bq/m³)")
                      .arg(number(std::abs(c.meanA - c.meanB)))
                      .arg(CheckLowDifference)
                : QualityText::tr("écart relatif de %1 % (avertissement à %2 %, contrôle à %3 %)")
                      .arg(number(j.rpd.value_or(0)), number(j.warning.value_or(0)),
                           number(j.control.value_or(0)));
        sentences << QualityText::tr("Comparaison n° %1 du %2 avec l'instrument %3 (campagne "
                                     "%4) placé à côté, sur %5 h communes : %6 ; %7.")
                         .arg(c.id)
                         .arg(c.checkedAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")))
                         .arg(first ? c.instrumentB : c.instrumentA)
                         .arg(first ? c.campaignB : c.campaignA)
                         .arg(number(c.commonHours), found, verdictText(j.verdict));
    }
    return sentences;
}

CalibrationDue calibrationDue(const InstrumentCalibration& calibration, const QDate& today) {
    const QDate due = calibration.dueOn();
    if (due < today)
        return CalibrationDue::Past;
    if (due == today)
        return CalibrationDue::Today;
    return today.daysTo(due) <= CalibrationWarningDays ? CalibrationDue::Soon
                                                       : CalibrationDue::InTime;
}

QString calibrationDueKey(CalibrationDue due) {
    switch (due) {
    case CalibrationDue::Soon:
        return QStringLiteral("due soon");
    case CalibrationDue::Today:
        return QStringLiteral("due today");
    case CalibrationDue::Past:
        return QStringLiteral("past due");
    case CalibrationDue::InTime:
        break;
    }
    return QStringLiteral("in time");
}

QString calibrationDueText(const InstrumentCalibration& calibration, const QDate& today) {
    const QString due = calibration.dueOn().toString(QStringLiteral("dd/MM/yyyy"));
    switch (calibrationDue(calibration, today)) {
    case CalibrationDue::Soon:
        return QualityText::tr("L'étalonnage de l'instrument %1 arrive à échéance le %2 (dans %n "
                               "jour(s)) : prévoyez-le.",
                               nullptr, int(today.daysTo(calibration.dueOn())))
            .arg(calibration.instrument, due);
    case CalibrationDue::Today:
        return QualityText::tr("L'étalonnage de l'instrument %1 arrive à échéance aujourd'hui "
                               "(%2).")
            .arg(calibration.instrument, due);
    case CalibrationDue::Past:
        return QualityText::tr("L'étalonnage de l'instrument %1 est échu depuis le %2 : "
                               "l'instrument doit être étalonné de nouveau.")
            .arg(calibration.instrument, due);
    case CalibrationDue::InTime:
        break;
    }
    return {};
}

QList<InstrumentCalibration> latestCalibrations(const QList<InstrumentCalibration>& all) {
    std::map<std::pair<qint64, QString>, InstrumentCalibration> latest;
    for (const InstrumentCalibration& c : all) {
        bool numeric = false;
        const qint64 order = c.instrument.toLongLong(&numeric);
        auto [at, added] = latest.try_emplace({numeric ? order : -1, c.instrument}, c);
        if (!added && (c.calibratedOn > at->second.calibratedOn ||
                       (c.calibratedOn == at->second.calibratedOn && c.id > at->second.id)))
            at->second = c;
    }
    QList<InstrumentCalibration> list;
    for (const auto& [key, c] : latest)
        list << c;
    return list;
}

QString calibrationDueOf(Archive& archive, const QString& instrument, const QDate& today) {
    const auto calibrations = archive.calibrations(instrument.trimmed());
    if (!calibrations || calibrations->isEmpty())
        return {};
    return calibrationDueText(latestCalibrations(*calibrations).first(), today);
}

namespace {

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
    return QStringLiteral("campaigns %1 and %2 (instruments %3 and %4), %5 common hours, means "
                          "%6 and %7 Bq/m3, RPD %8 %, %9")
        .arg(campaignA)
        .arg(campaignB)
        .arg(instrumentA, instrumentB, trailNumber(hours), trailNumber(meanA), trailNumber(meanB),
             trailNumber(rpd), verdict);
}

} // namespace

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
    add.bindValue(QStringLiteral(":instrument"), storedText(c.instrument.trimmed()));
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
    if (!run(add))
        return rollback(), Outcome::failed(error_);
    const qint64 id = add.lastInsertId().toLongLong();
    add = QSqlQuery();
    // Kept with the calibration or not at all: a calibration the trail does not show could
    // have been slipped into the register behind the laboratory's back.
    TrailEvent event;
    event.kind = QLatin1StringView(KindCalibration);
    event.field = QStringLiteral("calibration %1").arg(c.instrument.trimmed());
    event.newValue = calibrationTrailText(c);
    if (!appendEvent(event) || !commit())
        return rollback(), Outcome::failed(error_);
    c.id = id;
    return Outcome::done();
}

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
    query.prepare(sql + QStringLiteral(" ORDER BY calibrated_on, id"));
    if (!number.isEmpty())
        query.bindValue(QStringLiteral(":instrument"), number.trimmed());
    if (!run(query))
        return std::nullopt;
    QList<InstrumentCalibration> list;
    while (query.next()) {
        InstrumentCalibration c;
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
    const QString saved = error_;
    bool all = true;
    for (const auto& [name, create] : tables) {
        QSqlQuery present(QSqlDatabase::database(connection_, false));
        present.prepare(postgres()
                            ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                                             "WHERE table_schema = current_schema() AND "
                                             "table_name = :name")
                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                             "'table' AND name = :name"));
        present.bindValue(QStringLiteral(":name"), name);
        if (present.exec() && present.next())
            continue;
        present = QSqlQuery();
        if (!runText(ddl(create))) {
            qualityUnavailable_ = error_;
            all = false;
            break;
        }
    }
    error_ = saved;
    return all;
}

Outcome Archive::keepQualityCheck(QualityCheck& check) {
    if (!qualityUnavailable_.isEmpty())
        return Outcome::failed(qualityUnavailable_);
    if (!begin())
        return Outcome::failed(error_);
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // One record for a pair, whichever way round it is named: checking it again brings its
    // figures up to those of the campaigns as they are now.
    QSqlQuery existing(db);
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
    const qint64 held = existing.next() ? existing.value(0).toLongLong() : 0;
    // What the trail says the record held before it is checked again.
    const QString before =
        held > 0 ? checkTrailText(existing.value(1).toLongLong(), existing.value(2).toLongLong(),
                                  existing.value(3).toString(), existing.value(4).toString(),
                                  existing.value(5).toDouble(), existing.value(6).toDouble(),
                                  existing.value(7).toDouble(), numberOf(existing.value(8)),
                                  existing.value(9).toString())
                 : QString();
    existing = QSqlQuery();
    const QStringList columns = QString::fromLatin1(CheckColumns).split(QStringLiteral(", "));
    QSqlQuery keep(db);
    if (held > 0) {
        QStringList sets;
        for (const QString& column : columns)
            sets << column + QStringLiteral(" = :") + column;
        keep.prepare(QStringLiteral("UPDATE quality_checks SET %1 WHERE id = :id")
                         .arg(sets.join(QStringLiteral(", "))));
        keep.bindValue(QStringLiteral(":id"), held);
    } else {
        keep.prepare(
            QStringLiteral("INSERT INTO quality_checks (%1) VALUES (:%2)")
                .arg(columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :"))));
    }
    const CheckJudgement& j = check.judgement;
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
    if (held > 0) {
        check.id = held;
    } else {
        const QVariant id = keep.lastInsertId();
        keep = QSqlQuery();
        QSqlQuery last(db);
        if (id.isValid()) {
            check.id = id.toLongLong();
        } else if (last.exec(QStringLiteral("SELECT MAX(id) FROM quality_checks")) && last.next()) {
            check.id = last.value(0).toLongLong();
        }
    }
    // Each campaign's history says the check it took part in, since its report says it.
    const QString now =
        checkTrailText(check.campaignA, check.campaignB, check.instrumentA, check.instrumentB,
                       check.commonHours, check.meanA, check.meanB, j.rpd, verdictKey(j.verdict));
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
        c.judgement.band = bandOfKey(query.value(i++).toString()).value_or(CheckBand::Low);
        c.judgement.warning = numberOf(query.value(i++));
        c.judgement.control = numberOf(query.value(i++));
        c.judgement.verdict =
            verdictOfKey(query.value(i++).toString()).value_or(CheckVerdict::OutOfControl);
        checks << c;
    }
    return checks;
}

} // namespace nivalis
