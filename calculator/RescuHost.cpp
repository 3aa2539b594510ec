// The main window as the engine's host: pumping, the break question,
// predefined variables, user-variable rows and the engine's boxes.

#include "calculator/Rescu.h"
#include "platform/PumpMessages.h"

#include "ui_Rescu.h"

#include <QCoreApplication>

#include "calculator/DM.h"
#include "calculator/SetVar.h"
#include "engine/NlxFormat.h"
#include "engine/NlxMain.h"
#include "platform/FailedSave.h"
#include "platform/MessageDlg.h"
#include "platform/RunModal.h"
#include "platform/Text.h"

namespace {

// These are the object names of the ten variable rows' edits, looked up by slot - 1 for slots 1 to
// 10; both arrays must list the slots in the same order.
const char *const ExpressionEditNames[] = {"edXVar", "edYvar", "edZvar", "edVvar", "edWvar",
                                           "edIvar", "edJvar", "edKvar", "edMvar", "edNvar"};
const char *const ValueEditNames[] = {"edXVal", "edYval", "edZval", "edVval", "edWval",
                                      "edIval", "edJval", "edKval", "edMval", "edNval"};

} // namespace

// The engine and the f(x) plot ask at every step; the events go through
// every few milliseconds, which keeps the stop button and the repaints.
void TfmCalc::PumpMessages()
{
    Pump::PumpMessagesPaced();
}

bool TfmCalc::ConfirmBreak()
{
    // Only a Yes answer breaks the calculation; any other result of the dialog counts as No.
    const bool yes = MessageDlg(QStringLiteral("Do you realy wont break calculation?"), mtWarning,
                                {mbYes, mbNo}) == mrYes;
    if (!yes)
        FCloseRequested = false; // a close waiting for the break is dropped
    return yes;
}

bool TfmCalc::AskVariable(int slot, const std::string &expressionEdit, const std::string &valueEdit)
{
    if (!SetVar)
        return false;
    // Slots outside 1 to 10 have no row, so the dialog is prefilled from the engine expression
    // alone; for a row slot, Text::shownExpression combines the row's text with the engine
    // expression.
    const QLineEdit *row = slot >= 1 && slot <= 10 ? ExpressionEditOf(slot) : nullptr;
    SetVar->Prepare(slot, row ? Text::shownExpression(row->text(), expressionEdit) : Text::fromExpression(expressionEdit),
                    Text::fromAnsi(valueEdit));
    // This is true only when the dialog closes with OK, and false when there is no SetVar dialog
    // at all.
    return RunModal(*SetVar) == mrOk;
}

QLineEdit *TfmCalc::ExpressionEditOf(int slot) const
{
    // The slot must be 1 to 10, since it indexes the array at slot - 1 without a check; findChild
    // gives null when no edit has the name.
    return findChild<QLineEdit *>(QLatin1String(ExpressionEditNames[slot - 1]));
}

QLineEdit *TfmCalc::ValueEditOf(int slot) const
{
    return findChild<QLineEdit *>(QLatin1String(ValueEditNames[slot - 1]));
}

void TfmCalc::EvaluateVariable(int slot)
{
    if (slot < 1 || slot > 10)
        return;
    // Both edits are dereferenced without a null check, so they must exist for every slot from 1
    // to 10.
    QLineEdit &expression = *ExpressionEditOf(slot);
    // A row not yet shown takes the slot's own expression.
    if (expression.text().isEmpty())
        expression.setText(Text::fromExpression(EngineState.PredefinedVariables[slot].Expression));
    EvaluateVariable(slot, expression, *ValueEditOf(slot));
}

void TfmCalc::EvaluateVariable(int slot, QLineEdit &e, QLineEdit &v)
{
    if (e.text().isEmpty())
        return;
    TCalcErrorState &err = EngineState.CalcErrorState;
    // ExpressionText is shared with the main input line, so it is saved here and restored on both
    // paths after evaluation.
    const std::string saved = EngineState.ExpressionText;
    err.ErrorFlag = false;
    // The flag is cleared first so an earlier error does not block this row; evaluation then runs
    // only if CheckParentheses set no error.
    CheckParentheses(e);
    long double value = 0;
    if (!err.ErrorFlag)
        value = EvaluateExpression();
    if (err.ErrorFlag) {
        MapErrorToInput(e.text(), Text::fromExpression(EngineState.ExpressionText));
        ui->lbError->setText(Text::fromAnsi(ErrorText(err.ErrorCode)) + QStringLiteral(": position ") +
                             QString::number(err.ErrorPosition));
        e.setFocus();
        // ErrorPosition is 1-based: position 4 with length 2 selects from index 3, that is, the
        // fourth and fifth characters; the qMax keeps the start at 0 or above.
        e.setSelection(qMax(0, err.ErrorPosition - 1), err.ErrorLength);
        // The flag is cleared once reported, so the next calculation starts without it.
        err.ErrorFlag = false;
    } else {
        bool failed = false;
        v.setText(FormatValue(value, failed));
        // The slot keeps the engine's text after evaluation, not the edit's text.
        EngineState.PredefinedVariables[slot].Expression = EngineState.ExpressionText;
        EngineState.PredefinedVariables[slot].Value = value;
        ui->lbError->clear();
    }
    EngineState.ExpressionText = saved;
}

void TfmCalc::ShowVariableRow(int slot, QLineEdit &e, QLineEdit &v)
{
    const TPredefinedVariable &var = EngineState.PredefinedVariables[slot];
    // "Undefind" is shown only when the expression is empty and the value is UndefinedValue; a
    // value set without an expression is still formatted.
    if (var.Expression.empty() && var.Value == UndefinedValue) {
        v.setText(QStringLiteral("Undefind"));
    } else {
        bool failed = false;
        v.setText(FormatValue(var.Value, failed));
    }
    e.setText(Text::shownExpression(e.text(), var.Expression));
}

void TfmCalc::ShowVariables()
{
    for (int slot = 1; slot <= 10; ++slot)
        ShowVariableRow(slot, *ExpressionEditOf(slot), *ValueEditOf(slot));
    // The last row's two edits are set to a height of 16 after they are filled.
    ui->edNvar->resize(ui->edNvar->width(), 16);
    ui->edNval->resize(ui->edNval->width(), 16);
}

void TfmCalc::VariableButtonClick(int slot)
{
    // With cbEval unchecked, the button only inserts its letter, taken from PredefinedNames at
    // slot - 1.
    if (!ui->cbEval->isChecked()) {
        SetFunc(QString(QLatin1Char(PredefinedNames[slot - 1])));
        return;
    }
    // The global ::AskVariable is called here, not the three-argument member above.
    const bool ok = ::AskVariable(slot);
    EngineState.CalcErrorState.ErrorFlag = false;
    // The main expression is recalculated when the dialog asks for evaluation after settings; for
    // slot 1 this also requires the dialog to have ended with OK.
    if (SetVar && SetVar->EvaluateAfterSettings() && (ok || slot != 1))
        ReturnClick();
}

void TfmCalc::UserVariableChanged(const UserVariable &variable, bool created, bool show)
{
    // A file being loaded registers its variables without rows: nothing to
    // format for them.
    if (created && !show)
        return;
    bool failed = false;
    const QString row = Text::fromAnsi(variable.Name) + QStringLiteral(" = ") + FormatValue(variable.Value, failed);
    if (created) {
        // A new variable's row is inserted at the top; a changed one is found by ID and rewritten,
        // and an ID that is not found changes nothing.
        ui->lbVars->InsertLine(0, row);
        return;
    }
    const std::size_t index = EngineState.UserVariables.IndexOfID(variable.ID);
    if (index != TUserVariables::NotFound)
        ui->lbVars->SetLine(static_cast<int>(index), row);
}

int TfmCalc::udPrecision()
{
    return ui->udPrecision->Position();
}

void TfmCalc::ShowInterimResult(const std::string &text)
{
    ui->Edit2->setText(Text::fromAnsi(text));
}

void TfmCalc::ShowError(const std::string &message)
{
    MessageDlg(Text::fromExpression(message), mtError, {mbOK});
}

void TfmCalc::ShowFileError(const std::string &message, const std::string &reason)
{
    MessageDlg(WithReason(Text::fromExpression(message), QString::fromStdString(reason)), mtError, {mbOK});
}

bool TfmCalc::AskOpenFile(const OpenFileRequest &request, std::string &fileName)
{
    TOpenDialog local;
    // DM's shared dialog is used when DM exists, otherwise a local one that lasts only for this
    // call.
    TOpenDialog &dialog = DM ? DM->OpenDialog1 : local;
    dialog.Title = Text::fromAnsi(request.Title);
    dialog.DefaultExt = Text::fromAnsi(request.DefaultExt);
    dialog.Filter = Text::fromAnsi(request.Filter);
    // The options are reset to sizing alone on every call before the request's flags are added.
    dialog.Options = {ofEnableSizing};
    if (request.HideReadOnly)
        dialog.Options += ofHideReadOnly;
    if (request.FileMustExist)
        dialog.Options += ofFileMustExist;
    if (!dialog.Execute(this))
        return false;
    // fileName is written only when the dialog is accepted.
    fileName = Text::toAnsi(dialog.FileName);
    return true;
}
