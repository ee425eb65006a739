#pragma once

#include "app/outcome.h"
#include "documents/qachart.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nivalis {

class Archive;
struct ArchivedCampaign;

// The shortest time two instruments must have measured side by side for their comparison to
// count as a check of the laboratory's quality control.
constexpr double MinimumCheckHours = 48;
// The means from which the relative percent difference is judged, and its limits in each band
// (warning, control), in Bq/m3 and percent.
constexpr double CheckUpperBand = 150;
constexpr double CheckLowerBand = 75;
constexpr double CheckUpperWarning = 28;
constexpr double CheckUpperControl = 36;
constexpr double CheckMiddleWarning = 50;
constexpr double CheckMiddleControl = 67;
// Below the lower band no percentage is judged: the two means hold when they differ by this
// much at most (or both are below their detection limits).
constexpr double CheckLowDifference = 37;

enum class CheckBand { Low, Middle, Upper };
enum class CheckVerdict { InControl, Warning, OutOfControl };

// How a comparison check is judged from the two means alone.
struct CheckJudgement {
    std::optional<double> rpd; // |A - B| / ((A + B) / 2) x 100; none when both means are 0
    CheckBand band = CheckBand::Low;
    std::optional<double> warning; // percent; none in the low band
    std::optional<double> control;
    CheckVerdict verdict = CheckVerdict::InControl;
};

// The means in Bq/m3; bothUndetected: each is below its detection limit. The percentage is
// judged to a millionth of a percent, and the low band's difference to a millionth of a Bq/m3, so
// that a pair exactly at a limit is at it whatever the rounding of its division.
CheckJudgement judgeCheck(double meanA, double meanB, bool bothUndetected);

// The words of the JSON forms and of the records ("in control", "from_150"...), and those of the
// program's language.
QString bandKey(CheckBand band);
QString verdictKey(CheckVerdict verdict);
std::optional<CheckBand> bandOfKey(const QString& key);
std::optional<CheckVerdict> verdictOfKey(const QString& key);
QString bandText(CheckBand band);
QString verdictText(CheckVerdict verdict);

// A comparison check as it is kept: who made it and when, the two campaigns over their common
// hours, their figures and the judgement.
struct QualityCheck {
    qint64 id = 0;
    QDateTime checkedAt; // UTC
    QString account;
    QString host;
    qint64 campaignA = 0;
    qint64 campaignB = 0;
    QString instrumentA;
    QString instrumentB;
    QString site;
    QString room;
    QDateTime commonFrom; // instrument time, as UTC
    QDateTime commonTo;
    double commonHours = 0;
    double meanA = 0;
    double meanB = 0;
    std::optional<double> uncertaintyA; // U, k = 2, the calibration's part with it
    std::optional<double> uncertaintyB;
    bool undetectedA = false;
    bool undetectedB = false;
    CheckJudgement judgement;
};

// The check of two campaigns of the archive, not yet kept; or the reason it cannot be one (the
// same instrument twice, two sites or rooms, fewer common hours than a check needs, a campaign
// without a mean) in refusal, or a failure of the archive in its error(). Hours are written
// with the reader's decimal separator.
std::optional<QualityCheck> checkCampaigns(Archive& archive, qint64 a, qint64 b, QString& refusal,
                                           QChar decimalSeparator = u'.');

// The share of campaigns that a laboratory's programme puts through a comparison check.
constexpr double CheckTargetShare = 0.1;

// How many campaigns were measured and how many of them took part in a check: of one
// instrument, or of all (instrument empty).
struct CheckFrequency {
    QString instrument;
    int campaigns = 0;
    int checked = 0;
    double share() const { return campaigns > 0 ? double(checked) / campaigns : 0; }
    bool targetMet() const { return campaigns > 0 && checked >= CheckTargetShare * campaigns; }
};
// Each instrument's in the order of their numbers, then all of them.
QList<CheckFrequency> checkFrequencies(const QList<ArchivedCampaign>& campaigns,
                                       const QList<QualityCheck>& checks);

// What a calibration entered may hold, from the window and the tool alike.
namespace calibrationLimits {
constexpr double MinCoefficient = 1;
constexpr double MaxCoefficient = 1e6;
constexpr double MaxBackground = 1e6; // the background and its uncertainty
constexpr int MinIntervalMonths = 1;
constexpr int MaxIntervalMonths = 120;
} // namespace calibrationLimits

// A calibration of an instrument as the laboratory enters it from its certificate.
struct InstrumentCalibration {
    qint64 id = 0;
    QString instrument;
    QDate calibratedOn;
    QString certificate;
    QString facility;
    double coefficient = 0;                       // found, Bq/m3 per count/hour
    std::optional<double> coefficientUncertainty; // relative, percent (k = 1)
    double background = 0;                        // found, counts/hour
    std::optional<double> backgroundUncertainty;  // counts/hour (k = 1)
    int intervalMonths = 12;
    QDateTime enteredAt; // UTC
    QString account;
    QDate dueOn() const { return calibratedOn.addMonths(intervalMonths); }
};

// A calibration falls due this many days ahead of its date, or is past it.
constexpr int CalibrationWarningDays = 30;
enum class CalibrationDue { InTime, Soon, Today, Past };
CalibrationDue calibrationDue(const InstrumentCalibration& calibration, const QDate& today);
// What is said of an instrument whose latest calibration falls due; empty when it does not.
QString calibrationDueText(const InstrumentCalibration& calibration, const QDate& today);
QString calibrationDueKey(CalibrationDue due);
// The latest calibration of each instrument, by the instrument's number.
QList<InstrumentCalibration> latestCalibrations(const QList<InstrumentCalibration>& all);
// The due calibration of an instrument the archive names, said as at the download; empty when
// it has none due or the archive cannot say.
QString calibrationDueOf(Archive& archive, const QString& instrument, const QDate& today);

// Each instrument's checks on its control chart, in the order they were made (a check is on both
// instruments' charts); only the instrument numbered when one is.
QList<ControlSeries> controlSeriesOf(const QList<QualityCheck>& checks,
                                     const QString& instrument = {});

// What the checks a campaign took part in found, one sentence each, as its report says them:
// the other instrument and campaign, the difference and the verdict.
QStringList checkSentences(const QList<QualityCheck>& checks, qint64 campaign,
                           QChar decimalSeparator);

} // namespace nivalis
