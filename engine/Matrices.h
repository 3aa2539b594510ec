#pragma once

// Plain arrays of 10-byte reals for the matrix calculator's linear solver and
// determinant. An index range lo..n is given with every call and is not
// checked: callers pass ranges within what they allocated. An empty array is
// the "nothing allocated" state that the allocation routines leave on a
// count out of range; callers test for it with empty().

#include <cstdint>
#include <vector>

using ExtVector = std::vector<long double>;  // indices 0..n
using IntVector = std::vector<int32_t>;      // indices 0..n
using ExtMatrix = std::vector<ExtVector>;    // rows 0..n, each 0..m

// V := n + 1 zeros; empty when n < 0 or n > 65534, or when the memory is not
// there.
void NewVector(ExtVector &V, int32_t n);
void NewIntVector(IntVector &V, int32_t n);
// M := n + 1 rows of m + 1 zeros; empty when n < 0, n > 16382, m < 0,
// m > 65534, or when the memory is not there.
void NewMatrix(ExtMatrix &M, int32_t n, int32_t m);

void FreeVector(ExtVector &V);
void FreeIntVector(IntVector &V);
// Frees every row; n, the last row index, is kept for the callers' sake.
void FreeMatrix(ExtMatrix &M, int32_t n);

// Exchange M[i][k] and M[j][k] for k = lo..hi.
void MatrixSwapRows(int32_t i, int32_t j, ExtMatrix &M, int32_t hi, int32_t lo);
// Exchange M[k][a] and M[k][b] for k = lo..hi.
void MatrixSwapColumns(int32_t a, int32_t b, ExtMatrix &M, int32_t hi, int32_t lo);

void CopyVector(ExtVector &Dst, const ExtVector &Src, int32_t lo, int32_t hi);
void CopyMatrix(ExtMatrix &Dst, const ExtMatrix &Src,
                int32_t rowLo, int32_t rowHi, int32_t colLo, int32_t colHi);

// Solves A x = B for the unknowns lo..n (A's rows and columns lo..n, B's
// elements lo..n) into X[lo..n] by Gauss-Jordan elimination with full
// pivoting; X is enlarged to n + 1 elements when shorter. Returns 0, or -1
// for a singular system (X then holds nothing useful). A and B are not
// changed.
int32_t SolveLinearSystem(const ExtMatrix &A, const ExtVector &B, int32_t lo, ExtVector &X, int32_t n);

// The determinant of rows and columns lo..hi of M by Gaussian elimination
// with row exchanges; M is reduced in place. 0 when a pivot column holds no
// element above 2^-63 in magnitude.
long double Determinant(ExtMatrix &M, int32_t lo, int32_t hi);

// The magnitude at or below which a pivot of an elimination over a matrix of
// the given order, whose largest element has the given magnitude, counts as
// zero.
long double PivotZeroLimit(int32_t order, long double largestMagnitude);
