// The Variables page: row evaluation, "Calculate All" and the *.VAR files.
#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include "calculator/DM.h"
#include "calculator/VariablesFile.h"
#include "engine/NlxMain.h"
#include "platform/BusyState.h"
#include "platform/FailedSave.h"
#include "platform/ReadLimits.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

void TfmCalc::VariableRowEvalClick(int slot)
{
    BusyGuard busy;
    EvaluateVariable(slot, *ExpressionEditOf(slot), *ValueEditOf(slot));
}

void TfmCalc::BitBtn3Click()
{
    BusyGuard busy;
    auto &vars = EngineState.PredefinedVariables;
    for (int slot = 1; slot <= 10; ++slot) {
        vars[slot].Expression = Text::toExpression(ExpressionEditOf(slot)->text());
        vars[slot].Value = UndefinedValue;
    }
    for (int slot = 1; slot <= 10; ++slot)
        EvaluateVariable(slot, *ExpressionEditOf(slot), *ValueEditOf(slot));
    // Every row shows what its slot now holds; one that has no value (no
    // expression, or one that failed) reads as undefined.
    for (int slot = 1; slot <= 10; ++slot) {
        bool failed = false;
        const long double value = vars[slot].Value;
        ValueEditOf(slot)->setText(value == UndefinedValue ? QStringLiteral("Undefind") : FormatValue(value, failed));
    }
}

void TfmCalc::BitBtn13Click()
{
    BitBtn3Click();
    const QString fileName = AskSaveFileName(this, QStringLiteral("Save variables to File"), QStringLiteral("VAR"),
                                             QStringLiteral("Variables files (*.VAR)|*.VAR"));
    if (fileName.isEmpty())
        return;
    TVariablesFileContent content;
    for (int slot = 1; slot <= 10; ++slot) {
        content.Values[slot - 1] = EngineState.PredefinedVariables[slot].Value;
        content.Expressions[slot - 1] =
            Text::shownExpression(ExpressionEditOf(slot)->text(), EngineState.PredefinedVariables[slot].Expression);
    }
    QString error;
    if (!SafeFile::write(fileName, VariablesFile::Write(content), ReadLimits::PredefinedVariables, &error))
        ShowFailedSave(QStringLiteral("Can't create file "), fileName, error);
}

void TfmCalc::BitBtn14Click()
{
    const QString fileName = AskOpenFileName(this, QStringLiteral("Load variables from File"), QStringLiteral("VAR"),
                                             QStringLiteral("User variables files (*.VAR)|*.VAR"));
    if (!fileName.isEmpty()) {
        // The file is checked whole first: a short or damaged one changes
        // no slot.
        QByteArray bytes;
        TVariablesFileContent content;
        QString why;
        if (!SafeFile::read(fileName, bytes, ReadLimits::PredefinedVariables, &why) ||
            !VariablesFile::Read(bytes, content, &why)) {
            ShowFailedSave(QStringLiteral("Can't open file "), fileName, why);
            return;
        }
        for (int slot = 1; slot <= 10; ++slot) {
            EngineState.PredefinedVariables[slot].Value = content.Values[slot - 1];
            EngineState.PredefinedVariables[slot].Expression = Text::toExpression(content.Expressions[slot - 1]);
            // The rows show the file's own characters, also those the
            // engine cannot read.
            ExpressionEditOf(slot)->setText(content.Expressions[slot - 1]);
        }
    }
    ShowVariables();
    BitBtn3Click();
}
