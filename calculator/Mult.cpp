/*
 * Runs the matrix window's small expression dialog that asks for a scalar, an exponent or a cell
 * function. Each Ask method fills the edit with a starting text, then shows the dialog modally
 * again until the user cancels or enters text the engine accepts. While it runs, a
 * TKeepExpressionText holds the engine's expression text.
 */
#include "calculator/Mult.h"

#include "ui_Mult.h"

#include "calculator/MatrixsText.h"
#include "engine/NlxMain.h"
#include "platform/HandlerEdge.h"
#include "platform/Help.h"
#include "platform/RunModal.h"
#include "platform/WholeTextEdit.h"

#include <cmath>

TfmMult::TfmMult(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::fmMult>())
{
    ui->setupUi(this);
    AcceptWholeText(*ui->Edit1);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->BitBtn3, &QPushButton::clicked, this, Guarded([] { Help(HelpFile::Calculator, 3); }));
}

TfmMult::~TfmMult() = default;

bool TfmMult::AskScale(long double &r)
{
    // Its destructor puts the engine's text back on every return, Cancel included.
    const MatrixsText::TKeepExpressionText keep;
    ui->Edit1->setText(MatrixsText::GeneralText(r, 7));
    for (;;) {
        if (RunModal(*this) != mrOk)
            return false;
        long double value = 0;
        // A failed evaluation loops, reopening the dialog with the user's text still in the edit.
        if (MatrixsText::Evaluate(ui->Edit1->text(), value)) {
            r = value;
            return true;
        }
    }
}

bool TfmMult::AskExponent(int32_t &n)
{
    const MatrixsText::TKeepExpressionText keep;
    ui->Edit1->setText(QString::number(n));
    for (;;) {
        if (RunModal(*this) != mrOk)
            return false;
        long double value = 0;
        if (!MatrixsText::Evaluate(ui->Edit1->text(), value))
            continue;
        // A fraction is no exponent, nor is a whole number beyond 32 bits.
        if (value != std::trunc(value) || std::fabs(value) > 2147483647.0L)
            continue;
        // The value is already whole and within range, so the conversion is exact: 3.0 gives 3,
        // while 2147483648 was refused above.
        n = int32_t(std::nearbyint(value));
        return true;
    }
}

bool TfmMult::AskCellFunction(QString &text)
{
    const MatrixsText::TKeepExpressionText keep;
    setWindowTitle(QStringLiteral("Function f(A)"));
    ui->Edit1->setText(text.isEmpty() ? QStringLiteral("sin(A)+cos(A)/3") : text);
    for (;;) {
        if (RunModal(*this) != mrOk)
            return false;
        const QString candidate = ui->Edit1->text();
        QString trial = candidate;
        // The trial puts 1 in for the cell, so "sin(A)+cos(A)/3" is evaluated as
        // "sin(1)+cos(1)/3". The untouched candidate is what gets stored.
        trial.replace(QStringLiteral("(A)"), QStringLiteral("(1)"));
        long double value = 0;
        int32_t code = 0;
        // Error codes from ArgumentError to DivisionByZero, and ArgumentOutOfRange, are domain
        // failures at the trial value, so the text is still taken; any other error reopens the
        // dialog.
        if (MatrixsText::Evaluate(trial, value, code)
            || (code >= CalcErrorCode::ArgumentError && code <= CalcErrorCode::DivisionByZero)
            || code == CalcErrorCode::ArgumentOutOfRange) {
            text = candidate;
            return true;
        }
    }
}
