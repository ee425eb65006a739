#pragma once

#include "figures/campaign.h"
#include "figures/statistics.h"

#include <QColor>
#include <QDateTime>
#include <QFontMetricsF>
#include <QList>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace nivalis {

// A mean drawn over the band of its expanded uncertainty (k = 2), across the periods it was
// computed from.
struct MeanBand {
    double mean = 0;        // Bq/m3
    double uncertainty = 0; // U, Bq/m3
    TimeRange over;         // the beginning of its first period to the end of its last
    // What the legend says of it, as the figures beside the chart say it.
    CampaignStatistics statistics;
};

// The mean band of statistics, when they have a mean and its uncertainty.
std::optional<MeanBand> meanBandOf(const CampaignStatistics& statistics);

struct ChartOptions {
    double referenceLevel = DefaultReferenceLevel;
    // A part of the time shown as a band behind the curve (the report's selected range).
    std::optional<TimeRange> highlight;
    // The unit of the value axis and the legend; the periods are drawn from their Bq/m3.
    ConcentrationUnit unit = displayUnit();
    // The periods (by their time stamps) whose count departs from their neighbours' beyond
    // counting noise: marked, as the shocks are.
    QList<QDateTime> unusual{};
    std::optional<MeanBand> mean{};
};

// Where things landed in the last drawing: what the window needs to read the pointer.
struct ChartLayout {
    QRectF plot;     // the area inside the axes
    TimeRange shown; // the time from the left to the right edge of plot
    double top = 1;  // Bq/m3 at the top edge of plot, whatever the unit shown
    // Every text drawn (axis labels, dates, legend) and the box it took: none may cover another.
    QList<std::pair<QRectF, QString>> texts;

    bool isValid() const { return plot.width() > 0 && shown.from < shown.to; }
    double xOf(const QDateTime& time) const;
    double yOf(double bqPerM3) const;
    QDateTime timeAt(double x) const;
};

struct ChartPoints;

// What the chart draws of a campaign, in time order: sorting the periods and reading their time
// stamps costs more than drawing a zoom on them, so a chart redrawn often (the one on screen)
// builds this once and keeps it as long as its campaign does not change.
class ChartSeries {
public:
    explicit ChartSeries(const Campaign& campaign);
    // The campaign's daily means (dailyMeans) in place of its periods; its flagged periods kept.
    static ChartSeries ofDailyMeans(const Campaign& campaign);
    const ChartPoints& points() const { return *points_; }
    bool daily() const;

private:
    ChartSeries() = default;
    std::shared_ptr<const ChartPoints> points_;
};

// A day's mean of the period concentrations: a period belongs to the day on which it began (its
// time stamp less one period, the time stamp itself when the period is not known). It is drawn
// at the middle of the time the day's periods cover, which a partial first or last day keeps
// inside the campaign.
struct DailyMean {
    QDate day;
    QDateTime middle;
    double mean = 0; // Bq/m3, of the periods' concentrations as their lines give them
    int periods = 0; // with a concentration
};
QList<DailyMean> dailyMeans(const Campaign& campaign);

// The campaign chart of the window and of the report: the concentration of each period over
// real time as a line broken where the time stamps jump, the reference level, the periods with
// the shock or the battery-fault flag, the unusual swings asked for, axes in date and time and in
// Bq/m3. Lengths scale with the resolution of the device, texts with the painter's font.
class ChartRenderer {
public:
    // range: the time to show, the whole campaign when empty.
    static ChartLayout paint(QPainter& painter, const QRectF& area, const Campaign& campaign,
                             const std::optional<TimeRange>& range, const ChartOptions& options);
    static ChartLayout paint(QPainter& painter, const QRectF& area, const ChartSeries& series,
                             const std::optional<TimeRange>& range, const ChartOptions& options);
};

// The step of a value axis: 1, 2 or 5 times a power of ten, at least rough.
double niceStep(double rough);

// A tick of a time axis, at a round time.
struct TimeTick {
    QDateTime time;
    QString label;
    QString context;    // the date (or year) under the label where it changes
    bool major = false; // midnight
};

// Ticks at a round step, as many as the width holds labels of labelWidth.
QList<TimeTick> timeTicks(const TimeRange& shown, double width, double labelWidth);
// A concentration axis in the unit shown: a round step of that unit, a top a whole number of
// steps above the highest value, and the ticks' labels with the decimals the step needs (a
// tenth of a pCi/L gets one); the positions stay in Bq/m3, as the values drawn are.
struct ValueAxis {
    ConcentrationUnit unit = ConcentrationUnit::BqPerM3;
    double step = 1; // in the unit
    int ticks = 1;   // above zero
    int decimals = 0;

    double topBqPerM3() const { return tickBqPerM3(ticks); }
    double tickBqPerM3(int tick) const { return fromUnit(tick * step, unit); }
    QString label(int tick) const;
};
// An axis holding highestBqPerM3 with at most about rows steps.
ValueAxis valueAxis(double highestBqPerM3, double rows, ConcentrationUnit unit);

// What every chart of the room draws alike. Texts drawn are kept with the box they took, for
// the layout (the pointer's readout, the tests of overlapping labels).
using DrawnTexts = QList<std::pair<QRectF, QString>>;
// A pen of width times the device's unit u, flat at its ends, round at its joins.
QPen chartPen(const QColor& color, double width, double u, Qt::PenStyle style = Qt::SolidLine);
void drawKeptText(QPainter& painter, DrawnTexts& texts, const QRectF& box, int flags,
                  const QString& shown);
// Whether the painter draws into a screen's image rather than a page.
bool drawsOnScreen(const QPainter& painter);
// The device pixels whose centres lie inside plot, where the painter draws on screen without
// turning: where a chart lays a dense curve down column by column. None elsewhere.
std::optional<QRect> screenPixels(const QPainter& painter, const QRectF& plot);
// The value axis's lines across the plot and its labels left of it, each line high; the
// zero's label sits above the axis, clear of the first time label under it.
void drawValueGrid(QPainter& painter, DrawnTexts& texts, const QRectF& plot, const ValueAxis& axis,
                   const std::function<double(double)>& yOfBqPerM3, double u, double line);
// The time axis under the plot: each tick's line down the plot and its label under it, and a
// second row (the date or the year) where it changes.
void drawTimeTicks(QPainter& painter, DrawnTexts& texts, const QRectF& plot, const TimeRange& shown,
                   const std::function<double(const QDateTime&)>& xOf, double u,
                   const QFontMetricsF& metrics);
// The plot between the value labels on its left and room on its right for half a date label.
QRectF plotBetweenAxes(const QRectF& area, double top, double bottom, double valueWidth,
                       const QFontMetricsF& metrics, double u);

// The period whose time stamp is nearest to the given time, within the time shown; -1 for none.
int nearestMeasurement(const Campaign& campaign, const TimeRange& shown, const QDateTime& time);

} // namespace nivalis
