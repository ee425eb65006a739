#pragma once

#include "linecolumns.h"
#include <QAbstractScrollArea>

#include <QAccessible>
#include <QStringList>

namespace nivalis {

// A read-only list of measurement lines under column headings that stay while it scrolls,
// drawn straight from the lines: a campaign of 65,535 measurements shows at once, where a text
// document would build a block per line. Each tab-separated field has its column, as wide as
// its widest field or heading. Hovering a line shows it whole, field by field; Ctrl+C and the
// context menu copy every line. Assistive technology reads it as a table: the headings, and each
// line a row of fields.
class LinesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LinesView(QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    // Adds lines at the end; a view scrolled to its end follows them.
    void appendLines(const QStringList& lines);
    void clear();
    // One heading per column, in the program's language.
    void setHeadings(const QStringList& headings);
    QStringList headings() const { return headings_; }

    int lineCount() const { return int(lines_.size()); }
    int columnCount() const { return columns_.count(); }
    const QString& line(int index) const { return lines_.at(index); }
    QString field(int row, int column) const;
    // Where a field (row -1: its heading) lies on the screen, seen or not.
    QRect cellRect(int row, int column) const;
    // The column (x) and line (y) of a field at a point of the viewport; (-1, -1) for none.
    QPoint cellAt(const QPoint& point) const;
    QString toPlainText() const { return lines_.join(u'\n'); }
    // A line as a person reads it: "heading: value" for each field.
    QStringList describedFields(int index) const;
    QString describedLine(int index) const;
    void copyAll() const;

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Headings;
    void remeasure();
    void tellScreenReader(QAccessibleTableModelChangeEvent::ModelChangeType change,
                          int firstRow = 0);
    void updateScrollBars();
    void placeHeadings();
    int lineHeight() const;
    int visibleLines() const;

    QStringList lines_;
    QStringList headings_;
    LineColumns columns_;
    Headings* headingsBar_;
};

} // namespace nivalis
