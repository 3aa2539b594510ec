// Tests of the graph's own popup menu: which items exist, their names, and the commands a host offers.
#include "GraphTestLayers.h"

#include "graph/GraphHost.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace {

// A GraphHost that offers only the commands in its set and counts or records each call, so a test
// can tell which command reached the host and with what arguments.
class TestHost : public GraphHost
{
public:
    explicit TestHost(std::set<GraphHostCommand> offered) : Offered(std::move(offered)) {}
    // The set holds each command at most once, so count is 0 or 1; this is the only switch the
    // tests use to decide which host-backed items the graph enables.
    bool Offers(GraphHostCommand command) const override { return Offered.count(command) > 0; }
    void SaveImageAs() override { ++Saves; }
    void ShowProperties() override { ++PropertiesShown; }
    // Addresses are kept rather than copies so the test can check identity against the graph and
    // image it built; the rectangle is kept by value because it is compared with the plot
    // rectangle read before printing.
    void RunPrintDialog(TGraph &graph, QImage &image, const TRect &plotRect) override
    {
        PrintedGraph = &graph;
        PrintedImage = &image;
        PrintedPlotRect = plotRect;
    }

    std::set<GraphHostCommand> Offered;
    int Saves = 0;
    int PropertiesShown = 0;
    TGraph *PrintedGraph = nullptr;
    QImage *PrintedImage = nullptr;
    TRect PrintedPlotRect;
};

// "caption/name/enabled" for every item, in menu order.
QStringList menuItems(TGraph &graph, TPopupMenuItems items)
{
    // Rebuilding after each change makes the result reflect only the given set; an empty set
    // yields an empty list, with no stray separator.
    graph.PopupMenuItems = items;
    graph.BuildPopupMenu();
    QStringList list;
    // A separator is shown as "-" because it has no caption, while its object name and enabled
    // state are still listed.
    for (QAction *a : graph.PopupMenu->actions())
        list.append((a->isSeparator() ? QString("-") : a->text()) + '/' + a->objectName() + '/'
                    + (a->isEnabled() ? "on" : "off"));
    return list;
}

// The lookup is by object name among the menu's children; it returns nullptr if the current build
// lacks that item, so the menu must be built with it first.
QAction *item(TGraph &graph, const char *name)
{
    return graph.PopupMenu->findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace

TEST(GraphPopup, ItemsFollowPopupMenuItems)
{
    QImage image(40, 30, QImage::Format_RGB32);
    TestHost host({GraphHostCommand::SaveImageAs, GraphHostCommand::ShowProperties});
    TGraph graph(&host, &image);
    EXPECT_EQ(graph.PopupMenu->actions().size(), 1); // built at creation: Properties alone

    EXPECT_EQ(menuItems(graph, {piProperties}).join('|'), "&Properties/miPropertiesGraph/on");
    EXPECT_EQ(menuItems(graph, {}).join('|'), "");
    EXPECT_EQ(menuItems(graph, {piCopyToClipboard, piPrint, piProperties}).join('|'),
              "&Copy to Clipboard/miCopyToClipboardGraph/on|&Print/miPrintGraph/off|-/miGraphN1/on|"
              "&Properties/miPropertiesGraph/on");
    // Items come out in the menu's fixed order whatever the set's order: Help precedes Zoom Out
    // here.
    EXPECT_EQ(menuItems(graph, {piZoomOut, piHelp}).join('|'), "&Help/miHelpGraph/on|&Zoom Out/miZoomOutGraph/on");
    EXPECT_EQ(menuItems(graph, TPopupMenuItems::FromBits(0x7F)).join('|'),
              "&Copy to Clipboard/miCopyToClipboardGraph/on|&Save As.../miSaveAsGraph/on|&Print/miPrintGraph/off|"
              "&Help/miHelpGraph/on|&Zoom In/miZoomInGraph/on|&Zoom Out/miZoomOutGraph/on|-/miGraphN1/on|"
              "&Properties/miPropertiesGraph/on");
    // Items are not left checked and carry no shortcuts; keyboard access comes only from the &
    // accelerators in the captions.
    for (QAction *a : graph.PopupMenu->actions()) {
        EXPECT_FALSE(a->isChecked());
        EXPECT_TRUE(a->shortcut().isEmpty());
    }
}

TEST(GraphPopup, DefaultHostOffersNothing)
{
    // With no host and no image, the host-backed items and Copy are disabled, while Help and the
    // zoom items stay enabled.
    TGraph graph(nullptr, nullptr);
    EXPECT_EQ(menuItems(graph, TPopupMenuItems::FromBits(0x7F)).join('|'),
              "&Copy to Clipboard/miCopyToClipboardGraph/off|&Save As.../miSaveAsGraph/off|&Print/miPrintGraph/off|"
              "&Help/miHelpGraph/on|&Zoom In/miZoomInGraph/on|&Zoom Out/miZoomOutGraph/on|-/miGraphN1/on|"
              "&Properties/miPropertiesGraph/off");
    // The default host's hooks return empty results, so the graph ends up with no annotation
    // layer.
    GraphHost &host = DefaultGraphHost();
    EXPECT_EQ(host.CreateAnnotationLayer(graph), nullptr);
    EXPECT_FALSE(host.RunSeriesImport(nullptr));
    EXPECT_TRUE(host.OwnerAndName().isEmpty());
    EXPECT_EQ(graph.Annotation, nullptr);
}

TEST(GraphPopup, CommandsReachTheHost)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    TestHost host({GraphHostCommand::SaveImageAs, GraphHostCommand::ShowProperties, GraphHostCommand::Print});
    TGraph graph(&host, &image);
    graph.PlotRect = {5, 6, 30, 20};
    graph.PopupMenuItems = TPopupMenuItems::FromBits(0x7F);
    graph.BuildPopupMenu();

    item(graph, "miSaveAsGraph")->trigger();
    EXPECT_EQ(host.Saves, 1);
    item(graph, "miPropertiesGraph")->trigger();
    EXPECT_EQ(host.PropertiesShown, 1);
    ASSERT_TRUE(item(graph, "miPrintGraph")->isEnabled());
    const TRect plot = graph.PlotRect; // printing then lays the screen out again
    item(graph, "miPrintGraph")->trigger();
    EXPECT_EQ(host.PrintedGraph, &graph);
    EXPECT_EQ(host.PrintedImage, &image);
    // Print receives the plot rectangle as it stood before the trigger.
    EXPECT_EQ(host.PrintedPlotRect, plot);

    // What the canvas drew is on the clipboard.
    graph.GetCanvas()->SetBrushColor(clRed);
    // The canvas draws into the image given to the constructor: the 10 by 10 red square covers
    // pixel (2, 2) but not (20, 20), which keeps the green fill.
    graph.GetCanvas()->FillRect(0, 0, 10, 10);
    item(graph, "miCopyToClipboardGraph")->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), image.size());
    EXPECT_EQ(copied.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(copied.pixelColor(20, 20), QColor(Qt::green));
}

namespace {

// Records which graph asked and returns a fresh layer; the graph constructor makes this call, and
// the graph keeps the result in its Annotation pointer.
class AnnotatingHost : public GraphHost
{
public:
    TLayer *CreateAnnotationLayer(TGraph &graph) override
    {
        Asked = &graph;
        return new TLayer(&graph);
    }
    TGraph *Asked = nullptr;
};

} // namespace

TEST(GraphPopup, TheHostCreatesTheAnnotationLayer)
{
    AnnotatingHost host;
    TGraph graph(&host, nullptr);
    EXPECT_EQ(host.Asked, &graph);
    ASSERT_NE(graph.Annotation, nullptr);
    // The annotation layer is held apart from the ordinary layer list.
    EXPECT_EQ(graph.IndexOfLayer(graph.Annotation.get()), -1); // not in the layer list
}

TEST(GraphPopup, AUserPicksAnItem)
{
    TestHost host({GraphHostCommand::SaveImageAs, GraphHostCommand::ShowProperties});
    TGraph graph(&host, nullptr);
    graph.PopupMenuItems = {piSaveAs, piPrint, piZoomIn, piProperties};
    graph.BuildPopupMenu();
    QMenu &menu = *graph.PopupMenu;
    menu.popup(QPoint(10, 10));
    // Clicks are only sent once the menu window is exposed, otherwise they could miss it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    // A disabled item does nothing when clicked; the menu stays open.
    QAction *print = item(graph, "miPrintGraph");
    // Clicking the centre of the item's geometry hits that item and no other.
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(print).center());
    EXPECT_TRUE(menu.isVisible());

    QAction *properties = item(graph, "miPropertiesGraph");
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(properties).center());
    EXPECT_EQ(host.PropertiesShown, 1);
    EXPECT_FALSE(menu.isVisible());

    // By keyboard: the accelerator of "&Save As...".
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // Clicking Properties closed the menu, so it was popped up again; S matches the accelerator of
    // Save As, which triggers it.
    QTest::keyClick(&menu, Qt::Key_S);
    EXPECT_EQ(host.Saves, 1);
}
