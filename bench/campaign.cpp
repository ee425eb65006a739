// Times the campaign room at work on large campaigns, in the figures bench/run reports:
//
//   nivalis-campaign-bench      prints open_ms_65535, chart_redraw_ms_65535,
//                               report_ms_2000, occupancy_ms_65535, survey_ms_50x2000 and
//                               survey_chart_redraw_ms_10x2000, each the median of several
//                               runs
//   nivalis-campaign-bench chart  prints chart_whole_redraw_ms_65535 alone, so that bench/run
//                               can take it on a given number of processors
//   nivalis-campaign-bench file PATH  writes the result file of 65,535 lines it reads to PATH,
//                               for the floor of reading it (nivalis-read-floor)
//
// The campaigns are written the way the program writes result files: every period counts, some
// are flagged, and the time stamps jump now and then.

#include "figures/campaign.h"
#include "documents/chart.h"
#include "windows/chartwidget.h"
#include "documents/export.h"
#include "figures/occupancy.h"
#include "documents/report.h"
#include "figures/survey.h"
#include "documents/surveychart.h"
#include "formats/resultfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace nivalis;

namespace {

// count quarter-hour periods from 15/06/2014 08:15, a shock every 97th, a battery fault every
// 389th, an hour missing after every 500th.
QString resultFile(const QTemporaryDir& dir, int count) {
    InstrumentHeader h;
    h.Number = "17";
    h.Version = "3";
    h.Coefficient = "50";
    h.Background = "4,0";
    h.BackgroundTime = "72";
    h.Period = "15";
    h.Comment = "Banc d'essai    ";
    h.StartDateTime = "08:00 15/06/2014";
    h.MeasurementCount = QString::number(count);
    QStringList lines;
    QDateTime time(QDate(2014, 6, 15), QTime(8, 15), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        const int impulses = 2 + (i * 7919) % 9;
        lines << QStringLiteral("%1\t3,6\t%2\t%3\t%4\t%5\t%6")
                     .arg(time.toString(QStringLiteral("HH:mm dd/MM/yyyy")))
                     .arg(impulses * 4)
                     .arg(std::max(0, (impulses * 4 - 4) * 50))
                     .arg(i % 97 == 0 ? 1 : 0)
                     .arg(i % 389 == 0 ? 1 : 0)
                     .arg(impulses);
        time = time.addSecs(i % 500 == 499 ? 4500 : 900);
    }
    const QString path = dir.filePath(QStringLiteral("campaign-%1.txt").arg(count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buildResultFile(h, lines)) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

double medianMs(int runs, const std::function<void()>& work) {
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times << double(clock.nsecsElapsed()) / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

Campaign load(const QString& path) {
    ReadResult read = loadResultFile(path);
    if (!read.ok())
        qFatal("%s", qPrintable(read.error.message));
    return std::move(*read.campaign);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString large = resultFile(dir, MaxMeasurementLines);
    // The same file where the floor of reading it is measured.
    if (app.arguments().value(1) == QStringLiteral("file")) {
        QFile::remove(app.arguments().value(2));
        return QFile::copy(large, app.arguments().value(2)) ? 0 : 1;
    }
    const bool chartAlone = app.arguments().value(1) == QStringLiteral("chart");
    const double open = chartAlone ? 0 : medianMs(7, [&] { load(large); });

    // A zoom on a week in the middle of the campaign, then the whole campaign, drawn as the
    // chart widget draws itself (from the series it keeps), into an image of a window's pixel
    // format.
    const Campaign campaign = load(large);
    ChartWidget chart(campaign);
    const ChartSeries series(campaign);
    QImage image(1200, 520, QImage::Format_ARGB32_Premultiplied);
    auto draw = [&](const std::optional<TimeRange>& range) {
        QPainter painter(&image);
        painter.setFont(chart.font());
        ChartRenderer::paint(painter, image.rect(), series, range, {});
    };
    const QDateTime middle = campaign.measurements.at(campaign.measurements.size() / 2).time;
    const TimeRange week{middle.addDays(-3), middle.addDays(4)};
    const double redraw = medianMs(15, [&] { draw(week); });
    const double wholeRedraw = medianMs(15, [&] { draw(std::nullopt); });
    if (chartAlone) {
        std::printf("chart_whole_redraw_ms_65535 %.2f\n", wholeRedraw);
        return 0;
    }

    const Campaign small = load(resultFile(dir, 2000));
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const double report = medianMs(5, [&] {
        if (!writeReport(pdf, small, {}))
            qFatal("the report was not written");
    });
    // The occupied hours' figures of both sides and both profiles, a school's schedule.
    const OccupancySchedule school =
        *parseOccupancySchedule(QStringLiteral("lun.-ven. 08:00-12:00 13:30-17:30")).schedule;
    int occupied = 0;
    const double occupancy = medianMs(15, [&] {
        occupied = computeOccupancy(campaign, school, std::nullopt, DefaultReferenceLevel,
                                    {10, CalibrationSource::Given})
                       .occupied.n;
    });
    if (occupied <= 0 || occupied >= campaign.measurements.size())
        qFatal("the schedule split nothing");
    // A building of 50 rooms of 2,000 periods each, their campaigns already read: the survey's
    // figures, its report and its workbook.
    QList<SurveyCampaign> rooms;
    for (int i = 0; i < 50; ++i)
        rooms << SurveyCampaign{i + 1, QStringLiteral("Pièce %1").arg(i + 1), small, {}, {}};
    const QString surveyPdf = dir.filePath(QStringLiteral("survey.pdf"));
    const QString surveyXlsx = dir.filePath(QStringLiteral("survey.xlsx"));
    const double survey = medianMs(3, [&] {
        const Survey building = computeSurvey(QStringLiteral("Banc"), rooms, 300, 0);
        if (!writeSurveyReport(surveyPdf, building, {}) ||
            !writeSurveyWorkbook(surveyXlsx, building, {}))
            qFatal("the survey was not written");
    });
    // Ten rooms drawn again after a zoom on a week, on screen.
    const Survey ten = computeSurvey(QStringLiteral("Banc"), rooms.first(10), 300, 0);
    const SurveyChartSeries tenSeries(ten);
    const QDateTime day = small.measurements.at(1000).time;
    const double surveyRedraw = medianMs(15, [&] {
        QPainter painter(&image);
        painter.setFont(chart.font());
        SurveyChart::paint(painter, image.rect(), tenSeries, TimeRange{day, day.addDays(7)}, 300);
    });
    const double surveyWholeRedraw = medianMs(15, [&] {
        QPainter painter(&image);
        painter.setFont(chart.font());
        SurveyChart::paint(painter, image.rect(), tenSeries, std::nullopt, 300);
    });
    std::printf("open_ms_65535 %.1f\nchart_redraw_ms_65535 %.2f\nchart_whole_redraw_ms_65535 "
                "%.2f\nreport_ms_2000 %.1f\noccupancy_ms_65535 %.2f\nsurvey_ms_50x2000 %.1f\n"
                "survey_chart_redraw_ms_10x2000 %.2f\nsurvey_chart_whole_redraw_ms_10x2000 %.2f\n",
                open, redraw, wholeRedraw, report, occupancy, survey, surveyRedraw,
                surveyWholeRedraw);
    return 0;
}
