#pragma once

#include "figures/statistics.h"

#include <QString>

namespace nivalis {

// Where a mean stands against the reference level once its uncertainty is counted: what a
// campaign's report concludes, and what a building's survey concludes of its highest room.
enum class ReferenceVerdict {
    NoMean,      // no period gives a mean
    NotDetected, // the mean does not exceed its decision threshold
    Above,       // C - U above the level
    Below,       // C + U below it
    Indistinguishable,
    // Detected, but U is too low to compare with the level: the background's uncertainty is
    // unknown.
    UncertaintyUnknown,
};
ReferenceVerdict referenceVerdict(const CampaignStatistics& statistics);
// The report's sentence of that verdict, in the program's language.
QString verdictSentence(ReferenceVerdict verdict);
// The same in a few words, for a table's column of the reference level: "dépassé", "non
// dépassé"...
QString verdictWords(ReferenceVerdict verdict);

} // namespace nivalis
