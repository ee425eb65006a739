#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace Ui {
class TFormMain;
}

namespace nivalis {

// The main window's pictures and flags, its colours and style sheets.
void setUpLook(Ui::TFormMain& ui, QWidget& window);

// The window's pictures, drawn here rather than shipped as files. The instrument's screen and
// LED are lit only while an instrument is connected.
QPixmap productPicture(QSize size, bool connected);
// The colour of the instrument's lit LED.
QColor litLedColour();
QPixmap arrowPicture(QSize size);
QPixmap frenchFlag(QSize size);
QPixmap britishFlag(QSize size);
QPixmap connectionPicture(QSize size);
QPixmap padlockPicture(QSize size);

// The animated waiting picture (ImageWait): a ring of dots that turns while it is visible and
// costs nothing while hidden.
class WaitingPicture : public QWidget {
    Q_OBJECT
public:
    explicit WaitingPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer tick_;
    int step_ = 0;
};

} // namespace nivalis
