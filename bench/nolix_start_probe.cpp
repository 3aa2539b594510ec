// The program's own start, which reports its first drawn window
// (FirstDrawnReporter) and ends there: the start-up benchmark runs it. A
// folder given as an argument is the data folder in place of the probe's
// own. With "--close" the main window is closed once it is drawn, as the
// user closes it, and "closed" is reported when the program has ended its
// run (the history written, the windows gone).
#include "bench/FirstDrawnReporter.h"
#include "calculator/Rescu.h"
#include "platform/AltKeys.h"
#include "platform/DataFolder.h"
#include "platform/WindowFont.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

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
    // As the program's own main.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    WindowFont::Use();
    AltKeys::KeepOutOfText();
    // Closed from the event loop, as a click on the window's close button is.
    auto closeMainWindow = [] {
        QTimer::singleShot(0, [] {
            if (fmCalc)
                fmCalc->close();
        });
    };
    FirstDrawnReporter reporter = close ? FirstDrawnReporter(closeMainWindow) : FirstDrawnReporter();
    app.installEventFilter(&reporter);
    if (folder)
        DataFolder::SetProgramDir(QString::fromLocal8Bit(folder));
    const int result = RunProgram();
    std::fputs("closed\n", stdout);
    std::fflush(stdout);
    _exit(result);
}
