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

    // A left press in the plot area while zoom mode is on: the pixel and
    // the press point as the graph holds it (decades on logarithmic axes).
    // Rubber band: the drag begins. Animated: the steps run at once.
    void Start(int32_t x, int32_t y, double wx, double wy);
    // A move while dragging: the band drawn again at the new corner.
    void Track(int32_t x, int32_t y, double wx, double wy);
    // The release of a drag, x and y in real units: the band becomes the
    // windows, or zoom mode ends for a band too small to be one.
    void Finish(int32_t x, int32_t y, double realX, double realY);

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

private:
    // The animated steps towards or away from the held press point.
    void Animate(double px, double py, double px2, double py2);
    // Set by a running animation; cleared when the controller (and with it
    // the graph) goes during a step's message turn.
    bool *alive_ = nullptr;
};
