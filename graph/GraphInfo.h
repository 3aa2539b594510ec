// GraphInfo: the information bubble layer: pinned points with their display settings.
#pragma once

#include "graph/GraphLayer.h"
#include "graph/GraphTypes.h"
#include "platform/Canvas.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TSeries;

// A pinned point: where the user clicked, on which series and item.
struct TInfoLocation
{
    double X = 0; // world, real units
    double Y = 0;
    int32_t HitIndex = -1;
    // Not owned; none once the series has left the graph, so a layer
    // created later at the same address never takes the bubble over.
    TLayer *Series = nullptr;
    bool OnMarker = false;
    TRect BubbleRect; // as drawn last
};

// One bubble: its own extra text and its location.
struct TInfoEntry
{
    QString Text;
    std::unique_ptr<TInfoLocation> Location;
};

// The bubble fill is the layer's Color (the tool-tip background at creation).
class TGraphInfo : public TLayer
{
public:
    explicit TGraphInfo(TGraph *graph);

    // Pins the point of the series under the pixel; the list index, or -1
    // when a Points series' bubble on that point was taken away instead.
    int32_t AddLocation(const QString &text, TSeries *series, bool keepExisting, int32_t x, int32_t y);
    // The bubbles in list order, each placed where it fits in the plot area.
    void Paint() override;
    // A left press on a bubble takes it away (InfoBubbleRemoved tells the graph).
    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    // The layer leaves the graph: its bubbles read "Deleted" from now on.
    void ForgetLayer(const TLayer *layer);
    // The lines and anchor a location's bubble shows; false when it is not
    // shown (its series gone or hidden).
    bool BubbleLines(TInfoEntry &entry, QStringList &lines, TPoint &anchor);

    // Frees every location.
    void Clear() override;
    int32_t ItemCount() override { return 1; }
    // Frees the location at the index; an invalid index changes nothing.
    void RemoveLocation(int32_t index);

    int32_t NumberOfGeneralDigits = 7;
    TCanvasFont Font;
    std::vector<TInfoEntry> Locations;
    TInfoStyle Style = isRoundRect;
    TInfoPosition Position = ipRightTop;
    bool PointName = false;
    bool SeriesName = false;
    bool PointValue = true;
    bool SeriesValue = true;
    bool PointVisible = true;
    bool SeriesVisible = true;
    bool PointLabelAsYName = false;
    bool ValueNameAsYName = false;
    QString FormatX;
    QString FormatY;

private:
    void placeBubble(TInfoLocation &location, const QStringList &lines, const TPoint &anchor);
};
