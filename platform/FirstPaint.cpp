#include "platform/FirstPaint.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace {

// Notes the window's paint and ends the loop there: the paint and its way
// to the screen finish within the event being handled, before the loop
// returns.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget &window, QEventLoop &loop) : window_(window), loop_(loop) { window.installEventFilter(this); }
    ~PaintWatch() override { window_.removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            painted = true;
            loop_.quit();
        }
        return false;
    }

private:
    QWidget &window_;
    QEventLoop &loop_;
};

} // namespace

namespace FirstPaint {

void ShowDrawn(QWidget &window, int timeoutMs)
{
    QEventLoop loop;
    PaintWatch watch(window, loop);
    window.show();
    if (watch.painted || !window.isVisible())
        return;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace FirstPaint
