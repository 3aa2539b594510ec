#pragma once

// The limit a test passes to SafeFile::read when it reads back a file it or
// the program wrote: larger than any of them.

#include <QtGlobal>

inline constexpr qint64 AnyTestFileSize = qint64(1) << 30;
