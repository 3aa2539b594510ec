// GraphDXFUtils: drawing primitives written as DXF entities, one writer per graph.
#pragma once

#include "graph/GraphTypes.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class QIODevice;

// Writes drawing primitives as DXF entities. Each graph has its own
// (TGraph::DXFWriter): while it is active, that graph's world primitives hand
// their shapes here, in world coordinates, instead of drawing them. It starts
// inactive; a host activates it with an open text device.
class TDXF
{
public:
    bool Active = false;
    QPointer<QIODevice> OutFile; // not owned
    uint8_t Mode = 2;            // 0 to 3, the form of the records

    void Line(const QString &layer, TColor color, double x1, double y1, double x2, double y2);
    void Rectangle(const TRealRect &r, const QString &layer, TColor color);
    // Modes 1 and 2 only.
    void Circle(const QString &layer, TColor color, double cx, double cy, double radius);
    // A filled rectangle; modes 1 and 2 only.
    void Solid(const TRealRect &r, const QString &layer, TColor color);

    static int ColorIndex(TColor color);
    // The layer as written: upper case, blanks and "/" as "_", line breaks
    // dropped; "0" for no name.
    static QString LayerName(const QString &layer);

private:
    void writeLine(const QString &text);
    void writeHeader(const char *entity, const QString &layer, TColor color, bool padded);
    // A point's x and y under the group code xCode and xCode + 10, and in
    // mode 2 its zero z under xCode + 20.
    void writePoint(int xCode, double x, double y);
};
