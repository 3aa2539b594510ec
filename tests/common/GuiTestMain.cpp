// Shared main for the GUI test executables: one QApplication for the whole run,
// created before any test touches a widget, set up as the program's own main
// sets it up: the window font, and Alt keeping out of text fields.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/AltKeys.h"
#include "platform/WindowFont.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nolix"));
    WindowFont::Use();
    AltKeys::KeepOutOfText();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
