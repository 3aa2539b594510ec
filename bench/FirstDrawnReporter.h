// FirstDrawnReporter: the start-up probes' stopwatch mark. Once the first
// top-level window has been drawn (painted and put on the screen), it writes
// "drawn" and the most memory the process has held so far (its peak resident
// set, in kilobytes) to the standard output and, unless told what follows
// instead, ends the process at once, so that nothing after the first picture
// is counted.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>

class FirstDrawnReporter : public QObject
{
public:
    explicit FirstDrawnReporter(std::function<void()> then = [] { _exit(0); }) : then_(std::move(then)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (reported_)
            return false;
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
            reported_ = true;
            std::printf("drawn %ld\n", PeakKb());
            std::fflush(stdout);
            then_();
        }
        return true;
    }

private:
    // The process's own peak (the starter's memory, which a process started
    // by vfork counts as its own in its resource usage, is not in it).
    static long PeakKb()
    {
        long kb = -1;
        if (std::FILE *status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status))
                if (std::strncmp(line, "VmHWM:", 6) == 0)
                    kb = std::strtol(line + 6, nullptr, 10);
            std::fclose(status);
        }
        return kb;
    }

    std::function<void()> then_;
    bool painted_ = false;
    bool delivering_ = false;
    bool reported_ = false;
};
