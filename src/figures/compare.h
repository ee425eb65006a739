#pragma once

#include "figures/campaign.h"
#include "figures/reportdetails.h"
#include "figures/statistics.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <optional>

namespace nivalis {

// How many times the first campaign's mean is the second's (before / after a mitigation), with
// its expanded uncertainty (k = 2), U(R) = R x sqrt((U1 / C1)^2 + (U2 / C2)^2). Two calibrations
// are independent and both count; one instrument with one coefficient on both sides multiplies
// both means by the same factor, whose error divides out of R: the counting uncertainties alone
// then count.
struct MeanRatio {
    double ratio = 0;
    double uncertainty = 0;
    bool calibrationCorrelated = false;
    // Either mean's background was counted for no time: U(R) leaves its uncertainty out.
    bool backgroundUnknown = false;
    // The interval R +- U(R) leaves out 1.
    bool significant() const { return std::abs(ratio - 1) > uncertainty; }
};

// Empty when either mean is missing or not above its decision threshold: a ratio to a
// concentration not detected says nothing.
std::optional<MeanRatio> meanRatio(const CampaignStatistics& before,
                                   const CampaignStatistics& after,
                                   bool calibrationCorrelated = false);

// Both campaigns measured by one instrument with one calibration coefficient.
bool sameCalibration(const Campaign& first, const Campaign& second);

// "La concentration a baissé d'un facteur 4,2 ± 0,6 (k = 2)." or "... a augmenté d'un facteur
// ..." (the factor then after / before), in the program's language, two significant digits of
// the uncertainty; "Pas de changement significatif ..." when the interval holds 1.
QString ratioSentence(const MeanRatio& ratio);
// Which treatment of the calibration the ratio's uncertainty applied.
QString calibrationTreatmentSentence(const MeanRatio& ratio);
// What is said in place of the ratio when there is none.
QString noRatioSentence();

// How two campaigns share the time axis of one chart.
enum class Alignment {
    ByDate,       // one axis of dates holding both campaigns
    ByHourOfWeek, // each campaign folded onto one week, Monday 00:00 to Sunday 24:00
};

// The one rule: campaigns more than this many days apart, from the end of the earlier to the
// start of the later, are folded onto the week; closer or overlapping ones keep their dates.
// Further apart, a common axis of dates would show two short lines at its two ends.
constexpr int MaxDaysApartByDate = 7;
Alignment alignmentOf(const TimeRange& first, const TimeRange& second);
// The rule as the chart's legend and the comparison's PDF state it.
QString alignmentText(Alignment alignment);

constexpr int HoursInWeek = 7 * 24;

// The hour of the week a period belongs to, 0 for Monday 00:00-01:00 to 167 for Sunday
// 23:00-24:00: the hour its last instant lies in, as for the occupied hours, since its time
// stamp marks its end (a period stamped Monday 00:00 is Sunday's last hour).
int hourOfWeek(const QDateTime& stamp);

// The mean of the period concentrations (as the lines give them) of each hour of the week, over
// every week of the campaign; empty for an hour no period falls in. The periods outside range
// are left out.
using WeekProfile = std::array<std::optional<double>, HoursInWeek>;
WeekProfile foldOntoWeek(const Campaign& campaign, const std::optional<TimeRange>& range = {});

// One side of a comparison: a campaign of the archive, its details, and the statistics of the
// periods the protocol keeps.
struct ComparedCampaign {
    qint64 id = 0;
    Campaign campaign;
    ReportDetails details;
    CampaignStatistics statistics;
    std::optional<TimeRange> kept; // the protocol's periods; the whole campaign when empty
};

ComparedCampaign comparedCampaign(qint64 id, Campaign campaign, const ReportDetails& details,
                                  double referenceLevel, int skipHours,
                                  const CalibrationUncertainty& calibration);

// Two campaigns of one place, before and after a mitigation.
struct Comparison {
    ComparedCampaign before;
    ComparedCampaign after;
    double referenceLevel = DefaultReferenceLevel;
    int skipHours = 0;

    std::optional<MeanRatio> ratio() const {
        return meanRatio(before.statistics, after.statistics,
                         sameCalibration(before.campaign, after.campaign));
    }
    // The "before" campaign began after the "after" one: the ratio is still the order given.
    bool beforeIsLater() const;
    // What goes with the sentence: the treatment of the calibration the ratio applied, and the
    // warning of a "before" later than its "after"; each empty when there is nothing to say.
    QString calibrationNote() const;
    QString orderWarning() const;
    // By date when either campaign has no period: there is nothing to fold.
    Alignment alignment() const;
    // The ratio sentence, or why there is none.
    QString sentence() const;
};

// "Avant — Sous-sol, École Jean Jaurès — 15/06/2014 – 22/06/2014": the side, the room and
// site (the instrument's number when neither is known), the first and last days.
QString comparedLabel(const ComparedCampaign& side, bool before);

} // namespace nivalis
