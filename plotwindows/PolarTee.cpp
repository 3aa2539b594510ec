#include "plotwindows/PolarTee.h"

TPolarForm::TPolarForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PolarForm"));
    setWindowTitle(QStringLiteral("Polar"));
}
