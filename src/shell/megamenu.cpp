#include "megamenu.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace nivalis {

MegaMenu::MegaMenu(QWidget* parent) : QWidget(parent) {
    // Its colours are the program's look (campaign/look.h).
    setAttribute(Qt::WA_StyledBackground);
}

void MegaMenu::attachEntries() {
    const QList<QPushButton*> entries =
        findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (int index = 0; index < entries.size(); ++index)
        connect(entries.at(index), &QPushButton::clicked, this,
                [this, index] { emit MenuItemClick(index); });
}

void MegaMenu::paintEvent(QPaintEvent*) {
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace nivalis
