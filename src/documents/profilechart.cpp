/*
 * Turns the bins of a profile into labelled bars and draws them as a bar chart with whiskers and a
 * reference line. The painter gives each bar an equal slot in list order, so the order the
 * builders produce is the order on the chart. The vertical scale is settled first, from the
 * reference level and the whisker tips, because the left margin depends on the width of its
 * labels. Grid, bars, reference line, axes and title follow, later ones over earlier ones.
 */
#include "documents/profilechart.h"

#include "documents/chart.h"
#include "figures/campaigntext.h"
#include "figures/labels.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace nivalis {

namespace {

const QColor Ink(0x2d, 0x34, 0x3e);
const QColor MutedInk(0x5f, 0x6b, 0x7a);
const QColor GridColor(0xe4, 0xe8, 0xee);
const QColor AxisColor(0x8a, 0x94, 0xa3);
// The alpha of 150 out of 255 lets the grid lines, drawn beforehand, show through the bars.
const QColor BarColor(0x1d, 0x6f, 0xb8, 150);
const QColor AboveColor(0xc6, 0x28, 0x28);

} // namespace

QList<ProfileBar> hourBars(const std::array<ProfileBin, 24>& bins) {
    QList<ProfileBar> bars;
    for (int hour = 0; hour < 24; ++hour)
        bars << ProfileBar{QString::number(hour), bins[std::size_t(hour)]};
    return bars;
}

QList<ProfileBar> weekdayBars(const std::array<ProfileBin, 7>& bins) {
    QList<ProfileBar> bars;
    for (int day = 0; day < 7; ++day)
        bars << ProfileBar{weekdayName(day), bins[std::size_t(day)]};
    return bars;
}

void ProfileChart::paint(QPainter& p, const QRectF& area, const QString& title,
                         const QList<ProfileBar>& bars, double referenceLevel,
                         ConcentrationUnit unit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    // Pen widths and gaps are written for 96 dpi: at 300 dpi u is 3.125, so the right margin of 6
    // becomes 18.75 device units.
    const double u = p.device() ? p.device()->logicalDpiY() / 96.0 : 1.0;
    const QFontMetricsF metrics(p.font(), p.device());
    const double line = metrics.height();

    double highest = referenceLevel;
    for (const ProfileBar& bar : bars)
        if (bar.bin.n > 0)
            highest = std::max(highest, bar.bin.mean + bar.bin.spread);
    // The floor of 10 keeps a usable scale when no bar has a period and no level is given; the 8 %
    // leaves room above the tallest whisker. A level of 300 and a bar of 350 ± 50 give 400 × 1.08
    // = 432.
    highest = std::max(highest, 10.0) * 1.08;
    const double top = area.top() + line * 1.8;
    const double bottom = area.bottom() - line * 1.6;
    const double height = std::max(1.0, bottom - top);
    const ValueAxis axis = valueAxis(highest, std::max(2.0, height / (line * 2.4)), unit);
    const double scaleTop = axis.topBqPerM3();
    const double valueWidth = metrics.horizontalAdvance(axis.label(axis.ticks));
    const QRectF plot(QPointF(area.left() + valueWidth + 10 * u, top),
                      QPointF(area.right() - 6 * u, bottom));
    auto yOf = [&](double value) { return plot.bottom() - plot.height() * value / scaleTop; };

    for (int tick = 0; tick <= axis.ticks; ++tick) {
        const double y = yOf(axis.tickBqPerM3(tick));
        p.setPen(QPen(GridColor, 1 * u));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(MutedInk);
        p.drawText(QRectF(area.left(), y - line / 2, valueWidth + 4 * u, line),
                   Qt::AlignRight | Qt::AlignVCenter, axis.label(tick));
    }
    // An empty list counts as one slot, which avoids a division by zero.
    const double slot = plot.width() / std::max<qsizetype>(1, bars.size());
    const double barWidth = slot * 0.62;
    // Labels thin out when the slots are narrower than the widest of them.
    double labelWidth = 0;
    for (const ProfileBar& bar : bars)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(bar.label));
    // A few bars (the days of the week) keep every label in a smaller font rather than lose
    // every other one.
    const QFont usual = p.font();
    // With a slot of 40, labels 48 wide and u = 1, fit is 0.8 and a 9 pt font drops to 7.2 pt.
    // Below 0.7 labels are thinned out instead. A font sized in pixels reports a point size of -1,
    // so it cannot be scaled here.
    const double fit = slot / (labelWidth + 2 * u);
    const bool shrunk = fit < 1 && fit >= 0.7 && usual.pointSizeF() > 0;
    if (shrunk) {
        QFont smaller = usual;
        smaller.setPointSizeF(usual.pointSizeF() * fit);
        p.setFont(smaller);
    }
    // Slots of 10 and labels 16 wide, with u = 1, give 20 / 10 = 2: bars 0, 2, 4 and so on are
    // labelled.
    const int every = shrunk ? 1 : std::max(1, int(std::ceil((labelWidth + 4 * u) / slot)));
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const ProfileBar& bar = bars.at(i);
        const double middle = plot.left() + slot * (double(i) + 0.5);
        if (bar.bin.n > 0) {
            const double y = yOf(std::min(bar.bin.mean, scaleTop));
            p.fillRect(QRectF(QPointF(middle - barWidth / 2, y),
                              QPointF(middle + barWidth / 2, plot.bottom())),
                       BarColor);
            if (bar.bin.spread > 0) {
                const double high = yOf(std::min(bar.bin.mean + bar.bin.spread, scaleTop));
                // A mean of 40 with a spread of 60 would reach -20, below the axis, so the whisker
                // stops at 0.
                const double low = yOf(std::max(0.0, bar.bin.mean - bar.bin.spread));
                p.setPen(QPen(Ink, 1 * u));
                p.drawLine(QPointF(middle, high), QPointF(middle, low));
                p.drawLine(QPointF(middle - barWidth / 4, high),
                           QPointF(middle + barWidth / 4, high));
                p.drawLine(QPointF(middle - barWidth / 4, low),
                           QPointF(middle + barWidth / 4, low));
            }
        }
        if (i % every == 0) {
            p.setPen(MutedInk);
            p.drawText(QRectF(middle - slot * every / 2, plot.bottom() + 2 * u, slot * every, line),
                       Qt::AlignHCenter | Qt::AlignTop, bar.label);
        }
    }
    // The title and legend are measured with metrics taken from this font, so it must be back
    // before they are drawn.
    p.setFont(usual);
    if (referenceLevel > 0 && referenceLevel <= scaleTop) {
        p.setPen(QPen(AboveColor, 1.2 * u, Qt::DashLine));
        p.drawLine(QPointF(plot.left(), yOf(referenceLevel)),
                   QPointF(plot.right(), yOf(referenceLevel)));
    }
    p.setPen(QPen(AxisColor, 1 * u));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    // The whole legend where the title leaves room for it, else the unit alone.
    QString legend =
        CampaignText::tr("%1 — moyenne ± écart-type des périodes").arg(unitLabel(unit));
    if (metrics.horizontalAdvance(title) + metrics.horizontalAdvance(legend) + 12 * u >
        area.width())
        legend = unitLabel(unit);
    p.setPen(MutedInk);
    p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignRight, legend);
    // A title too long beside the unit gives way to it, shortened.
    p.setPen(Ink);
    // If the full legend was kept, the title already fits with 12 u to spare and nothing is cut;
    // shortening can only happen beside the unit alone.
    p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignLeft,
               metrics.elidedText(title, Qt::ElideRight,
                                  area.width() - metrics.horizontalAdvance(legend) - 8 * u));
    p.restore();
}

} // namespace nivalis
