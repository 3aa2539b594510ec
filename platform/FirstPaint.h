#pragma once

// FirstPaint: shows a window and waits until it is drawn on the screen.

class QWidget;

namespace FirstPaint {

// Shows `window`, then handles the waiting events, except the user's input,
// until the window has been drawn, or at most `timeoutMs`. The user's input
// stays queued for the message loop.
void ShowDrawn(QWidget &window, int timeoutMs = 1000);

} // namespace FirstPaint
