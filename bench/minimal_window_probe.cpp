// The start-up benchmark's yardsticks: a minimal Qt window of the main
// window's size, which reports its first drawn picture (FirstDrawnReporter)
// and ends there. With the argument "text" the window shows a line of text
// in a label, as the least window of a program with text does: its start
// then includes the font set-up that any text needs.
#include "bench/FirstDrawnReporter.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    const bool withText = argc > 1 && std::strcmp(argv[1], "text") == 0;
    QApplication app(argc, argv);
    FirstDrawnReporter reporter;
    app.installEventFilter(&reporter);
    QWidget window;
    window.resize(479, 318);
    if (withText) {
        auto *label = new QLabel(QStringLiteral("Nolix: a scientific calculator"), &window);
        label->move(10, 10);
    }
    window.show();
    return app.exec();
}
