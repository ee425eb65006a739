/*
 * Paints the window's pictures with QPainter at whatever size is asked for, and animates the
 * waiting ring. The picture functions hold no state: they return a new pixmap whose shapes are
 * placed as fractions of its width and height, later shapes covering earlier ones. setUpLook puts
 * several of them on the form's widgets, with the instrument drawn unlit. WaitingPicture is the
 * part that changes over time: its timer advances a step and asks for a repaint, and the show and
 * hide events start and stop that timer.
 */
#include "pictures.h"

#include "ui_formmain.h"
#include "windows/look.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace nivalis {

namespace {

// Both the dots in the ring and the steps in a turn: at 80 ms a step, one turn takes 12 * 80 = 960
// ms.
constexpr int waitingDots = 12;

// A new QPixmap has undefined contents, so it is cleared to transparent and the window shows
// around the shapes. The flags do without this because they paint every pixel.
QPixmap canvas(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Three rows of six dots in square cells: the row spacing comes from the width too, and the area's
// height is not used. An area 60 wide gives cells of 10, a first dot centred 5 in from the left
// and top, a radius of 2.5, and rows 30 tall in all.
void drawVents(QPainter& painter, const QRectF& area) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9a, 0xa5, 0xb1));
    const qreal step = area.width() / 6;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 6; ++column)
            painter.drawEllipse(
                QPointF(area.left() + step * (column + 0.5), area.top() + step * (row + 0.5)),
                step / 4, step / 4);
}

} // namespace

QColor litLedColour() {
    return {0x2e, 0xb8, 0x4b};
}

QPixmap productPicture(QSize size, bool connected) {
    QPixmap pixmap = canvas(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    const QRectF body(w * 0.14, h * 0.04, w * 0.72, h * 0.92);

    // The gradient runs from the left edge to the right one, pale, white, then darker, which makes
    // the flat casing look rounded.
    QLinearGradient casing(body.topLeft(), body.topRight());
    casing.setColorAt(0, QColor(0xe9, 0xed, 0xf1));
    casing.setColorAt(0.5, Qt::white);
    casing.setColorAt(1, QColor(0xc9, 0xd1, 0xd9));
    painter.setPen(QPen(QColor(0x7d, 0x8a, 0x97), 1.5));
    painter.setBrush(casing);
    painter.drawRoundedRect(body, w * 0.08, w * 0.08);

    // The coloured band is a plain rectangle whose top corners would stick out of the rounded
    // casing, so it is clipped to the casing's own outline. The rounding here must stay the same
    // as the casing's.
    QPainterPath band;
    band.addRoundedRect(body, w * 0.08, w * 0.08);
    painter.save();
    painter.setClipPath(band);
    painter.fillRect(QRectF(body.left(), body.top(), body.width(), h * 0.14),
                     QColor(0x1d, 0x4f, 0x7a));
    // Lifts the clip and brings back the casing's pen and brush; without it the rest of the
    // picture would stay clipped to the body.
    painter.restore();

    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // A size in pixels, not points, keeps the text in proportion to the picture on any screen
    // resolution: a height of 200 gives 13 pixels.
    font.setPixelSize(int(h * 0.065));
    painter.setFont(font);
    painter.drawText(QRectF(body.left(), body.top(), body.width(), h * 0.14), Qt::AlignCenter,
                     QStringLiteral("NIVALIS P"));

    const QRectF screen(body.left() + w * 0.1, body.top() + h * 0.2, body.width() - w * 0.2,
                        h * 0.16);
    painter.setPen(QPen(QColor(0x44, 0x4c, 0x55), 1));
    painter.setBrush(connected ? QColor(0xb9, 0xd7, 0xa8) : QColor(0x8c, 0x96, 0x8a));
    painter.drawRoundedRect(screen, 3, 3);
    if (connected) {
        painter.setPen(QColor(0x22, 0x33, 0x22));
        font.setPixelSize(int(h * 0.07));
        painter.setFont(font);
        painter.drawText(screen, Qt::AlignCenter, QStringLiteral("Rn 222"));
    }

    // The lit LED has no outline; the unlit one is pale grey and needs one to stand out from the
    // casing.
    painter.setPen(connected ? Qt::NoPen : QPen(QColor(0x7d, 0x8a, 0x97), 1));
    painter.setBrush(connected ? litLedColour() : QColor(0xd5, 0xda, 0xdf));
    painter.drawEllipse(QPointF(body.center().x(), body.top() + h * 0.45), w * 0.05, w * 0.05);

    // The area is 0.48 w wide, so the cells are 0.08 w and the three rows take 0.24 w. They stay
    // within the 0.3 h given here as long as the width is at most 1.25 times the height.
    drawVents(painter, QRectF(body.left() + w * 0.12, body.top() + h * 0.56,
                              body.width() - w * 0.24, h * 0.3));
    return pixmap;
}

QPixmap arrowPicture(QSize size) {
    QPixmap pixmap = canvas(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QPainterPath arrow;
    // Seven points, clockwise from the top of the tail and mirrored about half the height (0.32
    // with 0.68, 0.06 with 0.94), so a change to one side needs the same on the other.
    arrow.moveTo(w * 0.04, h * 0.32);
    arrow.lineTo(w * 0.58, h * 0.32);
    arrow.lineTo(w * 0.58, h * 0.06);
    arrow.lineTo(w * 0.96, h * 0.5);
    arrow.lineTo(w * 0.58, h * 0.94);
    arrow.lineTo(w * 0.58, h * 0.68);
    arrow.lineTo(w * 0.04, h * 0.68);
    // Draws the tail's edge: without it the fill would be the same but the outline would stay open
    // on the left.
    arrow.closeSubpath();
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor(0x5d, 0xa2, 0xd8));
    fill.setColorAt(1, QColor(0x1d, 0x4f, 0x7a));
    painter.setPen(QPen(QColor(0x15, 0x3a, 0x5a), 1));
    painter.setBrush(fill);
    painter.drawPath(arrow);
    return pixmap;
}

QPixmap frenchFlag(QSize size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    // Whole pixels, with the remainder of the division given to the white band so that no column
    // is left unpainted: a width of 20 gives 6, 8 and 6.
    const int third = size.width() / 3;
    painter.fillRect(0, 0, third, size.height(), QColor(0x00, 0x23, 0x95));
    painter.fillRect(third, 0, size.width() - 2 * third, size.height(), Qt::white);
    painter.fillRect(size.width() - third, 0, third, size.height(), QColor(0xed, 0x29, 0x39));
    return pixmap;
}

// The order of the strokes makes the flag: blue field, white diagonals, thinner red ones on them,
// then the white cross over the diagonals and the red cross last.
QPixmap britishFlag(QSize size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    const QColor blue(0x01, 0x21, 0x69), red(0xc8, 0x10, 0x2e);
    painter.fillRect(pixmap.rect(), blue);
    painter.setPen(QPen(Qt::white, h * 0.2));
    painter.drawLine(QPointF(0, 0), QPointF(w, h));
    painter.drawLine(QPointF(0, h), QPointF(w, 0));
    painter.setPen(QPen(red, h * 0.07));
    painter.drawLine(QPointF(0, 0), QPointF(w, h));
    painter.drawLine(QPointF(0, h), QPointF(w, 0));
    painter.fillRect(QRectF(0, h * 0.35, w, h * 0.3), Qt::white);
    // The upright arm's thickness is taken from the height, like the level arm's, so both match on
    // a wide flag. For a height of 20 the white is 6 and the red 3.6, leaving a white edge of 1.2
    // on each side.
    painter.fillRect(QRectF(w / 2 - h * 0.15, 0, h * 0.3, h), Qt::white);
    painter.fillRect(QRectF(0, h * 0.41, w, h * 0.18), red);
    painter.fillRect(QRectF(w / 2 - h * 0.09, 0, h * 0.18, h), red);
    return pixmap;
}

QPixmap connectionPicture(QSize size) {
    QPixmap pixmap = canvas(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // A cable ending in a plug, facing a socket.
    painter.setPen(QPen(QColor(0x44, 0x4c, 0x55), w * 0.06, Qt::SolidLine, Qt::RoundCap));
    QPainterPath cable;
    cable.moveTo(w * 0.1, h * 0.9);
    // The cable ends at 0.5 h, inside the plug's body drawn next, which hides the round end and
    // makes the two look joined.
    cable.cubicTo(w * 0.1, h * 0.55, w * 0.35, h * 0.7, w * 0.35, h * 0.5);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cable);
    painter.setPen(QPen(QColor(0x15, 0x3a, 0x5a), 1));
    painter.setBrush(QColor(0x2f, 0x6f, 0xa3));
    painter.drawRoundedRect(QRectF(w * 0.22, h * 0.22, w * 0.26, h * 0.3), 3, 3);
    painter.setBrush(QColor(0xc9, 0xd1, 0xd9));
    painter.drawRect(QRectF(w * 0.27, h * 0.08, w * 0.16, h * 0.14));
    painter.setBrush(QColor(0xe9, 0xed, 0xf1));
    painter.drawRoundedRect(QRectF(w * 0.58, h * 0.04, w * 0.36, h * 0.32), 3, 3);
    painter.setBrush(QColor(0x44, 0x4c, 0x55));
    painter.drawRect(QRectF(w * 0.68, h * 0.14, w * 0.16, h * 0.1));
    return pixmap;
}

QPixmap padlockPicture(QSize size) {
    QPixmap pixmap = canvas(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    painter.setPen(QPen(QColor(0x7d, 0x8a, 0x97), w * 0.1));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 180 * 16
    // is the upper half of the ellipse.
    painter.drawArc(QRectF(w * 0.28, h * 0.08, w * 0.44, h * 0.5), 0, 180 * 16);
    // The legs start at 0.33 h, the middle of the arc's rectangle (0.08 + 0.5 / 2), where the half
    // ellipse ends. They run down to 0.45 h, past the body's top at 0.42 h, so the body painted
    // afterwards covers their ends.
    painter.drawLine(QPointF(w * 0.28, h * 0.33), QPointF(w * 0.28, h * 0.45));
    painter.drawLine(QPointF(w * 0.72, h * 0.33), QPointF(w * 0.72, h * 0.45));
    QLinearGradient body(0, h * 0.42, 0, h * 0.95);
    body.setColorAt(0, QColor(0xf2, 0xc1, 0x4e));
    body.setColorAt(1, QColor(0xc8, 0x8a, 0x12));
    painter.setPen(QPen(QColor(0x8a, 0x5c, 0x05), 1));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(w * 0.16, h * 0.42, w * 0.68, h * 0.52), 5, 5);
    painter.setBrush(QColor(0x4a, 0x32, 0x03));
    painter.drawEllipse(QPointF(w / 2, h * 0.62), w * 0.07, w * 0.07);
    painter.drawRect(QRectF(w * 0.47, h * 0.64, w * 0.06, h * 0.16));
    return pixmap;
}

// The timer is only prepared here; showEvent starts it.
WaitingPicture::WaitingPicture(QWidget* parent) : QWidget(parent) {
    tick_.setInterval(80);
    connect(&tick_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % waitingDots;
        update();
    });
}

void WaitingPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller side sets the radius, so the ring stays round and centred in a widget that is
    // not square.
    const qreal radius = std::min(width(), height()) / 2.0;
    painter.translate(width() / 2.0, height() / 2.0);
    painter.setPen(Qt::NoPen);
    // Adding waitingDots before the remainder keeps the age from going negative. At step 2, dot 2
    // has age 0, dot 1 has age 1 and dot 5 has age (2 - 5 + 12) % 12 = 9.
    for (int dot = 0; dot < waitingDots; ++dot) {
        // The dot just passed is the darkest; the others fade behind it.
        const int age = (step_ - dot + waitingDots) % waitingDots;
        QColor colour(0x2f, 0x6f, 0xa3);
        // Dividing by two more than the number of dots keeps the oldest one visible: age 0 gives
        // full opacity, age 11 gives 1 - 11/14, about 0.21.
        colour.setAlphaF(1.0 - age / qreal(waitingDots + 2));
        painter.setBrush(colour);
        // The widget's y axis points down, so growing angles go clockwise, and the dark dot with
        // them.
        const qreal angle = 2 * M_PI * dot / waitingDots;
        painter.drawEllipse(QPointF(radius * 0.72 * qCos(angle), radius * 0.72 * qSin(angle)),
                            radius * 0.13, radius * 0.13);
    }
}

// The step is not reset, so the ring resumes where it stopped.
void WaitingPicture::showEvent(QShowEvent* event) {
    tick_.start();
    QWidget::showEvent(event);
}

void WaitingPicture::hideEvent(QHideEvent* event) {
    tick_.stop();
    QWidget::hideEvent(event);
}

// The sizes are read from the widgets at the time of the call, so the form must be set up first;
// the pictures are not redrawn here if a widget is resized later.
void setUpLook(Ui::TFormMain& ui, QWidget& window) {
    ui.Image3->setPixmap(productPicture(ui.Image3->size(), false));
    ui.Image1->setPixmap(arrowPicture(ui.Image1->size()));
    ui.Image2->setPixmap(arrowPicture(ui.Image2->size()));
    ui.ImageConnexion->setPixmap(connectionPicture(ui.ImageConnexion->size()));
    ui.ButtonLangueFr->setIcon(frenchFlag(ui.ButtonLangueFr->iconSize()));
    ui.ButtonLangueEn->setIcon(britishFlag(ui.ButtonLangueEn->iconSize()));
    ui.AdvSmoothLabel1->setStyleSheet(QStringLiteral("color: #1d4f7a;"));
    ui.AdvSmoothLabel2->setStyleSheet(QStringLiteral("color: #555555;"));
    ui.AdvSmoothLabel4->setStyleSheet(
        QStringLiteral("color: #1a5fb4; text-decoration: underline;"));
    // A card of the program's look, as the campaign view's parts are.
    makeCard(ui.PanelInfoConnexion);
    Q_UNUSED(window);
}

} // namespace nivalis
