#pragma once

// Mult: the matrix window's scalar, exponent and cell-function dialog.

#include <QDialog>

#include <cstdint>
#include <memory>

namespace Ui {
class fmMult;
}

// The matrix window's small expression dialog: it asks for the scalar, the
// exponent or the cell function of an operation. Each request shows it
// modally until the user cancels or gives an acceptable expression, and
// leaves the engine's expression text as it found it.
class TfmMult : public QDialog
{
    Q_OBJECT
public:
    explicit TfmMult(QWidget *parent = nullptr);
    ~TfmMult() override;

    // False on Cancel; the value is then unchanged.
    bool AskScale(long double &r);
    // Only whole values are taken.
    bool AskExponent(int32_t &n);
    // A function of the cell "(A)"; taken when its trial with "(1)" for
    // "(A)" evaluates or fails only in the function's domain (errors 8 to
    // 13 and 24).
    bool AskCellFunction(QString &text);

private:
    std::unique_ptr<Ui::fmMult> ui;
};
