/*
 * Checks that closing the main window makes QApplication::exec return 0 while another top-level
 * window is still shown.
 */
#include "calculator/Rescu.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MainWindow, ClosingItEndsTheEventLoopWhateverElseIsOpen)
{
    TfmCalc fmCalc;
    EXPECT_EQ(fmCalc.windowTitle(), QStringLiteral("Nolix"));
    QWidget other;
    other.show();
    fmCalc.show();
    QTimer::singleShot(0, &fmCalc, [&] { fmCalc.close(); });
    // After 5 s the loop is ended with 99, so a close that fails to end it makes the test fail
    // instead of hang.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
}
