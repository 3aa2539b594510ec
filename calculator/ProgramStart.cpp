#include "calculator/ProgramStart.h"

#include <QApplication>
#include <QGuiApplication>

#include "calculator/Rescu.h"
#include "platform/AltKeys.h"
#include "platform/SafeFile.h"
#include "platform/WindowFont.h"

int StartProgram(int &argc, char **argv, const std::function<void(QApplication &)> &prepare)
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
    if (prepare)
        prepare(app);
    return RunProgram();
}
