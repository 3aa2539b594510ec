// What each canvas makes of a line, against the one statement of the canvas's contract and one table of lines: the screen's pixels, the metafile's records, the recording's calls.
#include "MetafileRecords.h"
#include "platform/MetafileCanvas.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct LineCase
{
    const char *name;
    QPoint from, to;
};

// Rows and columns both ways, the four diagonals, shallow and steep lines
// both ways, lines one pixel long and one of no length.
const LineCase Lines[] = {
    {"rightwards", {2, 5}, {9, 5}},     {"leftwards", {9, 5}, {2, 5}},
    {"downwards", {5, 2}, {5, 9}},      {"upwards", {5, 9}, {5, 2}},
    {"down right", {2, 2}, {8, 8}},     {"up left", {8, 8}, {2, 2}},
    {"up right", {2, 8}, {8, 2}},       {"down left", {8, 2}, {2, 8}},
    {"shallow", {1, 2}, {11, 6}},       {"shallow back", {11, 6}, {1, 2}},
    {"steep", {3, 1}, {6, 11}},         {"steep back", {6, 11}, {3, 1}},
    {"one right", {5, 6}, {6, 6}},      {"one left", {6, 6}, {5, 6}},
    {"no length", {4, 4}, {4, 4}},
};

constexpr int Size = 14;

bool set(const QImage &image, int x, int y)
{
    return image.pixel(x, y) != qRgb(255, 255, 255);
}

QImage line(const LineCase &line, const TCanvasPen &pen, QImage::Format format = QImage::Format_RGB32,
            bool directWrites = true, const QRect &clip = QRect())
{
    QImage image(Size, Size, format);
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    canvas.SetDirectWrites(directWrites);
    if (!clip.isNull())
        canvas.SelectClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
    canvas.SetPen(pen);
    canvas.MoveTo(line.from.x(), line.from.y());
    canvas.LineTo(line.to.x(), line.to.y());
    canvas.EndPaint();
    return image;
}

// The contract for a thin line: one pixel in each column (each row when
// steep) from the lower end up to, not including, the upper one, less than a
// pixel from the exact line, and nothing else.
void ExpectThinLine(const QImage &image, const LineCase &line)
{
    const QPoint d = line.to - line.from;
    const bool alongX = std::abs(d.x()) >= std::abs(d.y());
    const bool forwards = (alongX ? d.x() : d.y()) >= 0;
    const QPoint lower = forwards ? line.from : line.to, upper = forwards ? line.to : line.from;
    auto major = [alongX](QPoint p) { return alongX ? p.x() : p.y(); };
    auto minor = [alongX](QPoint p) { return alongX ? p.y() : p.x(); };
    const int length = major(upper) - major(lower);
    std::vector<int> perStep(size_t(length), 0);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            if (!set(image, x, y))
                continue;
            const QPoint p(x, y);
            const int step = major(p) - major(lower);
            ASSERT_TRUE(step >= 0 && step < length) << "pixel " << x << "," << y << " beyond the ends";
            ++perStep[size_t(step)];
            const double exact = minor(lower) + double(minor(upper) - minor(lower)) * step / length;
            EXPECT_LT(std::abs(minor(p) - exact), 1.0) << "pixel " << x << "," << y;
        }
    for (int step = 0; step < length; ++step)
        EXPECT_EQ(perStep[size_t(step)], 1) << "step " << step;
    if (length > 0) {
        EXPECT_TRUE(set(image, lower.x(), lower.y()));
        EXPECT_FALSE(set(image, upper.x(), upper.y()));
    }
}

// The pixels set on the picture, in order from the line's start.
std::vector<QPoint> pixelsFromStart(const QImage &image, const LineCase &line)
{
    const QPoint d = line.to - line.from;
    const bool alongX = std::abs(d.x()) >= std::abs(d.y());
    std::vector<QPoint> pixels;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            if (set(image, x, y))
                pixels.emplace_back(x, y);
    std::sort(pixels.begin(), pixels.end(), [&](QPoint a, QPoint b) {
        return alongX ? std::abs(a.x() - line.from.x()) < std::abs(b.x() - line.from.x())
                      : std::abs(a.y() - line.from.y()) < std::abs(b.y() - line.from.y());
    });
    return pixels;
}

} // namespace

// On the screen's picture, through the direct writes and through the
// painter, on every format of back buffer, with either thin width; a clip
// keeps the pixels inside it where they were.
TEST(CanvasLines, ThinLinesSetThePixelsTheContractNames)
{
    struct Target
    {
        QImage::Format format;
        bool directWrites;
    };
    const Target targets[] = {{QImage::Format_RGB32, true},
                              {QImage::Format_RGB32, false},
                              {QImage::Format_ARGB32_Premultiplied, true},
                              {QImage::Format_RGB888, true}}; // the painter's alone
    const QRect clip(3, 3, 6, 6);
    for (const LineCase &c : Lines)
        for (const Target &target : targets)
            for (int32_t width : {0, 1}) {
                SCOPED_TRACE(testing::Message() << c.name << ", format " << target.format << ", direct "
                                                << target.directWrites << ", width " << width);
                const TCanvasPen pen{0, psSolid, width, pmCopy};
                const QImage whole = line(c, pen, target.format, target.directWrites);
                ExpectThinLine(whole, c);
                const QImage clipped = line(c, pen, target.format, target.directWrites, clip);
                for (int y = 0; y < Size; ++y)
                    for (int x = 0; x < Size; ++x)
                        EXPECT_EQ(set(clipped, x, y), clip.contains(x, y) && set(whole, x, y)) << x << "," << y;
            }
}

// A thin patterned pen sets some of a solid pen's pixels, its pattern laid
// from the line's start: read from the start, a line shows the same pattern
// whichever way it runs. A wide pen sets the same pixels either way and
// covers both ends.
TEST(CanvasLines, PatternsRunFromTheStartWidePensCoverBothEnds)
{
    // Dots of three pixels show their gaps on the short lines of the table.
    const TCanvasPen patterned[] = {{0, psDot, 0, pmCopy}, {0, psDot, 1, pmCopy}, {0, psDash, 1, pmCopy}};
    const TCanvasPen wide[] = {{0, psSolid, 3, pmCopy}, {0, psDash, 2, pmCopy}};
    const TCanvasPen solid{0, psSolid, 1, pmCopy};
    for (const LineCase &c : Lines) {
        const LineCase back{c.name, c.to, c.from};
        const QImage solidForwards = line(c, solid), solidBackwards = line(back, solid);
        for (const TCanvasPen &pen : patterned) {
            SCOPED_TRACE(testing::Message() << c.name << ", style " << int(pen.Style) << ", width " << pen.Width);
            const QImage forwards = line(c, pen), backwards = line(back, pen);
            std::vector<bool> readForwards, readBackwards;
            for (const QPoint &p : pixelsFromStart(solidForwards, c))
                readForwards.push_back(set(forwards, p.x(), p.y()));
            for (const QPoint &p : pixelsFromStart(solidBackwards, back))
                readBackwards.push_back(set(backwards, p.x(), p.y()));
            EXPECT_EQ(readForwards, readBackwards);
            if (!readForwards.empty()) {
                EXPECT_TRUE(readForwards.front()); // the pattern begins with a dash
            }
            if (pen.Style == psDot && readForwards.size() > 3) {
                EXPECT_NE(std::count(readForwards.begin(), readForwards.end(), false), 0);
            }
            for (int y = 0; y < Size; ++y)
                for (int x = 0; x < Size; ++x)
                    EXPECT_TRUE(!set(forwards, x, y) || set(solidForwards, x, y)) << x << "," << y;
        }
        for (const TCanvasPen &pen : wide) {
            SCOPED_TRACE(testing::Message() << c.name << ", wide " << pen.Width);
            const QImage forwards = line(c, pen);
            EXPECT_EQ(forwards, line(back, pen));
            // A line of no length sets nothing, whatever the pen.
            EXPECT_EQ(set(forwards, c.from.x(), c.from.y()), c.from != c.to);
            EXPECT_EQ(set(forwards, c.to.x(), c.to.y()), c.from != c.to);
        }
    }
}

// A polyline's pixels through its points on the screen's picture.
QImage polyline(std::vector<QPoint> points, const TCanvasPen &pen)
{
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    canvas.SetPen(pen);
    canvas.Polyline(points);
    canvas.EndPaint();
    return image;
}

// A polyline's ends are those of LineTo: a thin pen leaves out the last
// point of a last segment drawn rightwards or downwards, and a point repeated
// at the end adds nothing; a wide pen covers both. Where two segments meet
// the point is set wherever one of the two lines would set it.
TEST(CanvasLines, PolylinesEndAsLinesDoAndSetTheirJoins)
{
    for (const LineCase &c : Lines) {
        if (c.from == c.to)
            continue;
        for (int32_t width : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << c.name << ", width " << width);
            const TCanvasPen pen{0, psSolid, width, pmCopy};
            const QImage once = polyline({c.from, c.to}, pen);
            if (width <= 1)
                ExpectThinLine(once, c);
            else
                EXPECT_EQ(once, line(c, pen));
            EXPECT_EQ(polyline({c.from, c.to, c.to}, pen), once);
        }
    }
    // A square from each corner, either way round, closed and open, and a
    // zigzag of shallow and steep lines: each point where two segments meet
    // (a closed one's start among them) is set where a line through it sets
    // it; the open ends are a line's.
    const TCanvasPen thin{0, psSolid, 1, pmCopy};
    auto lineSets = [](QPoint from, QPoint to, bool atEnd) {
        const QPoint d = to - from;
        const bool forwards = std::abs(d.x()) >= std::abs(d.y()) ? d.x() > 0 : d.y() > 0;
        return atEnd != forwards; // the lower end is set, the upper one left out
    };
    std::vector<std::vector<QPoint>> shapes = {{{1, 2}, {11, 6}, {4, 12}, {12, 12}, {9, 1}}};
    const std::vector<QPoint> corners = {{3, 3}, {10, 3}, {10, 10}, {3, 10}};
    for (int start = 0; start < 4; ++start)
        for (int step : {1, 3}) {
            std::vector<QPoint> square;
            for (int k = 0; k <= 4; ++k)
                square.push_back(corners[size_t((start + k * step) % 4)]);
            shapes.push_back(square);
            square.pop_back();
            shapes.push_back(square);
        }
    for (const std::vector<QPoint> &shape : shapes) {
        const QImage image = polyline(shape, thin);
        const size_t n = shape.size();
        const bool closed = shape.front() == shape.back();
        for (size_t k = 0; k < n; ++k) {
            SCOPED_TRACE(testing::Message() << "shape of " << n << " from " << shape[0].x() << ","
                                            << shape[0].y() << ", point " << k);
            const QPoint &p = shape[k];
            const bool byIncoming =
                k > 0 ? lineSets(shape[k - 1], p, true) : closed && lineSets(shape[n - 2], p, true);
            const bool byOutgoing =
                k + 1 < n ? lineSets(p, shape[k + 1], false) : closed && lineSets(p, shape[1], false);
            if (byIncoming || byOutgoing) {
                EXPECT_TRUE(set(image, p.x(), p.y()));
            } else if (!closed && (k == 0 || k + 1 == n)) {
                EXPECT_FALSE(set(image, p.x(), p.y()));
            }
        }
    }
}

// The recording lists each line as drawn: the move that began it, then its
// end; the end becomes the current position.
TEST(CanvasLines, RecordingListsTheEndsAsGiven)
{
    for (const LineCase &c : Lines) {
        SCOPED_TRACE(c.name);
        TRecordingCanvas canvas;
        canvas.MoveTo(c.from.x(), c.from.y());
        canvas.LineTo(c.to.x(), c.to.y());
        EXPECT_EQ(canvas.Calls(), QStringList({QStringLiteral("MoveTo %1,%2").arg(c.from.x()).arg(c.from.y()),
                                               QStringLiteral("LineTo %1,%2").arg(c.to.x()).arg(c.to.y())}));
        EXPECT_EQ(canvas.PenPos(), c.to);
    }
}

// A metafile holds each line as a move to its start and a line to its end,
// in the order drawn; a line that goes on from the last one's end needs no
// move.
TEST(CanvasLines, MetafileHoldsTheEndsInTheOrderDrawn)
{
    for (const TMetafileFormat format : {TMetafileFormat::Emf, TMetafileFormat::Wmf}) {
        const bool emf = format == TMetafileFormat::Emf;
        for (const LineCase &c : Lines) {
            SCOPED_TRACE(testing::Message() << c.name << (emf ? " EMF" : " WMF"));
            TMetafileCanvas canvas(format, Size, Size);
            canvas.MoveTo(c.from.x(), c.from.y());
            canvas.LineTo(c.to.x(), c.to.y());
            canvas.LineTo(c.from.x(), c.from.y()); // and back again
            std::vector<QPoint> moves, ends;
            const QByteArray file = canvas.Bytes();
            for (const Record &r : emf ? emfRecords(file) : wmfRecords(file)) {
                if (emf && r.type == U_EMR_MOVETOEX) {
                    const U_POINTL p = as<U_EMRMOVETOEX>(r).ptl;
                    moves.emplace_back(p.x, p.y);
                } else if (emf && r.type == U_EMR_LINETO) {
                    const U_POINTL p = as<U_EMRLINETO>(r).ptl;
                    ends.emplace_back(p.x, p.y);
                } else if (!emf && r.type == (U_WMR_MOVETO & 0xFF)) {
                    U_POINT16 p;
                    U_WMRMOVETO_get(r.data, &p);
                    moves.emplace_back(p.x, p.y);
                } else if (!emf && r.type == (U_WMR_LINETO & 0xFF)) {
                    U_POINT16 p;
                    U_WMRLINETO_get(r.data, &p);
                    ends.emplace_back(p.x, p.y);
                }
            }
            EXPECT_EQ(moves, std::vector<QPoint>{c.from});
            EXPECT_EQ(ends, (std::vector<QPoint>{c.to, c.from}));
        }
    }
}
