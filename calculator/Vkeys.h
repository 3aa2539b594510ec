#pragma once

// Names of keys and shift states as the history lists compare them: the
// virtual-key codes of the desktop the program was first written for, so
// that "vk_Delete" without any modifier means the same everywhere.

#include <QString>
#include <Qt>

#include "platform/ShiftState.h"

// "vk_Delete" for 46 and so on; any code without a name of its own gives the
// one character with that code.
QString VirtualKeyName(int key);

// A blank and the name of each member, in the order ssShift, ssAlt, ssCtrl,
// ssLeft, ssRight, ssMiddle, ssDouble; empty for the empty state.
QString ShiftStateName(TShiftState shift);

// The virtual-key code of a Qt key (keypad keys by `modifiers`); 0 for a key
// that has none.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

