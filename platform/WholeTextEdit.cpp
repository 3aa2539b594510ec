// Edits whose text is calculated take text of any length.

#include "platform/WholeTextEdit.h"

#include <limits>

void AcceptWholeText(QLineEdit &edit)
{
    edit.setMaxLength(std::numeric_limits<int>::max());
}
