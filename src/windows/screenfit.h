#pragma once

#include <QSize>

class QWidget;

namespace nivalis {

// The size a window opens at: the one it would like, no larger than the screen it opens on
// leaves free (less its frame), so that a laptop or a projector shows it whole.
QSize fittedSize(const QSize& wanted, const QWidget* window);

} // namespace nivalis
