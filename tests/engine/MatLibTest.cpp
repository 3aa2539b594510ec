/*
 * Checks the engine's matrix library with gtest: the matrix and vector classes, their sizes and
 * cell access, in-place row and scalar operations, sums, products, powers and inversion. Small
 * helpers convert between nested long double rows and TRealMatrix objects, so each test builds its
 * operands from literals and compares whole matrices, either exactly with EXPECT_EQ or within a
 * tolerance with ExpectNear. MessageOf runs an action and returns the text of the exception it
 * expects, which lets a test pin both the exception type and its message. Most failure cases also
 * check that the rejected call left its operands unchanged.
 */
#include "engine/MatLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<long double>>;

// Takes the size from the row count and the length of the first row, so rows must be non-empty and
// every row as long as the first.
std::unique_ptr<TRealMatrix> MatrixOf(const Rows &rows)
{
    auto m = std::make_unique<TRealMatrix>();
    // The size is set before the fill so that every SetCell index below lies inside the matrix.
    m->SetSize(static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows[0].size()));
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j)
            m->SetCell(static_cast<int32_t>(i), static_cast<int32_t>(j), rows[i][j]);
    return m;
}

// Accepts any MatLib::TMatrix, so results typed as the base class can be compared as whole nested
// vectors, and gtest prints every cell when a comparison fails.
Rows RowsOf(const MatLib::TMatrix &m)
{
    Rows rows(m.RowCount(), std::vector<long double>(m.ColCount()));
    for (int32_t i = 0; i < m.RowCount(); ++i)
        for (int32_t j = 0; j < m.ColCount(); ++j)
            rows[i][j] = m.GetCell(i, j);
    return rows;
}

// For example, n = 2 gives {{1, 0}, {0, 1}}.
Rows Identity(int n)
{
    Rows rows(n, std::vector<long double>(n, 0.0L));
    for (int i = 0; i < n; ++i)
        rows[i][i] = 1;
    return rows;
}

// Sizes are checked with ASSERT, so a shape mismatch stops this helper before the loops index past
// the end of expected. Cells are compared after conversion to double, so differences finer than
// double's resolution at that magnitude do not show.
void ExpectNear(const MatLib::TMatrix &m, const Rows &expected, long double tolerance)
{
    ASSERT_EQ(m.RowCount(), static_cast<int32_t>(expected.size()));
    ASSERT_EQ(m.ColCount(), static_cast<int32_t>(expected[0].size()));
    for (int32_t i = 0; i < m.RowCount(); ++i)
        for (int32_t j = 0; j < m.ColCount(); ++j)
            EXPECT_NEAR(static_cast<double>(m.GetCell(i, j)), static_cast<double>(expected[i][j]),
                        static_cast<double>(tolerance))
                << "cell (" << i << ", " << j << ")";
}

// The message of the exception of type E that action throws.
template <typename E>
std::string MessageOf(const std::function<void()> &action)
{
    // Any other exception type propagates and fails the test. A normal return yields a marker text
    // that differs from every message the tests expect.
    try {
        action();
    } catch (const E &e) {
        return e.what();
    }
    return "<nothing thrown>";
}

// ---- sizes and cell access -------------------------------------------------

TEST(MatLibMatrix, StartsAsFiveByFiveZeros)
{
    TRealMatrix m;
    EXPECT_EQ(RowsOf(m), Rows(5, std::vector<long double>(5, 0.0L)));
}

TEST(MatLibMatrix, ResizingKeepsTheCommonPartAndAddsZeros)
{
    auto m = MatrixOf({{1, 2}, {3, 4}});
    // Growing keeps each old cell at its index and pads with zeros. The shrink to 1 x 2 drops the
    // 9 at (2, 2), so the rows and columns added again afterwards come back as zeros.
    m->SetSize(3, 3);
    EXPECT_EQ(RowsOf(*m), (Rows{{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}));
    m->SetCell(2, 2, 9);
    m->SetSize(1, 2);
    EXPECT_EQ(RowsOf(*m), (Rows{{1, 2}}));
    m->SetRowCount(2);
    EXPECT_EQ(RowsOf(*m), (Rows{{1, 2}, {0, 0}}));
    m->SetColCount(1);
    EXPECT_EQ(RowsOf(*m), (Rows{{1}, {0}}));
}

TEST(MatLibMatrix, InvalidSizesRaiseOrAreIgnored)
{
    auto m = MatrixOf({{1, 2, 3}, {4, 5, 6}});
    // A zero or negative count in either dimension throws from SetSize. SetColCount(0) and
    // SetRowCount(-2) throw nothing and change nothing, as the unchanged contents below show.
    for (auto [rows, cols] : {std::pair{0, 3}, {2, 0}, {-1, 1}, {1, -5}})
        EXPECT_EQ(MessageOf<std::invalid_argument>([&] { m->SetSize(rows, cols); }), "Invalid dimensions...");
    m->SetColCount(0);
    m->SetRowCount(-2);
    EXPECT_EQ(RowsOf(*m), (Rows{{1, 2, 3}, {4, 5, 6}}));
}

TEST(MatLibMatrix, CellsOutOfBoundsRaiseTheirMessages)
{
    auto m = MatrixOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    struct Case { int32_t row, col; const char *getMessage; };
    // GetCell's message appends the column and then the row, separated by a space: (2, 5) gives
    // "Index out of bounds5 2". SetCell's message carries no indices.
    const Case cases[] = {
        {2, 5, "Index out of bounds5 2"},
        {3, 0, "Index out of bounds0 3"},
        {0, 3, "Index out of bounds3 0"},
        {-1, 1, "Index out of bounds1 -1"},
        {1, -1, "Index out of bounds-1 1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MessageOf<EMatrixException>([&] { m->GetCell(c.row, c.col); }), c.getMessage);
        EXPECT_EQ(MessageOf<EMatrixException>([&] { m->SetCell(c.row, c.col, 1); }), "Index out of bounds");
    }
    // None of the rejected SetCell calls wrote to the matrix.
    EXPECT_EQ(RowsOf(*m), (Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
}

TEST(MatLibMatrix, ExceptionClassesSortAsTheCallerExpects)
{
    // The window's error box catches the library's failures as the general
    // exception class; EMatrixException is one of them.
    TRealMatrix m;
    // Each failure is caught through a standard base class: std::runtime_error for a bad index and
    // std::exception for bad dimensions.
    EXPECT_THROW(m.GetCell(9, 9), std::runtime_error);
    EXPECT_THROW(m.SetSize(0, 0), std::exception);
}

// ---- in-place operations ---------------------------------------------------

TEST(MatLibMatrix, AssignFillScaleAndDiagonal)
{
    auto source = MatrixOf({{1, -2}, {3.5L, 4}, {5, 6}});
    TRealMatrix m;
    m.Assign(*source);
    EXPECT_EQ(RowsOf(m), RowsOf(*source));
    // Assigning a matrix to itself keeps its contents.
    m.Assign(m);
    EXPECT_EQ(RowsOf(m), RowsOf(*source));

    // Every product here, such as 3.5 × -2 = -7, is exact in long double, so EXPECT_EQ suffices.
    m.ScaleInPlace(-2);
    EXPECT_EQ(RowsOf(m), (Rows{{-2, 4}, {-7, -8}, {-10, -12}}));
    m.Fill(0.25L);
    EXPECT_EQ(RowsOf(m), (Rows{{0.25L, 0.25L}, {0.25L, 0.25L}, {0.25L, 0.25L}}));

    // SetDiagonal is refused on the 3 x 2 matrix. After the resize, it also clears the 8 written
    // at (0, 2), so it writes a multiple of the identity rather than only the diagonal.
    EXPECT_EQ(MessageOf<EMatrixException>([&] { m.SetDiagonal(1); }),
              "This operation can be applied only to square matrix");
    m.SetSize(3, 3);
    m.SetCell(0, 2, 8);
    m.SetDiagonal(7);
    EXPECT_EQ(RowsOf(m), (Rows{{7, 0, 0}, {0, 7, 0}, {0, 0, 7}}));
}

TEST(MatLibMatrix, RowOperations)
{
    auto m = MatrixOf({{1, 2, 3}, {4, 5, 6}});
    m->SwapRows(0, 1);
    EXPECT_EQ(RowsOf(*m), (Rows{{4, 5, 6}, {1, 2, 3}}));
    // The first argument is the row that changes: {4, 5, 6} + (-4) × {1, 2, 3} = {0, -3, -6}.
    m->AddRowMultiple(0, 1, -4);
    EXPECT_EQ(RowsOf(*m), (Rows{{0, -3, -6}, {1, 2, 3}}));
    // -1/3 is not exact in binary, so this result is compared within a tolerance.
    m->ScaleRow(0, -1.0L / 3);
    ExpectNear(*m, Rows{{0, 1, 2}, {1, 2, 3}}, 1e-18L);
    m->SwapRows(1, 1);
    ExpectNear(*m, Rows{{0, 1, 2}, {1, 2, 3}}, 1e-18L);

    const Rows before = RowsOf(*m);
    // Out-of-range rows are refused, and none of the refused calls changes a cell.
    EXPECT_THROW(m->SwapRows(0, 2), EMatrixException);
    EXPECT_THROW(m->AddRowMultiple(0, 5, 1), EMatrixException);
    EXPECT_THROW(m->ScaleRow(-1, 2), EMatrixException);
    EXPECT_EQ(RowsOf(*m), before);
}

// ---- sum, product, scaling -------------------------------------------------

TEST(MatLibMatrix, SumAddsCellByCell)
{
    auto a = MatrixOf({{1, 2, 3}, {4, 5, 6}});
    auto b = MatrixOf({{0.5L, -2, 10}, {-4, 0, 1}});
    // Sum returns a new matrix and leaves both operands as they were.
    auto c = a->Sum(*b);
    EXPECT_EQ(RowsOf(*c), (Rows{{1.5L, 0, 13}, {0, 5, 7}}));
    EXPECT_EQ(RowsOf(*a), (Rows{{1, 2, 3}, {4, 5, 6}}));

    // Subtraction as the window does it: A + (-1) * B.
    auto d = a->Sum(*b->Scaled(-1));
    EXPECT_EQ(RowsOf(*d), (Rows{{0.5L, 4, -7}, {8, 5, 5}}));

    // Each of these shapes (1 x 3, 2 x 2 and 2 x 4) differs from the 2 x 3 matrix a in its rows,
    // its columns or both.
    for (const Rows &other : {Rows{{1, 2, 3}}, Rows{{1, 2}, {3, 4}}, Rows{{1, 2, 3, 4}, {5, 6, 7, 8}}}) {
        EXPECT_EQ(MessageOf<EMatrixException>([&] { a->Sum(*MatrixOf(other)); }), "Can not add these matrixes");
        EXPECT_EQ(MessageOf<EMatrixException>([&] { a->AddInPlace(*MatrixOf(other)); }),
                  "Can not add these matrixes");
    }
    EXPECT_EQ(RowsOf(*a), (Rows{{1, 2, 3}, {4, 5, 6}}));
}

TEST(MatLibMatrix, ProductOfTwoByThreeAndThreeByTwo)
{
    auto a = MatrixOf({{1, 2, 3}, {4, 5, 6}});
    auto b = MatrixOf({{7, 8}, {9, 10}, {11, 12}});
    auto c = a->Product(*b);
    EXPECT_EQ(RowsOf(*c), (Rows{{58, 64}, {139, 154}}));
    auto d = b->Product(*a);
    EXPECT_EQ(RowsOf(*d), (Rows{{39, 54, 69}, {49, 68, 87}, {59, 82, 105}}));
    EXPECT_EQ(RowsOf(*a), (Rows{{1, 2, 3}, {4, 5, 6}}));

    // A 2 x 3 matrix times itself has mismatched inner sizes (3 against 2).
    EXPECT_EQ(MessageOf<EMatrixException>([&] { a->Product(*a); }), "Can not Multiply");
    EXPECT_EQ(MessageOf<EMatrixException>([&] { a->MultiplyInPlace(*a); }), "Can not Multiply");
    EXPECT_EQ(RowsOf(*a), (Rows{{1, 2, 3}, {4, 5, 6}}));

    // In place with itself as the right operand.
    auto s = MatrixOf({{1, 1}, {0, 1}});
    // The right operand is the matrix being overwritten. [[1, 1], [0, 1]]² = [[1, 2], [0, 1]]
    // comes out only if the product reads the original cells throughout.
    s->MultiplyInPlace(*s);
    EXPECT_EQ(RowsOf(*s), (Rows{{1, 2}, {0, 1}}));
}

TEST(MatLibMatrix, ResultsThatOverflowAreRefusedAndChangeNothing)
{
    // 1e4000 fits the extended long double range, which reaches about 1.19e4932. Scaling by 1e1000
    // gives 1e5000, and the product gives about 1e8000, both beyond that range.
    auto big = MatrixOf({{1e4000L, 1}, {1, 1e4000L}});
    const Rows before = RowsOf(*big);
    const std::string overflow = "Floating point overflow";
    EXPECT_EQ(MessageOf<std::overflow_error>([&] { big->Scaled(1e1000L); }), overflow);
    EXPECT_EQ(MessageOf<std::overflow_error>([&] { big->ScaleInPlace(1e1000L); }), overflow);
    EXPECT_EQ(MessageOf<std::overflow_error>([&] { big->Product(*big); }), overflow);
    EXPECT_EQ(MessageOf<std::overflow_error>([&] { big->PowerInPlace(2); }), overflow);
    EXPECT_EQ(RowsOf(*big), before);

    // 1e4932 + 0.9e4932 = 1.9e4932 and 1e4932 + 1e4932 = 2e4932 both exceed the maximum, while the
    // second row's negative cells overflow toward negative infinity.
    auto nearLimit = MatrixOf({{1e4932L, 1}, {-1e4932L, 1}});
    EXPECT_EQ(MessageOf<std::overflow_error>([&] { nearLimit->Sum(*nearLimit->Scaled(0.9L)); }), overflow);
    EXPECT_EQ(MessageOf<std::overflow_error>([&] { nearLimit->AddInPlace(*nearLimit); }), overflow);
    EXPECT_EQ(RowsOf(*nearLimit), (Rows{{1e4932L, 1}, {-1e4932L, 1}}));

    // Regular (all of one scale), but its inverse is beyond the range.
    auto tiny = MatrixOf({{1e-4940L, 0}, {0, 1e-4940L}});
    EXPECT_EQ(MessageOf<std::overflow_error>([&] { tiny->Inverse(); }), overflow);
    EXPECT_EQ(MessageOf<std::overflow_error>([&] { tiny->PowerInPlace(-1); }), overflow);
    EXPECT_EQ(RowsOf(*tiny), (Rows{{1e-4940L, 0}, {0, 1e-4940L}}));
}

// ---- powers ----------------------------------------------------------------

TEST(MatLibMatrix, PowersAreRepeatedProducts)
{
    auto a = MatrixOf({{1.5L, -2, 0.25L}, {3, 0.1L, -1}, {2, 4, 0.7L}});
    // A plain left-to-right A·A·A serves as the reference for the third power.
    auto threeCopies = a->Product(*a)->Product(*a);
    // Powers are formed by squaring, so they may group the products
    // differently: equal up to the last bits.
    ExpectNear(*a->Power(3), RowsOf(*threeCopies), 1e-17L);
    EXPECT_EQ(RowsOf(*a->Power(1)), RowsOf(*a));

    auto fib = MatrixOf({{1, 1}, {1, 0}});
    // For [[1, 1], [1, 0]], the n-th power holds Fibonacci numbers: n = 10 gives F11 = 89, F10 =
    // 55 and F9 = 34.
    EXPECT_EQ(RowsOf(*fib->Power(10)), (Rows{{89, 55}, {55, 34}}));
    EXPECT_EQ(RowsOf(*fib), (Rows{{1, 1}, {1, 0}}));
}

TEST(MatLibMatrix, HugePowersOfBoundedMatricesFinish)
{
    // A few dozen products, not two billion.
    auto identity = MatrixOf({{1, 0}, {0, 1}});
    // 2147483647 is the largest int32_t. The swap matrix has order 2, so an odd power is the swap
    // itself and an even power is the identity. The minimum is written as -2147483647 - 1 because
    // the literal 2147483648 does not fit in int.
    EXPECT_EQ(RowsOf(*identity->Power(2147483647)), Identity(2));
    auto swap = MatrixOf({{0, 1}, {1, 0}});
    EXPECT_EQ(RowsOf(*swap->Power(2147483647)), (Rows{{0, 1}, {1, 0}}));
    EXPECT_EQ(RowsOf(*swap->Power(-2147483647 - 1)), Identity(2));
}

TEST(MatLibMatrix, PowerZeroIsTheIdentity)
{
    auto a = MatrixOf({{2, 3, 4}, {5, 6, 7}, {8, 9, 1}});
    // A zero power yields the identity even for a singular matrix.
    EXPECT_EQ(RowsOf(*a->Power(0)), Identity(3));
    auto singular = MatrixOf({{1, 2}, {2, 4}});
    EXPECT_EQ(RowsOf(*singular->Power(0)), Identity(2));
}

TEST(MatLibMatrix, NegativePowersAreInversePowers)
{
    auto a = MatrixOf({{4, 7}, {2, 6}});
    // The determinant is 4·6 − 7·2 = 10, so the inverse is [[6, -7], [-2, 4]] / 10.
    ExpectNear(*a->Power(-1), Rows{{0.6L, -0.7L}, {-0.2L, 0.4L}}, 1e-18L);
    // (A^-1)^2 = [[0.5, -0.7], [-0.2, 0.3]]
    ExpectNear(*a->Power(-2), Rows{{0.5L, -0.7L}, {-0.2L, 0.3L}}, 1e-17L);
    // The entries of A³ grow large, so the product with A⁻³ is allowed a looser tolerance.
    auto product = a->Power(3)->Product(*a->Power(-3));
    ExpectNear(*product, Identity(2), 1e-14L);

    auto singular = MatrixOf({{1, 2}, {2, 4}});
    // A negative power of a singular matrix fails with the inversion message.
    EXPECT_EQ(MessageOf<EMatrixException>([&] { singular->Power(-2); }), "Could not inverse this matrix");
}

TEST(MatLibMatrix, PowersOfANonSquareMatrix)
{
    auto a = MatrixOf({{1, 2, 3}, {4, 5, 6}});
    const std::string square = "This operation can be applied only to square matrix";
    // Power 1 returns a copy without checking squareness. Powers 0 and -1 fail the square check,
    // while power 2 reaches the product and fails its size check.
    EXPECT_EQ(RowsOf(*a->Power(1)), RowsOf(*a));
    EXPECT_EQ(MessageOf<EMatrixException>([&] { a->Power(0); }), square);
    EXPECT_EQ(MessageOf<EMatrixException>([&] { a->Power(-1); }), square);
    EXPECT_EQ(MessageOf<EMatrixException>([&] { a->Power(2); }), "Can not Multiply");
    EXPECT_EQ(MessageOf<EMatrixException>([&] { a->PowerInPlace(0); }), square);
    EXPECT_EQ(RowsOf(*a), (Rows{{1, 2, 3}, {4, 5, 6}}));
}

// ---- inverse ---------------------------------------------------------------

TEST(MatLibInverse, HandComputedInverses)
{
    struct Case { Rows matrix; Rows inverse; };
    const Case cases[] = {
        {{{4, 7}, {2, 6}}, {{0.6L, -0.7L}, {-0.2L, 0.4L}}},
        {{{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}},
        {{{-8}}, {{-0.125L}}},
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}},
         {{-2.0L / 3, -4.0L / 3, 1}, {-2.0L / 3, 11.0L / 3, -2}, {1, -2, 1}}},
        {{{0.7L, 0.3L, -0.8L}, {0.2L, -0.1L, 0.3L}, {0.9L, -0.2L, 0.1L}},
         {{5.0L / 7, 13.0L / 7, 1.0L / 7}, {25.0L / 7, 79.0L / 7, -37.0L / 7}, {5.0L / 7, 41.0L / 7, -13.0L / 7}}},
        {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
    };
    for (const Case &c : cases) {
        auto m = MatrixOf(c.matrix);
        SCOPED_TRACE(testing::Message() << "order " << c.matrix.size() << ", first cell "
                                        << static_cast<double>(c.matrix[0][0]));
        // Each expected inverse was worked out by hand. For example, [[1, 2, 3], [4, 5, 6], [7, 8,
        // 10]] has determinant -3.
        ExpectNear(*m->Inverse(), c.inverse, 1e-17L);
        // Inverse returns a new matrix and leaves its source unchanged.
        EXPECT_EQ(RowsOf(*m), c.matrix);
    }
}

TEST(MatLibInverse, MultipliedBackGivesTheIdentity)
{
    // The 6 x 6 Hilbert matrix is badly conditioned, hence its 1e-10 tolerance below.
    Rows hilbert(6, std::vector<long double>(6));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            hilbert[i][j] = 1.0L / (i + j + 1);
    Rows diagonalTiny = Identity(3);
    for (auto &row : diagonalTiny)
        for (auto &cell : row)
            cell *= 1e-3000L;
    // Scaled by 1e-3000, the matrix stays within the normal range, and its inverse, around 1e3000,
    // also fits.
    diagonalTiny[0][1] = 5e-3001L;

    struct Case { const char *name; Rows matrix; long double tolerance; };
    // Tolerance 0 for the permutation means its inverse products must be exact.
    const Case cases[] = {
        {"small leading pivot", {{1e-18L, 1}, {1, 1}}, 1e-18L},
        {"issue matrix", {{0.7L, 0.3L, -0.8L}, {0.2L, -0.1L, 0.3L}, {0.9L, -0.2L, 0.1L}}, 1e-17L},
        {"cyclic permutation", {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, 0},
        {"needs every row exchange", {{0, 0, 0, 2}, {0, 0, 3, 1}, {0, 5, 1, 1}, {7, 1, 1, 1}}, 1e-17L},
        {"hilbert 6", hilbert, 1e-10L},
        {"nearly singular", {{1, 1}, {1, 1 + 1e-12L}}, 1e-6L},
        {"tiny scale", diagonalTiny, 1e-17L},
        {"huge scale", {{3e3000L, 1e3000L}, {-2e3000L, 5e3000L}}, 1e-17L},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto m = MatrixOf(c.matrix);
        auto inverse = m->Inverse();
        // The inverse is checked from both sides, A·A⁻¹ and A⁻¹·A.
        ExpectNear(*m->Product(*inverse), Identity(static_cast<int>(c.matrix.size())), c.tolerance);
        ExpectNear(*inverse->Product(*m), Identity(static_cast<int>(c.matrix.size())), c.tolerance);
    }
}

TEST(MatLibInverse, SingularMatricesAreRefused)
{
    Rows zeros(3, std::vector<long double>(3, 0.0L));
    struct Case { const char *name; Rows matrix; };
    // Entries such as 0.1 are not exact in binary, so the decimal and rank-one cases are singular
    // only up to rounding, yet they must still be refused.
    const Case cases[] = {
        {"dependent rows", {{1, 2}, {2, 4}}},
        {"decimal steps", {{0.1L, 0.2L, 0.3L}, {0.4L, 0.5L, 0.6L}, {0.7L, 0.8L, 0.9L}}},
        {"whole steps", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"zero matrix", zeros},
        {"zero 1 x 1", {{0}}},
        {"zero column", {{0, 1, 2}, {0, 3, 4}, {0, 5, 6}}},
        {"repeated row", {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 3, 4}, {0, 1, 0, 1}}},
        {"rank one", {{0.3L, 0.6L, 0.9L}, {0.1L, 0.2L, 0.3L}, {1.1L, 2.2L, 3.3L}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto m = MatrixOf(c.matrix);
        EXPECT_EQ(MessageOf<EMatrixException>([&] { m->Inverse(); }), "Could not inverse this matrix");
        // InvertInPlace, like Inverse, leaves the matrix unchanged when it fails.
        EXPECT_EQ(MessageOf<EMatrixException>([&] { m->InvertInPlace(); }), "Could not inverse this matrix");
        EXPECT_EQ(RowsOf(*m), c.matrix);
    }
}

TEST(MatLibInverse, NonSquareMatrixIsRefused)
{
    auto m = MatrixOf({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(MessageOf<EMatrixException>([&] { m->Inverse(); }),
              "This operation can be applied only to square matrix");
}

TEST(MatLibInverse, GaussJordanReturnsThePivotProduct)
{
    // GaussJordan reduces its first argument to the identity and applies the same row operations
    // to the second. Started from the identity, the second argument therefore becomes the inverse.
    auto m = MatrixOf({{4, 7}, {2, 6}});
    TRealMatrix inv;
    inv.SetSize(2, 2);
    inv.SetDiagonal(1);
    // The return value is the product of the pivots, here 10, which equals the determinant for
    // this matrix.
    EXPECT_NEAR(static_cast<double>(MatLib::TMatrix::GaussJordan(*m, inv)), 10.0, 1e-15);
    ExpectNear(*m, Identity(2), 1e-18L);
    ExpectNear(inv, Rows{{0.6L, -0.7L}, {-0.2L, 0.4L}}, 1e-18L);

    // Row exchanges do not sign the product.
    auto swapped = MatrixOf({{0, 1}, {1, 0}});
    // inv is reset to the identity before each call because the previous call overwrote it.
    // SetDiagonal also clears every off-diagonal cell.
    inv.SetDiagonal(1);
    EXPECT_EQ(MatLib::TMatrix::GaussJordan(*swapped, inv), 1.0L);

    auto singular = MatrixOf({{1, 2}, {2, 4}});
    inv.SetDiagonal(1);
    // For a singular matrix, the pivot product is 0.
    EXPECT_EQ(MatLib::TMatrix::GaussJordan(*singular, inv), 0.0L);
}

TEST(MatLibInverse, GaussJordanSolvesForAnyRightHandSide)
{
    // 2x + y = 3, x + 3y = 5
    auto m = MatrixOf({{2, 1}, {1, 3}});
    // With a column as the second argument, GaussJordan leaves the solution there. Check: 2·0.8 +
    // 1.4 = 3 and 0.8 + 3·1.4 = 5.
    auto rhs = MatrixOf({{3}, {5}});
    EXPECT_NE(MatLib::TMatrix::GaussJordan(*m, *rhs), 0.0L);
    ExpectNear(*rhs, Rows{{0.8L}, {1.4L}}, 1e-18L);
}

// ---- vectors ---------------------------------------------------------------

std::vector<long double> ItemsOf(const MatLib::TVector &v)
{
    std::vector<long double> items;
    for (int32_t i = 0; i < v.Count(); ++i)
        items.push_back(v.GetItem(i));
    return items;
}

TEST(MatLibVector, StartsWithFiveZerosAndResizesKeepingItems)
{
    TRealVector v;
    EXPECT_EQ(ItemsOf(v), std::vector<long double>(5, 0.0L));
    for (int32_t i = 0; i < 5; ++i)
        v.SetItem(i, i + 0.5L);
    // Growing pads with zeros, and shrinking drops items from the end.
    v.SetCount(7);
    EXPECT_EQ(ItemsOf(v), (std::vector<long double>{0.5L, 1.5L, 2.5L, 3.5L, 4.5L, 0, 0}));
    v.SetCount(2);
    EXPECT_EQ(ItemsOf(v), (std::vector<long double>{0.5L, 1.5L}));
}

TEST(MatLibVector, BadCountsAndIndicesRaise)
{
    TRealVector v;
    v.SetItem(4, 3);
    for (int32_t n : {0, -1})
        EXPECT_EQ(MessageOf<std::invalid_argument>([&] { v.SetCount(n); }), "Invalid dimension...");
    EXPECT_EQ(v.Count(), 5);
    for (int32_t i : {-1, 5, 100}) {
        // Unlike GetCell on a matrix, the vector's index messages carry no indices.
        EXPECT_EQ(MessageOf<EMatrixException>([&] { v.GetItem(i); }), "Index out of bounds");
        EXPECT_EQ(MessageOf<EMatrixException>([&] { v.SetItem(i, 1); }), "Index out of bounds");
    }
    EXPECT_EQ(ItemsOf(v), (std::vector<long double>{0, 0, 0, 0, 3}));
}

} // namespace
