/*
 * Builds the two sides of a before/after comparison and turns them into a ratio of means,
 * sentences for the user and a choice of time axis. A side takes its campaign first, then the
 * range the protocol keeps, then the statistics over that range. The ratio and its uncertainty
 * come from those statistics, and the wording is chosen from the ratio alone. The axis, the order
 * warning and the dates in the label come instead from the span of the whole campaign.
 */
#include "figures/compare.h"

#include "figures/campaigntext.h"

#include <QLocale>
#include <cmath>

namespace nivalis {

// Both means must be present and above zero because each is a divisor below, and both
// uncertainties because they are dereferenced without another check.
std::optional<MeanRatio> meanRatio(const CampaignStatistics& before,
                                   const CampaignStatistics& after, bool calibrationCorrelated) {
    if (!before.detected() || !after.detected() || !before.mean || !after.mean ||
        !before.uncertainty || !after.uncertainty || *before.mean <= 0 || *after.mean <= 0)
        return std::nullopt;
    // With a shared calibration only the counting part enters the ratio. A side without a separate
    // counting figure falls back to its full uncertainty, which can be taken for one side and not
    // the other.
    const auto counted = [calibrationCorrelated](const CampaignStatistics& s) {
        return calibrationCorrelated && s.countingUncertainty ? *s.countingUncertainty
                                                              : *s.uncertainty;
    };
    const double ratio = *before.mean / *after.mean;
    // Relative uncertainties add in quadrature: 400 ± 40 over 100 ± 10 gives R = 4 with 0.1 on
    // each side, so U(R) = 4 x sqrt(0.02), about 0.57.
    const double first = counted(before) / *before.mean;
    const double second = counted(after) / *after.mean;
    return MeanRatio{ratio, ratio * std::sqrt(first * first + second * second),
                     calibrationCorrelated, before.backgroundUnknown || after.backgroundUnknown};
}

bool sameCalibration(const Campaign& first, const Campaign& second) {
    const QString number = first.header.Number.trimmed();
    const auto coefficient = first.coefficient();
    // Two empty optionals compare equal, and so do two empty numbers. Both are therefore tested
    // for presence, so that unknown instruments do not count as the same one.
    return !number.isEmpty() && number == second.header.Number.trimmed() && coefficient &&
           coefficient == second.coefficient();
}

QString ratioSentence(const MeanRatio& r) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Two significant digits of the uncertainty, the factor to the same decimal.
    const auto decimals = [](double uncertainty) {
        // The power of ten of the uncertainty sets the decimals: 0.57 has floor(log10) = -1 and
        // gets 2, 12 gets 0, and 250 would get -1, which the clamp raises to 0. Zero has no finite
        // logarithm, hence the fixed single decimal.
        return uncertainty > 0 ? std::clamp(1 - int(std::floor(std::log10(uncertainty))), 0, 6) : 1;
    };
    if (!r.significant()) {
        const int places = decimals(r.uncertainty);
        return CampaignText::tr("Pas de changement significatif : le rapport avant / après vaut "
                                "%1 ± %2 (k = 2), un intervalle qui contient 1.")
            .arg(locale.toString(r.ratio, 'f', places),
                 locale.toString(r.uncertainty, 'f', places));
    }
    const bool fell = r.ratio >= 1;
    // A rise is told as after / before: its uncertainty follows, U(1/R) = U(R) / R^2.
    const double factor = fell ? r.ratio : 1 / r.ratio;
    // For R = 0.25 ± 0.05 the factor told is 4 and its uncertainty 0.05 / 0.0625 = 0.8. The
    // decimals are taken after this inversion, since they must suit the figure that is shown.
    const double uncertainty = fell ? r.uncertainty : r.uncertainty / (r.ratio * r.ratio);
    const int places = decimals(uncertainty);
    const QString text = fell ? CampaignText::tr("La concentration a baissé d'un facteur %1 ± %2 "
                                                 "(k = 2).")
                              : CampaignText::tr("La concentration a augmenté d'un facteur %1 ± "
                                                 "%2 (k = 2).");
    return text.arg(locale.toString(factor, 'f', places),
                    locale.toString(uncertainty, 'f', places));
}

QString calibrationTreatmentSentence(const MeanRatio& ratio) {
    // The background remark carries its own leading space because it is appended to whichever
    // calibration sentence is chosen.
    const QString background =
        ratio.backgroundUnknown
            ? u' ' + CampaignText::tr("U(R) ne compte pas l'incertitude du bruit de fond, "
                                      "mesuré pendant 0 h : c'est une valeur minimale.")
            : QString();
    return (ratio.calibrationCorrelated
                ? CampaignText::tr("Étalonnage corrélé : même sonde et même coefficient "
                                   "d'étalonnage, dont l'incertitude s'annule dans le rapport ; "
                                   "seules les incertitudes de comptage y comptent.")
                : CampaignText::tr("Étalonnages comptés indépendants : sondes ou coefficients "
                                   "d'étalonnage différents, les deux incertitudes d'étalonnage "
                                   "comptent.")) +
           background;
}

QString noRatioSentence() {
    return CampaignText::tr("Aucun rapport : une des deux concentrations n'est pas au-dessus de "
                            "son seuil de décision.");
}

Alignment alignmentOf(const TimeRange& first, const TimeRange& second) {
    // The two ranges may come in either order. Sorting them by start makes the gap run from the
    // end of the earlier to the start of the later, so swapping the arguments does not change the
    // result.
    const TimeRange& earlier = first.from <= second.from ? first : second;
    const TimeRange& later = first.from <= second.from ? second : first;
    // Overlapping campaigns are apart by less than nothing.
    const qint64 apart = earlier.to.secsTo(later.from);
    // The comparison is strict and in seconds: a gap of exactly 7 days (604,800 s) still keeps the
    // dates, one second more folds onto the week.
    return apart > qint64(MaxDaysApartByDate) * 24 * 3600 ? Alignment::ByHourOfWeek
                                                          : Alignment::ByDate;
}

QString alignmentText(Alignment alignment) {
    if (alignment == Alignment::ByDate)
        return CampaignText::tr("Campagnes à %n jour(s) au plus l'une de l'autre : chacune à "
                                "ses dates.",
                                nullptr, MaxDaysApartByDate);
    return CampaignText::tr("Campagnes à plus de %n jour(s) l'une de l'autre : chacune ramenée "
                            "sur une semaine, chaque heure à la moyenne de ses périodes.",
                            nullptr, MaxDaysApartByDate);
}

// The stamp must be valid: an invalid one has day of week 0 and would give a negative hour.
int hourOfWeek(const QDateTime& stamp) {
    // One second back moves a stamp on the hour into the hour it closes: Monday 00:00 becomes
    // Sunday 23:59:59, so 6 x 24 + 23 = 167, and Monday 01:00 gives 0.
    const QDateTime last = stamp.addSecs(-1);
    return (last.date().dayOfWeek() - 1) * 24 + last.time().hour();
}

WeekProfile foldOntoWeek(const Campaign& campaign, const std::optional<TimeRange>& range) {
    std::array<double, HoursInWeek> sums{};
    std::array<int, HoursInWeek> counts{};
    for (const Measurement& m : campaign.measurements) {
        // The validity test also protects the array index below, which a negative hour would put
        // out of bounds.
        if (!m.concentration || !m.time.isValid() || (range && !range->contains(m.time)))
            continue;
        const auto hour = std::size_t(hourOfWeek(m.time));
        sums[hour] += double(*m.concentration);
        ++counts[hour];
    }
    WeekProfile profile;
    // Hours with no period stay empty rather than zero, which also avoids dividing by a zero
    // count.
    for (std::size_t hour = 0; hour < profile.size(); ++hour)
        if (counts[hour] > 0)
            profile[hour] = sums[hour] / counts[hour];
    return profile;
}

ComparedCampaign comparedCampaign(qint64 id, Campaign campaign, const ReportDetails& details,
                                  double referenceLevel, int skipHours,
                                  const CalibrationUncertainty& calibration) {
    // The campaign is moved into the side here, so the steps below must read side.campaign and no
    // longer the parameter. The kept range has to be set before the statistics that are computed
    // over it.
    ComparedCampaign side{id, std::move(campaign), details, {}, {}};
    side.kept = protocolRange(side.campaign, skipHours);
    side.statistics = computeStatistics(side.campaign, side.kept, referenceLevel, calibration);
    return side;
}

Alignment Comparison::alignment() const {
    const auto first = campaignSpan(before.campaign);
    const auto second = campaignSpan(after.campaign);
    return first && second ? alignmentOf(*first, *second) : Alignment::ByDate;
}

bool Comparison::beforeIsLater() const {
    const auto first = campaignSpan(before.campaign);
    const auto second = campaignSpan(after.campaign);
    // Campaigns that start at the same instant are not out of order, and one without a span gives
    // no warning.
    return first && second && first->from > second->from;
}

QString Comparison::calibrationNote() const {
    const std::optional<MeanRatio> r = ratio();
    return r ? calibrationTreatmentSentence(*r) : QString();
}

// The ids name the two campaigns, and the ratio is neither inverted nor withheld.
QString Comparison::orderWarning() const {
    if (!beforeIsLater())
        return {};
    return CampaignText::tr("Attention : la campagne d'avant (%1) commence après celle d'après "
                            "(%2) ; le rapport suit l'ordre donné.")
        .arg(before.id)
        .arg(after.id);
}

QString Comparison::sentence() const {
    const std::optional<MeanRatio> r = ratio();
    return r ? ratioSentence(*r) : noRatioSentence();
}

QString comparedLabel(const ComparedCampaign& side, bool before) {
    QStringList where;
    // Room comes before site, and a text made only of spaces counts as missing, so the label has
    // no empty part between commas.
    for (const QString& text : {side.details.room, side.details.site})
        if (!text.trimmed().isEmpty())
            where << text.simplified();
    if (where.isEmpty())
        where << CampaignText::tr("sonde n° %1").arg(side.campaign.header.Number.trimmed());
    QString label = (before ? CampaignText::tr("Avant") : CampaignText::tr("Après")) +
                    QStringLiteral(" — ") + where.join(QStringLiteral(", "));
    // The dates are left out when the campaign has no span.
    if (const auto span = campaignSpan(side.campaign))
        label += QStringLiteral(" — ") +
                 QStringLiteral("%1 – %2").arg(span->from.toString(QStringLiteral("dd/MM/yyyy")),
                                               span->to.toString(QStringLiteral("dd/MM/yyyy")));
    return label;
}

} // namespace nivalis
