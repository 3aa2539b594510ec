#pragma once

// Alt with a character key types nothing into a text field, as on the
// desktop the program was first written for: there Alt and a letter reach a
// button's underlined letter or a window's hot key, and never the field.
// Characters that a keyboard layout makes with AltGr still type: X delivers
// them without Alt (with the group-switch modifier at most), and a server
// that knows no AltGr sends Ctrl+Alt, as Windows does.

class QKeyEvent;

namespace AltKeys {

// Whether the key would type a character while Alt is held without Ctrl or
// AltGr.
bool TypesUnderAlt(const QKeyEvent &key);

// Keeps such keys out of every text field of the application's windows
// (edits, spin boxes, memos, the cell editors of grids), out of lists and
// grids, and out of every drop-down list, where a letter picks an entry. A
// window's hot keys filtered on the application come first; a filter on a
// single control comes after, and never sees such a key.
// Call once the QApplication exists; a second call changes nothing.
void KeepOutOfText();

} // namespace AltKeys
