/*
 * Dense real matrices and vectors with bounds-checked cells. TMatrix does its arithmetic through
 * the virtual GetCell, SetCell, SetSize and CreateOfSameClass, and TRealMatrix stores its rows as
 * nested vectors. The const TRealMatrix operations copy first and then call the in-place ones.
 * Wrong shapes and indices throw EMatrixException, and results that are not finite throw
 * std::overflow_error. Each in-place operation checks its results or builds them aside before it
 * writes, so a throw leaves the matrix as it was. Inversion and GaussJordan share one elimination
 * with partial pivoting.
 */
#include "engine/MatLib.h"

#include "engine/Matrices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace MatLib {

namespace {

// GetCell appends the column and then the row to this text; SetCell and the vector accessors use
// it bare.
const char *const kIndexOutOfBounds = "Index out of bounds";
const char *const kCanNotAdd = "Can not add these matrixes";
const char *const kCanNotMultiply = "Can not Multiply";
const char *const kSquareOnly = "This operation can be applied only to square matrix";
const char *const kCouldNotInverse = "Could not inverse this matrix";
const char *const kInvalidDimensions = "Invalid dimensions...";
const char *const kInvalidDimension = "Invalid dimension...";
// A result beyond the 10-byte range is refused, as a trapping floating-point
// unit would refuse it, rather than handed out as an infinity.
const char *const kFloatingPointOverflow = "Floating point overflow";

// Returns its argument, so it can wrap an expression in place; NaN is not finite either and throws
// the same overflow.
long double RequireFinite(long double value)
{
    if (!std::isfinite(value))
        throw std::overflow_error(kFloatingPointOverflow);
    return value;
}

void RequireAllFinite(const TMatrix &M)
{
    for (int32_t i = 0; i < M.RowCount(); ++i)
        for (int32_t j = 0; j < M.ColCount(); ++j)
            RequireFinite(M.GetCell(i, j));
}

// The scale against which pivots are judged; it is 0 for an all-zero matrix.
long double LargestMagnitude(const TMatrix &M)
{
    long double largest = 0;
    for (int32_t i = 0; i < M.RowCount(); ++i)
        for (int32_t j = 0; j < M.ColCount(); ++j)
            largest = std::max(largest, std::fabs(M.GetCell(i, j)));
    return largest;
}

// The elimination of GaussJordan. Tells singularity apart from the product
// of the pivots, which can underflow to 0 for a regular matrix of tiny
// elements.
bool ReduceToIdentity(TMatrix &M, TMatrix &Inv, long double &pivotProduct)
{
    const int32_t n = M.RowCount();
    // A pivot not above this limit, which comes from the order and the largest element, counts as
    // zero.
    const long double zeroLimit = PivotZeroLimit(n, LargestMagnitude(M));

    // Forward pass: the largest magnitude in column i at or below the diagonal becomes the pivot;
    // the strict comparison keeps the earlier row on a tie.
    for (int32_t i = 0; i < n; ++i) {
        int32_t pivotRow = i;
        long double pivotSize = std::fabs(M.GetCell(i, i));
        for (int32_t r = i + 1; r < n; ++r) {
            const long double size = std::fabs(M.GetCell(r, i));
            if (size > pivotSize) {
                pivotRow = r;
                pivotSize = size;
            }
        }
        // Written as a negation so that a NaN pivot also fails; M and Inv are then left half
        // reduced.
        if (!(pivotSize > zeroLimit))
            return false;
        // Every row operation is applied to both matrices, so Inv ends as the inverse of M times
        // the starting Inv.
        if (pivotRow != i) {
            M.SwapRows(i, pivotRow);
            Inv.SwapRows(i, pivotRow);
        }
        // Example: a pivot of 2 and 6 below it give x = -3, and adding -3 times the pivot row
        // clears the 6.
        for (int32_t e = i + 1; e < n; ++e) {
            const long double x = -M.GetCell(e, i) / M.GetCell(i, i);
            M.AddRowMultiple(e, i, x);
            Inv.AddRowMultiple(e, i, x);
        }
    }

    // Backward pass: clears above the diagonal from the last column up. Row c is zero left of c,
    // so the diagonal stays unchanged.
    for (int32_t c = n - 1; c >= 0; --c) {
        for (int32_t r = c - 1; r >= 0; --r) {
            const long double x = -M.GetCell(r, c) / M.GetCell(c, c);
            M.AddRowMultiple(r, c, x);
            Inv.AddRowMultiple(r, c, x);
        }
    }

    // Dividing each row by its diagonal entry turns M into the identity; the product of those
    // entries is what GaussJordan returns.
    pivotProduct = 1;
    for (int32_t i = 0; i < n; ++i) {
        const long double pivot = M.GetCell(i, i);
        pivotProduct *= pivot;
        M.ScaleRow(i, 1 / pivot);
        Inv.ScaleRow(i, 1 / pivot);
    }
    return true;
}

} // namespace

EMatrixException::EMatrixException(const std::string &message)
    : std::runtime_error(message)
{
}

// ---- TMatrix -------------------------------------------------------------

TMatrix::~TMatrix() = default;

// Any exception from SetSize is swallowed here, an allocation failure included.
void TMatrix::SetColCount(int32_t n)
{
    try {
        SetSize(FRowCount, n);
    } catch (...) {
        // An invalid count is ignored; SetSize left the matrix as it was.
    }
}

void TMatrix::SetRowCount(int32_t n)
{
    try {
        SetSize(n, FColCount);
    } catch (...) {
        // As in SetColCount.
    }
}

// CreateOfSameClass gives the copy this object's dynamic type; Assign then sets its size and its
// cells.
std::unique_ptr<TMatrix> TMatrix::Copy() const
{
    std::unique_ptr<TMatrix> copy = CreateOfSameClass();
    copy->Assign(*this);
    return copy;
}

void TMatrix::Assign(const TMatrix &source)
{
    if (&source == this)
        return;
    SetSize(source.RowCount(), source.ColCount());
    for (int32_t i = 0; i < FRowCount; ++i)
        for (int32_t j = 0; j < FColCount; ++j)
            SetCell(i, j, source.GetCell(i, j));
}

void TMatrix::Fill(long double value)
{
    for (int32_t i = 0; i < FRowCount; ++i)
        for (int32_t j = 0; j < FColCount; ++j)
            SetCell(i, j, value);
}

// The first pass only tests every sum, so an overflow throws before any cell has changed.
void TMatrix::AddInPlace(const TMatrix &B)
{
    if (FRowCount != B.RowCount() || FColCount != B.ColCount())
        throw EMatrixException(kCanNotAdd);
    for (int32_t i = 0; i < FRowCount; ++i)
        for (int32_t j = 0; j < FColCount; ++j)
            RequireFinite(GetCell(i, j) + B.GetCell(i, j));
    for (int32_t i = 0; i < FRowCount; ++i)
        for (int32_t j = 0; j < FColCount; ++j)
            SetCell(i, j, GetCell(i, j) + B.GetCell(i, j));
}

// Shapes: 2x3 times 3x4 gives 2x4. The product is built in R because this matrix's cells are still
// read until the last sum.
void TMatrix::MultiplyInPlace(const TMatrix &B)
{
    if (FColCount != B.RowCount())
        throw EMatrixException(kCanNotMultiply);
    std::unique_ptr<TMatrix> R = CreateOfSameClass();
    R->SetSize(FRowCount, B.ColCount());
    for (int32_t i = 0; i < FRowCount; ++i) {
        for (int32_t j = 0; j < B.ColCount(); ++j) {
            long double sum = 0;
            for (int32_t k = 0; k < FColCount; ++k)
                sum += GetCell(i, k) * B.GetCell(k, j);
            R->SetCell(i, j, RequireFinite(sum));
        }
    }
    Assign(*R);
}

void TMatrix::ScaleInPlace(long double x)
{
    for (int32_t i = 0; i < FRowCount; ++i)
        for (int32_t j = 0; j < FColCount; ++j)
            RequireFinite(x * GetCell(i, j));
    for (int32_t i = 0; i < FRowCount; ++i)
        for (int32_t j = 0; j < FColCount; ++j)
            SetCell(i, j, x * GetCell(i, j));
}

// Leaves value on the diagonal and zeros elsewhere; value 1 gives the identity.
void TMatrix::SetDiagonal(long double value)
{
    if (FRowCount != FColCount)
        throw EMatrixException(kSquareOnly);
    Fill(0);
    for (int32_t i = 0; i < FRowCount; ++i)
        SetCell(i, i, value);
}

void TMatrix::PowerInPlace(int32_t n)
{
    // Any square matrix to the power 0 gives the identity; a non-square one throws.
    if (n == 0) {
        SetDiagonal(1);
        return;
    }
    // Worked on a copy, so that an overflow half-way leaves this matrix as
    // it was.
    std::unique_ptr<TMatrix> result = Copy();
    // Widened to 64 bits so that negating the smallest int32_t cannot overflow.
    int64_t exponent = n;
    // A negative power raises the inverse to the magnitude of the exponent; a singular matrix
    // throws here.
    if (exponent < 0) {
        result->InvertInPlace();
        exponent = -exponent;
    }
    // An exponent of 1 leaves result as the copy or as the inverse.
    if (exponent >= 2) {
        // Repeated squaring: a large exponent costs about 2 log2(n) products,
        // so a matrix whose powers stay finite never stalls the window.
        const std::unique_ptr<TMatrix> square = result->Copy();
        std::unique_ptr<TMatrix> product;
        for (;;) {
            // Example n = 5 (binary 101): product = A, square becomes A^2, then A^4, product
            // becomes A * A^4 = A^5, and the exponent reaches 0. The top bit is set, so product is
            // never null at the end.
            if (exponent & 1) {
                if (product)
                    product->MultiplyInPlace(*square);
                else
                    product = square->Copy();
            }
            exponent >>= 1;
            if (exponent == 0)
                break;
            const std::unique_ptr<TMatrix> factor = square->Copy();
            square->MultiplyInPlace(*factor);
        }
        result = std::move(product);
    }
    // Written back only after every product has succeeded.
    Assign(*result);
}

void TMatrix::InvertInPlace()
{
    if (FRowCount != FColCount)
        throw EMatrixException(kSquareOnly);
    // The elimination destroys its input, so it runs on a copy. inverse starts as the identity and
    // receives the same row operations.
    const std::unique_ptr<TMatrix> work = Copy();
    std::unique_ptr<TMatrix> inverse = CreateOfSameClass();
    inverse->SetSize(FRowCount, FColCount);
    inverse->SetDiagonal(1);
    long double pivotProduct = 0;
    if (!ReduceToIdentity(*work, *inverse, pivotProduct))
        throw EMatrixException(kCouldNotInverse);
    // A nearly singular matrix can have an inverse beyond the range; the check comes before
    // Assign, so this matrix is left as it was.
    RequireAllFinite(*inverse);
    Assign(*inverse);
}

void TMatrix::SwapRows(int32_t a, int32_t b)
{
    for (int32_t j = 0; j < FColCount; ++j) {
        const long double t = GetCell(a, j);
        SetCell(a, j, GetCell(b, j));
        SetCell(b, j, t);
    }
}

void TMatrix::AddRowMultiple(int32_t a, int32_t b, long double x)
{
    for (int32_t j = 0; j < FColCount; ++j)
        SetCell(a, j, GetCell(a, j) + x * GetCell(b, j));
}

void TMatrix::ScaleRow(int32_t a, long double x)
{
    for (int32_t j = 0; j < FColCount; ++j)
        SetCell(a, j, x * GetCell(a, j));
}

// Reduces M and Inv in place. Returns the product of the pivots, or 0 when a pivot falls under the
// limit.
long double TMatrix::GaussJordan(TMatrix &M, TMatrix &Inv)
{
    long double pivotProduct = 0;
    return ReduceToIdentity(M, Inv, pivotProduct) ? pivotProduct : 0;
}

// ---- TRealMatrix ---------------------------------------------------------

TRealMatrix::TRealMatrix()
{
    // A new matrix is 5x5 and all zero.
    SetSize(5, 5);
}

TRealMatrix::~TRealMatrix() = default;

long double TRealMatrix::GetCell(int32_t row, int32_t col) const
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        throw EMatrixException(kIndexOutOfBounds + std::to_string(col) + " " + std::to_string(row));
    return FRows[row][col];
}

void TRealMatrix::SetCell(int32_t row, int32_t col, long double value)
{
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
        throw EMatrixException(kIndexOutOfBounds);
    FRows[row][col] = value;
}

// Non-positive sizes throw before anything changes. The common top-left block is kept and new
// cells are zero; for example, going from 3x3 to 2x4 keeps the 2x3 block.
void TRealMatrix::SetSize(int32_t rows, int32_t cols)
{
    if (rows <= 0 || cols <= 0)
        throw std::invalid_argument(kInvalidDimensions);
    if (rows == FRowCount && cols == FColCount)
        return;
    // Built aside and swapped in, so that a failed allocation leaves the
    // matrix whole.
    std::vector<std::vector<long double>> resized(rows, std::vector<long double>(cols, 0.0L));
    for (int32_t i = 0; i < std::min(rows, FRowCount); ++i)
        for (int32_t j = 0; j < std::min(cols, FColCount); ++j)
            resized[i][j] = FRows[i][j];
    FRows.swap(resized);
    // The counts change only after the swap, so they always match FRows.
    FRowCount = rows;
    FColCount = cols;
}

std::unique_ptr<TMatrix> TRealMatrix::CreateOfSameClass() const
{
    return std::make_unique<TRealMatrix>();
}

// Like Copy, but typed as TRealMatrix, which the const operations below return.
std::unique_ptr<TRealMatrix> TRealMatrix::RealCopy() const
{
    auto copy = std::make_unique<TRealMatrix>();
    copy->Assign(*this);
    return copy;
}

// These forms leave this matrix untouched and pass on any exception from the in-place operation.
std::unique_ptr<TRealMatrix> TRealMatrix::Inverse() const
{
    std::unique_ptr<TRealMatrix> result = RealCopy();
    result->InvertInPlace();
    return result;
}

std::unique_ptr<TRealMatrix> TRealMatrix::Product(const TMatrix &B) const
{
    std::unique_ptr<TRealMatrix> result = RealCopy();
    result->MultiplyInPlace(B);
    return result;
}

std::unique_ptr<TRealMatrix> TRealMatrix::Sum(const TMatrix &B) const
{
    std::unique_ptr<TRealMatrix> result = RealCopy();
    result->AddInPlace(B);
    return result;
}

std::unique_ptr<TRealMatrix> TRealMatrix::Scaled(long double x) const
{
    std::unique_ptr<TRealMatrix> result = RealCopy();
    result->ScaleInPlace(x);
    return result;
}

std::unique_ptr<TRealMatrix> TRealMatrix::Power(int32_t n) const
{
    std::unique_ptr<TRealMatrix> result = RealCopy();
    result->PowerInPlace(n);
    return result;
}

// ---- TVector / TRealVector -------------------------------------------------

TVector::~TVector() = default;

// A new vector holds 5 zeros.
TRealVector::TRealVector()
{
    SetCount(5);
}

TRealVector::~TRealVector() = default;

long double TRealVector::GetItem(int32_t i) const
{
    if (i < 0 || i >= FCount)
        throw EMatrixException(kIndexOutOfBounds);
    return FItems[i];
}

void TRealVector::SetItem(int32_t i, long double value)
{
    if (i < 0 || i >= FCount)
        throw EMatrixException(kIndexOutOfBounds);
    FItems[i] = value;
}

void TRealVector::SetCount(int32_t n)
{
    if (n <= 0)
        throw std::invalid_argument(kInvalidDimension);
    if (n == FCount)
        return;
    // Growing keeps the existing items and zeroes the new ones; shrinking drops the tail.
    FItems.resize(n, 0.0L);
    FCount = n;
}

} // namespace MatLib
