// ShiftState: the class library's shift-key and mouse-button set and its mouse buttons.
#pragma once

#include <Qt>

#include <cstdint>

#include "platform/EnumSet.h"

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = EnumSet<TShiftStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The shift state of an input event: its modifiers and the mouse buttons held.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The set as the byte the program stores shortcuts in: 1 Shift, 2 Alt,
// 4 Ctrl, 8 left, 16 right, 32 middle button (the double click is left out).
uint8_t ShiftStateByte(TShiftState shift);
