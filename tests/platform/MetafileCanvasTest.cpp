// EMF and WMF files from the metafile canvas, read back record by record.
#include "platform/MetafileCanvas.h"

#include "MetafileRecords.h"
#include "common/TestFileSize.h"
#include "platform/SafeFile.h"

#include <QFontMetrics>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <uemf.h>
#include <uwmf.h>

#include <array>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

// The same drawing for both formats: a clipped, then unclipped rectangle, a
// not-xor line, a filled text and a rotated one.
void drawSample(TCanvas &canvas)
{
    // The clip covers 10..90 by 10..40, so the rectangle from 5,5 is cut on its top and left
    // sides.
    canvas.IntersectClipRect(10, 10, 90, 40);
    canvas.SetBrushColor(RGBColor(255, 0, 0));
    canvas.Rectangle(5, 5, 50, 30);
    canvas.RemoveClip();
    canvas.SetPenMode(pmNotXor);
    canvas.MoveTo(0, 0);
    canvas.LineTo(99, 49);
    canvas.SetPenMode(pmCopy);
    // Ten points become a height of -13 in the font record, and the bold style is written as
    // U_FW_BOLD.
    canvas.SetFont({QStringLiteral("Arial"), 10, {fsBold}, RGBColor(0, 0, 255), fpDefault, 0});
    canvas.SetTextAlign(TA_BASELINE | TA_CENTER);
    canvas.TextOut(50, 25, QStringLiteral("Aé"));
    // A clear brush switches the background mode: the EMF test expects the first SETBKMODE opaque
    // and the second transparent.
    canvas.SetBrushStyle(bsClear);
    // Escapement is in tenths of a degree, so 900 turns the second text by 90 degrees and is
    // written into the second font record.
    canvas.SetFontEscapement(900);
    canvas.TextOut(20, 45, QStringLiteral("Up"));
}

} // namespace

TEST(MetafileCanvas, EmfRecordsAndHeader)
{
    TMetafileCanvas canvas(TMetafileFormat::Emf, 100, 50);
    drawSample(canvas);
    const QByteArray file = canvas.Bytes();
    const auto records = emfRecords(file);
    // At least a header, some drawing and the EOF record.
    ASSERT_GE(records.size(), 3u);

    // Header: size, record and handle counts; frame in 0.01 mm at 96 dpi.
    EXPECT_EQ(records.front().type, U_EMR_HEADER);
    EXPECT_EQ(records.back().type, U_EMR_EOF);
    const auto header = as<U_EMRHEADER>(records.front());
    EXPECT_EQ(header.dSignature, U_ENHMETA_SIGNATURE);
    EXPECT_EQ(header.nBytes, uint32_t(file.size()));
    EXPECT_EQ(header.nRecords, records.size());
    // The line drawn to x = 99 is the rightmost point of the drawing.
    EXPECT_EQ(header.rclBounds.right, 99);
    // 100 * 2540 / 96 is 2645.83, and the frame holds 2645.
    EXPECT_EQ(header.rclFrame.right, 2645); // 100 px * 2540 / 96, inclusive
    // szlDevice is in pixels and szlMillimeters in millimetres, so this equality holds the ratio
    // at 960 / 254, which is 96 / 25.4 pixels per millimetre.
    EXPECT_EQ(header.szlDevice.cx * 254, header.szlMillimeters.cx * 960); // 96 dpi exactly
    // The handle table must be larger than any index that a SELECTOBJECT record uses.
    uint32_t highest = 0;
    for (const Record &r : records)
        if (r.type == U_EMR_SELECTOBJECT)
            highest = std::max(highest, as<U_EMRSELECTOBJECT>(r).ihObject);
    EXPECT_GT(header.nHandles, highest);
    // Every created object but the selected pen, brush and font is deleted.
    EXPECT_EQ(countOf(records, U_EMR_CREATEPEN) + countOf(records, U_EMR_CREATEBRUSHINDIRECT) +
                  countOf(records, U_EMR_EXTCREATEFONTINDIRECTW) - countOf(records, U_EMR_DELETEOBJECT),
              3u);

    // The drawing in order: clip, rectangle, clip reset, not-xor line, texts.
    std::vector<uint32_t> drawing;
    // Only clip, drawing and raster-mode records are kept, so their order is compared without the
    // object records written between them.
    for (uint32_t t : typesOf(records))
        if (t == U_EMR_INTERSECTCLIPRECT || t == U_EMR_RECTANGLE || t == U_EMR_EXTSELECTCLIPRGN ||
            t == U_EMR_SETROP2 || t == U_EMR_MOVETOEX || t == U_EMR_LINETO || t == U_EMR_EXTTEXTOUTW)
            drawing.push_back(t);
    EXPECT_EQ(drawing, (std::vector<uint32_t>{U_EMR_INTERSECTCLIPRECT, U_EMR_SETROP2, U_EMR_RECTANGLE,
                                              U_EMR_EXTSELECTCLIPRGN, U_EMR_SETROP2, U_EMR_MOVETOEX, U_EMR_LINETO,
                                              U_EMR_EXTTEXTOUTW, U_EMR_EXTTEXTOUTW}));
    const auto clip = as<U_EMRINTERSECTCLIPRECT>(*find(records, U_EMR_INTERSECTCLIPRECT));
    EXPECT_EQ(clip.rclClip.left, 10);
    EXPECT_EQ(clip.rclClip.right, 90);
    EXPECT_EQ(clip.rclClip.bottom, 40);
    // The clip reset: no region, RGN_COPY.
    const Record &reset = *find(records, U_EMR_EXTSELECTCLIPRGN);
    // Sixteen bytes are the type, size, cbRgnData and iMode fields alone, with no region data
    // after them.
    EXPECT_EQ(reset.size, 16u);
    EXPECT_EQ(as<U_EMREXTSELECTCLIPRGN>(reset).cbRgnData, 0u);
    EXPECT_EQ(as<U_EMREXTSELECTCLIPRGN>(reset).iMode, uint32_t(U_RGN_COPY));
    // find's third argument picks which match to return, counting from 0.
    EXPECT_EQ(as<U_EMRSETROP2>(*find(records, U_EMR_SETROP2, 0)).iMode, uint32_t(U_R2_COPYPEN));
    EXPECT_EQ(as<U_EMRSETROP2>(*find(records, U_EMR_SETROP2, 1)).iMode, uint32_t(U_R2_NOTXORPEN));
    EXPECT_EQ(as<U_EMRSETTEXTALIGN>(*find(records, U_EMR_SETTEXTALIGN)).iMode, uint32_t(U_TA_BASELINE | U_TA_CENTER));
    EXPECT_EQ(as<U_EMRSETBKMODE>(*find(records, U_EMR_SETBKMODE, 0)).iMode, uint32_t(U_OPAQUE));
    EXPECT_EQ(as<U_EMRSETBKMODE>(*find(records, U_EMR_SETBKMODE, 1)).iMode, uint32_t(U_TRANSPARENT));

    // Text: UTF-16 characters with one advance each, adding up to the width.
    const Record &text = *find(records, U_EMR_EXTTEXTOUTW);
    const auto out = as<U_EMREXTTEXTOUTW>(text);
    EXPECT_EQ(out.emrtext.ptlReference.x, 50);
    ASSERT_EQ(out.emrtext.nChars, 2u);
    // The string starts offString bytes from the start of the record and is read as UTF-16 units.
    const auto *chars = reinterpret_cast<const char16_t *>(text.data + out.emrtext.offString);
    EXPECT_EQ(chars[0], u'A');
    EXPECT_EQ(chars[1], u'é');
    uint32_t offDx;
    // The dx offset is read after the fixed part and one U_RECTL, so the record is expected to
    // carry that optional rectangle.
    std::memcpy(&offDx, text.data + sizeof(U_EMREXTTEXTOUTW) + sizeof(U_RECTL), 4);
    // Both 4-byte advances must lie inside the record before they are copied out.
    ASSERT_LE(offDx + 8, text.size);
    std::array<uint32_t, 2> dx;
    std::memcpy(dx.data(), text.data + offDx, 8);
    // A second canvas with the same face, size and style measures the text; the two advances must
    // add up to exactly its width.
    TMetafileCanvas measure(TMetafileFormat::Emf, 1, 1);
    measure.SetFont({QStringLiteral("Arial"), 10, {fsBold}, 0, fpDefault, 0});
    EXPECT_GT(dx[0], 0u);
    EXPECT_EQ(int(dx[0] + dx[1]), measure.TextWidth(QStringLiteral("Aé")));

    // Fonts: 10 points are 13 pixels at 96 dpi; the second is turned by 90 degrees.
    const auto font = as<U_EMREXTCREATEFONTINDIRECTW>(*find(records, U_EMR_EXTCREATEFONTINDIRECTW, 0));
    // 10 points at 96 dpi are 10 * 96 / 72 = 13.33 pixels, written as 13. The negative sign gives
    // the character height, as GDI reads it.
    EXPECT_EQ(font.elfw.elfLogFont.lfHeight, -13);
    EXPECT_EQ(font.elfw.elfLogFont.lfWeight, U_FW_BOLD);
    EXPECT_EQ(font.elfw.elfLogFont.lfEscapement, 0);
    // The first UTF-16 unit of the face name is the A of Arial.
    EXPECT_EQ(font.elfw.elfLogFont.lfFaceName[0], u'A');
    const auto turned = as<U_EMREXTCREATEFONTINDIRECTW>(*find(records, U_EMR_EXTCREATEFONTINDIRECTW, 1));
    EXPECT_EQ(turned.elfw.elfLogFont.lfEscapement, 900);
}

TEST(MetafileCanvas, WmfRecordsAndHeader)
{
    TMetafileCanvas canvas(TMetafileFormat::Wmf, 100, 50);
    drawSample(canvas);
    canvas.MoveTo(0, 0);
    canvas.LineTo(100000, -70000); // beyond 16 bits: held at the ends
    const QByteArray file = canvas.Bytes();
    const auto records = wmfRecords(file);
    ASSERT_GE(records.size(), 2u);

    // Read field by field: the file packs what the structures pad.
    U_WMRPLACEABLE placeable;
    U_WMRHEADER header;
    // Both headers are read from the bytes between the given bounds; false means they do not
    // parse.
    ASSERT_TRUE(wmfheader_get(file.constData(), file.constData() + file.size(), &placeable, &header));
    EXPECT_EQ(placeable.Key, 0x9AC6CDD7u);
    // At 96 units per inch, one pixel is one unit, so Dst spans the 100 by 50 canvas.
    EXPECT_EQ(placeable.Inch, 96);
    EXPECT_EQ(placeable.Dst.right, 100);
    EXPECT_EQ(placeable.Dst.bottom, 50);
    EXPECT_EQ(header.iType, 1);
    // Nine 16-bit words are the 18-byte standard header.
    EXPECT_EQ(header.Size16w, 9);
    // The file size in 16-bit words is split over two words, low word first; it counts everything
    // after the placeable header.
    const uint32_t words = header.Sizew[0] | (uint32_t(header.Sizew[1]) << 16);
    EXPECT_EQ(words * 2, uint32_t(file.size() - U_SIZE_WMRPLACEABLE));
    uint32_t largest = 0;
    uint16_t highest = 0;
    for (const Record &r : records) {
        // maxSize is in 16-bit words, so each record's byte size is halved before the largest is
        // taken.
        largest = std::max(largest, r.size / 2);
        // Record types from the reader are compared by their low byte only, so every U_WMR_
        // constant is masked with 0xFF.
        if (r.type == (U_WMR_SELECTOBJECT & 0xFF)) {
            uint16_t object;
            U_WMRSELECTOBJECT_get(r.data, &object);
            highest = std::max(highest, object);
        }
    }
    EXPECT_EQ(header.maxSize, largest);
    EXPECT_GT(header.nObjects, highest);
    EXPECT_EQ(records.back().type, U_WMR_EOF & 0xFF);

    // The clip is saved with the DC and restored; the objects are selected again.
    const auto types = typesOf(records);
    const auto save = std::find(types.begin(), types.end(), U_WMR_SAVEDC & 0xFF);
    ASSERT_NE(save, types.end());
    // The clip follows SAVEDC directly, so RESTOREDC removes it; this file has no region record
    // for that.
    EXPECT_EQ(*(save + 1), U_WMR_INTERSECTCLIPRECT & 0xFF);
    const auto restore = std::find(types.begin(), types.end(), U_WMR_RESTOREDC & 0xFF);
    ASSERT_NE(restore, types.end());
    EXPECT_GT(restore, save);
    // The restore drops the selected objects, so two SELECTOBJECT records follow it directly.
    EXPECT_EQ(*(restore + 1), U_WMR_SELECTOBJECT & 0xFF);
    EXPECT_EQ(*(restore + 2), U_WMR_SELECTOBJECT & 0xFF);
    // ROP2 is written again after the restore, and not-xor follows.
    const auto rop = std::find(restore, types.end(), U_WMR_SETROP2 & 0xFF);
    ASSERT_NE(rop, types.end());
    uint16_t mode;
    // types and records share their order, so the offset into types is also the index into
    // records.
    U_WMRSETROP2_get(records[size_t(rop - types.begin())].data, &mode);
    EXPECT_EQ(mode, U_R2_NOTXORPEN);

    // Text as Windows-1252 bytes with an advance for each.
    const Record &text = *find(records, U_WMR_EXTTEXTOUT & 0xFF);
    U_POINT16 at;
    int16_t length;
    uint16_t options;
    const char *string;
    const int16_t *dx;
    U_RECT16 rect;
    ASSERT_TRUE(U_WMREXTTEXTOUT_get(text.data, &at, &length, &options, &string, &dx, &rect));
    EXPECT_EQ(at.x, 50);
    ASSERT_EQ(length, 2);
    EXPECT_EQ(uint8_t(string[0]), 'A');
    // é takes the single byte 0xE9 in Windows-1252.
    EXPECT_EQ(uint8_t(string[1]), 0xE9);
    ASSERT_NE(dx, nullptr);
    int16_t dx1;
    // The advance is copied out rather than dereferenced, so no alignment of the pointer is
    // assumed.
    std::memcpy(&dx1, dx, 2);
    EXPECT_GT(dx1, 0);

    // The far line end is held at the 16-bit limits, never wrapped.
    const Record &far = *find(records, U_WMR_LINETO & 0xFF, 1);
    U_POINT16 end;
    U_WMRLINETO_get(far.data, &end);
    // 100000 is held at 32767, and -70000 at -32767.
    EXPECT_EQ(end.x, 32767);
    EXPECT_EQ(end.y, -32767);
}

TEST(MetafileCanvas, WidePatternedPensDrawSolid)
{
    struct Case
    {
        TPenStyle style;
        int32_t width;
        uint32_t written;
    };
    // Dash and dot styles are kept only at widths 0 and 1. From width 2 up they are written solid,
    // and psClear is written as a null pen. The width is written as given in every case.
    const Case cases[] = {{psDash, 1, U_PS_DASH}, {psDot, 0, U_PS_DOT}, {psDashDotDot, 1, U_PS_DASHDOTDOT},
                          {psDash, 3, U_PS_SOLID}, {psDot, 2, U_PS_SOLID}, {psClear, 3, U_PS_NULL}};
    for (const Case &c : cases) {
        TMetafileCanvas canvas(TMetafileFormat::Emf, 10, 10);
        canvas.SetPen({clSystemColor | 15, c.style, c.width, pmCopy});
        canvas.LineTo(5, 5);
        const QByteArray file = canvas.Bytes();
        const auto records = emfRecords(file);
        const auto pen = as<U_EMRCREATEPEN>(*find(records, U_EMR_CREATEPEN));
        EXPECT_EQ(pen.lopn.lopnStyle, c.written) << c.style << " " << c.width;
        EXPECT_EQ(pen.lopn.lopnWidth.x, c.width);
        // System colours are written resolved.
        const TColor face = ColorToRGB(clSystemColor | 15);
        // Only red and blue are compared against the colour that ColorToRGB resolves.
        EXPECT_EQ(pen.lopn.lopnColor.Red, GetRValue(face));
        EXPECT_EQ(pen.lopn.lopnColor.Blue, GetBValue(face));
    }
}

TEST(MetafileCanvas, ShapesTextAndImagesInBothFormats)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    for (TMetafileFormat format : {TMetafileFormat::Emf, TMetafileFormat::Wmf}) {
        TMetafileCanvas canvas(format, 40, 40);
        // Both formats report raster operations and 96 dpi vertically.
        EXPECT_TRUE(canvas.HasRasterOps());
        EXPECT_EQ(canvas.LogicalDpiY(), 96);
        canvas.SetFontName(QStringLiteral("Arial"));
        canvas.SetFontSize(1);
        EXPECT_EQ(canvas.TextHeight(QStringLiteral("a")), 1); // the text unit, as on screen
        const std::array<QPoint, 3> triangle{QPoint(1, 1), QPoint(30, 2), QPoint(5, 30)};
        canvas.Polygon(triangle);
        canvas.Polyline(triangle);
        canvas.Ellipse(1, 1, 9, 9);
        canvas.RoundRect(1, 1, 20, 20, 4, 4);
        canvas.FillRect(0, 0, 5, 5);
        canvas.SetPixel(3, 3, RGBColor(1, 2, 3));
        canvas.StretchDraw(10, 10, 16, 14, picture);
        canvas.TextOut(0, 0, QString());
        const QByteArray file = canvas.Bytes();
        if (format == TMetafileFormat::Emf) {
            const auto types = typesOf(emfRecords(file));
            for (uint32_t t : {U_EMR_POLYGON16, U_EMR_POLYLINE16, U_EMR_ELLIPSE, U_EMR_ROUNDRECT, U_EMR_BITBLT,
                               U_EMR_SETPIXELV, U_EMR_STRETCHDIBITS})
                EXPECT_NE(std::find(types.begin(), types.end(), t), types.end()) << t;
            EXPECT_EQ(std::find(types.begin(), types.end(), U_EMR_EXTTEXTOUTW), types.end());
            // Points beyond 16 bits take the 32-bit record.
            const std::array<QPoint, 3> far{QPoint(0, 0), QPoint(40000, 0), QPoint(0, 5)};
            canvas.Polygon(far);
            const QByteArray longer = canvas.Bytes();
            const auto more = typesOf(emfRecords(longer));
            EXPECT_NE(std::find(more.begin(), more.end(), U_EMR_POLYGON), more.end());
        } else {
            const auto types = typesOf(wmfRecords(file));
            for (uint32_t t : {U_WMR_POLYGON, U_WMR_POLYLINE, U_WMR_ELLIPSE, U_WMR_ROUNDRECT, U_WMR_PATBLT,
                               U_WMR_SETPIXEL, U_WMR_STRETCHDIB})
                EXPECT_NE(std::find(types.begin(), types.end(), t & 0xFF), types.end()) << t;
        }
    }
}

TEST(MetafileCanvas, BitmapsAreStoredBottomUpAndOpaque)
{
    // The top pixel is fully transparent, and the bottom one is opaque (10, 20, 30).
    QImage picture(1, 2, QImage::Format_ARGB32);
    picture.setPixelColor(0, 0, QColor(0, 0, 0, 0)); // top: transparent
    picture.setPixelColor(0, 1, QColor(10, 20, 30));
    TMetafileCanvas canvas(TMetafileFormat::Emf, 10, 10);
    canvas.Draw(2, 3, picture);
    const QByteArray file = canvas.Bytes();
    const auto records = emfRecords(file);
    const Record &blit = *find(records, U_EMR_STRETCHDIBITS);
    const auto dib = as<U_EMRSTRETCHDIBITS>(blit);
    EXPECT_EQ(dib.Dest.x, 2);
    // The image is drawn at its own height of 2 pixels.
    EXPECT_EQ(dib.cDest.y, 2);
    EXPECT_EQ(dib.dwRop, uint32_t(U_SRCCOPY));
    // One pixel wide, two rows of 4 bytes each make 8 bytes.
    ASSERT_EQ(dib.cbBitsSrc, 8u);
    std::array<uint8_t, 8> bits;
    std::memcpy(bits.data(), blit.data + dib.offBitsSrc, 8);
    // Bottom row first, blue-green-red.
    EXPECT_EQ(bits[0], 30);
    EXPECT_EQ(bits[1], 20);
    EXPECT_EQ(bits[2], 10);
    // The transparent top pixel is stored as white, 255 in each channel.
    EXPECT_EQ(bits[4], 255);
    EXPECT_EQ(bits[5], 255);
    EXPECT_EQ(bits[6], 255);
}

TEST(MetafileCanvas, SavedWholeThroughSafeFile)
{
    QTemporaryDir dir;
    TMetafileCanvas canvas(TMetafileFormat::Emf, 10, 10);
    canvas.Rectangle(0, 0, 5, 5);
    const QString path = dir.filePath(QStringLiteral("plot.emf"));
    ASSERT_TRUE(canvas.SaveToFile(path));
    QByteArray content;
    // The file read back must equal Bytes() byte for byte.
    ASSERT_TRUE(SafeFile::read(path, content, AnyTestFileSize));
    EXPECT_EQ(content, canvas.Bytes());
    QString error;
    // The directory "missing" does not exist inside the temporary directory, so saving fails and
    // fills the error text.
    EXPECT_FALSE(canvas.SaveToFile(dir.filePath(QStringLiteral("missing/plot.emf")), &error));
    EXPECT_FALSE(error.isEmpty());
}

namespace {

// The SVG that an independent player makes of the file; empty when the
// player is not installed.
QString renderedSvg(const QString &player, const QStringList &arguments, const QString &svgPath)
{
    const QString program = QStandardPaths::findExecutable(player);
    // An empty result means the player is not on the PATH, and the caller takes an empty string as
    // a skip.
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    // A timeout or a nonzero exit gives non-empty "failed:" text, so the test is not skipped; its
    // checks fail and print that text.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    QByteArray svg;
    SafeFile::read(svgPath, svg, AnyTestFileSize);
    return QString::fromLatin1(svg);
}

} // namespace

// Files that parse can still draw wrong: the players of two other libraries
// must show the filled rectangle, the clip and the upward text.
TEST(MetafileCanvas, OtherPlayersDrawTheFiles)
{
    QTemporaryDir dir;
    for (TMetafileFormat format : {TMetafileFormat::Emf, TMetafileFormat::Wmf}) {
        const bool emf = format == TMetafileFormat::Emf;
        // Room around the drawing: the WMF player scales to what is drawn.
        TMetafileCanvas canvas(format, 200, 100);
        drawSample(canvas);
        const QString file = dir.filePath(emf ? QStringLiteral("s.emf") : QStringLiteral("s.wmf"));
        const QString svgPath = file + QStringLiteral(".svg");
        ASSERT_TRUE(canvas.SaveToFile(file));
        const QString svg = emf ? renderedSvg(QStringLiteral("emf2svg-conv"), {"-i", file, "-o", svgPath}, svgPath)
                                : renderedSvg(QStringLiteral("wmf2svg"), {"-o", svgPath, file}, svgPath);
        // GTEST_SKIP returns from the test, so the loop stops at the first format with no player.
        if (svg.isEmpty())
            GTEST_SKIP() << "no metafile player installed";
        if (emf) {
            // The rectangle from Rectangle(5, 5, 50, 30): 45 wide, 25 high and filled red.
            EXPECT_TRUE(svg.contains(QStringLiteral("<rect x=\"5.0000\" y=\"5.0000\" width=\"45.0000\" height=\"25.0000\"  fill=\"#FF0000\"")))
                << svg.toStdString();
            // The path of the clip rectangle 10,10 to 90,40.
            EXPECT_TRUE(svg.contains(QStringLiteral("M 10.0000,10.0000 L 90.0000,10.0000 L 90.0000,40.0000"))) << svg.toStdString();
            // Escapement 900 becomes a rotation of -90 degrees about x = 20, the place of the
            // second TextOut.
            EXPECT_TRUE(svg.contains(QStringLiteral("transform=\"rotate(-90, 20.0000"))) << svg.toStdString();
            EXPECT_TRUE(svg.contains(QStringLiteral("<![CDATA[Up]]>"))) << svg.toStdString();
            // Weight 700 is the bold of the font.
            EXPECT_TRUE(svg.contains(QStringLiteral("font-weight=\"700\""))) << svg.toStdString();
        } else {
            // This player scales what is drawn to the picture's size; the
            // rectangle keeps its place relative to the line's start.
            EXPECT_TRUE(svg.contains(QStringLiteral("<rect x=\"11.000000\""))) << svg.toStdString();
            EXPECT_TRUE(svg.contains(QStringLiteral("fill:red"))) << svg.toStdString();
            // Upward text: each later letter of "Up" stands higher.
            const QRegularExpression turned(QStringLiteral(
                "matrix\\(0.000000 -1.000000 1.000000 0.000000 [0-9.]+ ([0-9.]+)\\)\"\\s*>(.)</text>"));
            // Each match gives the y of the letter's transform and the letter itself.
            QList<std::pair<double, QString>> letters;
            for (const auto &m : turned.globalMatch(svg))
                letters.append({m.captured(1).toDouble(), m.captured(2)});
            ASSERT_EQ(letters.size(), 2) << svg.toStdString();
            EXPECT_EQ(letters[0].second, QStringLiteral("U"));
            // SVG y grows downward, so U having the larger y puts p above it.
            EXPECT_GT(letters[0].first, letters[1].first);
        }
    }
}
