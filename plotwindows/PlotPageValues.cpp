// The pieces the tabulations share: the blank-free text, a failed point's outcome, cursor and progress.
#include "plotwindows/PlotPageValues.h"

#include "engine/NlxMain.h"
#include "engine/NlxPoint.h"
#include "platform/Cursors.h"

#include <algorithm>
#include <cmath>

std::string WithoutBlanks(const std::string &text)
{
    std::string out = text;
    // Only space characters are removed, so "x + 1" becomes "x+1" while tabs are kept.
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

TPlotOutcome PointFailure(const TPointValue &point)
{
    return {TPlotResult::Failed, point.ErrorCode, point.ErrorPosition, point.ErrorLength};
}

TPlotOutcome GridPointFailure(const TPointValue &point)
{
    EngineState.CalcSettings.QuadraturePrecision = StartQuadraturePrecision;
    return PointFailure(point);
}

TTabulationRun::TTabulationRun(const std::function<void(int)> &progress) : progress_(progress)
{
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    pacer_.Start();
}

TTabulationRun::~TTabulationRun()
{
    // The progress is reset to 0 even when the bar never moved during the run.
    if (progress_)
        progress_(0);
    Cursors::SetScreenCursor(Cursors::crDefault);
}

void TTabulationRun::Done(long long points, long long total)
{
    const bool last = points >= total;
    // shown_ stays -1 until the bar has been told something, so the last point forces an update
    // only after the bar has moved.
    if (!progress_ || !(pacer_.Due() || (last && shown_ >= 0)))
        return;
    // If total is 0 the result is 100. For example, 3 points of 8 gives 37.5, which lround turns
    // into 38.
    const int percent = total > 0 ? int(std::lround(double(points) * 100.0 / double(total))) : 100;
    if (percent != shown_)
        progress_(percent);
    shown_ = percent;
}
