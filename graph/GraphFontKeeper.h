// GraphFontKeeper: puts a canvas font back when a measuring or drawing scope ends, also on failure.
#pragma once

#include "platform/Canvas.h"

class TFontKeeper
{
public:
    explicit TFontKeeper(TCanvas &canvas) : FCanvas(canvas), FSaved(canvas.Font()) {}
    ~TFontKeeper() { FCanvas.SetFont(FSaved); }
    TFontKeeper(const TFontKeeper &) = delete;
    TFontKeeper &operator=(const TFontKeeper &) = delete;

private:
    TCanvas &FCanvas;
    TCanvasFont FSaved;
};
