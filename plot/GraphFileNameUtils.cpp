#include "plot/GraphFileNameUtils.h"

namespace {

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool isDelimiter(QChar c)
{
    return c == u':' || isSeparator(c) || c.unicode() == 0;
}

// 1-based position of the last delimiter, 0 when none.
qsizetype lastDelimiter(const QString &path)
{
    // The scan runs from the end and returns 1-based positions: in "a/b.txt" the '/' gives 2.
    for (qsizetype i = path.size(); i > 0; --i)
        if (isDelimiter(path.at(i - 1)))
            return i;
    return 0;
}

} // namespace

QString ExtractFileNamePart(const QString &path)
{
    // With no delimiter mid(0) keeps the whole path, cut to 255 characters.
    return path.mid(lastDelimiter(path)).left(255);
}

QString ExtractDirPart(const QString &path)
{
    const qsizetype k = lastDelimiter(path);
    if (k == 0)
        return QString();
    QString result;
    // Examples: "/x" gives k = 1 and the result "/". "C:/x" gives k = 3, and because a ':' stands
    // before the slash the result is "C:/". "a/b/c" gives k = 4 and the result "a/b".
    if (k == 1)
        result = path.left(1);
    else if (isSeparator(path.at(k - 1)) && path.at(k - 2) != u':')
        result = path.left(k - 1);
    else
        result = path.left(k); // a drive ("C:") or a drive's root ("C:/")
    // A root ("/", "C:/") keeps its separator, so that a file in it keeps
    // naming the root.
    if (result.size() > 1 && isSeparator(result.back()) && result.at(result.size() - 2) != u':')
        result.chop(1);
    return result;
}

QString AddTrailingBackslash(const QString &path)
{
    if (path.isEmpty() || isDelimiter(path.back()))
        return path;
    return path + QLatin1Char('/');
}

bool FindExtensionDot(const QString &name, int &pos)
{
    // lastIndexOf gives -1 for no dot, so pos becomes 0.
    pos = int(name.lastIndexOf(QLatin1Char('.'))) + 1;
    if (pos == 0)
        return false;
    const QString extension = name.mid(pos).left(64);
    for (QChar c : extension)
        if (isSeparator(c))
            return false;
    return true;
}

QString PathWithoutExtension(const QString &path)
{
    const QString name = ExtractFileNamePart(path);
    int pos = 0;
    // Example: "dir/file.tar.gz" gives the name "file.tar.gz" and pos 9, so the base is "file.tar"
    // and the result "dir/file.tar".
    const QString base = FindExtensionDot(name, pos) ? name.left(pos - 1) : name;
    return AddTrailingBackslash(ExtractDirPart(path)) + base;
}
