#pragma once

// How many bytes a reader takes at most from one file, by the kind of file
// (SafeFile::read refuses a larger one). Each is far above any file of its
// kind that a person writes, yet a disk image or a log named by mistake is
// refused at once instead of filling the memory. A file over its limit
// counts as one that cannot be read, so nothing is written over it. The
// program's own writers keep to the same limits (SafeFile::write with the
// limit refuses more; the history leaves out its oldest entries), so what
// the program writes, its next run reads.

#include <QtGlobal>

#include <algorithm>

namespace ReadLimits {

inline constexpr qint64 MiB = qint64(1) << 20;

// Settings files (Nolix.INI, Default.Ini, plot and print settings): a few
// kilobytes in use.
inline constexpr qint64 Settings = 16 * MiB;
// The histories: two lines per calculation; a million calculations of
// ordinary length stay below it. A longer history loses its oldest entries
// when it is written.
inline constexpr qint64 History = 32 * MiB;
// The constants list, one constant per line.
inline constexpr qint64 Constants = 16 * MiB;
// The predefined variables (*.VAR): ten values and ten expressions.
inline constexpr qint64 PredefinedVariables = 16 * MiB;
// User variables (*.USR) and user functions (*.FNC): a million variables,
// or a function text far longer than anyone calculates.
inline constexpr qint64 UserVariables = 64 * MiB;
inline constexpr qint64 UserFunctions = 64 * MiB;
// Layer text files: some hundred thousand points.
inline constexpr qint64 LayerText = 64 * MiB;
// The pages of a print made in place of a printer, read back to be checked
// whole before they replace a PDF file: thousands of pages of tape or plots.
inline constexpr qint64 PrintedPages = 512 * MiB;
// The files shipped with the program, copied into the data folder.
inline constexpr qint64 ShippedFiles = std::max({Constants, UserVariables, UserFunctions});

} // namespace ReadLimits
