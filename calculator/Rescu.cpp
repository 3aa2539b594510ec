#include "calculator/Rescu.h"

#include <QCloseEvent>
#include <QCoreApplication>

TfmCalc::TfmCalc(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmCalc"));
    setWindowTitle(QStringLiteral("Nolix"));
    resize(640, 480);
}

void TfmCalc::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, whatever other windows are open.
    if (event->isAccepted())
        QCoreApplication::quit();
}
