// Tests of the fit series: its name, colour and samples, and its coefficients against an independent least-squares solver.
#include "graph/Graph.h"
#include "graph/GraphFit.h"
#include "graph/GraphSeries.h"

#include <gsl/gsl_multifit.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Builds a points series from (x, y) pairs and hands ownership to the caller; the first test finds
// the graph with no layers afterwards, so building it adds no layer.
std::unique_ptr<TSeries> sourceOf(TGraph &graph, const std::vector<std::pair<double, double>> &points,
                                  const QString &name = QStringLiteral("Data"))
{
    auto s = std::make_unique<TSeries>(&graph, RGBColor(200, 100, 40), ssPoints, name);
    for (auto [x, y] : points)
        s->AddPoint(0, QString(), x, y);
    return s;
}

// The least-squares polynomial of the degree by GSL's solver.
std::vector<double> referenceFit(const std::vector<std::pair<double, double>> &points, int degree)
{
    // The design matrix has one row per point and one column per power x^0 to x^degree; for degree
    // 2 the row for x = 2 is 1, 2, 4.
    const size_t n = points.size(), p = size_t(degree) + 1;
    gsl_matrix *X = gsl_matrix_alloc(n, p);
    gsl_vector *y = gsl_vector_alloc(n);
    gsl_vector *c = gsl_vector_alloc(p);
    gsl_matrix *cov = gsl_matrix_alloc(p, p);
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < p; ++k)
            gsl_matrix_set(X, i, k, std::pow(points[i].first, double(k)));
        gsl_vector_set(y, i, points[i].second);
    }
    gsl_multifit_linear_workspace *work = gsl_multifit_linear_alloc(n, p);
    double chisq;
    // Only the coefficient vector c is read back; the covariance and chi-squared are filled in but
    // not used by the tests.
    gsl_multifit_linear(X, y, c, cov, &chisq, work);
    std::vector<double> result(p);
    for (size_t k = 0; k < p; ++k)
        result[k] = gsl_vector_get(c, k);
    gsl_multifit_linear_free(work);
    gsl_matrix_free(cov);
    gsl_vector_free(c);
    gsl_vector_free(y);
    gsl_matrix_free(X);
    return result;
}

} // namespace

TEST(FitSeries, NameColourStyleAndSamples)
{
    TGraph graph(nullptr, nullptr);
    auto source = sourceOf(graph, {{0, 1}, {1, 3}, {2, 5}, {4, 9}}, QStringLiteral("S1"));
    // The name is the source's name, "Fit" and the degree; the colour is each channel of 200, 100,
    // 40 less 64, with 40 - 64 held at 0.
    TFitSeries fit(source.get(), 5, 200);
    EXPECT_EQ(fit.Name, "S1Fit5");
    EXPECT_EQ(fit.GetColor(), RGBColor(136, 36, 0)) << "darker by 64, not below 0";
    EXPECT_EQ(fit.Style, ssLine);
    EXPECT_EQ(fit.Graph, &graph);
    EXPECT_EQ(graph.LayerCount(), 0) << "the creator adds the layer";

    // Degree 1 through points on a line: the line, 200 samples from the
    // smallest to the largest x.
    TFitSeries line(source.get(), 1, 200);
    // Coefficients run from the constant term up, so y = 1 + 2x gives 1 and 2.
    ASSERT_EQ(line.ItemCount(), 200);
    EXPECT_NEAR(line.Coefficients[0], 1, 1e-12);
    EXPECT_NEAR(line.Coefficients[1], 2, 1e-12);
    for (int k : {0, 1, 99, 199}) {
        TRealPoint p;
        line.GetPoint(k, p);
        // Samples are evenly spaced from x = 0 to x = 4 over 200 points, a step of 4/199, so k =
        // 199 lands exactly on 4.
        EXPECT_NEAR(p.X, 4.0 * k / 199, 1e-12);
        EXPECT_NEAR(p.Y, 1 + 2 * p.X, 1e-10);
    }
}

TEST(FitSeries, ParabolaThroughThreePoints)
{
    TGraph graph(nullptr, nullptr);
    auto source = sourceOf(graph, {{0, 0}, {1, 1}, {2, 4}});
    // Three points and degree 2 leave no residual, so the fit is exactly y = x^2.
    TFitSeries fit(source.get(), 2, 200);
    ASSERT_EQ(fit.ItemCount(), 200);
    EXPECT_NEAR(fit.Coefficients[0], 0, 1e-12);
    EXPECT_NEAR(fit.Coefficients[1], 0, 1e-12);
    EXPECT_NEAR(fit.Coefficients[2], 1, 1e-12);
    // A step of 37 checks samples 0, 37, 74, 111, 148 and 185.
    for (int k = 0; k < 200; k += 37) {
        TRealPoint p;
        fit.GetPoint(k, p);
        EXPECT_NEAR(p.Y, p.X * p.X, 1e-10);
    }
}

TEST(FitSeries, CoefficientsMatchAnIndependentSolver)
{
    TGraph graph(nullptr, nullptr);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 25; ++i) {
        // Twenty-five x values from -2 to 2.56 on a sine with a cos(7x) ripple, so no low degree
        // fits exactly.
        const double x = -2 + 0.19 * i;
        points.push_back({x, std::sin(x) + 0.1 * std::cos(7 * x)});
    }
    auto source = sourceOf(graph, points);
    for (int degree : {1, 2, 3, 5, 7}) {
        TFitSeries fit(source.get(), degree, 50);
        const std::vector<double> expected = referenceFit(points, degree);
        for (int k = 0; k <= degree; ++k)
            EXPECT_NEAR(fit.Coefficients[size_t(k)], expected[size_t(k)], 1e-7 * (1 + std::fabs(expected[size_t(k)])))
                << "degree " << degree << " coefficient " << k;
        // Every slot above the degree, up to and including Capacity, must be zero, so the array
        // holds Capacity + 1 coefficients.
        for (int k = degree + 1; k <= TFitSeries::Capacity; ++k)
            EXPECT_EQ(fit.Coefficients[size_t(k)], 0);
    }
}

TEST(FitSeries, UnsolvableOrTooFewPointsLeaveItEmpty)
{
    TGraph graph(nullptr, nullptr);
    // Every point on one x: the second pivot is exactly 0.
    auto sameX = sourceOf(graph, {{2, 1}, {2, 3}, {2, 4}});
    TFitSeries singular(sameX.get(), 1, 200);
    EXPECT_EQ(singular.ItemCount(), 0);
    TFitSeries::TCoefficients c;
    // The static solver works on a series without building a fit and writes at most Capacity + 1
    // coefficients into c.
    EXPECT_TRUE(TFitSeries::SolvePolynomialFit(*sameX, 1, c, TFitSeries::Capacity));

    // A single point or no points are too few for a degree 1 or 3 fit, and the series gets no
    // samples.
    auto one = sourceOf(graph, {{1, 1}});
    TFitSeries single(one.get(), 1, 200);
    EXPECT_EQ(single.ItemCount(), 0);
    auto none = sourceOf(graph, {});
    TFitSeries empty(none.get(), 3, 200);
    EXPECT_EQ(empty.ItemCount(), 0);

    // Huge values overflow into non-finite coefficients: no NaN points.
    auto huge = sourceOf(graph, {{1e200, 1}, {2e200, 2}, {3e200, 5}});
    // With x near 1e200, x squared exceeds the double range, so the sums overflow; the series must
    // then stay empty rather than hold NaN samples.
    TFitSeries overflow(huge.get(), 2, 20);
    EXPECT_EQ(overflow.ItemCount(), 0);
}
