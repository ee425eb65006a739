#pragma once

#include "figures/compare.h"

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace nivalis {

// Where things landed in the last drawing of a before/after chart.
struct BeforeAfterLayout {
    Alignment alignment = Alignment::ByDate;
    QRectF plot; // the area inside the axes
    // The abscissa at the left and right edges of plot: milliseconds since the epoch by date,
    // hours from Monday 00:00 by hour of the week.
    double from = 0;
    double to = 1;
    double top = 1; // Bq/m3 at the top edge of plot
    // Every text drawn and the box it took: none may cover another.
    QList<std::pair<QRectF, QString>> texts;

    bool isValid() const { return plot.width() > 0 && from < to; }
    double xOf(double abscissa) const;
    double yOf(double bqPerM3) const;
};

// Two campaigns on one chart, for the window and the comparison's PDF: aligned by date, or each
// folded onto the week when they are far apart (alignmentOf), each period's concentration (by
// date) or each hour of the week's mean (folded) as a line of its campaign's colour, each
// campaign's mean as a line over the band of its uncertainty (k = 2), the reference level, and a
// legend naming each campaign (room, site, dates) with its result. Lengths scale with the
// resolution of the device, texts with the painter's font.
class BeforeAfterChart {
public:
    // headline: the ratio sentence over the chart; a page that states it just above leaves it
    // out.
    // range: the abscissae to show from the left edge to the right one, both campaigns whole
    // when empty.
    static BeforeAfterLayout
    paint(QPainter& painter, const QRectF& area, const Comparison& comparison, bool headline = true,
          const std::optional<std::pair<double, double>>& range = std::nullopt);
};

// What the chart draws of one campaign (the earlier when before), in pieces where its line
// breaks: each point's abscissa as the layout's, and its Bq/m3.
QList<QPolygonF> beforeAfterPoints(const Comparison& comparison, bool before);

} // namespace nivalis
