// The program's own start (StartProgram, as main calls it), which reports
// its first drawn window (FirstDrawnReporter) and ends there: the start-up
// benchmark runs it. A folder given as an argument is the data folder in
// place of the probe's own. With "--close" the main window is closed once it
// is drawn, as the user closes it ("closing" is reported as the close is
// asked for), and the program runs on to its real end, as the program's own
// main does: the history written, the windows, the application and the
// process's memory gone. Then "ended" is reported with the most memory the
// program held over its whole run, in kilobytes.
//
// The run's peak comes from the kernel's account of the program's process
// (wait4's ru_maxrss), which counts what any process it was started from
// held at the start as its own: a process started by vfork or posix_spawn
// takes the starter's high-water mark, one started by fork the starter's
// whole resident set. So with "--close" the probe first splits itself while
// it is still a few megabytes, before anything of Qt has started: the
// program runs in the child, and the parent waits for its end and reports.
#include "bench/FirstDrawnReporter.h"
#include "calculator/ProgramStart.h"
#include "calculator/Rescu.h"
#include "platform/DataFolder.h"

#include <QApplication>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Waits for the program's end in `child` and reports its peak; the
// program's exit status is the probe's.
int ReportEnd(pid_t child)
{
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return 1;
    std::printf("ended %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    bool close = false;
    const char *folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--close") == 0)
            close = true;
        else
            folder = argv[i];
    }
    if (close) {
        const pid_t child = fork();
        if (child < 0)
            return 1;
        if (child > 0)
            return ReportEnd(child);
    }
    // Closed from the event loop, as a click on the window's close button is.
    auto closeMainWindow = [] {
        QTimer::singleShot(0, [] {
            std::fputs("closing\n", stdout);
            std::fflush(stdout);
            if (fmCalc)
                fmCalc->close();
        });
    };
    return StartProgram(argc, argv, [&](QApplication &app) {
        auto *reporter = close ? new FirstDrawnReporter(closeMainWindow) : new FirstDrawnReporter();
        reporter->setParent(&app);
        app.installEventFilter(reporter);
        if (folder)
            DataFolder::SetProgramDir(QString::fromLocal8Bit(folder));
    });
}
