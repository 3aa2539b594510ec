#include "engine/Matrices.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace {

constexpr int32_t kMaxVectorIndex = 65534;
constexpr int32_t kMaxMatrixRowIndex = 16382;

// The determinant's own, absolute notion of zero.
constexpr long double kDeterminantZero = 0x1p-63L;

// The user's decimal entries are rounded when stored, so a matrix that is
// singular in decimal is only nearly singular here: its last pivot is left
// at a few units of 2^-64 times the matrix's scale. 2^-53 per row counts
// those residues as zero with a wide margin, while the pivots of a regular
// matrix stay far above it.
constexpr long double kPivotNoise = 0x1p-53L;

// Allocation never throws to the caller: a block that cannot be had is the
// empty "nothing allocated" state.
template <typename Block, typename Make>
void Allocate(Block &block, Make make)
{
    try {
        block = make();
    } catch (const std::bad_alloc &) {
        block = Block();
    }
}

} // namespace

void NewVector(ExtVector &V, int32_t n)
{
    if (n < 0 || n > kMaxVectorIndex) {
        V = ExtVector();
        return;
    }
    Allocate(V, [n] { return ExtVector(static_cast<size_t>(n) + 1, 0.0L); });
}

void NewIntVector(IntVector &V, int32_t n)
{
    if (n < 0 || n > kMaxVectorIndex) {
        V = IntVector();
        return;
    }
    Allocate(V, [n] { return IntVector(static_cast<size_t>(n) + 1, 0); });
}

void NewMatrix(ExtMatrix &M, int32_t n, int32_t m)
{
    if (n < 0 || n > kMaxMatrixRowIndex || m < 0 || m > kMaxVectorIndex) {
        M = ExtMatrix();
        return;
    }
    Allocate(M, [n, m] {
        return ExtMatrix(static_cast<size_t>(n) + 1, ExtVector(static_cast<size_t>(m) + 1, 0.0L));
    });
}

void FreeVector(ExtVector &V)
{
    ExtVector().swap(V);
}

void FreeIntVector(IntVector &V)
{
    IntVector().swap(V);
}

void FreeMatrix(ExtMatrix &M, int32_t /*n: every row goes, whatever the caller counted*/)
{
    ExtMatrix().swap(M);
}

void MatrixSwapRows(int32_t i, int32_t j, ExtMatrix &M, int32_t hi, int32_t lo)
{
    for (int32_t k = lo; k <= hi; ++k)
        std::swap(M[i][k], M[j][k]);
}

void MatrixSwapColumns(int32_t a, int32_t b, ExtMatrix &M, int32_t hi, int32_t lo)
{
    for (int32_t k = lo; k <= hi; ++k)
        std::swap(M[k][a], M[k][b]);
}

void CopyVector(ExtVector &Dst, const ExtVector &Src, int32_t lo, int32_t hi)
{
    for (int32_t k = lo; k <= hi; ++k)
        Dst[k] = Src[k];
}

void CopyMatrix(ExtMatrix &Dst, const ExtMatrix &Src,
                int32_t rowLo, int32_t rowHi, int32_t colLo, int32_t colHi)
{
    for (int32_t i = rowLo; i <= rowHi; ++i)
        for (int32_t j = colLo; j <= colHi; ++j)
            Dst[i][j] = Src[i][j];
}

long double PivotZeroLimit(int32_t order, long double largestMagnitude)
{
    return order * kPivotNoise * largestMagnitude;
}

int32_t SolveLinearSystem(const ExtMatrix &A, const ExtVector &B, int32_t lo, ExtVector &X, int32_t n)
{
    ExtMatrix W;
    IntVector pivotRow;
    IntVector pivotCol;
    NewMatrix(W, n, n);
    NewIntVector(pivotRow, n);
    NewIntVector(pivotCol, n);
    if (W.empty() || pivotRow.empty() || pivotCol.empty())
        return -1;
    if (X.size() < static_cast<size_t>(n) + 1)
        X.resize(static_cast<size_t>(n) + 1, 0.0L);
    CopyMatrix(W, A, lo, n, lo, n);
    CopyVector(X, B, lo, n);

    long double largest = 0;
    for (int32_t r = lo; r <= n; ++r)
        for (int32_t c = lo; c <= n; ++c)
            largest = std::max(largest, std::fabs(W[r][c]));
    const long double zeroLimit = PivotZeroLimit(n - lo + 1, largest);

    for (int32_t i = lo; i <= n; ++i) {
        long double pivot = W[i][i];
        pivotRow[i] = i;
        pivotCol[i] = i;
        for (int32_t r = i; r <= n; ++r) {
            for (int32_t c = i; c <= n; ++c) {
                if (std::fabs(W[r][c]) > std::fabs(pivot)) {
                    pivot = W[r][c];
                    pivotRow[i] = r;
                    pivotCol[i] = c;
                }
            }
        }
        if (!(std::fabs(pivot) > zeroLimit))
            return -1;

        if (pivotRow[i] != i) {
            MatrixSwapRows(pivotRow[i], i, W, n, lo);
            std::swap(X[pivotRow[i]], X[i]);
        }
        if (pivotCol[i] != i)
            MatrixSwapColumns(pivotCol[i], i, W, n, lo);

        W[i][i] = 1;
        for (int32_t c = lo; c <= n; ++c)
            if (c != i)
                W[i][c] /= pivot;
        X[i] /= pivot;

        for (int32_t r = lo; r <= n; ++r) {
            if (r == i)
                continue;
            const long double f = W[r][i];
            W[r][i] = 0;
            for (int32_t c = lo; c <= n; ++c)
                W[r][c] -= f * W[i][c];
            X[r] -= f * X[i];
        }
    }

    // A column exchange swapped two unknowns; undo them last to first. The
    // row exchanges only reordered the equations, and W itself is discarded.
    for (int32_t k = n; k >= lo; --k)
        if (pivotCol[k] != k)
            std::swap(X[pivotCol[k]], X[k]);
    return 0;
}

long double Determinant(ExtMatrix &M, int32_t lo, int32_t hi)
{
    // Column 0 of a 0-based range is left out of the row updates: it is the
    // first pivot column and never read again. Columns before lo are never
    // touched.
    const int32_t firstUpdated = std::max(lo, 1);
    long double d = 1;
    bool singular = false;
    for (int32_t i = lo; i <= hi - 1 && !singular; ++i) {
        if (std::fabs(M[i][i]) < kDeterminantZero) {
            singular = true;
            for (int32_t j = i + 1; j <= hi; ++j) {
                if (std::fabs(M[j][i]) > kDeterminantZero) {
                    MatrixSwapRows(j, i, M, hi, lo);
                    singular = false;
                    d = -d;
                    break;
                }
            }
        }
        if (!singular) {
            for (int32_t e = i + 1; e <= hi; ++e) {
                if (std::fabs(M[e][i]) > kDeterminantZero) {
                    const long double g = -M[e][i] / M[i][i];
                    for (int32_t c = firstUpdated; c <= hi; ++c)
                        M[e][c] += g * M[i][c];
                }
            }
        }
        d *= M[i][i];
    }
    return singular ? 0 : d * M[hi][hi];
}
