/*
 * Holds grids of doubles and strings addressed by 1-based (i, j) indices, stored flat with i
 * running fastest. Every size passes through cellCount, which clamps negative sizes to 0 and
 * refuses counts no container could hold. TMatrix and TVector update their running extremes in
 * SetValue and reset them on every resize; Assign resizes first and then copies the source's
 * extremes and cells. A bad index throws in TMatrix and TVector, while TStringMatrix ignores
 * writes outside its grid and reads them as empty.
 */
#include "graph/GraphMatrix.h"

#include "graph/GraphTypes.h"

#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// A negative size counts as 0; a grid too large to hold raises the
// out-of-memory exception.
std::size_t cellCount(int32_t &nx, int32_t &ny)
{
    // The sizes are taken by reference so that callers store the clamped values.
    if (nx < 0)
        nx = 0;
    if (ny < 0)
        ny = 0;
    // Both factors fit in 32 bits, so their product cannot overflow 64 bits: even 2147483647 ×
    // 2147483647 is about 4.6e18.
    const uint64_t count = uint64_t(uint32_t(nx)) * uint64_t(uint32_t(ny));
    if (count > std::vector<double>().max_size())
        throw std::bad_alloc();
    return static_cast<std::size_t>(count);
}

[[noreturn]] void outOfGrid(const char *what)
{
    throw std::out_of_range(std::string(what) + " index out of bounds");
}

} // namespace

namespace GraphMatrix {

TMatrix::TMatrix(int32_t nx, int32_t ny)
{
    SetSize(nx, ny);
}

void TMatrix::SetSize(int32_t nx, int32_t ny)
{
    const std::size_t count = cellCount(nx, ny);
    // Swapping in a fresh vector zeroes every cell and releases the old storage, so no value
    // survives a resize.
    std::vector<double>(count, 0.0).swap(FCells);
    FNX = nx;
    FNY = ny;
    FMin = 3e300;
    FMax = -3e300;
}

void TMatrix::Assign(const TMatrix &source)
{
    if (&source == this)
        return;
    // SetSize resets the extremes, so they are copied only after it.
    SetSize(source.FNX, source.FNY);
    FMin = source.FMin;
    FMax = source.FMax;
    FCells = source.FCells;
}

// An index outside the grid is a programming error and raises an exception
// instead of touching memory outside the cells.
std::size_t TMatrix::index(int32_t i, int32_t j) const
{
    if (i < 1 || i > FNX || j < 1 || j > FNY)
        outOfGrid("Matrix");
    // In a 3 × 2 grid, cell (2, 2) lands at 1 + 1 × 3 = 4.
    return std::size_t(i - 1) + std::size_t(j - 1) * std::size_t(FNX);
}

void TMatrix::SetValue(int32_t i, int32_t j, double v)
{
    FCells[index(i, j)] = v;
    if (v == MissingValue || v == -MissingValue)
        return;
    if (v > FMax)
        FMax = v;
    if (v < FMin)
        FMin = v;
}

double TMatrix::GetValue(int32_t i, int32_t j) const
{
    return FCells[index(i, j)];
}

int32_t TMatrix::ColCount() const
{
    return FNX;
}

int32_t TMatrix::RowCount() const
{
    return FNY;
}

TVector::TVector(int32_t n)
{
    SetCount(n);
}

int32_t TVector::SetCount(int32_t n)
{
    // A vector is a one-column grid; n is clamped in place, so FN is never negative.
    int32_t one = 1;
    const std::size_t count = cellCount(n, one);
    std::vector<double>(count, 0.0).swap(FElements);
    FN = n;
    FMax = -1e30;
    FMin = 1e30;
    return FN;
}

void TVector::Assign(const TVector &source)
{
    if (&source == this)
        return;
    SetCount(source.FN);
    FMax = source.FMax;
    FMin = source.FMin;
    FElements = source.FElements;
}

std::size_t TVector::index(int32_t i) const
{
    if (i < 1 || i > FN)
        outOfGrid("Vector");
    return std::size_t(i - 1);
}

void TVector::SetValue(int32_t i, double v)
{
    FElements[index(i)] = v;
    if (v > FMax)
        FMax = v;
    if (v < FMin)
        FMin = v;
}

double TVector::GetValue(int32_t i) const
{
    return FElements[index(i)];
}

} // namespace GraphMatrix

TStringMatrix::TStringMatrix(int32_t nx, int32_t ny)
{
    const std::size_t count = cellCount(nx, ny);
    // QStringList counts in qsizetype, which can be narrower than std::size_t.
    if (count > std::size_t(std::numeric_limits<qsizetype>::max()))
        throw std::bad_alloc();
    FNX = nx;
    FNY = ny;
    FCells.resize(qsizetype(count));
}

bool TStringMatrix::inside(int32_t i, int32_t j) const
{
    return i >= 1 && i <= FNX && j >= 1 && j <= FNY;
}

void TStringMatrix::Put(int32_t i, int32_t j, const QString &text)
{
    if (inside(i, j))
        FCells[qsizetype(i - 1) + qsizetype(j - 1) * FNX] = text;
}

QString TStringMatrix::Get(int32_t i, int32_t j) const
{
    if (!inside(i, j))
        return QString();
    return FCells.at(qsizetype(i - 1) + qsizetype(j - 1) * FNX);
}
