// The surface window's axis labels on a fine grid: none runs into its neighbour, the first and the last stay.
#include "PlotWindowTestSupport.h"

#include "engine/NlxMain.h"
#include "platform/RecordingCanvas.h"
#include "plotwindows/PlotSurface.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/Chart.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The boxes of the labels written with the texts of `texts`, in the order
// written: the recorded text outputs with the alignment in force.
std::vector<QRect> writtenBoxes(const QStringList &calls, const QSet<QString> &texts, TCanvas &measure)
{
    static const QRegularExpression align(QStringLiteral("^TextAlign (\\d+)$"));
    static const QRegularExpression out(QStringLiteral("^TextOut (-?\\d+),(-?\\d+) (.*)$"));
    uint32_t flags = TA_LEFT | TA_TOP;
    std::vector<QRect> boxes;
    for (const QString &call : calls) {
        if (const auto m = align.match(call); m.hasMatch())
            flags = m.captured(1).toUInt();
        const auto m = out.match(call);
        if (!m.hasMatch() || !texts.contains(m.captured(3)))
            continue;
        const int w = measure.TextWidth(m.captured(3)), h = measure.TextHeight(m.captured(3));
        int x = m.captured(1).toInt();
        if ((flags & TA_CENTER) == TA_CENTER)
            x -= w / 2;
        else if ((flags & TA_RIGHT) == TA_RIGHT)
            x -= w;
        boxes.emplace_back(x, m.captured(2).toInt(), w, h);
    }
    return boxes;
}

} // namespace

// 999 steps in X: the bottom axis' labels read "-7.997998" and the like,
// seven digits each, far wider than their spacing.
TEST(SurfaceAxisLabels, FineGridLabelsKeepApartWithTheFirstAndTheLast)
{
    ResetEngineState();
    TfmSurfaceTee window;
    TPlotPageValues page;
    page.Input = "sin(X)*cos(Y)";
    page.XName = QStringLiteral("X");
    page.FromX = -10;
    page.ToX = 10;
    page.FromY = -5;
    page.ToY = 5;
    page.StepsX = 999;
    page.StepsY = 99;
    ASSERT_TRUE(PlotSurface(page, window).Ok());
    TChart &chart = *window.Chart();
    TRecordingCanvas canvas;
    const std::optional<TChartProjection> drawn = chart.Draw(canvas, QRect(0, 0, 640, 480));
    canvas.SetFont(chart.BottomAxis.LabelsFont);
    // The bottom axis as drawn: its length on the picture gives its labels.
    ASSERT_TRUE(drawn.has_value());
    const TChartProjection &projection = *drawn;
    const double d = projection.Depth();
    const QPoint from = projection.ToPixel(-1, -1, -d), to = projection.ToPixel(1, -1, -d);
    const std::vector<double> values =
        chart.AxisLabelValues(chart.BottomAxis, int(std::hypot(to.x() - from.x(), to.y() - from.y())));
    QSet<QString> texts;
    for (int n = 1; n <= 1000; ++n)
        texts.insert(chart.AxisLabelText(chart.BottomAxis, n));
    ASSERT_GE(values.size(), 5u);
    EXPECT_GE(chart.AxisLabelText(chart.BottomAxis, values[1]).size(), 9) << "a long label";
    const std::vector<QRect> boxes = writtenBoxes(canvas.Calls(), texts, canvas);
    ASSERT_GE(boxes.size(), 3u) << "labels between the ends are written where they fit";
    ASSERT_LT(boxes.size(), values.size()) << "no label was left out";
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "labels " << i << " and " << j << " run together";
    const QStringList written = canvas.Calls().filter(QStringLiteral("TextOut "));
    for (double end : {values.front(), values.back()}) {
        const QString text = chart.AxisLabelText(chart.BottomAxis, end);
        EXPECT_EQ(written.filter(QRegularExpression(QStringLiteral("^TextOut \\S+ %1$").arg(QRegularExpression::escape(text)))).size(), 1)
            << text.toStdString();
    }
    ResetEngineState();
}
