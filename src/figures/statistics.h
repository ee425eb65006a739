#pragma once

#include "figures/campaign.h"
#include "figures/units.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cmath>
#include <functional>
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

// Where the relative standard uncertainty of the calibration coefficient came from.
enum class CalibrationSource {
    Given,      // for this report or run (--calibration-uncertainty)
    Register,   // the instrument register, with the instrument's calibration
    Laboratory, // the laboratory's default of the installation settings
    NotSet,     // none of them: 0 %
};

// The calibration coefficient's relative standard uncertainty u_rel(w), k = 1, in percent.
struct CalibrationUncertainty {
    double percent = 0;
    CalibrationSource source = CalibrationSource::NotSet;
    double relative() const { return percent / 100; }
    friend bool operator==(const CalibrationUncertainty&, const CalibrationUncertainty&) = default;
};

// The highest u_rel(w) taken, in percent: beyond, the calibration would mean nothing.
constexpr double MaxCalibrationUncertainty = 100;

// Whether the instrument register may hold percent for a coefficient: more than 0 (a
// coefficient is never known exactly, and 0 would wipe the laboratory's default out of every
// report) up to MaxCalibrationUncertainty, a normal finite number (not 1e-320).
inline bool registrableCalibrationUncertainty(double percent) {
    return std::isnormal(percent) && percent > 0 && percent <= MaxCalibrationUncertainty;
}

// u_rel(w) in percent as a person types it (a decimal comma or a point, a "%" after it),
// from 0 to MaxCalibrationUncertainty; else nothing, and problem says why.
std::optional<double> parseCalibrationUncertainty(const QString& text, QString& problem);

// The instrument register's u_rel(w) in percent for the instrument numbered and the
// coefficient it was calibrated with, when the register holds one. Empty: no register.
using CalibrationRegister =
    std::function<std::optional<double>(const QString& number, double coefficient)>;

// The first of: the value given for this run, the register's, the laboratory's default; 0 %
// when none is set.
CalibrationUncertainty resolveCalibrationUncertainty(std::optional<double> givenPercent,
                                                     std::optional<double> registerPercent,
                                                     std::optional<double> laboratoryPercent);

// What the campaign's statistics take the calibration's uncertainty from: the register asked
// for the campaign's instrument and coefficient, when there is one.
CalibrationUncertainty calibrationUncertaintyOf(const Campaign& campaign,
                                                std::optional<double> givenPercent,
                                                const CalibrationRegister& lookUp,
                                                std::optional<double> laboratoryPercent);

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
    // y = Coef x (sumA x 60 / T - Bdf), negative when fewer impulses than the background were
    // counted: the characteristic limits and the best estimate start from it.
    std::optional<double> primary;
    std::optional<double> mean; // max(0, y)
    // U = 2 u(C), u^2(C) = Coef^2 x (sumA x 3600 / T^2 + Bdf / tB) + C^2 x u_rel^2(w), T in
    // minutes, the background's term only when tB > 0; countingUncertainty is the same U without
    // the calibration's term.
    std::optional<double> uncertainty;
    std::optional<double> countingUncertainty;
    // The background's term cannot be computed: its measuring time tB is 0 h, or not known. U,
    // C*, C# and u(y-hat) then leave it out; they are lower bounds of the real ones, and no
    // conclusion that rests on them holds but "not detected" (C under a C* that is already too
    // low).
    bool backgroundUnknown = false;
    CalibrationUncertainty calibration;
    // The characteristic limits, with T the measured time in hours and k = 1.645: the decision
    // threshold C* = Coef x k x sqrt(Bdf / T + Bdf / tB) and the detection limit, solution of
    // C# = C* + k u(C#): C# = (2 C* + k^2 Coef / T) / (1 - k^2 u_rel^2(w)). There is no
    // detection limit when k u_rel(w) >= 1. Empty with the mean.
    std::optional<double> decisionThreshold;
    std::optional<double> detectionLimit;
    bool detected() const { return primary && decisionThreshold && *primary > *decisionThreshold; }
    // A mean, but no detection limit: the calibration is too uncertain for one to exist.
    bool noDetectionLimit() const { return mean && !detectionLimit; }
    // The best estimate of a quantity that cannot be negative, and its standard uncertainty
    // (k = 1): the mean of the normal law of y and u(y) cut at zero.
    std::optional<double> bestEstimate;
    std::optional<double> bestEstimateUncertainty;
    // Whether the primary result is under its detection limit, or no such limit exists: the
    // best estimate is then worth stating beside it.
    bool nearDetectionLimit() const {
        return primary && (!detectionLimit || *primary < *detectionLimit);
    }
    // Measured, but for less time than the protocols ask.
    // No period at all is no protocol's duration either.
    bool tooShort() const { return minutes < MinimumProtocolHours * 60; }
    // The highest and lowest period concentrations, the earliest period on a tie.
    std::optional<PeriodValue> highest;
    std::optional<PeriodValue> lowest;
    double referenceLevel = DefaultReferenceLevel;
    int aboveReference = 0; // periods strictly above the reference level
    double aboveShare = 0;  // aboveReference / n
};

CampaignStatistics computeStatistics(const Campaign& campaign,
                                     const std::optional<TimeRange>& range = std::nullopt,
                                     double referenceLevel = DefaultReferenceLevel,
                                     const CalibrationUncertainty& calibration = {});

// The truncated-normal estimate of a quantity that cannot be negative, from its primary
// result y and standard uncertainty u: y-hat = y + u exp(-y^2 / 2u^2) / (omega sqrt(2 pi)),
// u(y-hat)^2 = u^2 - (y-hat - y) y-hat, omega = Phi(y / u).
struct BestEstimate {
    double value = 0;
    double uncertainty = 0;
};
BestEstimate bestEstimate(double y, double u);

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
// A concentration is given in Bq/m3 and shown in the unit asked, the run's by default.
QString formatTimeStamp(const QDateTime& time); // dd/mm/yyyy hh:mm
QString formatDuration(double minutes);
// A level, with the unit: whole Bq/m3, or pCi/L to one decimal ("300 Bq/m³", "8,1 pCi/L").
QString formatConcentration(double bqPerM3, ConcentrationUnit unit = displayUnit());
// A computed concentration to three significant digits (whole from 100 up), no unit.
QString formatMeasured(double bqPerM3, ConcentrationUnit unit = displayUnit());
// A number followed by the unit's label.
QString withUnit(const QString& number, ConcentrationUnit unit = displayUnit());
// The mean with its uncertainty, or "< C#" when it is below the decision threshold.
QString formatResult(const CampaignStatistics& statistics, ConcentrationUnit unit = displayUnit());

// The source's key in the tool's JSON: given, register, laboratory or not_set.
QString calibrationSourceKey(CalibrationSource source);
// u_rel(w) and where it came from, as a sentence's end: "10 % (registre des sondes)".
QString calibrationText(const CalibrationUncertainty& calibration);
// Why there is no detection limit, when there is none.
QString noDetectionLimitText();
// What follows a figure of U, C*, C# or u(y-hat) when the background's uncertainty is unknown,
// and the sentence that says why.
QString backgroundUnknownMark();
QString backgroundUnknownText();

struct StatisticsRow {
    QString label;
    QString value;
};
QList<StatisticsRow> statisticsRows(const CampaignStatistics& statistics,
                                    ConcentrationUnit unit = displayUnit());

} // namespace nivalis
