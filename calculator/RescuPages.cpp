// The Tape, Constants, Variables, User Variables and User Functions pages:
// their wiring and the name edits' character filters.
#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/NlxMain.h"
#include "platform/HandlerEdge.h"

namespace {

bool IsLetter(QChar c)
{
    // Only ASCII letters count; digits, accented letters and spaces are refused.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Deletes the first character the edit may not hold. Changing the text
// runs the change handler again, which takes the next one.
template <typename Allowed>
void DropFirstDisallowed(QLineEdit &edit, Allowed allowed)
{
    const QString text = edit.text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (allowed(text.at(i)))
            continue;
        // setText fires textChanged, which calls this function again on the shorter text. That is
        // why the loop returns instead of going on over a stale copy. For example, "a1b2" becomes
        // "ab2" and then "ab".
        edit.setText(QString(text).remove(i, 1));
        // The cursor goes to where the removed character was, except at the start. For example,
        // "1abc" becomes "abc" with the cursor after "a".
        edit.setCursorPosition(i == 0 ? 1 : static_cast<int>(i));
        return;
    }
}

} // namespace

// Connects the widgets of the tape, constants, variables and functions pages to their handlers.
// Adding, deleting, loading and evaluating clicks go through GuardedUnlessBusy, while edits, list
// clicks, saving, copying and printing use Guarded.
void TfmCalc::WirePages()
{
    auto &c = *ui;
    KeepTapeSelectable();
    connect(c.mmTape, &QPlainTextEdit::textChanged, this, Guarded([this] { mmTapeChange(); }));
    // A key released in the tape or the mouse moving over it changes the
    // selection; the buttons follow the selection itself.
    connect(c.mmTape, &QPlainTextEdit::selectionChanged, this, Guarded([this] { UpdateTapeCopyButtons(); }));
    connect(c.btPrint, &QPushButton::clicked, this, Guarded([this] { btPrintClick(); }));
    connect(c.btToFile, &QPushButton::clicked, this, Guarded([this] { btToFileClick(); }));
    connect(c.btCopy, &QPushButton::clicked, this, Guarded([this] { btCopyClick(); }));
    connect(c.btCut, &QPushButton::clicked, this, Guarded([this] { btCutClick(); }));

    connect(c.lbConst, &QAbstractItemView::clicked, this, Guarded([this] { lbConstClick(); }));
    connect(c.bbPaste, &QPushButton::clicked, this, Guarded([this] { bbPasteClick(); }));
    connect(c.edFind, &QLineEdit::textChanged, this, Guarded([this] { edFindChange(); }));
    connect(c.bbEdit, &QPushButton::clicked, this, Guarded([this] { bbEditClick(); }));
    connect(c.bbReload, &QPushButton::clicked, this, Guarded([this] { bbReloadClick(); }));

    for (int i = 0; i < 10; ++i) {
        // The i-th character of PredefinedNames sits between "bb" and "eval". The row passed on is
        // one-based, 1 to 10.
        auto *button =
            findChild<QPushButton *>(QStringLiteral("bb") + QLatin1Char(PredefinedNames[i]) + QStringLiteral("eval"));
        connect(button, &QPushButton::clicked, this, GuardedUnlessBusy([this, i] { VariableRowEvalClick(i + 1); }));
    }
    connect(c.BitBtn3, &QPushButton::clicked, this, GuardedUnlessBusy([this] { BitBtn3Click(); }));
    connect(c.BitBtn13, &QPushButton::clicked, this, GuardedUnlessBusy([this] { BitBtn13Click(); }));
    connect(c.BitBtn14, &QPushButton::clicked, this, GuardedUnlessBusy([this] { BitBtn14Click(); }));

    // The name edits are filtered in their change handlers, one refused character per change.
    connect(c.edName, &QLineEdit::textChanged, this, Guarded([this] { edNameChange(); }));
    connect(c.btAdd, &QPushButton::clicked, this, GuardedUnlessBusy([this] { btAddClick(); }));
    connect(c.lbVars, &QAbstractItemView::doubleClicked, this, Guarded([this] { lbVarsDblClick(); }));
    connect(c.btDelete, &QPushButton::clicked, this, GuardedUnlessBusy([this] { btDeleteClick(); }));
    connect(c.bbSave, &QPushButton::clicked, this, Guarded([this] { bbSaveClick(); }));
    connect(c.bbSaveAs, &QPushButton::clicked, this, Guarded([this] { bnSaveAsClick(); }));
    connect(c.btLoad, &QPushButton::clicked, this, GuardedUnlessBusy([this] { btLoadClick(); }));

    connect(c.edFuncName, &QLineEdit::textChanged, this, Guarded([this] { edFuncNameChange(); }));
    connect(c.lbFuncs, &QAbstractItemView::clicked, this, Guarded([this] { lbFuncsClick(); }));
    connect(c.bbAddFunc, &QPushButton::clicked, this, GuardedUnlessBusy([this] { bbAddFuncClick(); }));
    connect(c.bbDeleteFunc, &QPushButton::clicked, this, GuardedUnlessBusy([this] { bbDeleteFuncClick(); }));
    connect(c.BitBtn7, &QPushButton::clicked, this, Guarded([this] { BitBtn7Click(); }));
    connect(c.BitBtn5, &QPushButton::clicked, this, Guarded([this] { BitBtn5Click(); }));
    connect(c.BitBtn8, &QPushButton::clicked, this, GuardedUnlessBusy([this] { BitBtn8Click(); }));
}

void TfmCalc::edNameChange()
{
    // Variable names keep letters only.
    DropFirstDisallowed(*ui->edName, IsLetter);
}

void TfmCalc::edFuncNameChange()
{
    // Function names may also hold parentheses and commas, so a head such as f(x,y) can be typed.
    // Digits and spaces are still dropped.
    DropFirstDisallowed(*ui->edFuncName, [](QChar c) {
        return IsLetter(c) || c == u'(' || c == u')' || c == u',';
    });
}
