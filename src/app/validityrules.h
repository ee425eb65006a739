#pragma once

#include <QString>

namespace nivalis {

// What makes a campaign's measurement count, as the laboratory works to it ([Validity] of the
// installation settings). The defaults are those of ANSI/AARST MAH-2019; the count of shock
// periods accepted is the laboratory's own choice, no protocol gives one.
struct ValidityRules {
    QString name = QStringLiteral("AARST MAH-2019");
    // Left out from the campaign's start while the instrument reaches equilibrium.
    int equilibriumHours = 4;
    // Left out after closed-building conditions began, when they began after the start.
    int closedBuildingHours = 12;
    // Left out after a mitigation fan was started.
    int fanHours = 24;
    // The shortest contiguous run of periods a decision rests on, after the exclusions.
    double minimumContiguousHours = 46;
    // More shock periods than this, and the campaign must be measured again.
    int maxShockPeriods = 2;
    // How many Poisson standard deviations from its neighbours' rate make a period's count an
    // unusual swing.
    double swingCoverage = 3;
    friend bool operator==(const ValidityRules&, const ValidityRules&) = default;
};

} // namespace nivalis
