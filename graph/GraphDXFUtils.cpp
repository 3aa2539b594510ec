/*
 * Writes lines, rectangles, circles and filled rectangles as text records to OutFile, one value
 * per line and each line ended by CR LF. Mode picks the record form. Line writes in modes 0 to 3
 * and writes nothing for any other mode. Mode 0 is a one-line "LINE,1" record, mode 3 a "10" block
 * closed by END, and modes 1 and 2 are group-coded entities. For those, writeHeader gives the
 * entity, layer and colour index, then writePoint gives the coordinates, with mode 2 adding a zero
 * z. Rectangle is four Lines; Circle and Solid write only in modes 1 and 2.
 */
#include "graph/GraphDXFUtils.h"

#include "graph/GraphFloatText.h"
#include "platform/Text.h"

#include <QIODevice>

namespace {

QString coordinate(double v)
{
    // Four fixed decimals, so 2.5 is written as "2.5000".
    return QString::fromStdString(GraphFloatText::Fixed(v, 4));
}

// The run-time library's default real form, 23 characters wide.
QString defaultReal(double v)
{
    // Fifteen significant digits, a four-digit signed exponent and a blank in place of a plus
    // sign, so 1 becomes " 1.00000000000000E+0000", exactly 23 characters.
    return QString::fromStdString(GraphFloatText::ScientificWidth(v, 23));
}

// Mode 2 writes this as the z of every point.
const QString ZeroZ = QStringLiteral("0.0");

} // namespace

// A dark colour and its bright variant share one index from 1 to 6; black and -1 give 0, white
// gives 7, and any other colour falls through to 8.
int TDXF::ColorIndex(TColor color)
{
    switch (color) {
    case clBlack:
    case -1: return 0;
    case clMaroon:
    case clRed: return 1;
    case clOlive:
    case clYellow: return 2;
    case clGreen:
    case clLime: return 3;
    case clTeal:
    case clAqua: return 4;
    case clNavy:
    case clBlue: return 5;
    case clPurple:
    case clFuchsia: return 6;
    case clWhite: return 7;
    default: return 8;
    }
}

// A CR or LF in a layer name would split the record; they are dropped.
QString TDXF::LayerName(const QString &layer)
{
    QString name = layer.toUpper();
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // A name that is empty after the CR and LF are removed becomes "0"; for example "my layer/a"
    // becomes "MY_LAYER_A".
    return name.isEmpty() ? QStringLiteral("0") : name;
}

void TDXF::writeLine(const QString &text)
{
    // OutFile is a QPointer, so it reads null once its device is destroyed; with no device every
    // shape method writes nothing.
    if (!OutFile)
        return;
    OutFile->write(Text::toAnsiBytes(text));
    OutFile->write("\r\n", 2);
}

void TDXF::writeHeader(const char *entity, const QString &layer, TColor color, bool padded)
{
    // Only Solid uses the padded group codes "  0" and "  8"; the " 62" colour code and its
    // five-blank indent are the same in both forms.
    writeLine(padded ? QStringLiteral("  0") : QStringLiteral("0"));
    writeLine(QString::fromLatin1(entity));
    writeLine(padded ? QStringLiteral("  8") : QStringLiteral("8"));
    writeLine(LayerName(layer));
    writeLine(QStringLiteral(" 62"));
    writeLine(QStringLiteral("     ") + QString::number(ColorIndex(color)));
}

void TDXF::writePoint(int xCode, double x, double y)
{
    // With xCode 11 this writes the codes 11 and 21, and 31 in mode 2.
    writeLine(QString::number(xCode));
    writeLine(coordinate(x));
    writeLine(QString::number(xCode + 10));
    writeLine(coordinate(y));
    if (Mode == 2) {
        writeLine(QString::number(xCode + 20));
        writeLine(ZeroZ);
    }
}

void TDXF::Line(const QString &layer, TColor color, double x1, double y1, double x2, double y2)
{
    switch (Mode) {
    case 0:
        writeLine(QStringLiteral("LINE,1"));
        // The whole segment goes on one line as "x1,y1,x2,y2".
        writeLine(coordinate(x1) + u',' + coordinate(y1) + u',' + coordinate(x2) + u',' + coordinate(y2));
        break;
    case 1:
    case 2:
        writeHeader("LINE", layer, color, false);
        writePoint(10, x1, y1);
        writePoint(11, x2, y2);
        break;
    case 3:
        // Mode 3 writes the start and end points as "x,y" lines between a "10" line and END.
        writeLine(QStringLiteral("10"));
        writeLine(coordinate(x1) + u',' + coordinate(y1));
        writeLine(coordinate(x2) + u',' + coordinate(y2));
        writeLine(QStringLiteral("END"));
        break;
    default:
        break;
    }
}

void TDXF::Rectangle(const TRealRect &r, const QString &layer, TColor color)
{
    // Each side is its own LINE, in the order (X1,Y1), (X2,Y1), (X2,Y2), (X1,Y2), and the last
    // side goes back to the start.
    Line(layer, color, r.X1, r.Y1, r.X2, r.Y1);
    Line(layer, color, r.X2, r.Y1, r.X2, r.Y2);
    Line(layer, color, r.X2, r.Y2, r.X1, r.Y2);
    Line(layer, color, r.X1, r.Y2, r.X1, r.Y1);
}

void TDXF::Circle(const QString &layer, TColor color, double cx, double cy, double radius)
{
    if (Mode != 1 && Mode != 2)
        return;
    writeHeader("CIRCLE", layer, color, false);
    writePoint(10, cx, cy);
    writeLine(QStringLiteral("40"));
    // The radius uses the 23-wide scientific form, not the four-decimal form that coordinates use.
    writeLine(defaultReal(radius));
}

void TDXF::Solid(const TRealRect &r, const QString &layer, TColor color)
{
    if (Mode != 1 && Mode != 2)
        return;
    writeHeader("SOLID", layer, color, true);
    // The corners are written in the order X1Y2, X1Y1, X2Y2, X2Y1 under blank-led codes 10 to 13
    // and 20 to 23, each value in the 23-wide form. No z is written, not even in mode 2.
    const struct
    {
        const char *xCode;
        const char *yCode;
        double x;
        double y;
    } corners[] = {{" 10", " 20", r.X1, r.Y2}, {" 11", " 21", r.X1, r.Y1}, {" 12", " 22", r.X2, r.Y2},
                   {" 13", " 23", r.X2, r.Y1}};
    for (const auto &c : corners) {
        writeLine(QString::fromLatin1(c.xCode));
        writeLine(defaultReal(c.x));
        writeLine(QString::fromLatin1(c.yCode));
        writeLine(defaultReal(c.y));
    }
}
