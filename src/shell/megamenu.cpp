/*
 * Draws the menu bar and turns a click on one of its buttons into a signal carrying that button's
 * index.
 */
#include "megamenu.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace nivalis {

MegaMenu::MegaMenu(QWidget* parent) : QWidget(parent) {
    // Flat, in the blue of the campaign view's titles.
    setAttribute(Qt::WA_StyledBackground);
    // In a style sheet's type selector, the "::" of a namespace is written "--".
    setStyleSheet(
        QStringLiteral("nivalis--MegaMenu { background: #1d4f7a; }"
                       "QPushButton { color: white; border: none; font: bold 8pt; padding: 0 6px; }"
                       "QPushButton:hover { background: rgba(255, 255, 255, 40); }"
                       "QPushButton:pressed { background: rgba(0, 0, 0, 50); }"
                       "QPushButton:disabled { color: rgba(255, 255, 255, 110); }"));
}

void MegaMenu::attachEntries() {
    const QList<QPushButton*> entries =
        findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    // The index is fixed at connection: the third button reports 2. A second call would connect
    // again and report each click twice.
    for (int index = 0; index < entries.size(); ++index)
        connect(entries.at(index), &QPushButton::clicked, this,
                [this, index] { emit MenuItemClick(index); });
}

// A QWidget subclass has to draw its style sheet background itself.
void MegaMenu::paintEvent(QPaintEvent*) {
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace nivalis
