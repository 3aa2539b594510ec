#pragma once

// Grids of doubles for contour and colour-shading plots and matrix series.
// Indices are 1-based. The extremes follow every value stored since the last
// creation or resize; overwriting a value never narrows them.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace GraphMatrix {

class TMatrix
{
public:
    TMatrix(int32_t nx, int32_t ny);
    virtual ~TMatrix() = default;

    void SetSize(int32_t nx, int32_t ny);
    void Assign(const TMatrix &source);
    // MissingValue and its negative are stored but never widen the extremes.
    void SetValue(int32_t i, int32_t j, double v);
    virtual double GetValue(int32_t i, int32_t j) const;
    virtual int32_t ColCount() const;
    virtual int32_t RowCount() const;

    // The smallest and largest value stored (3e300 and -3e300 before any).
    double Min() const { return FMin; }
    double Max() const { return FMax; }

private:
    std::size_t index(int32_t i, int32_t j) const;

    int32_t FNX = 0;
    int32_t FNY = 0;
    std::vector<double> FCells; // cell (i, j) at (i - 1) + (j - 1) * NX
    double FMin = 3e300;
    double FMax = -3e300;
};

class TVector
{
public:
    explicit TVector(int32_t n);
    virtual ~TVector() = default;

    int32_t SetCount(int32_t n);
    void Assign(const TVector &source);
    void SetValue(int32_t i, double v);
    double GetValue(int32_t i) const;
    int32_t Count() const { return FN; }

    // The largest and smallest value stored (-1e30 and 1e30 before any).
    double Max() const { return FMax; }
    double Min() const { return FMin; }

private:
    std::size_t index(int32_t i) const;

    int32_t FN = 0;
    std::vector<double> FElements;
    double FMax = -1e30;
    double FMin = 1e30;
};

} // namespace GraphMatrix

// Cell labels of a matrix series; cells outside the grid read as empty and
// ignore writes.
class TStringMatrix
{
public:
    TStringMatrix(int32_t nx, int32_t ny);

    void Put(int32_t i, int32_t j, const QString &text);
    QString Get(int32_t i, int32_t j) const;
    int32_t ColCount() const { return FNX; }
    int32_t RowCount() const { return FNY; }

private:
    bool inside(int32_t i, int32_t j) const;

    int32_t FNX = 0;
    int32_t FNY = 0;
    QStringList FCells;
};
