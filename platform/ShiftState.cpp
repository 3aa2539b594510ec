// ShiftState: the class library's shift-key and mouse-button set and its mouse buttons.
#include "platform/ShiftState.h"

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift += ssShift;
    if (modifiers & Qt::AltModifier)
        shift += ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift += ssCtrl;
    if (buttons & Qt::LeftButton)
        shift += ssLeft;
    if (buttons & Qt::RightButton)
        shift += ssRight;
    if (buttons & Qt::MiddleButton)
        shift += ssMiddle;
    return shift;
}

uint8_t ShiftStateByte(TShiftState shift)
{
    uint8_t byte = 0;
    const TShiftStateItem items[] = {ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle};
    for (unsigned i = 0; i < 6; ++i)
        if (shift.contains(items[i]))
            byte = uint8_t(byte | (1u << i));
    return byte;
}
