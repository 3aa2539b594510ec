#pragma once

// A display line that shows the beginning of its text, and the whole text in
// its tool tip when it is wider than the line.

#include <QLineEdit>

// Qt's line edit puts the caret after a text the program gives it and
// scrolls so that the caret shows: a text wider than the line (a message in
// a large font, a long number) would show its end, cut at the front. The
// line keeps its caret at the start instead, as a desktop edit given its
// text does, while it has no focus. A display line need not keep the focus
// (the result line hands it to the input line at once), so the rest of a cut
// text can be read in the line's tool tip, which holds the whole text
// exactly while the line cuts it: after each new text, size and font.
void ShowFromStart(QLineEdit &line);
