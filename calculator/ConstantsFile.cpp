/*
 * Reads a constants file within its size limit, splits it into lines and sorts them ignoring case.
 * When the read fails, it returns false and leaves lines as they were.
 */
#include "calculator/ConstantsFile.h"

#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

#include <algorithm>

namespace ConstantsFile {

bool Read(const QString &name, QStringList &lines)
{
    QByteArray content;
    if (!SafeFile::read(name, content, ReadLimits::Constants))
        return false;
    lines = Text::splitLines(Text::fromFile(content));
    // Kept sorted as the list compares: letter case aside.
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return true;
}

} // namespace ConstantsFile
