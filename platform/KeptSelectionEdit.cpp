// A one-line edit whose selection survives focus changes.

#include "platform/KeptSelectionEdit.h"

#include "platform/LineEditTextArea.h"

TKeptSelectionEdit::TKeptSelectionEdit(QWidget *parent) : QLineEdit(parent)
{
    // Qt's edit drops the selection when the focus leaves, at once and
    // again from posted events (input method and clipboard updates); each
    // loss meets the kept selection until the text changes or the focus
    // comes back.
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        // A selection the program makes meanwhile is the one kept from now on.
        if (!hasFocus() && hasSelectedText())
            KeepSelection();
        else
            RestoreKeptSelection();
    });
    connect(this, &QLineEdit::textChanged, this, [this] { FKept.Valid = false; });
}

void TKeptSelectionEdit::ShowSelection(int start, int length)
{
    // The field scrolls when it paints, only as far as the caret needs, and
    // a paint lays the whole text out again, as long as the text takes. The
    // caret ends at the selection's start, where the paint that shows the
    // selection scrolls a start left of the field into view; an end right
    // of the field takes a paint of its own first, with the caret there, so
    // that a selection that fits shows whole and a wider one its start.
    setSelection(start, length);
    if (CaretReachesRightEdge())
        repaint();
    setSelection(start + length, -length);
}

bool TKeptSelectionEdit::CaretReachesRightEdge() const
{
    // The line edit's own measure: its caret rectangle begins 5 pixels
    // left of the caret. A paint scrolls right when the caret stands at the
    // text area's right edge or beyond.
    constexpr int CaretRectangleLead = 5;
    return cursorRect().x() + CaretRectangleLead >= LineEditTextArea(*this).right() + 1;
}

void TKeptSelectionEdit::SelectWhole()
{
    setSelection(0, int(text().size()));
}

void TKeptSelectionEdit::focusInEvent(QFocusEvent *event)
{
    FKept.Valid = false;
    QLineEdit::focusInEvent(event);
}

void TKeptSelectionEdit::focusOutEvent(QFocusEvent *event)
{
    KeepSelection();
    QLineEdit::focusOutEvent(event);
    RestoreKeptSelection();
}

void TKeptSelectionEdit::KeepSelection()
{
    const int start = selectionStart();
    const int length = selectionLength();
    FKept = {start >= 0 && length > 0, start, length, cursorPosition() == start, text()};
}

void TKeptSelectionEdit::RestoreKeptSelection()
{
    if (!FKept.Valid || hasFocus() || hasSelectedText() || text() != FKept.Text)
        return;
    if (FKept.CaretAtStart)
        setSelection(FKept.Start + FKept.Length, -FKept.Length);
    else
        setSelection(FKept.Start, FKept.Length);
}
