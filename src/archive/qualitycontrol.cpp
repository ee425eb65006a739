/*
 * Compares two instruments that measured side by side, and words the results of such checks and of
 * calibration dates. checkCampaigns() loads both campaigns, refuses pairs that do not belong
 * together, averages each over the hours they share and passes the two means to judgeCheck(). The
 * resulting checks then feed the counts per instrument, the control chart series and the report
 * sentences. Keys are fixed text that can be turned back into values, while the texts shown to the
 * user go through translation. Nothing here writes to the archive.
 */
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
    // The translation context is Archive, not this struct's name: translations of the texts below
    // are looked up under it.
    Q_DECLARE_TR_FUNCTIONS(Archive)
};

// For comparing only, never for display: "Cave " and "cave" are the same, but accents and inner
// spaces still count.
QString sameText(const QString& text) {
    return text.trimmed().toCaseFolded();
}

} // namespace

// Judges by relative difference in the two upper bands and by plain difference in the low one.
// Means of 100 and 120 differ by 20 around a mean of 110, so rpd is 18.18 %. The band comes from
// the mean of the two, not from either alone.
CheckJudgement judgeCheck(double meanA, double meanB, bool bothUndetected) {
    CheckJudgement judged;
    const double mean = (meanA + meanB) / 2;
    const double difference = std::abs(meanA - meanB);
    // Left empty for a mean of zero, where the division has no meaning.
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
        // Here a difference equal to the limit is still in control, unlike the limits further
        // down, which are already exceeded when reached. Two undetected results are in control
        // whatever their difference; one alone changes nothing.
        judged.verdict = std::round(difference * 1e6) / 1e6 <= CheckLowDifference || bothUndetected
                             ? CheckVerdict::InControl
                             : CheckVerdict::OutOfControl;
        // warning and control stay empty in this band, which is how controlSeriesOf() knows that
        // the check has no place on the chart.
        return judged;
    }
    // Rounded to six decimals so that a value a hair under a limit through floating-point division
    // counts as reaching it. Reading rpd without a test relies on CheckLowerBand being above zero:
    // any mean that gets here then had its rpd set.
    const double rpd = std::round(*judged.rpd * 1e6) / 1e6;
    // Control is tested first, since a value past it is normally past the warning limit too and
    // would otherwise stop at a warning.
    judged.verdict = rpd >= *judged.control   ? CheckVerdict::OutOfControl
                     : rpd >= *judged.warning ? CheckVerdict::Warning
                                              : CheckVerdict::InControl;
    return judged;
}

// Untranslated, and the only spelling bandOfKey() recognises: after a change here, keys written
// earlier would no longer be found.
QString bandKey(CheckBand band) {
    switch (band) {
    case CheckBand::Upper:
        return QStringLiteral("from_150");
    case CheckBand::Middle:
        return QStringLiteral("75_to_150");
    case CheckBand::Low:
        break;
    }
    // Outside the switch, so that every path returns a key; with no default case, a compiler can
    // point out a band added later and not handled.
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

// Tries the key of each band in turn, so the spellings stand in bandKey() alone. A band added to
// the enumeration must be added to this list as well. The match is exact, case included.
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

// On failure, a filled refusal says why the pair cannot be compared; an empty one means the
// archive itself failed and its own error tells the reason. The tests run from the cheapest to the
// costliest, and statistics are computed only for a pair that passed them all.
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
            // A campaign that is merely absent leaves no archive error and becomes a refusal; a
            // failed read must not be reported as a missing campaign.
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
    // Two campaigns without any instrument number are refused here too, as they compare equal.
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
    // Unlike the site, the room may be blank: two blank rooms match, but a blank one against a
    // named one is refused.
    if (sameText(first.details.room) != sameText(second.details.room)) {
        refusal = QualityText::tr("les campagnes sont de deux pièces (%1 et %2) : une "
                                  "comparaison se fait entre deux instruments placés côte à côte")
                      .arg(first.details.room.trimmed(), second.details.room.trimmed());
        return std::nullopt;
    }
    // The overlap runs from the later start to the earlier end. Monday 08:00 to Thursday 08:00
    // against Monday 20:00 to Thursday 20:00 leaves Monday 20:00 to Thursday 08:00, 60 hours.
    // Spans that do not meet would give a negative length, hence the zero.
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
        // Each side shifts the start by its own period, so the two windows can differ slightly; an
        // unknown period shifts nothing. commonFrom and commonHours keep the unshifted overlap.
        // Each instrument's own calibration is passed along.
        const CampaignStatistics statistics =
            computeStatistics(sides[i].campaign, TimeRange{from.addSecs(period * 60), to},
                              DefaultReferenceLevel, sides[i].listed.calibration);
        if (!statistics.mean) {
            refusal = QualityText::tr("la campagne %1 n'a pas de moyenne sur les heures communes")
                          .arg(ids[i]);
            return std::nullopt;
        }
        means[i] = statistics.mean;
        // Strictly below the limit. When either figure is missing the result counts as detected,
        // so the exemption of judgeCheck() is not granted by default.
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

// Gives one entry per instrument, then the total over all of them as the last entry, present even
// when there are no campaigns.
QList<CheckFrequency> checkFrequencies(const QList<ArchivedCampaign>& campaigns,
                                       const QList<QualityCheck>& checks) {
    // A set, so a campaign used in several checks still counts once.
    QSet<qint64> checked;
    for (const QualityCheck& c : checks)
        checked << c.campaignA << c.campaignB;
    std::map<std::pair<qint64, QString>, CheckFrequency> byInstrument;
    CheckFrequency all;
    for (const ArchivedCampaign& c : campaigns) {
        const QString number = c.instrumentNumber.trimmed();
        bool numeric = false;
        const qint64 order = number.toLongLong(&numeric);
        // Sorted by number, so 9 comes before 12; numbers that are not numeric share -1 and sort
        // among themselves as text. The text is part of the key, which keeps "7" and "007" apart.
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

// Each check goes into the series of both its instruments, with the same point. An empty
// `instrument` asks for all of them; otherwise it must come without surrounding spaces, as it is
// compared with trimmed numbers.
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
            // Low band checks have no relative limits to draw, so they are only counted. An
            // instrument with nothing else still gets a series, without points.
            if (j.rpd && j.warning && j.control)
                series.points << ControlPoint{c.commonTo, *j.rpd, *j.warning, *j.control, c.id};
            else
                ++series.unjudged;
        }
    }
    QList<ControlSeries> series;
    for (auto& [key, one] : byInstrument) {
        // Points follow the end of the common hours, not the day of the check; those ending
        // together keep the order of `checks`.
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
        // The campaign may be either side of the check; the sentence then names the other side's
        // instrument and campaign.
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
        // The last three values go in through a single arg call, so the percent signs within the
        // finding are not taken for placeholders.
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

// The due day itself is not past yet. With the past and today ruled out, the days left are at
// least 1, and a count equal to CalibrationWarningDays is already soon.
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

// Empty when the calibration is in time, so a caller can show whatever comes back without testing
// the state first.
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

// Keeps one calibration per instrument: the latest date, and for two on the same day the higher
// id, so of ids 4 and 9 it is 9. The order of `all` does not matter, and the result is sorted by
// instrument as in checkFrequencies().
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

// An empty text has three causes: calibrations that could not be read, none recorded, or one still
// in time. Past the test the list holds at least one calibration, so first() has an entry to give.
QString calibrationDueOf(Archive& archive, const QString& instrument, const QDate& today) {
    const auto calibrations = archive.calibrations(instrument.trimmed());
    if (!calibrations || calibrations->isEmpty())
        return {};
    return calibrationDueText(latestCalibrations(*calibrations).first(), today);
}

} // namespace nivalis
