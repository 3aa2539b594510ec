#pragma once

// Matrix and vector components of the matrix calculator. Cells are reached
// through virtual operations, so the arithmetic below works on any storage;
// TRealMatrix and TRealVector keep 10-byte reals. Indices are 0-based.
//
// Failures are exceptions: EMatrixException for arithmetic that cannot be
// done, std::invalid_argument for a size that is not positive, and
// std::overflow_error ("Floating point overflow") when a result would not be
// finite. The graph engine has its own, unrelated GraphMatrix::TMatrix and
// GraphMatrix::TVector; name this namespace wherever both are visible.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace MatLib {

class EMatrixException : public std::runtime_error
{
public:
    explicit EMatrixException(const std::string &message);
};

class TMatrix
{
public:
    virtual ~TMatrix();
    TMatrix(const TMatrix &) = delete;
    TMatrix &operator=(const TMatrix &) = delete;

    int32_t ColCount() const { return FColCount; }
    int32_t RowCount() const { return FRowCount; }
    // Resize keeping the other count; an invalid count leaves the matrix as
    // it is, without an error.
    void SetColCount(int32_t n);
    void SetRowCount(int32_t n);

    // GetCell raises "Index out of bounds" followed by the column, a blank
    // and the row; SetCell raises "Index out of bounds" alone.
    virtual long double GetCell(int32_t row, int32_t col) const = 0;
    virtual void SetCell(int32_t row, int32_t col, long double value) = 0;
    // Counts <= 0 raise std::invalid_argument "Invalid dimensions...". The
    // common part of the cells is kept, new cells are 0.
    virtual void SetSize(int32_t rows, int32_t cols) = 0;
    // A new 5 x 5 zero matrix of this matrix's own class, for the results
    // and scratch copies of the operations below.
    virtual std::unique_ptr<TMatrix> CreateOfSameClass() const = 0;

    // A copy of this matrix, of its own class.
    std::unique_ptr<TMatrix> Copy() const;

    void Assign(const TMatrix &source);
    void Fill(long double value);
    // Each operation checks its operands first: a failed check leaves the
    // matrix unchanged.
    void AddInPlace(const TMatrix &B);       // "Can not add these matrixes"
    void MultiplyInPlace(const TMatrix &B);  // "Can not Multiply"
    void ScaleInPlace(long double x);
    // Zeroes the matrix and puts value on the diagonal; square matrices only.
    void SetDiagonal(long double value);
    // n >= 1: the product of n copies (a non-square matrix for n >= 2 gets
    // "Can not Multiply"); n = 0: the identity; n < 0: the inverse to the
    // power -n.
    void PowerInPlace(int32_t n);
    // "This operation can be applied only to square matrix" or
    // "Could not inverse this matrix".
    void InvertInPlace();

    void SwapRows(int32_t a, int32_t b);
    // Row a := row a + x * row b.
    void AddRowMultiple(int32_t a, int32_t b, long double x);
    void ScaleRow(int32_t a, long double x);

    // Reduces M to the identity with partial pivoting, doing every row
    // operation on Inv too, so that Inv ends as M's inverse times Inv.
    // Returns 0 when M is singular (M and Inv are then half reduced), else
    // the product of the pivots, without the sign of the row exchanges.
    static long double GaussJordan(TMatrix &M, TMatrix &Inv);

protected:
    TMatrix() = default;

    int32_t FColCount = 0;
    int32_t FRowCount = 0;
};

class TRealMatrix : public TMatrix
{
public:
    // A 5 x 5 matrix of zeros.
    TRealMatrix();
    ~TRealMatrix() override;

    long double GetCell(int32_t row, int32_t col) const override;
    void SetCell(int32_t row, int32_t col, long double value) override;
    void SetSize(int32_t rows, int32_t cols) override;
    std::unique_ptr<TMatrix> CreateOfSameClass() const override;

    // New matrices that the caller owns; this matrix is never changed.
    std::unique_ptr<TRealMatrix> Inverse() const;
    std::unique_ptr<TRealMatrix> Product(const TMatrix &B) const;
    std::unique_ptr<TRealMatrix> Sum(const TMatrix &B) const;
    std::unique_ptr<TRealMatrix> Scaled(long double x) const;
    std::unique_ptr<TRealMatrix> Power(int32_t n) const;

private:
    std::unique_ptr<TRealMatrix> RealCopy() const;

    std::vector<std::vector<long double>> FRows;
};

class TVector
{
public:
    virtual ~TVector();
    TVector(const TVector &) = delete;
    TVector &operator=(const TVector &) = delete;

    int32_t Count() const { return FCount; }

    // Both raise "Index out of bounds" outside 0 to Count() - 1.
    virtual long double GetItem(int32_t i) const = 0;
    virtual void SetItem(int32_t i, long double value) = 0;
    // n <= 0 raises std::invalid_argument "Invalid dimension..."; the common
    // part is kept, new items are 0.
    virtual void SetCount(int32_t n) = 0;

protected:
    TVector() = default;

    int32_t FCount = 0;
};

class TRealVector : public TVector
{
public:
    // Five zeros.
    TRealVector();
    ~TRealVector() override;

    long double GetItem(int32_t i) const override;
    void SetItem(int32_t i, long double value) override;
    void SetCount(int32_t n) override;

private:
    std::vector<long double> FItems;
};

} // namespace MatLib

// Only TMatrix and TVector clash with the graph engine's names.
using MatLib::EMatrixException;
using MatLib::TRealMatrix;
using MatLib::TRealVector;
