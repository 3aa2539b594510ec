#pragma once

// PDF files printed in place of a printer. Qt's PDF printer reports success
// whatever became of its writes (a full disk leaves a cut or empty file behind
// a painter that ended well), so the pages are made in memory, checked whole,
// and only then written over the old file through SafeFile.

#include <QByteArray>
#include <QString>

#include <functional>

class QPrinter;

namespace PdfFile {

// Prints the pages that `print` draws to `fileName`, on `layout`'s page
// layout and copies. Returns false, with the reason in *error, when the file
// was not written: the old one is then as it was, and nothing else is left
// on the disk. Exceptions of `print` pass on; the old file stays then too.
bool Print(const QString &fileName, const QPrinter &layout, const std::function<void(QPrinter &)> &print,
           QString *error = nullptr);

// Whether the bytes are a whole PDF file: the header, a cross-reference table
// whose every object stands at its offset, and the trailer ending in "%%EOF"
// with its line end. A write lost on the way cuts the file short or moves
// what follows it, which this finds.
bool IsWhole(const QByteArray &bytes);

} // namespace PdfFile
