// GraphFigFrame: what every figure's drawing shares: the clip to the plot area, the pixel-world round trip and the marks.
#pragma once

#include <cstdint>
#include <functional>

class TGraph;

// Clipped to the plot area while it lives; afterwards pen width 1, copy mode
// and no clip.
class FigDrawFrame
{
public:
    explicit FigDrawFrame(TGraph &graph);
    ~FigDrawFrame();
    FigDrawFrame(const FigDrawFrame &) = delete;
    FigDrawFrame &operator=(const FigDrawFrame &) = delete;

private:
    TGraph &graph_;
};

// The world value of a pixel as the transforms take it back: on a
// logarithmic axis the value itself, not its decade, so that a figure stays
// where it was drawn.
double FigWorldX(const TGraph &graph, double px);
double FigWorldY(const TGraph &graph, double py);
// The world point moved by a pixel offset.
void FigMovePoint(const TGraph &graph, double &x, double &y, int32_t dx, int32_t dy);
// A square of 10 pixels around the pixel, in not-xor mode with the pen.
void FigMark(TGraph &graph, int32_t x, int32_t y);

// Runs strokes that draw one outline. In not-xor mode each stroke inverts
// the pixels it covers, so two strokes that meet or cross would leave their
// shared pixels as they were, and those pixels of the figure drawn solid
// beneath would stay behind when the outline wipes it. On the screen's
// image the strokes are therefore gathered first and laid over it once.
void FigStrokesOnce(TGraph &graph, const std::function<void()> &strokes);
