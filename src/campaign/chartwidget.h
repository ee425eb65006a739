#pragma once

#include "campaign/chart.h"

#include <QList>
#include <QPoint>
#include <QWidget>
#include <optional>

namespace nivalis {

// The campaign chart on screen: the pointer shows the time and value of the nearest period, a
// drag over the chart shows that part of the time, a double click, a right click or Escape
// goes back to what was shown before. The campaign is the window's, which does not change while
// it is shown: its series is read once.
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    ChartWidget(const Campaign& campaign, QWidget* parent = nullptr);

    // The time shown, empty for the whole campaign.
    std::optional<TimeRange> range() const;
    void setReferenceLevel(double bqPerM3);
    // The periods marked as unusual swings.
    void setUnusual(const QList<QDateTime>& times);
    // The period under the pointer, -1 for none.
    int hoveredIndex() const { return hovered_; }
    QString hoverText() const;
    const ChartLayout& lastLayout() const { return layout_; }

    QSize sizeHint() const override { return {760, 340}; }
    QSize minimumSizeHint() const override { return {360, 200}; }

public slots:
    void zoomTo(const nivalis::TimeRange& range);
    void zoomOut();
    void showWhole();

signals:
    void rangeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void hoverAt(const QPoint& position);
    void paintSelection(QPainter& painter) const;
    void paintHover(QPainter& painter) const;

    const Campaign& campaign_;
    const ChartSeries series_;
    ChartOptions options_;
    QList<TimeRange> zooms_; // the ranges zoomed into, the one shown last
    ChartLayout layout_;
    int hovered_ = -1;
    std::optional<QPoint> dragFrom_;
    QPoint dragTo_;
};

} // namespace nivalis
