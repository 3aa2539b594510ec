// GraphFit: TFitSeries, the least-squares polynomial through the points of another series, sampled over its x extent.
#pragma once

#include "graph/GraphSeries.h"

#include <array>
#include <cstdint>

class TFitSeries : public TSeries
{
public:
    // A line series named after the source, "Fit" and the degree, in the
    // source's colour darker by 64, on the source's graph; Points samples
    // from the source's smallest to its largest x. A fit that cannot be
    // solved, or a source of fewer than two points, leaves it empty. The
    // creator adds it to the graph and the legend.
    TFitSeries(TSeries *source, int32_t degree, int32_t points);
    // An empty fit series, for loading from a layer file (its coefficients
    // are not stored there and stay 0).
    TFitSeries(TGraph *graph, TColor color, const QString &name);

    static constexpr int32_t Capacity = 40;
    using TCoefficients = std::array<double, Capacity + 1>;

    // The coefficients of degree n (at most capacity) through the source's
    // points by the normal equations; true on failure.
    static bool SolvePolynomialFit(TSeries &source, int32_t n, TCoefficients &c, int32_t capacity);

    // c[i] is the coefficient of x^i.
    TCoefficients Coefficients{};
};
