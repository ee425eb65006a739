#pragma once

namespace Ui {
class TFormMain;
}

namespace nivalis {

// Keyboard and assistive access to the main window: Alt shortcuts and Tab on the menu, Tab
// through each panel in reading order, and a name for every control a screen reader meets
// (the flags, the pictures, the fields whose caption carries a raised "3").
void setUpAccess(Ui::TFormMain& ui);

} // namespace nivalis
