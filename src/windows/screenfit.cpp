#include "windows/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace nivalis {

namespace {
// What a window manager's title bar and borders take, which the window's own size leaves out.
const QSize FrameAllowance(16, 48);
} // namespace

QSize fittedSize(const QSize& wanted, const QWidget* window) {
    const QScreen* screen =
        window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    return wanted.boundedTo(screen->availableGeometry().size() - FrameAllowance)
        .expandedTo(window ? window->minimumSizeHint() : QSize());
}

} // namespace nivalis
