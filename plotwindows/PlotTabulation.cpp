// PlotTabulation: the f(x) and f(x,y) tabulations of the main window's expression into the plot windows.

#include "plotwindows/PlotTabulation.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

#include "engine/CompMain.h"
#include "engine/Functions.h"
#include "engine/NlxMain.h"
#include "graph/GraphContours.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "platform/Cursors.h"
#include "platform/Text.h"
#include "plot/Plot.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"

namespace {

constexpr int SlotX = 1;
constexpr int SlotY = 2;
// Line and Point.
constexpr uint8_t LineAndPointStyle = 3;
// The longest legend text of a contour.
constexpr int MaxLegendText = 255;

QString WithoutBlanks(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

void SetVariable(int slot, long double value)
{
    EngineState.PredefinedVariables[size_t(slot)].Value = value;
}

// A value the engine returned without recording an error must still be a
// number a plot can place.
void RejectNonFinite(long double value)
{
    TCalcErrorState &e = EngineState.CalcErrorState;
    if (!e.ErrorFlag && !std::isfinite(value)) {
        e.ErrorFlag = true;
        e.ErrorCode = CalcErrorCode::Overflow;
        e.ErrorPosition = 1;
        e.ErrorLength = 1;
    }
}

// One value of the grid: the real engine, or in complex mode the modulus
// through the complex engine, whose error moves onto the blank-free input
// (out of the "abs(" wrapper).
long double EvaluatePoint(bool complexMode, const std::string &text, int32_t inputLength)
{
    ClearReferencedVariables();
    EngineState.CalcSettings.ArgumentDepth = 0;
    long double value = 0;
    if (!complexMode) {
        value = EvaluateExpression(text);
    } else {
        bool failed = false;
        int32_t position = 0;
        int32_t length = 0;
        TComplexNumber z = ComplexZero;
        EvaluateComplexExpression(text, failed, position, z, length);
        value = z.X;
        if (failed) {
            TCalcErrorState &e = EngineState.CalcErrorState;
            e.ErrorFlag = true;
            const int32_t last = std::max(1, inputLength);
            e.ErrorPosition = std::clamp(position - 4, 1, last);
            e.ErrorLength = std::clamp(length, 1, last - e.ErrorPosition + 1);
        }
    }
    ClearRememberedExpression();
    RejectNonFinite(value);
    return value;
}

} // namespace

TTabulationResult TabulateFx(const TPlotPageValues &page, TfmPlot2D &window, const TPlotProgress &progress)
{
    TCalcSettings &settings = EngineState.CalcSettings;
    TCalcErrorState &e = EngineState.CalcErrorState;
    settings.BreakFlag = false;
    e.ErrorFlag = false;
    TPlot &chart = *window.Chart;
    TGraph &graph = *chart.Graph();

    const TColor color = page.SeriesColor != -1 ? page.SeriesColor : graph.NewSeriesColor();
    auto *series = new TSeries(&graph, color, LineAndPointStyle, page.Legend);
    series->SetMarkerStyle(static_cast<uint8_t>(graph.NextFreeMarkerStyle()));
    series->SetMarkerFillColor(color);
    chart.YAxis->SetName(page.YAxisName);
    chart.XAxis->SetName(page.XAxisName);
    chart.Title->SetText(page.Title);

    const long double a = page.FromX;
    const int32_t n = page.StepsX;
    const long double step = (page.ToX - a) / n;
    const QString expression = WithoutBlanks(page.Input);
    const std::string text = Text::toAnsi(expression);
    graph.AddLayer(series);
    series->Name = QStringLiteral("f(") + expression + QStringLiteral(")");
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

    long double x = a;
    for (int32_t i = 1; i <= n + 1; ++i) {
        SetVariable(SlotX, x);
        progress(static_cast<int>(std::lround(i * 100.0 / (n + 1))));
        PumpMessages();
        if (graph.IndexOfLayer(series) < 0)
            return TTabulationResult::Abandoned;
        e.ErrorFlag = false;
        ClearReferencedVariables();
        settings.ArgumentDepth = 0;
        const long double y = EvaluateExpression(text);
        ClearRememberedExpression();
        RejectNonFinite(y);
        if (e.ErrorFlag) {
            removeSeries();
            return TTabulationResult::Failed;
        }
        TGraphData *point = series->AddPoint(color, QString(), double(x), double(y));
        point->Marker->FillColor = color;
        x = i * step + a;
    }
    SetVariable(SlotX, x);

    auto *entry = new TLineLegend(&graph);
    series->UpdateLegendEntry(entry);
    chart.Legend->AddEntry(entry);
    chart.Title->SetText(page.Title);
    window.show();
    window.raise();
    chart.Redraw();
    return TTabulationResult::Done;
}

TTabulationResult TabulateFxy(const TPlotPageValues &page, bool shaded, TfmContourPlot &window, TPlotGrid &grid,
                              const TPlotProgress &progress)
{
    TCalcErrorState &e = EngineState.CalcErrorState;
    TPlot &chart = *window.Chart;
    TGraph &graph = *chart.Graph();
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    chart.SetExaggerate(page.Exaggerate);
    chart.YAxis->SetName(page.YAxisName);
    chart.XAxis->SetName(page.XAxisName);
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

    const QString expression = WithoutBlanks(page.Input);
    EngineState.ExpressionText = Text::toAnsi(expression);
    // The old contour goes with the plot's layers.
    chart.ClearAll();
    window.CurrentContour = nullptr;
    const std::string text = Text::toAnsi(page.ComplexMode ? QStringLiteral("abs(") + expression + QStringLiteral(")")
                                                           : expression);
    const int32_t inputLength = static_cast<int32_t>(expression.size());
    e.ErrorFlag = false;
    const double cells = double(n + 1) * double(m + 1);
    for (int32_t i = 1; i <= n + 1; ++i) {
        const long double x = (i - 1) * dx + x1;
        SetVariable(SlotX, x);
        grid.X->SetValue(i, double(x));
        for (int32_t j = 1; j <= m + 1; ++j) {
            const long double y = (j - 1) * dy + y1;
            SetVariable(SlotY, y);
            grid.Y->SetValue(j, double(y));
            const long double v = EvaluatePoint(page.ComplexMode, text, inputLength);
            grid.Z->SetValue(i, j, double(v));
            progress(static_cast<int>(std::lround(((i - 1) * double(m + 1) + j) * 100.0 / cells)));
            if (e.ErrorFlag) {
                grid.Free();
                // The real engine's text is the one the error's position
                // refers to, also after a complex evaluation.
                EngineState.ExpressionText = Text::toAnsi(expression);
                Cursors::SetScreenCursor(Cursors::crDefault);
                return TTabulationResult::Failed;
            }
        }
    }

    window.show();
    window.raise();
    QApplication::processEvents();
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    auto *contour = new TContour(&graph, *grid.X, *grid.Y, *grid.Z, shaded ? 1 : page.ContourCount, shaded, true);
    if (!shaded)
        contour->Name = page.Input;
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
    Cursors::SetScreenCursor(Cursors::crDefault);
    return TTabulationResult::Done;
}
