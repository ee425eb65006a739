/*
 * Paints a campaign's chart and turns mouse and key input into a stack of time ranges. Each paint
 * hands the top of that stack to ChartRenderer and keeps the layout it returns. The mouse handlers
 * read this layout to turn pixels into times, so hovering and dragging have no effect until a
 * paint has given a valid one. Input handlers draw nothing themselves: they change the stack, the
 * hovered index or the drag ends, then ask for a repaint.
 */
#include "campaign/chartwidget.h"

#include "campaign/campaigntext.h"
#include "campaign/labels.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>

namespace nivalis {

namespace {

// A drag shorter than this is a click.
constexpr int MinimumDrag = 6;

} // namespace

// The campaign is held by reference and must outlive the widget; the series is built from it here
// and not again.
ChartWidget::ChartWidget(const Campaign& campaign, QWidget* parent)
    : QWidget(parent), campaign_(campaign), series_(campaign) {
    setObjectName(QStringLiteral("ChartCampaign"));
    // Without tracking, Qt sends move events only while a button is down, and hovering would not
    // work.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

std::optional<TimeRange> ChartWidget::range() const {
    if (zooms_.isEmpty())
        return std::nullopt;
    return zooms_.constLast();
}

void ChartWidget::setReferenceLevel(double bqPerM3) {
    options_.referenceLevel = bqPerM3;
    update();
}

void ChartWidget::setUnusual(const QList<QDateTime>& times) {
    options_.unusual = times;
    update();
}

// The range is pushed as given, so zooming twice to the same range takes two steps back. The
// hovered index is dropped because its point may lie outside the new range; the next mouse move
// finds it again.
void ChartWidget::zoomTo(const TimeRange& range) {
    zooms_.append(range);
    hovered_ = -1;
    update();
    emit rangeChanged();
}

void ChartWidget::zoomOut() {
    if (zooms_.isEmpty())
        return;
    zooms_.removeLast();
    hovered_ = -1;
    update();
    emit rangeChanged();
}

// Empties the whole stack with a single rangeChanged, so the ranges passed through can't be
// stepped back to.
void ChartWidget::showWhole() {
    if (zooms_.isEmpty())
        return;
    zooms_.clear();
    hovered_ = -1;
    update();
    emit rangeChanged();
}

QString ChartWidget::hoverText() const {
    if (hovered_ < 0 || hovered_ >= campaign_.measurements.size())
        return {};
    const Measurement& m = campaign_.measurements.at(hovered_);
    // A period without a concentration leaves the second line empty; the shock and battery lines
    // still follow it.
    QStringList lines{formatTimeStamp(m.time),
                      m.concentration ? formatConcentration(double(*m.concentration)) : QString()};
    if (m.shock)
        lines << labels::shock();
    if (m.batteryFault)
        lines << CampaignText::tr("Défaut pile");
    return lines.join(u'\n');
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Read at each paint, so a change of display unit shows at the next repaint.
    options_.unit = displayUnit();
    // Stored before the two overlays are painted, since both place themselves with it.
    layout_ = ChartRenderer::paint(painter, rect(), series_, range(), options_);
    paintSelection(painter);
    paintHover(painter);
}

void ChartWidget::paintSelection(QPainter& painter) const {
    if (!dragFrom_ || !layout_.isValid())
        return;
    const QRectF& plot = layout_.plot;
    // The pointer can leave the plot during a drag, so both ends are held to its edges: with a
    // plot from 60 to 700, an end at 750 is drawn at 700.
    const double x0 = std::clamp(double(dragFrom_->x()), plot.left(), plot.right());
    const double x1 = std::clamp(double(dragTo_.x()), plot.left(), plot.right());
    const QRectF band(QPointF(std::min(x0, x1), plot.top()),
                      QPointF(std::max(x0, x1), plot.bottom()));
    painter.fillRect(band, QColor(0x1d, 0x6f, 0xb8, 40));
    painter.setPen(QPen(QColor(0x1d, 0x6f, 0xb8), 1));
    painter.drawLine(band.topLeft(), band.bottomLeft());
    painter.drawLine(band.topRight(), band.bottomRight());
}

void ChartWidget::paintHover(QPainter& painter) const {
    if (hovered_ < 0 || dragFrom_ || !layout_.isValid())
        return;
    const Measurement& m = campaign_.measurements.at(hovered_);
    // A period without a concentration is marked at the zero level.
    const QPointF point(layout_.xOf(m.time), layout_.yOf(double(m.concentration.value_or(0))));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x5f, 0x6b, 0x7a), 1, Qt::DotLine));
    painter.drawLine(QPointF(point.x(), layout_.plot.top()),
                     QPointF(point.x(), layout_.plot.bottom()));
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0x1d, 0x6f, 0xb8));
    painter.drawEllipse(point, 4.5, 4.5);

    const QString text = hoverText();
    const QFontMetrics metrics(font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, 400, 400), Qt::AlignLeft, text);
    // The extra 16 by 10 pixels are the padding taken off again when the text is drawn. For a
    // point at (200, 150) and a text of 100 by 30, the box starts at (212, 104) and ends at y 144,
    // 6 pixels above the point.
    QRectF box(point + QPointF(12, -needed.height() - 16), QSizeF(needed.size()) + QSizeF(16, 10));
    // Too close to the right edge, the box goes to the left of the point; too close to the top,
    // below it.
    if (box.right() > width() - 4)
        box.moveRight(point.x() - 12);
    if (box.top() < 4)
        box.moveTop(point.y() + 12);
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    painter.setPen(QPen(QColor(0xc9, 0xd0, 0xda), 1));
    painter.setBrush(QColor(255, 255, 255, 240));
    painter.drawPath(path);
    painter.setPen(QColor(0x22, 0x29, 0x33));
    painter.drawText(box.adjusted(8, 5, -8, -5), Qt::AlignLeft | Qt::AlignTop, text);
}

void ChartWidget::hoverAt(const QPoint& position) {
    int found = -1;
    // The margin of 4 pixels lets points on the plot's border be reached. Only x chooses the
    // period; y just has to be within the plot.
    if (layout_.isValid() && layout_.plot.adjusted(-4, -4, 4, 4).contains(position))
        found = nearestMeasurement(campaign_, layout_.shown, layout_.timeAt(position.x()));
    if (found != hovered_) {
        hovered_ = found;
        update();
    }
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        zoomOut();
        return;
    }
    // A drag has to start inside the plot, but may end outside it.
    if (event->button() == Qt::LeftButton && layout_.isValid() &&
        layout_.plot.contains(event->position())) {
        dragFrom_ = event->position().toPoint();
        dragTo_ = *dragFrom_;
        update();
    }
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_) {
        dragTo_ = event->position().toPoint();
        update();
        return;
    }
    hoverAt(event->position().toPoint());
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragFrom_ || event->button() != Qt::LeftButton)
        return;
    // Copied before the reset, which comes ahead of the length test so that a mere click also
    // clears the band.
    const QPoint from = *dragFrom_;
    dragFrom_.reset();
    update();
    // Only the horizontal distance counts: 5 pixels is a click, 6 a zoom, and a purely vertical
    // drag does nothing.
    if (std::abs(event->position().toPoint().x() - from.x()) < MinimumDrag)
        return;
    const double left = std::min(from.x(), event->position().toPoint().x());
    const double right = std::max(from.x(), event->position().toPoint().x());
    const QRectF& plot = layout_.plot;
    // The start was inside the plot, so only the end can overshoot; it is cut to the plot's edge.
    zoomTo({layout_.timeAt(std::max(left, plot.left())),
            layout_.timeAt(std::min(right, plot.right()))});
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so it starts no
// drag and the release after it is ignored.
void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        zoomOut();
}

void ChartWidget::keyPressEvent(QKeyEvent* event) {
    // With nothing to go back to, Escape goes on to QWidget, which leaves it to the parent.
    if (event->key() == Qt::Key_Escape && !zooms_.isEmpty()) {
        zoomOut();
        return;
    }
    QWidget::keyPressEvent(event);
}

// No move event comes once the pointer is outside, so the mark would otherwise stay.
void ChartWidget::leaveEvent(QEvent*) {
    if (hovered_ >= 0) {
        hovered_ = -1;
        update();
    }
}

} // namespace nivalis
