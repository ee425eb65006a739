#pragma once

class QApplication;

namespace nivalis {

// The program's one look, for every window and dialog alike: the campaign view's flat
// blue-grey, white cards and tables on it, blue for what is chosen. Applied once, to the
// application, before its first window; a window sets no colours of its own beyond what a text
// means (a warning's red).
void applyProgramLook(QApplication& application);

} // namespace nivalis
