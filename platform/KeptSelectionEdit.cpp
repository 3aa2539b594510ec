// A one-line edit whose selection survives focus changes.

#include "platform/KeptSelectionEdit.h"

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
    // The field scrolls when it paints, only as far as the caret needs: the
    // caret visits the line's start, the selection's end and then its start,
    // so a short selection shows whole and a long one shows its start.
    for (int caret : {0, start + length}) {
        setCursorPosition(caret);
        repaint();
    }
    setSelection(start + length, -length);
    repaint();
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
