// The framed panel's property objects: border, bevel and wallpaper, with the
// drawing of each.
#include "controls/ZarvoPanel.h"

#include <QPainter>

#include <algorithm>
#include <string>

namespace {

using S = TPanelSide;

// No screen comes near this; it keeps huge depths and spaces from
// overflowing the rectangle arithmetic.
constexpr int64_t MaxFrame = 1 << 20;

int ClampFrame(int64_t Width)
{
    return int(std::clamp<int64_t>(Width, 0, MaxFrame));
}

// Moves each side of the set inwards by Width.
void ShrinkSides(QRect &Rect, TPanelSides Sides, int Width)
{
    // Each edge moves on its own, so a Width larger than the rectangle leaves a negative size,
    // which QRect::isEmpty() then reports. Example: left 0, right 9 (width 10), shrinking Right by
    // 2 gives right 7 and width 8.
    if (Sides.contains(S::psLeft))
        Rect.setLeft(Rect.left() + Width);
    if (Sides.contains(S::psTop))
        Rect.setTop(Rect.top() + Width);
    if (Sides.contains(S::psRight))
        Rect.setRight(Rect.right() - Width);
    if (Sides.contains(S::psBottom))
        Rect.setBottom(Rect.bottom() - Width);
}

// One pass of a frame: one-pixel lines in First on the left and top and in
// Second on the right and bottom, each along the whole side of the
// rectangle, drawn left, top, right, bottom (so the top-left corner keeps
// First and the other corners get Second); the rectangle then loses the
// drawn sides.
void FramePass(QPainter &Canvas, QRect &Rect, TPanelSides Sides, const QColor &First,
               const QColor &Second)
{
    // Example: a 10x10 rectangle at 0,0 with all four sides gets lines at x=0, y=0, x=9 and y=9,
    // and leaves 1,1 to 8,8 (8x8) for the next pass.
    const QRect Outer = Rect;
    if (Sides.contains(S::psLeft))
        Canvas.fillRect(QRect(Outer.left(), Outer.top(), 1, Outer.height()), First);
    if (Sides.contains(S::psTop))
        Canvas.fillRect(QRect(Outer.left(), Outer.top(), Outer.width(), 1), First);
    if (Sides.contains(S::psRight))
        Canvas.fillRect(QRect(Outer.right(), Outer.top(), 1, Outer.height()), Second);
    if (Sides.contains(S::psBottom))
        Canvas.fillRect(QRect(Outer.left(), Outer.bottom(), Outer.width(), 1), Second);
    ShrinkSides(Rect, Sides, 1);
}

// Count passes; once the rectangle is used up further passes could show
// nothing, so they stop (a depth near 2^31 would otherwise never end).
void FramePasses(QPainter &Canvas, QRect &Rect, TPanelSides Sides, int Count, const QColor &First,
                 const QColor &Second)
{
    // Each pass with all four sides takes 2 pixels off each axis. A 10-wide rectangle therefore
    // draws at most 5 passes, whatever Count is.
    for (int I = 0; I < Count && !Rect.isEmpty(); ++I)
        FramePass(Canvas, Rect, Sides, First, Second);
}

// Strips of Width pixels in Color on the sides of the set: left (full
// height), top, right, bottom, the rectangle shrinking after each.
void FillStrips(QPainter &Canvas, QRect &Rect, TPanelSides Sides, int Width, const QColor &Color)
{
    // A zero or negative Width would move the edges outwards, so it is dropped here.
    if (Width <= 0)
        return;
    if (Sides.contains(S::psLeft)) {
        // Each strip is capped at what is left of the rectangle, but the edge still moves by the
        // full Width. Example: width 5 and Width 8 give a 5-wide left strip and a width of -3, so
        // a later right strip gets W = 0 and paints nothing.
        Canvas.fillRect(QRect(Rect.left(), Rect.top(), std::min(Width, std::max(0, Rect.width())),
                              Rect.height()),
                        Color);
        Rect.setLeft(Rect.left() + Width);
    }
    if (Sides.contains(S::psTop)) {
        Canvas.fillRect(QRect(Rect.left(), Rect.top(), Rect.width(),
                              std::min(Width, std::max(0, Rect.height()))),
                        Color);
        Rect.setTop(Rect.top() + Width);
    }
    if (Sides.contains(S::psRight)) {
        const int W = std::min(Width, std::max(0, Rect.width()));
        // Right() is inclusive, hence the +1. Example: right 9 and W 3 paint columns 7..9.
        Canvas.fillRect(QRect(Rect.right() + 1 - W, Rect.top(), W, Rect.height()), Color);
        Rect.setRight(Rect.right() - Width);
    }
    if (Sides.contains(S::psBottom)) {
        const int H = std::min(Width, std::max(0, Rect.height()));
        Canvas.fillRect(QRect(Rect.left(), Rect.bottom() + 1 - H, Rect.width(), H), Color);
        Rect.setBottom(Rect.bottom() - Width);
    }
}

// The system colours of the frames.
QColor BtnFace(const QPalette &P) { return P.color(QPalette::Button); }
QColor BtnShadow(const QPalette &P) { return P.color(QPalette::Dark); }
QColor BtnHighlight(const QPalette &P) { return P.color(QPalette::Light); }
QColor DkShadow3D(const QPalette &P) { return P.color(QPalette::Shadow); }
QColor Light3D(const QPalette &P) { return P.color(QPalette::Midlight); }

} // namespace

// The fixed sides in the set always pass through. The relative ones add fixed sides only for the
// alignments listed below, so alNone adds nothing except through psAlignOpposite. Example:
// {psAlign, psNonAlignFirst} on an alLeft panel gives {psLeft, psTop}.
TPanelSides TranslateSides(TPanelSides Sides, TAlign Align)
{
    TPanelSides Result;
    for (TPanelSide Fixed : {S::psLeft, S::psRight, S::psTop, S::psBottom})
        if (Sides.contains(Fixed))
            Result += Fixed;

    // Adds the sides only when the relative member is in the set and the panel has exactly the
    // alignment When.
    const auto Add = [&](TPanelSide Member, TAlign When, std::initializer_list<TPanelSide> Fixed) {
        if (Sides.contains(Member) && Align == When)
            for (TPanelSide F : Fixed)
                Result += F;
    };
    const std::initializer_list<TPanelSide> All = {S::psLeft, S::psRight, S::psTop, S::psBottom};
    using A = TAlign;

    Add(S::psAlign, A::alTop, {S::psTop});
    Add(S::psAlign, A::alBottom, {S::psBottom});
    Add(S::psAlign, A::alLeft, {S::psLeft});
    Add(S::psAlign, A::alRight, {S::psRight});
    Add(S::psAlign, A::alClient, All);

    // A panel without alignment has no aligned side, so every side counts as the opposite one.
    // alClient adds nothing here.
    Add(S::psAlignOpposite, A::alNone, All);
    Add(S::psAlignOpposite, A::alTop, {S::psBottom});
    Add(S::psAlignOpposite, A::alBottom, {S::psTop});
    Add(S::psAlignOpposite, A::alLeft, {S::psRight});
    Add(S::psAlignOpposite, A::alRight, {S::psLeft});

    // First and Last are the two sides across the alignment: left and right for top and bottom
    // panels, top and bottom for left and right panels. alNone and alClient add nothing here or in
    // Prev and Next.
    Add(S::psNonAlignFirst, A::alTop, {S::psLeft});
    Add(S::psNonAlignFirst, A::alBottom, {S::psLeft});
    Add(S::psNonAlignFirst, A::alLeft, {S::psTop});
    Add(S::psNonAlignFirst, A::alRight, {S::psTop});

    Add(S::psNonAlignLast, A::alTop, {S::psRight});
    Add(S::psNonAlignLast, A::alBottom, {S::psRight});
    Add(S::psNonAlignLast, A::alLeft, {S::psBottom});
    Add(S::psNonAlignLast, A::alRight, {S::psBottom});

    // Unlike First and Last, Prev and Next depend on the aligned edge: top gives left, bottom
    // gives right, left gives bottom, right gives top. Next is the other side of each pair.
    Add(S::psNonAlignPrev, A::alTop, {S::psLeft});
    Add(S::psNonAlignPrev, A::alBottom, {S::psRight});
    Add(S::psNonAlignPrev, A::alLeft, {S::psBottom});
    Add(S::psNonAlignPrev, A::alRight, {S::psTop});

    Add(S::psNonAlignNext, A::alTop, {S::psRight});
    Add(S::psNonAlignNext, A::alBottom, {S::psLeft});
    Add(S::psNonAlignNext, A::alLeft, {S::psTop});
    Add(S::psNonAlignNext, A::alRight, {S::psBottom});
    return Result;
}

// ---------------------------------------------------------------------------

void TPanelPersistent::Assign(const TPanelPersistent &Source)
{
    // The base class accepts no source, so only subclasses that override Assign with their own
    // class check can ever copy.
    AssignError(Source);
}

void TPanelPersistent::Changed()
{
    // Without a handler a change is silent, for example before the owning panel has connected the
    // object.
    if (OnChange)
        OnChange(this);
}

void TPanelPersistent::AssignError(const TPanelPersistent &Source) const
{
    // Both names come from ClassName(), e.g. "Cannot assign a TPanelBevel to a TPanelBorder".
    throw EPanelAssignError(std::string("Cannot assign a ") + Source.ClassName() + " to a " +
                            ClassName());
}

// ---------------------------------------------------------------------------

void TPanelBorder::setSides(TPanelSides Value)
{
    SetField(FSides, Value);
}

void TPanelBorder::setStyle(TPanelBorderStyle Value)
{
    SetField(FStyle, Value);
}

int TPanelBorder::Width() const
{
    // Each width equals the number of one-pixel passes Draw makes for that style (2, 6, 1). A new
    // style must keep both in step, or AdjustRect and the painting disagree.
    switch (FStyle) {
    case TPanelBorderStyle::bsNone: return 0;
    case TPanelBorderStyle::bsLowered:
    case TPanelBorderStyle::bsRaised: return 2;
    case TPanelBorderStyle::bsRound: return 6;
    case TPanelBorderStyle::bsFlat: return 1;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

void TPanelBorder::Assign(const TPanelPersistent &Source)
{
    const auto *From = dynamic_cast<const TPanelBorder *>(&Source);
    // AssignError always throws, so From is never dereferenced when null.
    if (!From)
        AssignError(Source);
    // The fields are copied directly, not through the setters, so exactly one notification
    // follows, even when nothing differs.
    FSides = From->FSides;
    FStyle = From->FStyle;
    Changed();
}

void TPanelBorder::Draw(QPainter &Canvas, const QRect &Rect, TPanelSides Sides,
                        const QPalette &Colors) const
{
    // The caller's rectangle is const. The passes shrink this copy so that each one lands inside
    // the last.
    QRect R = Rect;
    const auto Pass = [&](const QColor &First, const QColor &Second) {
        FramePasses(Canvas, R, Sides, 1, First, Second);
    };
    switch (FStyle) {
    case TPanelBorderStyle::bsNone:
        break;
    case TPanelBorderStyle::bsLowered:
        Pass(BtnShadow(Colors), BtnHighlight(Colors));
        Pass(DkShadow3D(Colors), Light3D(Colors));
        break;
    case TPanelBorderStyle::bsRaised:
        Pass(Light3D(Colors), DkShadow3D(Colors));
        Pass(BtnHighlight(Colors), BtnShadow(Colors));
        break;
    case TPanelBorderStyle::bsRound:
        Pass(BtnHighlight(Colors), DkShadow3D(Colors));
        Pass(Light3D(Colors), BtnShadow(Colors));
        // The two button-face passes form the flat middle of the round border, between a raised
        // outer pair and a lowered inner pair.
        Pass(BtnFace(Colors), BtnFace(Colors));
        Pass(BtnFace(Colors), BtnFace(Colors));
        Pass(BtnShadow(Colors), BtnHighlight(Colors));
        Pass(DkShadow3D(Colors), Light3D(Colors));
        break;
    case TPanelBorderStyle::bsFlat:
        Pass(DkShadow3D(Colors), DkShadow3D(Colors));
        break;
    }
}

void TPanelBorder::AdjustRect(QRect &Rect, TPanelSides Sides) const
{
    ShrinkSides(Rect, Sides, Width());
}

// ---------------------------------------------------------------------------

void TPanelBevel::setSides(TPanelSides Value)
{
    SetField(FSides, Value);
}

void TPanelBevel::setStyle(TPanelBevelStyle Value)
{
    SetField(FStyle, Value);
}

void TPanelBevel::setDepth(int Value)
{
    // Example: 0 or -5 is stored as 1. If the depth is already 1, SetField sends no notification.
    SetField(FDepth, std::max(Value, 1));
}

void TPanelBevel::setSpaceOuter(int Value)
{
    SetField(FSpaceOuter, std::max(Value, 0));
}

void TPanelBevel::setSpaceInner(int Value)
{
    SetField(FSpaceInner, std::max(Value, 0));
}

int TPanelBevel::FrameWidth() const
{
    switch (FStyle) {
    case TPanelBevelStyle::bvNone: return 0;
    case TPanelBevelStyle::bvGroove:
    // Groove and bump run two sets of Depth passes. The doubling is done in 64 bits: a depth of
    // 2147483647 gives 4294967294, clamped to 1048576.
    case TPanelBevelStyle::bvBump: return ClampFrame(2 * int64_t(FDepth));
    default: return ClampFrame(FDepth);
    }
}

void TPanelBevel::Assign(const TPanelPersistent &Source)
{
    const auto *From = dynamic_cast<const TPanelBevel *>(&Source);
    // As with the border: AssignError throws, and the copy below notifies exactly once.
    if (!From)
        AssignError(Source);
    FSides = From->FSides;
    FStyle = From->FStyle;
    FDepth = From->FDepth;
    FSpaceOuter = From->FSpaceOuter;
    FSpaceInner = From->FSpaceInner;
    Changed();
}

void TPanelBevel::Draw(QPainter &Canvas, const QRect &Rect, TPanelSides Sides,
                       const QPalette &Colors) const
{
    QRect R = Rect;
    // The outer space, the frame passes and the inner space each shrink R in turn, so the three
    // rings nest. The spaces are painted in button face even for bvNone, which matches AdjustRect.
    FillStrips(Canvas, R, Sides, ClampFrame(FSpaceOuter), BtnFace(Colors));
    // The depth is left unclamped here, because FramePasses stops once R is used up.
    const int D = FDepth;
    const auto Passes = [&](const QColor &First, const QColor &Second) {
        FramePasses(Canvas, R, Sides, D, First, Second);
    };
    switch (FStyle) {
    case TPanelBevelStyle::bvNone:
        break;
    case TPanelBevelStyle::bvLowered:
        Passes(BtnShadow(Colors), BtnHighlight(Colors));
        break;
    case TPanelBevelStyle::bvRaised:
        Passes(BtnHighlight(Colors), BtnShadow(Colors));
        break;
    case TPanelBevelStyle::bvGroove:
        Passes(BtnShadow(Colors), BtnHighlight(Colors));
        Passes(BtnHighlight(Colors), BtnShadow(Colors));
        break;
    case TPanelBevelStyle::bvBump:
        Passes(BtnHighlight(Colors), BtnShadow(Colors));
        Passes(BtnShadow(Colors), BtnHighlight(Colors));
        break;
    case TPanelBevelStyle::bvFlatHiLight:
        Passes(BtnHighlight(Colors), BtnHighlight(Colors));
        break;
    case TPanelBevelStyle::bvFlatShadow:
        Passes(BtnShadow(Colors), BtnShadow(Colors));
        break;
    case TPanelBevelStyle::bvFlatDkShadow:
        Passes(DkShadow3D(Colors), DkShadow3D(Colors));
        break;
    }
    FillStrips(Canvas, R, Sides, ClampFrame(FSpaceInner), BtnFace(Colors));
}

void TPanelBevel::AdjustRect(QRect &Rect, TPanelSides Sides) const
{
    // The sum is taken in 64 bits so that three large values cannot overflow. Example: frame 2,
    // outer 3 and inner 1 shrink each side in the set by 6.
    ShrinkSides(Rect, Sides,
                ClampFrame(int64_t(FrameWidth()) + FSpaceOuter + int64_t(FSpaceInner)));
}

// ---------------------------------------------------------------------------

void TPanelWallpaper::setBitmap(const QImage &Value)
{
    // QImage::copy() gives the wallpaper its own pixel data, so later changes to the caller's
    // image do not show.
    FBitmap = Value.copy();
    Changed();
}

void TPanelWallpaper::setStyle(TPanelWallpaperStyle Value)
{
    SetField(FStyle, Value);
}

void TPanelWallpaper::Assign(const TPanelPersistent &Source)
{
    const auto *From = dynamic_cast<const TPanelWallpaper *>(&Source);
    if (!From)
        AssignError(Source);
    FBitmap = From->FBitmap.copy();
    FStyle = From->FStyle;
    Changed();
}

void TPanelWallpaper::Draw(QPainter &Canvas, const QRect &Rect, const QColor &Color) const
{
    // An empty rectangle paints nothing and skips the painter state save.
    if (Rect.isEmpty())
        return;
    Canvas.save();
    // The picture never spills over the frames around the rectangle.
    Canvas.setClipRect(Rect, Qt::IntersectClip);
    // Bands come from the picture's placement and may reach past the rectangle or be empty, e.g.
    // when the picture is wider. They are clipped first and skipped when nothing is left.
    const auto Fill = [&](const QRect &Band) {
        const QRect Clipped = Band.intersected(Rect);
        if (!Clipped.isEmpty())
            Canvas.fillRect(Clipped, Color);
    };
    const int L = Rect.left(), T = Rect.top();
    // R and B are exclusive ends. Example: left 10 and width 100 give R = 110.
    const int R = Rect.right() + 1, B = Rect.bottom() + 1;
    const int BW = FBitmap.width(), BH = FBitmap.height();

    // A null or zero-sized picture paints only the colour. This also keeps the tile loop below
    // from stepping by zero.
    if (FBitmap.isNull() || BW <= 0 || BH <= 0) {
        Fill(Rect);
    } else {
        switch (FStyle) {
        case TPanelWallpaperStyle::wpNone:
            // The picture keeps its natural size at the top-left. Example: 100x80 rectangle, 30x20
            // picture: colour fills columns L+30..R-1 for rows T..T+19, then the full width from
            // T+20 down.
            Canvas.drawImage(QPoint(L, T), FBitmap);
            Fill(QRect(QPoint(L + BW, T), QPoint(R - 1, T + BH - 1)));
            Fill(QRect(QPoint(L, T + BH), QPoint(R - 1, B - 1)));
            break;
        case TPanelWallpaperStyle::wpCenter: {
            // Each axis alone: a picture larger than the rectangle shows its
            // middle, a smaller one sits in the middle.
            const auto Axis = [](int Start, int Size, int Bitmap, int &Source, int &Dest, int &Extent) {
                // Example: width 100 with a 40-wide picture gives Source 0, Dest Start+30 and
                // Extent 40. A 140-wide picture gives Source 20, Dest Start and Extent 100.
                if (Size < Bitmap) {
                    Source = (Bitmap - Size) / 2;
                    Dest = Start;
                    Extent = Size;
                } else {
                    Source = 0;
                    Dest = Start + (Size - Bitmap) / 2;
                    Extent = Bitmap;
                }
            };
            int SX, DX, W, SY, DY, H;
            Axis(L, Rect.width(), BW, SX, DX, W);
            Axis(T, Rect.height(), BH, SY, DY, H);
            Canvas.drawImage(QRect(DX, DY, W, H), FBitmap, QRect(SX, SY, W, H));
            // Four bands around the drawn part: above it, left of it, right of it and below it.
            // Each is empty when the picture reaches that edge.
            Fill(QRect(QPoint(L, T), QPoint(R - 1, DY - 1)));
            Fill(QRect(QPoint(L, DY), QPoint(DX - 1, DY + H - 1)));
            Fill(QRect(QPoint(DX + W, DY), QPoint(R - 1, DY + H - 1)));
            Fill(QRect(QPoint(L, DY + H), QPoint(R - 1, B - 1)));
            break;
        }
        case TPanelWallpaperStyle::wpStretch:
            // Nearest pixel: lines that fall away are dropped, not blended.
            Canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
            Canvas.drawImage(Rect, FBitmap);
            break;
        case TPanelWallpaperStyle::wpTile:
            // Tiles start at the top-left. The last row and column are cut by the clip. Example:
            // width 100 and a 30-wide picture put tiles at L, L+30, L+60 and L+90, and only 10
            // columns of the last one show.
            for (int Y = T; Y < B; Y += BH)
                for (int X = L; X < R; X += BW)
                    Canvas.drawImage(QPoint(X, Y), FBitmap);
            break;
        }
    }
    // Undoes the clip and any render hint set above.
    Canvas.restore();
}
