#pragma once

#include "campaign/statistics.h"

#include <QString>
#include <optional>

namespace nivalis {

// How many times the first campaign's mean is the second's (before / after a mitigation), with
// its expanded uncertainty (k = 2): the relative uncertainties of both means, taken as
// independent, added in quadrature, U(R) = R x sqrt((U1 / C1)^2 + (U2 / C2)^2).
struct MeanRatio {
    double ratio = 0;
    double uncertainty = 0;
};

// Empty when either mean is missing or not above its decision threshold: a ratio to a
// concentration not detected says nothing.
std::optional<MeanRatio> meanRatio(const CampaignStatistics& before,
                                   const CampaignStatistics& after);

// "La concentration a baissé d'un facteur 4,2 ± 0,6 (k = 2)." or "... a augmenté d'un facteur
// ..." (the factor then after / before), in the program's language, two significant digits of
// the uncertainty.
QString ratioSentence(const MeanRatio& ratio);

} // namespace nivalis
