#pragma once
// TWPen, TWBrush, TWText, TWRText: short-lived writers that pick the output canvas themselves.

#include "graph/GraphTypes.h"
#include "platform/Canvas.h"

#include <QString>

#include <cstdint>

// The writers draw on the printer's canvas handed in while their graph prints
// a page, else on the export metafile's canvas while one is drawn, else on the
// graph's image canvas handed in. On a printer of one or two colours they
// change no colour: lines stay black and text keeps the colour it had. They
// own nothing; what they change on the canvas stays changed.
class TWPen
{
public:
    // Pen black, solid, copy mode, width 1.
    // printerCanvas: the printer's while the graph prints, else none.
    TWPen(TCanvas *imageCanvas, TCanvas *printerCanvas);
    virtual ~TWPen();
    TWPen(const TWPen &) = delete;
    TWPen &operator=(const TWPen &) = delete;

    virtual void SetColor(TColor color);
    // Brush solid in the colour.
    virtual void SetBrush(TColor color);
    virtual void Reset();

    void SetStyle(TPenStyle style);
    void SetWidth(int32_t width);
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);

    TCanvas &Canvas() const { return *FCanvas; }

    // The canvas the writers draw on now.
    static TCanvas *OutputCanvas(TCanvas *imageCanvas, TCanvas *printerCanvas);

protected:
    struct NoReset
    {
    };
    // For writers that reset in their own way.
    TWPen(TCanvas *imageCanvas, TCanvas *printerCanvas, NoReset);

    // The font size the text writers set before they write or measure.
    int32_t FSize = 0;
    TCanvas *FCanvas;
    // On the printer: colours may be held back.
    bool FPrinting;
};

class TWBrush : public TWPen
{
public:
    // Brush solid.
    TWBrush(TCanvas *imageCanvas, TCanvas *printerCanvas);
    // Leaves the brush clear.
    ~TWBrush() override;

    // Brush colour.
    void SetColor(TColor color) override;
    void Reset() override;
    void Rectangle(const TRect &r);
};

class TWText : public TWPen
{
public:
    // Pen reset, text alignment baseline and left, canvas font face := name.
    TWText(TCanvas *imageCanvas, TCanvas *printerCanvas, const QString &fontName);

    // Font colour.
    void SetColor(TColor color) override;
    virtual void SetFontName(const QString &name);
    using TWPen::SetStyle;
    void SetStyle(TFontStyles style);
    // Canvas font size and the stored size.
    void SetSize(int32_t size);
    // At the canvas's current alignment, in the stored size.
    virtual void TextOut(int32_t x, int32_t y, const QString &text);
    // In the canvas's current font.
    int32_t TextHeight(const QString &text) const;
    // In the stored size.
    int32_t TextWidth(const QString &text);

protected:
    void ApplyStoredSize();
};

class TWRText : public TWText
{
public:
    TWRText(TCanvas *imageCanvas, TCanvas *printerCanvas, const QString &fontName);

    // Degrees counter-clockwise.
    void SetAngle(int32_t degrees) { Angle = degrees; }
    // Turned by Angle about (x, y) through a rotated copy of the canvas font,
    // which is put back afterwards; nothing for an empty text.
    void TextOut(int32_t x, int32_t y, const QString &text) override;

    int32_t Angle = 0;
};
