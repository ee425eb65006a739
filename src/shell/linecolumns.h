#pragma once

#include <QFont>
#include <QList>
#include <QStringList>

namespace nivalis {

// The columns of tab-separated lines under their headings: each as wide as its widest field or
// heading, measured as the lines come.
class LineColumns {
public:
    // Starts again from the headings alone, drawn in bold.
    void reset(const QStringList& headings, const QFont& font);
    void measure(const QStringList& lines, const QFont& font);

    int count() const { return int(widths_.size()); }
    // Where a column begins, from the left edge of the lines.
    int x(int column) const;
    // A column's width with the gap after it: the box its fields are drawn in.
    int span(int column) const { return widths_.value(column) + Gap; }
    int contentWidth() const { return x(count()) + Margin; }

private:
    static constexpr int Margin = 4;
    static constexpr int Gap = 10;

    void measureText(int column, const QString& text, const QFont& font);

    // Per column: characters of its longest field measured so far, and its width in pixels.
    QList<qsizetype> longest_;
    QList<int> widths_;
};

} // namespace nivalis
