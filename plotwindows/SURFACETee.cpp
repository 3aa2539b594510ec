#include "plotwindows/SURFACETee.h"

TfmSurfaceTee::TfmSurfaceTee(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fmSurfaceTee"));
    setWindowTitle(QStringLiteral("Surface"));
}
