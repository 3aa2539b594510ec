#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <string_view>

// The program's texts are Windows-1252 bytes; Qt speaks UTF-16. These are the
// only conversions between the two.
namespace Text {

// Every byte maps to one character; the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, so a round trip never loses a byte.
QString fromAnsi(std::string_view bytes);
QString fromAnsi(const QByteArray &bytes);

// Characters outside Windows-1252 become '?'.
std::string toAnsi(const QString &text);
QByteArray toAnsiBytes(const QString &text);

// Splits on CR LF, LF or CR. A final line break does not start another line.
QStringList splitLines(const QString &text);

// Joins lines with CR LF after each one.
QString joinLinesCrLf(const QStringList &lines);

// The text without the listed blank characters at either end. Readers differ
// in what they count as blank, and QString::trimmed takes every Unicode space.
QStringView trimmed(QStringView text, QStringView blanks);

} // namespace Text
