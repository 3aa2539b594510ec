// GraphInfo: the information bubble layer: pinned points with their display settings.
#pragma once

#include "graph/GraphLayer.h"
#include "graph/GraphTypes.h"
#include "platform/Canvas.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A pinned point: where the user clicked, on which series and item.
struct TInfoLocation
{
    double X = 0; // world, real units
    double Y = 0;
    int32_t HitIndex = -1;
    TLayer *Series = nullptr; // not owned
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
};
