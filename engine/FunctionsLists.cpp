#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Functions.h"
#include "engine/FunctionsInternal.h"
#include "engine/NlxMain.h"

// The list procedures mean, std, sum, poly and stat: a "(" and
// comma-separated expressions, read in the text itself with the argument
// depth at 2, so that a group inside the list may also end at a ",".

using namespace FunctionsInternal;

namespace
{

// The argument depth of the list while it is read; the caller's depth is
// back afterwards unless an error reset it.
class ListFrame
{
public:
    ListFrame() : Saved(EngineState.CalcSettings.ArgumentDepth)
    {
        EngineState.CalcSettings.ArgumentDepth = 2;
    }
    ~ListFrame()
    {
        if (!Failed())
            EngineState.CalcSettings.ArgumentDepth = Saved;
    }
    ListFrame(const ListFrame &) = delete;
    ListFrame &operator=(const ListFrame &) = delete;

    // CurrentChar must be the list's "(".
    bool Opened() const
    {
        if (EngineState.CurrentChar == '(')
            return true;
        SetCalcError(CalcErrorCode::MissingOpening);
        return false;
    }

private:
    int32_t Saved;
};

// Reads the next element after the "(" or "," at CurrentChar.
bool NextElement(long double &value)
{
    NextChar();
    value = 0;
    ParseExpression(value);
    return !Failed();
}

// The values of a list as 8-byte reals, the first one included.
bool ReadDoubleList(std::vector<double> &values)
{
    do {
        long double v = 0;
        if (!NextElement(v))
            return false;
        values.push_back(static_cast<double>(v));
    } while (EngineState.CurrentChar == ',');
    return true;
}

} // namespace

long double MeanStd(bool standardDeviation)
{
    TEngineState &s = EngineState;
    const int32_t callStart = s.FunctionStart;
    ListFrame frame;
    if (!frame.Opened())
        return 0;
    long double sum = 0, squares = 0;
    int64_t n = 0;
    do {
        long double v = 0;
        if (!NextElement(v))
            return 0;
        sum += v;
        squares += v * v;
        ++n;
        if (n > 1) {
            const long double count = static_cast<long double>(n);
            // Rounding may leave a tiny negative radicand for equal values.
            const long double radicand = (count * squares - sum * sum) / ((count - 1) * count);
            s.LastStd = std::sqrt(std::max(radicand, 0.0L));
        }
    } while (s.CurrentChar == ',');
    if (!standardDeviation)
        return sum / static_cast<long double>(n);
    if (n == 1) {
        // One value has no deviation: the whole call is marked.
        long double value = 0;
        ClearValueAndFail(value);
        SetCalcError(CalcErrorCode::ArgumentError);
        const int32_t start = callStart > 0 ? callStart : s.CalcErrorState.ErrorPosition;
        MarkError(start, s.CalcErrorState.ErrorPosition - start + 1);
        return 0;
    }
    return s.LastStd;
}

long double SumList()
{
    NlxCompiled::NoteSumStart(EngineState.FunctionStart);
    ListFrame frame;
    if (!frame.Opened())
        return 0;
    long double sum = 0;
    do {
        long double v = 0;
        if (!NextElement(v))
            return 0;
        sum += v;
        // The sum of finite elements stays not finite once it is: the
        // compiled form's check at each step fails just where the caller's
        // check of the whole sum does.
        NlxCompiled::Note(NlxCompiled::OpCode::Add);
    } while (EngineState.CurrentChar == ',');
    return sum;
}

long double PolyList()
{
    ListFrame frame;
    if (!frame.Opened())
        return 0;
    long double x = 0;
    if (!NextElement(x))
        return 0;
    // At least one coefficient follows x.
    if (EngineState.CurrentChar != ',') {
        SetCalcError(CalcErrorCode::SyntaxError);
        return 0;
    }
    std::vector<double> coefficients;
    if (!ReadDoubleList(coefficients))
        return 0;
    long double value = 0;
    for (auto it = coefficients.rbegin(); it != coefficients.rend(); ++it)
        value = value * x + *it;
    return value;
}

long double StatList()
{
    ListFrame frame;
    if (!frame.Opened())
        return 0;
    std::vector<double> values;
    if (!ReadDoubleList(values))
        return 0;
    long double sum = 0, squares = 0;
    for (double v : values) {
        sum += v;
        squares += static_cast<long double>(v) * v;
    }
    // The total variance is never negative; rounding may make it so.
    return std::max(squares - sum * sum / static_cast<long double>(values.size()), 0.0L);
}
