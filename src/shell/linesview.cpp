/*
 * Shows tab-separated lines by drawing just those in sight from lines_, at the places columns_
 * gives. The vertical bar counts lines, its value being the first line shown; the horizontal one
 * counts pixels. New lines, headings or fonts must pass through measuring and then
 * updateScrollBars(), or columns and ranges no longer fit the text; appendLines() measures the
 * added lines alone. Painting, cellRect(), cellAt() and the tooltip derive their rows from the
 * same bar value and line height, so a change of layout has to be made in each.
 */
#include "linesview.h"

#include "linesaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace nivalis {

// The headings, drawn above the viewport and moved with the lines when they scroll sideways.
class LinesView::Headings : public QWidget {
public:
    explicit Headings(LinesView* view) : QWidget(view), view_(view) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(rect().bottomLeft(), rect().bottomRight());
        painter.setPen(palette().color(QPalette::ButtonText));
        // Bold, as LineColumns::reset() takes the headings to be when it measures them; otherwise
        // text and column width would not match.
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        const int scroll = view_->horizontalScrollBar()->value();
        for (int column = 0; column < view_->headings_.size(); ++column)
            painter.drawText(QRect(view_->columns_.x(column) - scroll, 0,
                                   view_->columns_.span(column), height()),
                             Qt::AlignLeft | Qt::AlignVCenter, view_->headings_.at(column));
    }

private:
    LinesView* view_;
};

LinesView::LinesView(QWidget* parent)
    : QAbstractScrollArea(parent), headingsBar_(new Headings(this)) {
    installLinesAccessible();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setMouseTracking(true);
    placeHeadings();
}

void LinesView::setLines(const QStringList& lines) {
    lines_ = lines;
    tellScreenReader(QAccessibleTableModelChangeEvent::ModelReset);
    remeasure();
    // remeasure() has just set the maximum, so this jumps to the new end: 100 lines with 20
    // visible give 80.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void LinesView::appendLines(const QStringList& lines) {
    // Asked before the lines are added, as updateScrollBars() raises the maximum: at 80 of 80,
    // five more lines make it 85 and the view follows, while a reader at 40 stays there.
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    lines_ += lines;
    // Measured before the screen reader is told, because LinesAccessible::modelChange() compares
    // the column count.
    columns_.measure(lines, font());
    tellScreenReader(QAccessibleTableModelChangeEvent::RowsInserted,
                     lineCount() - int(lines.size()));
    updateScrollBars();
    if (atEnd)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
    headingsBar_->update();
}

void LinesView::clear() {
    setLines({});
}

void LinesView::setHeadings(const QStringList& headings) {
    headings_ = headings;
    // The heading strip comes first: it takes height from the viewport, and the scroll range that
    // remeasure() sets depends on that height.
    placeHeadings();
    remeasure();
    tellScreenReader(QAccessibleTableModelChangeEvent::ModelReset);
    viewport()->update();
}

// Fields beyond the last heading, or under an empty one, stand alone: with headings A and B, a
// line of the fields 3, 12 and ok gives "A : 3", "B : 12" and "ok". The index must be that of an
// existing line.
QStringList LinesView::describedFields(int index) const {
    const QStringList fields = lines_.at(index).split(u'\t');
    QStringList described;
    for (int i = 0; i < fields.size(); ++i) {
        const QString heading = headings_.value(i);
        described << (heading.isEmpty() ? fields.at(i)
                                        : heading + QStringLiteral(" : ") + fields.at(i));
    }
    return described;
}

QString LinesView::describedLine(int index) const {
    return describedFields(index).join(QStringLiteral(", "));
}

// A line with too few fields gives an empty string for the column; the row itself must exist.
QString LinesView::field(int row, int column) const {
    return lines_.at(row).section(u'\t', column, column);
}

QRect LinesView::cellRect(int row, int column) const {
    const int scroll = horizontalScrollBar()->value();
    const QRect box(columns_.x(column) - scroll, 0, columns_.span(column), lineHeight());
    if (row < 0)
        return QRect(headingsBar_->mapToGlobal(box.topLeft()), box.size());
    const QPoint at(box.left(), (row - verticalScrollBar()->value()) * lineHeight() + 1);
    return QRect(viewport()->mapToGlobal(at), box.size());
}

QPoint LinesView::cellAt(const QPoint& point) const {
    const int row = verticalScrollBar()->value() + point.y() / lineHeight();
    const int x = point.x() + horizontalScrollBar()->value();
    // The division rounds towards zero, so without the test on y a point just above the viewport
    // would count as the first visible row.
    if (point.y() < 0 || row >= lineCount())
        return {-1, -1};
    for (int column = 0; column < columnCount(); ++column) {
        if (x >= columns_.x(column) && x < columns_.x(column + 1))
            return {column, row};
    }
    return {-1, -1};
}

void LinesView::tellScreenReader(QAccessibleTableModelChangeEvent::ModelChangeType change,
                                 int firstRow) {
    // Nothing to tell, and nothing to pay, while no assistive technology listens.
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(this, change);
    // lines_ must already hold the added lines: with 5 added to 100, firstRow is 100 and the last
    // row 104.
    if (change == QAccessibleTableModelChangeEvent::RowsInserted) {
        event.setFirstRow(firstRow);
        event.setLastRow(lineCount() - 1);
    }
    QAccessible::updateAccessibility(&event);
}

void LinesView::copyAll() const {
    QApplication::clipboard()->setText(toPlainText());
}

void LinesView::remeasure() {
    columns_.reset(headings_, font());
    columns_.measure(lines_, font());
    updateScrollBars();
    headingsBar_->update();
}

int LinesView::lineHeight() const {
    return fontMetrics().lineSpacing();
}

int LinesView::visibleLines() const {
    // Counts whole lines: 100 pixels at 16 a line give 6. The minimum of 1 keeps a page step
    // moving in a very low view.
    return std::max(1, viewport()->height() / lineHeight());
}

void LinesView::updateScrollBars() {
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - visibleLines()));
    verticalScrollBar()->setPageStep(visibleLines());
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, std::max(0, columns_.contentWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
}

void LinesView::placeHeadings() {
    const int height = headings_.isEmpty() ? 0 : lineHeight() + 4;
    setViewportMargins(0, height, 0, 0);
    headingsBar_->setVisible(height > 0);
    // Read after the margins are set, since they move the viewport down; the strip then fills the
    // space freed above it.
    const QRect area = viewport()->geometry();
    headingsBar_->setGeometry(area.left(), area.top() - height, area.width(), height);
}

void LinesView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const int height = lineHeight();
    const int first = verticalScrollBar()->value();
    // One line more than fits whole, so that the one cut off at the bottom is drawn as well;
    // lineCount() bounds it.
    const int last = std::min(lineCount(), first + visibleLines() + 1);
    const int scroll = horizontalScrollBar()->value();
    for (int i = first; i < last; ++i) {
        const QStringList fields = lines_.at(i).split(u'\t');
        for (int column = 0; column < fields.size(); ++column)
            painter.drawText(QRect(columns_.x(column) - scroll, (i - first) * height + 1,
                                   columns_.span(column), height),
                             Qt::AlignLeft | Qt::AlignVCenter, fields.at(column));
    }
}

bool LinesView::viewportEvent(QEvent* event) {
    // The event comes from the viewport, so its position is in viewport coordinates. Only y is
    // used: the tooltip shows the whole line wherever along it the pointer rests.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = verticalScrollBar()->value() + help->pos().y() / lineHeight();
        if (index >= 0 && index < lineCount())
            QToolTip::showText(help->globalPos(), describedFields(index).join(u'\n'), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void LinesView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    placeHeadings();
    updateScrollBars();
}

void LinesView::scrollContentsBy(int dx, int dy) {
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    // The base class repaints the viewport; the headings are a separate widget and need their own
    // repaint to follow a sideways scroll.
    headingsBar_->update();
}

void LinesView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font changes the strip's height as well as the field widths, so the strip is
        // placed before columns and ranges are worked out.
        placeHeadings();
        remeasure();
    }
}

void LinesView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copyAll();
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void LinesView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(tr("Copier"), this, &LinesView::copyAll)->setEnabled(!lines_.isEmpty());
    menu.exec(event->globalPos());
}

} // namespace nivalis
