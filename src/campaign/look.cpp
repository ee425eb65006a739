/*
 * Gives the whole application one look in three layers: the Fusion style, a palette for what the
 * style draws itself, and a style sheet for the finer shapes of buttons, tabs, tables and cards.
 * The palette and the sheet are built from the same named colours, so changing one of these
 * reaches both. A single call applies the layers in that order.
 */
#include "campaign/look.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace nivalis {

namespace {

// The campaign view's colours.
const QColor Background(0xf3, 0xf6, 0xf9);
// Fills the cards and is also the palette's base, light and tooltip background.
const QColor Card(Qt::white);
const QColor Border(0xd5, 0xdb, 0xe3);
const QColor Ink(0x2d, 0x34, 0x3e);
// Used by the sheet for hints and unselected tabs; the palette's Shadow repeats the value as a
// literal, so the two are changed separately.
const QColor MutedInk(0x5f, 0x6b, 0x7a);
const QColor Accent(0x1d, 0x6f, 0xb8);

// Fills the active and inactive groups alike, then adjusts single entries. The later calls
// overwrite what the loops have set, so their order matters.
QPalette programPalette() {
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, Background);
        palette.setColor(group, QPalette::WindowText, Ink);
        palette.setColor(group, QPalette::Base, Card);
        palette.setColor(group, QPalette::AlternateBase, QColor(0xf7, 0xf9, 0xfb));
        palette.setColor(group, QPalette::Text, Ink);
        palette.setColor(group, QPalette::Button, QColor(0xfa, 0xfb, 0xfd));
        // The sheet repeats this value as #1d3b5a for QPushButton, and likewise writes Background,
        // Midlight and Mid as literals; a change here has to be made there too.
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
        palette.setColor(group, QPalette::PlaceholderText, QColor(0x9a, 0xa5, 0xb1));
        palette.setColor(group, QPalette::Link, QColor(0x1a, 0x5f, 0xb4));
    }
    // A paler selection in windows that are not active; it has to come after the loop, which sets
    // Accent for both groups.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x5a, 0x94, 0xcc));
    // Disabled widgets keep the active backgrounds, read back from the palette once the loop has
    // filled it; only their text tells them apart.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    // Greys the three text roles, of which Text is then set again to a darker shade. Run after
    // that line, this loop would turn the disabled fields pale.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x9a, 0xa5, 0xb1));
    // Disabled fields stay readable: they are how the main window's read panel shows the
    // instrument's values.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x3c, 0x44, 0x50));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0xb9, 0xc4, 0xd0));
    return palette;
}

// Cards (a frame with the property card) hold a window's parts; hints (a label with the
// property hint) say how to use what is beside them.
QString programStyleSheet() {
    // The placeholders are, in order, card, border, muted ink, accent and ink; name() gives them
    // as #rrggbb, so %2 becomes #d5dbe3. Among rules of equal weight the later one wins: pressed
    // stands after hover, and disabled after default and focus, so a disabled button loses the
    // accent border. The menu's buttons repeat hover, pressed and disabled because a general rule
    // with a state outweighs the menu's plain one. In a selector, the :: of a class in a namespace
    // is written as two hyphens.
    return QStringLiteral(
               "QFrame[card=\"true\"] { background: %1; border: 1px solid %2; border-radius: 6px; }"
               "QLabel[hint=\"true\"] { color: %3; }"
               "QLabel[title=\"true\"] { color: %4; font-weight: bold; font-size: 13pt; }"
               "QPushButton { background: %1; color: #1d3b5a; border: 1px solid #b9c4d0;"
               " border-radius: 4px; padding: 0 10px; min-height: 18px; }"
               "QPushButton:hover { background: #eef4fa; border-color: #8fb3d3; }"
               "QPushButton:pressed { background: #dde8f3; }"
               "QPushButton:default { border-color: %4; }"
               "QPushButton:focus { border-color: %4; }"
               "QPushButton:disabled { background: #f3f6f9; color: #9aa5b1; border-color: %2; }"
               "QTabWidget::pane { border: 1px solid %2; background: %1; top: -1px; }"
               "QTabBar::tab { background: #e9eef4; color: %3; border: 1px solid %2;"
               " border-bottom: none; border-top-left-radius: 4px; border-top-right-radius: 4px;"
               " padding: 4px 12px; margin-right: 2px; }"
               "QTabBar::tab:selected { background: %1; color: %5; }"
               "QHeaderView::section { background: #e9eef4; color: %5; border: none;"
               " border-right: 1px solid %2; border-bottom: 1px solid %2; padding: 2px 5px;"
               " font-weight: bold; }"
               "QTableView, QTableWidget { background: %1; border: 1px solid %2;"
               " gridline-color: #e4e8ee; }"
               "QToolTip { background: %1; color: %5; border: 1px solid %2; }"
               // The main window's menu: flat, in the blue of the campaign view's titles.
               "nivalis--MegaMenu { background: #1d4f7a; }"
               "nivalis--MegaMenu QPushButton { background: transparent; color: white;"
               " border: none; border-radius: 0; font: bold 8pt; padding: 0 6px; }"
               "nivalis--MegaMenu QPushButton:hover { background: rgba(255, 255, 255, 40); }"
               "nivalis--MegaMenu QPushButton:pressed { background: rgba(0, 0, 0, 50); }"
               "nivalis--MegaMenu QPushButton:disabled { background: transparent;"
               " color: rgba(255, 255, 255, 110); }")
        .arg(Card.name(), Border.name(), MutedInk.name(), Accent.name(), Ink.name());
}

} // namespace

// Needs the QApplication to exist. If Fusion can't be created, the current style stays and the
// palette and sheet are still applied; otherwise the application takes ownership of the new style.
void applyProgramLook(QApplication& application) {
    // The same drawing on every system: Fusion takes the palette whole, as the native styles of
    // Windows do not.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // Set after the style, because changing the style can put the palette back to its defaults.
    QApplication::setPalette(programPalette());
    // Replaces any style sheet set on the application before, rather than adding to it.
    application.setStyleSheet(programStyleSheet());
}

} // namespace nivalis
