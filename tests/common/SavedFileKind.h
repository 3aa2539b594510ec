#pragma once
// What a saved picture file is, told by its first bytes rather than its name, and the names typed in a save
// dialog with the kind each must give.

#include <QByteArray>
#include <QString>

inline QString FileKind(const QByteArray &bytes)
{
    if (bytes.startsWith("BM"))
        return QStringLiteral("BMP");
    if (bytes.size() > 44 && bytes.mid(40, 4) == " EMF")
        return QStringLiteral("EMF");
    // A placeable WMF starts with its key, a plain one with its header.
    if (bytes.startsWith(QByteArray::fromHex("d7cdc69a")) || bytes.startsWith(QByteArray::fromHex("01000900"))
        || bytes.startsWith(QByteArray::fromHex("02000900")))
        return QStringLiteral("WMF");
    return QStringLiteral("?");
}

// A name typed in the save dialog with the type chosen there (1 BMP, 2 WMF,
// 3 EMF), the file written and the kind it holds: a name with one of the
// three extensions, in any case, takes that kind; any other the type's, and
// the type's extension is added to it, so that no name says another kind.
struct TypedSave
{
    const char *typed;
    int filter;
    const char *file;
    const char *kind;
};

inline constexpr TypedSave TypedSaves[] = {
    {"a", 1, "a.BMP", "BMP"},
    {"b", 2, "b.WMF", "WMF"},
    {"c", 3, "c.EMF", "EMF"},
    {"shade.emf", 1, "shade.emf", "EMF"},
    {"e.Bmp", 3, "e.Bmp", "BMP"},
    {"f.wMf", 1, "f.wMf", "WMF"},
    {"g.txt", 2, "g.txt.WMF", "WMF"},
    {"h.emf.txt", 3, "h.emf.txt.EMF", "EMF"},
    {"i.emf.txt", 1, "i.emf.txt.BMP", "BMP"},
    {"p2d.png", 1, "p2d.png.BMP", "BMP"},
};
