/*
 * Lets a screen reader walk a LinesView as a table. The factory linesAccessible() gives Qt the
 * LinesAccessible of a view, and cell() makes a LinesCell the first time a place is asked for,
 * registers it with QAccessible and remembers its id in cells_. A cell keeps no text, just its row
 * and column, and asks the view when it is read. The ids are stored under a key that depends on
 * the column count, so the cells are dropped when that count changes.
 */
#include "linesaccessible.h"

#include "linesview.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace nivalis {

namespace {

class LinesAccessible;

// One field of one line, or a column's heading (row -1): made when a screen reader asks for it.
class LinesCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    LinesCell(LinesView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    // A heading has row -1 and so passes the row test even in an empty list; a cell whose line,
    // column or view has gone turns invalid here. text() needs this test before it calls field(),
    // which indexes the lines unchecked.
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
        // The whole view is compared, not its viewport, because the headings lie above the
        // viewport and would otherwise count as off the screen.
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
    // The inverse of indexOfChild(): with 7 columns, index 24 gives row 24 / 7 - 1 = 2 and column
    // 24 % 7 = 3, while indexes 0 to 6 give row -1, the headings. With no columns it returns
    // before dividing by zero.
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        return cell(index / columns - 1, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* c =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        // An interface that is no table cell, or a cell of another view's table, has no index
        // here.
        if (!c || c->table() != this)
            return -1;
        return (c->rowIndex() + 1) * columnCount() + c->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Screen coordinates become viewport ones for LinesView::cellAt(), whose answer holds the
        // column in x and the line in y; hence the swapped order passed to cell().
        const QPoint found = view()->cellAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return found.x() < 0 ? nullptr : cell(found.y(), found.x());
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Row -1 is refused, since rowCount() leaves the headings out; they are reached through
        // child() or a cell's columnHeaderCells().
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
        // The view sends no event while assistive technology is inactive, so the column count is
        // compared here too. A key made for another count would name the wrong cell: 24 is row 2,
        // column 3 among 7 columns, but row 2, column 0 among 8.
        if (cellsColumns_ != columnCount())
            const_cast<LinesAccessible*>(this)->forgetCells();
        const qint64 key = qint64(row + 1) * columnCount() + column;
        if (const auto known = cells_.constFind(key); known != cells_.cend())
            return QAccessible::accessibleInterface(*known);
        QAccessibleInterface* made = new LinesCell(view(), row, column);
        // Registering hands the cell to QAccessible: it lives until dropCells() deletes it by its
        // id.
        cells_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

private:
    void forgetCells() {
        dropCells();
        // The present count is noted so that the next call of cell() does not drop the cells
        // again; with the widget gone there is no view to ask, and the count is 0.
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
    // The cast holds because linesAccessible() makes the interface of a LinesView. Going through
    // the table's cell() gives the same heading object that child() returns, not a second one.
    auto* table = static_cast<LinesAccessible*>(QAccessible::queryAccessibleInterface(view_));
    return {table->cell(-1, column_)};
}

// Qt asks with the class names of an object, from its own class up through its bases, so the text
// must match the meta-object's name, namespace included. Null leaves the object to other
// factories.
QAccessibleInterface* linesAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("nivalis::LinesView") && object && object->isWidgetType())
        return new LinesAccessible(static_cast<LinesView*>(object));
    return nullptr;
}

} // namespace

void installLinesAccessible() {
    // The initialiser of the static runs at the first call alone, so views made later do not
    // install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(linesAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace nivalis
