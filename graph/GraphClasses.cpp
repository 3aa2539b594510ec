// GraphClasses: title and foot blocks, the frame, the gradient and the background picture of a graph.
#include "graph/GraphClasses.h"

#include "graph/Graph.h"
#include "graph/GraphArithmetic.h"
#include "graph/GraphFontKeeper.h"
#include "graph/GraphMemIniFile.h"
#include "graph/GraphZoom.h"

#include <QFileInfo>

#include <array>
#include <cmath>

namespace {

// Pen and brush of one colour: a solid face with its own outline.
void SetFace(TCanvas &canvas, TColor color)
{
    // Pen and brush get the same colour, so each face's outline is the same colour as its fill and
    // no edge line shows between adjoining faces.
    canvas.SetPen(TCanvasPen{color, psSolid, 1, pmCopy});
    canvas.SetBrush(TCanvasBrush{color, bsSolid});
}

template <std::size_t N>
void FillPolygon(TCanvas &canvas, TColor color, const std::array<QPoint, N> &points)
{
    // Every caller passes four corners; N only fixes the array's size.
    SetFace(canvas, color);
    canvas.Polygon(points);
}

} // namespace

// ---- Title and foot ----------------------------------------------------------

TGraphTitle::TGraphTitle(TGraph *graph, bool isTitle) : IsTitle(isTitle), Graph(graph)
{
    // A new block starts with these font settings until they are changed.
    Font.Name = QStringLiteral("Arial");
    Font.Size = 8;
    Font.Color = clBlack;
}

void TGraphTitle::AddLine(const QString &text)
{
    Lines.append(text);
}

void TGraphTitle::Clear()
{
    Lines.clear();
}

void TGraphTitle::Layout(TRect &r)
{
    // A hidden or empty block takes no room, so r stays as it was and TitleRect keeps its previous
    // value.
    if (!Visible || Lines.isEmpty())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    TFontKeeper keep(canvas);
    canvas.SetFont(Font);
    // The height of "()" serves as the line height; Draw measures the same text, so both use one
    // unit.
    const int32_t h = canvas.TextHeight(QStringLiteral("()"));
    // The room is the line height times the line count times 1.07. Example: h = 14 and 3 lines
    // give 44.94, rounded to 45 pixels, taken from the top of r for a title or from its bottom for
    // a foot. Layout must run before Draw, because Draw places its lines from TitleRect.
    const int32_t room = RoundPixel(double(h) * Lines.size() * 1.07);
    TitleRect = r;
    if (IsTitle) {
        TitleRect.Bottom = r.Top + room;
        r.Top += room;
    } else {
        TitleRect.Top = r.Bottom - room;
        r.Bottom -= room;
    }
}

void TGraphTitle::SetHorizontalExtent(const TRect &r)
{
    // Only the line list is checked here, not Visible; a block without lines keeps its rectangle.
    if (Lines.isEmpty())
        return;
    TitleRect.Left = r.Left;
    TitleRect.Right = r.Right;
}

void TGraphTitle::Draw()
{
    if (!Visible || Lines.isEmpty())
        return;
    TCanvas &canvas = *Graph->GetCanvas();
    TFontKeeper keep(canvas);
    canvas.SetFont(Font);
    const int32_t h = canvas.TextHeight(QStringLiteral("()"));
    // Lines start 1% of a line height below the top and step 1.01 line heights. With h = 14 the
    // offset is 0 and the step 14, so 3 lines end at 42, inside the 45 pixels Layout reserved.
    int32_t y = TitleRect.Top + RoundPixel(h * 0.01);
    const int32_t step = RoundPixel(h * 1.01);
    // The relief offset is the height of "a" at font size 1, a pixel unit that follows the
    // canvas's resolution. SetFont(Font) then restores the full size before any line is drawn.
    canvas.SetFontSize(1);
    const int32_t relief = canvas.TextHeight(QStringLiteral("a"));
    canvas.SetFont(Font);
    canvas.SetBrushStyle(bsClear);
    // The preview size is set after h is measured, so line spacing still follows the full size.
    if (PreviewDrawing)
        canvas.SetFontSize(RoundPixel(Font.Size * 0.9));

    int32_t x = 0;
    switch (Alignment) {
    case taLeftJustify:
        canvas.SetTextAlign(TA_LEFT | TA_TOP);
        x = TitleRect.Left;
        break;
    case taRightJustify:
        canvas.SetTextAlign(TA_RIGHT | TA_TOP);
        x = TitleRect.Right;
        break;
    case taCenter:
        canvas.SetTextAlign(TA_CENTER | TA_TOP);
        // The sum is taken in 64 bits, so two large 32-bit coordinates cannot overflow before the
        // halving.
        x = int32_t((int64_t(TitleRect.Left) + TitleRect.Right) / 2);
        break;
    // Any other alignment value draws nothing.
    default:
        return;
    }

    TColor textColor = Font.Color;
    // On paper, text whose resolved colour is white is drawn black, and the relief copy turns
    // silver instead of white.
    if (Graph->OnPaper() && ColorToRGB(textColor) == clWhite)
        textColor = clBlack;
    const TColor reliefColor = Graph->OnPaper() ? clSilver : clWhite;
    for (const QString &line : Lines) {
        // The relief copy is drawn first and the text over it: lowered moves the copy down and
        // right by relief pixels, raised moves it up and left.
        if (Style == tsLowered || Style == tsRaised) {
            const int32_t d = Style == tsLowered ? relief : -relief;
            canvas.SetFontColor(reliefColor);
            canvas.TextOut(x + d, y + d, line);
        }
        canvas.SetFontColor(textColor);
        canvas.TextOut(x, y, line);
        y += step;
    }
}

// ---- Frame ---------------------------------------------------------------------

TGraphFrame::TGraphFrame(TGraph *graph) : Graph(graph)
{
    // With the marker as its colour, GetColor returns the graph's own Color.
    FColor = GraphColorMarker;
    FVisible = true;
}

int32_t TGraphFrame::PixelWidth()
{
    // Widths 0 and 1 are taken as pixels. From 2 up, Width is multiplied by the height of "a" at
    // font size 1; for example Width 3 with a unit of 2 gives 6 pixels.
    if (Width < 2)
        return Width;
    TCanvas &canvas = *Graph->GetCanvas();
    const int32_t size = canvas.Font().Size;
    canvas.SetFontSize(1);
    const int32_t unit = canvas.TextHeight(QStringLiteral("a"));
    // Only the font size is put back, so the caller's font keeps its size after the measurement.
    canvas.SetFontSize(size);
    return Width * unit;
}

TColor TGraphFrame::GetColor()
{
    return FColor == GraphColorMarker ? Graph->Color : FColor;
}

void TGraphFrame::Draw()
{
    TCanvas &canvas = *Graph->GetCanvas();
    const TRect p = Graph->PlotRect;
    const int32_t w = PixelWidth();
    const TColor b = Graph->Color;
    const TColor c = GetColor();
    // A frame in the plot's own colour would vanish.
    const TColor frameColor = c == b ? DarkerColor(c, 128) : c;

    // The rectangle fills the plot with the graph colour. Its outline takes the frame colour only
    // when the frame is visible and has width; otherwise it is outlined in the fill colour and
    // shows no edge.
    canvas.SetBrush(TCanvasBrush{b, bsSolid});
    canvas.SetPen(TCanvasPen{w != 0 && FVisible ? frameColor : b, psSolid, 1, pmCopy});
    canvas.Rectangle(p.Left, p.Top, p.Right, p.Bottom);

    // A 3D depth always draws the open box, whether or not the frame is visible. Flat bands are
    // drawn only when the frame is visible and at least 2 pixels wide.
    if (Graph->Depth3D > 0)
        DrawOpenBox(p, w, Graph->Depth3D, c, b);
    else if (FVisible && w > 1)
        DrawFlat(p, w, frameColor);
}

void TGraphFrame::DrawFlat(const TRect &p, int32_t w, TColor frameColor)
{
    TCanvas &canvas = *Graph->GetCanvas();
    SetFace(canvas, frameColor);
    // The four bands lie outside the plot rectangle: left, bottom, right and top, each w pixels
    // wide. They overlap at the corners, and the left and top bands reach one pixel further out.
    canvas.Rectangle(p.Left - w - 1, p.Top - w - 1, p.Left, p.Bottom + w);
    canvas.Rectangle(p.Left - w - 1, p.Bottom, p.Right + w - 1, p.Bottom + w);
    canvas.Rectangle(p.Right, p.Top - w - 1, p.Right + w - 1, p.Bottom + w);
    canvas.Rectangle(p.Left, p.Top - w - 1, p.Right + w - 1, p.Top);
}

void TGraphFrame::DrawOpenBox(const TRect &p, int32_t w, int32_t d, TColor c, TColor b)
{
    TCanvas &canvas = *Graph->GetCanvas();
    // r is the band width projected on the diagonal, used for the bevelled back edges; w = 4 gives
    // 2.83, rounded to 3.
    const int32_t r = RoundPixel(w / std::sqrt(2.0));
    const int32_t L = p.Left, T = p.Top, R = p.Right, B = p.Bottom;

    canvas.SetBrush(TCanvasBrush{b, bsSolid});
    canvas.SetPen(TCanvasPen{DarkerColor(c, 128), psSolid, 1, pmCopy});
    // The back wall is the plot rectangle moved d up and right. Faces follow in this order, and
    // each later face covers earlier ones where they meet, so reordering changes which face shows.
    canvas.Rectangle(L + d, T - d, R + d, B - d);
    FillPolygon<4>(canvas, DarkerColor(b, 100), {{{L, T}, {L + d, T - d}, {L + d, B - d}, {L, B}}});
    SetFace(canvas, c);
    canvas.Rectangle(L - w, T, L, B + w);
    FillPolygon<4>(canvas, DarkerColor(c, 80), {{{L - w, T}, {L + d - w, T - d}, {L + d, T - d}, {L, T}}});
    FillPolygon<4>(canvas, DarkerColor(c, 80),
                   {{{L + d - w, T - d}, {L + d, T - d - r}, {R + d + r, T - d - r}, {R + d, T - d}}});
    FillPolygon<4>(canvas, DarkerColor(c, 60),
                   {{{R + d, T - d}, {R + d + r, T - d - r}, {R + d + r, B - d - r}, {R + d, B - d}}});
    FillPolygon<4>(canvas, DarkerColor(c, 60),
                   {{{R + d + r, B - d - r}, {R + d + r, B + w - d - r}, {R, B + w}, {R, B}}});
    // The front bottom band comes after the side bands, so it covers their lower ends.
    FillPolygon<4>(canvas, c, {{{L - w, B}, {R, B}, {R, B + w}, {L - w, B + w}}});
    FillPolygon<4>(canvas, DarkerColor(b, 80), {{{L, B}, {L + d, B - d}, {R + d, B - d}, {R, B}}});
}

// ---- Gradient -------------------------------------------------------------------

TGraphGradient::TGraphGradient(TGraph *graph, TColor endColor, TColor startColor, TGradientStyle style)
    : Graph(graph), Style(style), StartColor(startColor), EndColor(endColor)
{
}

void TGraphGradient::Paint(const TRect &r)
{
    // Only gsLeftRight selects the horizontal direction; any other style except gsNone passes
    // false. EndColor is passed before StartColor.
    if (!Visible || Style == gsNone)
        return;
    GradientFill(*Graph->GetCanvas(), r, EndColor, Style == gsLeftRight, StartColor);
}

// ---- Picture -----------------------------------------------------------------------

TGraphPicture::TGraphPicture(TGraph *graph) : TLayer(graph), Picture(std::make_unique<QImage>())
{
    Name = QStringLiteral("Picture");
    // No file named yet: nothing to show.
    Visible = false;
}

void TGraphPicture::LoadPicture()
{
    // A missing name or a path that is not a file returns without touching Picture, Loaded or
    // Visible.
    if (PictureFileName.isEmpty() || !QFileInfo(PictureFileName).isFile())
        return;
    auto image = std::make_unique<QImage>();
    // A failed load leaves Picture null. Paint then returns at its first check, so it never
    // retries; only a direct call to LoadPicture loads again.
    if (!image->load(PictureFileName)) {
        Picture.reset();
        Loaded = false;
        Visible = false;
        return;
    }
    Picture = std::move(image);
    Loaded = true;
    Visible = true;
}

void TGraphPicture::SaveSettings()
{
    TGraphMemIniFile ini(Graph->IniFileName);
    // Only the layer's name is written, under section "Picture", key "Name".
    ini.PutText(QStringLiteral("Picture"), QStringLiteral("Name"), Name);
}

QRect TGraphPicture::SourceRect() const
{
    // SavedWorld is the window the whole picture spans, and World is the window now shown. Their
    // ratio, scaled by the picture's size, gives the pixel part to copy.
    const QRect whole(0, 0, Picture->width(), Picture->height());
    const TRealRect &z = Graph->SavedWorld;
    const TRealRect &v = Graph->World;
    const long double w = Picture->width(), h = Picture->height();
    const long double zx = (long double)z.X2 - z.X1, zy = (long double)z.Y2 - z.Y1;
    try {
        // Example: a picture 200 pixels wide, saved X from 0 to 10, World X from 2 to 7: left =
        // 200*2/10 = 40 and right = 40 + 200*5/10 = 140.
        const int32_t left = RoundInt32(w * (v.X1 - z.X1) / zx);
        const int32_t right = left + RoundInt32(w * (v.X2 - v.X1) / zx);
        // Rows are measured from the saved window's top (Y2), because image rows run downward
        // while world Y runs upward.
        const int32_t top = RoundInt32(h * (z.Y2 - v.Y2) / zy);
        const int32_t bottom = top + RoundInt32(h * (v.Y2 - v.Y1) / zy);
        // QRect's corner form includes both corners, hence right - 1 and bottom - 1. normalized()
        // orders an inverted window's corners.
        const QRect part = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
        // A part with no width or height falls back to the whole picture.
        return part.isEmpty() ? whole : part;
    } catch (const EGraphArithmetic &) {
        // An unzoomed window without width or height: the whole picture.
        return whole;
    }
}

void TGraphPicture::Paint()
{
    if (!Picture || !Visible || PictureFileName.isEmpty())
        return;
    // The file is read on the first paint that finds the layer not yet loaded.
    if (!Loaded)
        LoadPicture();
    if (!Picture || Picture->isNull())
        return;
    // The local copy is the image painted in this call.
    const QImage picture = *Picture;
    // The picture counts as zoomed only when a zoom object exists and its range is in force.
    const bool zoomed = Graph->Zoom && Graph->Zoom->RangeInForce();
    if (Graph->Printing())
        PaintOnPrinter(*Graph->GetCanvas(), picture, Graph->PlotRect, Graph->Depth3D, zoomed);
    else
        PaintOnScreen(*Graph->GetCanvas(), picture, Graph->PlotRect, Graph->Depth3D, zoomed);
}

void TGraphPicture::Tile(TCanvas &canvas, const QImage &picture, const TRect &plot, int32_t depth,
                         int32_t tileWidth, int32_t tileHeight)
{
    // A tile size of zero or less would never advance the loops, so nothing is drawn.
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    ClipToPlotArea(*Graph);
    // Tiles start at the back wall's corner (plot left plus depth, plot top minus depth) and
    // repeat until they pass the plot's right and bottom. Clipping to the plot area cuts the last
    // row and column. The 64-bit counters let the additions go past the 32-bit range without
    // wrapping.
    for (int64_t y = int64_t(plot.Top) - depth; y < plot.Bottom; y += tileHeight)
        for (int64_t x = int64_t(plot.Left) + depth; x < plot.Right; x += tileWidth) {
            // On the printer canvas each tile is stretched to the scaled tile size; StretchDraw is
            // used when StretchBitmapToPrinter returns false.
            if (&canvas == Graph->GetPrinterCanvas()) {
                const TRect tile{int32_t(x), int32_t(y), int32_t(x + tileWidth), int32_t(y + tileHeight)};
                if (!StretchBitmapToPrinter(canvas, tile, picture))
                    canvas.StretchDraw(tile.Left, tile.Top, tile.Right, tile.Bottom, picture);
            } else {
                canvas.Draw(int32_t(x), int32_t(y), picture);
            }
        }
    ClipOff(*Graph);
}

void TGraphPicture::PaintOnScreen(TCanvas &canvas, const QImage &picture, const TRect &plot, int32_t d, bool zoomed)
{
    const TRect &out = Graph->CanvasRect;
    // psFix stretches the picture over the whole canvas and psTile repeats it at its own size.
    // psAsIsInside draws it unscaled at the back wall's corner unless zoomed, in which case it
    // falls through to the stretch below. psStretch fits the shown part into the plot, shifted by
    // the depth and inset one pixel.
    switch (Style) {
    case psFix:
        canvas.StretchDraw(out.Left, out.Top, out.Right, out.Bottom, picture);
        return;
    case psTile:
        Tile(canvas, picture, plot, d, picture.width(), picture.height());
        return;
    case psAsIsInside:
        if (!zoomed) {
            ClipToPlotArea(*Graph);
            canvas.Draw(plot.Left + d + 1, plot.Top - d + 1, picture);
            ClipOff(*Graph);
            return;
        }
        break;
    case psStretch:
        break;
    }
    const QImage part = zoomed ? picture.copy(SourceRect()) : picture;
    canvas.StretchDraw(plot.Left + d + 1, plot.Top - d + 1, plot.Right + d - 1, plot.Bottom - d - 1, part);
}

void TGraphPicture::PaintOnPrinter(TCanvas &canvas, const QImage &picture, const TRect &plot, int32_t d, bool zoomed)
{
    const TRect &out = Graph->CanvasRect;
    // psAsIsInside has no unscaled form here: it is printed stretched, like psStretch.
    switch (Style) {
    case psFix:
        if (!StretchBitmapToPrinter(canvas, out, picture))
            canvas.StretchDraw(out.Left, out.Top, out.Right, out.Bottom, picture);
        return;
    case psTile: {
        // A tile keeps the picture's size on screen, in the printer's pixels.
        const int32_t screenDpi = Graph->Image ? Graph->Image->logicalDpiX() : 96;
        const int32_t screenDpiY = Graph->Image ? Graph->Image->logicalDpiY() : 96;
        Tile(canvas, picture, plot, d, MulDiv(picture.width(), canvas.LogicalDpiX(), screenDpi),
             MulDiv(picture.height(), canvas.LogicalDpiY(), screenDpiY));
        return;
    }
    case psAsIsInside:
    case psStretch:
        break;
    }
    const QImage part = zoomed ? picture.copy(SourceRect()) : picture;
    // For the stretched styles, the result of StretchBitmapToPrinter is not checked and there is
    // no StretchDraw fallback.
    StretchBitmapToPrinter(canvas, plot, part);
}
