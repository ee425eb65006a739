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
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

namespace nivalis {

namespace {

constexpr int margin = 4;
constexpr int columnGap = 10;

class LinesAccessible;

// One field of one line, or a column's heading (row -1): made when a screen reader asks for it.
class LinesCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    LinesCell(LinesView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    bool isValid() const override {
        return view_ && column_ < view_->columnCount() && row_ < view_->lineCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!view_)
            return state;
        state.readOnly = true;
        state.disabled = !view_->isEnabled();
        const QRect shown = rect();
        state.invisible = !view_->isVisible();
        state.offscreen = shown.isEmpty() ||
                          !QRect(view_->mapToGlobal(QPoint(0, 0)), view_->size()).intersects(shown);
        return state;
    }
    QRect rect() const override { return view_ ? view_->cellRect(row_, column_) : QRect(); }
    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name:
            return row_ < 0 ? view_->headings().value(column_) : view_->field(row_, column_);
        case QAccessible::Description:
            return row_ < 0 ? QString() : view_->headings().value(column_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<LinesView> view_;
    int row_;
    int column_;
};

// What a screen reader reads of the list: a table, its headings above, each line a row and each
// field a cell, so that it can be read line by line and field by field. The cells are made only
// when asked for: a campaign of 65,535 lines has more than 450,000 of them.
class LinesAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit LinesAccessible(LinesView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // The view is already half destroyed when the interface goes with it: its cells are let go
    // without asking it anything.
    ~LinesAccessible() override { dropCells(); }

    LinesView* view() const { return static_cast<LinesView*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description)
            return view()->headings().join(QStringLiteral(", "));
        return QAccessibleWidget::text(kind);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The headings first, then the fields line by line; the scroll bars are not read.
    int childCount() const override { return (rowCount() + 1) * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        return cell(index / columns - 1, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* c =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (!c || c->table() != this)
            return -1;
        return (c->rowIndex() + 1) * columnCount() + c->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint found = view()->cellAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return found.x() < 0 ? nullptr : cell(found.y(), found.x());
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return cell(row, column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        return view()->headings().value(column);
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return view()->columnCount(); }
    int rowCount() const override { return view()->lineCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        // Lines added at the end keep every cell where it was; anything else starts afresh.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::RowsInserted ||
            columnCount() != cellsColumns_)
            forgetCells();
    }

    // row -1: the column's heading.
    QAccessibleInterface* cell(int row, int column) const {
        if (cellsColumns_ != columnCount())
            const_cast<LinesAccessible*>(this)->forgetCells();
        const qint64 key = qint64(row + 1) * columnCount() + column;
        if (const auto known = cells_.constFind(key); known != cells_.cend())
            return QAccessible::accessibleInterface(*known);
        QAccessibleInterface* made = new LinesCell(view(), row, column);
        cells_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

private:
    void forgetCells() {
        dropCells();
        cellsColumns_ = widget() ? columnCount() : 0;
    }
    void dropCells() {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    mutable QHash<qint64, QAccessible::Id> cells_;
    int cellsColumns_ = 0;
};

QList<QAccessibleInterface*> LinesCell::columnHeaderCells() const {
    if (!view_ || row_ < 0)
        return {};
    auto* table = static_cast<LinesAccessible*>(QAccessible::queryAccessibleInterface(view_));
    return {table->cell(-1, column_)};
}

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
    tellScreenReader(QAccessibleTableModelChangeEvent::ModelReset);
    remeasure();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void LinesView::appendLines(const QStringList& lines) {
    const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    lines_ += lines;
    measure(lines);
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
    placeHeadings();
    remeasure();
    tellScreenReader(QAccessibleTableModelChangeEvent::ModelReset);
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

QString LinesView::field(int row, int column) const {
    return lines_.at(row).section(u'\t', column, column);
}

QRect LinesView::cellRect(int row, int column) const {
    const int scroll = horizontalScrollBar()->value();
    const QRect box(columnX(column) - scroll, 0, widths_.value(column) + columnGap, lineHeight());
    if (row < 0)
        return QRect(headingsBar_->mapToGlobal(box.topLeft()), box.size());
    const QPoint at(box.left(), (row - verticalScrollBar()->value()) * lineHeight() + 1);
    return QRect(viewport()->mapToGlobal(at), box.size());
}

QPoint LinesView::cellAt(const QPoint& point) const {
    const int row = verticalScrollBar()->value() + point.y() / lineHeight();
    const int x = point.x() + horizontalScrollBar()->value();
    if (point.y() < 0 || row >= lineCount())
        return {-1, -1};
    for (int column = 0; column < columnCount(); ++column) {
        if (x >= columnX(column) && x < columnX(column + 1))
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
