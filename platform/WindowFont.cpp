#include "platform/WindowFont.h"

#include <QApplication>

namespace WindowFont {

QFont Font()
{
    // 9 points: the size the windows were laid out with.
    return QFont(QStringLiteral("Liberation Sans"), 9);
}

void Use()
{
    QApplication::setFont(Font());
}

} // namespace WindowFont
