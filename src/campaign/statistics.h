#pragma once

#include "campaign/campaign.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace nivalis {

// The reference level of radon in homes the periods are compared with, in Bq/m3.
constexpr double DefaultReferenceLevel = 300;
// The highest the campaign view offers: far above any level a home is compared with.
constexpr double MaxReferenceLevel = 100'000;
// The campaign's first hours a protocol may leave out, while the house settles after the
// instrument was placed: 0 by default; no protocol leaves out more than a year.
constexpr int MaxSkipHours = 8760;
// A duration shorter than this is too short for the protocols that laboratories follow.
constexpr double MinimumProtocolHours = 48;
// The quantile of the normal law for alpha = beta = 5 %, used by the characteristic limits.
constexpr double LimitsQuantile = 1.645;

// A closed interval of time stamps: a period belongs to it when its time stamp lies inside.
struct TimeRange {
    QDateTime from;
    QDateTime to;
    bool contains(const QDateTime& time) const { return from <= time && time <= to; }
    friend bool operator==(const TimeRange&, const TimeRange&) = default;
};

struct PeriodValue {
    QDateTime time;
    qint64 concentration = 0; // Bq/m3, as the period's line gives it
};

// The statistics of a campaign or of a part of it, unrounded.
struct CampaignStatistics {
    int n = 0;
    QDateTime start;    // the beginning of the first period (its time stamp less one period)
    QDateTime end;      // the time stamp of the last period
    double minutes = 0; // T = N x P
    qint64 impulses = 0;
    // C = Coef x max(0, sumA x 60 / T - Bdf), from the total impulses rather than the rounded
    // lines; U = 2 x Coef x sqrt(sumA x 3600 / T^2 + Bdf / tB), the background's term only when
    // tB > 0. Both empty when the header's settings do not parse or no period counts.
    std::optional<double> mean;
    std::optional<double> uncertainty;
    // The characteristic limits, with T the measured time in hours and k = 1.645: the decision
    // threshold C* = Coef x k x sqrt(Bdf / T + Bdf / tB) and the detection limit
    // C# = 2 C* + Coef x k^2 / T, the background's term only when tB > 0. A mean below C* is
    // not a detection. Empty with the mean.
    std::optional<double> decisionThreshold;
    std::optional<double> detectionLimit;
    bool detected() const { return mean && decisionThreshold && *mean >= *decisionThreshold; }
    // Measured, but for less time than the protocols ask.
    bool tooShort() const { return n > 0 && minutes < MinimumProtocolHours * 60; }
    // The highest and lowest period concentrations, the earliest period on a tie.
    std::optional<PeriodValue> highest;
    std::optional<PeriodValue> lowest;
    double referenceLevel = DefaultReferenceLevel;
    int aboveReference = 0; // periods strictly above the reference level
    double aboveShare = 0;  // aboveReference / n
};

CampaignStatistics computeStatistics(const Campaign& campaign,
                                     const std::optional<TimeRange>& range = std::nullopt,
                                     double referenceLevel = DefaultReferenceLevel);

// The periods a protocol keeps when it leaves out the campaign's first hours: those that begin
// at least that long after the first period began. Empty when nothing is left out.
std::optional<TimeRange> protocolRange(const Campaign& campaign, int skipHours);

// Where the time stamps jump: the last period before the jump, the first after, and the count
// of periods that are missing between them.
struct Gap {
    QDateTime before;
    QDateTime after;
    qint64 missing = 0;
};
QList<Gap> findGaps(const Campaign& campaign);

// The time span the periods cover: the beginning of the first period to the end of the last.
std::optional<TimeRange> campaignSpan(const Campaign& campaign);

// A campaign that began (start) more than twelve months after the instrument's maintenance
// date; false when either date is unknown.
bool maintenanceOverdue(const QDate& maintenance, const QDate& start);

// Texts the window, the report and the command-line tool show, in the program's language.
QString formatTimeStamp(const QDateTime& time); // dd/mm/yyyy hh:mm
QString formatDuration(double minutes);
QString formatConcentration(double bqPerM3); // rounded to whole Bq/m3, with the unit
// The mean with its uncertainty, or "< C#" when it is below the decision threshold.
QString formatResult(const CampaignStatistics& statistics);

struct StatisticsRow {
    QString label;
    QString value;
};
QList<StatisticsRow> statisticsRows(const CampaignStatistics& statistics);

} // namespace nivalis
