#pragma once

#include "figures/campaign.h"
#include "figures/occupancy.h"
#include "figures/statistics.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nivalis {

// A protocol's rules as a laboratory keeps them, one "Key=Value" a line ('#' begins a comment):
//   Name=AARST MAH-2019
//   ExcludedHours=4              the first hours left out before the others are checked
//   MinimumContiguousHours=46    the longest contiguous run after them
//   MinimumMonths=2              from the first period's beginning to the last's end
//   SeasonFrom=09-15             every period within these days of the year (MM-DD)...
//   SeasonTo=04-30
//   ShareFrom=10-15              ...and at least ShareMinimum of them within these
//   ShareTo=04-15
//   ShareMinimum=0.5
//   UnoccupiedDaysMaximum=0.2    days without an occupied hour, of the days measured
//   Decisions=300,1000           levels in Bq/m3 the result is decided against
//   ReportedPciLDecimals=1       the result as the protocol reports it in pCi/L
// A key not given is no rule of the set.
struct ProtocolRules {
    QString name;
    int excludedHours = 0;
    std::optional<double> minimumContiguousHours;
    std::optional<int> minimumMonths;
    std::optional<std::pair<QDate, QDate>> season; // days of year 2000 (month and day count)
    std::optional<std::pair<QDate, QDate>> shareSpan;
    double shareMinimum = 0.5;
    std::optional<double> unoccupiedDaysMaximum;
    QList<double> decisions;
    std::optional<int> reportedPciLDecimals;
};

// Empty, and problem naming the line, when the text is no rule set.
std::optional<ProtocolRules> parseProtocolRules(const QString& text, QString& problem);
// The rule sets the program knows, then those of the laboratory's folder (a file named as one
// of them replaces it); those that cannot be read are said in problems.
QList<ProtocolRules> protocolRuleSets(const QString& folder, QStringList* problems = nullptr);
QString protocolFolderOf(const QString& installationFile);

// One rule checked: its key, whether it holds (empty when it cannot be checked: no schedule
// of occupied hours, no mean), what it asks and what the campaign gives.
struct ProtocolCheck {
    QString rule;
    std::optional<bool> holds;
    QString asked;
    QString found;
    double value = 0; // the campaign's figure the rule compares
};
QList<ProtocolCheck> checkProtocol(const Campaign& campaign, const ProtocolRules& rules,
                                   const CalibrationUncertainty& calibration,
                                   const std::optional<OccupancySchedule>& occupancy);

// "holds: asked (found)", in the program's language.
QString protocolCheckLine(const ProtocolCheck& check);
QString protocolCheckState(const ProtocolCheck& check); // "holds (found)"
QString protocolHoldsText(const ProtocolCheck& check);  // "holds"

// x rounded half away from zero to the decimals, as a person rounds the digits written: 3.95
// to one decimal is 4.0, though 3.95 is stored a little under it.
double roundedAsWritten(double x, int decimals);

} // namespace nivalis
