// Framed panel: frame widths and pixels, side translation, wallpaper styles,
// property objects, alignment inside the frames, scaling of children.
#include "controls/ZarvoPanel.h"

#include <QHBoxLayout>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using S = TPanelSide;
using A = TAlign;

// All seven colours differ, so each pixel check names the one palette role or fill that drew it.
// Magenta is never used by the panel: Render paints it first, so a pixel the panel leaves
// untouched fails every comparison.
const QColor Face(100, 100, 100), Dark(50, 0, 0), Light(0, 50, 0), DkShadow(0, 0, 50),
    Midlight(50, 50, 0), Fill(200, 200, 200), Magenta(255, 0, 255);

// A panel with distinct system colours and no frames.
std::unique_ptr<TZarvoPanel> PlainPanel(int Width, int Height)
{
    auto Panel = std::make_unique<TZarvoPanel>();
    QPalette P = Panel->palette();
    // Each frame colour the tests read goes into a separate palette role. QPalette::Shadow carries
    // DkShadow and QPalette::Button carries Face, the colour that spaces and the flat parts of a
    // round border are painted with.
    P.setColor(QPalette::Button, Face);
    P.setColor(QPalette::Dark, Dark);
    P.setColor(QPalette::Light, Light);
    P.setColor(QPalette::Shadow, DkShadow);
    P.setColor(QPalette::Midlight, Midlight);
    Panel->setPalette(P);
    // Setting the colour turns ParentColor off, as ColourFollowsTheParentUntilSet shows, so Fill
    // is what the inner rectangle shows even if the panel later gets a parent.
    Panel->setColor(Fill);
    // The default outer bevel is raised and one pixel deep (see Defaults), so without this line
    // every panel would lose a pixel on each side before the test sets its own frames.
    Panel->BevelOuter().setStyle(TPanelBevelStyle::bvNone);
    Panel->resize(Width, Height);
    return Panel;
}

QImage Render(QWidget &Widget)
{
    // An ARGB32 image the widget's size, prefilled with Magenta, so the render shows exactly what
    // the panel paints at each of its own pixels.
    QImage Image(Widget.size(), QImage::Format_ARGB32);
    Image.fill(Magenta);
    // render() paints the widget into the image at widget-local coordinates without it being shown
    // on screen.
    Widget.render(&Image);
    return Image;
}

QRect Inner(const TCustomSimplePanel &Panel)
{
    // GetInnerRect fills its argument by reference; this wrapper returns the rectangle by value so
    // it can go straight into EXPECT_EQ.
    QRect R;
    Panel.GetInnerRect(R);
    return R;
}

// A picture whose pixel (x, y) has the colour (x, y, 7).
QImage Coordinates(int Width, int Height)
{
    // Each pixel's red and green give its own column and row, so after centring, tiling or
    // clipping a test can read which source pixel landed where. QColor components run 0 to 255, so
    // widths and heights up to 256 keep this true; the tests use at most 100.
    QImage Image(Width, Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Image.setPixelColor(X, Y, QColor(X, Y, 7));
    return Image;
}

} // namespace

TEST(ZarvoPanel, Defaults)
{
    TZarvoPanel Panel;
    EXPECT_EQ(Panel.size(), QSize(145, 145));
    EXPECT_EQ(Panel.Border().Style(), TPanelBorderStyle::bsNone);
    EXPECT_EQ(Panel.BevelOuter().Style(), TPanelBevelStyle::bvRaised);
    EXPECT_EQ(Panel.BevelInner().Style(), TPanelBevelStyle::bvNone);
    EXPECT_EQ(Panel.Wallpaper().Style(), TPanelWallpaperStyle::wpTile);
    EXPECT_TRUE(Panel.Wallpaper().Bitmap().isNull());
    EXPECT_EQ(Panel.BevelOuter().Sides(), FixedPanelSides);
    EXPECT_EQ(Panel.BevelOuter().Depth(), 1);
    EXPECT_EQ(Panel.BevelOuter().SpaceOuter(), 0);
    EXPECT_EQ(Panel.Align(), TAlign::alNone);
    EXPECT_TRUE(Panel.ParentColor());
    EXPECT_FALSE(Panel.AutoChildPosLeft() || Panel.AutoChildPosTop() || Panel.AutoChildWidth() ||
                 Panel.AutoChildHeight());
    // A 145 x 145 panel with its default raised bevel of depth 1 loses one pixel per side: 145 - 2
    // = 143.
    EXPECT_EQ(Inner(Panel), QRect(1, 1, 143, 143));
    // contentsRect matches the inner rectangle, so Qt layouts placed in the panel keep off its
    // frames.
    EXPECT_EQ(Panel.contentsRect(), QRect(1, 1, 143, 143));
}

TEST(ZarvoPanel, FramesTakeTheirWidthOffTheInnerRectangle)
{
    struct Case {
        TPanelBorderStyle Border;
        TPanelBevelStyle Bevel;
        int Depth, SpaceOuter, SpaceInner, Expected;
    };
    // Expected is the width taken off each side. The round border is 6 columns (see
    // RoundBorderRings). A groove of depth 2 paints two passes of 2, so 1 + 2 + 2 + 3 = 8. With
    // bvNone the depth of 5 adds nothing and only the outer space of 4 counts. A raised border of
    // 2 plus a bump of depth 2 (two passes) gives 2 + 4 = 6.
    const Case Cases[] = {
        {TPanelBorderStyle::bsRound, TPanelBevelStyle::bvNone, 1, 0, 0, 6},
        {TPanelBorderStyle::bsFlat, TPanelBevelStyle::bvNone, 1, 0, 0, 1},
        {TPanelBorderStyle::bsLowered, TPanelBevelStyle::bvNone, 1, 0, 0, 2},
        {TPanelBorderStyle::bsNone, TPanelBevelStyle::bvGroove, 2, 1, 3, 8},
        {TPanelBorderStyle::bsNone, TPanelBevelStyle::bvNone, 5, 4, 0, 4},
        {TPanelBorderStyle::bsNone, TPanelBevelStyle::bvLowered, 3, 0, 0, 3},
        {TPanelBorderStyle::bsRaised, TPanelBevelStyle::bvBump, 2, 0, 0, 6},
    };
    for (const Case &C : Cases) {
        auto Panel = PlainPanel(100, 80);
        Panel->Border().setStyle(C.Border);
        Panel->BevelOuter().setStyle(C.Bevel);
        Panel->BevelOuter().setDepth(C.Depth);
        Panel->BevelOuter().setSpaceOuter(C.SpaceOuter);
        Panel->BevelOuter().setSpaceInner(C.SpaceInner);
        const int E = C.Expected;
        // Default sides cover all four edges, so for E = 8 the 100 x 80 panel's inner rectangle is
        // QRect(8, 8, 84, 64).
        EXPECT_EQ(Inner(*Panel), QRect(E, E, 100 - 2 * E, 80 - 2 * E)) << E;
        EXPECT_EQ(Panel->contentsMargins(), QMargins(E, E, E, E)) << E;
    }
}

TEST(ZarvoPanel, SidesRelativeToTheAlignment)
{
    // None is an empty side set, built by default construction.
    const TPanelSides All = FixedPanelSides, None;
    struct Case {
        TPanelSide Member;
        // The loop below casts the index to TAlign, so these six columns rely on alNone ..
        // alClient having the values 0 .. 5 in this order.
        TPanelSides Expected[6]; // alNone, alTop, alBottom, alLeft, alRight, alClient
    };
    const Case Cases[] = {
        {S::psAlign, {None, {S::psTop}, {S::psBottom}, {S::psLeft}, {S::psRight}, All}},
        {S::psAlignOpposite, {All, {S::psBottom}, {S::psTop}, {S::psRight}, {S::psLeft}, None}},
        {S::psNonAlignFirst, {None, {S::psLeft}, {S::psLeft}, {S::psTop}, {S::psTop}, None}},
        {S::psNonAlignLast, {None, {S::psRight}, {S::psRight}, {S::psBottom}, {S::psBottom}, None}},
        {S::psNonAlignPrev, {None, {S::psLeft}, {S::psRight}, {S::psBottom}, {S::psTop}, None}},
        {S::psNonAlignNext, {None, {S::psRight}, {S::psLeft}, {S::psTop}, {S::psBottom}, None}},
    };
    // Each symbolic side is translated under every alignment and compared with its row. Under
    // alNone psAlign gives nothing and psAlignOpposite gives all four sides; under alClient the
    // reverse holds, and the four psNonAlign members give nothing in both.
    for (const Case &C : Cases)
        for (int Al = 0; Al < 6; ++Al)
            EXPECT_TRUE(TranslateSides({C.Member}, TAlign(Al)) == C.Expected[Al])
                << int(C.Member) << " align " << Al;
    // Fixed sides stand for themselves.
    EXPECT_EQ(TranslateSides({S::psLeft, S::psAlign}, A::alTop),
              TPanelSides({S::psLeft, S::psTop}));

    // [psAlign] draws only the top for alTop.
    auto Panel = PlainPanel(40, 30);
    // A flat border one pixel wide, drawn only on the side the panel is aligned to. With no
    // parent, alTop moves nothing, so the panel stays 40 x 30.
    Panel->Border().setStyle(TPanelBorderStyle::bsFlat);
    Panel->Border().setSides({S::psAlign});
    Panel->setAlign(A::alTop);
    QImage Image = Render(*Panel);
    EXPECT_EQ(Image.pixelColor(20, 0), DkShadow);
    EXPECT_EQ(Image.pixelColor(0, 15), Fill);
    EXPECT_EQ(Image.pixelColor(20, 29), Fill);
    // Only the top row is taken: the inner rectangle starts at y 1 and is 30 - 1 = 29 tall, with
    // full width.
    EXPECT_EQ(Inner(*Panel), QRect(0, 1, 40, 29));
}

TEST(ZarvoPanel, LoweredBorderOnTopAndBottomOnly)
{
    auto Panel = PlainPanel(40, 30);
    // A lowered border takes two pixels per side: an outer pass of Dark over Light, then an inner
    // pass of DkShadow over Midlight. Only top and bottom are drawn here.
    Panel->Border().setStyle(TPanelBorderStyle::bsLowered);
    Panel->Border().setSides({S::psTop, S::psBottom});
    const QImage Image = Render(*Panel);
    for (int X : {0, 20, 39}) {
        EXPECT_EQ(Image.pixelColor(X, 0), Dark) << X;
        EXPECT_EQ(Image.pixelColor(X, 1), DkShadow) << X;
        EXPECT_EQ(Image.pixelColor(X, 29), Light) << X;
        EXPECT_EQ(Image.pixelColor(X, 28), Midlight) << X;
    }
    // Left and right edges carry no border, so mid-height pixels at columns 0 and 39 are the fill.
    EXPECT_EQ(Image.pixelColor(0, 15), Fill);
    EXPECT_EQ(Image.pixelColor(39, 15), Fill);
    // Two pixels off top and bottom only: 30 - 4 = 26 rows, full width.
    EXPECT_EQ(Inner(*Panel), QRect(0, 2, 40, 26));
}

TEST(ZarvoPanel, FramePassCorners)
{
    // Top-left keeps the first colour, the other three corners get the second.
    auto Panel = PlainPanel(20, 10);
    Panel->BevelOuter().setStyle(TPanelBevelStyle::bvRaised);
    QImage Image = Render(*Panel);
    // For the raised bevel the top and left edges are Light and the bottom and right Dark. Of the
    // corners only (0, 0) takes Light; top-right and bottom-left, where the two colours meet, go
    // to Dark.
    EXPECT_EQ(Image.pixelColor(0, 0), Light);
    EXPECT_EQ(Image.pixelColor(19, 0), Dark);
    EXPECT_EQ(Image.pixelColor(0, 9), Dark);
    EXPECT_EQ(Image.pixelColor(19, 9), Dark);
    EXPECT_EQ(Image.pixelColor(10, 0), Light);
    EXPECT_EQ(Image.pixelColor(0, 5), Light);
    EXPECT_EQ(Image.pixelColor(19, 5), Dark);
    EXPECT_EQ(Image.pixelColor(1, 1), Fill);

    // Raised border: 3D light / dark shadow outside, highlight / shadow inside.
    Panel->BevelOuter().setStyle(TPanelBevelStyle::bvNone);
    // A raised border paints two rows per side: Midlight outside and Light inside along the top,
    // DkShadow outside and Dark inside along the bottom. Row 2 is already the fill.
    Panel->Border().setStyle(TPanelBorderStyle::bsRaised);
    Image = Render(*Panel);
    EXPECT_EQ(Image.pixelColor(5, 0), Midlight);
    EXPECT_EQ(Image.pixelColor(5, 1), Light);
    EXPECT_EQ(Image.pixelColor(5, 9), DkShadow);
    EXPECT_EQ(Image.pixelColor(5, 8), Dark);
    EXPECT_EQ(Image.pixelColor(5, 2), Fill);
}

TEST(ZarvoPanel, RoundBorderRings)
{
    auto Panel = PlainPanel(30, 30);
    Panel->Border().setStyle(TPanelBorderStyle::bsRound);
    const QImage Image = Render(*Panel);
    // Six frame columns, then the fill at column 6: a ring of two colours, two columns of Face,
    // then a ring with the reverse colours. The right side mirrors the left, with light and dark
    // swapped.
    const QColor LeftColumns[] = {Light, Midlight, Face, Face, Dark, DkShadow, Fill};
    const QColor RightColumns[] = {DkShadow, Dark, Face, Face, Light, Midlight, Fill};
    for (int I = 0; I < 7; ++I) {
        EXPECT_EQ(Image.pixelColor(I, 15), LeftColumns[I]) << I;
        EXPECT_EQ(Image.pixelColor(29 - I, 15), RightColumns[I]) << I;
    }
}

TEST(ZarvoPanel, BevelSpacesAndPasses)
{
    // Groove of depth 2 between a 1-pixel outer and 3-pixel inner space, on
    // the left side only: face, 2 x shadow, 2 x highlight, 3 x face, fill.
    auto Panel = PlainPanel(40, 20);
    // One pixel of Face for the outer space at column 0, the groove's first pass Dark at columns
    // 1-2 and its second pass Light at 3-4, three Face columns of inner space at 5-7, and the fill
    // from column 8: 1 + 2 + 2 + 3 = 8.
    TPanelBevel &Bevel = Panel->BevelOuter();
    Bevel.setStyle(TPanelBevelStyle::bvGroove);
    Bevel.setDepth(2);
    Bevel.setSpaceOuter(1);
    Bevel.setSpaceInner(3);
    Bevel.setSides({S::psLeft});
    const QImage Image = Render(*Panel);
    const QColor Columns[] = {Face, Dark, Dark, Light, Light, Face, Face, Face, Fill};
    for (int X = 0; X < 9; ++X)
        EXPECT_EQ(Image.pixelColor(X, 10), Columns[X]) << X;
    // With only the left side set, the top row in the middle is the fill.
    EXPECT_EQ(Image.pixelColor(20, 0), Fill);
    // Only the left side is taken: x 8, width 40 - 8 = 32, full height.
    EXPECT_EQ(Inner(*Panel), QRect(8, 0, 32, 20));

    // bvNone with a space still fills its strip with the button face.
    auto Spaced = PlainPanel(40, 20);
    // The default style here is bvNone (from PlainPanel), yet the outer space still takes four
    // pixels on each side: columns 0-3 and rows 16-19 of the 20 rows are Face.
    Spaced->BevelOuter().setSpaceOuter(4);
    const QImage Strip = Render(*Spaced);
    EXPECT_EQ(Strip.pixelColor(3, 10), Face);
    EXPECT_EQ(Strip.pixelColor(4, 10), Fill);
    EXPECT_EQ(Strip.pixelColor(20, 16), Face);
    EXPECT_EQ(Strip.pixelColor(20, 15), Fill);
}

TEST(ZarvoPanel, HugeDepthEndsAndStaysInsideThePanel)
{
    auto Panel = PlainPanel(30, 20);
    Panel->BevelOuter().setStyle(TPanelBevelStyle::bvBump);
    // Depth and inner space at INT_MAX: the render must still finish, and the test checks only
    // that the first pixel is the bump's Light and that the inner rectangle has nothing left.
    Panel->BevelOuter().setDepth(2147483647);
    Panel->BevelOuter().setSpaceInner(2147483647);
    const QImage Image = Render(*Panel);
    EXPECT_EQ(Image.pixelColor(0, 0), Light);
    EXPECT_TRUE(Inner(*Panel).isEmpty());
    // The huge depth is stored as given, while a depth of 0 is raised to 1 and a negative space is
    // stored as 0.
    EXPECT_EQ(Panel->BevelOuter().Depth(), 2147483647);
    Panel->BevelOuter().setDepth(0);
    EXPECT_EQ(Panel->BevelOuter().Depth(), 1) << "depth is at least 1";
    Panel->BevelOuter().setSpaceOuter(-3);
    EXPECT_EQ(Panel->BevelOuter().SpaceOuter(), 0);
}

TEST(ZarvoPanel, EmptyWallpaperShowsTheColour)
{
    auto Panel = PlainPanel(30, 30);
    Panel->BevelOuter().setStyle(TPanelBevelStyle::bvLowered);
    const QImage Image = Render(*Panel);
    // (0, 0) is the lowered bevel's top-left colour; with no picture set, the whole inner
    // rectangle from (1, 1) to (28, 28) is the fill.
    EXPECT_EQ(Image.pixelColor(0, 0), Dark);
    for (QPoint P : {QPoint(1, 1), QPoint(15, 15), QPoint(28, 28)})
        EXPECT_EQ(Image.pixelColor(P), Fill);
}

TEST(ZarvoPanel, WallpaperCentred)
{
    auto Panel = PlainPanel(60, 80);
    // A 100 x 50 picture centred in 60 x 80: the horizontal offset is (60 - 100) / 2 = -20, so
    // panel column 0 shows picture column 20 and column 59 shows 79. The vertical offset is (80 -
    // 50) / 2 = 15, so picture rows 0-49 land on panel rows 15-64.
    Panel->Wallpaper().setBitmap(Coordinates(100, 50));
    Panel->Wallpaper().setStyle(TPanelWallpaperStyle::wpCenter);
    const QImage Image = Render(*Panel);
    // The middle 60 columns of the picture, rows 15 .. 64.
    EXPECT_EQ(Image.pixelColor(0, 15), QColor(20, 0, 7));
    EXPECT_EQ(Image.pixelColor(59, 64), QColor(79, 49, 7));
    EXPECT_EQ(Image.pixelColor(0, 14), Fill);
    EXPECT_EQ(Image.pixelColor(59, 0), Fill);
    EXPECT_EQ(Image.pixelColor(30, 65), Fill);
    EXPECT_EQ(Image.pixelColor(30, 79), Fill);

    // A small picture in the middle, bands all round.
    Panel->Wallpaper().setBitmap(Coordinates(10, 10));
    const QImage Small = Render(*Panel);
    EXPECT_EQ(Small.pixelColor(25, 35), QColor(0, 0, 7));
    EXPECT_EQ(Small.pixelColor(34, 44), QColor(9, 9, 7));
    for (QPoint P : {QPoint(24, 40), QPoint(35, 40), QPoint(30, 34), QPoint(30, 45)})
        EXPECT_EQ(Small.pixelColor(P), Fill) << P.x() << "," << P.y();
}

TEST(ZarvoPanel, WallpaperTiledInsideTheFrames)
{
    auto Panel = PlainPanel(30, 20);
    Panel->BevelOuter().setStyle(TPanelBevelStyle::bvRaised);
    Panel->Wallpaper().setBitmap(Coordinates(7, 5));
    const QImage Image = Render(*Panel);
    // Tiles start at the inner rectangle's corner (1, 1).
    EXPECT_EQ(Image.pixelColor(1, 1), QColor(0, 0, 7));
    // Tiling starts at (1, 1), so panel pixel (11, 8) is 10 columns and 7 rows into the tiles: 10
    // % 7 = 3 and 7 % 5 = 2.
    EXPECT_EQ(Image.pixelColor(1 + 7 + 3, 1 + 5 + 2), QColor(3, 2, 7));
    EXPECT_EQ(Image.pixelColor(28, 18), QColor((28 - 1) % 7, (18 - 1) % 5, 7));
    // The frame is left alone.
    EXPECT_EQ(Image.pixelColor(29, 10), Dark);
    EXPECT_EQ(Image.pixelColor(15, 19), Dark);
    EXPECT_EQ(Image.pixelColor(0, 10), Light);
}

TEST(ZarvoPanel, WallpaperStretchedAndPlain)
{
    auto Panel = PlainPanel(100, 60);
    // Four distinct colours, each stretched over one 50 x 30 quarter of the 100 x 60 panel.
    QImage Four(2, 2, QImage::Format_RGB32);
    Four.setPixelColor(0, 0, Qt::red);
    Four.setPixelColor(1, 0, Qt::green);
    Four.setPixelColor(0, 1, Qt::blue);
    Four.setPixelColor(1, 1, Qt::yellow);
    Panel->Wallpaper().setBitmap(Four);
    Panel->Wallpaper().setStyle(TPanelWallpaperStyle::wpStretch);
    QImage Image = Render(*Panel);
    EXPECT_EQ(Image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(Image.pixelColor(90, 10), QColor(Qt::green));
    EXPECT_EQ(Image.pixelColor(10, 50), QColor(Qt::blue));
    EXPECT_EQ(Image.pixelColor(90, 50), QColor(Qt::yellow));
    // (49, 29) is the last pixel of the red quarter, next to the other three colours; pure red
    // there shows the stretch does not blend neighbours.
    EXPECT_EQ(Image.pixelColor(49, 29), QColor(Qt::red)) << "no blending";

    // wpNone: the picture at the corner, the colour right of and below it;
    // a picture larger than the inner rectangle stays off the frame.
    Panel->Wallpaper().setStyle(TPanelWallpaperStyle::wpNone);
    // With no frame the 10 x 8 picture sits at (0, 0), so (9, 7) is its last pixel and the fill
    // starts just right of and below it.
    Panel->Wallpaper().setBitmap(Coordinates(10, 8));
    Image = Render(*Panel);
    EXPECT_EQ(Image.pixelColor(9, 7), QColor(9, 7, 7));
    EXPECT_EQ(Image.pixelColor(10, 3), Fill);
    EXPECT_EQ(Image.pixelColor(3, 8), Fill);
    EXPECT_EQ(Image.pixelColor(99, 59), Fill);

    // On a 12 x 10 panel with a one-pixel flat border the inner rectangle is 10 x 8 at (1, 1). The
    // picture now starts there and ends at (10, 8), and the frame column 11 keeps DkShadow.
    Panel->resize(12, 10);
    Panel->Border().setStyle(TPanelBorderStyle::bsFlat);
    Image = Render(*Panel);
    EXPECT_EQ(Image.pixelColor(1, 1), QColor(0, 0, 7));
    EXPECT_EQ(Image.pixelColor(10, 8), QColor(9, 7, 7));
    EXPECT_EQ(Image.pixelColor(11, 9), DkShadow);
    EXPECT_EQ(Image.pixelColor(11, 3), DkShadow);
}

TEST(PanelProperties, SettersNotifyOnlyOnChange)
{
    TPanelBevel Bevel;
    int Changes = 0;
    TPanelPersistent *Sender = nullptr;
    Bevel.OnChange = [&](TPanelPersistent *S) {
        ++Changes;
        Sender = S;
    };
    // Each call repeats a fresh bevel's current value, so none of them may call OnChange. This
    // also pins a fresh bevel's defaults: depth 1, bvNone, all fixed sides, no spaces.
    Bevel.setDepth(1);
    Bevel.setStyle(TPanelBevelStyle::bvNone);
    Bevel.setSides(FixedPanelSides);
    Bevel.setSpaceOuter(0);
    Bevel.setSpaceInner(0);
    EXPECT_EQ(Changes, 0);
    // Two real changes, two calls; OnChange passes the object that changed.
    Bevel.setDepth(3);
    Bevel.setSides({S::psTop});
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Sender, &Bevel);

    TPanelWallpaper Wallpaper;
    int WallpaperChanges = 0;
    Wallpaper.OnChange = [&](TPanelPersistent *) { ++WallpaperChanges; };
    // setBitmap calls OnChange every time, even for the same null picture, unlike the other
    // setters, which compare first.
    Wallpaper.setBitmap(QImage());
    Wallpaper.setBitmap(QImage());
    EXPECT_EQ(WallpaperChanges, 2) << "the picture always notifies";
    // wpTile is a fresh wallpaper's style, so this call does not notify.
    Wallpaper.setStyle(TPanelWallpaperStyle::wpTile);
    EXPECT_EQ(WallpaperChanges, 2);
}

TEST(PanelProperties, AssignCopiesOnceOrFailsForAnotherClass)
{
    TPanelBevel Source;
    Source.setStyle(TPanelBevelStyle::bvBump);
    Source.setDepth(4);
    Source.setSpaceOuter(2);
    Source.setSpaceInner(5);
    Source.setSides({S::psAlign});

    TPanelBevel Target;
    int Changes = 0;
    Target.OnChange = [&](TPanelPersistent *) { ++Changes; };
    // Assign copies all five fields but calls OnChange once in total, not once per field.
    Target.Assign(Source);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Target.Style(), TPanelBevelStyle::bvBump);
    EXPECT_EQ(Target.Depth(), 4);
    EXPECT_EQ(Target.SpaceOuter(), 2);
    EXPECT_EQ(Target.SpaceInner(), 5);
    EXPECT_EQ(Target.Sides(), TPanelSides({S::psAlign}));

    TPanelBorder Border;
    // Assigning from a different property class throws EPanelAssignError, with a message naming
    // both classes, before anything changes: the depth stays 4 and no further notification comes.
    try {
        Target.Assign(Border);
        FAIL() << "no error";
    } catch (const EPanelAssignError &Error) {
        EXPECT_STREQ(Error.what(), "Cannot assign a TPanelBorder to a TPanelBevel");
    }
    EXPECT_EQ(Target.Depth(), 4);
    EXPECT_EQ(Changes, 1);

    // The wallpaper's picture is copied, not shared.
    TPanelWallpaper From, To;
    QImage Picture(4, 4, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    From.setBitmap(Picture);
    From.setStyle(TPanelWallpaperStyle::wpNone);
    To.Assign(From);
    // Refilling the source picture after Assign leaves the target's copy red.
    Picture.fill(Qt::blue);
    EXPECT_EQ(To.Bitmap().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(To.Style(), TPanelWallpaperStyle::wpNone);

    // A panel's setter assigns into its own object.
    TZarvoPanel Panel;
    // setBevelInner copies Source's values into the panel's own bevel object; the panel never
    // takes Source's address.
    Panel.setBevelInner(Source);
    EXPECT_EQ(Panel.BevelInner().Depth(), 4);
    EXPECT_NE(&Panel.BevelInner(), &Source);
}

TEST(ZarvoPanel, SetInnerSizeAndChildrenInsideTheFrames)
{
    TZarvoPanel Panel;
    Panel.show();
    Panel.Border().setStyle(TPanelBorderStyle::bsRound);
    // The round border's 6 plus the default raised bevel's 1 make 7 per side, so the outer size is
    // 100 + 14 by 50 + 14.
    Panel.SetInnerSize(100, 50);
    EXPECT_EQ(Panel.size(), QSize(114, 64));
    EXPECT_EQ(Inner(Panel).size(), QSize(100, 50));

    // Aligned panels and a Qt layout use the inner rectangle.
    auto *Top = new TZarvoPanel(&Panel);
    Top->resize(50, 20);
    Top->setAlign(A::alTop);
    auto *Client = new TZarvoPanel(&Panel);
    Client->setAlign(A::alClient);
    Top->show();
    Client->show();
    // The alTop child spans the inner width at the inner top and keeps its 20-pixel height. The
    // alClient child takes the rest: y 7 + 20 = 27, height 50 - 20 = 30.
    EXPECT_EQ(Top->geometry(), QRect(7, 7, 100, 20));
    EXPECT_EQ(Client->geometry(), QRect(7, 27, 100, 30));

    // With a flat border the frames are 1 + 1 = 2 per side, and the panel stays 114 x 64, so the
    // inner rectangle grows to 110 x 60 at (2, 2) and both children are laid out again at once.
    Panel.Border().setStyle(TPanelBorderStyle::bsFlat);
    EXPECT_EQ(Top->geometry(), QRect(2, 2, 110, 20));
    EXPECT_EQ(Client->geometry(), QRect(2, 22, 110, 40));

    // Under alLeft the child keeps its width of 30 but takes the full inner height of 60, so the
    // height of 10 from resize is overridden. The client starts at x 2 + 30 = 32, with width 110 -
    // 30 = 80.
    Top->setAlign(A::alLeft);
    Top->resize(30, 10);
    EXPECT_EQ(Top->geometry(), QRect(2, 2, 30, 60));
    EXPECT_EQ(Client->geometry(), QRect(32, 2, 80, 60));

    QWidget Host;
    auto *Framed = new TZarvoPanel(&Host);
    Framed->resize(80, 40);
    auto *Layout = new QHBoxLayout(Framed);
    Layout->setContentsMargins(0, 0, 0, 0);
    auto *Filler = new QWidget;
    Layout->addWidget(Filler);
    // Per side: the default outer bevel 1, the inner bevel's outer space 2 and its lowered pass 1
    // make 4. The layout works inside the panel's contents margins, so Filler gets 80 - 8 by 40 -
    // 8 at (4, 4).
    Framed->BevelInner().setStyle(TPanelBevelStyle::bvLowered);
    Framed->BevelInner().setSpaceOuter(2);
    Host.show();
    Layout->activate();
    EXPECT_EQ(Filler->geometry(), QRect(4, 4, 72, 32));
}

TEST(ZarvoPanel, ColourFollowsTheParentUntilSet)
{
    QWidget Parent;
    QPalette P = Parent.palette();
    P.setColor(QPalette::Window, QColor(1, 2, 3));
    Parent.setPalette(P);
    auto *Panel = new TZarvoPanel(&Parent);
    // With ParentColor on (the default) the colour is the parent palette's Window role.
    EXPECT_EQ(Panel->Color(), QColor(1, 2, 3));
    Panel->setColor(QColor(9, 9, 9));
    EXPECT_FALSE(Panel->ParentColor());
    EXPECT_EQ(Panel->Color(), QColor(9, 9, 9));
    // Turning ParentColor back on returns to the parent's colour and drops the one set.
    Panel->setParentColor(true);
    EXPECT_EQ(Panel->Color(), QColor(1, 2, 3));
}

// --- scaling of children ---------------------------------------------------

class ScalingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Panel = std::make_unique<TZarvoPanel>();
        Panel->resize(200, 100);
        Child = new QWidget(Panel.get());
        Child->setGeometry(50, 20, 40, 10);
        // The child's bounds and the panel's 200 x 100 are recorded at this first show; every
        // scaled resize starts from them.
        Panel->show(); // ends loading: the sizes above are the reference
    }

    std::unique_ptr<TZarvoPanel> Panel;
    QWidget *Child = nullptr;
};

TEST_F(ScalingTest, PositionAndSizeInProportion)
{
    EXPECT_EQ(Panel->LoadedWidth(), 200);
    EXPECT_EQ(Panel->LoadedHeight(), 100);
    Panel->setAutoChildPosLeft(true);
    Panel->setAutoChildWidth(true);
    // Width scales by 300 / 200 = 1.5: left 50 to 75 and width 40 to 60. No vertical flag is set,
    // so the top and height stay.
    Panel->resize(300, 100);
    EXPECT_EQ(Child->geometry(), QRect(75, 20, 60, 10));
}

TEST_F(ScalingTest, PositionAloneMovesTheCentre)
{
    Panel->setAutoChildPosLeft(true);
    // Only the position flag is set: the centre 50 + 20 = 70 scales to 105, and the unchanged
    // width of 40 puts the left edge at 105 - 20 = 85.
    Panel->resize(300, 100);
    EXPECT_EQ(Child->geometry(), QRect(85, 20, 40, 10));

    // Vertically the same: centre 25 * 1.5 = 37.5, so top 32.5, halves to even.
    Panel->setAutoChildPosTop(true);
    Panel->resize(300, 150);
    EXPECT_EQ(Child->geometry(), QRect(85, 32, 40, 10));
}

TEST_F(ScalingTest, RepeatedResizesStartFromTheRecord)
{
    Panel->setAutoChildPosLeft(true);
    Panel->setAutoChildPosTop(true);
    Panel->setAutoChildWidth(true);
    Panel->setAutoChildHeight(true);
    // Each resize scales from the record taken at show, never from the child's current geometry,
    // so rounding does not build up: back at 200 x 100 the child is back at its first bounds.
    for (int W : {173, 311, 97, 259})
        Panel->resize(W, W / 2);
    Panel->resize(200, 100);
    EXPECT_EQ(Child->geometry(), QRect(50, 20, 40, 10));
    Panel->resize(300, 130);
    // MulDiv rounds halves away from zero: 20 * 130 / 100 = 26, 10 * 1.3 = 13.
    EXPECT_EQ(Child->geometry(), QRect(75, 26, 60, 13));
    // 50 * 210 / 200 = 52.5 and 40 * 210 / 200 = 42: halves away from zero.
    Panel->resize(210, 100);
    // With both left and width set, the left edge scales as a position of its own (52.5 to 53)
    // rather than by the centre.
    EXPECT_EQ(Child->geometry(), QRect(53, 20, 42, 10));
}

TEST_F(ScalingTest, SizeFlagWithoutPositionChangesNothing)
{
    Panel->setAutoChildWidth(true);
    Panel->setAutoChildHeight(true);
    // Without the matching position flags the size flags do nothing: the child keeps its bounds
    // though the panel doubles in height.
    Panel->resize(300, 200);
    EXPECT_EQ(Child->geometry(), QRect(50, 20, 40, 10));
}

TEST_F(ScalingTest, RecordsFollowTheirChildren)
{
    auto *Second = new QWidget(Panel.get());
    Second->setGeometry(100, 50, 20, 20);
    Second->show(); // recorded when first shown, with the bounds it was given
    ASSERT_EQ(Panel->ChildBounds().size(), 2u);
    // Deleting a child drops its record, so only Second is scaled below: left 100 and width 20 are
    // doubled by 400 / 200.
    delete Child;
    ASSERT_EQ(Panel->ChildBounds().size(), 1u);
    Panel->setAutoChildPosLeft(true);
    Panel->setAutoChildWidth(true);
    Panel->resize(400, 100);
    EXPECT_EQ(Second->geometry(), QRect(200, 50, 40, 20));
}

TEST(ZarvoPanelScaling, ZeroLoadedSizeSkipsThatAxis)
{
    TZarvoPanel Panel;
    Panel.resize(0, 100);
    auto *Child = new QWidget(&Panel);
    Child->setGeometry(5, 20, 10, 10);
    Panel.show();
    Panel.setAutoChildPosLeft(true);
    Panel.setAutoChildPosTop(true);
    Panel.setAutoChildWidth(true);
    Panel.setAutoChildHeight(true);
    // The loaded width is 0, so the horizontal position and width stay 5 and 10. The vertical axis
    // scales by 200 / 100: top 20 to 40, height 10 to 20.
    Panel.resize(100, 200);
    EXPECT_EQ(Child->geometry(), QRect(5, 40, 10, 20));
}

TEST(ZarvoPanelScaling, ResizeEventsWaitForLoading)
{
    QWidget Host;
    auto *Panel = new TZarvoPanel(&Host);
    QSignalSpy Resizes(Panel, &TZarvoPanel::OnResize);
    Panel->setAutoChildPosLeft(true);
    Panel->setAutoChildWidth(true);
    auto *Child = new QWidget(Panel);
    Child->setGeometry(10, 10, 20, 20);
    // Before its host is first shown the panel is loading: this resize emits no OnResize and
    // scales nothing.
    Panel->resize(200, 100);
    EXPECT_TRUE(Panel->Loading());
    EXPECT_EQ(Resizes.count(), 0);

    // The first show ends loading and records the children.
    Host.show();
    EXPECT_FALSE(Panel->Loading());
    // The first show records 200 x 100 and the child's bounds at that moment, (10, 10, 20, 20).
    EXPECT_EQ(Panel->LoadedWidth(), 200);
    ASSERT_EQ(Panel->ChildBounds().size(), 1u);
    Resizes.clear();
    // Now scaled from the record: 400 / 200 doubles left and width, giving (20, 10, 40, 20).
    Panel->resize(400, 100);
    EXPECT_GE(Resizes.count(), 1);
    EXPECT_EQ(Child->geometry(), QRect(20, 10, 40, 20));
}
