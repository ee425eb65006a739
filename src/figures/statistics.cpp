/*
 * Computes a campaign's figures from its measurements and puts them into words. computeStatistics
 * makes one pass over the periods for counts, extremes and dates, then addMean derives the mean
 * and its uncertainties, and from them the best estimate and the limits. A figure that cannot be
 * computed stays empty, and the text functions show a dash or a sentence in its place. A
 * measurement's time stamp marks the end of its period, which is why starts are found by going
 * back one period. The figures are in Bq/m3; the unit matters only when they are written.
 */
#include "figures/statistics.h"

#include "app/initext.h"
#include "figures/campaigntext.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace nivalis {

namespace {

// A period without a concentration is left out here though computeStatistics still counts it and
// its impulses. On a tie the period met first is kept, and a value equal to the reference level is
// not above it.
void addValue(CampaignStatistics& s, const Measurement& m) {
    if (!m.concentration)
        return;
    const PeriodValue value{m.time, *m.concentration};
    if (!s.highest || value.concentration > s.highest->concentration)
        s.highest = value;
    if (!s.lowest || value.concentration < s.lowest->concentration)
        s.lowest = value;
    if (double(value.concentration) > s.referenceLevel)
        ++s.aboveReference;
}

// A file can hold counts no instrument gives; their total stops at the limits of its type.
qint64 saturatedSum(qint64 total, qint64 value) {
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    constexpr qint64 Min = std::numeric_limits<qint64>::min();
    // The room left is compared by subtraction because the addition itself could overflow, which
    // is undefined for signed integers. The sign of value is tested first so that the subtraction
    // cannot overflow either.
    if (value > 0 && total > Max - value)
        return Max;
    if (value < 0 && total < Min - value)
        return Min;
    return total + value;
}

// Needs s.minutes above zero and s.calibration already set; rates are in impulses per hour.
void addLimits(CampaignStatistics& s, double coefficient, double background,
               double backgroundHours) {
    const double hours = s.minutes / 60;
    const double k = LimitsQuantile;
    // The variance of the net rate when there is nothing but background. At 4 per hour, measured
    // for 100 h in the campaign and 100 h for the background, it is 0.04 + 0.04 = 0.08; with a
    // coefficient of 10 the threshold is 2.83 k.
    double variance = background / hours;
    if (backgroundHours > 0)
        variance += background / backgroundHours;
    s.decisionThreshold = coefficient * k * std::sqrt(std::max(0.0, variance));
    // The detection limit solves C# = C* + k u(C#), where u grows with C# through the calibration.
    // Once k times the relative uncertainty reaches 1, no value satisfies it, and the limit stays
    // empty.
    const double denominator = 1 - k * k * s.calibration.relative() * s.calibration.relative();
    if (denominator > 0)
        s.detectionLimit = (2 * *s.decisionThreshold + coefficient * k * k / hours) / denominator;
}

// Leaves the mean and everything after it empty when the coefficient, the background or the
// duration is missing.
void addMean(CampaignStatistics& s, const Campaign& campaign) {
    const auto coefficient = campaign.coefficient();
    const auto background = campaign.background();
    if (!coefficient || !background || s.minutes <= 0)
        return;
    const double sum = double(s.impulses);
    // 1200 impulses in 6000 minutes are 12 per hour; less a background of 4 and times a
    // coefficient of 10, y is 80.
    const double rate = sum * 60 / s.minutes;
    const double y = *coefficient * (rate - *background);
    // The value before clamping may be negative. It is kept as it is because bestEstimate needs
    // it; only the mean is brought up to zero.
    s.primary = y;
    s.mean = std::max(0.0, y);
    // Counts follow Poisson's law, so the rate's variance is the count over the hours squared:
    // 1200 / 100² = 0.12. A background of 4 per hour measured for 100 h adds 0.04, and a
    // coefficient of 10 makes it 16, so a counting uncertainty of 2 × 4 = 8.
    double counting = sum * 3600 / (s.minutes * s.minutes);
    const auto hours = campaign.backgroundHours();
    // Without a measuring time the background's own share cannot be computed. It is left out and
    // flagged, so that the texts can say the uncertainties are minimum values.
    if (hours && *hours > 0)
        counting += *background / *hours;
    else
        s.backgroundUnknown = true;
    counting = std::max(0.0, counting) * double(*coefficient) * *coefficient;
    const double calibration = y * s.calibration.relative();
    const double u = std::sqrt(counting + calibration * calibration);
    s.countingUncertainty = 2 * std::sqrt(counting);
    s.uncertainty = 2 * u;
    const BestEstimate best = bestEstimate(y, u);
    s.bestEstimate = best.value;
    s.bestEstimateUncertainty = best.uncertainty;
    addLimits(s, *coefficient, *background, hours.value_or(0));
}

// phi(z) / Phi(z), the normal law's density over its distribution function; for z far below
// zero both underflow, and the ratio follows its asymptotic series.
double densityOverDistribution(double z) {
    constexpr double InverseRootTwoPi = 0.398942280401432677940;
    // erfc keeps its precision in the lower tail, where one minus a number close to 1 would lose
    // it. The exponential is still well within a double's range at -30.
    if (z > -30)
        return InverseRootTwoPi * std::exp(-z * z / 2) / (0.5 * std::erfc(-z / std::sqrt(2.0)));
    const double z2 = z * z;
    // At z = -40 this gives about 40.025: far below zero the ratio comes close to -z.
    return -z / (1 - 1 / z2 + 3 / (z2 * z2) - 15 / (z2 * z2 * z2));
}

} // namespace

// Presence decides, not size: a given 0 wins over a register's 5.
CalibrationUncertainty resolveCalibrationUncertainty(std::optional<double> givenPercent,
                                                     std::optional<double> registerPercent,
                                                     std::optional<double> laboratoryPercent) {
    if (givenPercent)
        return {*givenPercent, CalibrationSource::Given};
    if (registerPercent)
        return {*registerPercent, CalibrationSource::Register};
    if (laboratoryPercent)
        return {*laboratoryPercent, CalibrationSource::Laboratory};
    return {};
}

// Both ends of the range are accepted; problem is written only on a refusal.
std::optional<double> parseCalibrationUncertainty(const QString& text, QString& problem) {
    // As the installation file's value is read: "10,5" and "10 %" too.
    const std::optional<double> percent = percentText(text);
    if (percent && *percent >= 0 && *percent <= MaxCalibrationUncertainty)
        return percent;
    problem = CampaignText::tr("Incertitude d'étalonnage impossible : %1 (de 0 à %2 %)")
                  .arg(text)
                  .arg(MaxCalibrationUncertainty);
    return std::nullopt;
}

// The register is asked by the trimmed instrument number and the coefficient, so a campaign
// without a coefficient goes straight on to the laboratory's value. That value also serves when
// the register returns nothing.
CalibrationUncertainty calibrationUncertaintyOf(const Campaign& campaign,
                                                std::optional<double> givenPercent,
                                                const CalibrationRegister& lookUp,
                                                std::optional<double> laboratoryPercent) {
    std::optional<double> registered;
    const auto coefficient = campaign.coefficient();
    // Asked only when its value would count.
    if (!givenPercent && lookUp && coefficient)
        registered = lookUp(campaign.header.Number.trimmed(), double(*coefficient));
    return resolveCalibrationUncertainty(givenPercent, registered, laboratoryPercent);
}

// The mean and standard deviation of a normal law (y, u) cut off below zero. For y = 0 and u = 10
// the ratio is 0.798, the value 7.98 and its uncertainty 6.03; when y is many times u, both stay
// practically unchanged. An uncertainty of zero would divide by zero, so it returns early.
BestEstimate bestEstimate(double y, double u) {
    if (!(u > 0))
        return {std::max(0.0, y), 0};
    const double value = y + u * densityOverDistribution(y / u);
    // Far below zero the two terms nearly cancel, and rounding could leave a small negative number
    // under the root.
    return {value, std::sqrt(std::max(0.0, u * u - (value - y) * value))};
}

// An empty range takes in the whole campaign. The measurements may come in any order, since the
// first and last stamps are found by comparison.
CampaignStatistics computeStatistics(const Campaign& campaign,
                                     const std::optional<TimeRange>& range, double referenceLevel,
                                     const CalibrationUncertainty& calibration) {
    CampaignStatistics s;
    // Set before the loop: addValue compares each period with the reference level, and addMean
    // later reads the calibration.
    s.referenceLevel = referenceLevel;
    s.calibration = calibration;
    QDateTime first;
    for (const Measurement& m : campaign.measurements) {
        if (range && !range->contains(m.time))
            continue;
        ++s.n;
        s.impulses = saturatedSum(s.impulses, m.impulses);
        if (!first.isValid() || m.time < first)
            first = m.time;
        if (!s.end.isValid() || m.time > s.end)
            s.end = m.time;
        addValue(s, m);
    }
    // Without a period length there is no duration and so no mean; the counts, extremes and last
    // stamp are still returned, with start left invalid.
    const auto period = campaign.periodMinutes();
    if (s.n == 0 || !period)
        return s;
    // A first stamp of 10:00 on hourly periods gives a start of 09:00. The minutes are those
    // measured, not those elapsed: hourly stamps at 10:00 and 15:00 make 120 minutes, and the gap
    // between them is not counted.
    s.start = first.addSecs(-qint64(*period) * 60);
    s.minutes = double(s.n) * *period;
    // The share is of all the periods taken, including those without a concentration.
    s.aboveShare = double(s.aboveReference) / s.n;
    addMean(s, campaign);
    return s;
}

// Begins one period after the excluded hours. For a start at 08:00, hourly periods and 4 hours,
// from is 13:00, the stamp of the period 12:00 to 13:00 and the first wholly after them. An empty
// result, as for no hours to skip, means no restriction when passed to computeStatistics.
std::optional<TimeRange> protocolRange(const Campaign& campaign, int skipHours) {
    const auto span = campaignSpan(campaign);
    const auto period = campaign.periodMinutes();
    if (skipHours <= 0 || !span || !period)
        return std::nullopt;
    // A period belongs by its time stamp, which marks its end.
    return TimeRange{span->from.addSecs(qint64(skipHours) * 3600 + qint64(*period) * 60), span->to};
}

QList<Gap> findGaps(const Campaign& campaign) {
    QList<Gap> gaps;
    const auto period = campaign.periodMinutes();
    if (!period || *period <= 0)
        return gaps;
    QList<QDateTime> times;
    times.reserve(campaign.measurements.size());
    for (const Measurement& m : campaign.measurements)
        times << m.time;
    // Gaps are sought between neighbours in time, so the stamps are sorted in a copy and the
    // campaign keeps its own order.
    std::sort(times.begin(), times.end());
    const qint64 step = qint64(*period) * 60;
    for (qsizetype i = 1; i < times.size(); ++i) {
        // Rounded to whole periods, so a clock slightly off does not change the count: hourly
        // stamps at 10:00 and 13:05 are 3 steps apart, so 2 periods are missing. Repeated stamps
        // are 0 seconds apart and make no gap.
        const qint64 seconds = times.at(i - 1).secsTo(times.at(i));
        if (seconds > step)
            gaps << Gap{times.at(i - 1), times.at(i), (seconds + step / 2) / step - 1};
    }
    return gaps;
}

std::optional<TimeRange> campaignSpan(const Campaign& campaign) {
    const CampaignStatistics s = computeStatistics(campaign);
    if (s.n == 0)
        return std::nullopt;
    // When the period length is unknown the start is too, and both ends become the last stamp.
    return TimeRange{s.start.isValid() ? s.start : s.end, s.end};
}

// Exactly twelve months is still in time: maintenance on 10 March is overdue for a campaign
// starting on 11 March a year later, not on the 10th. An unknown date is not overdue.
bool maintenanceOverdue(const QDate& maintenance, const QDate& start) {
    return maintenance.isValid() && start.isValid() && start > maintenance.addMonths(12);
}

QString formatTimeStamp(const QDateTime& time) {
    return time.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// Parts equal to zero are left out, except that a zero duration reads "0 mn". 1565 minutes are one
// day, and the 125 left give 2 h and 5 mn.
QString formatDuration(double minutes) {
    const qint64 total = qRound64(minutes);
    const qint64 days = total / (24 * 60);
    const qint64 hours = total / 60 % 24;
    const qint64 rest = total % 60;
    QStringList parts;
    if (days > 0)
        parts << CampaignText::tr("%1 j").arg(days);
    if (hours > 0)
        parts << CampaignText::tr("%1 h").arg(hours);
    if (rest > 0 || parts.isEmpty())
        parts << CampaignText::tr("%1 mn").arg(rest);
    return parts.join(u' ');
}

QString formatConcentration(double bqPerM3, ConcentrationUnit unit) {
    return withUnit(formatLevelNumber(bqPerM3, unit), unit);
}

// The number alone, unlike formatConcentration, so that formatResult can write the unit once after
// both the mean and its uncertainty.
QString formatMeasured(double bqPerM3, ConcentrationUnit unit) {
    return formatFigureNumber(bqPerM3, unit);
}

// The text standing for a missing figure takes no unit.
QString withUnit(const QString& number, ConcentrationUnit unit) {
    if (number == NoFigureText)
        return number;
    return number + u' ' + unitLabel(unit);
}

// A result not detected is given as below the detection limit instead of as a mean. The
// background's mark follows whichever figure is shown.
QString formatResult(const CampaignStatistics& s, ConcentrationUnit unit) {
    if (!s.mean || !s.uncertainty)
        return QStringLiteral("—");
    const QString mark = s.backgroundUnknown ? backgroundUnknownMark() : QString();
    if (!s.detected()) {
        if (!s.detectionLimit)
            return CampaignText::tr("non détecté (sans limite de détection)");
        return CampaignText::tr("< %1 %2 (non détecté)")
                   .arg(formatMeasured(*s.detectionLimit, unit), unitLabel(unit)) +
               mark;
    }
    return QStringLiteral("%1 ± %2 %3")
               .arg(formatMeasured(*s.mean, unit), formatMeasured(*s.uncertainty, unit),
                    unitLabel(unit)) +
           mark;
}

// Fixed words, not translated, unlike those of calibrationText. With no default label, a compiler
// can point out a source added to the enumeration and not handled here.
QString calibrationSourceKey(CalibrationSource source) {
    switch (source) {
    case CalibrationSource::Given:
        return QStringLiteral("given");
    case CalibrationSource::Register:
        return QStringLiteral("register");
    case CalibrationSource::Laboratory:
        return QStringLiteral("laboratory");
    case CalibrationSource::NotSet:
        break;
    }
    return QStringLiteral("not_set");
}

QString calibrationText(const CalibrationUncertainty& calibration) {
    QString source;
    switch (calibration.source) {
    case CalibrationSource::Given:
        source = CampaignText::tr("donnée pour ce calcul");
        break;
    case CalibrationSource::Register:
        source = CampaignText::tr("registre des sondes");
        break;
    case CalibrationSource::Laboratory:
        source = CampaignText::tr("valeur par défaut du laboratoire");
        break;
    case CalibrationSource::NotSet:
        source = CampaignText::tr("non renseignée, comptée nulle");
        break;
    }
    QLocale locale;
    // Keeps the language's decimal sign but drops its thousands separator.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return CampaignText::tr("%1 % (%2)").arg(locale.toString(calibration.percent, 'g', 4), source);
}

QString noDetectionLimitText() {
    return CampaignText::tr("Aucune limite de détection n'existe : l'incertitude d'étalonnage est "
                            "trop grande (k × u_rel(w) ≥ 1).");
}

// Begins with a space because it is appended directly to a figure.
QString backgroundUnknownMark() {
    return CampaignText::tr(" (incertitude du bruit de fond inconnue)");
}

QString backgroundUnknownText() {
    return CampaignText::tr("Attention : le bruit de fond a été mesuré pendant 0 h (tB = 0), ou "
                            "son temps de mesure est inconnu : son incertitude est inconnue. U, "
                            "C* et C# sont calculés sans elle et ne sont que des valeurs "
                            "minimales ; aucune conclusion « incertitude comprise » n'en est "
                            "tirée.");
}

// The rows and their order do not depend on the campaign: a figure that is missing gets a dash and
// its row remains.
QList<StatisticsRow> statisticsRows(const CampaignStatistics& s, ConcentrationUnit unit) {
    const QString none = QStringLiteral("—");
    const QString mark = s.backgroundUnknown ? backgroundUnknownMark() : QString();
    auto at = [&none, unit](const std::optional<PeriodValue>& value) {
        if (!value)
            return none;
        return CampaignText::tr("%1 le %2")
            .arg(formatConcentration(double(value->concentration), unit),
                 formatTimeStamp(value->time));
    };
    auto limit = [&none, unit](const std::optional<double>& value) {
        return value ? withUnit(formatMeasured(*value, unit), unit) : none;
    };
    QString best = none;
    if (s.bestEstimate && s.bestEstimateUncertainty)
        best = QStringLiteral("%1, u = %2")
                   .arg(limit(s.bestEstimate), limit(s.bestEstimateUncertainty)) +
               mark;
    // The mark goes only on a limit that exists. When the calibration's uncertainty rules one out,
    // the reason replaces the dash.
    QString detectionLimit = limit(s.detectionLimit) + (s.detectionLimit ? mark : QString());
    if (s.noDetectionLimit())
        detectionLimit = CampaignText::tr("aucune (k × u_rel(w) ≥ 1)");
    const QString share = QLocale().toString(s.aboveShare * 100, 'f', 1);
    return {
        {CampaignText::tr("Concentration moyenne (k = 2)"), formatResult(s, unit)},
        {CampaignText::tr("Meilleure estimation ŷ (k = 1)"), best},
        {CampaignText::tr("Seuil de décision C*"),
         limit(s.decisionThreshold) + (s.decisionThreshold ? mark : QString())},
        {CampaignText::tr("Limite de détection C#"), detectionLimit},
        {CampaignText::tr("Périodes de mesure"), QString::number(s.n)},
        {CampaignText::tr("Début"), s.start.isValid() ? formatTimeStamp(s.start) : none},
        {CampaignText::tr("Fin"), s.end.isValid() ? formatTimeStamp(s.end) : none},
        {CampaignText::tr("Durée mesurée"), s.n > 0 ? formatDuration(s.minutes) : none},
        {CampaignText::tr("Maximum sur une période"), at(s.highest)},
        {CampaignText::tr("Minimum sur une période"), at(s.lowest)},
        {CampaignText::tr("Périodes au-dessus de %1")
             .arg(formatConcentration(s.referenceLevel, unit)),
         s.n > 0 ? CampaignText::tr("%1 sur %2 (%3 %)").arg(s.aboveReference).arg(s.n).arg(share)
                 : none},
    };
}

} // namespace nivalis
