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
