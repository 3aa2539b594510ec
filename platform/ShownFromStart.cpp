// A display line that shows the beginning of its text.

#include "platform/ShownFromStart.h"

void ShowFromStart(QLineEdit &line)
{
    // The line scrolls when it paints, as far as its caret needs; setting a
    // text, the same one again included, moves the caret.
    QObject::connect(&line, &QLineEdit::cursorPositionChanged, &line, [edit = &line](int, int now) {
        if (now != 0 && !edit->hasFocus())
            edit->setCursorPosition(0);
    });
    line.setCursorPosition(0);
}
