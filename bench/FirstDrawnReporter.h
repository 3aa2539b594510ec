// FirstDrawnReporter: the start-up probes' stopwatch mark. Once the first
// top-level window has been drawn (painted and put on the screen), it writes
// "drawn" to the standard output and ends the process at once, so that
// nothing after the first picture is counted.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

class FirstDrawnReporter : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint) {
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->isWindow())
                painted_ = true;
            return false;
        }
        // A window is drawn within its expose or update request: delivered
        // here, the picture is on the screen when the delivery returns.
        const bool windowEvent = qobject_cast<QWindow *>(watched) ||
                                 (qobject_cast<QWidget *>(watched) && static_cast<QWidget *>(watched)->isWindow());
        if (delivering_ || !windowEvent || (type != QEvent::Expose && type != QEvent::UpdateRequest))
            return false;
        delivering_ = true;
        watched->event(event);
        delivering_ = false;
        if (painted_) {
            std::fputs("drawn\n", stdout);
            std::fflush(stdout);
            _exit(0);
        }
        return true;
    }

private:
    bool painted_ = false;
    bool delivering_ = false;
};
