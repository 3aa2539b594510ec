#include "calculator/Rescu.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nolix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nolix"));
    Q_INIT_RESOURCE(nolix);

    TProgramWindows windows;
    fmCalc->show();
    return app.exec();
}
