#pragma once

#include "figures/occupancy.h"

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace nivalis {

// One bar of a profile: the mean of its periods, and their spread drawn as a whisker.
struct ProfileBar {
    QString label;
    ProfileBin bin;
};

// The 24 hours of the day ("0" to "23") or the days of the week (Monday first) of a profile.
QList<ProfileBar> hourBars(const std::array<ProfileBin, 24>& bins);
QList<ProfileBar> weekdayBars(const std::array<ProfileBin, 7>& bins);

// A profile chart of the window and of the report, in the campaign chart's colours: a bar per
// hour or day at the mean of its periods, a whisker of ± one standard deviation, the reference
// level, the value axis in the unit asked. An hour or day without a period is left empty. Lengths
// scale with the resolution of the device, texts with the painter's font.
class ProfileChart {
public:
    static void paint(QPainter& painter, const QRectF& area, const QString& title,
                      const QList<ProfileBar>& bars, double referenceLevel,
                      ConcentrationUnit unit = displayUnit());
};

} // namespace nivalis
