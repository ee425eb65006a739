#pragma once

class QApplication;
class QFrame;
class QLabel;

namespace nivalis {

// The program's one look, for every window and dialog alike: the campaign view's flat
// blue-grey, white cards and tables on it, blue for what is chosen. Applied once, to the
// application, before its first window; a window sets no colours of its own beyond what a text
// means (a warning's red).
// No style sheet: one applied to the whole application changes the metrics of every field
// and label, and the main window's fixed layout no longer holds its texts.
void applyProgramLook(QApplication& application);

// A white card on the window's blue-grey, holding a part of a window; alone: a window of its
// own without a title bar (a prompt, the waiting display), whose border stands out on any
// desktop.
void makeCard(QFrame* frame, bool alone = false);
// A hint: how to use what is beside it, in muted ink.
void makeHint(QLabel* label);

} // namespace nivalis
