#pragma once

// The constants file (*.CON): one constant a line, shown sorted as the
// Constants page's list keeps them.

#include <QString>
#include <QStringList>

namespace ConstantsFile {

// The file's lines, sorted letter case aside; false when it cannot be read.
bool Read(const QString &fileName, QStringList &lines);

} // namespace ConstantsFile
