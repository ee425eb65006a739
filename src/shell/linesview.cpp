#include "linesview.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

namespace {

constexpr int margin = 4;
constexpr int columnGap = 10;

// What a screen reader reads of the list: its headings, then its lines field by field.
class LinesAccessible : public QAccessibleWidget {
public:
    explicit LinesAccessible(LinesView* view) : QAccessibleWidget(view, QAccessible::List) {}

    QString text(QAccessible::Text kind) const override {
        const auto* view = static_cast<const LinesView*>(widget());
        switch (kind) {
        case QAccessible::Description:
            return view->headings().join(QStringLiteral(", "));
        case QAccessible::Value: {
            QStringList described;
            for (int i = 0; i < view->lineCount(); ++i)
                described << view->describedLine(i);
            return described.join(u'\n');
        }
        default:
            return QAccessibleWidget::text(kind);
        }
    }
};

QAccessibleInterface* linesAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("nivalis::LinesView") && object && object->isWidgetType())
        return new LinesAccessible(static_cast<LinesView*>(object));
    return nullptr;
}

} // namespace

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
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        const int scroll = view_->horizontalScrollBar()->value();
        for (int column = 0; column < view_->headings_.size(); ++column)
            painter.drawText(QRect(view_->columnX(column) - scroll, 0,
                                   view_->widths_.value(column) + columnGap, height()),
                             Qt::AlignLeft | Qt::AlignVCenter, view_->headings_.at(column));
    }

private:
    LinesView* view_;
};

LinesView::LinesView(QWidget* parent)
    : QAbstractScrollArea(parent), headingsBar_(new Headings(this)) {
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(linesAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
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
    remeasure();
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
    headingsBar_->update();
}

void LinesView::clear() {
    setLines({});
}

void LinesView::setHeadings(const QStringList& headings) {
    headings_ = headings;
    placeHeadings();
    remeasure();
    viewport()->update();
}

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

void LinesView::copyAll() const {
    QApplication::clipboard()->setText(toPlainText());
}

void LinesView::remeasure() {
    longest_.clear();
    widths_.clear();
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    for (int column = 0; column < headings_.size(); ++column) {
        longest_.append(0);
        widths_.append(boldMetrics.horizontalAdvance(headings_.at(column)));
    }
    measure(lines_);
    updateScrollBars();
    headingsBar_->update();
}

void LinesView::measure(const QStringList& lines) {
    // The lines of a campaign share one layout: measuring only the fields longer than any
    // before keeps this cheap, and a character's width of slack covers fields as long but
    // wider.
    for (const QString& line : lines) {
        qsizetype start = 0;
        for (int column = 0;; ++column) {
            const qsizetype tab = line.indexOf(u'\t', start);
            const qsizetype end = tab < 0 ? line.size() : tab;
            if (column >= longest_.size()) {
                longest_.append(0);
                widths_.append(0);
            }
            if (end - start > longest_.at(column))
                measureText(column, line.mid(start, end - start));
            if (tab < 0)
                break;
            start = tab + 1;
        }
    }
}

void LinesView::measureText(int column, const QString& text) {
    const QFontMetrics metrics(font());
    longest_[column] = text.size();
    widths_[column] =
        std::max(widths_.at(column), metrics.horizontalAdvance(text) + metrics.averageCharWidth());
}

int LinesView::columnX(int column) const {
    int x = margin;
    for (int i = 0; i < column && i < widths_.size(); ++i)
        x += widths_.at(i) + columnGap;
    return x;
}

int LinesView::contentWidth() const {
    return columnX(int(widths_.size())) + margin;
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
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
}

void LinesView::placeHeadings() {
    const int height = headings_.isEmpty() ? 0 : lineHeight() + 4;
    setViewportMargins(0, height, 0, 0);
    headingsBar_->setVisible(height > 0);
    const QRect area = viewport()->geometry();
    headingsBar_->setGeometry(area.left(), area.top() - height, area.width(), height);
}

void LinesView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const int height = lineHeight();
    const int first = verticalScrollBar()->value();
    const int last = std::min(lineCount(), first + visibleLines() + 1);
    const int scroll = horizontalScrollBar()->value();
    for (int i = first; i < last; ++i) {
        const QStringList fields = lines_.at(i).split(u'\t');
        for (int column = 0; column < fields.size(); ++column)
            painter.drawText(QRect(columnX(column) - scroll, (i - first) * height + 1,
                                   widths_.value(column) + columnGap, height),
                             Qt::AlignLeft | Qt::AlignVCenter, fields.at(column));
    }
}

bool LinesView::viewportEvent(QEvent* event) {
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
    headingsBar_->update();
}

void LinesView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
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
