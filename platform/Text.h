#pragma once

// The program's texts are Windows-1252 bytes; Qt speaks UTF-16. These are the
// only conversions between the two.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

namespace Text {

// Every byte maps to one character; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, so a round trip never loses a byte.
QString fromAnsi(std::string_view bytes);
QString fromAnsi(const QByteArray &bytes);

// Characters outside Windows-1252 become '?'.
std::string toAnsi(const QString &text);
QByteArray toAnsiBytes(const QString &text);

// The position of the first character Windows-1252 cannot hold, or -1.
qsizetype firstNotAnsi(QStringView text);

// A text file as read: a leading UTF-8 byte-order mark is skipped; a file
// that is valid UTF-8 and not plain ASCII is UTF-8 (as editors on Linux save
// it); any other is Windows-1252.
QString fromFile(const QByteArray &bytes);

// Whether the bytes are plain ASCII.
bool isAscii(QByteArrayView bytes);
// Whether the bytes are UTF-8, as fromFile judges a file's bytes (a
// byte-order mark is one character more).
bool isUtf8(QByteArrayView bytes);

// A text file's bytes as fromFile takes them: those after a byte-order mark,
// and their text when they are UTF-8 (then Ascii is false); otherwise each
// byte is one Windows-1252 character.
struct FileBytes
{
    QByteArrayView Bytes;
    bool Ascii = false;
    std::optional<QString> Utf8;
};
FileBytes fileBytes(const QByteArray &bytes);

// A text file as written: Windows-1252, the program's format, unless the
// text holds a character Windows-1252 cannot, or its Windows-1252 bytes
// would read as UTF-8 or as a byte-order mark; then the file is UTF-8, which
// fromFile reads back, so no character is lost (a U+FEFF that opens the
// text gets the byte-order mark before it, else it would read as one).
QByteArray toFile(const QString &text);

// Whether fromFile reads a file of Windows-1252 bytes as the characters
// they are: not when the bytes happen to be UTF-8 ("Ã©" reads as "é") or
// open with the byte-order mark ("ï»¿").
bool readsAsAnsi(const QByteArray &bytes);

// The byte that stands in an engine text for a character the engine cannot
// read. Windows-1252 leaves it undefined, no rule of the expression language
// accepts it, and the engine refuses it where it stands ("Syntax error").
// The engine's own constant has the same value.
inline constexpr char ForeignCharacter = '\x81';

// A text for the engine: one byte per UTF-16 unit, so a position in the edit
// is the same position in the engine's text and nothing is dropped. The
// look-alikes that text copied from elsewhere brings read as what they look
// like: the minus sign U+2212 as "-", the multiplication sign as "*", the
// division sign as "/". A character the engine cannot read (one Windows-1252
// cannot hold, a control character, the engine's end mark 127) becomes
// ForeignCharacter.
std::string toExpression(QStringView text);
// Appends toExpression(text) to `out`.
void appendExpression(std::string &out, QStringView text);

// An engine text for a window; a ForeignCharacter shows as U+FFFD, the
// replacement character.
QString fromExpression(std::string_view bytes);

// What an edit shows for an engine text: its own text when that is the same
// engine text (the user's characters stay), else fromExpression.
QString shownExpression(const QString &shown, std::string_view bytes);

// Splits on CR LF, LF or CR. A final line break does not start another line.
QStringList splitLines(const QString &text);

// Calls `take` with each line splitLines gives, as a view into `text`:
// no line is copied.
template <typename Take>
void forEachLine(QStringView text, Take take)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        take(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        take(text.sliced(start));
}

// Joins lines with CR LF after each one.
QString joinLinesCrLf(const QStringList &lines);

// The text without the listed blank characters at either end. Readers differ
// in what they count as blank, and QString::trimmed takes every Unicode space.
QStringView trimmed(QStringView text, QStringView blanks);

} // namespace Text
