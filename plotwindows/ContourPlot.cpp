#include "plotwindows/ContourPlot.h"

TfmContourPlot::TfmContourPlot(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fmContourPlot"));
    setWindowTitle(QStringLiteral("Contour Plot f(x,y)"));
}
