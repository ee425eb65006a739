#pragma once

#include "app/outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;
class QRectF;

namespace nivalis {

// From this many checks of an instrument, the laboratory's own limits are drawn on its chart and
// the runs read from its mean.
constexpr int LaboratoryLimitChecks = 20;

// One check of an instrument on its control chart: its relative percent difference and the
// standard's limits of its band.
struct ControlPoint {
    QDateTime when;
    double rpd = 0;
    double warning = 0;
    double control = 0;
    qint64 check = 0;
};

// What a control chart reads of an instrument's checks, in their order.
struct ControlRuns {
    // From LaboratoryLimitChecks checks: the mean RPD, and it plus two and three sample standard
    // deviations.
    std::optional<double> mean;
    std::optional<double> warning;
    std::optional<double> control;
    // For each point: beyond the control line (the standard's, or the laboratory's), one of six
    // or more rising or falling in a row, one of eight or more on one side of the mean (read
    // only where the laboratory's mean is).
    QList<bool> beyond;
    QList<bool> trend;
    QList<bool> oneSide;
};
ControlRuns readControlRuns(const QList<ControlPoint>& points);

// One instrument's chart in area: the window's tab and the PDF draw the same.
void paintControlChart(QPainter& painter, const QRectF& area, const QList<ControlPoint>& points,
                       const ControlRuns& runs);

struct ControlSeries {
    QString instrument;
    QList<ControlPoint> points;
    int unjudged = 0; // checks below 75 Bq/m3, judged on their difference: not drawn
};

QString controlChartTitle();
// What the lines and marks of a chart are, under it in the window and on the PDF's first page.
QString controlChartLegend();
// Each rule a chart reads that some of its checks break, with those checks' numbers.
QStringList controlRunSentences(const QList<ControlPoint>& points, const ControlRuns& runs);
// Each instrument's chart on A4 pages, after the lines of the summary; whole or not at all.
// Percentages are written with the reader's decimal separator.
Outcome writeControlCharts(const QString& path, const QList<ControlSeries>& series,
                           const QStringList& summary, const QString& logo, QChar decimalSeparator,
                           const QDateTime& madeAt = QDateTime::currentDateTime());

} // namespace nivalis
