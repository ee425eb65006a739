/*
 * Places a campaign's mean against its reference level and words the answer. referenceVerdict
 * makes the decision from the statistics; verdictSentence and verdictWords turn the same verdict
 * into a full sentence or a short table entry, so a new verdict needs its text in both.
 */
#include "figures/verdict.h"
#include "figures/campaigntext.h"

namespace nivalis {

// The order of the tests matters. The first one guards the optional values read further down, and
// a mean that is not detected is reported as such even when the background's uncertainty is
// unknown.
ReferenceVerdict referenceVerdict(const CampaignStatistics& s) {
    if (s.n == 0 || !s.mean || !s.uncertainty)
        return ReferenceVerdict::NoMean;
    if (!s.detected())
        return ReferenceVerdict::NotDetected;
    if (s.backgroundUnknown)
        return ReferenceVerdict::UncertaintyUnknown;
    // Both comparisons are strict. For a level of 300 and an uncertainty of 80, a mean of 400 is
    // above (320) and 200 is below (280), while 380 reaches exactly 300 and stays
    // indistinguishable.
    if (*s.mean - *s.uncertainty > s.referenceLevel)
        return ReferenceVerdict::Above;
    if (*s.mean + *s.uncertainty < s.referenceLevel)
        return ReferenceVerdict::Below;
    return ReferenceVerdict::Indistinguishable;
}

// Indistinguishable leaves the switch and takes the final sentence.
QString verdictSentence(ReferenceVerdict verdict) {
    switch (verdict) {
    case ReferenceVerdict::NoMean:
        return CampaignText::tr("Aucune période ne permet de calculer une concentration moyenne.");
    case ReferenceVerdict::NotDetected:
        return CampaignText::tr("Le radon n'est pas détecté : la concentration moyenne ne "
                                "dépasse pas le seuil de décision.");
    case ReferenceVerdict::Above:
        return CampaignText::tr("La concentration moyenne est supérieure au niveau de référence, "
                                "incertitude comprise.");
    case ReferenceVerdict::Below:
        return CampaignText::tr("La concentration moyenne est inférieure au niveau de référence, "
                                "incertitude comprise.");
    case ReferenceVerdict::UncertaintyUnknown:
        return CampaignText::tr("L'incertitude du bruit de fond étant inconnue, la "
                                "concentration moyenne ne peut être située par rapport au niveau "
                                "de référence, incertitude comprise.");
    case ReferenceVerdict::Indistinguishable:
        break;
    }
    return CampaignText::tr("Compte tenu de son incertitude, la concentration moyenne ne se "
                            "distingue pas du niveau de référence.");
}

QString verdictWords(ReferenceVerdict verdict) {
    switch (verdict) {
    case ReferenceVerdict::NoMean:
        // A dash needs no translation, hence no tr.
        return QStringLiteral("—");
    case ReferenceVerdict::NotDetected:
        return CampaignText::tr("non détecté");
    case ReferenceVerdict::Above:
        return CampaignText::tr("dépassé");
    case ReferenceVerdict::Below:
        return CampaignText::tr("non dépassé");
    case ReferenceVerdict::UncertaintyUnknown:
        return CampaignText::tr("indéterminé");
    case ReferenceVerdict::Indistinguishable:
        break;
    }
    return CampaignText::tr("incertain");
}

} // namespace nivalis
