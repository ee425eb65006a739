#pragma once

#include <QWidget>

namespace nivalis {

// The menu bar across the top of the main window: a row of flat buttons, its entries, laid out
// in the window's description. It reports the index of the entry clicked, in the order of the
// entries, and no entry stays marked as selected.
class MegaMenu : public QWidget {
    Q_OBJECT
public:
    explicit MegaMenu(QWidget* parent = nullptr);

    // Numbers the buttons it holds in the order they were created and wires their clicks; called
    // once the window's description has been set up.
    void attachEntries();

signals:
    void MenuItemClick(int itemIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nivalis
