/*
 * Draws a campaign's concentration over time with any QPainter, on a screen or a page, and
 * converts between positions and times. Each call of ChartRenderer::paint makes one Painting,
 * which first fixes the time shown, the plot rectangle and the value scale in a ChartLayout; the
 * later steps place their marks through that layout's xOf and yOf. They paint over one another, so
 * their order decides what lies on top. The layout is returned so that a caller can turn a
 * position back into a time with timeAt and look up the period there with nearestMeasurement.
 */
#include "campaign/chart.h"

#include "campaign/campaigntext.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace nivalis {

namespace {

const QColor Ink(0x2d, 0x34, 0x3e);
const QColor MutedInk(0x5f, 0x6b, 0x7a);
const QColor GridColor(0xe4, 0xe8, 0xee);
const QColor MidnightColor(0xc9, 0xd0, 0xda);
const QColor AxisColor(0x8a, 0x94, 0xa3);
// The same red, green and blue are written out again, with a low alpha, for the highlighted time
// and the area under the curve: a change here needs the same change there.
const QColor SeriesColor(0x1d, 0x6f, 0xb8);
const QColor AboveColor(0xc6, 0x28, 0x28);
const QColor ShockColor(0xf2, 0x99, 0x0a);
const QColor FaultColor(0x7c, 0x4d, 0xd8);

// 1, 2 or 5 times a power of ten, at least rough.
double niceStep(double rough) {
    // For 37 the magnitude is 10 and the candidates are 10, 20 and 50, so the step is 50; for 70
    // none of them is enough and the step is 100. The argument must be above zero for its
    // logarithm to exist.
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= rough)
            return factor * magnitude;
    }
    return 10 * magnitude;
}

struct TimeTick {
    QDateTime time;
    QString label;
    QString context; // the date (or year) under the label where it changes
    // True for a tick at midnight, whose line is drawn darker than the others.
    bool major = false;
};

constexpr qint64 Day = 24 * 3600;
constexpr qint64 Monday = 4 * Day; // 5 January 1970, the first Monday after the epoch

// Steps of whole seconds, then of months.
const qint64 SecondSteps[] = {300,      600,       900, 1800,    3600,    2 * 3600, 3 * 3600,
                              6 * 3600, 12 * 3600, Day, 2 * Day, 7 * Day, 14 * Day};
// Both lists must stay in ascending order, as timeTicks takes the first step that fits. The 12
// must stay last, since it is accepted whether it fits or not.
const int MonthSteps[] = {1, 2, 3, 6, 12};

QList<QDateTime> secondTicks(const TimeRange& shown, qint64 step) {
    // Whole weeks begin on Mondays; shorter steps on midnight, held in UTC like the times.
    const qint64 origin = step % (7 * Day) == 0 ? Monday : 0;
    const qint64 from = shown.from.toSecsSinceEpoch() - origin;
    // Rounds up to the first tick at or after the start. With a step of 3600, 5000 gives 1 + 1
    // steps, so 7200. Before the origin the division already rounds up towards zero: -5000 gives
    // -1 step, so -3600, and the remainder, being negative, adds nothing.
    qint64 tick = (from / step + (from % step > 0 ? 1 : 0)) * step + origin;
    QList<QDateTime> ticks;
    for (; tick <= shown.to.toSecsSinceEpoch(); tick += step)
        ticks << QDateTime::fromSecsSinceEpoch(tick, Qt::UTC);
    return ticks;
}

QList<QDateTime> monthTicks(const TimeRange& shown, int months) {
    // Counted from 1 January of the first year, not from the first month shown, so that steps of
    // three months fall on January, April, July and October wherever the time shown begins. Ticks
    // before that time are passed over below.
    QDate day(shown.from.date().year(), 1, 1);
    QList<QDateTime> ticks;
    for (; QDateTime(day, QTime(0, 0), Qt::UTC) <= shown.to; day = day.addMonths(months)) {
        const QDateTime tick(day, QTime(0, 0), Qt::UTC);
        if (tick >= shown.from)
            ticks << tick;
    }
    return ticks;
}

// Ticks at a round step, as many as the width holds labels of labelWidth.
QList<TimeTick> timeTicks(const TimeRange& shown, double width, double labelWidth) {
    const double seconds = double(shown.from.secsTo(shown.to));
    // At least one label, so that a very narrow plot still leads to a step.
    const double room = std::max(1.0, width / labelWidth);
    QList<QDateTime> times;
    bool daily = false;
    for (const qint64 step : SecondSteps) {
        // Two weeks with room for 10 labels: 12 hours would give 28 ticks and a day 14, so the
        // step is two days, with 7.
        if (seconds / double(step) <= room) {
            times = secondTicks(shown, step);
            daily = step >= Day;
            break;
        }
    }
    // Reached when even 14 days are too short a step, and also when the step that fits has no tick
    // within a very short time shown. In that second case the months may give none either, and the
    // list stays empty.
    if (times.isEmpty()) {
        daily = true;
        for (const int months : MonthSteps) {
            // Three years with room for 10 labels: steps of 1, 2 and 3 months give about 35, 18
            // and 12 ticks, so 6 months is taken, with about 6.
            if (seconds / (31.0 * Day * months) <= room || months == 12) {
                times = monthTicks(shown, months);
                break;
            }
        }
    }
    QList<TimeTick> ticks;
    QDate previous;
    for (const QDateTime& time : times) {
        TimeTick tick{time, {}, {}, time.time() == QTime(0, 0)};
        const QDate date = time.date();
        if (daily) {
            tick.label = time.toString(QStringLiteral("dd/MM"));
            if (!previous.isValid() || previous.year() != date.year())
                tick.context = QString::number(date.year());
        } else {
            tick.label = time.toString(QStringLiteral("HH:mm"));
            // The first tick compares with an invalid date, so it always carries its own date.
            if (previous != date)
                tick.context = time.toString(QStringLiteral("dd/MM/yyyy"));
        }
        previous = date;
        ticks << tick;
    }
    return ticks;
}

// The periods in time order, as their index in the campaign.
QList<int> chronological(const Campaign& campaign) {
    // Indexes are sorted instead of the periods, as the campaign is not to be changed. The stable
    // sort keeps periods with the same time stamp in the campaign's order.
    QList<int> order(campaign.measurements.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&campaign](int a, int b) {
        return campaign.measurements.at(a).time < campaign.measurements.at(b).time;
    });
    return order;
}

// One drawing of the chart.
class Painting {
public:
    // One u_ is 1/96 of an inch on the device, so that lines and marks keep their size from screen
    // to page: at 192 dots per inch u_ is 2 and a pen of 1.6 is 3.2 wide. A painter without a
    // device counts as 96.
    Painting(QPainter& painter, const Campaign& campaign, const ChartOptions& options)
        : p_(painter), campaign_(campaign), options_(options),
          u_(painter.device() ? painter.device()->logicalDpiY() / 96.0 : 1.0),
          metrics_(painter.font(), painter.device()), period_(periodOf(campaign)) {}

    ChartLayout run(const QRectF& area, const std::optional<TimeRange>& range) {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing);
        p_.fillRect(area, Qt::white);
        // Must come before the other steps, which read the time shown, the plot and the value
        // scale from it.
        layOut(area, range);
        // An area too small for a plot, or a campaign with no time to show, still gets its legend
        // and, where it applies, the text for an empty chart.
        if (layout_.isValid()) {
            drawBands();
            drawGrid();
            drawReference();
            drawSeries();
            drawAxes();
        }
        drawLegend(area);
        if (!anyShown())
            drawEmpty();
        p_.restore();
        return layout_;
    }

private:
    QPen pen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine) const {
        QPen pen(color, width * u_, style);
        // Flat caps end a dash at its own length; Qt's default square cap would lengthen it into
        // the gap.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }

    // Read from the header once a drawing, not once a period.
    static std::optional<qint64> periodOf(const Campaign& campaign) {
        const auto minutes = campaign.periodMinutes();
        return minutes ? std::optional<qint64>(qint64(*minutes) * 60) : std::nullopt;
    }
    std::optional<qint64> periodSeconds() const { return period_; }

    TimeRange shownTime(const std::optional<TimeRange>& range) const {
        TimeRange shown = range ? *range : campaignSpan(campaign_).value_or(TimeRange{});
        // A time shown of no length, as with a single period, would make xOf divide by zero. It is
        // widened by half a period on each side: a 60-minute period stamped 10:00 is shown from
        // 09:30 to 10:30. Without a known period an hour is assumed.
        if (shown.from.isValid() && shown.from >= shown.to) {
            const qint64 half = periodSeconds().value_or(3600) / 2;
            shown = {shown.from.addSecs(-half), shown.to.addSecs(half)};
        }
        return shown;
    }

    double highestShown(const TimeRange& shown) const {
        // Only the periods in the time shown count, so the value scale follows a zoom. With none
        // it stays 0 and layOut's own minimum applies.
        double highest = 0;
        for (const Measurement& m : campaign_.measurements) {
            if (m.concentration && shown.contains(m.time))
                highest = std::max(highest, double(*m.concentration));
        }
        return highest;
    }

    void layOut(const QRectF& area, const std::optional<TimeRange>& range) {
        layout_.shown = shownTime(range);
        const double line = metrics_.height();
        // Room above for the legend, and below for the two rows of time labels.
        const double top = area.top() + line * 2.2;
        const double bottom = area.bottom() - line * 2 - 10 * u_;
        const double height = std::max(1.0, bottom - top);
        // The reference level is counted in so that its line has a place on the scale even above a
        // low curve, and the 10 keeps the scale from shrinking to nothing. The 1.08 leaves some
        // air over the highest point.
        const double highest =
            std::max({highestShown(layout_.shown), options_.referenceLevel, 10.0}) * 1.08;
        // About one grid line for each 2.6 text heights. With a highest value of 300, raised to
        // 324, and room for 8 lines, the rough step is 40.5, the step 50 and the top 350.
        valueStep_ = niceStep(highest / std::max(2.0, height / (line * 2.6)));
        layout_.top = std::ceil(highest / valueStep_) * valueStep_;
        const double valueWidth = metrics_.horizontalAdvance(QString::number(qint64(layout_.top)));
        const double labelWidth = metrics_.horizontalAdvance(QStringLiteral("00/00/0000"));
        // Wide enough for the longest value label, and for half a time label centred on the left
        // edge.
        const double left = area.left() + std::max(valueWidth + 12 * u_, labelWidth / 2);
        // Room for half the last time label beyond the plot.
        const double right = area.right() - std::max(14 * u_, labelWidth / 2 + 6 * u_);
        // In a narrow area the right edge is held at the left one: the plot then has no width,
        // which makes it invalid, rather than a negative one.
        layout_.plot = QRectF(QPointF(left, top), QPointF(std::max(left, right), bottom));
    }

    bool anyShown() const {
        return std::any_of(campaign_.measurements.cbegin(), campaign_.measurements.cend(),
                           [this](const Measurement& m) {
                               return m.concentration && layout_.shown.contains(m.time);
                           });
    }

    // A flagged period (its time stamp less one period to its time stamp), at least 2 units
    // wide so that one period of a two-week campaign still shows.
    QRectF periodBand(const Measurement& m) const {
        const QRectF& plot = layout_.plot;
        // Without a known period the band begins and ends at the time stamp, and gets its width
        // from the minimum below.
        const QDateTime begin = m.time.addSecs(-periodSeconds().value_or(0));
        double x0 = std::max(plot.left(), layout_.xOf(begin));
        double x1 = std::min(plot.right(), layout_.xOf(m.time));
        if (x1 - x0 < 2 * u_) {
            const double middle = (x0 + x1) / 2;
            x0 = middle - u_;
            x1 = middle + u_;
        }
        return QRectF(QPointF(x0, plot.top()), QPointF(x1, plot.bottom()));
    }

    void drawBands() {
        const QRectF& plot = layout_.plot;
        if (options_.highlight) {
            const double x0 = std::max(plot.left(), layout_.xOf(options_.highlight->from));
            const double x1 = std::min(plot.right(), layout_.xOf(options_.highlight->to));
            if (x1 > x0)
                p_.fillRect(QRectF(x0, plot.top(), x1 - x0, plot.height()),
                            QColor(0x1d, 0x6f, 0xb8, 30));
        }
        // Clipped because a mark, or a band widened to its minimum, can reach past the plot's
        // edges.
        p_.save();
        p_.setClipRect(plot);
        for (const Measurement& m : campaign_.measurements) {
            // A period is passed over only if it ended before the time shown or began after it;
            // one that is partly in view keeps its band.
            if (m.time < layout_.shown.from ||
                m.time.addSecs(-periodSeconds().value_or(0)) > layout_.shown.to)
                continue;
            // A period with both flags gets both bands, the shock's on top.
            if (m.batteryFault)
                drawFlag(periodBand(m), FaultColor, false);
            if (m.shock)
                drawFlag(periodBand(m), ShockColor, true);
        }
        p_.restore();
    }

    // A light band over the period and a mark at the top edge: a triangle for a shock, a bar
    // for a battery fault.
    void drawFlag(const QRectF& band, QColor color, bool shock) {
        QColor light = color;
        light.setAlpha(shock ? 60 : 45);
        p_.fillRect(band, light);
        const double size = 5 * u_;
        const double x = band.center().x();
        const double y = band.top();
        p_.setPen(Qt::NoPen);
        p_.setBrush(color);
        if (shock)
            p_.drawPolygon(QPolygonF{{x - size, y}, {x + size, y}, {x, y + size * 1.6}});
        else
            p_.drawRect(QRectF(x - size * 0.6, y, size * 1.2, size * 1.2));
    }

    void drawGrid() {
        const QRectF& plot = layout_.plot;
        // The values are summed step by step, so the last may miss the top by a rounding error.
        // Half a step of tolerance still draws that line without adding one more.
        for (double value = 0; value <= layout_.top + valueStep_ / 2; value += valueStep_) {
            const double y = layout_.yOf(value);
            p_.setPen(pen(value == 0 ? AxisColor : GridColor, 1));
            p_.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            p_.setPen(MutedInk);
            // The box is far wider than a value and ends 6 units left of the plot; the text is
            // aligned to its right, so it needs no measuring.
            const QRectF label(plot.left() - 200 * u_ - 6 * u_, y - metrics_.height() / 2, 200 * u_,
                               metrics_.height());
            p_.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(qint64(value)));
        }
        const double labelWidth =
            metrics_.horizontalAdvance(QStringLiteral("00/00/0000")) + 14 * u_;
        const double line = metrics_.height();
        // The boxes have the width of a full date but the first row holds only short labels, so
        // ticks may stand closer than a box is wide. Full dates come in the second row, only where
        // the day changes.
        for (const TimeTick& tick : timeTicks(layout_.shown, plot.width(), labelWidth * 0.62)) {
            const double x = layout_.xOf(tick.time);
            p_.setPen(pen(tick.major ? MidnightColor : GridColor, 1));
            p_.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom() + 4 * u_));
            p_.setPen(MutedInk);
            const QRectF first(x - labelWidth / 2, plot.bottom() + 5 * u_, labelWidth, line);
            p_.drawText(first, Qt::AlignHCenter | Qt::AlignTop, tick.label);
            if (!tick.context.isEmpty()) {
                p_.setPen(Ink);
                p_.drawText(first.translated(0, line), Qt::AlignHCenter | Qt::AlignTop,
                            tick.context);
            }
        }
    }

    void drawReference() {
        const QRectF& plot = layout_.plot;
        // For a level from zero up the line lies within the plot, as layOut counts the level in
        // the top value.
        const double y = layout_.yOf(options_.referenceLevel);
        p_.setPen(pen(AboveColor, 1.4, Qt::DashLine));
        p_.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    // The curve in pieces: a piece ends where the next time stamp is more than one period
    // later (the instrument stopped or lost records) or a period has no concentration.
    QList<QPolygonF> pieces() const {
        const auto period = periodSeconds();
        QList<QPolygonF> result;
        QPolygonF current;
        QDateTime last;
        const QList<int> order = chronological(campaign_);
        // The iterators point into order, which must therefore live as long as the loop.
        const auto [first, end] = shownSpan(order);
        for (auto it = first; it != end; ++it) {
            const Measurement& m = campaign_.measurements.at(*it);
            // With a 60-minute period, 10:00 and 11:00 are joined but 11:00 and 13:00 are not. Two
            // periods with the same time stamp are not joined either, and without a known period
            // each point becomes a piece of its own.
            const bool jump = last.isValid() && (!period || last.secsTo(m.time) > *period ||
                                                 last.secsTo(m.time) <= 0);
            if ((jump || !m.concentration) && !current.isEmpty()) {
                result << thinned(current);
                current.clear();
            }
            last = m.time;
            if (m.concentration)
                current << QPointF(layout_.xOf(m.time), layout_.yOf(double(*m.concentration)));
        }
        if (!current.isEmpty())
            result << thinned(current);
        return result;
    }

    // The periods of the time shown in chronological order, with the one just before and the
    // one just after so that the curve runs to the edges of the plot.
    std::pair<QList<int>::const_iterator, QList<int>::const_iterator>
    shownSpan(const QList<int>& order) const {
        // Both searches need the order sorted by time. The first finds the first period not before
        // the start, the second the first one after the end; each bound then moves out by one
        // where there is a neighbour.
        const auto& periods = campaign_.measurements;
        auto first = std::lower_bound(
            order.cbegin(), order.cend(), layout_.shown.from,
            [&periods](int index, const QDateTime& time) { return periods.at(index).time < time; });
        auto end = std::upper_bound(
            first, order.cend(), layout_.shown.to,
            [&periods](const QDateTime& time, int index) { return time < periods.at(index).time; });
        if (first != order.cbegin())
            --first;
        if (end != order.cend())
            ++end;
        return {first, end};
    }

    // Many periods to a column of device pixels: the first, the lowest, the highest and the
    // last of each column draw the same curve with four points at most a column.
    static QPolygonF thinned(const QPolygonF& piece) {
        if (piece.size() < 8)
            return piece;
        QPolygonF result;
        for (qsizetype i = 0; i < piece.size();) {
            // Relies on x never going back within a piece, which the chronological order gives:
            // the points of a column then follow one another.
            const double column = std::floor(piece.at(i).x());
            qsizetype low = i;
            qsizetype high = i;
            qsizetype j = i;
            for (; j < piece.size() && std::floor(piece.at(j).x()) == column; ++j) {
                // Painter coordinates grow downwards, so the smallest y, kept as low, is the
                // highest concentration of the column.
                if (piece.at(j).y() < piece.at(low).y())
                    low = j;
                if (piece.at(j).y() > piece.at(high).y())
                    high = j;
            }
            std::array<qsizetype, 4> kept{i, low, high, j - 1};
            // Sorting puts the four back in time order and brings together a point kept twice. A
            // column from 5 to 9 with its lowest y at 9 and its highest at 5 gives 5, 5, 9, 9, and
            // the points 5 and 9 are drawn.
            std::sort(kept.begin(), kept.end());
            for (qsizetype k = 0; k < 4; ++k)
                if (k == 0 || kept.at(k) != kept.at(k - 1))
                    result << piece.at(kept.at(k));
            i = j;
        }
        return result;
    }

    void drawSeries() {
        const QRectF& plot = layout_.plot;
        const QList<QPolygonF> curve = pieces();
        const double reference =
            std::clamp(layout_.yOf(options_.referenceLevel), plot.top(), plot.bottom());
        p_.save();
        // Open by 2 units at the top so that a stroke running along the upper edge keeps its full
        // width.
        p_.setClipRect(plot.adjusted(0, -2 * u_, 0, 0));
        // The stroke covers the area's upper edge: the area needs no smoothing, which costs most
        // where the curve swings from period to period.
        p_.setRenderHint(QPainter::Antialiasing, false);
        for (const QPolygonF& piece : curve) {
            // The piece is closed straight down to the bottom of the plot, so a gap in the curve
            // is a gap in the area too.
            QPolygonF area = piece;
            area << QPointF(piece.last().x(), plot.bottom())
                 << QPointF(piece.first().x(), plot.bottom());
            p_.setPen(Qt::NoPen);
            p_.setBrush(QColor(0x1d, 0x6f, 0xb8, 28));
            p_.drawPolygon(area);
        }
        p_.setRenderHint(QPainter::Antialiasing);
        // Above the reference level the curve turns red.
        const QRectF above(plot.left(), plot.top() - 2 * u_, plot.width(),
                           reference - plot.top() + 2 * u_);
        const QRectF below(plot.left(), reference, plot.width(), plot.bottom() - reference);
        // The whole curve is drawn twice, cut each time at the reference level, so a segment that
        // crosses the level changes colour exactly there without being split. Each clip replaces
        // the one before, which is why both rectangles have the plot's own left and right edges.
        for (const auto& [clip, color] :
             {std::pair{below, SeriesColor}, std::pair{above, AboveColor}}) {
            p_.setClipRect(clip);
            p_.setPen(seriesPen(color, curve));
            p_.setBrush(color);
            for (const QPolygonF& piece : curve) {
                // A piece of one point has no line to draw and would not show, so it becomes a
                // dot.
                if (piece.size() == 1)
                    p_.drawEllipse(piece.first(), 2 * u_, 2 * u_);
                else
                    p_.drawPolyline(piece);
            }
        }
        p_.restore();
    }

    // On screen, where the periods lie closer than two pixels apart, a hairline draws the curve
    // ten times faster than a wide pen, whose round joins Qt strokes one by one; at that density
    // the two look alike. Printed pages keep the wide pen, a hairline being too thin on paper.
    QPen seriesPen(const QColor& color, const QList<QPolygonF>& curve) const {
        qsizetype points = 0;
        for (const QPolygonF& piece : curve)
            points += piece.size();
        const bool screen = p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::Raster;
        // The points are counted after thinning: on a plot 800 pixels wide the hairline starts at
        // 400 of them.
        if (!screen || points < layout_.plot.width() / 2)
            return pen(color, 1.6);
        QPen hairline(color, 1);
        hairline.setCosmetic(true);
        return hairline;
    }

    void drawAxes() {
        const QRectF& plot = layout_.plot;
        p_.setPen(pen(AxisColor, 1));
        // Drawn after the series so that the area and the curve do not cover the axes.
        p_.drawLine(plot.topLeft(), plot.bottomLeft());
        p_.drawLine(plot.bottomLeft(), plot.bottomRight());
    }

    struct LegendItem {
        QString text;
        // The numbers must match the cases of drawSwatch, which gives any value other than 0, 1
        // and 2 the colour of a battery fault.
        int kind; // 0 curve, 1 reference, 2 shock, 3 battery fault
    };

    void drawLegend(const QRectF& area) {
        const double line = metrics_.height();
        p_.setPen(Ink);
        QFont bold = p_.font();
        bold.setBold(true);
        p_.save();
        p_.setFont(bold);
        p_.drawText(QRectF(area.left(), area.top(), area.width() / 4, line * 1.6),
                    Qt::AlignLeft | Qt::AlignVCenter, CampaignText::tr("Bq/m³"));
        p_.restore();

        QList<LegendItem> items{{CampaignText::tr("Concentration par période"), 0},
                                {CampaignText::tr("Niveau de référence (%1)")
                                     .arg(formatConcentration(options_.referenceLevel)),
                                 1}};
        // Looked for in the whole campaign, not only in the time shown, so the legend does not
        // change as the user zooms.
        const bool shocks =
            std::any_of(campaign_.measurements.cbegin(), campaign_.measurements.cend(),
                        [](const Measurement& m) { return m.shock; });
        const bool faults =
            std::any_of(campaign_.measurements.cbegin(), campaign_.measurements.cend(),
                        [](const Measurement& m) { return m.batteryFault; });
        if (shocks)
            items << LegendItem{CampaignText::tr("Choc"), 2};
        if (faults)
            items << LegendItem{CampaignText::tr("Défaut pile"), 3};

        const double swatch = 20 * u_;
        const double gap = 16 * u_;
        double width = 0;
        for (const LegendItem& item : items)
            width += swatch + 6 * u_ + metrics_.horizontalAdvance(item.text) + gap;
        // The metrics are those of the regular font while the title is drawn in bold; the 1.2
        // allows for its greater width.
        const double title = metrics_.horizontalAdvance(CampaignText::tr("Bq/m³")) * 1.2;
        // Set against the right edge, but never further left than the end of the title: in a
        // narrow area the legend gives way on the right.
        double x = std::max(area.left() + title + gap, area.right() - width);
        const double y = area.top() + line * 0.8;
        for (const LegendItem& item : items) {
            drawSwatch(QRectF(x, y - 5 * u_, swatch, 10 * u_), item.kind);
            x += swatch + 6 * u_;
            p_.setPen(Ink);
            const double textWidth = metrics_.horizontalAdvance(item.text);
            p_.drawText(QRectF(x, y - line / 2, textWidth + 2 * u_, line),
                        Qt::AlignLeft | Qt::AlignVCenter, item.text);
            x += textWidth + gap;
        }
    }

    void drawSwatch(const QRectF& box, int kind) {
        const double y = box.center().y();
        switch (kind) {
        case 0:
            p_.setPen(pen(SeriesColor, 2));
            p_.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            break;
        case 1:
            p_.setPen(pen(AboveColor, 1.4, Qt::DashLine));
            p_.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            break;
        default: {
            QColor color = kind == 2 ? ShockColor : FaultColor;
            color.setAlpha(110);
            p_.fillRect(box.adjusted(4 * u_, 0, -4 * u_, 0), color);
        }
        }
    }

    void drawEmpty() {
        p_.setPen(MutedInk);
        // Without a valid plot the text is centred in the painter's whole viewport.
        const QRectF where = layout_.plot.isValid() ? layout_.plot : p_.viewport();
        p_.drawText(where, Qt::AlignCenter, CampaignText::tr("Aucune mesure à afficher"));
    }

    QPainter& p_;
    // The campaign and the options are held by reference, so a Painting must not outlive the call
    // that made it.
    const Campaign& campaign_;
    const ChartOptions& options_;
    const double u_;
    const QFontMetricsF metrics_;
    // In seconds; empty when the campaign has no usable period, which is one from 1 minute to 24
    // hours.
    const std::optional<qint64> period_;
    ChartLayout layout_;
    double valueStep_ = 1;
};

} // namespace

// A time outside the one shown gives a position outside the plot, which the curve's neighbouring
// points rely on. With 00:00 to 24:00 shown over 480 pixels from x = 100, 06:00 lies at 220. The
// time shown must have a length.
double ChartLayout::xOf(const QDateTime& time) const {
    const double span = double(shown.from.msecsTo(shown.to));
    return plot.left() + plot.width() * double(shown.from.msecsTo(time)) / span;
}

double ChartLayout::yOf(double bqPerM3) const {
    // Subtracted from the bottom as y grows downwards: with a top of 350 on a plot 700 high, 100
    // Bq/m³ lies 200 above the bottom.
    return plot.bottom() - plot.height() * bqPerM3 / top;
}

// The inverse of xOf, to the nearest millisecond. A position beside the plot gives a time outside
// the one shown, and the plot must have a width.
QDateTime ChartLayout::timeAt(double x) const {
    const double span = double(shown.from.msecsTo(shown.to));
    return shown.from.addMSecs(qint64(std::llround((x - plot.left()) / plot.width() * span)));
}

ChartLayout ChartRenderer::paint(QPainter& painter, const QRectF& area, const Campaign& campaign,
                                 const std::optional<TimeRange>& range,
                                 const ChartOptions& options) {
    return Painting(painter, campaign, options).run(area, range);
}

// Gives an index into the campaign's measurements, or -1 when no period in the time shown has a
// concentration. It goes through the whole list, so the periods need not be in time order. At
// equal distances, as at 10:30 between 10:00 and 11:00, the one that comes first in the list is
// kept.
int nearestMeasurement(const Campaign& campaign, const TimeRange& shown, const QDateTime& time) {
    int nearest = -1;
    qint64 distance = 0;
    for (int i = 0; i < campaign.measurements.size(); ++i) {
        const Measurement& m = campaign.measurements.at(i);
        if (!m.concentration || !shown.contains(m.time))
            continue;
        const qint64 d = std::abs(m.time.msecsTo(time));
        if (nearest < 0 || d < distance) {
            nearest = i;
            distance = d;
        }
    }
    return nearest;
}

} // namespace nivalis
