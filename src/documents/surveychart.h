#pragma once

#include "documents/chart.h"
#include "figures/survey.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace nivalis {

// Every room's periods in time order, their time stamps in milliseconds: built once, so that a
// redraw after a zoom reads numbers only.
class SurveyChartSeries {
public:
    explicit SurveyChartSeries(const Survey& survey);

    struct Point {
        qint64 msecs = 0;
        double value = 0;    // Bq/m3
        bool breaks = false; // the time stamps jump from the period before, or it has none
    };
    struct Line {
        QString name;
        QList<Point> points;
    };
    const QList<Line>& lines() const { return lines_; }
    // From the beginning of the earliest period to the end of the latest.
    const std::optional<TimeRange>& span() const { return span_; }

private:
    QList<Line> lines_;
    std::optional<TimeRange> span_;
};

// The survey's chart: one line per room, each in a colour of its own named in the legend, the
// reference level, axes in date and time and in Bq/m3. Many periods to a column of pixels are
// drawn as that column's first, lowest, highest and last.
class SurveyChart {
public:
    // range: the time to show, every room's whole campaign when empty.
    static ChartLayout paint(QPainter& painter, const QRectF& area, const SurveyChartSeries& series,
                             const std::optional<TimeRange>& range, double referenceLevel);
};

// The colour of the room at that place of the survey: ten that print apart, then again with a
// dashed line (surveyRoomDashed).
QColor surveyRoomColor(int index);
bool surveyRoomDashed(int index);

} // namespace nivalis
