/*
 * Tests the engine's free routines on ExtVector, IntVector and ExtMatrix: allocation by highest
 * index, row and column swaps, ranged copies, SolveLinearSystem and Determinant. Two builders lay
 * out the same rows starting at index 0 and starting at index 1. The second fills row and column 0
 * with the kUnused marker, so a test can show that a routine touches only the index range it is
 * given. The linear systems run as a parameterised suite that solves each system both ways and
 * checks that the inputs come back unchanged.
 */
#include "engine/Matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A 0-based ExtMatrix holding rows.
ExtMatrix MatrixOf(const std::vector<std::vector<long double>> &rows)
{
    ExtMatrix m;
    // NewMatrix takes the highest row and column index, not counts. For example, 2 x 3 rows give
    // NewMatrix(m, 1, 2).
    NewMatrix(m, static_cast<int32_t>(rows.size()) - 1, static_cast<int32_t>(rows[0].size()) - 1);
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j)
            m[i][j] = rows[i][j];
    return m;
}

// The same rows shifted to indices 1..n, with row and column 0 holding a
// marker that no routine may read or change.
constexpr long double kUnused = -777;

ExtMatrix OneBasedMatrixOf(const std::vector<std::vector<long double>> &rows)
{
    ExtMatrix m;
    // Passing the counts as highest indices adds an extra row 0 and column 0, which hold kUnused.
    NewMatrix(m, static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows[0].size()));
    for (auto &row : m)
        for (auto &cell : row)
            cell = kUnused;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j)
            m[i + 1][j + 1] = rows[i][j];
    return m;
}

// ---- allocation ------------------------------------------------------------

TEST(Matrices, VectorsAreAllocatedAtTheirTrueSize)
{
    ExtVector v{1, 2, 3};
    // NewVector(v, hi) makes hi + 1 zeros and discards the old contents, {1, 2, 3} here. Highest
    // indices of -1 and 65535 yield an empty vector, so the accepted range is 0 to 65534.
    NewVector(v, -1);
    EXPECT_TRUE(v.empty());
    NewVector(v, 0);
    EXPECT_EQ(v, ExtVector{0});
    NewVector(v, 6552);
    ASSERT_EQ(v.size(), 6553u);
    EXPECT_EQ(v[6552], 0);
    // Beyond what a 16-bit block held: the whole accepted range works.
    NewVector(v, 65534);
    ASSERT_EQ(v.size(), 65535u);
    EXPECT_EQ(v[65534], 0);
    NewVector(v, 65535);
    EXPECT_TRUE(v.empty());

    IntVector iv;
    // IntVector allocation accepts the same range of highest indices.
    NewIntVector(iv, 16382);
    EXPECT_EQ(iv.size(), 16383u);
    NewIntVector(iv, 65534);
    EXPECT_EQ(iv.size(), 65535u);
    EXPECT_EQ(iv[65534], 0);
    NewIntVector(iv, -1);
    EXPECT_TRUE(iv.empty());
    NewIntVector(iv, 65535);
    EXPECT_TRUE(iv.empty());

    NewVector(v, 3);
    FreeVector(v);
    EXPECT_TRUE(v.empty());
    NewIntVector(iv, 3);
    FreeIntVector(iv);
    EXPECT_TRUE(iv.empty());
}

TEST(Matrices, MatricesAreAllocatedZeroedWithinTheirRange)
{
    ExtMatrix m;
    NewMatrix(m, 2, 3);
    // Highest indices 2 and 3 give 3 rows of 4 zeros. Reallocating to 1, 1 drops the 5 written
    // before.
    EXPECT_EQ(m, ExtMatrix(3, ExtVector(4, 0.0L)));
    m[1][2] = 5;
    NewMatrix(m, 1, 1);
    EXPECT_EQ(m, ExtMatrix(2, ExtVector(2, 0.0L)));
    FreeMatrix(m, 1);
    EXPECT_TRUE(m.empty());

    // Each refused allocation follows a valid 2 x 2 one and leaves the matrix empty rather than
    // keeping the old cells.
    for (auto [n, cols] : {std::pair{-1, 3}, {3, -1}, {16383, 0}, {0, 65535}}) {
        NewMatrix(m, 2, 2);
        NewMatrix(m, n, cols);
        EXPECT_TRUE(m.empty()) << n << " x " << cols;
    }
    NewMatrix(m, 0, 65534);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].size(), 65535u);
}

// ---- swapping and copying --------------------------------------------------

TEST(Matrices, SwapsAndCopiesStayWithinTheirRanges)
{
    ExtMatrix m = MatrixOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Rows 0 and 2 exchange only their cells in columns 1 and 2; column 0 keeps 1 and 7.
    MatrixSwapRows(0, 2, m, 2, 1);
    EXPECT_EQ(m, MatrixOf({{1, 8, 9}, {4, 5, 6}, {7, 2, 3}}));
    // Columns 0 and 1 exchange only in rows 0 and 1, leaving row 2 as {7, 2, 3}.
    MatrixSwapColumns(0, 1, m, 1, 0);
    EXPECT_EQ(m, MatrixOf({{8, 1, 9}, {5, 4, 6}, {7, 2, 3}}));

    ExtMatrix copy = MatrixOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // Rows 1 to 2 and columns 0 to 1 of m are copied to the same positions in copy. Everything
    // else stays 0.
    CopyMatrix(copy, m, 1, 2, 0, 1);
    EXPECT_EQ(copy, MatrixOf({{0, 0, 0}, {5, 4, 0}, {7, 2, 0}}));

    ExtVector v{0, 0, 0, 0};
    // Only items 1 and 2 are copied, each to the same index.
    CopyVector(v, ExtVector{1, 2, 3, 4}, 1, 2);
    EXPECT_EQ(v, (ExtVector{0, 2, 3, 0}));
}

// ---- linear systems --------------------------------------------------------

struct System {
    const char *name;
    std::vector<std::vector<long double>> a;
    std::vector<long double> b;
    std::vector<long double> x;  // the exact solution
    long double tolerance;
};

// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const System &s, std::ostream *os)
{
    *os << s.name;
}

class MatricesSolve : public testing::TestWithParam<System> {};

TEST_P(MatricesSolve, SolvesZeroAndOneBased)
{
    const System &s = GetParam();
    // n is the highest index, one less than the number of unknowns.
    const int32_t n = static_cast<int32_t>(s.a.size()) - 1;

    const ExtMatrix a = MatrixOf(s.a);
    const ExtVector b(s.b.begin(), s.b.end());
    ExtVector x;
    NewVector(x, n);
    // A return of 0 means solved. The arguments are the matrix, the right-hand side, the lowest
    // index, the solution and the highest index.
    ASSERT_EQ(SolveLinearSystem(a, b, 0, x, n), 0);
    for (int32_t i = 0; i <= n; ++i)
        EXPECT_NEAR(static_cast<double>(x[i]), static_cast<double>(s.x[i]), static_cast<double>(s.tolerance))
            << "unknown " << i;
    EXPECT_EQ(a, MatrixOf(s.a));
    EXPECT_EQ(b, ExtVector(s.b.begin(), s.b.end()));

    // The same system at indices 1..n + 1; index 0 is left alone.
    const ExtMatrix a1 = OneBasedMatrixOf(s.a);
    ExtVector b1{kUnused};
    b1.insert(b1.end(), s.b.begin(), s.b.end());
    // x1 starts filled with the marker, so the check on x1[0] shows that the solver wrote only
    // indices 1 to n + 1.
    ExtVector x1(n + 2, kUnused);
    ASSERT_EQ(SolveLinearSystem(a1, b1, 1, x1, n + 1), 0);
    EXPECT_EQ(x1[0], kUnused);
    for (int32_t i = 0; i <= n; ++i)
        EXPECT_NEAR(static_cast<double>(x1[i + 1]), static_cast<double>(s.x[i]), static_cast<double>(s.tolerance))
            << "unknown " << i;
}

std::vector<long double> HilbertRow(int i, int n)
{
    std::vector<long double> row;
    for (int j = 0; j < n; ++j)
        row.push_back(1.0L / (i + j + 1));
    return row;
}

INSTANTIATE_TEST_SUITE_P(
    Systems, MatricesSolve,
    testing::Values(
        System{"two by two", {{2, 1}, {1, 3}}, {3, 5}, {0.8L, 1.4L}, 1e-18L},
        System{"needs a column exchange", {{0, 1}, {1, 0}}, {2, 3}, {3, 2}, 0},
        System{"one unknown", {{5}}, {10}, {2}, 0},
        System{"issue matrix", {{0.7L, 0.3L, -0.8L}, {0.2L, -0.1L, 0.3L}, {0.9L, -0.2L, 0.1L}},
               {0.2L, 0.4L, 0.8L}, {1, 1, 1}, 1e-17L},
        System{"cyclic permutation", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {4, 5, 6}, {6, 4, 5}, 0},
        System{"four unknowns", {{3, 2, 0, 1}, {4, 0, 1, 2}, {3, 0, 2, 1}, {9, 2, 3, 1}},
               {9, 10, 9, 21}, {1, 2, 2, 2}, 1e-17L},
        // 1/(i+j+1) times (1, 1, 1, 1, 1) summed per row
        System{"hilbert 5", {HilbertRow(0, 5), HilbertRow(1, 5), HilbertRow(2, 5), HilbertRow(3, 5), HilbertRow(4, 5)},
               {137.0L / 60, 87.0L / 60, 459.0L / 420, 743.0L / 840, 1879.0L / 2520}, {1, 1, 1, 1, 1}, 1e-12L},
        System{"nearly singular", {{1, 1}, {1, 1 + 1e-12L}}, {2, 2 + 1e-12L}, {1, 1}, 1e-6L},
        System{"tiny scale", {{2e-4000L, 1e-4000L}, {1e-4000L, 3e-4000L}}, {3e-4000L, 5e-4000L}, {0.8L, 1.4L}, 1e-18L}),
    [](const testing::TestParamInfo<System> &info) {
        // Spaces in the case names become underscores, because gtest test names allow only
        // letters, digits and underscores.
        std::string name = info.param.name;
        for (char &c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(Matrices, SingularSystemsHaveNoSolution)
{
    struct Case { const char *name; std::vector<std::vector<long double>> a; };
    const Case cases[] = {
        {"dependent rows", {{1, 2}, {2, 4}}},
        {"decimal steps", {{0.1L, 0.2L, 0.3L}, {0.4L, 0.5L, 0.6L}, {0.7L, 0.8L, 0.9L}}},
        {"whole steps", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"zero matrix", {{0, 0}, {0, 0}}},
        {"zero 1 x 1", {{0}}},
        {"repeated row", {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 3, 4}, {0, 1, 0, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t n = static_cast<int32_t>(c.a.size()) - 1;
        const ExtMatrix a = MatrixOf(c.a);
        // b is all ones. Each singular system must return -1 and leave its matrix unchanged.
        const ExtVector b(n + 1, 1.0L);
        ExtVector x(n + 1, 0.0L);
        EXPECT_EQ(SolveLinearSystem(a, b, 0, x, n), -1);
        EXPECT_EQ(a, MatrixOf(c.a));
    }
}

TEST(Matrices, SolutionVectorGrowsToTheUnknowns)
{
    const ExtMatrix a = MatrixOf({{2, 1}, {1, 3}});
    ExtVector x;
    // x starts empty, and the solver sizes it to hold both unknowns. A highest index of -1 returns
    // -1.
    ASSERT_EQ(SolveLinearSystem(a, ExtVector{3, 5}, 0, x, 1), 0);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(static_cast<double>(x[1]), 1.4, 1e-18);

    ExtVector none;
    EXPECT_EQ(SolveLinearSystem(a, ExtVector{3, 5}, 0, none, -1), -1);
}

// ---- determinants ----------------------------------------------------------

TEST(Matrices, DeterminantsAgainstHandComputedValues)
{
    struct Case { const char *name; std::vector<std::vector<long double>> m; long double det; };
    const Case cases[] = {
        {"one row exchange", {{0, 1}, {1, 0}}, -1},
        {"dependent rows", {{1, 2}, {2, 4}}, 0},
        {"1 x 1", {{-3.25L}}, -3.25L},
        {"2 x 2", {{4, 7}, {2, 6}}, 10},
        {"3 x 3", {{2, -3, 1}, {2, 0, -1}, {1, 4, 5}}, 49},
        {"3 x 3 with exchange", {{0, 2, 1}, {1, 1, 1}, {2, 1, 3}}, -3},
        {"4 x 4", {{3, 2, 0, 1}, {4, 0, 1, 2}, {3, 0, 2, 1}, {9, 2, 3, 1}}, 24},
        {"zero column", {{0, 1, 2}, {0, 3, 4}, {0, 5, 6}}, 0},
        {"cyclic permutation", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t hi = static_cast<int32_t>(c.m.size()) - 1;
        ExtMatrix m = MatrixOf(c.m);
        EXPECT_NEAR(static_cast<double>(Determinant(m, 0, hi)), static_cast<double>(c.det), 1e-15);

        // The one-based copy checks that row 0 and column 0, which hold kUnused, stay unread and
        // unchanged.
        ExtMatrix m1 = OneBasedMatrixOf(c.m);
        EXPECT_NEAR(static_cast<double>(Determinant(m1, 1, hi + 1)), static_cast<double>(c.det), 1e-15);
        for (int32_t k = 0; k <= hi + 1; ++k) {
            EXPECT_EQ(m1[0][k], kUnused);
            EXPECT_EQ(m1[k][0], kUnused);
        }
    }
}

TEST(Matrices, DeterminantLeavesColumnsOutsideItsRangeAlone)
{
    ExtMatrix m = MatrixOf({{9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 2, 1}, {9, 9, 4, 5}});
    // Over indices 2 to 3, the submatrix is [[2, 1], [4, 5]], with determinant 2·5 − 1·4 = 6. The
    // 9s in columns 0 and 1 must survive the elimination.
    EXPECT_EQ(Determinant(m, 2, 3), 6);
    for (int32_t r = 0; r <= 3; ++r)
        for (int32_t c = 0; c <= 1; ++c)
            EXPECT_EQ(m[r][c], 9) << r << ", " << c;
}

TEST(Matrices, DeterminantUsesAnAbsoluteZero)
{
    // Elements below 2^-63 count as zero; above it the elimination proceeds.
    ExtMatrix small = MatrixOf({{1e-20L, 0}, {0, 1}});
    // 2^-63 is about 1.08e-19, so 1e-20 counts as zero while 1e-18 does not.
    EXPECT_EQ(Determinant(small, 0, 1), 0);
    ExtMatrix justAbove = MatrixOf({{1e-18L, 0}, {0, 2}});
    EXPECT_NEAR(static_cast<double>(Determinant(justAbove, 0, 1)), 2e-18, 1e-30);
}

} // namespace
