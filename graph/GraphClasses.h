// GraphClasses: a graph's decorations: title and foot blocks, the frame round the plot, the background gradient and picture.
#pragma once

#include "graph/GraphLayer.h"
#include "graph/GraphTypes.h"
#include "graph/GraphUtils.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class TGraph;

// Horizontal alignment of a text block, numbered as the class library's.
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// Lines of text above (the title) or below (the foot) the plot.
class TGraphTitle
{
public:
    TGraphTitle(TGraph *graph, bool isTitle);

    void AddLine(const QString &text);
    void Clear();
    // Takes the block's room from the top (title) or bottom (foot) of r.
    void Layout(TRect &r);
    // The block spans the plot's width, so its texts align with the plot.
    void SetHorizontalExtent(const TRect &r);
    void Draw();

    bool Visible = true;
    bool IsTitle;
    TGraph *Graph;
    QStringList Lines;
    TCanvasFont Font;
    TAlignment Alignment = taLeftJustify;
    TRect TitleRect;
    TTitleStyle Style = tsNormal;
};

// The frame round the plot area, which also fills the plot area.
class TGraphFrame : public TGraphAbstract
{
public:
    // Stands for the graph's plot-area colour.
    static constexpr TColor GraphColorMarker = 536870912;

    explicit TGraphFrame(TGraph *graph);

    // Width in pixels: below 2 as given, else in text units.
    int32_t PixelWidth();
    TColor GetColor() override;
    void Draw() override;

    TGraph *Graph;
    uint8_t Style = 1; // stored with the settings; painting ignores it
    int32_t Width = 1;

private:
    void DrawFlat(const TRect &p, int32_t w, TColor frameColor);
    void DrawOpenBox(const TRect &p, int32_t w, int32_t depth, TColor c, TColor b);
};

// A colour gradient behind the whole canvas.
class TGraphGradient
{
public:
    TGraphGradient(TGraph *graph, TColor endColor, TColor startColor, TGradientStyle style);

    // The start colour shows at the left or top of r.
    void Paint(const TRect &r);

    TGraph *Graph;
    bool Visible = true;
    TGradientStyle Style = gsNone;
    TColor StartColor = clWhite;
    TColor EndColor = clSilver;
};

// A picture from a file behind (or, fixed, under) the plot.
class TGraphPicture : public TLayer
{
public:
    explicit TGraphPicture(TGraph *graph);

    // Loads the named file when it exists: the layer shows it. A file that
    // cannot be read leaves no picture and hides the layer.
    void LoadPicture();
    void Paint() override;
    void SaveSettings() override;
    int32_t ItemCount() override { return 1; }

    // Null after a failed load; painting then does nothing.
    std::unique_ptr<QImage> Picture;
    QString PictureFileName; // at most 255 characters
    TPictureStyle Style = psStretch;
    bool Loaded = false;

private:
    // The part of the picture the current window shows of the unzoomed one.
    QRect SourceRect() const;
    void PaintOnScreen(TCanvas &canvas, const QImage &picture, const TRect &plot, int32_t depth, bool zoomed);
    void PaintOnPrinter(TCanvas &canvas, const QImage &picture, const TRect &plot, int32_t depth, bool zoomed);
    void Tile(TCanvas &canvas, const QImage &picture, const TRect &plot, int32_t depth, int32_t tileWidth,
              int32_t tileHeight);
};
