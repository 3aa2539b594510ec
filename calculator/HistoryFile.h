#pragma once

// The history file: the input and the result history, newest first.
//   N, then N input entries; M, then M result entries; CR LF line ends.
// Reading is forgiving: a count that is not a number reads as 0, and a file
// that ends early gives what it holds. Entries are read whole, however long:
// what the program wrote comes back as it was.

#include "platform/EntryListModel.h"
#include "platform/ReadLimits.h"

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

// The oldest entries a history too long for its file left out.
struct TLeftOut {
    int Inputs = 0;
    int Results = 0;
};

// The file of the two lists: Windows-1252, unless an entry holds a character
// that Windows-1252 cannot, or the Windows-1252 bytes would read as UTF-8;
// then UTF-8. Entries read from a Windows-1252 file are written as the bytes
// they were. A file is never larger than `limit`, what the reader takes: of
// lists that would make it larger, the newest entries are kept, row by row
// of both lists, as long as they fit, and `leftOut` counts the others. All
// this is decided before the first byte.
QByteArray Compose(const TEntryListModel &inputs, const TEntryListModel &results,
                   qint64 limit = ReadLimits::History, TLeftOut *leftOut = nullptr);
// Compose's file, written through a temporary file as it is made: entries
// still standing in the file's bytes one after another go as whole runs of
// those bytes. A failure leaves the old file as it was and says why in
// *error.
bool Write(const QString &fileName, const TEntryListModel &inputs, const TEntryListModel &results,
           QString *error = nullptr, TLeftOut *leftOut = nullptr);

// What the user is told of the entries left out; empty when there are none.
QString LeftOutText(const QString &fileName, const TLeftOut &leftOut);

} // namespace HistoryFile
