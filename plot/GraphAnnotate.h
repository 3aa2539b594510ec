// GraphAnnotate: TGraphAnnotate, the layer that holds a graph's annotation figures, the drawing tool and the new figures' defaults.
#pragma once

#include "graph/GraphLayer.h"
#include "platform/Color.h"

#include <cstdint>
#include <memory>
#include <vector>

class TFig;

// The drawing tools, as the tool window sets them.
enum TAnnotateTool : uint8_t {
    atNone,
    atSymbol,
    atLine,
    atArrow,
    atRectangle,
    atText,
    atEllipse,
    atPencil,
};

// Not in the graph's layer list: the graph paints it after every layer and
// hands it the mouse first. HitPoint is the current figure: the one under
// the mouse or being drawn, -1 for none. Figures are never saved.
class TGraphAnnotate : public TLayer
{
public:
    explicit TGraphAnnotate(TGraph *graph);
    ~TGraphAnnotate() override;

    void Clear() override;
    void Paint() override;
    int32_t ItemCount() override;
    void OnDeleteClick(QObject *sender) override;
    void OnPropertiesClick(QObject *sender) override;
    void SetSaveFlag(bool value) override;
    void HitTest(TShiftState shift, int32_t x, int32_t y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) override;
    int32_t AnnotationTool() const override { return Tool; }

    // Takes the figure; answers its index.
    int32_t AddFigure(TFig *fig);
    // None outside 0 to count - 1.
    TFig *GetFigure(int32_t index) const;
    // A figure of the current tool at a pixel.
    void BeginFigure(int32_t x, int32_t y);
    void AnnotateMouseMove(TShiftState shift, int32_t x, int32_t y);
    void AnnotateMouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y);
    void AnnotateMouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y);

    std::vector<std::unique_ptr<TFig>> Figures;
    bool AutoRefresh = false;
    bool Hovering = false;
    uint8_t Tool = atNone;
    TColor FigureColor = 255;
    int32_t FigureWidth = 1;
    int32_t PencilWidth = 3;

private:
    // Starts a line-like figure being drawn from the pixel.
    void startDrawing(TFig *fig, int32_t x, int32_t y);
};

// The screen cursor of a tool; the default cursor for none.
int AnnotateToolCursor(uint8_t tool);
