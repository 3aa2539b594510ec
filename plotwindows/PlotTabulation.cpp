// PlotTabulation: the f(x) and f(x,y) tabulations of the main window's expression into the plot windows.

#include "plotwindows/PlotTabulation.h"

#include <QApplication>

#include "engine/NlxMain.h"
#include "engine/NlxPoint.h"
#include "graph/GraphContours.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "platform/Cursors.h"
#include "platform/ShowInFront.h"
#include "platform/Text.h"
#include "plot/Plot.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"

namespace {

// Line and Point.
constexpr uint8_t LineAndPointStyle = 3;
// The longest legend text of a contour.
constexpr int MaxLegendText = 255;

} // namespace

TPlotOutcome TabulateFx(const TPlotPageValues &page, TfmPlot2D &window)
{
    // A break asked for before the run does not end it: the flag is cleared
    // once, here.
    BeginCalculation();
    TTabulationRun run(page.Progress);
    TPlot &chart = *window.Chart;
    TGraph &graph = *chart.Graph();

    const TColor color = page.SeriesColor != -1 ? page.SeriesColor : graph.NewSeriesColor();
    auto *series = new TSeries(&graph, color, LineAndPointStyle, page.Legend);
    series->SetMarkerStyle(static_cast<uint8_t>(graph.NextFreeMarkerStyle()));
    series->SetMarkerFillColor(color);
    chart.YAxis->SetName(page.YName);
    chart.XAxis->SetName(page.XName);
    chart.Title->SetText(page.Title);

    const long double a = page.FromX;
    const int32_t n = page.StepsX;
    const long double step = (page.ToX - a) / n;
    const std::string text = WithoutBlanks(page.Input);
    graph.AddLayer(series);
    series->Name = QStringLiteral("f(") + Text::fromExpression(text) + QStringLiteral(")");
    series->MarkerStep = n / 20;

    // The series goes by identity: the user may have deleted it, or layers
    // after it, while messages went through.
    auto removeSeries = [&graph, series] {
        const int32_t index = graph.IndexOfLayer(series);
        if (index < 0)
            return false;
        graph.DeleteLayer(index);
        delete series;
        return true;
    };

    TPointEvaluator points(text, false);
    long double x = a;
    for (int32_t i = 1; i <= n + 1; ++i) {
        // X is the point's while messages go through, even if the run ends there.
        SetTabulationX(x);
        run.Done(i, n + 1);
        PumpMessages();
        if (graph.IndexOfLayer(series) < 0)
            return {TPlotResult::Abandoned};
        const TPointValue y = points.At(x);
        if (y.Failed) {
            removeSeries();
            return PointFailure(y);
        }
        TGraphData *point = series->AddPoint(color, QString(), double(x), double(y.Value));
        point->Marker->FillColor = color;
        x = i * step + a;
    }
    // Past the last point, where the next one would be.
    SetTabulationX(x);

    auto *entry = new TLineLegend(&graph);
    series->UpdateLegendEntry(entry);
    chart.Legend->AddEntry(entry);
    chart.Title->SetText(page.Title);
    ShowInFront(window);
    chart.Redraw();
    return {};
}

TPlotOutcome TabulateFxy(const TPlotPageValues &page, bool shaded, TfmContourPlot &window, TPlotGrid &grid)
{
    TPlot &chart = *window.Chart;
    TGraph &graph = *chart.Graph();
    TTabulationRun run(page.Progress);
    chart.SetExaggerate(page.Exaggerate);
    chart.YAxis->SetName(page.YName);
    chart.XAxis->SetName(page.XName);
    chart.Title->SetText(page.ComplexMode ? QStringLiteral("|") + page.Title + QStringLiteral("|") : page.Title);

    const long double x1 = page.FromX;
    const long double y1 = page.FromY;
    const int32_t n = page.StepsX;
    const int32_t m = page.StepsY;
    const long double dx = (page.ToX - x1) / n;
    const long double dy = (page.ToY - y1) / m;
    for (TPlotAxis *axis : {chart.XAxis.get(), chart.YAxis.get()}) {
        axis->SetAutoMin(false);
        axis->SetAutoMax(false);
    }
    chart.XAxis->SetMinimum(double(x1));
    chart.XAxis->SetMaximum(double(page.ToX));
    chart.YAxis->SetMinimum(double(y1));
    chart.YAxis->SetMaximum(double(page.ToY));
    chart.SetClipMarkers(false);

    grid.Free();
    grid.X = std::make_unique<GraphMatrix::TVector>(n + 1);
    grid.Y = std::make_unique<GraphMatrix::TVector>(m + 1);
    grid.Z = std::make_unique<GraphMatrix::TMatrix>(n + 1, m + 1);

    const std::string expression = WithoutBlanks(page.Input);
    // The engine's expression: the page shows it as f(...) when a plot kind
    // is chosen next (complex points may leave a literal's part there).
    EngineState.ExpressionText = expression;
    // The old contour goes with the plot's layers.
    chart.ClearAll();
    window.CurrentContour = nullptr;
    const std::string text = page.ComplexMode ? "abs(" + expression + ")" : expression;
    const long long cells = (long long)(n + 1) * (m + 1);
    TPointEvaluator points(text, page.ComplexMode);
    for (int32_t i = 1; i <= n + 1; ++i) {
        const long double x = (i - 1) * dx + x1;
        grid.X->SetValue(i, double(x));
        for (int32_t j = 1; j <= m + 1; ++j) {
            const long double y = (j - 1) * dy + y1;
            grid.Y->SetValue(j, double(y));
            const TPointValue v = points.At(x, y);
            grid.Z->SetValue(i, j, double(v.Value));
            run.Done((long long)(i - 1) * (m + 1) + j, cells);
            if (v.Failed) {
                grid.Free();
                return GridPointFailure(v);
            }
        }
    }

    ShowInFront(window);
    QApplication::processEvents();
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    // The zero level kept: SkipZero off.
    auto *contour = new TContour(&graph, *grid.X, *grid.Y, *grid.Z, shaded ? 1 : page.ContourCount, shaded, false);
    if (!shaded)
        contour->Name = Text::fromExpression(page.Input);
    window.CurrentContour = contour;
    chart.AddContour(contour);
    TColorLegend &colorLegend = *graph.ColorLegends[0];
    colorLegend.Style = lsBottom;
    colorLegend.Layer = contour;
    if (shaded) {
        window.setWindowTitle(QStringLiteral("Color Shade f(x,y)"));
        window.ShowEditControls(false);
    } else {
        window.setWindowTitle(QStringLiteral("Contour Plot f(x,y)"));
        graph.Legend->AddEntry(new TContourLegend(&graph, contour->Name.left(MaxLegendText)));
        window.ShowEditControls(true);
        if (contour->ColorByLevel)
            chart.ColorLegend->SetVisible(true);
    }
    window.ShadeMode = shaded;
    chart.Redraw();
    return {};
}
