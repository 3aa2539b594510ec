// The program's entry: the application, its resources and the start-up windows.

#include "calculator/Rescu.h"
#include "platform/AltKeys.h"
#include "platform/SafeFile.h"
#include "platform/WindowFont.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Before anything is written (the start writes the plot windows'
    // settings): a file-size limit is an error a save reports, not the end.
    SafeFile::keepRunningPastSizeLimit();
    // The windows have fixed pixel geometry: on a screen of more than 96 dpi
    // they scale whole, by the exact factor, rather than keep their pixels
    // and grow only their texts.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    WindowFont::Use();
    AltKeys::KeepOutOfText();
    return RunProgram();
}
