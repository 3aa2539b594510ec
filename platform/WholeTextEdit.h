#pragma once

// Edits whose text is calculated take text of any length.

#include <QLineEdit>

// A line edit cuts whatever it is given (typed, pasted, set by the program)
// at 32,767 characters without a word; a calculation of the shortened text
// would pass for the user's. Lifts that limit.
void AcceptWholeText(QLineEdit &edit);
