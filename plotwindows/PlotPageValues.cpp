// The pieces the surface and polar tabulations share: the blank-free text, one point's evaluation, cursor and progress.
#include "plotwindows/PlotPageValues.h"

#include "engine/CompMain.h"
#include "engine/Functions.h"
#include "engine/NlxMain.h"
#include "platform/Cursors.h"

#include <algorithm>
#include <cmath>

std::string WithoutBlanks(const std::string &text)
{
    std::string out = text;
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

bool EvaluatePlotPoint(const std::string &text, bool complexMode, long double &value, TPlotOutcome &outcome)
{
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    ClearReferencedVariables();
    e.ErrorFlag = false;
    bool failed = false;
    int32_t position = 0;
    int32_t length = 0;
    if (complexMode) {
        TComplexNumber z;
        s.CalcSettings.ArgumentDepth = 0;
        EvaluateComplexExpression(text, failed, position, z, length);
        value = failed ? 0 : ComplexRe(z);
        if (failed) {
            e.ErrorFlag = true;
            e.ErrorPosition = position;
            e.ErrorLength = length;
        }
    } else {
        value = EvaluateExpression(text);
        failed = e.ErrorFlag;
        position = e.ErrorPosition;
        length = e.ErrorLength;
    }
    ClearRememberedExpression();
    if (!failed && !std::isfinite(value)) {
        // The engine promises finite results; a lapse is taken as an overflow.
        e.ErrorFlag = true;
        e.ErrorCode = CalcErrorCode::Overflow;
        e.ErrorPosition = position = 1;
        e.ErrorLength = length = 1;
        failed = true;
    }
    if (failed)
        outcome = {TPlotResult::Failed, e.ErrorCode, position, length};
    return !failed;
}

TTabulationRun::TTabulationRun(const std::function<void(int)> &progress) : progress_(progress)
{
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    pacer_.Start();
}

TTabulationRun::~TTabulationRun()
{
    if (progress_)
        progress_(0);
    Cursors::SetScreenCursor(Cursors::crDefault);
}

void TTabulationRun::Done(long long points, long long total)
{
    const bool last = points >= total;
    if (!progress_ || !(pacer_.Due() || (last && shown_ >= 0)))
        return;
    const int percent = total > 0 ? int(std::lround(double(points) * 100.0 / double(total))) : 100;
    if (percent != shown_)
        progress_(percent);
    shown_ = percent;
}
