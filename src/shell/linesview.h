#pragma once

#include <QAbstractScrollArea>
#include <QStringList>

namespace nivalis {

// A read-only list of text lines with both scroll bars, drawn straight from the lines: a
// campaign of 65,535 measurements shows at once, where a text document would build a block per
// line. Ctrl+C and the context menu copy every line.
class LinesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit LinesView(QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    // Adds lines at the end; a view scrolled to its end follows them.
    void appendLines(const QStringList& lines);
    void clear();

    int lineCount() const { return int(lines_.size()); }
    QString toPlainText() const { return lines_.join(u'\n'); }
    void copyAll() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void measure(const QStringList& lines);
    void updateScrollBars();
    int lineHeight() const;
    int visibleLines() const;

    QStringList lines_;
    qsizetype longest_ = 0; // characters of the longest line measured so far
    int widestPixels_ = 0;
};

} // namespace nivalis
