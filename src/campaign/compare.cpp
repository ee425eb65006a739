#include "campaign/compare.h"

#include "campaign/campaigntext.h"

#include <QLocale>
#include <cmath>

namespace nivalis {

std::optional<MeanRatio> meanRatio(const CampaignStatistics& before,
                                   const CampaignStatistics& after) {
    if (!before.detected() || !after.detected() || !before.mean || !after.mean ||
        !before.uncertainty || !after.uncertainty || *before.mean <= 0 || *after.mean <= 0)
        return std::nullopt;
    const double ratio = *before.mean / *after.mean;
    const double first = *before.uncertainty / *before.mean;
    const double second = *after.uncertainty / *after.mean;
    return MeanRatio{ratio, ratio * std::sqrt(first * first + second * second)};
}

QString ratioSentence(const MeanRatio& r) {
    const bool fell = r.ratio >= 1;
    // A rise is told as after / before: its uncertainty follows, U(1/R) = U(R) / R^2.
    const double factor = fell ? r.ratio : 1 / r.ratio;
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
    return text.arg(locale.toString(factor, 'f', decimals),
                    locale.toString(uncertainty, 'f', decimals));
}

} // namespace nivalis
