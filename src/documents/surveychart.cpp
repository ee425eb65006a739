/*
 * Turns a survey's rooms into one chart of concentration against time. A series is built once from
 * the survey, with sorted points, marks where a line must break and the whole time span; each
 * paint then reads it through a short-lived painting object. That object works in a fixed order:
 * the legend first, because its height decides where the plot begins, then the time window and
 * value scale, then grid, lines, reference level and axes. The layout it fills on the way is
 * shared by those steps and handed back to the caller. Lines go either into one image on screen or
 * through simplified polylines.
 */
#include "documents/surveychart.h"

#include "figures/campaigntext.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace nivalis {

namespace {

const QColor Ink(0x2d, 0x34, 0x3e);
const QColor AxisColor(0x8a, 0x94, 0xa3);
const QColor ReferenceColor(0xc6, 0x28, 0x28);

// Ten colours that stay apart on screen and on paper.
const std::array<QColor, 10> Palette{QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e),
                                     QColor(0x2c, 0xa0, 0x2c), QColor(0x94, 0x67, 0xbd),
                                     QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2),
                                     QColor(0x7f, 0x7f, 0x7f), QColor(0xbc, 0xbd, 0x22),
                                     QColor(0x17, 0xbe, 0xcf), QColor(0x39, 0x3b, 0x79)};

// In seconds, for addSecs; the points themselves are in milliseconds.
constexpr qint64 Hour = 3600;

class SurveyPainting {
public:
    // Font and device are read here once: u_ is 1 at 96 dpi and grows with the device, so at 1200
    // dpi a length of 2 * u_ is 25 units. Change the painter's font before building this object,
    // not after.
    SurveyPainting(QPainter& painter, const SurveyChartSeries& series, double referenceLevel)
        : p_(painter), series_(series), reference_(referenceLevel),
          u_(painter.device() ? painter.device()->logicalDpiY() / 96.0 : 1.0),
          metrics_(painter.font(), painter.device()) {}

    // The steps depend on each other: layOut needs the legend's bottom, and everything after it
    // reads layout_, axis_, from_ and to_. With a layout that is not valid, only the white ground
    // and the legend appear, and that layout is still returned.
    ChartLayout run(const QRectF& area, const std::optional<TimeRange>& range) {
        p_.save();
        p_.fillRect(area, Qt::white);
        const double legendBottom = drawLegend(area);
        layOut(area, legendBottom, range);
        if (layout_.isValid()) {
            drawGrid();
            drawLines();
            drawReference();
            // Drawn last, so that the axes lie over the grid and the ends of the lines.
            drawAxes();
        }
        p_.restore();
        return layout_;
    }

private:
    QPen pen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine) const {
        return chartPen(color, width, u_, style);
    }

    // Goes through layout_.texts, as the grid and the time ticks do, so the texts drawn end up
    // with the layout that run returns.
    void text(const QRectF& box, int flags, const QString& shown) {
        drawKeptText(p_, layout_.texts, box, flags, shown);
    }

    // Finds by binary search the points from `from` to `to`, both included, as a first index and
    // one past the last. The points must be in time order. With points at 0, 3600000 and 7200000,
    // the window 3600000 to 7200000 gives {1, 3}; a window that holds no point gives two equal
    // indices.
    static std::pair<qsizetype, qsizetype> shownOf(const QList<SurveyChartSeries::Point>& points,
                                                   qint64 from, qint64 to) {
        using Point = SurveyChartSeries::Point;
        const auto first =
            std::lower_bound(points.cbegin(), points.cend(), from,
                             [](const Point& point, qint64 msecs) { return point.msecs < msecs; });
        const auto end =
            std::upper_bound(first, points.cend(), to,
                             [](qint64 msecs, const Point& point) { return msecs < point.msecs; });
        return {first - points.cbegin(), end - points.cbegin()};
    }

    double highestShown() const {
        // Stays 0 when no point is in the window; layOut puts its own floor under the result. Only
        // points inside the window count, so zooming in on a quiet stretch rescales the value
        // axis.
        double highest = 0;
        for (const SurveyChartSeries::Line& line : series_.lines()) {
            const auto [first, end] = shownOf(line.points, from_, to_);
            for (qsizetype i = first; i < end; ++i)
                highest = std::max(highest, line.points.at(i).value);
        }
        return highest;
    }

    // The legend across the top, in as many rows as the rooms need; returns its bottom.
    double drawLegend(const QRectF& area) {
        const double line = metrics_.height();
        const double swatch = 22 * u_;
        const double gap = 14 * u_;
        double x = area.left();
        double y = area.top();
        QFont bold = p_.font();
        bold.setBold(true);
        p_.save();
        p_.setFont(bold);
        p_.setPen(Ink);
        const QString unit = unitLabel(displayUnit());
        text(QRectF(x, y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, unit);
        // Measured with the bold font, since metrics_ holds the regular one and could come out too
        // narrow.
        x += QFontMetricsF(bold, p_.device()).horizontalAdvance(unit) + gap * 1.5;
        p_.restore();
        // Wrapped rows start here too, to the right of the unit, so the items line up under one
        // another.
        const double left = x;
        QList<std::pair<QString, int>> items;
        for (int i = 0; i < series_.lines().size(); ++i)
            items.append({series_.lines().at(i).name, i});
        // The index -1 marks the reference level, which is no room and has a pen of its own.
        items.append(
            {CampaignText::tr("Niveau de référence (%1)").arg(formatConcentration(reference_)),
             -1});
        for (const auto& [name, index] : items) {
            // A name is cut to what a row of its own can hold beside the swatch. The floor of 0
            // covers an area too narrow even for that.
            const QString shown = metrics_.elidedText(name, Qt::ElideRight,
                                                      std::max(0.0, area.right() - left - swatch));
            const double width = swatch + metrics_.horizontalAdvance(shown) + gap;
            // An item that already starts a row stays there even if it is too wide. Without the
            // test on x, a long name would leave an empty row behind it.
            if (x > left && x + width > area.right()) {
                x = left;
                y += line * 1.2;
            }
            const double middle = y + line / 2;
            if (index >= 0)
                p_.setPen(linePen(index, 2));
            else
                p_.setPen(pen(ReferenceColor, 1.4, Qt::DashLine));
            p_.drawLine(QPointF(x, middle), QPointF(x + swatch - 6 * u_, middle));
            p_.setPen(Ink);
            text(QRectF(x + swatch, y, width, line), Qt::AlignLeft | Qt::AlignVCenter, shown);
            x += width;
        }
        // Leaves 0.6 of a text height under the last row. With a height of 20 and two rows, y ends
        // 24 below the top and the result is 56 below it.
        return y + line * 1.6;
    }

    QPen linePen(int index, double width) const {
        return pen(surveyRoomColor(index), width,
                   surveyRoomDashed(index) ? Qt::DashLine : Qt::SolidLine);
    }

    void layOut(const QRectF& area, double top, const std::optional<TimeRange>& range) {
        // The caller's range comes first, then the whole span of the series. A survey with no span
        // leaves a default range, whose times are tested before they are shifted below.
        TimeRange shown = range ? *range : series_.span().value_or(TimeRange{});
        // A window of no length would put all its points at one x, so it gets half an hour on each
        // side: 14:00 to 14:00 becomes 13:30 to 14:30.
        if (shown.from.isValid() && shown.from >= shown.to)
            shown = {shown.from.addSecs(-Hour / 2), shown.to.addSecs(Hour / 2)};
        layout_.shown = shown;
        from_ = shown.from.toMSecsSinceEpoch();
        to_ = shown.to.toMSecsSinceEpoch();
        const double line = metrics_.height();
        // Room under the plot for two rows of text and a small margin.
        const double bottom = area.bottom() - line * 2 - 10 * u_;
        const double height = std::max(1.0, bottom - top);
        // The reference level always counts, so it keeps its place even above low measurements,
        // and the floor of 10 keeps a scale when all values are near zero. The factor leaves 8 %
        // of headroom: a highest value of 250 with a reference of 300 gives 324.
        const double highest = std::max({highestShown(), reference_, 10.0}) * 1.08;
        // The second argument grows by one for each 2.6 text heights of plot, so labels keep their
        // distance: 520 units with a text height of 20 give 10. It never falls below 2.
        axis_ = valueAxis(highest, std::max(2.0, height / (line * 2.6)), displayUnit());
        layout_.top = axis_.topBqPerM3();
        // The axis must exist by now, because the width of one of its labels goes into placing the
        // plot.
        layout_.plot = plotBetweenAxes(
            area, top, bottom, metrics_.horizontalAdvance(axis_.label(axis_.ticks)), metrics_, u_);
    }

    // A straight proportion, not clamped: a time outside the window lands outside the plot, which
    // the lines need in order to run on to the edges. In a two-hour window on a plot 400 wide
    // starting at 50, half an hour gives 150. The floor of 1 prevents a division by zero.
    double xAt(qint64 msecs) const {
        return layout_.plot.left() + layout_.plot.width() * double(msecs - from_) /
                                         double(std::max<qint64>(1, to_ - from_));
    }

    void drawGrid() {
        drawValueGrid(
            p_, layout_.texts, layout_.plot, axis_,
            [this](double value) { return layout_.yOf(value); }, u_, metrics_.height());
        // Rooms measured weeks apart share one axis: their dates say when each was.
        drawTimeTicks(
            p_, layout_.texts, layout_.plot, layout_.shown,
            [this](const QDateTime& time) { return xAt(time.toMSecsSinceEpoch()); }, u_, metrics_);
    }

    bool onScreen() const { return drawsOnScreen(p_); }

    // On screen a line of many periods swings across hundreds of pixels from one to the next:
    // Qt strokes a wide pen's joins one by one, and smooths each long edge, which costs a
    // hundred times the drawing itself. There a line of few periods is a smooth hairline (the
    // others are laid down as an image). A page keeps the wide, smooth pen.
    void setLinePen(int index, qsizetype shown) {
        // Off screen, the pen's width follows the device's resolution.
        if (!onScreen()) {
            p_.setPen(linePen(index, 1.3));
            p_.setRenderHint(QPainter::Antialiasing);
            return;
        }
        QPen hairline = linePen(index, 1);
        // Cosmetic, so the width stays one device pixel whatever the painter's scale.
        hairline.setWidth(1);
        hairline.setCosmetic(true);
        p_.setPen(hairline);
        // The same threshold as in drawDenseOnScreen: in a plot 800 wide, a line of fewer than 50
        // points is smoothed. Denser ones come here on screen only when the image could not be
        // used.
        p_.setRenderHint(QPainter::Antialiasing, double(shown) < layout_.plot.width() / 16);
    }

    // On screen, a line with more periods than a few pixels each is laid down column by column
    // of device pixels into one image for every room, each column covering the rows its
    // segments cross there: what a hairline would draw, with no stroke at all. False where the
    // device is not a screen's or the painter turns.
    bool drawDenseOnScreen(QList<bool>& drawn) {
        // Without pixels, `drawn` keeps its false flags and drawLines strokes every line itself.
        // Those flags tell it which rooms are done.
        const std::optional<QRect> pixels = screenPixels(p_, layout_.plot);
        if (!pixels)
            return false;
        const QTransform device = p_.deviceTransform();
        const QPoint topLeft = pixels->topLeft();
        const QSize size = pixels->size();
        if (size.isEmpty())
            return true;
        QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        bool any = false;
        for (int index = 0; index < series_.lines().size(); ++index) {
            const QList<SurveyChartSeries::Point>& points = series_.lines().at(index).points;
            auto [first, end] = shownOf(points, from_, to_);
            // Sparse lines are left to the polylines. This also passes over a room with no point
            // in the window, so points.at(first) below has a point to read.
            if (double(end - first) < layout_.plot.width() / 16)
                continue;
            drawn[index] = any = true;
            // One neighbour on each side, as in drawLines, so the line reaches the plot's edges.
            first = std::max<qsizetype>(0, first - 1);
            end = std::min(points.size(), end + 1);
            // The pixels are written straight into a premultiplied image, so the colour must be in
            // that form too.
            const QRgb colour = qPremultiply(surveyRoomColor(index).rgba());
            const bool dashed = surveyRoomDashed(index);
            // From chart coordinates to pixels of the canvas. Only scale and shift are applied,
            // which is enough because a turned painter never gets this far.
            auto map = [&](const SurveyChartSeries::Point& point) {
                return QPointF(device.m11() * xAt(point.msecs) + device.dx() - topLeft.x(),
                               device.m22() * layout_.yOf(point.value) + device.dy() - topLeft.y());
            };
            QPointF previous = map(points.at(first));
            for (qsizetype i = first; i < end; ++i) {
                const QPointF at = map(points.at(i));
                // After a break, and at the first point, the segment shrinks to the point itself.
                // The gap stays open, and a period standing alone still marks a pixel.
                const QPointF from = points.at(i).breaks || i == first ? at : previous;
                markSegment(canvas, from, at, colour, dashed);
                previous = at;
            }
        }
        if (any) {
            p_.save();
            // Cancels the whole device transform for this one drawing, so a pixel of the canvas
            // falls on a pixel of the device, with no rescaling.
            p_.setWorldTransform(device.inverted() * p_.worldTransform());
            p_.drawImage(topLeft, canvas);
            p_.restore();
        }
        return true;
    }

    // The rows the segment from a to b crosses in each column of device pixels it spans.
    static void markSegment(QImage& canvas, QPointF a, QPointF b, QRgb colour, bool dashed) {
        // From here on a is the left end, which the column loop and the interpolation need.
        if (a.x() > b.x())
            std::swap(a, b);
        const int width = canvas.width();
        const int height = canvas.height();
        uchar* const bits = canvas.bits();
        const qsizetype stride = canvas.bytesPerLine();
        const int firstColumn = std::max(0, int(std::floor(a.x())));
        const int lastColumn = std::min(width - 1, int(std::floor(b.x())));
        const double dx = b.x() - a.x();
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // Six columns drawn, six left blank. The pattern follows the column's place in the
            // image, not the segment, so dashes keep their rhythm across segments shorter than a
            // dash.
            if (dashed && (column / 6) % 2 == 1)
                continue;
            double y0 = a.y();
            double y1 = b.y();
            // Cuts the segment to this column. From (2.5, 10) to (4.5, 30), column 3 runs from y =
            // 15 to y = 25 and fills rows 15 to 25. A vertical segment keeps its full height,
            // which also avoids dividing by zero.
            if (dx > 0) {
                const double x0 = std::max(a.x(), double(column));
                const double x1 = std::min(b.x(), double(column + 1));
                y0 = a.y() + (b.y() - a.y()) * (x0 - a.x()) / dx;
                y1 = a.y() + (b.y() - a.y()) * (x1 - a.x()) / dx;
            }
            // Both ends are rounded down and included, so a flat segment still fills one row. The
            // limits keep the writes inside the canvas.
            const int top = std::max(0, int(std::floor(std::min(y0, y1))));
            const int bottom = std::min(height - 1, int(std::floor(std::max(y0, y1))));
            for (int row = top; row <= bottom; ++row)
                reinterpret_cast<QRgb*>(bits + row * stride)[column] = colour;
        }
    }

    // Many periods to a column of device pixels: that column's first, lowest, highest and last
    // draw the same line with four points at most.
    void drawLines() {
        const QRectF& plot = layout_.plot;
        p_.save();
        // Needed because the neighbours outside the window lie beyond the plot. The little extra
        // at the top spares the stroke of a line that touches it.
        p_.setClipRect(plot.adjusted(0, -2 * u_, 0, 0));
        QList<bool> drawn(series_.lines().size(), false);
        drawDenseOnScreen(drawn);
        for (int index = 0; index < series_.lines().size(); ++index) {
            if (drawn.at(index))
                continue;
            const QList<SurveyChartSeries::Point>& points = series_.lines().at(index).points;
            auto [first, end] = shownOf(points, from_, to_);
            // Counts the points in the window before the neighbours are added, to match the
            // threshold of the dense drawing.
            setLinePen(index, end - first);
            // The period just before the time shown and the one just after: the line runs to
            // the edges.
            first = std::max<qsizetype>(0, first - 1);
            end = std::min(points.size(), end + 1);
            QPolygonF piece;
            // Draws the stretch gathered so far and starts afresh. A single point needs drawPoint,
            // since a polyline of one point has no segment.
            const auto flush = [&] {
                if (piece.size() == 1)
                    p_.drawPoint(piece.first());
                else if (piece.size() > 1)
                    p_.drawPolyline(piece);
                piece.clear();
            };
            for (qsizetype i = first; i < end;) {
                // Flushing before the point is added makes it the start of the next stretch. The
                // inner loop stops at a break as well, so no column joins two stretches.
                if (points.at(i).breaks)
                    flush();
                const double x = xAt(points.at(i).msecs);
                // A column is one whole unit of the painter's coordinates.
                const double column = std::floor(x);
                qsizetype low = i;
                qsizetype high = i;
                qsizetype j = i + 1;
                for (; j < end && !points.at(j).breaks &&
                       std::floor(xAt(points.at(j).msecs)) == column;
                     ++j) {
                    if (points.at(j).value < points.at(low).value)
                        low = j;
                    if (points.at(j).value > points.at(high).value)
                        high = j;
                }
                // Sorted by index, the points go back into time order, and repeats are then
                // skipped. A column of points 40 to 59 with its lowest at 52 and highest at 45
                // gives 40, 45, 52, 59; a column of one point gives just that one.
                std::array<qsizetype, 4> kept{i, low, high, j - 1};
                std::sort(kept.begin(), kept.end());
                for (std::size_t k = 0; k < kept.size(); ++k)
                    if (k == 0 || kept.at(k) != kept.at(k - 1))
                        piece << QPointF(xAt(points.at(kept.at(k)).msecs),
                                         layout_.yOf(points.at(kept.at(k)).value));
                i = j;
            }
            flush();
        }
        p_.restore();
    }

    void drawReference() {
        const QRectF& plot = layout_.plot;
        const double y = layout_.yOf(reference_);
        p_.setPen(pen(ReferenceColor, 1.4, Qt::DashLine));
        p_.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    void drawAxes() {
        const QRectF& plot = layout_.plot;
        p_.setPen(pen(AxisColor, 1));
        p_.drawLine(plot.topLeft(), plot.bottomLeft());
        p_.drawLine(plot.bottomLeft(), plot.bottomRight());
    }

    QPainter& p_;
    const SurveyChartSeries& series_;
    const double reference_;
    // Device units per 1/96 inch, the scale of pens, gaps and margins.
    const double u_;
    const QFontMetricsF metrics_;
    ChartLayout layout_;
    // The shown window in milliseconds, set by layOut and read for each point, so that no date is
    // converted while drawing lines.
    qint64 from_ = 0;
    qint64 to_ = 1;
    ValueAxis axis_;
};

} // namespace

SurveyChartSeries::SurveyChartSeries(const Survey& survey) {
    // In step with lines_: the same index is the same room.
    QList<qint64> ids;
    QList<qsizetype> named;
    for (const SurveyRoom& room : survey.rooms) {
        ids << room.id;
        Line line;
        line.name = room.room;
        const std::optional<int> minutes = room.campaign.periodMinutes();
        line.points.reserve(room.campaign.measurements.size());
        for (const Measurement& m : room.campaign.measurements)
            if (m.concentration)
                line.points << Point{m.time.toMSecsSinceEpoch(), double(*m.concentration), false};
        // shownOf searches by halves and needs this order. Periods with equal time stamps keep the
        // order of the campaign.
        std::stable_sort(line.points.begin(), line.points.end(),
                         [](const Point& a, const Point& b) { return a.msecs < b.msecs; });
        // The line breaks where the time stamps jump by more than a period, or a period has no
        // concentration (it was left out above).
        for (qsizetype i = 1; i < line.points.size(); ++i) {
            // With a period of 60 minutes, stamps at 10:00, 11:00 and 13:00 give 3600 s, which
            // joins, and 7200 s, which breaks. Equal stamps break too, and so does every step when
            // the campaign has no known period.
            const qint64 seconds = (line.points.at(i).msecs - line.points.at(i - 1).msecs) / 1000;
            line.points[i].breaks = !minutes || seconds > qint64(*minutes) * 60 || seconds <= 0;
        }
        if (const std::optional<TimeRange> span = campaignSpan(room.campaign)) {
            if (!span_)
                span_ = span;
            span_->from = std::min(span_->from, span->from);
            span_->to = std::max(span_->to, span->to);
        }
        lines_ << line;
    }
    // The legend tells every line apart, even where two rooms were given one name.
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        // Compares addresses, so that a line does not count as its own namesake.
        const bool shared = std::any_of(lines_.cbegin(), lines_.cend(), [&](const Line& other) {
            return &other != &lines_.at(i) && other.name == lines_.at(i).name;
        });
        if (shared)
            named << i;
    }
    // Renamed only once all are found: renaming the first of two at once would make the second
    // look unique. Rooms 3 and 7, both "Cave", become "Cave (n° 3)" and "Cave (n° 7)".
    for (const qsizetype i : named)
        lines_[i].name = CampaignText::tr("%1 (n° %2)").arg(lines_.at(i).name).arg(ids.at(i));
}

ChartLayout SurveyChart::paint(QPainter& painter, const QRectF& area,
                               const SurveyChartSeries& series,
                               const std::optional<TimeRange>& range, double referenceLevel) {
    return SurveyPainting(painter, series, referenceLevel).run(area, range);
}

QColor surveyRoomColor(int index) {
    // Room 12 takes the third colour again; a negative index counts as 0.
    return Palette.at(std::size_t(std::max(0, index)) % Palette.size());
}

bool surveyRoomDashed(int index) {
    // Changes with every full turn of the palette: rooms 0 to 9 are solid, 10 to 19 dashed, 20 to
    // 29 solid again. Colour and dash together therefore repeat after twenty rooms.
    return (std::max(0, index) / int(Palette.size())) % 2 == 1;
}

} // namespace nivalis
