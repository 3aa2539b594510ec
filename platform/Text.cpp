#include "platform/Text.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace Text {
namespace {

// 0x80..0x9F of Windows-1252; the undefined ones keep their C1 value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t decode(unsigned char b)
{
    return (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : char16_t(b);
}

char encode(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return char(0x80 + i);
    return '?';
}

bool isAnsi(char16_t c)
{
    return c == u'?' || encode(c) != '?';
}

constexpr char16_t MinusSign = 0x2212;
constexpr char16_t MultiplicationSign = 0x00D7;
constexpr char16_t DivisionSign = 0x00F7;
constexpr char16_t ReplacementCharacter = 0xFFFD;

char expressionByte(char16_t c)
{
    switch (c) {
    case MinusSign: return '-';
    case MultiplicationSign: return '*';
    case DivisionSign: return '/';
    default: break;
    }
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || !isAnsi(c))
        return ForeignCharacter;
    return encode(c);
}

// The pieces in which UTF-8 bytes are decoded: each ends before a byte that
// begins a character, so that no character is cut, and a Windows-1252 file
// is told at its first character that UTF-8 has not, instead of being
// decoded whole first.
constexpr qsizetype Utf8Piece = 64 * 1024;

// Decodes `bytes` piece by piece, each into the characters `room(size)`
// gives for a piece of `size` bytes, and answers whether all were UTF-8.
// `decoded(end)` takes where each piece's characters end.
template <typename Room, typename Decoded>
bool decodeUtf8(QByteArrayView bytes, Room room, Decoded decoded)
{
    // A byte-order mark is taken off before: a U+FEFF the bytes hold, at
    // the start of any piece, is a character of the text.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype next = std::min(at + Utf8Piece, bytes.size());
        while (next < bytes.size() && (static_cast<unsigned char>(bytes[next]) & 0xC0) == 0x80)
            ++next;
        const QByteArrayView piece = bytes.sliced(at, next - at);
        QChar *out = room(piece.size());
        if (!out)
            return false;
        decoded(utf8.appendToBuffer(out, piece));
        if (utf8.hasError())
            return false;
        at = next;
    }
    return true;
}

// The text of UTF-8 bytes, or none when they are not UTF-8.
std::optional<QString> utf8Text(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *end = text.data();
    if (!decodeUtf8(bytes, [&](qsizetype) { return end; }, [&](QChar *decodedEnd) { end = decodedEnd; }))
        return std::nullopt;
    text.truncate(end - text.constData());
    return text;
}

} // namespace

QString fromAnsi(std::string_view bytes)
{
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar *d = out.data();
    for (unsigned char b : bytes)
        *d++ = QChar(decode(b));
    return out;
}

QString fromAnsi(const QByteArray &bytes)
{
    return fromAnsi(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::string toAnsi(const QString &text)
{
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (QChar c : text)
        out.push_back(encode(c.unicode()));
    return out;
}

QByteArray toAnsiBytes(const QString &text)
{
    const std::string s = toAnsi(text);
    return QByteArray(s.data(), qsizetype(s.size()));
}

qsizetype firstNotAnsi(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!isAnsi(text.at(i).unicode()))
            return i;
    return -1;
}

// Eight bytes at a time: files of some megabytes are read at start-up.
bool isAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word & 0x8080808080808080u)
            return false;
    }
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

bool isUtf8(QByteArrayView bytes)
{
    // The characters of one piece at a time; more than three bytes that
    // continue a character in a row are not UTF-8, so a piece never
    // outgrows the room by more than that.
    QVarLengthArray<QChar, 256> room(std::min(bytes.size(), Utf8Piece + 3));
    return decodeUtf8(
        bytes, [&](qsizetype size) { return size <= room.size() ? room.data() : nullptr; }, [](QChar *) {});
}

FileBytes fileBytes(const QByteArray &bytes)
{
    FileBytes file;
    file.Bytes = QByteArrayView(bytes);
    if (file.Bytes.startsWith("\xEF\xBB\xBF"))
        file.Bytes = file.Bytes.sliced(3);
    // Plain ASCII reads the same in every one of these, and fast.
    file.Ascii = isAscii(file.Bytes);
    if (file.Ascii)
        return file;
    file.Utf8 = utf8Text(file.Bytes);
    return file;
}

QString fromFile(const QByteArray &bytes)
{
    const FileBytes file = fileBytes(bytes);
    if (file.Utf8)
        return *file.Utf8;
    if (file.Ascii)
        return QString::fromLatin1(file.Bytes);
    return fromAnsi(std::string_view(file.Bytes.data(), std::size_t(file.Bytes.size())));
}

QByteArray toFile(const QString &text)
{
    // Opening the text, U+FEFF would read as the byte-order mark; with the
    // mark before it, it reads as itself.
    if (text.startsWith(QChar(0xFEFF)))
        return "\xEF\xBB\xBF" + text.toUtf8();
    if (firstNotAnsi(text) >= 0)
        return text.toUtf8();
    QByteArray ansi = toAnsiBytes(text);
    return readsAsAnsi(ansi) ? ansi : text.toUtf8();
}

bool readsAsAnsi(const QByteArray &bytes)
{
    const FileBytes read = fileBytes(bytes);
    return !read.Utf8 && read.Bytes.size() == bytes.size();
}

std::string toExpression(QStringView text)
{
    std::string out;
    appendExpression(out, text);
    return out;
}

void appendExpression(std::string &out, QStringView text)
{
    out.reserve(out.size() + std::size_t(text.size()));
    for (QChar c : text)
        out.push_back(expressionByte(c.unicode()));
}

QString fromExpression(std::string_view bytes)
{
    QString out = fromAnsi(bytes);
    for (qsizetype i = 0; i < out.size(); ++i)
        if (bytes[std::size_t(i)] == ForeignCharacter)
            out[i] = QChar(ReplacementCharacter);
    return out;
}

QString shownExpression(const QString &shown, std::string_view bytes)
{
    return toExpression(shown) == bytes ? shown : fromExpression(bytes);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QString joinLinesCrLf(const QStringList &lines)
{
    QString out;
    for (const QString &line : lines) {
        out += line;
        out += QStringLiteral("\r\n");
    }
    return out;
}

QStringView trimmed(QStringView text, QStringView blanks)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && blanks.contains(text.at(b)))
        ++b;
    while (e > b && blanks.contains(text.at(e - 1)))
        --e;
    return text.mid(b, e - b);
}

} // namespace Text
