#include <algorithm>
#include <cmath>
#include <string>

#include "engine/EngineHost.h"
#include "engine/Functions.h"
#include "engine/FunctionsInternal.h"
#include "engine/NlxFormat.h"
#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

// integral(Low, Up, f(X)) and solve(Low, Up, f(X)), and the argument reading
// they share with min and max. f(X) is not turned into a structure of its
// own: its place in the text is remembered and it is read again for every X,
// or its compiled form runs in place of the read (NlxCompiled::Piece).

using namespace FunctionsInternal;

namespace
{

// The argument that begins at position `start`: it ends at a "," or ")" on
// nesting level 0, whose position `end` gets. False when the text ends
// first (the argument is missing; `end` is then the text's last position).
bool ReadArgumentAt(int32_t start, int32_t &end)
{
    const std::string &text = EngineState.ExpressionText;
    const int32_t length = static_cast<int32_t>(text.size());
    int level = 0;
    for (int32_t i = start; i <= length; ++i) {
        const char c = text[static_cast<std::size_t>(i - 1)];
        if (level == 0 && (c == ',' || c == ')')) {
            end = i;
            return true;
        }
        if (c == '(')
            ++level;
        else if (c == ')')
            --level;
    }
    end = length;
    return false;
}

// Skips the rest of the text after an error recorded in a nested text, as
// SetCalcError does for its own.
void SkipRest()
{
    TEngineState &s = EngineState;
    s.ScanPosition = std::max<int32_t>(s.ScanPosition, static_cast<int32_t>(s.ExpressionText.size()));
    s.CurrentChar = EndOfText;
    s.CalcSettings.ArgumentDepth = 0;
}

// One argument of ReadTwoArguments, evaluated as a text of its own.
bool ReadOneArgument(long double &value)
{
    TEngineState &s = EngineState;
    const int32_t start = s.ScanPosition;
    int32_t end = 0;
    const bool found = s.CurrentChar != EndOfText && ReadArgumentAt(start, end);
    if (!found || end == start) {
        s.ScanPosition = found ? end : static_cast<int32_t>(s.ExpressionText.size());
        SetCalcError(CalcErrorCode::SyntaxError);
        return false;
    }
    NlxInternal::ScannerState saved = NlxInternal::SaveScanner();
    s.ExpressionText = saved.ExpressionText.substr(static_cast<std::size_t>(start - 1),
                                                   static_cast<std::size_t>(end - start));
    s.ScanPosition = 1;
    s.TokenStart = 1;
    value = 0;
    {
        NlxInternal::DepthGuard guard;
        if (guard.Entered()) {
            ParseExpression(value);
            // The argument is read to its end.
            if (!Failed() && s.CurrentChar != EndOfText)
                SetCalcError(CalcErrorCode::SyntaxError);
        }
    }
    NlxInternal::RestoreScanner(saved);
    if (Failed()) {
        TCalcErrorState &e = s.CalcErrorState;
        if (e.ErrorPosition > 0)
            e.ErrorPosition += start - 1;
        SkipRest();
        return false;
    }
    s.ScanPosition = end;
    s.CurrentChar = static_cast<unsigned char>(s.ExpressionText[static_cast<std::size_t>(end - 1)]);
    if (s.CurrentChar != ',') {
        SetCalcError(CalcErrorCode::SyntaxError);
        return false;
    }
    NextChar();
    return true;
}

// The interval text of a failing solve: from the first argument up to f(X).
void IntervalError(int32_t firstArgument, int32_t functionStart)
{
    SetCalcError(CalcErrorCode::IntervalError);
    MarkError(firstArgument, functionStart - firstArgument);
}

// Agreement of two interim texts: from the "." of `a` on, the point and
// `digits` digits, as far as both texts go.
bool InterimTextsAgree(const std::string &a, const std::string &b, int digits)
{
    const std::size_t point = a.find('.');
    std::size_t i = point == std::string::npos ? 0 : point;
    for (int k = 0; k <= digits && i < a.size() && i < b.size(); ++k, ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

constexpr int64_t LargestSubdivision = int64_t{1} << 62;

} // namespace

namespace FunctionsInternal
{

bool ReadTwoArguments(long double &first, long double &second)
{
    return ReadOneArgument(first) && ReadOneArgument(second);
}

FunctionOfX::FunctionOfX()
    : StartPosition(EngineState.ScanPosition), Depth(EngineState.CalcSettings.ArgumentDepth),
      Text(EngineState.ScanPosition, EngineState.CurrentChar)
{
}

long double FunctionOfX::operator()(long double x) const
{
    ValueOfX() = x;
    EngineState.CalcSettings.ArgumentDepth = Depth;
    return Text.Evaluate();
}

} // namespace FunctionsInternal

long double Integrate()
{
    TEngineState &s = EngineState;
    const int32_t firstPosition = s.ScanPosition;
    const unsigned char firstChar = s.CurrentChar;
    const int32_t depth = s.CalcSettings.ArgumentDepth;
    const int precision = Host().udPrecision();
    // A sum below this share of the integral of |f| is zero to the shown
    // digits.
    const long double zeroShare = std::pow(10.0L, -static_cast<long double>(precision));
    // Kept apart from SubdivisionCount while passes run: an integral or
    // search inside f(X) sets that one too.
    int64_t n = 1;
    int pass = 1;
    std::string a, b;
    long double savedX = ValueOfX();
    long double sum = 0;
    long double previousSum = 0;
    bool lastZero = false;
    for (;;) {
        s.ScanPosition = firstPosition;
        s.CurrentChar = firstChar;
        s.CalcSettings.ArgumentDepth = depth;
        ValueOfX() = savedX;
        long double low = 0, up = 0;
        if (!ReadTwoArguments(low, up)) {
            ValueOfX() = savedX;
            return 0;
        }
        // An assignment in the interval may have changed X.
        savedX = ValueOfX();
        const FunctionOfX f;
        s.RememberedLow = low;
        s.RememberedUp = up;
        s.SubdivisionCount = n;

        const long double h = (up - low) / (2 * static_cast<long double>(n));
        previousSum = sum;
        sum = 0;
        long double absSum = 0;
        for (int64_t k = 1; k <= n; ++k) {
            const long double c = low + static_cast<long double>(2 * k - 1) * h;
            long double m = 0, magnitude = 0;
            for (int i = 0; i < 5; ++i) {
                const long double up1 = f(c + h * GaussNodes[i]);
                if (Failed())
                    break;
                const long double down1 = f(c - h * GaussNodes[i]);
                if (Failed())
                    break;
                m += GaussWeights[i] * (up1 + down1);
                magnitude += GaussWeights[i] * (std::fabs(up1) + std::fabs(down1));
            }
            if (Failed()) {
                ValueOfX() = savedX;
                return 0;
            }
            sum += h * m;
            absSum += std::fabs(h) * magnitude;
            PumpMessages();
            if (CheckUserBreak()) {
                ValueOfX() = savedX;
                return 0;
            }
        }
        if (!std::isfinite(sum))
            break;

        // Interim texts are decimal whatever the base, so that hexadecimal
        // or binary mode never fails on them.
        bool formatFailed = false;
        const std::string text =
            RealToText(sum, 21, NlxFormat::Scn, NlxFormat::Decimal, Host().BinaryGroupSize(), formatFailed);
        (pass % 2 == 1 ? b : a) = text;
        ++pass;
        const bool zero = std::fabs(sum) < zeroShare * absSum;
        if (a.empty()) {
            n = n + 1;
            lastZero = zero;
            continue;
        }
        if (a == b)
            break;
        Host().ShowInterimResult(text);
        // An integral that is zero up to rounding never agrees in its digits.
        if (zero && lastZero)
            break;
        lastZero = zero;
        if (InterimTextsAgree(a, b, precision) || n >= LargestSubdivision)
            break;
        // Digits beyond the rounding of the sums never agree.
        if (AgreesToRounding(sum, previousSum, absSum))
            break;
        n = 2 * n;
    }
    ValueOfX() = savedX;
    return sum;
}

long double SolveEquation()
{
    TEngineState &s = EngineState;
    const long double savedX = ValueOfX();
    const int32_t firstPosition = s.ScanPosition;
    long double low = 0, up = 0;
    if (!ReadTwoArguments(low, up)) {
        ValueOfX() = savedX;
        return 0;
    }
    s.RememberedUp = up;
    s.RememberedLow = low;
    s.PredefinedVariables[12].Value = up;
    s.PredefinedVariables[11].Value = low;
    const FunctionOfX f;
    const int32_t functionStart = f.Start();
    const unsigned char functionChar = s.CurrentChar;

    long double fLow = f(low);
    if (Failed()) {
        ValueOfX() = savedX;
        return 0;
    }
    const long double fUp = f(up);
    if (Failed()) {
        ValueOfX() = savedX;
        return 0;
    }
    long double spread = std::fabs(fUp - fLow);
    if (low > up) {
        ValueOfX() = savedX;
        IntervalError(firstPosition, functionStart);
        return 0;
    }

    // No sign change at the ends: the root must be where f turns.
    if ((fLow > 0 && fUp > 0) || (fLow < 0 && fUp < 0)) {
        const bool bothPositive = fLow > 0;
        if (bothPositive)
            s.RememberedExpression.clear();
        s.ScanPosition = functionStart;
        s.CurrentChar = functionChar;
        const long double extremum = FindExtremum(false, !bothPositive);
        if (Failed()) {
            ValueOfX() = savedX;
            return 0;
        }
        if (bothPositive ? !(extremum < 1E-18L) : extremum <= -1E-18L) {
            ValueOfX() = savedX;
            IntervalError(firstPosition, functionStart);
            return 0;
        }
        low = s.ExtremumX;
        fLow = extremum;
        spread = std::fabs(fUp - fLow);
    }

    long double value = 0;
    if (std::fabs(fLow) < 1E-15L) {
        value = low;
    } else if (fUp == 0) {
        value = up;
    } else {
        for (;;) {
            const long double x = low + (up - low) / 2;
            // Bisection ends where the interval cannot shrink any more: f
            // changes its sign without passing through 0.
            if (std::fabs(up - low) < 1E-4000L || x == low || x == up) {
                ValueOfX() = savedX;
                const int32_t length = s.ScanPosition - functionStart;
                SetCalcError(CalcErrorCode::FunctionSingularity);
                MarkError(functionStart, length);
                return 0;
            }
            value = x;
            const long double fx = f(x);
            if (Failed()) {
                ValueOfX() = savedX;
                return 0;
            }
            if (fx * fUp > 0)
                up = x;
            else
                low = x;
            PumpMessages();
            if (CheckUserBreak()) {
                ValueOfX() = savedX;
                return 0;
            }
            if (std::fabs(fx) / spread < 1E-15L)
                break;
        }
    }
    ValueOfX() = savedX;
    return value;
}
