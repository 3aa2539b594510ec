#pragma once

// The history file: the input and the result history, newest first.
//   N, then N input entries; M, then M result entries; CR LF line ends.
// Reading is forgiving: entries are cut at 255 characters, a count that is
// not a number reads as 0, and a file that ends early gives what it holds.

#include <QString>
#include <QStringList>

namespace HistoryFile {

struct THistories {
    QStringList Inputs;
    QStringList Results;
};

// Both lists empty when there is no file (the first start). False, with
// `error` saying why, when a file is there but cannot be read.
bool Read(const QString &fileName, THistories &histories, QString *error = nullptr);
THistories Parse(const QByteArray &content);
QByteArray Compose(const THistories &histories);
// Written through a temporary file; a failure leaves the old file as it was
// and says why in *error.
bool Write(const QString &fileName, const THistories &histories, QString *error = nullptr);

} // namespace HistoryFile
