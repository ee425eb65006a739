#pragma once

#include "documents/chart.h"
#include "windows/zoomablechart.h"

#include <QList>
#include <optional>

namespace nivalis {

// The campaign chart on screen, read and zoomed as every chart on screen is (ZoomableChart):
// the pointer shows the time and value of the nearest period (or day), per period or as daily
// means. The campaign is the window's, which does not change while it is shown: its series are
// read once.
class ChartWidget : public ZoomableChart {
    Q_OBJECT
public:
    ChartWidget(const Campaign& campaign, QWidget* parent = nullptr);

    // The time shown, empty for the whole campaign.
    std::optional<TimeRange> range() const;
    void setReferenceLevel(double bqPerM3);
    // The periods marked as unusual swings.
    void setUnusual(const QList<QDateTime>& times);
    // The mean drawn over its band; none when empty.
    void setMeanBand(const std::optional<MeanBand>& band);
    // The days' means in place of the periods.
    void setDailyMeans(bool daily);
    bool dailyMeans() const { return daily_; }
    // The period under the pointer, -1 for none (and while the days' means are drawn).
    int hoveredIndex() const { return readoutShown() ? hovered_ : -1; }
    const ChartLayout& lastLayout() const { return layout_; }

    QSize sizeHint() const override { return {760, 340}; }
    QSize minimumSizeHint() const override { return {360, 200}; }

public slots:
    void zoomTo(const nivalis::TimeRange& range);

protected:
    std::pair<QRectF, Span> paintChart(QPainter& painter, const std::optional<Span>& zoom) override;
    std::optional<Readout> readoutAt(const QPointF& position, const QRectF& plot,
                                     const Span& shown) override;

private:
    const ChartSeries& series() const;

    const Campaign& campaign_;
    const ChartSeries series_;
    mutable std::optional<ChartSeries> dailySeries_;
    mutable QList<DailyMean> days_;
    ChartOptions options_;
    ChartLayout layout_;
    bool daily_ = false;
    int hovered_ = -1;
};

} // namespace nivalis
