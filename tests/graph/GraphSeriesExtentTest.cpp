// The extent a series keeps as its points come and go is the extent a scan of
// its points gives, after every kind of change: points added, read from a
// layer file, deleted by gesture, dragged, cleared; styles and layers that
// change how the ends count.
#include "GraphSeriesTestSupport.h"

#include "graph/GraphLayerText.h"
#include "platform/MessageDlg.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Extent
{
    double xMin, xMax, yMin, yMax;
};

// The extent by going through the points as the series' extent is defined:
// both ends of every point's segment, the last y left out for steps; a
// single value widened when the series is the graph's only layer; bars
// reach 0 on a linear axis. Values compared in point order, so a NaN never
// counts and the first of two zeros stays.
Extent scanned(TSeries &s)
{
    Extent e{1e38, -1e38, 1e38, -1e38};
    auto take = [](double &min, double &max, double v) {
        if (v < min)
            min = v;
        if (max < v)
            max = v;
    };
    const size_t n = s.Points.size();
    for (size_t i = 0; i < n; ++i) {
        const TGraphData &p = *s.Points[i];
        take(e.xMin, e.xMax, p.PrevX);
        take(e.xMin, e.xMax, p.X);
        if (s.Style == ssPiecewiseConstant && i + 1 == n)
            continue;
        take(e.yMin, e.yMax, p.PrevY);
        take(e.yMin, e.yMax, p.Y);
    }
    if (n > 0 && e.yMin > e.yMax)
        e.yMin = e.yMax = s.Points.back()->Y;
    auto single = [](double &min, double &max, double zeroMax) {
        if (min != max)
            return;
        const double v = min;
        min = v == 0 ? -0.1 : v - std::fabs(v) / 10;
        max = v == 0 ? zeroMax : v + std::fabs(v) / 10;
    };
    if (n > 0 && s.Graph->LayerCount() == 1) {
        single(e.xMin, e.xMax, 0.1);
        single(e.yMin, e.yMax, 1);
    }
    if ((s.Style == ssBar || s.Style == ssZOrderBar) && !s.Graph->YAxis->Log) {
        if (e.yMin < 0 && e.yMax < 0)
            e.yMax = 0;
        if (e.yMin > 0 && e.yMax > 0)
            e.yMin = 0;
    }
    return e;
}

Extent kept(TSeries &s)
{
    Extent e{};
    s.GetExtent(e.xMin, e.xMax, e.yMin, e.yMax);
    return e;
}

// Equal to the bit: a zero keeps its sign.
bool same(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

class SeriesExtent : public RecordedGraph
{
protected:
    // The pixel of a world point on the fixture's window (held near the
    // window for values far away or not numbers).
    static QPoint px(double x, double y)
    {
        auto pixel = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -1e6, 1e6)) : 0; };
        return QPoint(pixel(x * 100), pixel(300 - y * 100));
    }

    void expectScanned(TSeries &s, const std::string &when)
    {
        const Extent k = kept(s), f = scanned(s);
        EXPECT_TRUE(same(k.xMin, f.xMin) && same(k.xMax, f.xMax) && same(k.yMin, f.yMin) && same(k.yMax, f.yMax))
            << when << ": kept " << k.xMin << ".." << k.xMax << ", " << k.yMin << ".." << k.yMax << "; scanned "
            << f.xMin << ".." << f.xMax << ", " << f.yMin << ".." << f.yMax;
    }

    // The point at the index goes as the delete gesture takes it.
    void deleteByGesture(TSeries &s, int32_t index)
    {
        s.PointsDeletable = true;
        s.HitPoint = index;
        drawOnRecording();
        s.OnDeleteClick(nullptr);
        drawOnRecording();
    }

    // The point at the index is dragged to the pixel row of y as the user
    // does it: a right press on the point, Edit in its popup (the point
    // takes the press's row), a move with the button held, the release.
    void drag(TSeries &s, int32_t index, double y)
    {
        drawOnRecording();
        SetTransform(graph, TRect{0, 0, 400, 300}, TRealRect{0, 0, 4, 3});
        const TGraphData &point = *s.Points[size_t(index)];
        const QPoint at = px(point.X, point.Y);
        s.MouseDown(mbRight, {ssRight}, at.x(), at.y());
        s.PopupMenu->hide();
        s.HitPoint = index;
        s.BeginEdit(s.PopupMenu->findChild<QAction *>(QStringLiteral("miEdit")));
        s.MovePoint(at.x(), px(0, y).y());
        s.MouseUp(mbLeft, {}, 0, 0);
        drawOnRecording();
    }

    // The zero a drag to the bottom row gives.
    double draggedZero()
    {
        SetTransform(graph, TRect{0, 0, 400, 300}, TRealRect{0, 0, 4, 3});
        return graph.ScreenToY(px(0, 0).y());
    }
};

} // namespace

TEST_F(SeriesExtent, TheKeptExtentIsTheScannedOneAfterEveryChange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Step
    {
        const char *what;
        std::function<void(TSeries &)> change;
    };
    const std::vector<Step> steps = {
        {"points added", [](TSeries &s) {
             for (auto [x, y] : {std::pair{1.0, 2.0}, {3.0, -1.0}, {2.0, 5.0}, {0.5, 1.0}, {2.5, 0.25}})
                 s.AddPoint(0, QString(), x, y);
         }},
        {"a NaN, a larger value than any before", [&](TSeries &s) {
             s.AddPoint(0, QString(), nan, 7);
             s.AddPoint(0, QString(), 1.5, nan);
             s.AddPoint(0, QString(), 4, 1);
         }},
        {"a point strictly inside deleted", [this](TSeries &s) { deleteByGesture(s, 4); }},
        {"the point of the y maximum deleted", [this](TSeries &s) { deleteByGesture(s, 2); }},
        {"the first point deleted", [this](TSeries &s) { deleteByGesture(s, 0); }},
        {"the last point deleted", [this](TSeries &s) { deleteByGesture(s, s.ItemCount() - 1); }},
        {"an inner point dragged inside", [this](TSeries &s) { drag(s, 2, 1.5); }},
        {"an inner point dragged above all", [this](TSeries &s) { drag(s, 1, 2.9); }},
        {"the point of the y maximum dragged down", [this](TSeries &s) { drag(s, 1, 0.5); }},
        {"the first point dragged", [this](TSeries &s) { drag(s, 0, 2.75); }},
        {"the last point dragged", [this](TSeries &s) { drag(s, s.ItemCount() - 1, 0.05); }},
        {"zeros of both signs", [](TSeries &s) {
             s.Clear();
             s.AddPoint(0, QString(), 0.0, 0.0);
             s.AddPoint(0, QString(), -0.0, -0.0);
             s.AddPoint(0, QString(), 1, 1);
             s.AddPoint(0, QString(), -0.0, 0.5);
         }},
        {"a zero deleted", [this](TSeries &s) { deleteByGesture(s, 0); }},
        {"the other zero dragged in before the first", [this](TSeries &s) {
             // The y range's bottom is the zero of point 6; the drag puts the
             // other zero at point 3, whose segments and neighbours hold no
             // end of either range.
             s.Clear();
             const double zero = draggedZero();
             for (auto [x, y] : {std::pair{0.0, 1.0}, {1.0, 1.0}, {2.0, 1.0}, {3.0, 0.5}, {4.0, 1.0}, {5.0, 2.0},
                                 {6.0, -zero}, {7.0, 1.0}})
                 s.AddPoint(0, QString(), x, y);
             ASSERT_EQ(std::signbit(kept(s).yMin), std::signbit(-zero));
             drag(s, 3, 0);
         }},
        {"values beyond the empty ends", [](TSeries &s) {
             s.AddPoint(0, QString(), 1e300, -1e300);
             s.AddPoint(0, QString(), 2e38, 5);
         }},
        {"cleared", [](TSeries &s) { s.Clear(); }},
        {"one point", [](TSeries &s) { s.AddPoint(0, QString(), 3, 0); }},
        {"the only point deleted", [this](TSeries &s) { deleteByGesture(s, 0); }},
        {"points added after", [](TSeries &s) {
             s.SetVisible(true);
             for (int i = 0; i < 40; ++i)
                 s.AddPoint(0, QString(), 2 + 1.9 * std::sin(i), 1.5 + std::cos(i * 0.7));
         }},
        // Points and neighbours away from every end.
        {"an inner point dragged above all", [this](TSeries &s) { drag(s, 20, 2.95); }},
        {"an inner point dragged below all", [this](TSeries &s) { drag(s, 30, 0.1); }},
        {"an inner point deleted", [this](TSeries &s) { deleteByGesture(s, 10); }},
        {"another layer in the graph", [this](TSeries &) {
             graph.AddLayer(new TSeries(&graph, clBlue, ssLine, QStringLiteral("other")));
         }},
    };
    for (uint8_t style : {ssLine, ssPiecewiseConstant, ssBar}) {
        SCOPED_TRACE(SeriesStyleName(style).toStdString());
        graph.Clear();
        TSeries &s = *add(style, {});
        for (const Step &step : steps) {
            step.change(s);
            expectScanned(s, step.what);
        }
        // How the ends count changes with the style.
        for (uint8_t other : {ssPiecewiseConstant, ssBar, ssLine}) {
            s.SetStyle(other);
            expectScanned(s, "style " + SeriesStyleName(other).toStdString());
        }
    }
}

// A series read from a layer file keeps the extent of its points as they
// were written, segment ends included.
TEST_F(SeriesExtent, ASeriesReadFromALayerFileKeepsTheScannedExtent)
{
    TSeries &s = *add(ssLine, {{1, 1}, {2, 4}, {3, -2}, {5, 0.5}});
    deleteByGesture(s, 1); // point 2 keeps its segment from point 0
    TLayerTextFile file;
    SaveLayersToText(graph, file);
    for (bool alone : {true, false}) {
        TGraph loaded(nullptr, nullptr);
        if (!alone)
            loaded.AddLayer(new TSeries(&loaded, clBlue, ssLine, QStringLiteral("before")));
        MessageDlgScript boxes;
        boxes.answerAlways(mrOK);
        TLayerTextFile read(file.Content());
        loaded.LoadFromText(read);
        auto *copy = dynamic_cast<TSeries *>(loaded.GetLayer(loaded.LayerCount() - 1));
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->ItemCount(), 3);
        expectScanned(*copy, alone ? "read alone" : "read after another layer");
        const Extent e = kept(*copy);
        EXPECT_EQ(e.yMax, 1) << "the deleted point's y is gone";
    }
}
