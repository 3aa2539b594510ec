#pragma once

// Matrixs: the matrix calculator window.

#include "calculator/Validates.h"
#include "engine/MatLib.h"
#include "engine/Matrices.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class QLineEdit;
class QPrinter;
class TMatrixGrid;
class TfmMult;

namespace Ui {
class fmMatrix;
}

// The matrix calculator: operands A and B, result C, each cell an
// expression for the engine. A modeless window created once at start-up;
// the repository keeps every operand and result for the whole run.
class TfmMatrix : public QDialog
{
    Q_OBJECT
public:
    enum Operation {
        opSolve = 1,
        opAdd = 2,
        opMultiply = 3,
        opInverse = 4,
        opPower = 5,
        opDeterminant = 6,
        opSubtract = 7,
        opScale = 8,
        opCellFunction = 9,
    };

    explicit TfmMatrix(QWidget *parent = nullptr);
    ~TfmMatrix() override;

    // The expression dialog created at start-up; without one the window
    // makes its own on first use.
    void SetExpressionDialog(TfmMult *dialog);

    int CurrentOperation() const { return FOperation; }
    int32_t Exponent() const { return FExponent; }
    long double Scale() const { return FScale; }
    const QString &CellFunction() const { return FCellFunction; }

    int RepositoryCount() const { return int(FRepository.size()); }
    QString RepositoryText(int i) const;
    const TRealMatrix &RepositoryMatrix(int i) const { return *FRepository.at(size_t(i)); }

    // The handlers, as the controls run them.
    void ChooseOperation(int operation);
    void Button1Click();
    void sbPrintClick();
    void sbSaveClick();
    void Paste1Click();

    // The lines of a matrix text file for the current grids.
    QStringList MatrixFileLines() const;
    // Draws the operation and the three grids on a printer's pages.
    void PrintGrids(QPrinter &printer) const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class SizeEdit { ARows, ACols, BRows, BCols };

    void FormCreate();
    void FormShow();
    void WireControls();

    QString OperationText(bool afterNameChange) const;
    void edANameChange();

    // Size rules.
    void SizeEditChange(SizeEdit which);
    void ApplySizeRule(SizeEdit which, int n);
    void ApplyARows(int n);
    void ApplyACols(int m);
    void ApplyBRows(int k);
    void ApplyBCols(int k);
    void ShowSizes();
    void ShowSizesOf(TMatrixGrid *grid, QLineEdit *rows, QLineEdit *cols);
    void RewriteHeaders();
    static void Resize(TMatrixGrid *grid, int rows, int cols);
    static int Rows(const TMatrixGrid *grid);
    static int Cols(const TMatrixGrid *grid);
    void SetSizeText(QLineEdit *edit, int n);

    // Grids.
    void FillGrid(TMatrixGrid *grid, const QString &text);
    bool GridKeyDown(TMatrixGrid *grid, int key, Qt::KeyboardModifiers modifiers);
    void GridEnter(TMatrixGrid *grid);
    void sgCClick();
    void RowColumnButton(int action);
    // Evaluates every element cell; false at the first failing cell, which
    // becomes the grid's current cell when `focus` is set.
    bool EvaluateGrid(TMatrixGrid *grid, bool focus, std::vector<std::vector<long double>> &values);
    static std::unique_ptr<TRealMatrix> MatrixOf(const std::vector<std::vector<long double>> &values);
    void ShowResult(const TRealMatrix &result);
    void Store(const QString &name, const TRealMatrix &matrix, const QString &word);

    // The operations the "=" button runs, one each; B is there where the
    // operation shows it.
    void Solve(const TRealMatrix &A, const TRealMatrix &B);
    void Add(const TRealMatrix &A, const TRealMatrix &B);
    void Subtract(const TRealMatrix &A, const TRealMatrix &B);
    void Multiply(const TRealMatrix &A, const TRealMatrix &B);
    void Invert(const TRealMatrix &A);
    void RaiseToPower(const TRealMatrix &A);
    void TakeDeterminant(const TRealMatrix &A);
    void ScaleBy(const TRealMatrix &A);
    void ApplyCellFunction(const TRealMatrix &A);
    // A square A copied into the library's 1-based form; throws when A is
    // not square.
    static ExtMatrix SquareCopy(const TRealMatrix &A);
    // Files A, B (when given) and C under the current operation's word.
    void StoreOperation(const TRealMatrix &A, const TRealMatrix *B, const TRealMatrix &C);
    void ShowAndStore(const TRealMatrix &A, const TRealMatrix *B, const TRealMatrix &C);

    bool Busy() const;
    TfmMult &ExpressionDialog();

    std::unique_ptr<Ui::fmMatrix> ui;
    std::unique_ptr<Validates::TIntValidate> FARowsValidate, FAColsValidate, FBRowsValidate, FBColsValidate;
    std::vector<std::unique_ptr<TRealMatrix>> FRepository;
    QPointer<TfmMult> FMult;
    TMatrixGrid *FCurrentGrid = nullptr;
    int FOperation = opMultiply;
    int32_t FExponent = 2;
    long double FScale = 0;
    QString FCellFunction;
    bool FLoading = false;
    bool FSizeChanging = false;
};
