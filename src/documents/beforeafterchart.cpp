/*
 * Paints two compared campaigns on one chart, either along their dates or folded onto one week.
 * Each campaign becomes a Side holding its line in pieces, in abscissae that are milliseconds
 * since the epoch by date and hours from Monday 00:00 by week. The painting first fixes the
 * horizontal range, then draws headline and legend from the top down, gives what height is left to
 * the plot, and draws the layers in it through the layout's xOf() and yOf(). That layout, with the
 * text boxes, is returned to the caller, and beforeAfterPoints() gives the same pieces without
 * painting.
 */
#include "documents/beforeafterchart.h"

#include "documents/chart.h"
#include "figures/campaigntext.h"
#include "figures/occupancy.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace nivalis {

namespace {

const QColor Ink(0x2d, 0x34, 0x3e);
const QColor MutedInk(0x5f, 0x6b, 0x7a);
const QColor GridColor(0xe4, 0xe8, 0xee);
const QColor MidnightColor(0xc9, 0xd0, 0xda);
const QColor AxisColor(0x8a, 0x94, 0xa3);
const QColor ReferenceColor(0xc6, 0x28, 0x28);
// Orange and blue: told apart by every common form of colour blindness, and in grey.
const QColor BeforeColor(0xd9, 0x6a, 0x06);
const QColor AfterColor(0x1d, 0x6f, 0xb8);

constexpr double HourMs = 3600.0 * 1000;

// A campaign's line as points of abscissa and Bq/m3, in pieces where it breaks.
using Pieces = QList<QPolygonF>;

// The periods in time order, broken where the time stamps jump by more than a period or a
// period has no concentration.
Pieces datePieces(const Campaign& campaign) {
    // Pointers into the campaign's own list, so sorting copies no measurement; they hold only
    // while the campaign is unchanged. Periods without a valid time have no abscissa and are left
    // out.
    QList<const Measurement*> periods;
    for (const Measurement& m : campaign.measurements)
        if (m.time.isValid())
            periods << &m;
    std::stable_sort(periods.begin(), periods.end(),
                     [](const Measurement* a, const Measurement* b) { return a->time < b->time; });
    const auto minutes = campaign.periodMinutes();
    Pieces pieces;
    QPolygonF current;
    const Measurement* previous = nullptr;
    for (const Measurement* m : periods) {
        // With hourly periods, stamps at 10:00, 11:00 and 13:00 break before 13:00, since 7200 s
        // exceeds 3600 s. When the campaign has no known period length, each period counts as a
        // jump and becomes a piece of one point.
        const bool jumps = previous && (!minutes || previous->time.secsTo(m->time) > *minutes * 60);
        if ((jumps || !m->concentration) && !current.isEmpty()) {
            pieces << current;
            current.clear();
        }
        if (m->concentration)
            current << QPointF(double(m->time.toMSecsSinceEpoch()), double(*m->concentration));
        // Moves on even past a period without a concentration: that period has already closed the
        // piece, and the gap to the next one is measured from it.
        previous = m;
    }
    if (!current.isEmpty())
        pieces << current;
    return pieces;
}

// Each hour of the week at its end, as a period at its time stamp, broken at an hour without a
// period.
Pieces weekPieces(const WeekProfile& profile) {
    Pieces pieces;
    QPolygonF current;
    for (int hour = 0; hour < HoursInWeek; ++hour) {
        const auto& mean = profile[std::size_t(hour)];
        if (!mean) {
            if (!current.isEmpty())
                pieces << current;
            current.clear();
            continue;
        }
        // The first hour of Monday is drawn at 1 and the last of Sunday at 168, so the points run
        // over 1 to 168 on an axis that runs from 0 to 168.
        current << QPointF(hour + 1, *mean);
    }
    if (!current.isEmpty())
        pieces << current;
    return pieces;
}

// One campaign as the chart draws it. The campaign pointer refers into the Comparison given to the
// painting, which must outlive it.
struct Side {
    const ComparedCampaign* campaign;
    bool before;
    QColor color;
    Pieces pieces;
    // The abscissae the mean's band spans: the periods kept by date, the whole week folded.
    double from = 0;
    double to = 0;
    // Whether the mean and its uncertainty can be drawn. highest(), drawBands() and drawMeans()
    // all ask this first, which is what lets them dereference mean and uncertainty.
    bool band() const {
        const CampaignStatistics& s = campaign->statistics;
        return s.detected() && s.mean && s.uncertainty && from < to;
    }
};

struct LegendItem {
    enum Kind { Curve, Mean, Reference } kind;
    QColor color;
    QString text;
};

// The work of one paint call: prepare() and layOut() fill layout_, sides_ and axis_, and the
// drawing methods read them, so the order in run() matters.
class BeforeAfterPainting {
public:
    BeforeAfterPainting(QPainter& painter, const Comparison& comparison, bool headline,
                        const std::optional<std::pair<double, double>>& range)
        : p_(painter), c_(comparison), headline_(headline), range_(range),
          u_(painter.device() ? painter.device()->logicalDpiY() / 96.0 : 1.0),
          metrics_(painter.font(), painter.device()) {}

    BeforeAfterLayout run(const QRectF& area) {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing);
        p_.fillRect(area, Qt::white);
        prepare();
        // Replaces the full span prepare() has found, so it has to follow it; an empty or reversed
        // range is ignored. The value axis does not follow the zoom, as highest() goes through all
        // the points.
        if (range_ && range_->first < range_->second) {
            layout_.from = range_->first;
            layout_.to = range_->second;
        }
        double y = area.top();
        if (headline_)
            y = drawHeadline(area, y);
        y = drawLegend(area, y);
        layOut(area, y);
        if (layout_.isValid()) {
            // Back to front: the curves cover the bands and the reference line, the means cover
            // the curves, and the axes come last, over whatever reaches the plot's edge.
            drawGrid();
            drawBands();
            drawTimeAxis();
            drawReference();
            drawCurves();
            drawMeans();
            drawAxes();
        }
        if (!anyPoint())
            drawEmpty(area);
        p_.restore();
        return layout_;
    }

private:
    QPen pen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine) const {
        return chartPen(color, width, u_, style);
    }

    bool byDate() const { return layout_.alignment == Alignment::ByDate; }

    // Builds both sides and the horizontal span they share. By date the span joins those of the
    // two campaigns, while each band keeps to its own statistics' start and end; by week both the
    // axis and the bands take the whole week.
    void prepare() {
        layout_.alignment = c_.alignment();
        sides_ = {Side{&c_.before, true, BeforeColor, {}}, Side{&c_.after, false, AfterColor, {}}};
        bool first = true;
        for (Side& side : sides_) {
            const CampaignStatistics& s = side.campaign->statistics;
            if (byDate()) {
                side.pieces = datePieces(side.campaign->campaign);
                if (s.start.isValid() && s.end.isValid()) {
                    side.from = double(s.start.toMSecsSinceEpoch());
                    side.to = double(s.end.toMSecsSinceEpoch());
                }
                if (const auto span = campaignSpan(side.campaign->campaign)) {
                    const double from = double(span->from.toMSecsSinceEpoch());
                    const double to = double(span->to.toMSecsSinceEpoch());
                    // The first campaign with a span sets the bounds and the next one can only
                    // widen them; without the flag, the values layout_ started with would be mixed
                    // in.
                    layout_.from = first ? from : std::min(layout_.from, from);
                    layout_.to = first ? to : std::max(layout_.to, to);
                    first = false;
                }
            } else {
                side.pieces =
                    weekPieces(foldOntoWeek(side.campaign->campaign, side.campaign->kept));
                side.from = 0;
                side.to = HoursInWeek;
            }
        }
        if (!byDate()) {
            layout_.from = 0;
            // Equal bounds would make xOf() divide by zero. A lone period at 10:00 gets an axis
            // from 09:30 to 10:30.
            layout_.to = HoursInWeek;
        } else if (layout_.from >= layout_.to) {
            // One period alone: an hour around it.
            layout_.from -= HourMs / 2;
            layout_.to += HourMs / 2;
        }
    }

    bool anyPoint() const {
        return std::any_of(sides_.begin(), sides_.end(),
                           [](const Side& side) { return !side.pieces.isEmpty(); });
    }

    // Draws a text and keeps the box it took.
    void text(const QRectF& box, int flags, const QString& shown) {
        drawKeptText(p_, layout_.texts, box, flags, shown);
    }

    // Returns the ordinate where the legend starts. The sentence is measured in a box of
    // practically unlimited height, to learn how many lines it wraps onto, before it is drawn in a
    // box of that height.
    double drawHeadline(const QRectF& area, double y) {
        p_.save();
        QFont font = p_.font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.15);
        p_.setFont(font);
        p_.setPen(Ink);
        const QString sentence = c_.sentence();
        const QRectF box = p_.boundingRect(QRectF(area.left(), y, area.width(), 1e6),
                                           Qt::AlignLeft | Qt::TextWordWrap, sentence);
        text(QRectF(area.left(), y, area.width(), box.height()), Qt::AlignLeft | Qt::TextWordWrap,
             sentence);
        // Brings back the normal font, the one metrics_ was made for; the legend's widths would be
        // wrong in the larger bold one.
        p_.restore();
        return y + box.height() + metrics_.height() * 0.5;
    }

    QList<QList<LegendItem>> legendGroups() const {
        QList<QList<LegendItem>> groups;
        for (const Side& side : sides_) {
            const CampaignStatistics& s = side.campaign->statistics;
            groups << QList<LegendItem>{
                {LegendItem::Curve, side.color, comparedLabel(*side.campaign, side.before)},
                {LegendItem::Mean, side.color,
                 CampaignText::tr("moyenne %1").arg(formatResult(s))}};
        }
        groups << QList<LegendItem>{{LegendItem::Reference, ReferenceColor,
                                     CampaignText::tr("Niveau de référence (%1)")
                                         .arg(formatConcentration(c_.referenceLevel))}};
        return groups;
    }

    double swatchWidth() const { return 26 * u_; }
    double gap() const { return 16 * u_; }

    // Each campaign's items on a row of their own, wrapped where the chart is too narrow; the
    // rule of the alignment under them.
    double drawLegend(const QRectF& area, double y) {
        const double line = metrics_.height();
        for (const QList<LegendItem>& group : legendGroups()) {
            double x = area.left();
            for (const LegendItem& item : group) {
                const double room = area.right() - x - swatchWidth();
                const double wanted = metrics_.horizontalAdvance(item.text);
                // An item already at the left edge is never moved down, as the next row would give
                // it no more room; it is shortened with an ellipsis below instead.
                if (x > area.left() && wanted > room) {
                    x = area.left();
                    y += line * 1.2;
                }
                drawSwatch(QRectF(x, y + line / 2 - 5 * u_, 20 * u_, 10 * u_), item);
                x += swatchWidth();
                const QString shown =
                    metrics_.elidedText(item.text, Qt::ElideRight, std::max(0.0, area.right() - x));
                // Measured on the shortened text, so the next item starts after what is really
                // shown.
                const double width = metrics_.horizontalAdvance(shown);
                p_.setPen(Ink);
                text(QRectF(x, y, width + 2 * u_, line), Qt::AlignLeft | Qt::AlignVCenter, shown);
                x += width + gap();
            }
            y += line * 1.2;
        }
        p_.setPen(MutedInk);
        const QString rule = alignmentText(layout_.alignment);
        const QRectF box = p_.boundingRect(QRectF(area.left(), y, area.width(), 1e6),
                                           Qt::AlignLeft | Qt::TextWordWrap, rule);
        text(QRectF(area.left(), y, area.width(), box.height()), Qt::AlignLeft | Qt::TextWordWrap,
             rule);
        return y + box.height() + line * 0.4;
    }

    void drawSwatch(const QRectF& box, const LegendItem& item) {
        const double y = box.center().y();
        switch (item.kind) {
        case LegendItem::Curve:
            p_.setPen(pen(item.color, 1.4));
            p_.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            break;
        case LegendItem::Mean:
            p_.fillRect(box, bandColor(item.color));
            p_.setPen(pen(item.color, 2.4));
            p_.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            break;
        case LegendItem::Reference:
            p_.setPen(pen(item.color, 1.4, Qt::DashLine));
            p_.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            break;
        }
    }

    // About a fifth opaque (50 of 255), so the grid and the other campaign's band show through
    // where the bands overlap.
    static QColor bandColor(QColor color) {
        color.setAlpha(50);
        return color;
    }

    // The value the axis must reach, in Bq/m3: the greatest of the reference level, 10, the points
    // and the tops of the bands, plus 8 %. With a reference of 300, a peak of 250 and a mean of
    // 200 ± 40, it is 324. The floor of 10 keeps the axis from collapsing when the values are all
    // near zero.
    double highest() const {
        double highest = std::max(c_.referenceLevel, 10.0);
        for (const Side& side : sides_) {
            for (const QPolygonF& piece : side.pieces)
                for (const QPointF& point : piece)
                    highest = std::max(highest, point.y());
            const CampaignStatistics& s = side.campaign->statistics;
            if (side.band())
                highest = std::max(highest, *s.mean + *s.uncertainty);
        }
        return highest * 1.08;
    }

    void layOut(const QRectF& area, double y) {
        const double line = metrics_.height();
        // A line for the unit over the value axis.
        const double top = y + line * 1.6;
        // Leaves two lines of text under the plot, for the hours and the names of the days, and a
        // few pixels of spacing.
        const double bottom = area.bottom() - line * 2 - 10 * u_;
        // Kept at 1 or more, so that an area too small for the chart gives no zero or negative
        // height to the tick count.
        const double height = std::max(1.0, bottom - top);
        const double most = highest();
        // Asks for about one tick per 2.6 lines of text, and no fewer than 2: 390 pixels with
        // lines of 15 give 10.
        axis_ = valueAxis(most, std::max(2.0, height / (line * 2.6)), displayUnit());
        // Kept in Bq/m3 even when the labels are in another unit, because the points, bands and
        // reference level passed to yOf() are in Bq/m3.
        layout_.top = axis_.topBqPerM3();
        // The width of the last tick's label is passed on to set the room for the value labels, so
        // the axis must be chosen before the plot.
        layout_.plot = plotBetweenAxes(
            area, top, bottom, metrics_.horizontalAdvance(axis_.label(axis_.ticks)), metrics_, u_);
        QFont bold = p_.font();
        bold.setBold(true);
        p_.save();
        p_.setFont(bold);
        p_.setPen(Ink);
        text(QRectF(area.left(), top - line * 1.6, area.width(), line),
             Qt::AlignLeft | Qt::AlignVCenter, unitLabel(axis_.unit));
        p_.restore();
    }

    void drawGrid() {
        drawValueGrid(
            p_, layout_.texts, layout_.plot, axis_,
            [this](double value) { return layout_.yOf(value); }, u_, metrics_.height());
    }

    void drawTimeAxis() {
        if (byDate())
            drawDates();
        else
            drawWeek();
    }

    // The bounds go back from milliseconds held as doubles to times for the ticks, and the
    // function passed along turns each tick into an abscissa with the same xOf() as the curves.
    void drawDates() {
        drawTimeTicks(
            p_, layout_.texts, layout_.plot,
            {QDateTime::fromMSecsSinceEpoch(qint64(layout_.from), Qt::UTC),
             QDateTime::fromMSecsSinceEpoch(qint64(layout_.to), Qt::UTC)},
            [this](const QDateTime& time) { return layout_.xOf(double(time.toMSecsSinceEpoch())); },
            u_, metrics_);
    }

    // The days from Monday 00:00 to Sunday 24:00, each named under its middle; the hours 06:00,
    // 12:00 and 18:00 marked, and named as far as a day is wide enough: all three, or noon.
    void drawWeek() {
        const QRectF& plot = layout_.plot;
        const double line = metrics_.height();
        const double dayWidth = layout_.xOf(24) - layout_.xOf(0);
        const double hourLabel = metrics_.horizontalAdvance(QStringLiteral("00:00")) + 8 * u_;
        // The named hours stand a quarter of a day apart, so all three fit once a quarter holds a
        // label. With labels of 40 pixels, a day of 160 names all three, one of 80 to 160 only
        // noon, and a narrower one none.
        const bool allNamed = dayWidth >= 4 * hourLabel;
        const bool hoursNamed = dayWidth >= 2 * hourLabel;
        // A zoom shows part of the week: what lies beyond the plot is left out.
        const auto inside = [&plot](double x) {
            // Half a pixel of tolerance keeps the midnights at the very edges, which rounding
            // could put just outside.
            return x >= plot.left() - 0.5 && x <= plot.right() + 0.5;
        };
        for (int day = 0; day <= 7; ++day) {
            const double x = layout_.xOf(day * 24);
            if (inside(x)) {
                p_.setPen(pen(MidnightColor, 1));
                p_.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom() + 4 * u_));
            }
            // The eighth turn only draws the midnight that closes Sunday; there is no day after it
            // to name.
            if (day == 7)
                break;
            for (const int hour : {6, 12, 18}) {
                const double at = layout_.xOf(day * 24 + hour);
                if (!inside(at))
                    continue;
                p_.setPen(pen(GridColor, 1));
                p_.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom() + 2 * u_));
                if (!allNamed && !(hoursNamed && hour == 12))
                    continue;
                p_.setPen(MutedInk);
                text(QRectF(at - hourLabel / 2, plot.bottom() + 5 * u_, hourLabel, line),
                     Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
            }
            // The name under the part of the day shown, when it holds it.
            const double left = std::max(x, plot.left());
            const double right = std::min(x + dayWidth, plot.right());
            // Also passes over the days wholly outside a zoom, for which right - left is negative.
            if (right - left < metrics_.horizontalAdvance(weekdayName(day)))
                continue;
            p_.setPen(Ink);
            // The name goes one line lower when hours are named, so that it does not run into
            // them.
            text(QRectF(left, plot.bottom() + 5 * u_ + (hoursNamed ? line : 0), right - left, line),
                 Qt::AlignHCenter | Qt::AlignTop, weekdayName(day));
        }
    }

    QPolygonF mapped(const QPolygonF& piece) const {
        QPolygonF points;
        points.reserve(piece.size());
        for (const QPointF& point : piece)
            points << QPointF(layout_.xOf(point.x()), layout_.yOf(point.y()));
        return points;
    }

    void drawBands() {
        p_.save();
        // With a zoom, a band can start or end beyond the plot, and would otherwise spill over the
        // labels and margins.
        p_.setClipRect(layout_.plot);
        for (const Side& side : sides_) {
            if (!side.band())
                continue;
            const CampaignStatistics& s = side.campaign->statistics;
            // A concentration cannot be below zero: a mean of 20 ± 30 gives a band from 0 to 50.
            const double low = std::max(0.0, *s.mean - *s.uncertainty);
            p_.fillRect(
                QRectF(QPointF(layout_.xOf(side.from), layout_.yOf(*s.mean + *s.uncertainty)),
                       QPointF(layout_.xOf(side.to), layout_.yOf(low))),
                bandColor(side.color));
        }
        p_.restore();
    }

    // Needs no clipping: highest() starts from the reference level, and the line goes from one
    // edge of the plot to the other.
    void drawReference() {
        const double y = layout_.yOf(c_.referenceLevel);
        p_.setPen(pen(ReferenceColor, 1.4, Qt::DashLine));
        p_.drawLine(QPointF(layout_.plot.left(), y), QPointF(layout_.plot.right(), y));
    }

    void drawCurves() {
        p_.save();
        // The clip reaches slightly above the plot, so that a line along its top keeps its full
        // thickness.
        p_.setClipRect(layout_.plot.adjusted(0, -2 * u_, 0, 0));
        for (const Side& side : sides_) {
            QColor color = side.color;
            color.setAlpha(190);
            p_.setPen(pen(color, 1.3));
            p_.setBrush(color);
            for (const QPolygonF& piece : side.pieces) {
                const QPolygonF points = mapped(piece);
                // A polyline of one point draws nothing, so a period isolated between two gaps is
                // shown as a dot; the brush set above fills it.
                if (points.size() == 1)
                    p_.drawEllipse(points.first(), 2 * u_, 2 * u_);
                else
                    p_.drawPolyline(points);
            }
        }
        p_.restore();
    }

    // Drawn only for a side that has a band, and over the same abscissae, so that a line and its
    // band begin and end together.
    void drawMeans() {
        p_.save();
        p_.setClipRect(layout_.plot);
        for (const Side& side : sides_) {
            if (!side.band())
                continue;
            const double y = layout_.yOf(*side.campaign->statistics.mean);
            p_.setPen(pen(side.color, 2.4));
            p_.drawLine(QPointF(layout_.xOf(side.from), y), QPointF(layout_.xOf(side.to), y));
        }
        p_.restore();
    }

    void drawAxes() {
        const QRectF& plot = layout_.plot;
        p_.setPen(pen(AxisColor, 1));
        p_.drawLine(plot.topLeft(), plot.bottomLeft());
        p_.drawLine(plot.bottomLeft(), plot.bottomRight());
    }

    // Centred in the plot when there is one, otherwise in the whole area, since the layout may not
    // have left room for a plot.
    void drawEmpty(const QRectF& area) {
        p_.setPen(MutedInk);
        text(layout_.isValid() ? layout_.plot : area, Qt::AlignCenter,
             CampaignText::tr("Aucune mesure à afficher"));
    }

    QPainter& p_;
    const Comparison& c_;
    const bool headline_;
    const std::optional<std::pair<double, double>> range_;
    const double u_;
    const QFontMetricsF metrics_;
    BeforeAfterLayout layout_;
    QList<Side> sides_;
    ValueAxis axis_;
};

} // namespace

// Linear between the plot's edges, and beyond them for abscissae outside the range, hence the
// clipping; from and to must differ. With a plot starting at 60 and 840 wide, over a week, hour 24
// falls at 60 + 840 * 24 / 168 = 180.
double BeforeAfterLayout::xOf(double abscissa) const {
    return plot.left() + plot.width() * (abscissa - from) / (to - from);
}

// Ordinates grow downwards, so the value is taken off the bottom; top must not be zero. With the
// bottom at 400, a height of 300 and a top of 300 Bq/m3, 100 Bq/m3 falls at 300.
double BeforeAfterLayout::yOf(double bqPerM3) const {
    return plot.bottom() - plot.height() * bqPerM3 / top;
}

BeforeAfterLayout BeforeAfterChart::paint(QPainter& painter, const QRectF& area,
                                          const Comparison& comparison, bool headline,
                                          const std::optional<std::pair<double, double>>& range) {
    return BeforeAfterPainting(painter, comparison, headline, range).run(area);
}

// Chooses between dates and week as prepare() does, and must keep doing so for the points to match
// the drawn curves. They are in abscissae and Bq/m3, not in pixels, and no zoom is applied.
QList<QPolygonF> beforeAfterPoints(const Comparison& comparison, bool before) {
    const ComparedCampaign& side = before ? comparison.before : comparison.after;
    if (comparison.alignment() == Alignment::ByDate)
        return datePieces(side.campaign);
    return weekPieces(foldOntoWeek(side.campaign, side.kept));
}

} // namespace nivalis
