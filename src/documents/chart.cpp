#include "documents/chart.h"

#include "figures/campaigntext.h"
#include "figures/labels.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace nivalis {

// The periods in time order, their time stamps in milliseconds since the epoch: what a redraw
// reads, with no date arithmetic left in it.
struct ChartPoints {
    struct Period {
        qint64 msecs = 0;
        double value = 0;    // Bq/m3
        bool drawn = false;  // it has a concentration
        bool breaks = false; // the time stamps jump from the period before
    };
    struct Flagged {
        qint64 msecs = 0;
        bool shock = false;
        bool batteryFault = false;
    };
    std::optional<qint64> periodSeconds;
    std::optional<TimeRange> span;
    QList<Period> periods;
    QList<Flagged> flagged; // in the campaign's order, as they were drawn
    bool anyShock = false;
    bool anyBatteryFault = false;
    bool daily = false; // the periods are the days' means
};

// 1, 2 or 5 times a power of ten, at least rough.
double niceStep(double rough) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= rough)
            return factor * magnitude;
    }
    return 10 * magnitude;
}

QPen chartPen(const QColor& color, double width, double u, Qt::PenStyle style) {
    QPen pen(color, width * u, style);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void drawKeptText(QPainter& painter, DrawnTexts& texts, const QRectF& box, int flags,
                  const QString& shown) {
    QRectF taken;
    painter.drawText(box, flags, shown, &taken);
    texts.append(std::pair(taken, shown));
}

bool drawsOnScreen(const QPainter& painter) {
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
}

std::optional<QRect> screenPixels(const QPainter& painter, const QRectF& plot) {
    const QTransform device = painter.deviceTransform();
    if (!drawsOnScreen(painter) || device.type() > QTransform::TxScale || device.m11() <= 0 ||
        device.m22() <= 0)
        return std::nullopt;
    const QRectF mapped = device.mapRect(plot);
    const QPoint topLeft(int(std::ceil(mapped.left() - 0.5)), int(std::ceil(mapped.top() - 0.5)));
    return QRect(topLeft, QSize(int(std::ceil(mapped.right() - 0.5)) - topLeft.x(),
                                int(std::ceil(mapped.bottom() - 0.5)) - topLeft.y()));
}

void drawValueGrid(QPainter& painter, DrawnTexts& texts, const QRectF& plot, const ValueAxis& axis,
                   const std::function<double(double)>& yOfBqPerM3, double u, double line) {
    static const QColor GridInk(0xe4, 0xe8, 0xee);
    static const QColor AxisInk(0x8a, 0x94, 0xa3);
    static const QColor LabelInk(0x5f, 0x6b, 0x7a);
    for (int tick = 0; tick <= axis.ticks; ++tick) {
        const double value = axis.tickBqPerM3(tick);
        const double y = yOfBqPerM3(value);
        painter.setPen(chartPen(value == 0 ? AxisInk : GridInk, 1, u));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(LabelInk);
        const double labelTop = value == 0 ? y - line : y - line / 2;
        drawKeptText(painter, texts, QRectF(plot.left() - 206 * u, labelTop, 200 * u, line),
                     Qt::AlignRight | Qt::AlignVCenter, axis.label(tick));
    }
}

QString ValueAxis::label(int tick) const {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(tick * step, 'f', decimals);
}

ValueAxis valueAxis(double highestBqPerM3, double rows, ConcentrationUnit unit) {
    const double highest = toUnit(highestBqPerM3, unit);
    ValueAxis axis;
    axis.unit = unit;
    axis.step = niceStep(highest / rows);
    axis.ticks = std::max(1, int(std::ceil(highest / axis.step)));
    axis.decimals = std::max(0, int(std::ceil(-std::log10(axis.step) - 1e-9)));
    return axis;
}

namespace {

// Between the legend's rows, in lines of text.
constexpr double LegendRowSpacing = 1.2;

const QColor Ink(0x2d, 0x34, 0x3e);
const QColor MutedInk(0x5f, 0x6b, 0x7a);
const QColor GridColor(0xe4, 0xe8, 0xee);
const QColor MidnightColor(0xc9, 0xd0, 0xda);
const QColor AxisColor(0x8a, 0x94, 0xa3);
const QColor SeriesColor(0x1d, 0x6f, 0xb8);
const QColor AreaColor(0x1d, 0x6f, 0xb8, 28);
const QColor AboveColor(0xc6, 0x28, 0x28);
const QColor ShockColor(0xf2, 0x99, 0x0a);
const QColor SwingColor(0x0f, 0x8a, 0x7e);
const QColor FaultColor(0x7c, 0x4d, 0xd8);
const QColor MeanColor(0x1b, 0x3a, 0x5c);
const QColor MeanBandColor(0x1b, 0x3a, 0x5c, 38);

} // namespace

void drawTimeTicks(QPainter& painter, DrawnTexts& texts, const QRectF& plot, const TimeRange& shown,
                   const std::function<double(const QDateTime&)>& xOf, double u,
                   const QFontMetricsF& metrics) {
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00/00/0000")) + 14 * u;
    const double line = metrics.height();
    // The date (or year) under a label where it changes. The first label's stands for the
    // time before the next change: it gives way to that one when the two would meet, and
    // any other that would meet the one before is left out.
    struct Context {
        QRectF box;
        QString text;
        bool leading;
    };
    QList<Context> contexts;
    for (const TimeTick& tick : timeTicks(shown, plot.width(), labelWidth * 0.62)) {
        const double x = xOf(tick.time);
        painter.setPen(chartPen(tick.major ? MidnightColor : GridColor, 1, u));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom() + 4 * u));
        painter.setPen(MutedInk);
        const QRectF first(x - labelWidth / 2, plot.bottom() + 5 * u, labelWidth, line);
        drawKeptText(painter, texts, first, Qt::AlignHCenter | Qt::AlignTop, tick.label);
        if (tick.context.isEmpty())
            continue;
        const double width = metrics.horizontalAdvance(tick.context) + 10 * u;
        const Context context{QRectF(x - width / 2, first.bottom(), width, line), tick.context,
                              contexts.isEmpty() && !tick.major};
        if (!contexts.isEmpty() && contexts.constLast().box.right() > context.box.left()) {
            if (contexts.constLast().leading)
                contexts.last() = context;
            continue;
        }
        contexts << context;
    }
    painter.setPen(Ink);
    for (const Context& context : contexts)
        drawKeptText(painter, texts, context.box, Qt::AlignHCenter | Qt::AlignTop, context.text);
}

QRectF plotBetweenAxes(const QRectF& area, double top, double bottom, double valueWidth,
                       const QFontMetricsF& metrics, double u) {
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00/00/0000"));
    const double left = area.left() + std::max(valueWidth + 12 * u, labelWidth / 2);
    // Room for half the last time label beyond the plot.
    const double right = area.right() - std::max(14 * u, labelWidth / 2 + 6 * u);
    return QRectF(QPointF(left, top), QPointF(std::max(left, right), bottom));
}

namespace {

constexpr qint64 Day = 24 * 3600;
constexpr qint64 Monday = 4 * Day; // 5 January 1970, the first Monday after the epoch

// Steps of whole seconds, then of months.
const qint64 SecondSteps[] = {300,      600,       900, 1800,    3600,    2 * 3600, 3 * 3600,
                              6 * 3600, 12 * 3600, Day, 2 * Day, 7 * Day, 14 * Day};
const int MonthSteps[] = {1, 2, 3, 6, 12};

QList<QDateTime> secondTicks(const TimeRange& shown, qint64 step) {
    // Whole weeks begin on Mondays; shorter steps on midnight, held in UTC like the times.
    const qint64 origin = step % (7 * Day) == 0 ? Monday : 0;
    const qint64 from = shown.from.toSecsSinceEpoch() - origin;
    qint64 tick = (from / step + (from % step > 0 ? 1 : 0)) * step + origin;
    QList<QDateTime> ticks;
    for (; tick <= shown.to.toSecsSinceEpoch(); tick += step)
        ticks << QDateTime::fromSecsSinceEpoch(tick, Qt::UTC);
    return ticks;
}

QList<QDateTime> monthTicks(const TimeRange& shown, int months) {
    QDate day(shown.from.date().year(), 1, 1);
    QList<QDateTime> ticks;
    for (; QDateTime(day, QTime(0, 0), Qt::UTC) <= shown.to; day = day.addMonths(months)) {
        const QDateTime tick(day, QTime(0, 0), Qt::UTC);
        if (tick >= shown.from)
            ticks << tick;
    }
    return ticks;
}

} // namespace

QList<TimeTick> timeTicks(const TimeRange& shown, double width, double labelWidth) {
    const double seconds = double(shown.from.secsTo(shown.to));
    const double room = std::max(1.0, width / labelWidth);
    QList<QDateTime> times;
    bool daily = false;
    for (const qint64 step : SecondSteps) {
        if (seconds / double(step) <= room) {
            times = secondTicks(shown, step);
            daily = step >= Day;
            break;
        }
    }
    if (times.isEmpty()) {
        daily = true;
        for (const int months : MonthSteps) {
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
            if (previous != date)
                tick.context = time.toString(QStringLiteral("dd/MM/yyyy"));
        }
        previous = date;
        ticks << tick;
    }
    return ticks;
}

namespace {

// The periods in time order. The curve breaks before a time stamp more than one period after
// the one before (the instrument stopped or lost records) or not after it at all.
QList<ChartPoints::Period> periodsInTimeOrder(const Campaign& campaign,
                                              const std::optional<qint64>& periodSeconds) {
    QList<ChartPoints::Period> periods;
    periods.reserve(campaign.measurements.size());
    for (const Measurement& m : campaign.measurements)
        periods << ChartPoints::Period{m.time.toMSecsSinceEpoch(),
                                       double(m.concentration.value_or(0)),
                                       m.concentration.has_value(), false};
    const auto earlier = [](const ChartPoints::Period& a, const ChartPoints::Period& b) {
        return a.msecs < b.msecs;
    };
    if (!std::is_sorted(periods.cbegin(), periods.cend(), earlier))
        std::stable_sort(periods.begin(), periods.end(), earlier);
    for (qsizetype i = 1; i < periods.size(); ++i) {
        const qint64 seconds = (periods.at(i).msecs - periods.at(i - 1).msecs) / 1000;
        periods[i].breaks = !periodSeconds || seconds > *periodSeconds || seconds <= 0;
    }
    return periods;
}

// The first row of pixels under the piece (device pixels, y downwards) in each column whose
// centre the piece spans: a pixel is under it when its centre is, as Qt fills a polygon. Clamped
// before any conversion, since a period beside a short zoom may lie far beyond the plot.
void markColumns(const QPolygonF& piece, int left, int top, QList<int>& first) {
    if (piece.size() < 2)
        return;
    const double end = double(left + first.size());
    const int from = int(std::clamp(std::ceil(piece.first().x() - 0.5), double(left), end));
    const int to = int(std::clamp(std::ceil(piece.constLast().x() - 0.5), double(left), end));
    qsizetype k = 0;
    for (int column = from; column < to; ++column) {
        const double x = column + 0.5;
        while (k + 2 < piece.size() && piece.at(k + 1).x() <= x)
            ++k;
        const QPointF a = piece.at(k);
        const QPointF b = piece.at(k + 1);
        const double y = b.x() > a.x() ? a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())
                                       : std::min(a.y(), b.y());
        int& row = first[column - left];
        row = int(std::clamp(std::ceil(y - 0.5) - top, 0.0, double(row)));
    }
}

// Qt's raster engine hands a fill of more than some hundred rows to a pool of threads, one
// hand-over per fill, which costs more than the fill itself where the processors are busy, and
// more the more processors there are: a tall fill or image goes in bands of rows too few for it.
constexpr int RowsAtOnce = 24;

void fillInBands(QPainter& painter, const QRectF& box, const QColor& color) {
    const double step = RowsAtOnce / std::max(1.0, painter.deviceTransform().m22());
    for (double top = box.top(); top < box.bottom(); top += step)
        painter.fillRect(QRectF(QPointF(box.left(), top),
                                QPointF(box.right(), std::min(box.bottom(), top + step))),
                         color);
}

// image at at, in device pixels (the painter's transform is the identity).
void drawImageInBands(QPainter& painter, const QPoint& at, const QImage& image) {
    for (int top = 0; top < image.height(); top += RowsAtOnce) {
        const int rows = std::min(RowsAtOnce, image.height() - top);
        painter.drawImage(QRect(at.x(), at.y() + top, image.width(), rows), image,
                          QRect(0, top, image.width(), rows));
    }
}

// One drawing of the chart.
class ChartPainting {
public:
    ChartPainting(QPainter& painter, const ChartPoints& points, const ChartOptions& options)
        : p_(painter), points_(points), options_(options),
          u_(painter.device() ? painter.device()->logicalDpiY() / 96.0 : 1.0),
          metrics_(painter.font(), painter.device()) {}

    ChartLayout run(const QRectF& area, const std::optional<TimeRange>& range) {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing);
        fillInBands(p_, area, Qt::white);
        layOut(area, range);
        if (layout_.isValid()) {
            drawBands();
            drawGrid();
            drawMeanBand();
            drawReference();
            drawSeries();
            drawMeanLine();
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
        return chartPen(color, width, u_, style);
    }

    std::optional<qint64> periodSeconds() const { return points_.periodSeconds; }

    bool onScreen() const { return drawsOnScreen(p_); }

    TimeRange shownTime(const std::optional<TimeRange>& range) const {
        TimeRange shown = range ? *range : points_.span.value_or(TimeRange{});
        if (shown.from.isValid() && shown.from >= shown.to) {
            const qint64 half = periodSeconds().value_or(3600) / 2;
            shown = {shown.from.addSecs(-half), shown.to.addSecs(half)};
        }
        return shown;
    }

    // The periods whose time stamps lie in the time shown, as a span of indices in time order.
    std::pair<qsizetype, qsizetype> shownPeriods() const {
        const TimeRange& shown = layout_.shown;
        if (!shown.from.isValid() || !shown.to.isValid())
            return {0, 0};
        const QList<ChartPoints::Period>& periods = points_.periods;
        const auto first = std::lower_bound(
            periods.cbegin(), periods.cend(), shown.from.toMSecsSinceEpoch(),
            [](const ChartPoints::Period& period, qint64 msecs) { return period.msecs < msecs; });
        const auto end = std::upper_bound(
            first, periods.cend(), shown.to.toMSecsSinceEpoch(),
            [](qint64 msecs, const ChartPoints::Period& period) { return msecs < period.msecs; });
        return {first - periods.cbegin(), end - periods.cbegin()};
    }

    double highestShown() const {
        double highest = 0;
        for (qsizetype i = shown_.first; i < shown_.second; ++i) {
            if (points_.periods.at(i).drawn)
                highest = std::max(highest, points_.periods.at(i).value);
        }
        return highest;
    }

    // Where a time stamp lands, as ChartLayout::xOf computes it.
    double xAt(qint64 msecs) const {
        return layout_.plot.left() + layout_.plot.width() * double(msecs - shownFrom_) / shownSpan_;
    }

    void layOut(const QRectF& area, const std::optional<TimeRange>& range) {
        layout_.shown = shownTime(range);
        shown_ = shownPeriods();
        shownFrom_ = layout_.shown.from.toMSecsSinceEpoch();
        shownSpan_ = double(layout_.shown.from.msecsTo(layout_.shown.to));
        const double line = metrics_.height();
        const double top =
            area.top() + line * (2.2 + LegendRowSpacing * double(legendRows(area).size() - 1));
        const double bottom = area.bottom() - line * 2 - 10 * u_;
        const double height = std::max(1.0, bottom - top);
        const double band = options_.mean ? options_.mean->mean + options_.mean->uncertainty : 0.0;
        const double highest =
            std::max({highestShown(), options_.referenceLevel, band, 10.0}) * 1.08;
        axis_ = valueAxis(highest, std::max(2.0, height / (line * 2.6)), options_.unit);
        layout_.top = axis_.topBqPerM3();
        layout_.plot = plotBetweenAxes(
            area, top, bottom, metrics_.horizontalAdvance(axis_.label(axis_.ticks)), metrics_, u_);
    }

    bool anyShown() const {
        const auto& periods = points_.periods;
        return std::any_of(periods.cbegin() + shown_.first, periods.cbegin() + shown_.second,
                           [](const ChartPoints::Period& period) { return period.drawn; });
    }

    // A flagged period (its time stamp less one period to its time stamp), at least 2 units
    // wide so that one period of a two-week campaign still shows.
    QRectF periodBand(qint64 msecs) const {
        const QRectF& plot = layout_.plot;
        double x0 = std::max(plot.left(), xAt(msecs - periodSeconds().value_or(0) * 1000));
        double x1 = std::min(plot.right(), xAt(msecs));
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
        p_.save();
        p_.setClipRect(plot);
        const qint64 period = periodSeconds().value_or(0) * 1000;
        const qint64 to = layout_.shown.to.toMSecsSinceEpoch();
        // The bands of one kind that meet are one run, filled once: a whole campaign has
        // hundreds of flagged periods to a few hundred columns.
        struct Run {
            QColor color;
            std::optional<std::pair<double, double>> span;
        };
        std::array<Run, 2> runs{Run{FaultColor, {}}, Run{ShockColor, {}}};
        QList<std::pair<QPointF, bool>> marks;
        const auto fill = [this](const Run& run, bool shock) {
            if (!run.span)
                return;
            QColor light = run.color;
            light.setAlpha(shock ? 60 : 45);
            const QRectF& plot = layout_.plot;
            fillInBands(p_,
                        QRectF(QPointF(run.span->first, plot.top()),
                               QPointF(run.span->second, plot.bottom())),
                        light);
        };
        // Bands less than a device pixel apart are told apart by no screen.
        const double pixel = 1 / std::max(1e-9, p_.deviceTransform().m11());
        const auto add = [&fill, &marks, pixel](Run& run, const QRectF& band, bool shock) {
            marks.append({QPointF(band.center().x(), band.top()), shock});
            if (run.span && band.left() <= run.span->second + pixel) {
                run.span->second = std::max(run.span->second, band.right());
                return;
            }
            fill(run, shock);
            run.span = {band.left(), band.right()};
        };
        for (const ChartPoints::Flagged& flagged : points_.flagged) {
            if (flagged.msecs < shownFrom_ || flagged.msecs - period > to)
                continue;
            if (flagged.batteryFault)
                add(runs[0], periodBand(flagged.msecs), false);
            if (flagged.shock)
                add(runs[1], periodBand(flagged.msecs), true);
        }
        fill(runs[0], false);
        fill(runs[1], true);
        for (const auto& [at, shock] : marks)
            drawMark(at, shock ? ShockColor : FaultColor, shock);
        // Unusual swings are few: each drawn on its own.
        for (const QDateTime& time : options_.unusual) {
            const qint64 msecs = time.toMSecsSinceEpoch();
            if (msecs < shownFrom_ || msecs - period > to)
                continue;
            const QRectF band = periodBand(msecs);
            QColor light = SwingColor;
            light.setAlpha(45);
            p_.fillRect(band, light);
            // A ring at the top edge, apart from the shock's triangle and the fault's square.
            const double size = 4 * u_;
            p_.setPen(pen(SwingColor, 1.6));
            p_.setBrush(Qt::NoBrush);
            p_.drawEllipse(QPointF(band.center().x(), band.top() + size * 1.4), size, size);
        }
        p_.restore();
    }

    // A mark at a band's top edge: a triangle for a shock, a bar for a battery fault.
    void drawMark(const QPointF& at, QColor color, bool shock) {
        const double size = 5 * u_;
        const double x = at.x();
        const double y = at.y();
        p_.setPen(Qt::NoPen);
        p_.setBrush(color);
        if (shock)
            p_.drawPolygon(QPolygonF{{x - size, y}, {x + size, y}, {x, y + size * 1.6}});
        else
            p_.drawRect(QRectF(x - size * 0.6, y, size * 1.2, size * 1.2));
    }

    void drawGrid() {
        const QRectF& plot = layout_.plot;
        drawValueGrid(
            p_, layout_.texts, plot, axis_, [this](double value) { return layout_.yOf(value); }, u_,
            metrics_.height());
        drawTimeTicks(
            p_, layout_.texts, plot, layout_.shown,
            [this](const QDateTime& time) { return layout_.xOf(time); }, u_, metrics_);
    }

    // Draws a text and keeps the box it took.
    void text(const QRectF& box, int flags, const QString& shown) {
        drawKeptText(p_, layout_.texts, box, flags, shown);
    }

    // The band of the mean's uncertainty behind the curve, across the periods of the mean.
    std::optional<std::pair<double, double>> meanSpan() const {
        if (!options_.mean)
            return std::nullopt;
        const QRectF& plot = layout_.plot;
        const double x0 = std::max(plot.left(), layout_.xOf(options_.mean->over.from));
        const double x1 = std::min(plot.right(), layout_.xOf(options_.mean->over.to));
        if (x1 <= x0)
            return std::nullopt;
        return std::pair(x0, x1);
    }

    void drawMeanBand() {
        const auto span = meanSpan();
        if (!span)
            return;
        const MeanBand& band = *options_.mean;
        const QRectF& plot = layout_.plot;
        const double top = std::max(plot.top(), layout_.yOf(band.mean + band.uncertainty));
        const double bottom = layout_.yOf(std::max(0.0, band.mean - band.uncertainty));
        fillInBands(p_, QRectF(QPointF(span->first, top), QPointF(span->second, bottom)),
                    MeanBandColor);
    }

    // Over the curve, so that a curve swinging about its mean does not hide it.
    void drawMeanLine() {
        const auto span = meanSpan();
        if (!span)
            return;
        const double y = layout_.yOf(options_.mean->mean);
        if (y < layout_.plot.top())
            return;
        p_.setPen(pen(MeanColor, 2));
        p_.drawLine(QPointF(span->first, y), QPointF(span->second, y));
    }

    void drawReference() {
        const QRectF& plot = layout_.plot;
        const double y = layout_.yOf(options_.referenceLevel);
        p_.setPen(pen(AboveColor, 1.4, Qt::DashLine));
        p_.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    // The curve in pieces: a piece ends where the time stamps jump or a period has no
    // concentration. It takes the period just before the time shown and the one just after, so
    // that it runs to the edges of the plot.
    QList<QPolygonF> pieces() const {
        const QList<ChartPoints::Period>& periods = points_.periods;
        QList<QPolygonF> result;
        QPolygonF current;
        const qsizetype end = std::min(periods.size(), shown_.second + 1);
        for (qsizetype i = std::max<qsizetype>(0, shown_.first - 1); i < end; ++i) {
            const ChartPoints::Period& period = periods.at(i);
            if ((period.breaks || !period.drawn) && !current.isEmpty()) {
                result << thinned(current);
                current.clear();
            }
            if (period.drawn)
                current << QPointF(xAt(period.msecs), layout_.yOf(period.value));
        }
        if (!current.isEmpty())
            result << thinned(current);
        return result;
    }

    // Many periods to a column of device pixels: the first, the lowest, the highest and the
    // last of each column draw the same curve with four points at most a column.
    static QPolygonF thinned(const QPolygonF& piece) {
        // A copy of its own size: sharing the piece's buffer would leave the next piece a
        // fresh one of the whole buffer's capacity, once for every piece.
        if (piece.size() < 8)
            return QPolygonF(piece.cbegin(), piece.cend());
        QPolygonF result;
        for (qsizetype i = 0; i < piece.size();) {
            const double column = std::floor(piece.at(i).x());
            qsizetype low = i;
            qsizetype high = i;
            qsizetype j = i;
            for (; j < piece.size() && std::floor(piece.at(j).x()) == column; ++j) {
                if (piece.at(j).y() < piece.at(low).y())
                    low = j;
                if (piece.at(j).y() > piece.at(high).y())
                    high = j;
            }
            std::array<qsizetype, 4> kept{i, low, high, j - 1};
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
        p_.setClipRect(plot.adjusted(0, -2 * u_, 0, 0));
        if (!fillOnScreen(curve))
            fillArea(curve);
        p_.setRenderHint(QPainter::Antialiasing);
        // Above the reference level the curve turns red.
        const QRectF above(plot.left(), plot.top() - 2 * u_, plot.width(),
                           reference - plot.top() + 2 * u_);
        const QRectF below(plot.left(), reference, plot.width(), plot.bottom() - reference);
        const bool laidDown = isHairline(curve) && strokeOnScreen(curve, reference);
        for (const auto& [clip, color] :
             {std::pair{below, SeriesColor}, std::pair{above, AboveColor}}) {
            p_.setClipRect(clip);
            p_.setPen(seriesPen(color, curve));
            p_.setBrush(color);
            for (const QPolygonF& piece : curve) {
                if (piece.size() == 1)
                    p_.drawEllipse(piece.first(), 2 * u_, 2 * u_);
                else if (!laidDown)
                    p_.drawPolyline(piece);
            }
        }
        p_.restore();
    }

    // The stroke covers the area's upper edge: the area needs no smoothing, which costs most
    // where the curve swings from period to period.
    void fillArea(const QList<QPolygonF>& curve) {
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setPen(Qt::NoPen);
        p_.setBrush(AreaColor);
        for (const QPolygonF& piece : curve) {
            QPolygonF area = piece;
            area << QPointF(piece.last().x(), layout_.plot.bottom())
                 << QPointF(piece.first().x(), layout_.plot.bottom());
            p_.drawPolygon(area);
        }
    }

    // The same area on screen, where a curve that swings from period to period cuts each row of
    // pixels into hundreds of runs, which Qt fills one by one: laid down column by column
    // instead, as an image in device pixels. False where the device is not a screen's (a page
    // keeps its area drawn as a shape) or the painter turns.
    bool fillOnScreen(const QList<QPolygonF>& curve) {
        const std::optional<QRect> pixels = screenPixels(p_, layout_.plot);
        if (!pixels)
            return false;
        const QTransform device = p_.deviceTransform();
        const QPoint topLeft = pixels->topLeft();
        const QSize size = pixels->size();
        if (size.isEmpty())
            return true;
        QList<int> first(size.width(), size.height());
        for (const QPolygonF& piece : curve)
            markColumns(device.map(piece), topLeft.x(), topLeft.y(), first);
        const int topRow = *std::min_element(first.cbegin(), first.cend());
        if (topRow < size.height()) {
            p_.save();
            p_.setWorldTransform(device.inverted() * p_.worldTransform());
            drawImageInBands(p_, topLeft + QPoint(0, topRow),
                             areaImage(first, topRow, size.height()));
            p_.restore();
        }
        return true;
    }

    // A dense curve's hairline on screen, laid down as the area is: in each column of device
    // pixels, the rows the curve's segments cross there, red above the reference level. Qt
    // would smooth thousands of steep segments, each cutting its rows into runs filled one by
    // one. False where the device is not a screen's or the painter turns.
    bool strokeOnScreen(const QList<QPolygonF>& curve, double reference) {
        const std::optional<QRect> pixels = screenPixels(p_, layout_.plot);
        if (!pixels)
            return false;
        const QTransform device = p_.deviceTransform();
        const QPoint topLeft = pixels->topLeft();
        const int width = pixels->width();
        const int height = pixels->height();
        if (width <= 0 || height <= 0)
            return true;
        QList<int> low(width, height);
        QList<int> high(width, -1);
        const auto mark = [&](int column, double y0, double y1) {
            const int from = int(
                std::clamp(std::floor(std::min(y0, y1)) - topLeft.y(), 0.0, double(height - 1)));
            const int to = int(
                std::clamp(std::floor(std::max(y0, y1)) - topLeft.y(), 0.0, double(height - 1)));
            low[column] = std::min(low[column], from);
            high[column] = std::max(high[column], to);
        };
        for (const QPolygonF& drawn : curve) {
            if (drawn.size() < 2)
                continue;
            const QPolygonF piece = device.map(drawn);
            for (qsizetype i = 0; i + 1 < piece.size(); ++i) {
                const QPointF a = piece.at(i);
                const QPointF b = piece.at(i + 1);
                const double left = std::min(a.x(), b.x());
                const double right = std::max(a.x(), b.x());
                const int first =
                    int(std::clamp(std::floor(left) - topLeft.x(), -1.0, double(width)));
                const int last =
                    int(std::clamp(std::floor(right) - topLeft.x(), -1.0, double(width)));
                const auto yAt = [&](double x) {
                    return right > left ? a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())
                                        : a.y();
                };
                for (int column = std::max(first, 0); column <= std::min(last, width - 1);
                     ++column) {
                    const double x0 = std::max(left, double(topLeft.x() + column));
                    const double x1 = std::min(right, double(topLeft.x() + column + 1));
                    if (right > left)
                        mark(column, yAt(x0), yAt(x1));
                    else
                        mark(column, a.y(), b.y());
                }
            }
        }
        const int topRow = *std::min_element(low.cbegin(), low.cend());
        const int bottomRow = *std::max_element(high.cbegin(), high.cend());
        if (topRow > bottomRow)
            return true;
        const double split = device.map(QPointF(0, reference)).y() - topLeft.y();
        QImage stroke(width, bottomRow - topRow + 1, QImage::Format_ARGB32_Premultiplied);
        stroke.fill(Qt::transparent);
        const QRgb above = qPremultiply(AboveColor.rgba());
        const QRgb below = qPremultiply(SeriesColor.rgba());
        for (int row = 0; row < stroke.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(stroke.scanLine(row));
            const int y = topRow + row;
            const QRgb ink = y + 0.5 < split ? above : below;
            for (int column = 0; column < width; ++column)
                if (low.at(column) <= y && y <= high.at(column))
                    line[column] = ink;
        }
        p_.save();
        p_.setClipping(false);
        p_.setWorldTransform(device.inverted() * p_.worldTransform());
        drawImageInBands(p_, topLeft + QPoint(0, topRow), stroke);
        p_.restore();
        return true;
    }

    // Rows topRow to height of the area, each column filled from its first row down.
    static QImage areaImage(const QList<int>& first, int topRow, int height) {
        QImage area(int(first.size()), height - topRow, QImage::Format_ARGB32_Premultiplied);
        const QRgb tint = qPremultiply(AreaColor.rgba());
        for (int row = 0; row < area.height(); ++row) {
            auto* pixels = reinterpret_cast<QRgb*>(area.scanLine(row));
            for (int column = 0; column < area.width(); ++column)
                pixels[column] = first.at(column) <= topRow + row ? tint : 0;
        }
        return area;
    }

    // On screen, where the periods lie closer than two pixels apart, a hairline draws the curve
    // ten times faster than a wide pen, whose round joins Qt strokes one by one; at that density
    // the two look alike. Printed pages keep the wide pen, a hairline being too thin on paper.
    bool isHairline(const QList<QPolygonF>& curve) const {
        qsizetype points = 0;
        for (const QPolygonF& piece : curve)
            points += piece.size();
        return onScreen() && points >= layout_.plot.width() / 2;
    }

    QPen seriesPen(const QColor& color, const QList<QPolygonF>& curve) const {
        if (!isHairline(curve))
            return pen(color, 1.6);
        QPen hairline(color, 1);
        hairline.setCosmetic(true);
        return hairline;
    }

    void drawAxes() {
        const QRectF& plot = layout_.plot;
        p_.setPen(pen(AxisColor, 1));
        p_.drawLine(plot.topLeft(), plot.bottomLeft());
        p_.drawLine(plot.bottomLeft(), plot.bottomRight());
    }

    struct LegendItem {
        QString text;
        // 0 curve, 1 reference, 2 shock, 3 battery fault, 4 unusual swing, 5 above the
        // reference level, 6 the mean and its band
        int kind;
    };

    QList<LegendItem> legendItems() const {
        QList<LegendItem> items{
            {points_.daily ? CampaignText::tr("Moyenne journalière")
                           : CampaignText::tr("Concentration par période"),
             0},
            {CampaignText::tr("Au-dessus du niveau de référence"), 5},
            {CampaignText::tr("Niveau de référence (%1)")
                 .arg(formatConcentration(options_.referenceLevel, options_.unit)),
             1}};
        if (options_.mean)
            items.insert(
                1, LegendItem{CampaignText::tr("Moyenne %1")
                                  .arg(formatResult(options_.mean->statistics, options_.unit)),
                              6});
        if (points_.anyShock)
            items << LegendItem{labels::shock(), 2};
        if (points_.anyBatteryFault)
            items << LegendItem{CampaignText::tr("Défaut pile"), 3};
        if (!options_.unusual.isEmpty())
            items << LegendItem{CampaignText::tr("Variation inhabituelle"), 4};
        return items;
    }

    double legendSwatch() const { return 20 * u_ + 6 * u_; }
    double legendGap() const { return 16 * u_; }
    double legendTitleWidth() const {
        return metrics_.horizontalAdvance(unitLabel(options_.unit)) * 1.2 + legendGap();
    }

    // The legend's items in rows, as many as a narrow chart needs to show them whole.
    QList<QList<LegendItem>> legendRows(const QRectF& area) const {
        const double room = std::max(1.0, area.width() - legendTitleWidth());
        QList<QList<LegendItem>> rows{{}};
        double used = 0;
        for (const LegendItem& item : legendItems()) {
            const double width =
                legendSwatch() + metrics_.horizontalAdvance(item.text) + legendGap();
            if (!rows.constLast().isEmpty() && used + width > room) {
                rows.append(QList<LegendItem>());
                used = 0;
            }
            rows.last() << item;
            used += width;
        }
        return rows;
    }

    void drawLegend(const QRectF& area) {
        const double line = metrics_.height();
        p_.setPen(Ink);
        QFont bold = p_.font();
        bold.setBold(true);
        p_.save();
        p_.setFont(bold);
        text(QRectF(area.left(), area.top(), legendTitleWidth(), line * 1.6),
             Qt::AlignLeft | Qt::AlignVCenter, unitLabel(options_.unit));
        p_.restore();

        const double left = area.left() + legendTitleWidth();
        double y = area.top() + line * 0.8;
        for (const QList<LegendItem>& row : legendRows(area)) {
            double width = 0;
            for (const LegendItem& item : row)
                width += legendSwatch() + metrics_.horizontalAdvance(item.text) + legendGap();
            double x = std::max(left, area.right() - width);
            for (const LegendItem& item : row) {
                drawSwatch(QRectF(x, y - 5 * u_, 20 * u_, 10 * u_), item.kind);
                x += legendSwatch();
                p_.setPen(Ink);
                // Cut short only where one item alone is wider than the chart.
                const QString shown =
                    metrics_.elidedText(item.text, Qt::ElideRight, std::max(0.0, area.right() - x));
                const double textWidth = metrics_.horizontalAdvance(shown);
                text(QRectF(x, y - line / 2, textWidth + 2 * u_, line),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
                x += textWidth + legendGap();
            }
            y += line * LegendRowSpacing;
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
        case 5:
            p_.setPen(pen(AboveColor, 2));
            p_.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            break;
        case 6:
            p_.fillRect(box, MeanBandColor);
            p_.setPen(pen(MeanColor, 2));
            p_.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
            break;
        default: {
            QColor color = kind == 2 ? ShockColor : kind == 3 ? FaultColor : SwingColor;
            color.setAlpha(110);
            p_.fillRect(box.adjusted(4 * u_, 0, -4 * u_, 0), color);
        }
        }
    }

    void drawEmpty() {
        p_.setPen(MutedInk);
        const QRectF where = layout_.plot.isValid() ? layout_.plot : p_.viewport();
        text(where, Qt::AlignCenter, CampaignText::tr("Aucune mesure à afficher"));
    }

    QPainter& p_;
    const ChartPoints& points_;
    const ChartOptions& options_;
    const double u_;
    const QFontMetricsF metrics_;
    ChartLayout layout_;
    std::pair<qsizetype, qsizetype> shown_{0, 0}; // the periods of the time shown
    qint64 shownFrom_ = 0;                        // its beginning in milliseconds
    double shownSpan_ = 1;                        // its length in milliseconds
    ValueAxis axis_;
};

} // namespace

ChartSeries::ChartSeries(const Campaign& campaign) {
    auto points = std::make_shared<ChartPoints>();
    if (const auto minutes = campaign.periodMinutes())
        points->periodSeconds = qint64(*minutes) * 60;
    points->span = campaignSpan(campaign);
    points->periods = periodsInTimeOrder(campaign, points->periodSeconds);
    for (const Measurement& m : campaign.measurements) {
        if (!m.shock && !m.batteryFault)
            continue;
        points->flagged << ChartPoints::Flagged{m.time.toMSecsSinceEpoch(), m.shock,
                                                m.batteryFault};
        points->anyShock = points->anyShock || m.shock;
        points->anyBatteryFault = points->anyBatteryFault || m.batteryFault;
    }
    points_ = std::move(points);
}

ChartSeries ChartSeries::ofDailyMeans(const Campaign& campaign) {
    ChartSeries series(campaign);
    auto points = std::make_shared<ChartPoints>(*series.points_);
    points->daily = true;
    points->periods.clear();
    qint64 previous = 0;
    for (const DailyMean& day : dailyMeans(campaign)) {
        const qint64 msecs = day.middle.toMSecsSinceEpoch();
        // A day without a period breaks the line: the middles of two days that follow each
        // other lie less than two days apart.
        const bool breaks = !points->periods.isEmpty() && msecs - previous >= 2 * Day * 1000;
        points->periods << ChartPoints::Period{msecs, day.mean, true, breaks};
        previous = msecs;
    }
    series.points_ = std::move(points);
    return series;
}

bool ChartSeries::daily() const {
    return points_->daily;
}

QList<DailyMean> dailyMeans(const Campaign& campaign) {
    const qint64 period = qint64(campaign.periodMinutes().value_or(0)) * 60;
    struct Day {
        double sum = 0;
        int periods = 0;
        qint64 first = 0; // seconds since the epoch
        qint64 last = 0;
    };
    std::map<QDate, Day> days;
    for (const Measurement& m : campaign.measurements) {
        if (!m.concentration || !m.time.isValid())
            continue;
        const qint64 end = m.time.toSecsSinceEpoch();
        const qint64 begin = end - period;
        Day& day = days[QDateTime::fromSecsSinceEpoch(begin, Qt::UTC).date()];
        day.first = day.periods == 0 ? begin : std::min(day.first, begin);
        day.last = day.periods == 0 ? end : std::max(day.last, end);
        day.sum += double(*m.concentration);
        ++day.periods;
    }
    QList<DailyMean> result;
    for (const auto& [date, day] : days)
        result << DailyMean{
            date, QDateTime::fromSecsSinceEpoch(day.first + (day.last - day.first) / 2, Qt::UTC),
            day.sum / day.periods, day.periods};
    return result;
}

std::optional<MeanBand> meanBandOf(const CampaignStatistics& statistics) {
    if (!statistics.mean || !statistics.uncertainty || !statistics.start.isValid() ||
        !statistics.end.isValid())
        return std::nullopt;
    return MeanBand{
        *statistics.mean, *statistics.uncertainty, {statistics.start, statistics.end}, statistics};
}

double ChartLayout::xOf(const QDateTime& time) const {
    const double span = double(shown.from.msecsTo(shown.to));
    return plot.left() + plot.width() * double(shown.from.msecsTo(time)) / span;
}

double ChartLayout::yOf(double bqPerM3) const {
    return plot.bottom() - plot.height() * bqPerM3 / top;
}

QDateTime ChartLayout::timeAt(double x) const {
    const double span = double(shown.from.msecsTo(shown.to));
    return shown.from.addMSecs(qint64(std::llround((x - plot.left()) / plot.width() * span)));
}

ChartLayout ChartRenderer::paint(QPainter& painter, const QRectF& area, const Campaign& campaign,
                                 const std::optional<TimeRange>& range,
                                 const ChartOptions& options) {
    return paint(painter, area, ChartSeries(campaign), range, options);
}

ChartLayout ChartRenderer::paint(QPainter& painter, const QRectF& area, const ChartSeries& series,
                                 const std::optional<TimeRange>& range,
                                 const ChartOptions& options) {
    return ChartPainting(painter, series.points(), options).run(area, range);
}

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
