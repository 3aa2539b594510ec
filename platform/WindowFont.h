#pragma once

// The font of the program's windows, chosen by the program itself so that it
// is the same on every machine: the windows have fixed pixel geometry, and a
// font that the desktop or fontconfig happens to prefer (a taller Nimbus Sans
// on a fresh machine, another family under another desktop) would cut their
// texts. Liberation Sans comes with fonts-liberation2, which the program
// needs anyway as the metric stand-in of Arial. Where it is missing, Qt falls
// back to the machine's sans-serif font, and the windows come up all the
// same.

#include <QFont>

namespace WindowFont {

// Liberation Sans, 9 points.
QFont Font();

// Makes Font() the application's font, for every window and control that
// does not choose its own. Call once the QApplication exists and before the
// first window is created.
void Use();

} // namespace WindowFont
