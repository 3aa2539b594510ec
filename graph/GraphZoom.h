// GraphZoom: the graph's zoom controller: its options and the two stacks of stored world windows.
#pragma once

#include "graph/GraphTypes.h"

#include <cstdint>
#include <vector>

class TGraph;

// Every zoom stores the windows it replaces, primary and secondary together,
// so that the view can step back one zoom at a time or return to where it
// was before the first. The windows are stored as the graph holds them
// (decades on logarithmic axes, drawing order on inverted ones).
class TZoom
{
public:
    explicit TZoom(TGraph *graph);
    ~TZoom();
    TZoom(const TZoom &) = delete;
    TZoom &operator=(const TZoom &) = delete;

    // Back to the windows stored last, and a repaint; true while stored
    // windows remain. False with nothing stored.
    bool Undo();
    // Back to the windows from before the first stored one; leaves zoom mode.
    void Reset();
    void ClearStacks();
    // The number of stored primary windows; 0: not zoomed.
    int32_t Depth() const;
    void PushWindow(const TRealRect &r);
    void PushWindow2(const TRealRect &r);
    // Stores the graph's current windows and makes the new ones current.
    void PushAndApply(const TRealRect &newWorld, const TRealRect &newWorld2);

    // The windows are the zoom's, not the data's: a drag is running or a
    // window is stored.
    bool RangeInForce() const { return Dragging || Depth() > 0; }

    TGraph *Graph;
    std::vector<TRealRect> Windows;
    std::vector<TRealRect> Windows2;
    bool Dragging = false;
    TRect Band;
    double StartX = 0;
    double StartY = 0;
    double StartX2 = 0;
    double StartY2 = 0;
    bool Enabled = false;
    int32_t Steps = 3;
    double ChangePerStep = 0.033333;
    TZoomStyle Style = zsIn;
    TColor BandColor = 10940137;
    bool ZoomAutoStop = false;
};
