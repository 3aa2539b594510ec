#pragma once

// A display line that shows the beginning of its text.

#include <QLineEdit>

// Qt's line edit puts the caret after a text the program gives it and
// scrolls so that the caret shows: a text wider than the line (a message in
// a large font, a long number) would show its end, cut at the front. The
// line keeps its caret at the start instead, as a desktop edit given its
// text does, while it has no focus.
void ShowFromStart(QLineEdit &line);
