#pragma once

// Campaigns whose figures were computed apart from the program, by
// tests/campaign/characteristic_limits.py: the uncertainty from the model's inputs, the
// detection limit by the standard's fixed-point iteration y# = y* + k u~(y#) and the best
// estimate by integrating the normal law cut at zero, none of them by the program's closed
// forms. No published worked example with its numbers was at hand; the script is the
// independent source. Every campaign is hourly, Coef 50, Bdf 4 c/h counted over 72 h unless
// told.

#include <QList>
#include <QString>
#include <cmath>
#include <limits>

namespace nivalis::test {

struct StandardCase {
    const char* name;
    QString background;     // as the header writes it
    QString backgroundTime; // hours
    QList<int> impulses;    // of each hourly period
    double calibrationPercent;
    // Expected, from the script.
    double primary;
    double uncertainty; // k = 2
    double countingUncertainty;
    double threshold;
    double detectionLimit; // NaN: none exists
    double bestEstimate;
    double bestEstimateUncertainty; // k = 1
    bool detected;
};

// 216 impulses in 48 h: 4.5 c/h, half a count an hour above the background.
inline QList<int> nearTheBackground() {
    QList<int> low(48, 4);
    for (int i = 0; i < 24; ++i)
        low[2 * i] = 5;
    return low;
}

inline const QList<StandardCase>& standardCases() {
    const double none = std::numeric_limits<double>::quiet_NaN();
    static const QList<StandardCase> cases{
        {"near the background, 48 h", "4,0", "72", nearTheBackground(), 0, 25, 38.64007706,
         38.64007706, 30.65276519, 64.12430642, 28.6985897, 16.34379333, false},
        {"near the background, 5 %", "4,0", "72", nearTheBackground(), 5, 25, 38.72086718,
         38.64007706, 30.65276519, 64.56106607, 28.72120718, 16.36914251, false},
        {"below the background", "4,0", "72", QList<int>(48, 3), 5, -50, 34.72111109, 34.35921355,
         30.65276519, 64.56106607, 5.065654799, 4.737646084, false},
        {"clean, 0 %", "4,0", "72", QList<int>(48, 10), 0, 300, 51.37011669, 51.37011669,
         30.65276519, 64.12430642, 300, 25.68505835, true},
        {"clean, 5 %", "4,0", "72", QList<int>(48, 10), 5, 300, 59.48856099, 51.37011669,
         30.65276519, 64.56106607, 300, 29.7442805, true},
        {"clean, 20 %", "4,0", "72", QList<int>(48, 10), 20, 300, 130.533095, 51.37011669,
         30.65276519, 71.90766387, 300.0006725, 65.26500192, true},
        {"under 48 hours, 20 %", "4,0", "72", QList<int>{10, 12, 9, 11}, 20, 325, 209.0587371,
         163.7240225, 84.50384196, 227.4527046, 325.3322015, 104.0111198, true},
        // 360 +- 35 counting only; +- 80 with 10 %: no longer above 300 uncertainty included.
        {"360 Bq/m3 over 160 h, 10 %", "4,0", "72", QList<int>(32, 12) + QList<int>(128, 11), 10,
         360, 80.24684141, 35.43381938, 23.34445048, 48.85660573, 360, 40.1234207, true},
        // Nothing counted and no background: 0, not detected; C# = k^2 Coef / T.
        {"no background, no impulse", "0,0", "0", QList<int>(48, 0), 0, 0, 0, 0, 0, 2.818776042, 0,
         0, false},
        // k u_rel = 1.15: no detection limit.
        {"no detection limit, 70 %", "4,0", "72", QList<int>(48, 10), 70, 300, 423.1298724,
         51.37011669, 30.65276519, none, 333.4997541, 183.2690985, true},
    };
    return cases;
}

// The same to the given relative precision (absolute near zero).
inline bool agrees(double actual, double expected, double precision) {
    if (std::isnan(expected))
        return std::isnan(actual);
    return std::abs(actual - expected) <= precision * std::max(1.0, std::abs(expected));
}

} // namespace nivalis::test
