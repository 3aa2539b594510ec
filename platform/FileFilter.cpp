/*
 * Parses "description|patterns" filter strings into items, matches file names against their
 * wildcard patterns without regard to case, and rewrites the items as Qt name filters.
 * IndexMatching parses the string anew on each call. "*.*" becomes "*" both for matching and for
 * Qt's dialog, so names without a dot match too.
 */
#include "platform/FileFilter.h"

#include <QRegularExpression>

namespace FileFilter {
namespace {

QString qtPattern(const QString &pattern)
{
    // Windows' "*.*" takes names without a dot as well.
    return pattern == u"*.*" ? QStringLiteral("*") : pattern;
}

QStringList splitPatterns(const QString &text)
{
    QStringList patterns;
    // Semicolons and spaces both separate patterns: "*.txt; *.dat" yields two patterns, with no
    // empty one between.
    for (const QString &p : text.split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts))
        patterns.append(p.trimmed());
    return patterns;
}

// Equal ignoring case and order: {"*.TXT"} and {"*.txt"} match. The lists are taken by value
// because they are lowered and sorted.
bool samePatterns(QStringList a, QStringList b)
{
    if (a.size() != b.size())
        return false;
    for (QString &p : a)
        p = p.toLower();
    for (QString &p : b)
        p = p.toLower();
    a.sort();
    b.sort();
    return a == b;
}

} // namespace

QList<Item> Parse(const QString &filter)
{
    QList<Item> items;
    const QStringList parts = filter.split(u'|');
    // A last description with no pattern part is dropped: "A|*.a|B" gives one item.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = splitPatterns(parts.at(i + 1));
        if (!patterns.isEmpty())
            items.append({parts.at(i).trimmed(), patterns});
    }
    return items;
}

bool Matches(const QString &fileName, const QStringList &patterns)
{
    for (const QString &pattern : patterns) {
        // The expression is anchored to the whole name, so "*.txt" matches "a.TXT" but not
        // "a.txt.bak".
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(qtPattern(pattern)),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch())
            return true;
    }
    return false;
}

int IndexMatching(const QString &filter, const QString &fileName)
{
    const QList<Item> items = Parse(filter);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (Matches(fileName, items.at(i).patterns))
            return int(i + 1);
    return 0;
}

QStringList QtNameFilters(const QList<Item> &items)
{
    QStringList filters;
    for (const Item &item : items) {
        QStringList patterns;
        for (const QString &p : item.patterns)
            patterns.append(qtPattern(p));
        QString description = item.description;
        // "Text files (*.TXT)" already names its patterns; Qt reads the last
        // parenthesised group, so it is replaced rather than repeated.
        const qsizetype open = description.lastIndexOf(u'(');
        // "Text files (*.TXT)" with pattern *.TXT becomes "Text files (*.TXT)" once, not twice. A
        // group naming other patterns is kept, and the patterns follow it.
        if (description.endsWith(u')') && open >= 0
            && samePatterns(splitPatterns(description.mid(open + 1, description.size() - open - 2)),
                            item.patterns))
            description = description.left(open).trimmed();
        filters.append(description + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

} // namespace FileFilter
