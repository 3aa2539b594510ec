// The program's own start, which reports its first drawn window
// (FirstDrawnReporter) and ends there: the start-up benchmark runs it.
#include "bench/FirstDrawnReporter.h"
#include "calculator/Rescu.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // As the program's own main.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    FirstDrawnReporter reporter;
    app.installEventFilter(&reporter);
    return RunProgram();
}
