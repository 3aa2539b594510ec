// GraphImportFields: the delimiter set of series imports and the field splitting of imported text lines.
#pragma once

#include <QString>
#include <QStringList>

// The ordered delimiter characters, shared by every import for the whole run:
// blank, comma, tab, NUL, NUL at start. A NUL matches only a NUL in the text.
QString &ImportDelimiters();

// Takes the next field off the front of the text. The first delimiter of the
// set that occurs anywhere in the text wins, even when another one comes
// earlier; the text then loses that field, the delimiter and every further
// copy of it at its front. Without a delimiter, or when the text began with
// it, the field is the whole rest.
QString NextField(QString &text);
// The n-th field (from 1) of the text; empty when the text runs out.
QString NthField(const QString &text, int n);

// The lines of a pasted or loaded text: CR LF, LF or CR end a line, empty
// lines are dropped.
QStringList ImportLines(const QString &text);

// A cell's text as a number: locale-free, finite values only.
bool ImportNumber(const QString &text, double &value);
