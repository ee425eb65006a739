#include "windows/look.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QStyleFactory>

namespace nivalis {

namespace {

// The campaign view's colours.
const QColor Background(0xf3, 0xf6, 0xf9);
const QColor Card(Qt::white);
const QColor Ink(0x2d, 0x34, 0x3e);
const QColor MutedInk(0x5f, 0x6b, 0x7a);
const QColor Accent(0x1d, 0x6f, 0xb8);

QPalette programPalette() {
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, Background);
        palette.setColor(group, QPalette::WindowText, Ink);
        palette.setColor(group, QPalette::Base, Card);
        palette.setColor(group, QPalette::AlternateBase, QColor(0xf7, 0xf9, 0xfb));
        palette.setColor(group, QPalette::Text, Ink);
        palette.setColor(group, QPalette::Button, QColor(0xfa, 0xfb, 0xfd));
        palette.setColor(group, QPalette::ButtonText, QColor(0x1d, 0x3b, 0x5a));
        palette.setColor(group, QPalette::Light, Card);
        palette.setColor(group, QPalette::Midlight, QColor(0xe9, 0xee, 0xf4));
        palette.setColor(group, QPalette::Mid, QColor(0xb9, 0xc4, 0xd0));
        palette.setColor(group, QPalette::Dark, QColor(0x8a, 0x94, 0xa3));
        palette.setColor(group, QPalette::Shadow, QColor(0x5f, 0x6b, 0x7a));
        palette.setColor(group, QPalette::Highlight, Accent);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::ToolTipBase, Card);
        palette.setColor(group, QPalette::ToolTipText, Ink);
        // Also the hints' colour (makeHint), the campaign view's muted ink.
        palette.setColor(group, QPalette::PlaceholderText, MutedInk);
        palette.setColor(group, QPalette::Link, QColor(0x1a, 0x5f, 0xb4));
    }
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x5a, 0x94, 0xcc));
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    // A field that cannot be changed shows it, on the blue-grey of the window.
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xee, 0xf2, 0xf6));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x9a, 0xa5, 0xb1));
    // Disabled fields stay readable: they are how the main window's read panel shows the
    // instrument's values.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x3c, 0x44, 0x50));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xb9, 0xc4, 0xd0));
    return palette;
}

} // namespace

void applyProgramLook(QApplication& application) {
    // The same drawing on every system: Fusion takes the palette whole, as the native styles of
    // Windows do not.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(programPalette());
    Q_UNUSED(application);
}

void makeCard(QFrame* frame, bool alone) {
    if (frame->objectName().isEmpty())
        frame->setObjectName(QStringLiteral("Card"));
    // The frame's own sheet, by its name: its children keep their palette and metrics.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3;"
                                        " border-radius: 6px; }")
                             .arg(frame->objectName(), Card.name(),
                                  alone ? QStringLiteral("#8a94a3") : QStringLiteral("#d5dbe3")));
}

void makeHint(QLabel* label) {
    label->setForegroundRole(QPalette::PlaceholderText);
}

} // namespace nivalis
