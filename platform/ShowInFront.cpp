/*
 * Clears only the minimized flag, then shows, raises and activates the window, in that order.
 */
#include "platform/ShowInFront.h"

#include <QWidget>

void ShowInFront(QWidget &window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}
