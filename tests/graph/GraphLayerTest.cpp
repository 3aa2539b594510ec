// Tests of the layer base class: defaults, palettes, colour levels and its popup menu.
#include "GraphTestLayers.h"

#include "graph/GraphPalettes.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(GraphLayer, BaseDefaults)
{
    TGraph graph(nullptr, nullptr);
    TLayer layer(&graph);
    EXPECT_EQ(layer.Graph, &graph);
    EXPECT_EQ(layer.UserValue, -1);
    EXPECT_TRUE(layer.GetVisible());
    EXPECT_EQ(layer.Quality, 3);
    EXPECT_EQ(layer.Palette, 0);
    EXPECT_EQ(layer.ItemCount(), 1);
    EXPECT_EQ(layer.ZMin(), 0.0L);
    EXPECT_EQ(layer.ZMax(), 1.0L);
    EXPECT_EQ(layer.SeriesStyle(), 0);
    EXPECT_EQ(layer.AnnotationTool(), 0);
    // A bare layer reports an inverted extent, with its minimum at 1e38 and its maximum at -1e38.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    layer.GetExtent(x1, x2, y1, y2);
    EXPECT_EQ(x1, 1e38);
    EXPECT_EQ(y1, 1e38);
    EXPECT_EQ(x2, -1e38);
    EXPECT_EQ(y2, -1e38);
    // On the base layer, both a press and a hit test reset HitPoint to -1.
    layer.HitPoint = 5;
    layer.MouseDown(mbLeft, {}, 1, 1);
    EXPECT_EQ(layer.HitPoint, -1);
    layer.HitPoint = 5;
    layer.HitTest({ssShift}, 1, 1);
    EXPECT_EQ(layer.HitPoint, -1);

    layer.SetUsesX2(true);
    EXPECT_TRUE(layer.UsesX2());
    EXPECT_FALSE(layer.UsesY2());
    layer.Selected = true;
    layer.ClearSelected();
    EXPECT_FALSE(layer.GetSelected());
}

TEST(GraphLayer, ModifiedReachesTheGraph)
{
    TGraph graph(nullptr, nullptr);
    auto *a = AddSeries(graph, 2);
    auto *b = AddSeries(graph, 2);
    a->SetModified(true);
    EXPECT_TRUE(graph.Modified);
    // Clearing the graph's flag clears the flag on every layer; a layer set to false afterwards
    // leaves the graph false.
    b->SetModified(true);
    graph.SetModified(false);
    EXPECT_FALSE(graph.Modified);
    EXPECT_FALSE(a->Modified);
    EXPECT_FALSE(b->Modified);
    a->SetModified(false);
    EXPECT_FALSE(graph.Modified);
}

TEST(GraphLayer, Palettes)
{
    TGraph graph(nullptr, nullptr);
    TLayer layer(&graph);
    struct Case
    {
        int palette, index, r, g, b;
    } cases[] = {
        {0, 0, 60, 60, 180},    {0, 19, 60, 60, 237},  {0, 20, 60, 60, 240},   {0, 79, 60, 237, 240},
        {0, 80, 60, 240, 240},  {0, 139, 60, 240, 63}, {0, 140, 50, 240, 60},  {0, 179, 245, 240, 60},
        {0, 180, 255, 240, 60}, {0, 239, 255, 63, 60}, {0, 240, 255, 60, 60},  {0, 255, 180, 60, 60},
        {1, 0, 255, 255, 255},  {1, 255, 0, 0, 0},     {2, 100, 255, 155, 155}, {3, 100, 155, 155, 255},
        {4, 100, 255, 255, 155}, {5, 100, 155, 255, 155}, {6, 100, 155, 255, 255}, {7, 100, 255, 155, 255},
    };
    for (const Case &c : cases) {
        layer.Palette = c.palette;
        EXPECT_EQ(layer.PaletteColor(c.index), RGBColor(c.r, c.g, c.b)) << c.palette << "/" << c.index;
    }
    // A palette number beyond the table gives black, and indexes -1 and 256 give white; -2 and -3
    // give the two fixed colours that LevelIndex returns for its marked values.
    layer.Palette = 8;
    EXPECT_EQ(layer.PaletteColor(10), clBlack);
    layer.Palette = 0;
    EXPECT_EQ(layer.PaletteColor(-1), clWhite);
    EXPECT_EQ(layer.PaletteColor(256), clWhite);
    EXPECT_EQ(layer.PaletteColor(-2), TColor(0x808001));
    EXPECT_EQ(layer.PaletteColor(-3), TColor(0x008081));
    layer.SkipZero = true;
    // SkipZero makes index 0 white in every palette.
    for (int p = 0; p < PaletteCount; ++p) {
        layer.Palette = p;
        EXPECT_EQ(layer.PaletteColor(0), clWhite) << p;
    }
    EXPECT_STREQ(PaletteNames[0], "Rainbow");
    EXPECT_STREQ(PaletteNames[7], "Fuchsia");
}

TEST(GraphLayer, LevelsAndLevelIndex)
{
    TGraph graph(nullptr, nullptr);
    TLayer layer(&graph);
    // With 0..7 there are eight levels, level i worth 8 - i, with colour indexes from 254 at i = 1
    // down by 35 to 9 at i = 8.
    layer.SetLevels(0, 7);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_DOUBLE_EQ(layer.GetLevelValue(i), 8 - i) << i;
        EXPECT_EQ(layer.GetLevelColorIndex(i), 289 - 35 * i) << i;
    }
    EXPECT_EQ(layer.CutOffHigh, 7);
    EXPECT_EQ(layer.CutOffLow, 0);
    struct Case
    {
        double value;
        int index;
    } cases[] = {{7, 254}, {0, 9}, {3.5, 132}, {8, -1}, {-1, 9}, {6.5, 236}, {1234321.0, -2}, {-1234321.0, -3},
                 {std::numeric_limits<double>::quiet_NaN(), -1}, {-std::numeric_limits<double>::infinity(), 9}};
    for (const Case &c : cases)
        EXPECT_EQ(layer.LevelIndex(c.value), c.index) << c.value;
    // CutAbove and CutBelow turn values outside the range into -1, the white index.
    layer.CutAbove = true;
    EXPECT_EQ(layer.LevelIndex(8), -1);
    layer.CutBelow = true;
    EXPECT_EQ(layer.LevelIndex(-1), -1);
    EXPECT_EQ(layer.PaletteColor(layer.LevelIndex(MissingValue)), TColor(0x808001));

    // Missing values keep their mark even inside the range.
    layer.SetLevels(0, 2000000);
    EXPECT_EQ(layer.LevelIndex(MissingValue), -2);
    // All levels equal: the index of level 2, the first the value reaches.
    layer.SetLevels(3, 3);
    // When all levels are equal, the value maps to 289 - 35 * 2 = 219.
    EXPECT_EQ(layer.LevelIndex(3), 219);
}

namespace {

// Records the sender that each popup handler receives, so the test can check which action called
// it.
class TClickLayer : public TLayer
{
public:
    using TLayer::TLayer;
    void OnDeleteClick(QObject *sender) override { DeleteSender = sender; }
    void OnPropertiesClick(QObject *sender) override { PropertiesSender = sender; }
    QObject *DeleteSender = nullptr;
    QObject *PropertiesSender = nullptr;
};

} // namespace

TEST(GraphLayer, PopupMenu)
{
    TGraph graph(nullptr, nullptr);
    TClickLayer layer(&graph);
    ASSERT_TRUE(layer.PopupMenu);
    const QList<QAction *> items = layer.PopupMenu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "&Delete");
    EXPECT_EQ(items[0]->objectName(), "miErase");
    EXPECT_EQ(items[1]->text(), "&Properties");
    EXPECT_EQ(items[1]->objectName(), "miProperties");
    for (QAction *item : items) {
        EXPECT_TRUE(item->isEnabled());
        EXPECT_FALSE(item->isChecked());
        EXPECT_TRUE(item->shortcut().isEmpty());
    }
    // Triggering an action calls only its own handler, and the sender passed in is the action
    // itself.
    items[0]->trigger();
    EXPECT_EQ(layer.DeleteSender, items[0]);
    EXPECT_EQ(layer.PropertiesSender, nullptr);
    items[1]->trigger();
    EXPECT_EQ(layer.PropertiesSender, items[1]);
}
