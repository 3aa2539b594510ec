// PlotWindowCursors: the plot windows' three cursors loaded from the program's resources.

#include "plotwindows/PlotWindowCursors.h"

#include <QPixmap>

#include "platform/Cursors.h"

// Must run before cursors 10, 11 or 12 are used. The resource initialisation makes the XPM images
// reachable under :/cursors/, and each hot spot marks the pointer position within its image.
void RegisterPlotWindowCursors()
{
    Q_INIT_RESOURCE(plotwindows_cursors);
    struct WindowCursor
    {
        const char *Resource;
        int Number;
        int HotX;
        int HotY;
    };
    static constexpr WindowCursor WindowCursors[] = {{"ZOOMIN", 10, 11, 11}, {"AIM", 11, 15, 15}, {"ERAZE", 12, 9, 30}};
    for (const WindowCursor &c : WindowCursors) {
        const QPixmap image(QStringLiteral(":/cursors/%1.xpm").arg(QLatin1String(c.Resource)));
        Cursors::RegisterCursor(c.Number, QCursor(image, c.HotX, c.HotY));
    }
}
