#include "linecolumns.h"

#include <QFontMetrics>
#include <algorithm>

namespace nivalis {

void LineColumns::reset(const QStringList& headings, const QFont& font) {
    longest_.clear();
    widths_.clear();
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    for (const QString& heading : headings) {
        longest_.append(0);
        widths_.append(boldMetrics.horizontalAdvance(heading));
    }
}

void LineColumns::measure(const QStringList& lines, const QFont& font) {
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
                measureText(column, line.mid(start, end - start), font);
            if (tab < 0)
                break;
            start = tab + 1;
        }
    }
}

void LineColumns::measureText(int column, const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    longest_[column] = text.size();
    widths_[column] =
        std::max(widths_.at(column), metrics.horizontalAdvance(text) + metrics.averageCharWidth());
}

int LineColumns::x(int column) const {
    int x = Margin;
    for (int i = 0; i < column && i < widths_.size(); ++i)
        x += widths_.at(i) + Gap;
    return x;
}

} // namespace nivalis
