// Tests of the DXF writer: the entities each drawing primitive writes.
#include "graph/Graph.h"
#include "graph/GraphDXFUtils.h"
#include "QtPrinters.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Sends the writer's output to an in-memory buffer with the writer active, so each call's bytes
// can be read back with written().
class DXFTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        buffer.open(QIODevice::WriteOnly);
        dxf.OutFile = &buffer;
        dxf.Active = true;
    }
    QByteArray written() const { return buffer.data(); }

    QBuffer buffer;
    TDXF dxf;
};

} // namespace

TEST(GraphDXF, Defaults)
{
    TDXF dxf;
    // A new writer is inactive and uses mode 2; a graph's own writer also starts inactive.
    EXPECT_FALSE(dxf.Active);
    EXPECT_EQ(dxf.Mode, 2);
    const TGraph graph(nullptr, nullptr);
    EXPECT_FALSE(graph.DXFWriter.Active);
}

TEST(GraphDXF, LayerNamesAndColours)
{
    // Layer names are upper-cased, spaces and '/' become '_', CR and LF are dropped, and an empty
    // name becomes "0".
    EXPECT_EQ(TDXF::LayerName("my series/1 a"), "MY_SERIES_1_A");
    EXPECT_EQ(TDXF::LayerName("two\r\nlines"), "TWOLINES");
    EXPECT_EQ(TDXF::LayerName(""), "0");
    struct Case
    {
        TColor color;
        int index;
    } cases[] = {{clBlack, 0}, {-1, 0},       {clMaroon, 1}, {clRed, 1},     {clOlive, 2},  {clYellow, 2},
                 {clGreen, 3}, {clLime, 3},   {clTeal, 4},   {clAqua, 4},    {clNavy, 5},   {clBlue, 5},
                 {clPurple, 6}, {clFuchsia, 6}, {clWhite, 7}, {0xA8C1CE, 8}, {clGray, 8}};
    for (const Case &c : cases)
        EXPECT_EQ(TDXF::ColorIndex(c.color), c.index) << std::hex << c.color;
}

TEST_F(DXFTest, LineInMode2)
{
    dxf.Line("0", clWhite, 0, 0, 1.5, 2);
    // Mode 2 writes group code and value lines: the layer, a padded colour index, and both ends
    // with four decimals plus a z of "0.0". That makes 9 pairs and 18 line ends.
    EXPECT_EQ(written(), QByteArray("0\r\nLINE\r\n8\r\n0\r\n 62\r\n     7\r\n"
                                    "10\r\n0.0000\r\n20\r\n0.0000\r\n30\r\n0.0\r\n"
                                    "11\r\n1.5000\r\n21\r\n2.0000\r\n31\r\n0.0\r\n"));
    EXPECT_EQ(written().count("\r\n"), 18);
}

TEST_F(DXFTest, LineInModes0To3)
{
    dxf.Mode = 0;
    dxf.Line("a", clRed, -1.25, 0.00004, 123.45678, 2);
    dxf.Mode = 1;
    dxf.Line("a b", clRed, 1, 2, 3, 4);
    dxf.Mode = 3;
    dxf.Line("a", clRed, 1, 2, 3, 4);
    // Mode 0 writes "LINE," with the colour index and one comma-separated line of coordinates.
    // Mode 1 writes mode 2's groups without z. Mode 3 writes "10", the two points and "END", with
    // no layer or colour.
    EXPECT_EQ(written(), QByteArray("LINE,1\r\n-1.2500,0.0000,123.4568,2.0000\r\n"
                                    "0\r\nLINE\r\n8\r\nA_B\r\n 62\r\n     1\r\n"
                                    "10\r\n1.0000\r\n20\r\n2.0000\r\n11\r\n3.0000\r\n21\r\n4.0000\r\n"
                                    "10\r\n1.0000,2.0000\r\n3.0000,4.0000\r\nEND\r\n"));
}

TEST_F(DXFTest, RectangleIsFourLines)
{
    dxf.Mode = 3;
    dxf.Rectangle({0, 0, 2, 1}, "0", clBlack);
    // The rectangle {0, 0, 2, 1} becomes four lines: bottom, right, top and then left edge.
    EXPECT_EQ(written(), QByteArray("10\r\n0.0000,0.0000\r\n2.0000,0.0000\r\nEND\r\n"
                                    "10\r\n2.0000,0.0000\r\n2.0000,1.0000\r\nEND\r\n"
                                    "10\r\n2.0000,1.0000\r\n0.0000,1.0000\r\nEND\r\n"
                                    "10\r\n0.0000,1.0000\r\n0.0000,0.0000\r\nEND\r\n"));
}

TEST_F(DXFTest, CircleAndSolid)
{
    dxf.Circle("c", clBlue, 1, -2, 0.01);
    // The radius, group 40, is written in exponent form, unlike the centre.
    EXPECT_EQ(written(), QByteArray("0\r\nCIRCLE\r\n8\r\nC\r\n 62\r\n     5\r\n10\r\n1.0000\r\n20\r\n-2.0000\r\n"
                                    "30\r\n0.0\r\n40\r\n 1.00000000000000E-0002\r\n"));
    // Emptying the buffer and rewinding it means the next check sees only Solid's output.
    buffer.buffer().clear();
    buffer.seek(0);
    dxf.Mode = 1;
    dxf.Solid({0, 1, 2, 3}, "s", 0x123456);
    // Mode 1 pads group codes and writes values in exponent form. The corners follow from {0, 1,
    // 2, 3} as (0, 3), (0, 1), (2, 3) and (2, 1).
    EXPECT_EQ(written(), QByteArray("  0\r\nSOLID\r\n  8\r\nS\r\n 62\r\n     8\r\n"
                                    " 10\r\n 0.00000000000000E+0000\r\n 20\r\n 3.00000000000000E+0000\r\n"
                                    " 11\r\n 0.00000000000000E+0000\r\n 21\r\n 1.00000000000000E+0000\r\n"
                                    " 12\r\n 2.00000000000000E+0000\r\n 22\r\n 3.00000000000000E+0000\r\n"
                                    " 13\r\n 2.00000000000000E+0000\r\n 23\r\n 1.00000000000000E+0000\r\n"));
}

TEST_F(DXFTest, CircleAndSolidWriteNothingInModes0And3)
{
    // Circles and solids are written only in modes 1 and 2, so here the buffer stays empty.
    for (uint8_t mode : {0, 3}) {
        dxf.Mode = mode;
        dxf.Circle("c", clBlue, 1, 2, 3);
        dxf.Solid({0, 0, 1, 1}, "s", clBlue);
    }
    EXPECT_TRUE(written().isEmpty());
}
