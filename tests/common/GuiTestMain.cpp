// Shared main for the GUI test executables: one QApplication for the whole run,
// created before any test touches a widget, with the program's window font.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/WindowFont.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nolix"));
    WindowFont::Use();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
