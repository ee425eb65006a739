/*
 * Handles zooming and reading for a chart that a subclass draws. The zoomed stretches form a
 * stack: a drag adds one, going back removes the last, and an empty stack means the whole chart.
 * Painting stores the plot's rectangle and the stretch that paintChart returns, and the pointer
 * handling converts pixels with these, so drags and read-outs wait for a first paint. A change to
 * the stack drops the read-out, asks for a repaint and emits rangeChanged.
 */
#include "windows/zoomablechart.h"

#include "figures/campaigntext.h"
#include "windows/look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

namespace nivalis {

namespace {

// A drag shorter than this is a click.
constexpr int MinimumDrag = 6;

} // namespace

ZoomableChart::ZoomableChart(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is held, and hovering would read
    // nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

std::optional<ZoomableChart::Span> ZoomableChart::zoomedSpan() const {
    if (zooms_.isEmpty())
        return std::nullopt;
    return zooms_.constLast();
}

// The read-out goes because its point is a pixel position in the old stretch. The signal comes
// after the stack has changed, so a listener calling zoomedSpan() gets the new stretch, though the
// repaint is still to come.
void ZoomableChart::zoomToSpan(const Span& span) {
    zooms_.append(span);
    forgetReadout();
    update();
    emit rangeChanged();
}

// Goes back one level: after zooming to a week and then to a day, it shows the week again.
void ZoomableChart::zoomOut() {
    if (zooms_.isEmpty())
        return;
    zooms_.removeLast();
    forgetReadout();
    update();
    emit rangeChanged();
}

void ZoomableChart::showWhole() {
    if (zooms_.isEmpty())
        return;
    zooms_.clear();
    forgetReadout();
    update();
    emit rangeChanged();
}

// Asks for no repaint itself; the callers do.
void ZoomableChart::forgetReadout() {
    readout_.reset();
}

// Linear between the plot's edges: with the plot starting at 50, 400 wide and showing 0 to 168, x
// = 150 gives 42. It divides by the width, so it needs a plot, which the press that began the drag
// has checked.
double ZoomableChart::abscissaAt(double x) const {
    return shown_.from + (x - plot_.left()) / plot_.width() * (shown_.to - shown_.from);
}

void ZoomableChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Comes first because the band and the read-out lie over the chart and are placed with the
    // plot just returned.
    std::tie(plot_, shown_) = paintChart(painter, zoomedSpan());
    paintSelection(painter);
    paintReadout(painter);
}

void ZoomableChart::paintSelection(QPainter& painter) const {
    if (!dragFrom_ || !hasPlot())
        return;
    // The pointer may leave the plot during a drag; the band then stops at its edge.
    const double x0 = std::clamp(double(dragFrom_->x()), plot_.left(), plot_.right());
    const double x1 = std::clamp(double(dragTo_.x()), plot_.left(), plot_.right());
    const QRectF band(QPointF(std::min(x0, x1), plot_.top()),
                      QPointF(std::max(x0, x1), plot_.bottom()));
    painter.fillRect(band, QColor(0x1d, 0x6f, 0xb8, 40));
    painter.setPen(QPen(QColor(0x1d, 0x6f, 0xb8), 1));
    painter.drawLine(band.topLeft(), band.bottomLeft());
    painter.drawLine(band.topRight(), band.bottomRight());
}

void ZoomableChart::paintReadout(QPainter& painter) const {
    // Hidden during a drag, when moves no longer refresh it.
    if (!readout_ || dragFrom_ || !hasPlot())
        return;
    const QPointF point = readout_->point;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x5f, 0x6b, 0x7a), 1, Qt::DotLine));
    painter.drawLine(QPointF(point.x(), plot_.top()), QPointF(point.x(), plot_.bottom()));
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0x1d, 0x6f, 0xb8));
    painter.drawEllipse(point, 4.5, 4.5);

    const QFontMetrics metrics(font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, 400, 400), Qt::AlignLeft, readout_->text);
    // Placed right of the point, its bottom 6 pixels above it: for a text 40 high at y = 200, the
    // box runs from 144 to 194. The added 16 and 10 are the margins taken off again when the text
    // is drawn.
    QRectF box(point + QPointF(12, -needed.height() - 16), QSizeF(needed.size()) + QSizeF(16, 10));
    if (box.right() > width() - 4)
        box.moveRight(point.x() - 12);
    // A read-out wider than the room on either side stays whole, over the point if it must.
    if (box.left() < 4)
        box.moveLeft(std::min(4.0, std::max(0.0, width() - 4 - box.width())));
    // Too near the top, the box goes below the point: the same text at y = 50 would start at -6,
    // so it starts at 62.
    if (box.top() < 4)
        box.moveTop(point.y() + 12);
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    painter.setPen(QPen(QColor(0xc9, 0xd0, 0xda), 1));
    painter.setBrush(QColor(255, 255, 255, 240));
    painter.drawPath(path);
    painter.setPen(QColor(0x22, 0x29, 0x33));
    painter.drawText(box.adjusted(8, 5, -8, -5), Qt::AlignLeft | Qt::AlignTop, readout_->text);
}

void ZoomableChart::hoverAt(const QPoint& position) {
    std::optional<Readout> found;
    // The 4 pixels of slack keep points on the plot's edge readable.
    if (hasPlot() && plot_.adjusted(-4, -4, 4, 4).contains(position))
        found = readoutAt(position, plot_, shown_);
    const bool same =
        found.has_value() == readout_.has_value() &&
        (!found || (found->point == readout_->point && found->text == readout_->text));
    // A repaint redraws the whole chart, so moves that leave the read-out unchanged ask for none.
    if (!same) {
        readout_ = std::move(found);
        update();
    }
}

void ZoomableChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        zoomOut();
        return;
    }
    if (event->button() == Qt::LeftButton && hasPlot() && plot_.contains(event->position())) {
        dragFrom_ = event->position().toPoint();
        dragTo_ = *dragFrom_;
        update();
    }
}

void ZoomableChart::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_) {
        dragTo_ = event->position().toPoint();
        update();
        return;
    }
    hoverAt(event->position().toPoint());
}

void ZoomableChart::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragFrom_ || event->button() != Qt::LeftButton)
        return;
    const QPoint from = *dragFrom_;
    dragFrom_.reset();
    update();
    const int to = event->position().toPoint().x();
    // Only the horizontal distance counts: 5 pixels are a click, 6 a zoom, and a purely vertical
    // drag does nothing.
    if (std::abs(to - from.x()) < MinimumDrag)
        return;
    // The drag may run either way, so the ends are sorted, then held to the plot. With the plot
    // from 50 to 450 showing 0 to 168, a drag from 400 to 600 zooms to 147 to 168.
    const double left = std::max(double(std::min(from.x(), to)), plot_.left());
    const double right = std::min(double(std::max(from.x(), to)), plot_.right());
    zoomToSpan({abscissaAt(left), abscissaAt(right)});
}

// QWidget's own version would handle this as another press and start a drag.
void ZoomableChart::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        zoomOut();
}

void ZoomableChart::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !zooms_.isEmpty()) {
        zoomOut();
        return;
    }
    // QWidget ignores keys it has no use for, which lets the parent have them.
    QWidget::keyPressEvent(event);
}

// No more moves arrive once the pointer is outside, so the read-out would otherwise stay.
void ZoomableChart::leaveEvent(QEvent*) {
    if (readout_) {
        forgetReadout();
        update();
    }
}

// The row comes back without a parent; the caller adds it to a layout of its own.
QHBoxLayout* zoomTools(ZoomableChart* chart) {
    auto* whole = new QPushButton(CampaignText::tr("Vue entière"));
    whole->setObjectName(QStringLiteral("ButtonVueEntiere"));
    // Later states follow rangeChanged alone, so the chart has to be handed over unzoomed.
    whole->setEnabled(false);
    QObject::connect(whole, &QPushButton::clicked, chart, &ZoomableChart::showWhole);
    QObject::connect(chart, &ZoomableChart::rangeChanged, whole,
                     [chart, whole] { whole->setEnabled(chart->zoomedSpan().has_value()); });
    auto* hint = new QLabel(
        CampaignText::tr("Glisser sur le graphique pour agrandir une plage ; double-clic ou "
                         "clic droit pour revenir."));
    makeHint(hint);
    hint->setWordWrap(true);
    auto* tools = new QHBoxLayout;
    tools->addWidget(whole);
    tools->addWidget(hint, 1);
    return tools;
}

} // namespace nivalis
