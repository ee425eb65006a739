#pragma once

#include <QHBoxLayout>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

namespace nivalis {

// A chart on screen that the pointer reads and zooms, whatever it draws: the pointer shows what
// lies nearest under it, a drag over the plot shows that part of the horizontal axis, a double
// click, a right click or Escape goes back to what was shown before. The campaign view, the
// before/after window and the survey view read and zoom alike through it.
class ZoomableChart : public QWidget {
    Q_OBJECT
public:
    // A stretch of the horizontal axis, in the chart's own abscissa (milliseconds since the
    // epoch by date, hours of the week when folded).
    struct Span {
        double from = 0;
        double to = 0;
        friend bool operator==(const Span&, const Span&) = default;
    };

    // The stretch shown, empty for the whole.
    std::optional<Span> zoomedSpan() const;
    // What the pointer reads, empty when it reads nothing.
    QString hoverText() const { return readout_ ? readout_->text : QString(); }

public slots:
    void zoomOut();
    void showWhole();

signals:
    void rangeChanged();

protected:
    explicit ZoomableChart(QWidget* parent = nullptr);

    struct Readout {
        QPointF point; // where the thing read lies on the chart
        QString text;
    };
    // Draws the chart over the stretch given (the whole when empty): the plot and the stretch
    // from its left edge to its right one.
    virtual std::pair<QRectF, Span> paintChart(QPainter& painter,
                                               const std::optional<Span>& zoom) = 0;
    // What lies nearest the pointer at position, within the plot and the stretch shown.
    virtual std::optional<Readout> readoutAt(const QPointF& position, const QRectF& plot,
                                             const Span& shown) = 0;
    void zoomToSpan(const Span& span);
    bool readoutShown() const { return readout_.has_value(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hasPlot() const { return plot_.width() > 0 && shown_.from < shown_.to; }
    double abscissaAt(double x) const;
    void hoverAt(const QPoint& position);
    void forgetReadout();
    void paintSelection(QPainter& painter) const;
    void paintReadout(QPainter& painter) const;

    QList<Span> zooms_; // the stretches zoomed into, the one shown last
    QRectF plot_;
    Span shown_;
    std::optional<Readout> readout_;
    std::optional<QPoint> dragFrom_;
    QPoint dragTo_;
};

// The row above a chart: "Vue entière", enabled while the chart is zoomed, and the hint of how to
// zoom, as the before/after window and the survey view show them.
QHBoxLayout* zoomTools(ZoomableChart* chart);

} // namespace nivalis
