#pragma once

// The history file: the input and the result history, newest first.
//   N, then N input entries; M, then M result entries; CR LF line ends.
// Reading is forgiving: entries are cut at 255 characters, a count that is
// not a number reads as 0, and a file that ends early gives what it holds.

#include "platform/EntryListModel.h"

#include <QByteArray>
#include <QString>

namespace HistoryFile {

// The file's text as read, and where each entry stands in it: its
// Windows-1252 bytes, or its text when the file is UTF-8. The entries are
// read in one pass over the text and not copied.
struct THistoryText {
    QByteArray Ansi;
    QString Read;
    bool Utf8 = false;
    TTextPieces Inputs;
    TTextPieces Results;

    QString Entry(const TTextPiece &piece) const;
    // Both lists take over their entries.
    void FillLists(TEntryListModel &inputs, TEntryListModel &results) &&;
};

THistoryText ParseText(const QByteArray &content);
// Both lists empty when there is no file (the first start). False, with
// `error` saying why, when a file is there but cannot be read.
bool ReadText(const QString &fileName, THistoryText &text, QString *error = nullptr);

// The file of the two lists: Windows-1252, unless an entry holds a character
// that Windows-1252 cannot, or the Windows-1252 bytes would read as UTF-8;
// then UTF-8. Entries read from a Windows-1252 file are written as the bytes
// they were.
QByteArray Compose(const TEntryListModel &inputs, const TEntryListModel &results);
// Written through a temporary file; a failure leaves the old file as it was
// and says why in *error.
bool Write(const QString &fileName, const TEntryListModel &inputs, const TEntryListModel &results,
           QString *error = nullptr);

} // namespace HistoryFile
