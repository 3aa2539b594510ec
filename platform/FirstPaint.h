#pragma once

// FirstPaint: shows a window and waits until it is drawn on the screen.

class QWidget;

namespace FirstPaint {

// Shows `window`, then handles the waiting events, except the user's input,
// until the window has been drawn, or at most `timeoutMs`. The user's input
// stays queued for the message loop.
void ShowDrawn(QWidget &window, int timeoutMs = 1000);

// Qt's raster painting splits a large fill over the global thread pool and
// waits for it, making the pool's threads as it goes: at a window's first
// picture that costs a thread start per piece. While this lives, the pool is
// one thread, started when it is made, so that the thread is ready by the
// time the window is drawn; the pool gets its size back when it goes.
class TOnePaintThread
{
public:
    TOnePaintThread();
    ~TOnePaintThread();
    TOnePaintThread(const TOnePaintThread &) = delete;
    TOnePaintThread &operator=(const TOnePaintThread &) = delete;

private:
    int FMost;
};

} // namespace FirstPaint
