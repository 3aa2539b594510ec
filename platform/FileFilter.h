#pragma once

// File dialog filters in the class library's form: "description|patterns",
// repeated, e.g. "Text files (*.TXT)|*.TXT|All files|*.txt;*.dat". Patterns
// match without regard to letter case, and "*.*" matches every name.

#include <QList>
#include <QString>
#include <QStringList>

namespace FileFilter {

struct Item
{
    QString description;
    QStringList patterns;
};

// Pairs without a pattern are dropped; descriptions and patterns are taken
// without surrounding blanks.
QList<Item> Parse(const QString &filter);

// Whether the file name (without folder) matches one of the patterns.
bool Matches(const QString &fileName, const QStringList &patterns);

// The 1-based index of the first filter whose patterns the file name
// (without folder) matches, as a dialog's filter index counts; 0 when none
// does.
int IndexMatching(const QString &filter, const QString &fileName);

// The same filters as Qt's file dialog reads them: "description (p1 p2)".
QStringList QtNameFilters(const QList<Item> &items);

} // namespace FileFilter
