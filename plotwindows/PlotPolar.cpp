// PlotPolar: the polar tabulation of the Graphics page.
#include "plotwindows/PlotPolar.h"

#include "engine/NlxMain.h"
#include "engine/NlxPoint.h"
#include "platform/ShowInFront.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/PolarSeries.h"

#include "ui_PolarTee.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {
constexpr uint8_t DegreeUnit = 1;
} // namespace

TPlotOutcome PlotPolar(const TPlotPageValues &page, TPolarForm &window)
{
    TChart &chart = *window.Chart1();
    // The hourglass and, at the end, the progress back to 0; the polar
    // tabulation itself has no progress step.
    TTabulationRun run(page.Progress);
    // A break asked for before the run does not end it: the flag is cleared
    // once, here.
    BeginCalculation();
    const long double step = (page.ToX - page.FromX) / page.StepsX;
    const std::string text = WithoutBlanks(page.Input);

    auto series = std::make_unique<TPolarSeries>();
    series->PointerVisible = false;
    series->Circled = true;
    // A colour chosen with the page's "Color" button serves this series.
    series->AutoColor = page.SeriesColor == -1;
    if (!series->AutoColor)
        series->SeriesColor = page.SeriesColor;
    series->ColorEachPoint = false;
    series->CircleLabels = true;
    series->Title = page.Legend;
    const bool degrees = EngineState.CalcSettings.AngleUnit == DegreeUnit;
    TPointEvaluator points(text, false);
    for (int32_t i = 0; i <= page.StepsX; ++i) {
        const long double x = i * step + page.FromX;
        const TPointValue r = points.At(x);
        if (r.Failed)
            return PointFailure(r);
        const double angle = double(degrees ? x : x * 180 / std::numbers::pi_v<long double>);
        series->AddPolar(angle, double(r.Value), QString(), clTeeColor);
    }

    if (!page.Title.isEmpty())
        chart.Title.Text = QStringList{page.Title};
    chart.AddSeries(std::move(series));
    chart.LeftAxis.AutomaticMinimum = false;
    chart.LeftAxis.Minimum = 0;
    chart.LeftAxis.AutomaticMaximum = true;
    window.miView3DClick();
    chart.View.Elevation = window.Controls()->scbElev->value();
    chart.Repaint();
    ShowInFront(window);
    return {};
}
