// What the user reads in the contour window: every value of a shading's colour legend whole, on screen and in
// the saved files, and the zero level without a label.
#include "PlotWindowTestSupport.h"

#include "engine/NlxMain.h"
#include "graph/Graph.h"
#include "graph/GraphContours.h"
#include "graph/GraphLegends.h"
#include "graph/GraphUtils.h"
#include "platform/CommonDialogScript.h"
#include "platform/MetafileCanvas.h"
#include "platform/PainterCanvas.h"
#include "plot/Plot.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/PlotTabulation.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

bool dark(QRgb p)
{
    const int lo = std::min({qRed(p), qGreen(p), qBlue(p)}), hi = std::max({qRed(p), qGreen(p), qBlue(p)});
    return hi - lo < 60 && qGray(p) < 150;
}

bool coloured(QRgb p)
{
    const int lo = std::min({qRed(p), qGreen(p), qBlue(p)}), hi = std::max({qRed(p), qGreen(p), qBlue(p)});
    return hi - lo >= 60;
}

// The ink of one value: its extent along the bar and across it.
struct Ink
{
    int AlongFirst = 0, AlongLast = -1, AcrossFirst = 0, AcrossLast = -1;
    int Along() const { return AlongLast - AlongFirst + 1; }
    int Across() const { return AcrossLast - AcrossFirst + 1; }
};

// The values' ink inside the legend box `box` (right and bottom edges
// outside), grouped into values by the gaps between them; the bar's outline
// and its level lines are left out, and so is ink that touches the edge of
// the box's inside, which is told apart as `touching`.
std::vector<Ink> valueInk(const QImage &image, const TRect &box, bool vertical, int mergeGap, bool &touching)
{
    const QRect inside = QRect(QPoint(box.Left, box.Top), QPoint(box.Right - 1, box.Bottom - 1)).intersected(image.rect());
    const int w = image.width();
    std::vector<char> ink(std::size_t(w) * image.height(), 0);
    auto at = [&](int x, int y) -> char & { return ink[std::size_t(y) * w + x]; };
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            at(x, y) = dark(image.pixel(x, y));
    // The bar's outline and level lines: the dark pixels joined to the bar.
    std::vector<QPoint> stack;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (coloured(image.pixel(x, y)))
                for (QPoint n : {QPoint(x + 1, y), QPoint(x - 1, y), QPoint(x, y + 1), QPoint(x, y - 1)})
                    if (inside.contains(n) && at(n.x(), n.y()) == 1)
                        stack.push_back(n);
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (!inside.contains(p) || at(p.x(), p.y()) != 1)
            continue;
        at(p.x(), p.y()) = 0;
        for (QPoint n : {QPoint(p.x() + 1, p.y()), QPoint(p.x() - 1, p.y()), QPoint(p.x(), p.y() + 1),
                         QPoint(p.x(), p.y() - 1)})
            stack.push_back(n);
    }
    touching = false;
    const int alongFirst = vertical ? inside.top() : inside.left();
    const int alongLast = vertical ? inside.bottom() : inside.right();
    std::vector<Ink> values;
    int gap = mergeGap + 1;
    for (int a = alongFirst; a <= alongLast; ++a) {
        int first = -1, last = -1;
        const int acrossFirst = vertical ? inside.left() : inside.top();
        const int acrossLast = vertical ? inside.right() : inside.bottom();
        for (int c = acrossFirst; c <= acrossLast; ++c)
            if (vertical ? at(c, a) : at(a, c)) {
                if (first < 0)
                    first = c;
                last = c;
                if (a == alongFirst || a == alongLast || c == acrossFirst || c == acrossLast)
                    touching = true;
            }
        if (first < 0) {
            ++gap;
            continue;
        }
        if (gap > mergeGap || values.empty())
            values.push_back(Ink{a, a, first, last});
        Ink &v = values.back();
        v.AlongLast = a;
        v.AcrossFirst = std::min(v.AcrossFirst, first);
        v.AcrossLast = std::max(v.AcrossLast, last);
        gap = 0;
    }
    return values;
}

// The ink of a text written alone in the legend's font on an image of the
// picture's resolution; `widestGap`, when given, receives the widest blank
// between its letters.
Ink referenceInk(const QImage &like, const TCanvasFont &font, const QString &text, int *widestGap = nullptr)
{
    QImage image(400, 200, QImage::Format_RGB32);
    image.setDotsPerMeterX(like.dotsPerMeterX());
    image.setDotsPerMeterY(like.dotsPerMeterY());
    image.fill(Qt::white);
    {
        TPainterCanvas canvas(&image);
        canvas.SetFont(font);
        canvas.SetFontColor(clBlack);
        canvas.SetBrushStyle(bsClear);
        canvas.SetTextAlign(TA_LEFT | TA_TOP);
        canvas.TextOut(20, 20, text);
    }
    Ink ink{image.width(), -1, image.height(), -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image.pixel(x, y))) {
                ink.AlongFirst = std::min(ink.AlongFirst, x);
                ink.AlongLast = std::max(ink.AlongLast, x);
                ink.AcrossFirst = std::min(ink.AcrossFirst, y);
                ink.AcrossLast = std::max(ink.AcrossLast, y);
            }
    if (widestGap) {
        int gap = 0;
        for (int x = ink.AlongFirst; x <= ink.AlongLast; ++x) {
            bool blank = true;
            for (int y = ink.AcrossFirst; y <= ink.AcrossLast && blank; ++y)
                blank = !dark(image.pixel(x, y));
            gap = blank ? gap + 1 : 0;
            *widestGap = std::max(*widestGap, gap);
        }
    }
    return ink;
}

// The values the legend writes, lowest first: the contour's eight levels
// with its label decimals.
QStringList levelTexts(const TLayer &layer)
{
    QStringList texts;
    for (int i = 8; i >= 1; --i) {
        QString text;
        FloatToDigitsText(dynamic_cast<const TContour &>(layer).LabelDecimals, text, layer.GetLevelValue(i));
        texts << text;
    }
    return texts;
}

// Every value found whole: as long and as high as the text written alone,
// within `tolerance` pixels, the lowest and the highest among them, the
// others in order, and none touching the box.
void expectWholeValues(const QImage &image, const TColorLegend &legend, const QStringList &texts, int tolerance,
                       const std::string &where)
{
    SCOPED_TRACE(where);
    const bool vertical = legend.Style == lsRight || legend.Style == lsLeft;
    // Blanks within a value join its letters; wider ones part the values.
    int mergeGap = 0;
    for (const QString &text : texts)
        referenceInk(image, legend.Font, text, &mergeGap);
    mergeGap += tolerance;
    bool touching = false;
    const std::vector<Ink> found = valueInk(image, legend.BoxRect, vertical, mergeGap, touching);
    EXPECT_FALSE(touching) << "a value runs into the box's edge";
    ASSERT_GE(found.size(), 2u);
    ASSERT_LE(found.size(), std::size_t(texts.size()));
    // Values keep their order along the bar; the ends are always written.
    qsizetype next = 0;
    for (std::size_t k = 0; k < found.size(); ++k) {
        const qsizetype index = k == 0 ? 0 : k + 1 == found.size() ? texts.size() - 1 : -1;
        bool matched = false;
        for (qsizetype t = index >= 0 ? index : next; t < (index >= 0 ? index + 1 : texts.size()); ++t) {
            const Ink reference = referenceInk(image, legend.Font, texts[t]);
            if (std::abs(found[k].Along() - reference.Along()) <= tolerance &&
                std::abs(found[k].Across() - reference.Across()) <= tolerance) {
                matched = true;
                next = t + 1;
                break;
            }
        }
        EXPECT_TRUE(matched) << "value " << k << " (" << found[k].Along() << " x " << found[k].Across()
                             << " pixels) is not whole";
    }
}

// The contour window, shown, and what the Graphics page hands it.
class ContourWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEngineState();
        window.resize(700, 500);
        window.show();
    }
    void TearDown() override { ResetEngineState(); }

    // sin(X) cos(Y) over -10 .. 10 in both directions, 100 steps each.
    static TPlotPageValues SinCos()
    {
        TPlotPageValues page;
        page.Input = "sin(X)*cos(Y)";
        page.XName = QStringLiteral("X");
        page.FromX = page.FromY = -10;
        page.ToX = page.ToY = 10;
        page.StepsX = page.StepsY = 100;
        page.ContourCount = 10;
        return page;
    }
    void Tabulate(const TPlotPageValues &page, bool shaded)
    {
        TPlotGrid grid;
        ASSERT_TRUE(TabulateFxy(page, shaded, window, grid).Ok());
    }
    TColorLegend &Legend() { return *window.Chart->Graph()->ColorLegends[0]; }
    QImage Shown()
    {
        window.Chart->Redraw();
        return window.Chart->PictureImage();
    }

    TfmContourPlot window;
};

class ShadingLegend : public ContourWindow
{
protected:
    void SetUp() override
    {
        ContourWindow::SetUp();
        Tabulate(SinCos(), true);
    }
};

} // namespace

// The shading puts its legend below the plot, where its values once lost
// their lower half to the picture's edge ("-0.997" read "0.997").
TEST_F(ShadingLegend, EveryValueShowsWholeOnEverySideAtEveryFontSize)
{
    ASSERT_EQ(Legend().Style, lsBottom);
    for (int size : {8, 20, 36})
        for (TLegendStyle style : {lsBottom, lsTop, lsRight, lsLeft}) {
            Legend().Style = style;
            Legend().Font.Size = size;
            const QImage shown = Shown();
            expectWholeValues(shown, Legend(), levelTexts(*Legend().Layer), 1,
                              "size " + std::to_string(size) + ", side " + std::to_string(style));
        }
}

// A named layer writes its name at the bar's start: the lowest value keeps
// clear of it.
TEST_F(ShadingLegend, TheLowestValueKeepsClearOfTheLayersName)
{
    Legend().Layer->Name = QStringLiteral("Zed");
    for (TLegendStyle style : {lsBottom, lsRight}) {
        Legend().Style = style;
        Legend().Font.Size = 14;
        const QImage shown = Shown();
        // Along a bar across the picture the name comes first; up a bar
        // standing beside it, last (the lowest value stands at the top).
        const QStringList levels = levelTexts(*Legend().Layer);
        expectWholeValues(shown, Legend(),
                          style == lsBottom ? QStringList{QStringLiteral("Zed")} + levels
                                            : levels + QStringList{QStringLiteral("Zed")},
                          1, "side " + std::to_string(style));
    }
}

// The saved bitmap is the picture; the metafiles are checked as two other
// programs draw them.
TEST_F(ShadingLegend, TheSavedFilesShowEveryValueWhole)
{
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("shade.bmp"));
    window.Chart->SaveBitmap(bmp);
    const QImage saved(bmp);
    ASSERT_FALSE(saved.isNull());
    const QStringList texts = levelTexts(*Legend().Layer);
    expectWholeValues(saved, Legend(), texts, 1, "bitmap");

    const TMetafileFormat kept = SharedMetafileFormat;
    // The EMF drawn by emf2svg's SVG, the WMF by libwmf's own raster player.
    SharedMetafileFormat = TMetafileFormat::Emf;
    const QString emf = dir.filePath(QStringLiteral("shade.emf"));
    window.Chart->SaveMetafile(emf);
    const QString emfPlayer = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (!emfPlayer.isEmpty()) {
        const QString svg = emf + QStringLiteral(".svg");
        ASSERT_EQ(QProcess::execute(emfPlayer, {"-i", emf, "-o", svg}), 0);
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        QImage drawn(saved.size(), QImage::Format_RGB32);
        drawn.setDotsPerMeterX(saved.dotsPerMeterX());
        drawn.setDotsPerMeterY(saved.dotsPerMeterY());
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        renderer.render(&painter, QRectF(QPointF(0, 0), renderer.viewBoxF().size()));
        painter.end();
        // Other programs draw the text in their own way.
        expectWholeValues(drawn, Legend(), texts, 2, "EMF");
    }
    SharedMetafileFormat = TMetafileFormat::Wmf;
    const QString wmf = dir.filePath(QStringLiteral("shade.wmf"));
    window.Chart->SaveMetafile(wmf);
    const QString wmfPlayer = QStandardPaths::findExecutable(QStringLiteral("wmf2gd"));
    if (!wmfPlayer.isEmpty()) {
        const QString png = wmf + QStringLiteral(".png");
        QProcess player;
        player.setStandardOutputFile(QProcess::nullDevice());
        player.start(wmfPlayer, {QStringLiteral("--maxwidth=%1").arg(saved.width()),
                                 QStringLiteral("--maxheight=%1").arg(saved.height()), "--maxsize", "-o", png, wmf});
        ASSERT_TRUE(player.waitForFinished(60000));
        ASSERT_EQ(player.exitCode(), 0);
        QImage drawn(png);
        ASSERT_EQ(drawn.size(), saved.size());
        drawn.setDotsPerMeterX(saved.dotsPerMeterX());
        drawn.setDotsPerMeterY(saved.dotsPerMeterY());
        expectWholeValues(drawn.convertToFormat(QImage::Format_RGB32), Legend(), texts, 2, "WMF");
    }
    SharedMetafileFormat = kept;
}

// sin(X) cos(Y) over a symmetric grid has a level half-way between its
// extremes, which lower + 5 d missed by 1.11E-16: the zero line was labelled
// "-1.11E-0016". It is the level 0, whose line carries no label; the lines
// beside it carry theirs on the picture.
TEST_F(ContourWindow, TheZeroLineHasNoLabel)
{
    Tabulate(SinCos(), false);
    const QImage shown = Shown();
    const TContour &contour = *dynamic_cast<TContour *>(window.Chart->Graph()->Layers.front());
    std::set<double> levels;
    for (const ContourLine &line : contour.ContourLines) {
        levels.insert(line.Level);
        if (line.Level == 0) {
            EXPECT_EQ(line.Label, nullptr);
        }
    }
    EXPECT_EQ(levels.size(), 9u) << "-0.8 to 0.8 in steps of 0.2";
    EXPECT_EQ(levels.count(0.0), 1u);
    int labelsShown = 0;
    for (const auto &label : contour.ContourLabels) {
        EXPECT_NE(label->Line->Level, 0);
        EXPECT_FALSE(label->Text.contains(QLatin1Char('E'))) << label->Text.toStdString();
        if (label->Unplaced || label->Hidden)
            continue;
        // The text stands in its box on the picture.
        QRect box;
        for (int32_t k = 1; k <= 4; ++k)
            box |= QRect(RoundPixel(label->Box.GetX(k)), RoundPixel(label->Box.GetY(k)), 1, 1);
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += dark(shown.pixel(x, y));
        EXPECT_GT(ink, 15) << label->Text.toStdString();
        ++labelsShown;
    }
    EXPECT_GT(labelsShown, 0) << "no label on the picture";
}

// A shading of X over -0.3 .. 0.4 puts its fifth legend value a rounding
// residue from 0: the legend reads "0.00" (the contour's two label
// decimals), not "5.55E-0017".
TEST_F(ContourWindow, TheShadingsLegendReadsZero)
{
    TPlotPageValues page = SinCos();
    page.Input = "X";
    page.FromX = -0.3L;
    page.ToX = 0.4L;
    page.FromY = 0;
    page.ToY = 1;
    page.StepsX = page.StepsY = 7;
    Tabulate(page, true);
    expectWholeValues(Shown(), Legend(), {"-0.30", "-0.20", "-0.10", "0.00", "0.10", "0.20", "0.30", "0.40"},
                      1, "legend");
}
