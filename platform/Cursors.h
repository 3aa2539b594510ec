#pragma once

// The program's cursors by number: the class library's standard cursors
// under their negative numbers (crHourGlass -11 ...), 0 the default, and the
// program's own cursors under the positive numbers they are registered with.

#include <QCursor>

namespace Cursors {

enum : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};

// Registers (or replaces) a cursor under a number; the last one wins.
void RegisterCursor(int id, const QCursor &cursor);
bool IsRegistered(int id);
// The cursor of a number; an unknown number gives the arrow.
QCursor CursorFor(int id);

// The screen cursor: one value over the whole program, shown in every
// window. Setting it replaces the previous one (it is never stacked);
// crDefault lets each window show its own cursor again.
void SetScreenCursor(int id);
int ScreenCursor();

} // namespace Cursors
