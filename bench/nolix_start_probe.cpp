// The program's own start, which reports its first drawn window
// (FirstDrawnReporter) and ends there: the start-up benchmark runs it. A
// folder given as the argument is the data folder in place of the probe's
// own.
#include "bench/FirstDrawnReporter.h"
#include "calculator/Rescu.h"
#include "platform/DataFolder.h"
#include "platform/WindowFont.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // As the program's own main.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    WindowFont::Use();
    FirstDrawnReporter reporter;
    app.installEventFilter(&reporter);
    if (argc > 1)
        DataFolder::SetProgramDir(QString::fromLocal8Bit(argv[1]));
    return RunProgram();
}
