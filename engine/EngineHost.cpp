#include "engine/EngineHost.h"

#include "engine/NlxCompiled.h"
#include "engine/NlxMain.h"

namespace {

EngineHost DefaultHost;
EngineHost *InstalledHost = nullptr;

} // namespace

EngineHost &Host()
{
    // What the window does is no part of a text's compiled form.
    NlxCompiled::RefuseForNow();
    return InstalledHost ? *InstalledHost : DefaultHost;
}

void SetEngineHost(EngineHost *host)
{
    InstalledHost = host;
}

bool EngineHost::AskVariable(int slot, const std::string &expressionEdit,
                             const std::string &valueEdit)
{
    (void)slot; (void)expressionEdit; (void)valueEdit;
    return false;
}

void EngineHost::EvaluateVariable(int slot)
{
    // What the Variables page does for a row, without a row to show it in.
    auto &s = EngineState;
    if (slot < 1 || slot > PredefinedSlotCount)
        return;
    std::string expression = s.PredefinedVariables[slot].Expression;
    if (expression.empty())
        return;
    std::string saved = s.ExpressionText;
    s.CalcErrorState.ErrorFlag = false;
    s.ExpressionText = expression;
    long double value = EvaluateExpression();
    if (s.CalcErrorState.ErrorFlag) {
        s.CalcErrorState.ErrorFlag = false;
    } else {
        s.PredefinedVariables[slot].Expression = expression;
        s.PredefinedVariables[slot].Value = value;
    }
    s.ExpressionText = saved;
}
