// The start-up benchmark's yardstick: a minimal Qt window of the main
// window's size, which reports its first drawn picture (FirstDrawnReporter)
// and ends there.
#include "bench/FirstDrawnReporter.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstDrawnReporter reporter;
    app.installEventFilter(&reporter);
    QWidget window;
    window.resize(479, 318);
    window.show();
    return app.exec();
}
