#pragma once

#include "documents/surveychart.h"
#include "figures/survey.h"
#include "windows/zoomablechart.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace nivalis {

// The survey's chart on screen, read and zoomed as the campaign view's chart is: the pointer
// shows the nearest period of any room, with the room's name.
class SurveyChartView : public ZoomableChart {
    Q_OBJECT
public:
    explicit SurveyChartView(const Survey& survey, QWidget* parent = nullptr);

    // The time shown, empty for every room's whole campaign.
    std::optional<TimeRange> range() const;
    const ChartLayout& lastLayout() const { return layout_; }
    QSize sizeHint() const override { return {820, 380}; }
    QSize minimumSizeHint() const override { return {360, 200}; }

protected:
    std::pair<QRectF, Span> paintChart(QPainter& painter, const std::optional<Span>& zoom) override;
    std::optional<Readout> readoutAt(const QPointF& position, const QRectF& plot,
                                     const Span& shown) override;

private:
    const Survey& survey_;
    const SurveyChartSeries series_;
    ChartLayout layout_;
};

// A building's survey on screen, as its report gives it: the conclusion, the rooms' table (the
// room with the highest mean marked), which round each room's figures come from, and the chart
// of every room. Separate from the archive window, resizable.
class SurveyWindow : public QWidget {
    Q_OBJECT
public:
    explicit SurveyWindow(Survey survey, QWidget* parent = nullptr);

    const Survey& survey() const { return survey_; }
    SurveyChartView* chart() const { return chart_; }

private:
    Survey survey_;
    SurveyChartView* chart_ = nullptr;
};

// Opens the window, owned by parent and deleted when closed; returns it shown.
SurveyWindow* openSurveyWindow(const Survey& survey, QWidget* parent);

} // namespace nivalis
