#pragma once

#include "app/validityrules.h"
#include "figures/campaign.h"
#include "figures/statistics.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nivalis {

// When the conditions of the measurement were set up, as the campaign's custody record gives
// them: invalid times when not known, and the campaign's start is taken.
struct CustodyTimes {
    QDateTime closedSince; // closed-building conditions began
    QDateTime fanStarted;  // a mitigation fan was started
};

// Why a span of the campaign's first hours is left out of its measurement.
enum class ExclusionReason { Equilibrium, ClosedBuilding, MitigationFan, SkipHours };

// A span left out, from the campaign's start: a period belongs to it when it begins before to.
struct ExcludedSpan {
    QDateTime from;
    QDateTime to;
    ExclusionReason reason = ExclusionReason::Equilibrium;
};

// A period whose count departs from its neighbours' beyond counting noise.
struct UnusualPeriod {
    QDateTime time;
    qint64 impulses = 0;
    double expected = 0; // the mean count of its neighbours
};

enum class ValidityOutcome { Valid, WithRemarks, NotValid };

// Why a measurement does not count.
enum class InvalidReason { TooShort, TooManyShocks, RangeChosen };

// Whether the campaign's measurement counts, by the laboratory's rules: what is left out and
// why, and what is found in what remains (every list below is of the periods that remain).
struct Validity {
    ValidityRules rules;
    QList<ExcludedSpan> excluded;
    // The periods that remain: those beginning once every excluded span is over; empty when
    // nothing is left out.
    std::optional<TimeRange> retained;
    int retainedPeriods = 0;
    // Where the spacing of two periods is not the measuring period.
    QList<Gap> gaps;
    double longestContiguousHours = 0;
    QList<QDateTime> shockPeriods;
    QList<QDateTime> batteryFaultPeriods;
    QList<UnusualPeriod> unusualPeriods;
    ValidityOutcome outcome = ValidityOutcome::NotValid;
    QList<InvalidReason> invalidBecause;
};

// The campaign judged by rules, with the user's own first hours left out (skipHours) and the
// custody's times; rangeChosen: the figures asked for are those of a part of the campaign.
Validity assessValidity(const Campaign& campaign, const ValidityRules& rules, int skipHours,
                        const CustodyTimes& custody = {}, bool rangeChosen = false);

// Keys of the tool's JSON and texts for the user, in the program's language.
QString outcomeKey(ValidityOutcome outcome);
QString exclusionKey(ExclusionReason reason);
QString invalidKey(InvalidReason reason);
QString outcomeText(ValidityOutcome outcome);
QString exclusionText(ExclusionReason reason, const ValidityRules& rules);
QString invalidText(InvalidReason reason, const ValidityRules& rules);
QString validityHeading(); // "Validité de la mesure"
// The outcome and figures as rows, then the lists as sentences, for the report, the window and
// the tool alike.
QList<StatisticsRow> validityRows(const Validity& validity);
QStringList validityLists(const Validity& validity);

} // namespace nivalis
