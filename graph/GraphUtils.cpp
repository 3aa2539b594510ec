#include "graph/GraphUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

bool MetafileDrawing = false;
TCanvas *MetafileCanvas = nullptr;
bool PreviewDrawing = false;

// Positive base: results below about 3.4e-1000 are taken as 0 rather than
// left to underflow. Zero base: 0 for a positive exponent, 1 for exponent 0.
// Negative base: 0 for an exponent with a fraction, else |base|^exponent with
// the sign of an odd exponent.
long double RealPower(long double base, long double exponent)
{
    static const long double lnTiny = std::log(std::ldexp(1.7868764171003018L, -3321));
    if (base > 0) {
        const long double p = exponent * std::log(base);
        if (p < lnTiny)
            return 0;
        return std::exp(p);
    }
    if (base == 0) {
        if (exponent > 0)
            return 0;
        if (exponent == 0)
            return 1;
        return std::numeric_limits<long double>::infinity();
    }
    if (std::isnan(base))
        return base;
    if (exponent != std::trunc(exponent))
        return 0;
    const long double magnitude = RealPower(-base, exponent);
    return std::fmod(exponent, 2.0L) != 0 ? -magnitude : magnitude;
}

// 10^0 .. 10^27: every power of ten the 64-bit significand holds (5^27 <
// 2^64), each product exact.
constexpr int LargestExactPowerOfTen = 27;
constexpr auto ExactPowersOfTen = [] {
    std::array<long double, LargestExactPowerOfTen + 1> powers{};
    long double power = 1;
    for (long double &p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

long double Log10(long double x)
{
    // log2(x) log10(2) misses the whole number at powers of ten by a unit in
    // the last place or so, which would widen a logarithmic axis by a decade:
    // there the logarithm is made exact from the table.
    const long double estimate = std::log2(x) * 0.30102999566398119523L;
    const long double whole = std::nearbyint(estimate);
    if (whole >= 0 && whole <= LargestExactPowerOfTen && x == ExactPowersOfTen[static_cast<int>(whole)])
        return whole;
    return estimate;
}

long double GraphUtils::ArcTan2(long double x, long double y)
{
    return std::atan2(y, x);
}

// Through the truncated value, so numbers beyond any integer type stay exact.
double Floor(double x)
{
    double t = std::trunc(x);
    if (x < t)
        t -= 1;
    return t;
}

double Ceil(double x)
{
    double t = std::trunc(x);
    if (x > t)
        t += 1;
    return t;
}

double ArrayMax(const double *values, int highIndex)
{
    if (!values || highIndex < 0)
        return 0;
    return *std::max_element(values, values + highIndex + 1);
}

double ArrayMin(const double *values, int highIndex)
{
    if (!values || highIndex < 0)
        return 0;
    return *std::min_element(values, values + highIndex + 1);
}

void SwapReals(double &a, double &b)
{
    std::swap(a, b);
}

void SwapIntegers(int32_t &a, int32_t &b)
{
    std::swap(a, b);
}

void SetRealRect(TRealRect &r, double x1, double y1, double x2, double y2)
{
    r = TRealRect{x1, y1, x2, y2};
}

void SetRealPoint(TRealPoint &p, double x, double y)
{
    p = TRealPoint{x, y};
}

bool InsideRect(const TRect &r, const TPoint &p)
{
    return r.Left <= p.X && p.X <= r.Right && r.Top <= p.Y && p.Y <= r.Bottom;
}

bool InsideRealRect(const TRealRect &r, const TRealPoint &p)
{
    return r.X1 <= p.X && p.X <= r.X2 && r.Y1 <= p.Y && p.Y <= r.Y2;
}

bool RectInside(const TRect &a, const TRect &b)
{
    return a.Left >= b.Left && a.Left <= b.Right && a.Right >= b.Left && a.Right <= b.Right
           && a.Top >= b.Top && a.Top <= b.Bottom && a.Bottom >= b.Top && a.Bottom <= b.Bottom;
}

double LevelOrZero(double level, double step)
{
    return std::fabs(level) <= std::fabs(step) * 1e-9 ? 0 : level;
}

std::vector<bool> LabelsClearOfNeighbours(const std::vector<TRect> &boxes, int32_t gap)
{
    const auto clear = [gap](const TRect &a, const TRect &b) {
        return a.Right + gap <= b.Left || b.Right + gap <= a.Left || a.Bottom + gap <= b.Top ||
               b.Bottom + gap <= a.Top;
    };
    std::vector<bool> written(boxes.size(), true);
    if (boxes.size() < 2)
        return written;
    const TRect &last = boxes.back();
    // Labels too large for their row: the first alone.
    if (!clear(boxes.front(), last)) {
        std::fill(written.begin() + 1, written.end(), false);
        return written;
    }
    std::size_t previous = 0;
    for (std::size_t i = 1; i + 1 < boxes.size(); ++i) {
        written[i] = clear(boxes[i], boxes[previous]) && clear(boxes[i], last);
        if (written[i])
            previous = i;
    }
    return written;
}

bool PointAbove(const TRect &r, const TPoint &p)
{
    return p.Y < r.Top;
}

bool PointBelow(const TRect &r, const TPoint &p)
{
    return p.Y > r.Bottom;
}

bool PointLeftOf(const TRect &r, const TPoint &p)
{
    return p.X < r.Left;
}

bool PointRightOf(const TRect &r, const TPoint &p)
{
    return p.X > r.Right;
}

void OffsetRect(TRect &r, int32_t dx, int32_t dy)
{
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

void OffsetRealRect(TRealRect &w, double dx, double dy)
{
    w.X1 += dx;
    w.X2 += dx;
    w.Y1 += dy;
    w.Y2 += dy;
}

void InflateRect(TRect &r, int32_t dx, int32_t dy)
{
    r.Left -= dx;
    r.Right += dx;
    r.Top -= dy;
    r.Bottom += dy;
}

// A degenerate world (zero width or height), a factor of 0 or a rectangle
// with no room (margins wider than the plot) leaves r alone; the factor's
// sign does not matter.
void FitRectAspect(TRect &r, const TRealRect &w, double factor)
{
    const double wx = std::fabs(w.X2 - w.X1);
    const double wy = std::fabs(factor) * std::fabs(w.Y2 - w.Y1);
    if (factor == 0 || !(wx > 0) || !(wy > 0) || !std::isfinite(wx) || !std::isfinite(wy))
        return;
    const double width = double(r.Right) - r.Left;
    const double height = double(r.Bottom) - r.Top;
    // A negative width times a huge ratio would leave the 32-bit range.
    if (width < 0 || height < 0)
        return;
    const double newHeight = std::trunc(width * wy / wx);
    if (newHeight < height) {
        r.Bottom = r.Top + static_cast<int32_t>(newHeight);
        return;
    }
    const double newWidth = std::trunc(height * wx / wy);
    if (newWidth < width)
        r.Right = r.Left + static_cast<int32_t>(newWidth);
}

int32_t PointToSegmentDistance(const TPoint &p1, const TPoint &p2, const TPoint &p)
{
    const int32_t minX = std::min(p1.X, p2.X), maxX = std::max(p1.X, p2.X);
    const int32_t minY = std::min(p1.Y, p2.Y), maxY = std::max(p1.Y, p2.Y);
    const bool horizontal = p1.Y == p2.Y;
    const bool vertical = p1.X == p2.X;
    const bool inside = p.X >= minX && p.X <= maxX && p.Y >= minY && p.Y <= maxY;
    auto clamp = [](int64_t d) {
        return static_cast<int32_t>(std::min<int64_t>(d < 0 ? -d : d, TooFarDistance));
    };
    if (!inside) {
        if (horizontal && p.X >= minX && p.X <= maxX)
            return clamp(int64_t(p.Y) - p1.Y);
        if (vertical && p.Y >= minY && p.Y <= maxY)
            return clamp(int64_t(p.X) - p1.X);
        return TooFarDistance;
    }
    if (horizontal || vertical)
        return 0;
    const double ax = p1.X, ay = p1.Y;
    const double bx = double(p2.X) - ax, by = double(p2.Y) - ay;
    const double t = ((p.X - ax) * bx + (p.Y - ay) * by) / (bx * bx + by * by);
    const double fx = ax + t * bx, fy = ay + t * by;
    if (fx < minX || fx > maxX || fy < minY || fy > maxY)
        return TooFarDistance;
    const double dx = p.X - fx, dy = p.Y - fy;
    return RoundPixel(std::sqrt(dx * dx + dy * dy));
}

void TGraphAbstract::SetColor(TColor value)
{
    FColor = value;
}

void TGraphAbstract::SetVisible(bool value)
{
    FVisible = value;
}

bool TGraphAbstract::GetVisible()
{
    return FVisible;
}

TColor TGraphAbstract::GetColor()
{
    return FColor;
}

void TGraphAbstract::Draw()
{
}
