#pragma once

// Where a one-line edit draws its text.

#include <QRect>

class QLineEdit;

// The rectangle QLineEdit lays its text out in: the style's contents
// rectangle less the text margins and the edit's own margin of 2 pixels a
// side. A text wider than it is cut; a caret at its right edge or beyond
// makes the next paint scroll.
QRect LineEditTextArea(const QLineEdit &line);
