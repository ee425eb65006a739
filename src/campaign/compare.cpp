/*
 * Two campaigns are set side by side here: each is reduced to the statistics of its kept periods,
 * and the two means give a ratio with its uncertainty, or none, which is then put into a sentence.
 * Separately, the gap between their time spans decides whether a chart keeps their dates or folds
 * each onto one week of hourly means. The functions keep no state: a comparison works out its
 * ratio and alignment again at each call, from the two sides it holds.
 */
#include "campaign/compare.h"

#include "campaign/campaigntext.h"

#include <QLocale>
#include <cmath>

namespace nivalis {

std::optional<MeanRatio> meanRatio(const CampaignStatistics& before,
                                   const CampaignStatistics& after) {
    // Detection and presence are tested before the values are read, and both means must be above
    // zero because each serves as a divisor below.
    if (!before.detected() || !after.detected() || !before.mean || !after.mean ||
        !before.uncertainty || !after.uncertainty || *before.mean <= 0 || *after.mean <= 0)
        return std::nullopt;
    const double ratio = *before.mean / *after.mean;
    const double first = *before.uncertainty / *before.mean;
    const double second = *after.uncertainty / *after.mean;
    // For example, 400 ± 40 before and 100 ± 20 after give a ratio of 4 and relative uncertainties
    // of 0.1 and 0.2, so 4 × sqrt(0.01 + 0.04), about 0.89.
    return MeanRatio{ratio, ratio * std::sqrt(first * first + second * second)};
}

QString ratioSentence(const MeanRatio& r) {
    const bool fell = r.ratio >= 1;
    // A rise is told as after / before: its uncertainty follows, U(1/R) = U(R) / R^2.
    const double factor = fell ? r.ratio : 1 / r.ratio;
    // A ratio of 0.25 ± 0.056 is told as a rise by 4, with 0.056 / 0.0625, about 0.89. The
    // decimals follow from that: log10(0.89) rounds down to -1, which gives 2 decimals, so 4.00 ±
    // 0.89. An uncertainty of 12 gives none, and so does 123, as the count cannot go below 0. A
    // zero uncertainty has no logarithm and takes one decimal.
    const double uncertainty = fell ? r.uncertainty : r.uncertainty / (r.ratio * r.ratio);
    // Two significant digits of the uncertainty, the factor to the same decimal.
    const int decimals =
        uncertainty > 0 ? std::clamp(1 - int(std::floor(std::log10(uncertainty))), 0, 6) : 1;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString text = fell ? CampaignText::tr("La concentration a baissé d'un facteur %1 ± %2 "
                                                 "(k = 2).")
                              : CampaignText::tr("La concentration a augmenté d'un facteur %1 ± "
                                                 "%2 (k = 2).");
    // Passing both texts in one call fills %1 and %2 in a single pass.
    return text.arg(locale.toString(factor, 'f', decimals),
                    locale.toString(uncertainty, 'f', decimals));
}

QString noRatioSentence() {
    return CampaignText::tr("Aucun rapport : une des deux concentrations n'est pas au-dessus de "
                            "son seuil de décision.");
}

Alignment alignmentOf(const TimeRange& first, const TimeRange& second) {
    const TimeRange& earlier = first.from <= second.from ? first : second;
    const TimeRange& later = first.from <= second.from ? second : first;
    // Overlapping campaigns are apart by less than nothing.
    const qint64 apart = earlier.to.secsTo(later.from);
    // The limit is 604800 seconds: a gap of exactly that keeps the dates, one second more folds.
    // The result does not depend on the order of the two arguments.
    return apart > qint64(MaxDaysApartByDate) * 24 * 3600 ? Alignment::ByHourOfWeek
                                                          : Alignment::ByDate;
}

QString alignmentText(Alignment alignment) {
    // The day count comes from the constant the rule itself uses, so text and rule change
    // together; passing it as tr's count also lets a translation pick its plural form.
    if (alignment == Alignment::ByDate)
        return CampaignText::tr("Campagnes à %n jour(s) au plus l'une de l'autre : chacune à "
                                "ses dates.",
                                nullptr, MaxDaysApartByDate);
    return CampaignText::tr("Campagnes à plus de %n jour(s) l'une de l'autre : chacune ramenée "
                            "sur une semaine, chaque heure à la moyenne de ses périodes.",
                            nullptr, MaxDaysApartByDate);
}

// The stamp must be valid: Qt gives day 0 for an invalid date, which would make the result
// negative.
int hourOfWeek(const QDateTime& stamp) {
    // One second back puts a stamp on the hour into the hour it closes: Monday 01:00 becomes
    // 00:59:59, hour 0, and Monday 00:00 becomes Sunday 23:59:59, (7 - 1) × 24 + 23 = 167.
    const QDateTime last = stamp.addSecs(-1);
    return (last.date().dayOfWeek() - 1) * 24 + last.time().hour();
}

WeekProfile foldOntoWeek(const Campaign& campaign, const std::optional<TimeRange>& range) {
    std::array<double, HoursInWeek> sums{};
    std::array<int, HoursInWeek> counts{};
    for (const Measurement& m : campaign.measurements) {
        // The validity test also protects the array index below. The range is tested against the
        // period's stamp, its end.
        if (!m.concentration || !m.time.isValid() || (range && !range->contains(m.time)))
            continue;
        const auto hour = std::size_t(hourOfWeek(m.time));
        sums[hour] += double(*m.concentration);
        ++counts[hour];
    }
    WeekProfile profile;
    // Each period weighs the same whatever its week: 100 and 140 in one hour give 120. Hours with
    // no period stay empty, distinct from a mean of zero, and are never divided by.
    for (std::size_t hour = 0; hour < profile.size(); ++hour)
        if (counts[hour] > 0)
            profile[hour] = sums[hour] / counts[hour];
    return profile;
}

ComparedCampaign comparedCampaign(qint64 id, Campaign campaign, const ReportDetails& details,
                                  double referenceLevel, int skipHours,
                                  const CalibrationUncertainty& calibration) {
    // The campaign is moved into the result first; from here on it must be read from
    // side.campaign, not from the parameter.
    ComparedCampaign side{id, std::move(campaign), details, {}, {}};
    // The kept range comes before the statistics, which are computed over it.
    side.kept = protocolRange(side.campaign, skipHours);
    side.statistics = computeStatistics(side.campaign, side.kept, referenceLevel, calibration);
    return side;
}

Alignment Comparison::alignment() const {
    const auto first = campaignSpan(before.campaign);
    const auto second = campaignSpan(after.campaign);
    return first && second ? alignmentOf(*first, *second) : Alignment::ByDate;
}

QString Comparison::sentence() const {
    const std::optional<MeanRatio> r = ratio();
    return r ? ratioSentence(*r) : noRatioSentence();
}

QString comparedLabel(const ComparedCampaign& side, bool before) {
    QStringList where;
    // The room comes before the site, and a text of blanks counts as missing, so no stray comma
    // appears.
    for (const QString& text : {side.details.room, side.details.site})
        if (!text.trimmed().isEmpty())
            where << text.simplified();
    if (where.isEmpty())
        where << CampaignText::tr("sonde n° %1").arg(side.campaign.header.Number.trimmed());
    QString label = (before ? CampaignText::tr("Avant") : CampaignText::tr("Après")) +
                    QStringLiteral(" — ") + where.join(QStringLiteral(", "));
    // Without a span the label ends after the place.
    if (const auto span = campaignSpan(side.campaign))
        label += QStringLiteral(" — ") +
                 QStringLiteral("%1 – %2").arg(span->from.toString(QStringLiteral("dd/MM/yyyy")),
                                               span->to.toString(QStringLiteral("dd/MM/yyyy")));
    return label;
}

} // namespace nivalis
