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
// (edits, spin boxes, memos, the cell editors of grids) and out of every
// drop-down list, where a letter picks an entry. A window's own handling of
// the key (its hot keys) comes first.
// Call once the QApplication exists; a second call changes nothing.
void KeepOutOfText();

} // namespace AltKeys
