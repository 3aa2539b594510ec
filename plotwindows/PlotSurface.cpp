// PlotSurface: the surface tabulation of the Graphics page.
#include "plotwindows/PlotSurface.h"

#include "engine/NlxPoint.h"
#include "platform/MessageDlg.h"
#include "platform/ShowInFront.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/SurfaceSeries.h"

#include <cmath>
#include <vector>

namespace {

struct GridPoint
{
    double X, Y, Z;
};

} // namespace

TPlotOutcome PlotSurface(const TPlotPageValues &page, TfmSurfaceTee &window)
{
    const long long columns = (long long)page.StepsX + 1;
    const long long rows = (long long)page.StepsY + 1;
    if (columns * rows > MaxSurfacePoints) {
        MessageDlg(QStringLiteral("The grid of %1 x %2 points is too large").arg(columns).arg(rows), mtError, {mbOK});
        return {TPlotResult::Refused};
    }
    TTabulationRun run(page.Progress);
    const std::string shown = page.ComplexMode ? "abs(" + page.Input + ")" : page.Input;
    const std::string text = WithoutBlanks(shown);
    window.close();

    const long double dx = (page.ToX - page.FromX) / page.StepsX;
    const long double dy = (page.ToY - page.FromY) / page.StepsY;
    // Filled aside, so a failure leaves the surface shown before.
    std::vector<GridPoint> points;
    points.reserve(std::size_t(columns * rows));
    const long long total = columns * rows;
    TPointEvaluator evaluator(text, page.ComplexMode);
    for (long long i = 1; i <= columns; ++i) {
        const long double x = (i - 1) * dx + page.FromX;
        for (long long j = 1; j <= rows; ++j) {
            const TPointValue v = evaluator.At(x, (j - 1) * dy + page.FromY);
            if (v.Failed)
                return GridPointFailure(v);
            points.push_back({double(i), double(v.Value), double(j)});
            run.Done((i - 1) * rows + j, total);
        }
    }

    TChart &chart = *window.Chart();
    chart.Title.Text = QStringList{page.ComplexMode ? QStringLiteral("|") + page.Legend + QStringLiteral("|")
                                                    : page.Legend};
    chart.Title.Visible = true;
    chart.BottomAxis.Title = page.XName;
    chart.BottomAxis.LabelsVisible = true;
    // These two count the grid's columns and rows: a range fixed on the last
    // grid would cut another grid anywhere.
    chart.BottomAxis.SetAutomatic(true);
    chart.DepthAxis.SetAutomatic(true);
    chart.LeftAxis.LabelsVisible = true;
    TSurfaceSeries &series = *window.Series1();
    series.PenVisible = false;
    series.SetNumXValues(int(columns));
    series.SetNumZValues(int(rows));
    for (const GridPoint &p : points)
        series.AddXYZ(p.X, p.Y, p.Z, QString(), 0);
    // The values' axis keeps a bound fixed in the editor while the new
    // values reach it; one they lie wholly beyond becomes automatic, as the
    // grid's axes do, rather than turn the axis inside out.
    chart.ReleaseBoundPassedByData(chart.LeftAxis);
    window.GridXMin = double(page.FromX);
    window.GridXMax = double(page.ToX);
    window.GridDX = double(dx);
    window.GridYMin = double(page.FromY);
    window.GridYMax = double(page.ToY);
    window.GridDY = double(dy);
    series.PaletteSteps = 10;
    window.Chart()->Repaint();
    ShowInFront(window);
    return {};
}
