#include "plotwindows/Plot2D.h"

TfmPlot2D::TfmPlot2D(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fmPlot2D"));
    setWindowTitle(QStringLiteral("Plot f(x)"));
}
