// TMetafileCanvas: canvas calls as EMF or WMF records built with libuemf and held in memory.
#include "platform/MetafileCanvas.h"

#include "platform/SafeFile.h"
#include "platform/Text.h"

#include <QFontMetrics>
#include <QPainter>

#include <uemf.h>
#include <uwmf.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int Dpi = 96;
// A reference device of exactly 96 dpi: 1920 pixels are 508 mm, 1440 are 381 mm.
constexpr int ReferenceWidthPixels = 1920;
constexpr int ReferenceHeightPixels = 1440;
constexpr int ReferenceWidthMm = 508;
constexpr int ReferenceHeightMm = 381;
// Hundredths of a millimetre per pixel at 96 dpi.
constexpr float HundredthMmPerPixel = 2540.0f / Dpi;

// The raster operation of each pen mode, in the pen modes' order.
constexpr uint32_t Rop2[16] = {
    U_R2_BLACK,       U_R2_WHITE,     U_R2_NOP,     U_R2_NOT,     U_R2_COPYPEN,    U_R2_NOTCOPYPEN,
    U_R2_MERGEPENNOT, U_R2_MASKPENNOT, U_R2_MERGENOTPEN, U_R2_MASKNOTPEN, U_R2_MERGEPEN, U_R2_NOTMERGEPEN,
    U_R2_MASKPEN,     U_R2_NOTMASKPEN, U_R2_XORPEN, U_R2_NOTXORPEN,
};

// WMF coordinates are 16-bit: geometry beyond is held at the ends, never wrapped.
int16_t clamp16(int32_t v)
{
    // The lower limit is -32767 rather than -32768, so the range is symmetric: 40000 becomes 32767
    // and -40000 becomes -32767.
    return int16_t(std::clamp<int32_t>(v, -32767, 32767));
}

U_POINT16 point16(int32_t x, int32_t y)
{
    return point16_set(clamp16(x), clamp16(y));
}

U_RECT16 rect16(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Each corner coordinate is clamped on its own, so a rectangle that crosses the 16-bit limit
    // is cut off at the edge rather than moved.
    return U_RECT16{clamp16(x1), clamp16(y1), clamp16(x2), clamp16(y2)};
}

// The corners are taken as given; nothing here orders them into left, top, right and bottom.
U_RECTL rectl(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return rectl_set(point32_set(x1, y1), point32_set(x2, y2));
}

// The color is first resolved with ColorToRGB, and only its red, green and blue bytes go into the
// record.
U_COLORREF colorRef(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return colorref3_set(uint8_t(GetRValue(rgb)), uint8_t(GetGValue(rgb)), uint8_t(GetBValue(rgb)));
}

// A clear pen writes as null. Any pen wider than one pixel writes as solid whatever its dash
// style, so a dashed pen of width 2 comes out solid. Otherwise the style number is passed through
// unchanged.
uint32_t penStyle(const TCanvasPen &pen)
{
    if (pen.Style == psClear)
        return U_PS_NULL;
    // Wide pens draw solid, as the program's pens always did.
    if (pen.Width > 1)
        return U_PS_SOLID;
    return pen.Style; // the pen styles share the platform's numbering
}

U_RECTL boundsOf(std::span<const QPoint> points)
{
    // Reads the first point before the loop, so the span must hold at least one point. For (3,5)
    // and (-1,8) the bounds are (-1,5)-(3,8).
    int32_t l = points[0].x(), t = points[0].y(), r = l, b = t;
    for (const QPoint &p : points) {
        l = std::min(l, p.x());
        t = std::min(t, p.y());
        r = std::max(r, p.x());
        b = std::max(b, p.y());
    }
    return rectl(l, t, r, b);
}

bool fits16(std::span<const QPoint> points)
{
    // Uses the same ±32767 range as clamp16, so a list that passes loses nothing when points16
    // converts it.
    return std::all_of(points.begin(), points.end(), [](const QPoint &p) {
        return p.x() >= -32767 && p.x() <= 32767 && p.y() >= -32767 && p.y() <= 32767;
    });
}

std::vector<U_POINT16> points16(std::span<const QPoint> points)
{
    std::vector<U_POINT16> out;
    out.reserve(points.size());
    for (const QPoint &p : points)
        out.push_back(point16(p.x(), p.y()));
    return out;
}

// The record builders of one point-list shape.
struct PointsBuilders
{
    // WMF point records carry no bounds, only a 16-bit count and the points.
    char *(*wmf)(uint16_t, const U_POINT16 *);
    char *(*emf16)(const U_RECTL, const uint32_t, const U_POINT16 *);
    char *(*emf32)(const U_RECTL, const uint32_t, const U_POINTL *);
};

// 16-bit points where they fit (always in WMF, whose count is 16-bit too:
// points beyond 65535 cannot be written there).
char *pointsRecord(bool emf, std::span<const QPoint> points, const PointsBuilders &build)
{
    // In WMF, points past the first 65535 are dropped, and coordinates beyond 16 bits are clamped
    // by points16.
    if (!emf) {
        const auto p16 = points16(points.first(std::min<size_t>(points.size(), 65535)));
        return build.wmf(uint16_t(p16.size()), p16.data());
    }
    // In EMF the smaller 16-bit record is used only when every point fits; one point at x = 40000
    // forces the 32-bit record. The bounds always come from the original points.
    if (fits16(points)) {
        const auto p16 = points16(points);
        return build.emf16(boundsOf(points), uint32_t(p16.size()), p16.data());
    }
    std::vector<U_POINTL> p32;
    p32.reserve(points.size());
    for (const QPoint &p : points)
        p32.push_back(point32_set(p.x(), p.y()));
    return build.emf32(boundsOf(points), uint32_t(p32.size()), p32.data());
}

// Pixel advance of each character, from where the text up to it ends, so the
// advances add up to the text's width.
std::vector<int32_t> advances(const QFontMetrics &metrics, const QString &text)
{
    // Empty text gives an empty vector. Each step measures the whole prefix, so spacing between
    // neighbouring characters is counted, at a cost that grows with the square of the length. If
    // "a" measures 4 and "ab" measures 7, dx is {4, 3}.
    std::vector<int32_t> dx(size_t(text.size()));
    int before = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int after = metrics.horizontalAdvance(text.left(i + 1));
        dx[size_t(i)] = after - before;
        before = after;
    }
    return dx;
}

// The bottom-up 32-bit rows of a device-independent bitmap.
QByteArray dibBits(const QImage &image)
{
    // The image is converted first, so any source format ends up as four bytes per pixel.
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (image.hasAlphaChannel()) {
        // The records hold opaque bitmaps: transparent pixels become white.
        rgb.fill(Qt::white);
        // Drawing the image over the white fill blends partly transparent pixels with white rather
        // than dropping their alpha.
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    }
    QByteArray bits;
    bits.reserve(qsizetype(rgb.width()) * rgb.height() * 4);
    // Rows are appended from the last scanline up, giving the bottom-up order of a bitmap with
    // positive height. Rows of 32-bit pixels need no padding.
    for (int y = rgb.height() - 1; y >= 0; --y)
        bits.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 4);
    return bits;
}

} // namespace

// What the records have set so far, so that a record is written only where
// the canvas's state differs from it.
class TMetafileCanvas::Writer
{
public:
    // Width and height are raised to at least 1, so the header's inclusive bounds width_ - 1 and
    // height_ - 1 never go negative; a width of 0 is stored as 1.
    Writer(TMetafileFormat format, int32_t width, int32_t height)
        : format_(format), width_(std::max(width, 1)), height_(std::max(height, 1))
    {
    }

    bool Emf() const { return format_ == TMetafileFormat::Emf; }
    TMetafileFormat Format() const { return format_; }

    // Takes over a record from a libuemf builder; false when it built none.
    bool Add(char *record)
    {
        // A null record appends nothing. Otherwise the record's bytes are copied into records_ and
        // the builder's buffer is released with free.
        if (!record)
            return false;
        uint32_t size;
        if (Emf())
            size = reinterpret_cast<const U_EMR *>(record)->nSize;
        else
            size = U_wmr_size(reinterpret_cast<const U_METARECORD *>(record)); // bytes
        AddBytes(QByteArray(record, qsizetype(size)));
        std::free(record);
        return true;
    }

    void AddBytes(const QByteArray &record)
    {
        records_.append(record);
        ++count_;
        // count_ later gives the header's record count, and maxWords_ the WMF header's largest
        // record in 16-bit words; a 20-byte record counts as 10 words.
        maxWords_ = std::max<uint32_t>(maxWords_, uint32_t(record.size() / 2));
    }

    // ---- Objects -------------------------------------------------------------

    // A new object's index: EMF names it, WMF takes the lowest free slot.
    uint32_t NewHandle()
    {
        // Finds the lowest unused slot, starting at 1 in EMF and at 0 in WMF, and grows used_ by
        // one when all slots are taken. In EMF, slot 0 is kept marked as used and is never handed
        // out. used_ never shrinks, so its size is the highest slot count reached, which Bytes
        // writes as the handle or object count.
        const size_t first = Emf() ? 1 : 0;
        size_t i = first;
        while (i < used_.size() && used_[i])
            ++i;
        if (i >= used_.size())
            used_.resize(i + 1, false);
        used_[i] = true;
        for (size_t k = 0; k < first; ++k)
            used_[k] = true;
        return uint32_t(i);
    }

    void Select(uint32_t handle)
    {
        Add(Emf() ? U_EMRSELECTOBJECT_set(handle) : U_WMRSELECTOBJECT_set(uint16_t(handle)));
    }

    void Delete(uint32_t handle)
    {
        Add(Emf() ? U_EMRDELETEOBJECT_set(handle) : U_WMRDELETEOBJECT_set(uint16_t(handle)));
        // Freeing the slot lets the next NewHandle reuse the lowest index, matching the slot table
        // of a WMF player.
        used_[handle] = false;
    }

    // The new object selected in place of the old one, which is then deleted.
    void Replace(std::optional<uint32_t> &slot, uint32_t handle)
    {
        // The new object is selected before the old one is deleted, so the old one is no longer in
        // use when its delete record comes.
        Select(handle);
        if (slot)
            Delete(*slot);
        slot = handle;
    }

    void SyncPen(const TCanvasPen &pen)
    {
        const U_COLORREF color = colorRef(pen.Color);
        const uint32_t style = penStyle(pen);
        const int32_t width = std::max(pen.Width, 0);
        // A new pen is written only when style, width or color differ from the last pen written. A
        // negative width counts as 0, and WMF caps the width at 32767.
        if (penHandle_ && penStyle_ == style && penWidth_ == width &&
            std::memcmp(&penColor_, &color, sizeof color) == 0)
            return;
        // The handle is taken before the old pen is freed, so the new and old pens always occupy
        // different slots.
        const uint32_t handle = NewHandle();
        if (Emf())
            Add(U_EMRCREATEPEN_set(handle, logpen_set(style, point32_set(width, 0), color)));
        else
            Add(U_WMRCREATEPENINDIRECT_set(U_PEN_set(uint16_t(style), uint16_t(std::min(width, 32767)), color)));
        Replace(penHandle_, handle);
        penStyle_ = style;
        penWidth_ = width;
        penColor_ = color;
    }

    void SyncBrush(const TCanvasBrush &brush)
    {
        const U_COLORREF color = colorRef(brush.Color);
        // Every brush style other than clear is written as solid.
        const uint32_t style = brush.Style == bsClear ? U_BS_NULL : U_BS_SOLID;
        if (brushHandle_ && brushStyle_ == style && std::memcmp(&brushColor_, &color, sizeof color) == 0)
            return;
        const uint32_t handle = NewHandle();
        if (Emf())
            Add(U_EMRCREATEBRUSHINDIRECT_set(handle, logbrush_set(style, color, 0)));
        else
            Add(U_WMRCREATEBRUSHINDIRECT_set(U_WLOGBRUSH_set(uint16_t(style), color, 0)));
        Replace(brushHandle_, handle);
        brushStyle_ = style;
        brushColor_ = color;
    }

    void SyncFont(const TCanvasFont &font)
    {
        // The whole font is compared with the last one written, so any change to it writes a new
        // font.
        if (fontHandle_ && font_ && *font_ == font)
            return;
        // Character height in pixels at 96 dpi, given negative as the em height.
        const int32_t height = -std::max(1, int32_t((int64_t(font.Size) * Dpi + 36) / 72));
        const int32_t weight = font.Style.contains(fsBold) ? U_FW_BOLD : U_FW_NORMAL;
        const uint8_t pitch = font.Pitch == fpFixed      ? U_FIXED_PITCH
                              : font.Pitch == fpVariable ? U_VARIABLE_PITCH
                                                         : U_DEFAULT_PITCH;
        const uint32_t handle = NewHandle();
        if (Emf()) {
            // The face name is copied as UTF-16 and cut to one less than the array size, so the
            // zero-filled array always ends in a zero.
            uint16_t face[U_LF_FACESIZE] = {};
            const QString name = font.Name.left(U_LF_FACESIZE - 1);
            std::copy_n(name.utf16(), name.size(), face);
            U_LOGFONT lf = logfont_set(height, 0, font.Escapement, 0, weight, font.Style.contains(fsItalic),
                                       font.Style.contains(fsUnderline), font.Style.contains(fsStrikeOut),
                                       U_DEFAULT_CHARSET, 0, 0, 0, pitch, face);
            Add(U_EMREXTCREATEFONTINDIRECTW_set(handle, reinterpret_cast<const char *>(&lf), nullptr));
        } else {
            // WMF takes the name as ANSI bytes of up to 31 characters. Its height is held to 16
            // bits, and the escapement is taken modulo 3600.
            QByteArray face = Text::toAnsiBytes(font.Name.left(31));
            U_FONT *f = U_FONT_set(int16_t(std::max(height, -32767)), 0, int16_t(font.Escapement % 3600), 0,
                                   int16_t(weight), font.Style.contains(fsItalic), font.Style.contains(fsUnderline),
                                   font.Style.contains(fsStrikeOut), U_ANSI_CHARSET, 0, 0, 0, pitch, face.data());
            Add(U_WMRCREATEFONTINDIRECT_set(f));
            // The font structure is only needed while the record is built.
            std::free(f);
        }
        Replace(fontHandle_, handle);
        font_ = font;
    }

    // ---- Modes -------------------------------------------------------------------

    void SyncRop2(TPenMode mode)
    {
        // Only the low four bits of the mode index the table, so mode 16 maps to entry 0. rop2_
        // starts empty, so the first call always writes a record.
        const uint32_t rop = Rop2[mode & 15];
        if (rop2_ == rop)
            return;
        Add(Emf() ? U_EMRSETROP2_set(rop) : U_WMRSETROP2_set(uint16_t(rop)));
        rop2_ = rop;
    }

    void SyncTextAlign(uint32_t align)
    {
        if (textAlign_ == align)
            return;
        Add(Emf() ? U_EMRSETTEXTALIGN_set(align) : U_WMRSETTEXTALIGN_set(uint16_t(align)));
        textAlign_ = align;
    }

    void SyncTextColor(TColor color)
    {
        const U_COLORREF c = colorRef(color);
        // textColor_ starts empty, so the first text always writes its color.
        if (textColor_ && std::memcmp(&*textColor_, &c, sizeof c) == 0)
            return;
        Add(Emf() ? U_EMRSETTEXTCOLOR_set(c) : U_WMRSETTEXTCOLOR_set(c));
        textColor_ = c;
    }

    // Text cells are filled with the brush unless it is clear.
    void SyncBackground(const TCanvasBrush &brush)
    {
        // A clear brush makes the text cells transparent. Any other brush makes them opaque, with
        // the brush's color as the background. The background color is left alone while the mode
        // is transparent.
        const uint32_t mode = brush.Style == bsClear ? U_TRANSPARENT : U_OPAQUE;
        if (bkMode_ != mode) {
            Add(Emf() ? U_EMRSETBKMODE_set(mode) : U_WMRSETBKMODE_set(uint16_t(mode)));
            bkMode_ = mode;
        }
        if (mode == U_OPAQUE) {
            const U_COLORREF c = colorRef(brush.Color);
            if (!bkColor_ || std::memcmp(&*bkColor_, &c, sizeof c) != 0) {
                Add(Emf() ? U_EMRSETBKCOLOR_set(c) : U_WMRSETBKCOLOR_set(c));
                bkColor_ = c;
            }
        }
    }

    void MoveTo(QPoint p)
    {
        // Skipping a move to the current position lets connected lines share one move: lines
        // (0,0)-(5,0) and then (5,0)-(5,5) write MoveTo, LineTo and LineTo.
        if (position_ == p)
            return;
        Add(Emf() ? U_EMRMOVETOEX_set(point32_set(p.x(), p.y())) : U_WMRMOVETO_set(point16(p.x(), p.y())));
        position_ = p;
    }

    void LineTo(QPoint p)
    {
        // The line record leaves the current position at its end point, so position_ follows it.
        Add(Emf() ? U_EMRLINETO_set(point32_set(p.x(), p.y())) : U_WMRLINETO_set(point16(p.x(), p.y())));
        position_ = p;
    }

    // ---- Clip --------------------------------------------------------------------

    void ClipChanged() { clipDirty_ = true; }

    void SyncClip(bool active, const QRegion &region)
    {
        // Does nothing unless Changed reported a clip change. EMF removes the previous clip with a
        // reset record. WMF goes back to the state saved before that clip, which also undoes the
        // objects and modes, so Restored brings them back.
        if (!clipDirty_)
            return;
        clipDirty_ = false;
        if (Emf()) {
            if (clipWritten_)
                AddBytes(EmfClipReset());
        } else if (clipWritten_) {
            // WMF cannot reset a clip: the one before it was saved with the DC.
            Add(U_WMRRESTOREDC_set(-1));
            Restored();
        }
        clipWritten_ = false;
        if (!active)
            return;
        // WMF saves the state before intersecting, so that the next clip change can restore it.
        if (!Emf())
            Add(U_WMRSAVEDC_set());
        // Only the region's bounding rectangle is written. QRect's right and bottom are inclusive,
        // so 1 is added: a 30-pixel-wide rectangle at x = 10 gives x2 = 40. An empty region writes
        // (0,0,0,0), which clips out everything.
        const QRect r = region.boundingRect();
        const int32_t x1 = r.isEmpty() ? 0 : r.left(), y1 = r.isEmpty() ? 0 : r.top();
        const int32_t x2 = r.isEmpty() ? 0 : r.right() + 1, y2 = r.isEmpty() ? 0 : r.bottom() + 1;
        Add(Emf() ? U_EMRINTERSECTCLIPRECT_set(rectl(x1, y1, x2, y2))
                  : U_WMRINTERSECTCLIPRECT_set(rect16(x1, y1, x2, y2)));
        clipWritten_ = true;
    }

    // ---- The file ----------------------------------------------------------------

    QByteArray Bytes() const
    {
        QByteArray header;
        QByteArray eof;
        if (Emf()) {
            // The device bounds are inclusive pixels. The frame is in hundredths of a millimetre:
            // a width of 100 gives 100 × 26.458 + 0.5 rounded down to 2646, minus 1, so 2645.
            char *h = U_EMRHEADER_set(rectl(0, 0, width_ - 1, height_ - 1),
                                      rectl(0, 0, int32_t(width_ * HundredthMmPerPixel + 0.5f) - 1,
                                            int32_t(height_ * HundredthMmPerPixel + 0.5f) - 1),
                                      nullptr, 0, nullptr, sizel_set(ReferenceWidthPixels, ReferenceHeightPixels),
                                      sizel_set(ReferenceWidthMm, ReferenceHeightMm), 0);
            // The header is built with placeholder counts and then patched in place once the
            // records are known.
            header = QByteArray(h, qsizetype(reinterpret_cast<const U_EMR *>(h)->nSize));
            std::free(h);
            eof = EmfEof();
            auto *hdr = reinterpret_cast<U_EMRHEADER *>(header.data());
            // nBytes covers the header, the records and the end record. nRecords adds 2 to count_
            // for the header and end records, which are not in count_.
            hdr->nBytes = uint32_t(header.size() + records_.size() + eof.size());
            hdr->nRecords = count_ + 2;
            hdr->nHandles = uint16_t(std::max<size_t>(used_.size(), 1));
            // 0.01 mm per device pixel of the reference device, for players that read it.
            hdr->szlMicrometers = sizel_set(ReferenceWidthMm * 1000, ReferenceHeightMm * 1000);
        } else {
            U_PAIRF *size = U_PAIRF_set(float(width_) / Dpi, float(height_) / Dpi);
            char *h = U_WMRHEADER_set(size, Dpi);
            std::free(size);
            // The structures are padded in memory; the file has them packed.
            header = QByteArray(h, U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER);
            std::free(h);
            char *e = U_WMREOF_set();
            eof = QByteArray(e, 6);
            std::free(e);
            // The size in words counts the standard header, the records and the end record, but
            // not the placeable header. It is split into low and high 16-bit halves.
            const uint32_t words = uint32_t((U_SIZE_WMRHEADER + records_.size() + eof.size()) / 2);
            const uint16_t sizeWords[2] = {uint16_t(words & 0xFFFF), uint16_t(words >> 16)};
            const uint16_t objects = uint16_t(used_.size());
            // The largest record is at least 3 words, the size of the 6-byte end record.
            const uint32_t largest = std::max<uint32_t>(maxWords_, 3);
            char *standard = header.data() + U_SIZE_WMRPLACEABLE;
            std::memcpy(standard + offsetof(U_WMRHEADER, Sizew), sizeWords, sizeof sizeWords);
            std::memcpy(standard + offsetof(U_WMRHEADER, nObjects), &objects, sizeof objects);
            std::memcpy(standard + offsetof(U_WMRHEADER, maxSize), &largest, sizeof largest);
        }
        return header + records_ + eof;
    }

private:
    // EMR_EXTSELECTCLIPRGN with no region and RGN_COPY: back to no clip.
    // libuemf's builder writes nothing for an empty region.
    static QByteArray EmfClipReset()
    {
        // Type, size 16, region data size 0 and copy mode.
        const uint32_t words[4] = {U_EMR_EXTSELECTCLIPRGN, 16, 0, U_RGN_COPY};
        return QByteArray(reinterpret_cast<const char *>(words), sizeof words);
    }

    // libuemf builds the end record only while it writes a file itself.
    static QByteArray EmfEof()
    {
        // Type, size 20, no palette entries, palette offset 16, and the size repeated as the last
        // field.
        const uint32_t words[5] = {U_EMR_EOF, 20, 0, 16, 20};
        return QByteArray(reinterpret_cast<const char *>(words), sizeof words);
    }

    // After RESTOREDC the DC holds what it held at SAVEDC: select the current
    // objects again and forget the modes written since.
    void Restored()
    {
        // The objects' handles stay valid across the restore. Emptying the mode caches makes the
        // next Sync calls write their values again.
        for (const auto &slot : {penHandle_, brushHandle_, fontHandle_})
            if (slot)
                Select(*slot);
        rop2_.reset();
        textAlign_.reset();
        textColor_.reset();
        bkMode_.reset();
        bkColor_.reset();
        position_.reset();
    }

public:
    // WMF sets the window origin and extent to the picture's size so players map the pixel
    // coordinates onto it. Both formats set alternate polygon filling and color-on-color
    // stretching before any drawing.
    void WriteStart()
    {
        if (!Emf()) {
            Add(U_WMRSETWINDOWORG_set(point16(0, 0)));
            Add(U_WMRSETWINDOWEXT_set(point16(width_, height_)));
        }
        Add(Emf() ? U_EMRSETPOLYFILLMODE_set(U_ALTERNATE) : U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
        Add(Emf() ? U_EMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR) : U_WMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR));
    }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    TMetafileFormat format_;
    int32_t width_;
    int32_t height_;
    QByteArray records_;
    // Counts only the drawing records; Bytes adds the header and end record.
    uint32_t count_ = 0;
    uint32_t maxWords_ = 0;
    // One flag per object slot, true while the slot is in use.
    std::vector<bool> used_;

    // Each stays empty until the first object of its kind is written.
    std::optional<uint32_t> penHandle_, brushHandle_, fontHandle_;
    uint32_t penStyle_ = 0;
    int32_t penWidth_ = 0;
    U_COLORREF penColor_{};
    uint32_t brushStyle_ = 0;
    U_COLORREF brushColor_{};
    std::optional<TCanvasFont> font_;

    // An empty value means the state is unknown, so the next Sync call writes it.
    std::optional<uint32_t> rop2_, textAlign_, bkMode_;
    std::optional<U_COLORREF> textColor_, bkColor_;
    std::optional<QPoint> position_;
    // Starts false, so no clip record is written until Changed reports a clip change.
    bool clipDirty_ = false;
    // True while a clip record is in effect that the next clip change must undo.
    bool clipWritten_ = false;
};

TMetafileCanvas::TMetafileCanvas(TMetafileFormat format, int32_t width, int32_t height)
    : writer_(std::make_unique<Writer>(format, width, height))
{
    // The start records go first, before any drawing.
    writer_->WriteStart();
}

TMetafileCanvas::~TMetafileCanvas() = default;

TMetafileFormat TMetafileCanvas::Format() const
{
    return writer_->Format();
}

QByteArray TMetafileCanvas::Bytes() const
{
    // Builds the whole file afresh on each call; the records stay, so it can be called again.
    return writer_->Bytes();
}

bool TMetafileCanvas::SaveToFile(const QString &path, QString *error) const
{
    // The file is written from the complete bytes in one call.
    return SafeFile::write(path, Bytes(), error);
}

const QPaintDevice *TMetafileCanvas::MeasureDevice() const
{
    // Text is measured at 96 dpi, the same resolution LogicalDpiX and LogicalDpiY report.
    return MeasureDeviceAt(96);
}

void TMetafileCanvas::Changed(TCanvasChange what)
{
    // Only clip changes are flagged. Pen, brush and font are compared with the last written values
    // each time they are used.
    if (what == TCanvasChange::Clip)
        writer_->ClipChanged();
}

void TMetafileCanvas::Prepare(bool withPen, bool withBrush)
{
    Writer &w = *writer_;
    // The clip comes first because a WMF clip change restores the saved state and forgets the
    // modes; a pen or raster operation written before it would be lost.
    w.SyncClip(ClipActive(), ClipRegion());
    if (withPen) {
        w.SyncPen(Pen());
        w.SyncRop2(Pen().Mode);
    }
    if (withBrush)
        w.SyncBrush(Brush());
}

void TMetafileCanvas::DoMoveTo(int32_t, int32_t)
{
    // Written with the next line, so that moves without a line cost nothing.
}

void TMetafileCanvas::DoLine(QPoint from, QPoint to)
{
    // A line uses the pen but not the brush.
    Prepare(true, false);
    writer_->MoveTo(from);
    writer_->LineTo(to);
}

void TMetafileCanvas::DoRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Prepare(true, true);
    writer_->Add(writer_->Emf() ? U_EMRRECTANGLE_set(rectl(x1, y1, x2, y2))
                                : U_WMRRECTANGLE_set(rect16(x1, y1, x2, y2)));
}

void TMetafileCanvas::DoRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, int32_t h)
{
    Prepare(true, true);
    // WMF clamps the corner width and height to 16 bits as well.
    writer_->Add(writer_->Emf() ? U_EMRROUNDRECT_set(rectl(x1, y1, x2, y2), sizel_set(w, h))
                                : U_WMRROUNDRECT_set(clamp16(w), clamp16(h), rect16(x1, y1, x2, y2)));
}

void TMetafileCanvas::DoFillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // A pattern copy with the brush: no outline, no raster operation.
    Prepare(false, true);
    // The corners are normalized first: (10,5)-(2,8) gives l = 2, t = 5, cx = 8, cy = 3 and EMF
    // bounds (2,5)-(9,7).
    const int32_t l = std::min(x1, x2), t = std::min(y1, y2);
    const int32_t cx = std::abs(x2 - x1), cy = std::abs(y2 - y1);
    if (writer_->Emf())
        writer_->Add(U_EMRBITBLT_set(rectl(l, t, l + cx - 1, t + cy - 1), point32_set(l, t), point32_set(cx, cy),
                                     point32_set(0, 0), xform_set(1, 0, 0, 1, 0, 0), colorref3_set(0, 0, 0), 0,
                                     U_PATCOPY, nullptr, 0, nullptr));
    else
        writer_->Add(U_WMRPATBLT_set(point16(l, t), point16(cx, cy), U_PATCOPY));
}

void TMetafileCanvas::DoEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    Prepare(true, true);
    writer_->Add(writer_->Emf() ? U_EMRELLIPSE_set(rectl(x1, y1, x2, y2))
                                : U_WMRELLIPSE_set(rect16(x1, y1, x2, y2)));
}

void TMetafileCanvas::DoPolygon(std::span<const QPoint> points)
{
    Prepare(true, true);
    // A polygon is outlined with the pen and filled with the brush; a polyline only uses the pen.
    writer_->Add(pointsRecord(writer_->Emf(), points, {U_WMRPOLYGON_set, U_EMRPOLYGON16_set, U_EMRPOLYGON_set}));
}

void TMetafileCanvas::DoPolyline(std::span<const QPoint> points)
{
    Prepare(true, false);
    writer_->Add(pointsRecord(writer_->Emf(), points, {U_WMRPOLYLINE_set, U_EMRPOLYLINE16_set, U_EMRPOLYLINE_set}));
}

void TMetafileCanvas::DoSetPixel(int32_t x, int32_t y, TColor rgb)
{
    // A pixel takes its color directly, so only the clip is brought up to date.
    Prepare(false, false);
    writer_->Add(writer_->Emf() ? U_EMRSETPIXELV_set(point32_set(x, y), colorRef(rgb))
                                : U_WMRSETPIXEL_set(colorRef(rgb), point16(x, y)));
}

void TMetafileCanvas::DoTextOut(int32_t x, int32_t y, const QString &text)
{
    // The clip is synced first, then the font, alignment, text color and background.
    Prepare(false, false);
    Writer &w = *writer_;
    w.SyncFont(Font());
    w.SyncTextAlign(TextAlign());
    w.SyncTextColor(Font().Color);
    w.SyncBackground(Brush());
    const QFontMetrics metrics = FontMetrics();
    if (w.Emf()) {
        // Players place each character by these advances; the record builder
        // needs them in any case.
        std::vector<int32_t> dx = advances(metrics, text);
        std::vector<uint32_t> udx(dx.begin(), dx.end());
        char *body = emrtext_set(point32_set(x, y), U_NUM_STR(text.size()), 2,
                                 const_cast<char16_t *>(reinterpret_cast<const char16_t *>(text.utf16())), 0,
                                 rectl(0, 0, -1, -1), udx.data());
        // If the text body cannot be built, no record is written, though the state records before
        // it remain.
        if (!body)
            return;
        w.Add(U_EMREXTTEXTOUTW_set(rectl(0, 0, -1, -1), U_GM_COMPATIBLE, HundredthMmPerPixel, HundredthMmPerPixel,
                                   reinterpret_cast<PU_EMRTEXT>(body)));
        std::free(body);
    } else {
        // WMF text is cut to 32767 characters and written as ANSI bytes, with each advance clamped
        // to 16 bits.
        QByteArray bytes = Text::toAnsiBytes(text.left(32767));
        // Measured as the player will show it: one character per byte.
        const std::vector<int32_t> dx = advances(metrics, Text::fromAnsi(bytes));
        std::vector<int16_t> dx16;
        for (int32_t d : dx)
            dx16.push_back(clamp16(d));
        w.Add(U_WMREXTTEXTOUT_set(point16(x, y), int16_t(bytes.size()), 0, bytes.constData(), dx16.data(),
                                  U_RECT16{0, 0, 0, 0}));
    }
}

void TMetafileCanvas::DoStretchDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const QImage &image)
{
    Prepare(false, false);
    const QByteArray bits = dibBits(image);
    // A 32-bit uncompressed bitmap. 3780 pixels per metre is 96 dpi: 96 / 0.0254 ≈ 3779.5.
    PU_BITMAPINFO info = bitmapinfo_set(bitmapinfoheader_set(image.width(), image.height(), 1, 32, U_BI_RGB,
                                                             uint32_t(bits.size()), 3780, 3780, 0, 0),
                                        nullptr);
    const int32_t l = std::min(x1, x2), t = std::min(y1, y2);
    // The target rectangle is normalized as in DoFillRect, and the whole image is stretched into
    // it.
    const int32_t cx = std::abs(x2 - x1), cy = std::abs(y2 - y1);
    char *px = const_cast<char *>(bits.constData());
    if (writer_->Emf())
        writer_->Add(U_EMRSTRETCHDIBITS_set(rectl(l, t, l + cx - 1, t + cy - 1), point32_set(l, t), point32_set(cx, cy),
                                            point32_set(0, 0), point32_set(image.width(), image.height()),
                                            U_DIB_RGB_COLORS, U_SRCCOPY, info, uint32_t(bits.size()), px));
    else
        writer_->Add(U_WMRSTRETCHDIB_set(point16(l, t), point16(cx, cy), point16(0, 0),
                                         point16(image.width(), image.height()), U_DIB_RGB_COLORS, U_SRCCOPY, info,
                                         uint32_t(bits.size()), px));
    // The bitmap header is no longer used once the record is built.
    std::free(info);
}
