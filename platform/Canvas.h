#pragma once
// TCanvas: the one stateful drawing surface that screen, printer, PDF and metafile output share.

#include "platform/Color.h"
#include "platform/EnumSet.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

class QPaintDevice;

// Pen styles in the order the program stores them (a series' line style byte).
enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// The sixteen binary raster operations, numbered as the program stores them
// (pmMask is 12, pmNotXor 15). D is what the target holds, P the pen or brush.
enum TPenMode : uint8_t {
    pmBlack,       // 0
    pmWhite,       // 1
    pmNop,         // D
    pmNot,         // not D
    pmCopy,        // P
    pmNotCopy,     // not P
    pmMergePenNot, // P or not D
    pmMaskPenNot,  // P and not D
    pmMergeNotPen, // not P or D
    pmMaskNotPen,  // not P and D
    pmMerge,       // P or D
    pmNotMerge,    // not (P or D)
    pmMask,        // P and D
    pmNotMask,     // not (P and D)
    pmXor,         // P xor D
    pmNotXor,      // not (P xor D)
};

enum TBrushStyle : uint8_t { bsSolid, bsClear };

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = EnumSet<TFontStyle>;

enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

// Text alignment flags, combined with |: one horizontal and one vertical.
// An alignment that names no vertical flag is top.
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_RIGHT = 2;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_BOTTOM = 8;
constexpr uint32_t TA_BASELINE = 24;
constexpr uint32_t TA_HORIZONTAL_MASK = 6;
constexpr uint32_t TA_VERTICAL_MASK = 24;

struct TCanvasPen
{
    TColor Color = 0; // black
    TPenStyle Style = psSolid;
    // Pixels of the target; 0 is the thinnest line the target draws.
    int32_t Width = 1;
    TPenMode Mode = pmCopy;
    bool operator==(const TCanvasPen &) const = default;
};

struct TCanvasBrush
{
    TColor Color = 0xFFFFFF; // white
    TBrushStyle Style = bsSolid;
    // 255 opaque: a fill drawn see-through where a target has no raster
    // operations to mix it with what lies below.
    uint8_t Opacity = 255;
    bool operator==(const TCanvasBrush &) const = default;
};

struct TCanvasFont
{
    QString Name = QStringLiteral("Arial");
    // Points at the target's logical resolution; 1 and up.
    int32_t Size = 8;
    TFontStyles Style;
    TColor Color = 0; // black
    TFontPitch Pitch = fpDefault;
    // Tenths of a degree, counter-clockwise: text turned about its reference point.
    int32_t Escapement = 0;
    // The character set number a settings file stores with the font (1, the
    // default set); drawing never reads it: Qt finds the glyphs itself.
    int32_t CharSet = 1;
    bool operator==(const TCanvasFont &) const = default;

    // The Qt font of this face, size in points and style (colour and
    // escapement are the canvas's business).
    QFont ToQFont() const;
    // Face, size (rounded to whole points, at least 1), style and pitch of a
    // Qt font; colour and escapement keep their defaults.
    static TCanvasFont FromQFont(const QFont &font);
};

// Which piece of state changed; backends that write records react to it.
enum class TCanvasChange : uint8_t { Pen, Brush, Font, TextAlign, Clip };

// The surface keeps pen, brush, font, text alignment, current position and
// clip from one call to the next and from one paint to the next. All
// coordinates are pixels of the target. Rectangles are given as
// (x1, y1, x2, y2) with x2 and y2 just outside; their corners may come in
// either order. Colours may be system colour tokens: they are resolved when
// drawn.
//
// What each backend draws:
//
// The screen's back buffer (TPainterCanvas on an image) sets these pixels.
// - LineTo with a thin pen (width 0 or 1): one pixel in each column (in each
//   row where the line is steeper than 45 degrees), from the lower end up to,
//   not including, the upper one, each less than a pixel from the exact line;
//   the same pixels whichever way the line runs. So a line drawn rightwards
//   or downwards leaves out its end point, one drawn leftwards or upwards
//   leaves out its start and sets its end. A patterned pen lays its pattern
//   over these pixels from the line's start. A solid copy-mode line along a
//   row or column is stored straight into the buffer as exactly these pixels.
// - A wide pen (width 2 and more) draws solid with round ends and joins,
//   covering both ends, the same whichever way the line runs.
// - A line of no length sets nothing, whatever the pen.
// - Polyline is one stroke through the points in order: the painter steps it
//   whole, so a pixel may stand one off where LineTo would set it. Its ends
//   are LineTo's: with a thin pen the last point is left out when the last
//   segment runs rightwards or downwards and set when it runs leftwards or
//   upwards, the first point the other way round; a point repeated at the
//   end adds nothing (a line of no length). A point where two segments meet
//   (and the start of one that ends where it began) is set wherever one of
//   the two lines would set it, and may be set where neither would. A wide
//   pen covers both ends.
// - A clip leaves out what lies outside it and moves no pixel; a line that
//   runs past the picture's edge is stepped anew from the edge, and may set
//   its pixels inside one off those the same line sets on a larger picture.
// - Rectangle, RoundRect and Ellipse lie within x1 .. x2 - 1, y1 .. y2 - 1:
//   outlined with the pen, filled inside with the brush; with a clear pen the
//   fill ends one pixel short on the right and bottom (RoundRect two). FillRect
//   fills x1 .. x2 - 1, y1 .. y2 - 1 with the brush alone. Polygon is outlined
//   through its points and filled alternate; with a clear pen its fill leaves
//   out its right and bottom edge.
// - Pen modes are raster operations on what the picture holds, for lines and
//   shapes; FillRect, SetPixel, text and images copy whatever the mode.
// - A brush's Opacity below 255 lets what lies below show through the fill of
//   Rectangle, RoundRect, Ellipse and Polygon; FillRect and text cells stay
//   opaque.
// - Text stands at its alignment's reference point, turned by the font's
//   escapement about it; its cell (advance width by cell height) is filled
//   with the brush unless the brush is clear.
//
// A printer or PDF file takes the same calls through the same painter, in its
// own dots: a thin pen is the device's thinnest line, a pattern keeps its
// length on the screen, a pen draws solid once its width comes to two pixels
// of the screen, pen modes draw the plain colour (HasRasterOps is false), and
// a PDF keeps each line and polyline as a path from end to end.
//
// A metafile (TMetafileCanvas, EMF or WMF) holds records, not pixels: a line
// is a move to its start (left out where the last line ended) and a line to
// its end, in the order drawn; a polyline its points in order; a shape its
// corners as given; a pen its width and style (a wide pen solid) and its
// mode as the raster operation; a brush its colour, opaque; text its
// reference point and each character's advance (WMF: Windows-1252 bytes); an
// image opaque (transparent pixels white); WMF coordinates are held within
// 16 bits. A player draws the records by its own rules: Windows' leaves out a
// line's end point, so there a line drawn leftwards or upwards lies one pixel
// from the screen's.
//
// The recording canvas (tests) draws nothing: it lists each call with its
// arguments as given (a line as its end, after the move that began it, a
// polyline all its points) and each change of state.
class TCanvas
{
public:
    TCanvas() = default;
    virtual ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    // ---- State ---------------------------------------------------------------

    const TCanvasPen &Pen() const { return pen_; }
    void SetPen(const TCanvasPen &pen);
    void SetPenColor(TColor color);
    void SetPenStyle(TPenStyle style);
    void SetPenWidth(int32_t width);
    void SetPenMode(TPenMode mode);

    const TCanvasBrush &Brush() const { return brush_; }
    void SetBrush(const TCanvasBrush &brush);
    void SetBrushColor(TColor color);
    void SetBrushStyle(TBrushStyle style);
    void SetBrushOpacity(uint8_t opacity);

    const TCanvasFont &Font() const { return font_; }
    void SetFont(const TCanvasFont &font);
    void SetFontName(const QString &name);
    // Sizes below 1 point are taken as 1.
    void SetFontSize(int32_t points);
    void SetFontStyle(TFontStyles style);
    void SetFontColor(TColor color);
    void SetFontEscapement(int32_t tenthsOfDegree);

    uint32_t TextAlign() const { return textAlign_; }
    void SetTextAlign(uint32_t flags);

    QPoint PenPos() const { return penPos_; }

    // ---- Clip ----------------------------------------------------------------

    // Drawing is limited to the region while a clip is in force.
    bool ClipActive() const { return clipActive_; }
    const QRegion &ClipRegion() const { return clip_; }
    // The clip becomes the rectangle.
    void SelectClipRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The clip becomes its intersection with the rectangle (the rectangle
    // alone when no clip is in force).
    void IntersectClipRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // No clip in force.
    void RemoveClip();

    // ---- Drawing ---------------------------------------------------------------

    void MoveTo(int32_t x, int32_t y);
    // A line from the current position with the pen (its pixels as above:
    // the upper end's left out, whichever way it runs); the end becomes the
    // current position.
    void LineTo(int32_t x, int32_t y);
    // Outline with the pen, inside filled with the brush.
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Corner ellipses of width w and height h.
    void RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h);
    // Filled with the brush only, in copy mode; nothing with a clear brush.
    void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Closed, outlined with the pen, filled alternate with the brush.
    void Polygon(std::span<const QPoint> points);
    // Open, pen only: one stroke through the points in order, its ends as a
    // line's (above); nothing for fewer than two points.
    void Polyline(std::span<const QPoint> points);
    // One pixel in the colour, whatever the pen mode. Inline: dense series
    // set most of their pixels so.
    void SetPixel(int32_t x, int32_t y, TColor color)
    {
        const TDirectPixels &d = directPixels_;
        if (d.Bits && (color & clSystemColor) == 0 && x >= d.Left && x <= d.Right && y >= d.Top && y <= d.Bottom) {
            d.Bits[qsizetype(y) * d.Stride + x] = ColorToOpaqueRgb(color);
            return;
        }
        DoSetPixel(x, y, color);
    }
    // The text in the font's colour at the alignment's reference point, turned
    // by the font's escapement about it; the text cell is filled with the
    // brush unless the brush is clear.
    void TextOut(int32_t x, int32_t y, const QString &text);
    // The image at (x, y), unscaled, whatever the pen mode. Transparent
    // pixels of an image with alpha leave the target as it was (metafiles
    // hold opaque bitmaps: there they are white).
    void Draw(int32_t x, int32_t y, const QImage &image);
    // The image stretched into the rectangle, as Draw, without smoothing.
    void StretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QImage &image);

    // ---- Measuring -------------------------------------------------------------

    // Advance width of the text in the current font.
    int32_t TextWidth(const QString &text) const;
    // The font's cell height, whatever the text.
    int32_t TextHeight(const QString &text) const;
    // Metrics of the current font at the target's resolution.
    QFontMetrics FontMetrics() const;
    QFont QtFont() const { return font_.ToQFont(); }

    // ---- The target ------------------------------------------------------------

    virtual int LogicalDpiX() const = 0;
    virtual int LogicalDpiY() const = 0;
    // Whether pen modes other than copy draw exactly (screen image and
    // metafiles); printers and PDF draw them as the plain colour.
    virtual bool HasRasterOps() const = 0;

protected:
    // What each backend does; state is read through the accessors above, and
    // colours come resolved through Resolve.
    virtual void DoLine(QPoint from, QPoint to) = 0;
    virtual void DoRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void DoRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h) = 0;
    virtual void DoFillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void DoEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    virtual void DoPolygon(std::span<const QPoint> points) = 0;
    virtual void DoPolyline(std::span<const QPoint> points) = 0;
    virtual void DoSetPixel(int32_t x, int32_t y, TColor rgb) = 0;
    virtual void DoTextOut(int32_t x, int32_t y, const QString &text) = 0;
    virtual void DoStretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QImage &image) = 0;
    // A move without drawing (metafiles write it; painters need nothing).
    virtual void DoMoveTo(int32_t x, int32_t y);
    // Called after every change of state.
    virtual void Changed(TCanvasChange what);
    // The paint device that text is measured on (its logical resolution).
    virtual const QPaintDevice *MeasureDevice() const = 0;

    static QColor Resolve(TColor color);

    // Memory a backend lets SetPixel store opaque 32-bit pixels into
    // directly, within the bounds (clip included; they may be empty), while
    // Bits is set; the backend clears it before anything that may move,
    // resize or transform it.
    struct TDirectPixels
    {
        QRgb *Bits = nullptr;
        qsizetype Stride = 0; // pixels from one row to the next
        int32_t Left = 0, Top = 0, Right = -1, Bottom = -1; // inclusive
    };
    TDirectPixels directPixels_;

private:
    TCanvasPen pen_;
    TCanvasBrush brush_;
    TCanvasFont font_;
    uint32_t textAlign_ = TA_LEFT | TA_TOP;
    QPoint penPos_;
    // The metrics last measured with and what they were made for: axes
    // measure every label.
    mutable std::optional<QFontMetrics> metrics_;
    mutable TCanvasFont metricsFont_;
    mutable const QPaintDevice *metricsDevice_ = nullptr;
    mutable int metricsDpiX_ = 0, metricsDpiY_ = 0;
    QRegion clip_;
    bool clipActive_ = false;
};

// A QImage at the given resolution for measuring text where no device exists
// (metafiles and the recording canvas report 96 dpi, as the screen).
const QPaintDevice *MeasureDeviceAt(int dpi);
