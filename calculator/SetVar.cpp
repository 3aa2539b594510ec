#include "calculator/SetVar.h"

#include "ui_SetVar.h"

#include "calculator/Rescu.h"
#include "engine/NlxMain.h"
#include "platform/HandlerEdge.h"
#include "platform/Help.h"
#include "platform/ShownFromStart.h"
#include "platform/Text.h"
#include "platform/WholeTextEdit.h"

TSetVar::TSetVar(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui_TSetVar>())
{
    ui->setupUi(this);
    setFixedSize(size());
    AcceptWholeText(*ui->Edit1);
    // An error wider than the value line (a user function's names the
    // error inside it) reads from its start, as the main window's result
    // line does.
    ShowFromStart(*ui->Edit2);
    connect(ui->OKBtn, &QPushButton::clicked, this, Guarded([this] { OKBtnClick(); }));
    connect(ui->CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(ui->HelpBtn, &QPushButton::clicked, this, Guarded([this] { HelpBtnClick(); }));
}

TSetVar::~TSetVar() = default;

void TSetVar::Prepare(int slot, const QString &expression, const QString &valueText)
{
    FSlot = slot;
    const QString letter = Text::fromAnsi(std::string(1, PredefinedNames[slot - 1]));
    ui->lbValue->setText(letter);
    ui->lbExp->setText(letter);
    ui->Edit1->setText(expression);
    ui->Edit2->setText(valueText);
    ui->Edit2->setStyleSheet(QString());
    ui->Edit2->setEnabled(false);
}

bool TSetVar::EvaluateAfterSettings() const
{
    return ui->cbEval->isChecked();
}

void TSetVar::OKBtnClick()
{
    TCalcErrorState &e = EngineState.CalcErrorState;
    e.ErrorFlag = false;
    const QString typed = ui->Edit1->text();
    TfmCalc::CheckParentheses(*ui->Edit1);
    if (!e.ErrorFlag && EngineState.ExpressionText.empty()) {
        // Nothing to evaluate: the dialog stays open without a word.
        e.ErrorFlag = true;
        e.ErrorPosition = 1;
        return;
    }
    long double value = 0;
    if (!e.ErrorFlag) {
        EngineState.CalcSettings.ArgumentDepth = 0;
        value = EvaluateExpression();
    }
    if (e.ErrorFlag) {
        const QString blankFree = Text::fromExpression(EngineState.ExpressionText);
        TfmCalc::MapErrorToInput(typed, blankFree);
        ui->Edit2->setEnabled(true);
        ui->Edit2->setText(Text::fromAnsi(ErrorText(e.ErrorCode)) + QStringLiteral(": position ") +
                           QString::number(e.ErrorPosition));
        ui->Edit2->setStyleSheet(QStringLiteral("color: red"));
        ui->Edit1->setFocus();
        ui->Edit1->ShowSelection(qMax(0, e.ErrorPosition - 1), e.ErrorLength);
        e.ErrorFlag = false;
        // The blank-free text stays the engine's expression only on success.
        return;
    }
    // The opener takes the engine's expression as the slot's expression.
    TPredefinedVariable &slot = EngineState.PredefinedVariables[FSlot];
    slot.Expression = EngineState.ExpressionText;
    slot.Value = value;
    accept();
}

void TSetVar::FormActivate()
{
    ui->Edit1->setFocus();
}

void TSetVar::HelpBtnClick()
{
    Help(HelpFile::Calculator, 3);
}

void TSetVar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}
