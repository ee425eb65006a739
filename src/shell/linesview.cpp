#include "linesview.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>

namespace nivalis {

namespace {
constexpr int margin = 4;
constexpr qreal tabStop = 80; // as a plain text edit sets its tab stops

QTextOption lineOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(tabStop);
    return option;
}
} // namespace

LinesView::LinesView(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

void LinesView::setLines(const QStringList& lines) {
    lines_ = lines;
    longest_ = 0;
    widestPixels_ = 0;
    measure(lines_);
    updateScrollBars();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void LinesView::appendLines(const QStringList& lines) {
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    lines_ += lines;
    measure(lines);
    updateScrollBars();
    if (atEnd)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void LinesView::clear() {
    setLines({});
}

void LinesView::copyAll() const {
    QApplication::clipboard()->setText(toPlainText());
}

void LinesView::measure(const QStringList& lines) {
    // The lines of a campaign share one layout: measuring only those longer than any before
    // keeps this cheap, and a character's width of slack covers lines as long but wider.
    const QFontMetrics metrics(font());
    const QTextOption option = lineOption();
    for (const QString& line : lines) {
        if (line.size() > longest_) {
            longest_ = line.size();
            widestPixels_ = std::max(widestPixels_, metrics.horizontalAdvance(line, option) +
                                                        metrics.averageCharWidth());
        }
    }
}

int LinesView::lineHeight() const {
    return fontMetrics().lineSpacing();
}

int LinesView::visibleLines() const {
    return std::max(1, viewport()->height() / lineHeight());
}

void LinesView::updateScrollBars() {
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - visibleLines()));
    verticalScrollBar()->setPageStep(visibleLines());
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0,
                                    std::max(0, widestPixels_ + 2 * margin - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
}

void LinesView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const int height = lineHeight();
    const int first = verticalScrollBar()->value();
    const int last = std::min(lineCount(), first + visibleLines() + 1);
    const int x = margin - horizontalScrollBar()->value();
    const int width = std::max(widestPixels_, viewport()->width()) + margin;
    const QTextOption option = lineOption();
    for (int i = first; i < last; ++i)
        painter.drawText(QRectF(x, (i - first) * height + 1, width, height), lines_.at(i), option);
}

void LinesView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LinesView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        longest_ = 0;
        widestPixels_ = 0;
        measure(lines_);
        updateScrollBars();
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
