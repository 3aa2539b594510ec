/*
 * Tests the graph's numeric containers: a 1-based matrix of doubles indexed column then row, a
 * 1-based vector, a string matrix and a 0-based float list. Each tracks its extremes as values are
 * written, so a write can only widen Min and Max, and overwriting a cell never narrows them again.
 * A new size resets the extremes to sentinels. Assign copies the size, the values and the extremes
 * into storage of its own. Indices outside the grid throw std::out_of_range, except in the string
 * matrix, which ignores them.
 */
#include "graph/GraphFloatLists.h"
#include "graph/GraphMatrix.h"
#include "graph/GraphTypes.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(GraphMatrix, NewMatrixAndIncrementalExtremes)
{
    GraphMatrix::TMatrix m(3, 2);
    EXPECT_EQ(m.ColCount(), 3);
    EXPECT_EQ(m.RowCount(), 2);
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(m.GetValue(i, j), 0);
    // An untouched matrix keeps Min above Max, so the first value written sets both at once.
    EXPECT_GT(m.Min(), m.Max());
    EXPECT_EQ(m.Min(), 3e300);
    EXPECT_EQ(m.Max(), -3e300);

    m.SetValue(2, 1, 5);
    EXPECT_EQ(m.Min(), 5);
    EXPECT_EQ(m.Max(), 5);
    EXPECT_EQ(m.GetValue(1, 1), 0);
    EXPECT_EQ(m.GetValue(3, 1), 0);
    EXPECT_EQ(m.GetValue(1, 2), 0);

    m.SetValue(3, 2, -2);
    m.SetValue(3, 2, 1); // overwriting never narrows the range
    EXPECT_EQ(m.Min(), -2);
    // MissingValue of either sign is stored and read back, but it moves neither Min nor Max.
    m.SetValue(1, 2, MissingValue);
    m.SetValue(1, 1, -MissingValue);
    EXPECT_EQ(m.GetValue(1, 2), MissingValue);
    EXPECT_EQ(m.GetValue(1, 1), -MissingValue);
    EXPECT_EQ(m.Min(), -2);
    EXPECT_EQ(m.Max(), 5);

    // Resizing zeroes every cell and puts the extremes back to their sentinels.
    m.SetSize(2, 2);
    EXPECT_EQ(m.GetValue(2, 2), 0);
    EXPECT_EQ(m.Min(), 3e300);
}

TEST(GraphMatrix, AssignIsADeepCopy)
{
    GraphMatrix::TMatrix source(4, 5);
    source.SetValue(4, 5, 7.5);
    source.SetValue(1, 3, -1);
    GraphMatrix::TMatrix copy(1, 1);
    copy.Assign(source);
    EXPECT_EQ(copy.ColCount(), 4);
    EXPECT_EQ(copy.RowCount(), 5);
    EXPECT_EQ(copy.GetValue(4, 5), 7.5);
    EXPECT_EQ(copy.GetValue(1, 3), -1);
    EXPECT_EQ(copy.Min(), -1);
    EXPECT_EQ(copy.Max(), 7.5);
    source.SetValue(4, 5, 0);
    // A later write to the source leaves the copy unchanged.
    EXPECT_EQ(copy.GetValue(4, 5), 7.5);
}

TEST(GraphMatrix, IndicesOutsideTheGridAreRefused)
{
    GraphMatrix::TMatrix m(2, 2);
    EXPECT_THROW(m.SetValue(3, 1, 1), std::out_of_range);
    EXPECT_THROW(m.GetValue(1, 0), std::out_of_range);
    GraphMatrix::TVector v(2);
    EXPECT_THROW(v.SetValue(0, 1), std::out_of_range);
    EXPECT_THROW(v.GetValue(3), std::out_of_range);
    GraphMatrix::TMatrix empty(-1, 5); // a negative size counts as 0
    EXPECT_EQ(empty.ColCount(), 0);
}

TEST(GraphMatrix, Vector)
{
    GraphMatrix::TVector v(3);
    EXPECT_EQ(v.Count(), 3);
    // The vector's sentinels are ±1e30, not the matrix's ±3e300.
    EXPECT_EQ(v.Max(), -1e30);
    EXPECT_EQ(v.Min(), 1e30);
    v.SetValue(1, 3);
    v.SetValue(2, -7);
    EXPECT_EQ(v.Min(), -7);
    EXPECT_EQ(v.Max(), 3);
    v.SetValue(2, 0);
    EXPECT_EQ(v.Min(), -7);
    v.SetValue(3, MissingValue); // vectors make no exception for it
    EXPECT_EQ(v.Max(), MissingValue);

    GraphMatrix::TVector copy(1);
    copy.Assign(v);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetValue(1), 3);
    EXPECT_EQ(copy.Min(), -7);
    // SetCount returns the new count and, like the matrix's SetSize, zeroes the values and resets
    // the extremes.
    EXPECT_EQ(copy.SetCount(5), 5);
    EXPECT_EQ(copy.GetValue(1), 0);
    EXPECT_EQ(copy.Max(), -1e30);
}

TEST(GraphMatrix, StringMatrix)
{
    TStringMatrix s(2, 3);
    EXPECT_TRUE(s.Get(2, 3).isEmpty());
    s.Put(2, 3, "a");
    s.Put(1, 1, "b");
    // Column 3 lies outside a 2-column grid, so this write is ignored and a later read there gives
    // an empty string.
    s.Put(3, 1, "outside");
    EXPECT_EQ(s.Get(2, 3), "a");
    EXPECT_EQ(s.Get(1, 1), "b");
    EXPECT_TRUE(s.Get(0, 1).isEmpty());
    EXPECT_TRUE(s.Get(3, 1).isEmpty());
    EXPECT_TRUE(s.Get(1, 4).isEmpty());
}

TEST(GraphFloatLists, ExtremesFollowAdds)
{
    TFloatList list;
    // Add returns the 0-based index of the new item.
    EXPECT_EQ(list.Add(2), 0);
    EXPECT_EQ(list.Add(-1), 1);
    EXPECT_EQ(list.Add(5), 2);
    EXPECT_EQ(list.Min(), -1);
    EXPECT_EQ(list.Max(), 5);
    list.SetItem(0, 100);
    EXPECT_EQ(list.GetItem(0), 100);
    EXPECT_EQ(list.Max(), 5);
    // Clear empties the list but leaves the old extremes in place until the next Add sets both
    // anew.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Min(), -1);
    EXPECT_EQ(list.Max(), 5);
    list.Add(10); // the first value of the list sets both again
    EXPECT_EQ(list.Min(), 10);
    EXPECT_EQ(list.Max(), 10);
    EXPECT_THROW(list.GetItem(1), std::out_of_range);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
}
