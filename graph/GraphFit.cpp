// GraphFit: the fit series and its least-squares solver.
#include "graph/GraphFit.h"

#include "graph/Graph.h"
#include "graph/GraphFloatLists.h"
#include "graph/GraphUtils.h"

#include <array>
#include <cmath>

TFitSeries::TFitSeries(TSeries *source, int32_t degree, int32_t points)
    : TSeries(source->Graph, DarkerColor(source->GetColor(), 64), ssLine,
              source->Name + QStringLiteral("Fit") + QString::number(degree))
{
    double xMin, xMax, yMin, yMax;
    source->GetExtent(xMin, xMax, yMin, yMax);
    // The source extent is read before these checks. Any early return leaves the series without
    // points.
    if (points < 2 || source->ItemCount() < 2 || degree < 0 || degree > Capacity)
        return;
    if (SolvePolynomialFit(*source, degree, Coefficients, Capacity))
        return;
    // For example, x from 0 to 10 with 6 points gives a step of 2 and samples at 0, 2, … 10.
    const double step = (xMax - xMin) / (points - 1);
    std::vector<TRealPoint> samples;
    for (int32_t k = 1; k <= points; ++k) {
        const double x = xMin + (k - 1) * step;
        long double y = 0;
        // The polynomial is summed in long double from c[0] upward.
        for (int32_t i = 0; i <= degree; ++i)
            y += Coefficients[size_t(i)] * RealPower(x, i);
        // No point of a fit that overflows: the series stays empty.
        if (!std::isfinite(x) || !std::isfinite(double(y)))
            return;
        samples.push_back({x, double(y)});
    }
    // Points are added only after every sample has passed the finiteness check, so no partial
    // curve is added.
    for (const TRealPoint &p : samples)
        AddPoint(0, QString(), p.X, p.Y);
}

TFitSeries::TFitSeries(TGraph *graph, TColor color, const QString &name) : TSeries(graph, color, ssLine, name) {}

bool TFitSeries::SolvePolynomialFit(TSeries &source, int32_t n, TCoefficients &c, int32_t capacity)
{
    // Clearing first means c is all zeros after any failure.
    c.fill(0);
    if (n < 0 || n > capacity || n > Capacity)
        return true;
    const int32_t count = source.ItemCount();
    // The power sums S_k for k = 0 .. 2n, x^0 = 1 included.
    TFloatList sums;
    // Holds 2n+1 sums. For n = 1 these are S0 = count, S1 = Σx, S2 = Σx², with b0 = Σy and b1 =
    // Σxy.
    for (int32_t k = 0; k <= 2 * n; ++k)
        sums.Add(0);
    std::array<long double, Capacity + 1> b{};
    for (int32_t j = 0; j < count; ++j) {
        TRealPoint p;
        source.GetPoint(j, p);
        for (int32_t k = 0; k <= 2 * n; ++k) {
            const long double power = RealPower(p.X, k);
            // The sums are stored as doubles, so the powers are rounded to double here, while b
            // keeps long double.
            sums.SetItem(k, sums.GetItem(k) + double(power));
            if (k <= n)
                b[size_t(k)] += power * p.Y;
        }
    }
    // Row k: b_k, then S_(k+m) for m = 0 .. n.
    std::array<std::array<long double, Capacity + 2>, Capacity + 1> m{};
    for (int32_t k = 0; k <= n; ++k) {
        // The right-hand side sits in column 0 and the unknowns in columns 1 to n+1, so the
        // diagonal of row k is at column k+1.
        m[size_t(k)][0] = b[size_t(k)];
        for (int32_t col = 0; col <= n; ++col)
            m[size_t(k)][size_t(col) + 1] = sums.GetItem(k + col);
    }
    // Gauss-Jordan elimination without row exchange.
    for (int32_t p = 0; p <= n; ++p) {
        auto &row = m[size_t(p)];
        const long double pivot = row[size_t(p) + 1];
        // A zero on the diagonal ends the solve as a failure.
        if (pivot == 0)
            return true;
        for (int32_t col = 0; col <= n + 1; ++col)
            row[size_t(col)] /= pivot;
        for (int32_t r = 0; r <= n; ++r) {
            if (r == p)
                continue;
            auto &other = m[size_t(r)];
            const long double factor = other[size_t(p) + 1];
            if (factor == 0)
                continue;
            for (int32_t col = 0; col <= n + 1; ++col)
                other[size_t(col)] -= factor * row[size_t(col)];
            // Set to exactly 0 so rounding leftovers do not count as a non-zero factor in later
            // passes.
            other[size_t(p) + 1] = 0;
        }
    }
    for (int32_t k = 0; k <= n; ++k) {
        const auto &row = m[size_t(k)];
        // After elimination each diagonal is 1 and column 0 holds the coefficient; a diagonal that
        // is not positive gives 0.
        c[size_t(k)] = row[size_t(k) + 1] > 0 ? double(row[0]) : 0;
        // Sums beyond the double range leave NaN in the rows: no fit.
        if (!std::isfinite(c[size_t(k)]) || !std::isfinite(double(row[size_t(k) + 1]))) {
            c.fill(0);
            return true;
        }
    }
    return false;
}
