#pragma once

// A one-line edit that keeps its selection while another control has the
// focus, as the desktop's native edits do: a list pick or button that
// inserts text then replaces what the user (or the program) selected.

#include <QLineEdit>

class TKeptSelectionEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TKeptSelectionEdit(QWidget *parent = nullptr);

    // Selects `length` characters from `start` with the caret at the start,
    // and scrolls so that the whole selection shows, or its start when it
    // is wider than the field: at once when the field must first scroll
    // right, otherwise when the field next paints.
    void ShowSelection(int start, int length);

    // Selects the whole text, as selectAll does without laying the text out
    // again (which costs as long as the text is).
    void SelectWhole();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Whether the caret stands where a paint would scroll the field right.
    bool CaretReachesRightEdge() const;
    void KeepSelection();
    void RestoreKeptSelection();

    // The selection at the last loss of focus, for as long as the text is
    // the same and the edit has not had the focus back.
    struct TKept
    {
        bool Valid = false;
        int Start = 0;
        int Length = 0;
        bool CaretAtStart = false;
        QString Text;
    } FKept;
};
