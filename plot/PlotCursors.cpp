// Plot (cursors): the plot library's seventeen cursors, loaded from the program's resources and registered by number.
#include "plot/Plot.h"

#include "platform/Cursors.h"

#include <QPixmap>

namespace {

struct PlotCursor
{
    const char *Resource;
    int Number;
    int HotX;
    int HotY;
};

// In the order the library registers them.
constexpr PlotCursor PlotCursors[] = {
    {"ZOOM_IN", 100, 11, 11},  {"ANIZOOM", 106, 11, 11},  {"MOVEIT", 101, 15, 15},   {"SERADD", 102, 0, 0},
    {"SERDEL", 103, 0, 0},     {"SERSEL", 104, 0, 0},     {"SERINF", 109, 0, 0},     {"TRANSFORM", 105, 0, 0},
    {"PANREA", 107, 0, 0},     {"PANPRO", 108, 0, 0},     {"ANTEXTCR", 113, 8, 8},   {"RECTCR", 116, 8, 8},
    {"LINECR", 115, 8, 8},     {"CIRCLECR", 117, 8, 8},   {"CRARROWAN", 114, 8, 8},  {"SHAPEANCR", 118, 8, 8},
    {"ANPENCIL", 119, 0, 31},
};

} // namespace

void RegisterPlotCursors()
{
    Q_INIT_RESOURCE(plot_cursors);
    for (const PlotCursor &c : PlotCursors) {
        const QPixmap image(QStringLiteral(":/cursors/%1.xpm").arg(QLatin1String(c.Resource)));
        Cursors::RegisterCursor(c.Number, QCursor(image, c.HotX, c.HotY));
    }
}
