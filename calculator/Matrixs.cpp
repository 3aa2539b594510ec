/*
 * A modeless window computes with two input grids, A and B, into a result grid C, and lists a copy
 * of every operand and result in a repository. Choosing an operation asks for any parameter it
 * needs, sizes the grids and shows B only where B is read. After that, size edits, grid keys and
 * row buttons all run that operation's size rule, so the three shapes stay compatible.
 * FSizeChanging is set whenever the code itself writes the size edits. Button1Click evaluates each
 * cell's text, runs the operation, shows C and stores A, B and C.
 */
#include "calculator/Matrixs.h"
#include "platform/HintPause.h"

#include "ui_Matrixs.h"

#include "calculator/MatrixsGrid.h"
#include "calculator/MatrixsText.h"
#include "calculator/Mult.h"
#include "engine/Matrices.h"
#include "engine/NlxMain.h"
#include "platform/BusyState.h"
#include "platform/HandlerEdge.h"
#include "platform/Help.h"
#include "platform/MessageDlg.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"
#include "platform/WholeTextEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// These are the operations that read B. They are exactly the branches of Button1Click that
// dereference B, so B is built only for them.
bool ShowsB(int operation)
{
    return operation == TfmMatrix::opSolve || operation == TfmMatrix::opAdd
           || operation == TfmMatrix::opMultiply || operation == TfmMatrix::opSubtract;
}

// The fields of a pasted line: for each field anew the first of blank,
// comma and tab that occurs in the rest delimits it, and repeats of that
// delimiter are skipped; without one, or when the field would be empty, the
// whole rest is the last field.
QStringList PastedFields(const QString &line)
{
    QStringList fields;
    QString rest = line;
    while (!rest.isEmpty()) {
        qsizetype at = -1;
        QChar delimiter;
        // Blank is tried first, then comma, then tab. The first kind present anywhere in the rest
        // wins, not the one nearest the start: for "1,2 3" the blank wins, giving "1,2" and "3".
        for (const QChar d : {QChar(u' '), QChar(u','), QChar(u'\t')}) {
            at = rest.indexOf(d);
            if (at >= 0) {
                delimiter = d;
                break;
            }
        }
        // When no delimiter is found (-1) or one stands at the very start (0), the rest becomes
        // the last field, leading delimiter included: " 1" gives the single field " 1".
        if (at <= 0) {
            fields << rest;
            break;
        }
        fields << rest.left(at);
        // A run of the same delimiter is skipped, so "1  2" gives "1" and "2" with no empty field
        // between.
        while (at < rest.size() && rest.at(at) == delimiter)
            ++at;
        rest = rest.mid(at);
    }
    return fields;
}

// The word an operation files its matrices under in the repository's list.
// The words are intended as they stand, though three look like slips: a
// subtraction files as "Add", a determinant as "Power" with the exponent, a
// scale and a cell function as "Mult".
struct TRepositoryWord
{
    int Operation;
    const char *Word;
    bool WithExponent;
};

constexpr TRepositoryWord RepositoryWords[] = {
    {TfmMatrix::opSolve, "Solve", false},      {TfmMatrix::opAdd, "Add", false},
    {TfmMatrix::opSubtract, "Add", false},     {TfmMatrix::opMultiply, "Mult", false},
    {TfmMatrix::opInverse, "Inverse", false},  {TfmMatrix::opPower, "Power", true},
    {TfmMatrix::opDeterminant, "Power", true}, {TfmMatrix::opScale, "Mult", false},
    {TfmMatrix::opCellFunction, "Mult", false},
};

// Looks the operation up in RepositoryWords and appends the exponent where the entry asks for it:
// power with exponent 3 gives "Power3". An operation missing from the table gives an empty word.
QString RepositoryWord(int operation, int32_t exponent)
{
    for (const TRepositoryWord &entry : RepositoryWords)
        if (entry.Operation == operation)
            return QString::fromLatin1(entry.Word) + (entry.WithExponent ? QString::number(exponent) : QString());
    return QString();
}

} // namespace

TfmMatrix::TfmMatrix(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::fmMatrix>())
{
    ui->setupUi(this);
    setModal(false);
    FormCreate();
    WireControls();
}

TfmMatrix::~TfmMatrix() = default;

void TfmMatrix::SetExpressionDialog(TfmMult *dialog)
{
    FMult = dialog;
}

TfmMult &TfmMatrix::ExpressionDialog()
{
    // Made on first use with this window as parent, unless SetExpressionDialog supplied one.
    if (!FMult)
        FMult = new TfmMult(this);
    return *FMult;
}

bool TfmMatrix::Busy() const
{
    return BusyState::isBusy();
}

QString TfmMatrix::RepositoryText(int i) const
{
    // An index with no item in the repository list gives empty text.
    const QListWidgetItem *item = ui->lbR->item(i);
    return item ? item->text() : QString();
}

// ---- Start ---------------------------------------------------------------------

void TfmMatrix::FormCreate()
{
    // FLoading stays set while the validators are made, so SizeEditChange ignores any change
    // callback fired meanwhile.
    FLoading = true;
    auto sizeValidator = [this](QLineEdit *edit, SizeEdit which) {
        // Each size validator's change callback runs that edit's size rule through RunHandler.
        return std::make_unique<Validates::TIntValidate>(1, edit->objectName(), this, edit, 100, [this, which] {
            RunHandler([this, which] { SizeEditChange(which); });
        });
    };
    FARowsValidate = sizeValidator(ui->edARows, SizeEdit::ARows);
    FAColsValidate = sizeValidator(ui->edACols, SizeEdit::ACols);
    FBRowsValidate = sizeValidator(ui->edBRows, SizeEdit::BRows);
    FBColsValidate = sizeValidator(ui->edBCols, SizeEdit::BCols);
    ui->sgC->SetReadOnly(true);
    // Enter belongs to the grids and the fill edits, never to a button.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // All three grids start with the first name, until an operation sets
    // them up.
    const QString name = ui->edAName->text();
    for (TMatrixGrid *grid : {ui->sgA, ui->sgB, ui->sgC})
        for (int k = 1; k <= 4; ++k) {
            // SetCell takes the column first, then the row: (0,k) is the header of row k and (k,0)
            // that of column k.
            grid->SetCell(0, k, name + QStringLiteral("[%1,J]").arg(k));
            grid->SetCell(k, 0, name + QStringLiteral("[I,%1]").arg(k));
        }
    HintPause::SetHintHidePause(7000);
    // Power starts from exponent 2; AskExponent receives FExponent when power is chosen.
    FExponent = 2;
    FLoading = false;
}

void TfmMatrix::WireControls()
{
    // The nine operation buttons, each bound to the operation ChooseOperation sets up; a button's
    // name need not match its operation.
    const std::pair<QPushButton *, int> operations[] = {
        {ui->Solve, opSolve},       {ui->btAAddB, opAdd},          {ui->btAMultB, opMultiply},
        {ui->btInverse, opInverse}, {ui->ptPowerA, opPower},       {ui->btDeterminant, opDeterminant},
        {ui->btASubsB, opSubtract}, {ui->sbMultArA, opScale},      {ui->Button2, opCellFunction},
    };
    for (const auto &[button, operation] : operations) {
        // Copied out of the structured binding so the lambda captures a plain int; lambdas cannot
        // capture structured bindings before C++20.
        const int op = operation;
        connect(button, &QPushButton::clicked, this, Guarded([this, op] { ChooseOperation(op); }));
    }
    connect(ui->Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    // A change to any of the three names rewrites all headers and the operation caption.
    for (QLineEdit *name : {ui->edAName, ui->edBName, ui->edCName})
        connect(name, &QLineEdit::textChanged, this, Guarded([this] { edANameChange(); }));
    // Fill on leaving the edit or on Enter; what it fills is calculated, so
    // it is taken whole as a cell's text is.
    AcceptWholeText(*ui->edAValue);
    AcceptWholeText(*ui->edBValue);
    // The filter fills a grid when its value edit loses focus; see eventFilter.
    ui->edAValue->installEventFilter(this);
    ui->edBValue->installEventFilter(this);
    connect(ui->edAValue, &QLineEdit::returnPressed, this,
            Guarded([this] { FillGrid(ui->sgA, ui->edAValue->text()); }));
    connect(ui->edBValue, &QLineEdit::returnPressed, this,
            Guarded([this] { FillGrid(ui->sgB, ui->edBValue->text()); }));
    for (TMatrixGrid *grid : {ui->sgA, ui->sgB}) {
        grid->installEventFilter(this);
        // Enter in a cell editor of A or B runs the calculation.
        connect(grid, &TMatrixGrid::EditorReturn, this, Guarded([this] { Button1Click(); }));
    }
    // Pressing in C leaves no current grid and disables the row and column buttons.
    connect(ui->sgC, &QTableWidget::cellPressed, this, Guarded([this] { sgCClick(); }));
    // These action numbers are RowColumnButton's: 0 adds a row, 1 deletes one, 2 adds a column, 3
    // deletes one, 4 transposes.
    connect(ui->sbAddRow, &QPushButton::clicked, this, Guarded([this] { RowColumnButton(0); }));
    connect(ui->sbDelRow, &QPushButton::clicked, this, Guarded([this] { RowColumnButton(1); }));
    connect(ui->sbAddCol, &QPushButton::clicked, this, Guarded([this] { RowColumnButton(2); }));
    connect(ui->sbDelCol, &QPushButton::clicked, this, Guarded([this] { RowColumnButton(3); }));
    connect(ui->sbASwap, &QPushButton::clicked, this, Guarded([this] { RowColumnButton(4); }));
    connect(ui->sbPrint, &QPushButton::clicked, this, Guarded([this] { sbPrintClick(); }));
    connect(ui->sbSave, &QPushButton::clicked, this, Guarded([this] { sbSaveClick(); }));
    connect(ui->sbOpen, &QPushButton::clicked, this, Guarded([this] { sbSaveClick(); }));
    connect(ui->SpeedButton1, &QPushButton::clicked, this, Guarded([] { Help(HelpFile::Calculator, 38); }));
    // Paste is offered only in A's context menu, and it pastes into A at its current cell.
    auto *paste = new QAction(QStringLiteral("&Paste"), ui->sgA);
    paste->setObjectName(QStringLiteral("Paste1"));
    ui->sgA->addAction(paste);
    ui->sgA->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(paste, &QAction::triggered, this, Guarded([this] { Paste1Click(); }));
}

void TfmMatrix::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for centres the window and resets it to multiplication; a
    // spontaneous show sent by the window system leaves it as it was.
    if (event->spontaneous())
        return;
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    RunHandler([this] { FormShow(); });
}

void TfmMatrix::keyPressEvent(QKeyEvent *event)
{
    // A window of its own, not a dialog to be dismissed: Escape does not
    // close it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmMatrix::FormShow()
{
    // Every show the program asks for sets up multiplication. It asks nothing and keeps the
    // current sizes where the edits are valid.
    ChooseOperation(opMultiply);
}

bool TfmMatrix::eventFilter(QObject *watched, QEvent *event)
{
    // Keys on A or B go to GridKeyDown first. Only a key it consumes stops here; any other key
    // goes on to the grid.
    if (event->type() == QEvent::KeyPress && (watched == ui->sgA || watched == ui->sgB)) {
        auto *key = static_cast<QKeyEvent *>(event);
        bool consumed = false;
        RunHandler([&] { consumed = GridKeyDown(static_cast<TMatrixGrid *>(watched), key->key(), key->modifiers()); });
        if (consumed)
            return true;
    } else if (event->type() == QEvent::FocusIn && (watched == ui->sgA || watched == ui->sgB)) {
        // Focus coming into A or B makes it the grid that the row and column buttons act on.
        RunHandler([&] { GridEnter(static_cast<TMatrixGrid *>(watched)); });
    } else if (event->type() == QEvent::FocusOut && (watched == ui->edAValue || watched == ui->edBValue)) {
        // Leaving a value edit fills its grid with the edit's text, as Enter does.
        RunHandler([&] {
            if (watched == ui->edAValue)
                FillGrid(ui->sgA, ui->edAValue->text());
            else
                FillGrid(ui->sgB, ui->edBValue->text());
        });
    }
    // Focus events and unconsumed keys always go on to the base class.
    return QDialog::eventFilter(watched, event);
}

// ---- Operations ----------------------------------------------------------------

QString TfmMatrix::OperationText(bool afterNameChange) const
{
    // Builds the caption from the three names: A, B and C under addition give "A+B=C".
    // afterNameChange alters only the wording for solve and inverse.
    const QString a = ui->edAName->text();
    const QString b = ui->edBName->text();
    const QString c = ui->edCName->text();
    switch (FOperation) {
    case opSolve:
        return a + (afterNameChange ? QStringLiteral("(X)=") : QStringLiteral("*(X)=")) + b
               + QStringLiteral(" Solve->") + c;
    case opAdd:
        return a + QStringLiteral("+") + b + QStringLiteral("=") + c;
    case opMultiply:
        return a + QStringLiteral("*") + b + QStringLiteral("=") + c;
    case opInverse:
        return (afterNameChange ? QStringLiteral("Inverse(") : QStringLiteral("inverse(")) + a
               + QStringLiteral(")=") + c;
    case opPower:
        return QStringLiteral("Power(") + a + QStringLiteral(",") + QString::number(FExponent)
               + QStringLiteral(")=") + c;
    case opDeterminant:
        // The determinant caption is fixed and uses none of the name edits.
        return QStringLiteral("det |A|=C[1,1]");
    case opSubtract:
        return a + QStringLiteral("-") + b + QStringLiteral("=") + c;
    case opScale:
        return MatrixsText::GeneralText(FScale, 7) + QStringLiteral("*") + a + QStringLiteral("=") + c;
    case opCellFunction:
        return FCellFunction + QStringLiteral("=") + c;
    }
    return QString();
}

void TfmMatrix::ChooseOperation(int operation)
{
    // Ignored while busy, or for a number outside opSolve..opCellFunction.
    if (Busy() || operation < opSolve || operation > opCellFunction)
        return;
    // A cancelled question leaves the previous operation, caption and grids untouched.
    if (operation == opPower && !ExpressionDialog().AskExponent(FExponent))
        return;
    if (operation == opScale && !ExpressionDialog().AskScale(FScale))
        return;
    if (operation == opCellFunction && !ExpressionDialog().AskCellFunction(FCellFunction))
        return;
    if (operation == opSubtract) {
        // Subtraction is the addition of -B: set up as addition first.
        ui->sgC->ClearCells();
        FOperation = opAdd;
        ui->edOperation->setText(OperationText(false));
    }
    FOperation = operation;
    ui->edOperation->setText(OperationText(false));

    // While FSizeChanging is set, the edits' change callbacks run no size rule as the code writes
    // them.
    FSizeChanging = true;
    const bool product = operation == opMultiply;
    // An empty size edit starts at 4. B's edits are filled only for multiplication.
    for (QLineEdit *edit : {ui->edARows, ui->edACols})
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("4"));
    if (product)
        for (QLineEdit *edit : {ui->edBRows, ui->edBCols})
            if (edit->text().isEmpty())
                edit->setText(QStringLiteral("4"));
    // A valid edit gives its value; otherwise the grid keeps its present size. On a 4x4 A, rows
    // "x" and cols "3" give 4x3.
    auto sizeOf = [](Validates::TIntValidate &v, int fallback) { return v.IsValid() ? v.GetValue() : fallback; };
    Resize(ui->sgA, sizeOf(*FARowsValidate, Rows(ui->sgA)), sizeOf(*FAColsValidate, Cols(ui->sgA)));
    // The row rule, then the column rule, bring B and C into line with A. With A 3x2 under
    // multiplication, C gets 3 rows and B gets 2 rows.
    ApplyARows(Rows(ui->sgA));
    ApplyACols(Cols(ui->sgA));
    // Only multiplication lets B keep a shape of its own, so only then do B's edits size B.
    if (product) {
        Resize(ui->sgB, sizeOf(*FBRowsValidate, Rows(ui->sgB)), sizeOf(*FBColsValidate, Cols(ui->sgB)));
        ApplyBRows(Rows(ui->sgB));
        ApplyBCols(Cols(ui->sgB));
    }
    ShowSizes();
    RewriteHeaders();
    FSizeChanging = false;

    const bool showB = ShowsB(operation);
    // B, its edits and its labels show only for operations that read B.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->sgB, ui->edBName, ui->edBRows, ui->edBCols, ui->edBValue,
                                                       ui->lbBName, ui->lbBRows, ui->lbBCols, ui->lbBValue})
        w->setVisible(showB);
    ui->sgA->setVisible(true);
    ui->sgC->setVisible(true);
    ui->edBCols->setEnabled(true);
    // Print, save and open stay off until a calculation has run.
    ui->sbPrint->setEnabled(false);
    ui->sbSave->setEnabled(false);
    ui->sbOpen->setEnabled(false);
    ui->sgA->setFocus();
    // Any earlier result is cleared, since it belongs to the old setup.
    ui->sgC->ClearCells();
}

void TfmMatrix::edANameChange()
{
    RewriteHeaders();
    ui->edOperation->setText(OperationText(true));
}

// ---- Sizes ---------------------------------------------------------------------

int TfmMatrix::Rows(const TMatrixGrid *grid)
{
    // Counts data rows only; row 0 holds the headers, as column 0 does for columns.
    return grid->RowCount() - 1;
}

int TfmMatrix::Cols(const TMatrixGrid *grid)
{
    return grid->ColCount() - 1;
}

void TfmMatrix::Resize(TMatrixGrid *grid, int rows, int cols)
{
    // Adds the header row and column, and keeps at least one data row and column: Resize(g, 0, 3)
    // gives 1x3 data cells in a 2x4 grid.
    grid->SetRowCount(std::max(rows, 1) + 1);
    grid->SetColCount(std::max(cols, 1) + 1);
}

void TfmMatrix::SetSizeText(QLineEdit *edit, int n)
{
    const QString text = QString::number(n);
    // Only a changed count is written, so an equal value sends no change.
    if (edit->text() != text)
        edit->setText(text);
}

void TfmMatrix::ShowSizesOf(TMatrixGrid *grid, QLineEdit *rows, QLineEdit *cols)
{
    // The flag is saved and restored, so a caller that already holds it keeps it.
    const bool was = FSizeChanging;
    FSizeChanging = true;
    SetSizeText(rows, Rows(grid));
    SetSizeText(cols, Cols(grid));
    FSizeChanging = was;
}

void TfmMatrix::ShowSizes()
{
    ShowSizesOf(ui->sgA, ui->edARows, ui->edACols);
    ShowSizesOf(ui->sgB, ui->edBRows, ui->edBCols);
    ShowSizesOf(ui->sgC, ui->edCRows, ui->edCCols);
}

void TfmMatrix::RewriteHeaders()
{
    const std::pair<TMatrixGrid *, QLineEdit *> grids[] = {
        {ui->sgA, ui->edAName}, {ui->sgB, ui->edBName}, {ui->sgC, ui->edCName}};
    for (const auto &[grid, nameEdit] : grids) {
        const QString name = nameEdit->text();
        // Headers follow each grid's present size: a 3-row A named M gets M[1,J], M[2,J] and
        // M[3,J].
        for (int i = 1; i <= Rows(grid); ++i)
            grid->SetCell(0, i, name + QStringLiteral("[%1,J]").arg(i));
        for (int j = 1; j <= Cols(grid); ++j)
            grid->SetCell(j, 0, name + QStringLiteral("[I,%1]").arg(j));
    }
}

void TfmMatrix::SizeEditChange(SizeEdit which)
{
    // The edits are written by the code while FLoading or FSizeChanging is set, and those writes
    // run no rule.
    if (FLoading || FSizeChanging)
        return;
    Validates::TIntValidate *validator = which == SizeEdit::ARows   ? FARowsValidate.get()
                                         : which == SizeEdit::ACols ? FAColsValidate.get()
                                         : which == SizeEdit::BRows ? FBRowsValidate.get()
                                                                    : FBColsValidate.get();
    // Text the validator rejects changes nothing until it becomes valid.
    if (!validator || !validator->IsValid())
        return;
    ApplySizeRule(which, validator->GetValue());
}

void TfmMatrix::ApplySizeRule(SizeEdit which, int n)
{
    // The rule's own resizing must not come back in through the edits it rewrites.
    const bool was = FSizeChanging;
    FSizeChanging = true;
    switch (which) {
    case SizeEdit::ARows: ApplyARows(n); break;
    case SizeEdit::ACols: ApplyACols(n); break;
    case SizeEdit::BRows: ApplyBRows(n); break;
    case SizeEdit::BCols: ApplyBCols(n); break;
    }
    ShowSizes();
    RewriteHeaders();
    FSizeChanging = was;
}

// Sets A's rows to n and resizes B and C to match the current operation. Solve with n=3 makes A
// 3x3 and B and C 3x1. Multiplication with A 4x2 and n=3 makes A 3x2 and gives C 3 rows; B is left
// alone, since B's rows follow A's columns.
void TfmMatrix::ApplyARows(int n)
{
    TMatrixGrid *A = ui->sgA, *B = ui->sgB, *C = ui->sgC;
    const int m = Cols(A);
    switch (FOperation) {
    case opSolve:
        Resize(A, n, n);
        Resize(B, n, 1);
        Resize(C, n, 1);
        break;
    case opAdd:
    case opSubtract:
    case opScale:
    case opCellFunction:
        Resize(A, n, m);
        Resize(B, n, Cols(B));
        Resize(C, n, Cols(C));
        break;
    case opMultiply:
        Resize(A, n, m);
        Resize(C, n, Cols(C));
        break;
    case opInverse:
    case opPower:
        Resize(A, n, n);
        Resize(C, n, n);
        break;
    case opDeterminant:
        Resize(A, n, n);
        Resize(C, 1, 1);
        break;
    }
}

// Sets A's columns to m. Square operations make A m by m. Addition and subtraction give B and C m
// columns. Multiplication gives B m rows so A*B stays defined: a 3x5 A needs B to be 5 by k.
void TfmMatrix::ApplyACols(int m)
{
    TMatrixGrid *A = ui->sgA, *B = ui->sgB, *C = ui->sgC;
    const int n = Rows(A);
    switch (FOperation) {
    case opSolve:
        Resize(A, m, m);
        Resize(B, m, Cols(B));
        Resize(C, m, Cols(C));
        break;
    case opAdd:
    case opSubtract:
        Resize(A, n, m);
        Resize(B, Rows(B), m);
        Resize(C, Rows(C), m);
        break;
    case opMultiply:
        Resize(A, n, m);
        Resize(B, m, Cols(B));
        break;
    case opInverse:
        Resize(A, m, m);
        Resize(C, m, m);
        break;
    case opPower:
        Resize(A, m, m);
        Resize(C, m, m);
        Resize(B, m, m);
        break;
    case opDeterminant:
        Resize(A, m, m);
        Resize(C, 1, 1);
        break;
    case opScale:
    case opCellFunction:
        Resize(A, n, m);
        Resize(C, Rows(C), m);
        break;
    }
}

// Sets B's rows to k. Under multiplication A takes k columns, so A's columns still equal B's rows.
// Under element-wise operations, B and C take A's shape and k is not used.
void TfmMatrix::ApplyBRows(int k)
{
    TMatrixGrid *A = ui->sgA, *B = ui->sgB, *C = ui->sgC;
    switch (FOperation) {
    case opSolve:
        Resize(A, k, k);
        Resize(B, k, 1);
        Resize(C, k, 1);
        break;
    case opAdd:
    case opSubtract:
    case opScale:
    case opCellFunction:
        Resize(B, Rows(A), Cols(A));
        Resize(C, Rows(A), Cols(A));
        break;
    case opMultiply:
        Resize(B, k, Cols(B));
        Resize(A, Rows(A), k);
        break;
    default:
        Resize(B, k, Cols(B));
        break;
    }
}

// Sets B's columns to k. Under addition and subtraction all three grids take k columns. Under
// multiplication C follows, since A*B has B's column count.
void TfmMatrix::ApplyBCols(int k)
{
    TMatrixGrid *A = ui->sgA, *B = ui->sgB, *C = ui->sgC;
    switch (FOperation) {
    case opAdd:
    case opSubtract:
        Resize(A, Rows(A), k);
        Resize(B, Rows(B), k);
        Resize(C, Rows(C), k);
        break;
    case opMultiply:
        Resize(B, Rows(B), k);
        Resize(C, Rows(C), k);
        break;
    default:
        Resize(B, Rows(B), k);
        break;
    }
}

// ---- Grids ---------------------------------------------------------------------

void TfmMatrix::FillGrid(TMatrixGrid *grid, const QString &text)
{
    if (Busy())
        return;
    // Every data cell gets the same text, so "0" sets the whole grid to zeros; the headers are
    // left as they are.
    for (int c = 1; c <= Cols(grid); ++c)
        for (int r = 1; r <= Rows(grid); ++r)
            grid->SetCell(c, r, text);
}

bool TfmMatrix::GridKeyDown(TMatrixGrid *grid, int key, Qt::KeyboardModifiers modifiers)
{
    // While a cell is being edited, keys belong to the editor.
    if (grid->IsEditing())
        return false;
    // Only Down, Delete and Insert are handled; every other key passes.
    if (key != Qt::Key_Down && key != Qt::Key_Delete && key != Qt::Key_Insert)
        return false;
    // While busy, these three keys are swallowed and do nothing.
    if (Busy())
        return true;
    bool consumed = true;
    switch (key) {
    case Qt::Key_Down:
        // Down adds a row only from the last data row; anywhere else the grid moves as usual.
        if (grid->Row() < Rows(grid))
            return false;
        grid->SetRowCount(grid->RowCount() + 1);
        consumed = false; // the grid moves into the new row
        break;
    case Qt::Key_Delete:
        // The last remaining data row is never deleted; it is blanked instead.
        if (Rows(grid) == 1) {
            for (int c = 1; c <= Cols(grid); ++c)
                grid->SetCell(c, 1, QString());
        } else {
            grid->DeleteRowAt(grid->Row());
        }
        break;
    case Qt::Key_Insert:
        if (modifiers & Qt::ShiftModifier)
            grid->InsertColAt(grid->Col());
        else
            grid->InsertRowAt(grid->Row());
        break;
    }
    // The grid has resized itself, so the edits and the other grids are brought into line with it
    // while the flag keeps the edits' rules out.
    FSizeChanging = true;
    if (grid == ui->sgA) {
        ShowSizesOf(ui->sgA, ui->edARows, ui->edACols);
        // With a modifier held, as after Shift+Insert adds a column, A's column rule runs;
        // otherwise its row rule runs.
        if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            ApplyACols(Cols(ui->sgA));
        else
            ApplyARows(Rows(ui->sgA));
    } else {
        // A change in B gives A as many columns as B has rows, and A's column rule then resizes
        // the rest.
        Resize(ui->sgA, Rows(ui->sgA), Rows(ui->sgB));
        ApplyACols(Rows(ui->sgB));
    }
    ShowSizes();
    RewriteHeaders();
    FSizeChanging = false;
    return consumed;
}

void TfmMatrix::GridEnter(TMatrixGrid *grid)
{
    // FCurrentGrid is the grid the row and column buttons act on; the buttons are enabled only
    // when A gets focus.
    FCurrentGrid = grid;
    ui->Panel11->setText(grid == ui->sgA ? QStringLiteral("Edit A") : QStringLiteral("Edit B"));
    if (grid == ui->sgA)
        for (QPushButton *b : {ui->sbAddRow, ui->sbDelRow, ui->sbAddCol, ui->sbDelCol, ui->sbASwap})
            b->setEnabled(true);
}

void TfmMatrix::sgCClick()
{
    FCurrentGrid = nullptr;
    ui->Panel11->clear();
    for (QPushButton *b : {ui->sbAddRow, ui->sbDelRow, ui->sbAddCol, ui->sbDelCol, ui->sbASwap})
        b->setEnabled(false);
}

// Acts on the grid last entered. It does nothing once C has been pressed, until A or B gets focus
// again.
void TfmMatrix::RowColumnButton(int action)
{
    TMatrixGrid *grid = FCurrentGrid;
    if (Busy() || !grid)
        return;
    const bool isA = grid == ui->sgA;
    QLineEdit *rowsEdit = isA ? ui->edARows : ui->edBRows;
    QLineEdit *colsEdit = isA ? ui->edACols : ui->edBCols;
    const int rows = Rows(grid);
    const int cols = Cols(grid);
    switch (action) {
    case 0:
        // Growing goes through the size edit, whose change applies the size rule that resizes the
        // grids.
        rowsEdit->setText(QString::number(rows + 1));
        break;
    case 1:
        // A single remaining row or column is never removed.
        if (rows > 1) {
            // Cells below the current row move up one row, and the edit then drops the last row:
            // deleting row 2 of 3 copies row 3 into row 2.
            for (int r = grid->Row(); r < rows; ++r)
                for (int c = 1; c <= cols; ++c)
                    grid->SetCell(c, r, grid->Cell(c, r + 1));
            rowsEdit->setText(QString::number(rows - 1));
        }
        break;
    case 2:
        colsEdit->setText(QString::number(cols + 1));
        break;
    case 3:
        if (cols > 1) {
            for (int c = grid->Col(); c < cols; ++c)
                for (int r = 1; r <= rows; ++r)
                    grid->SetCell(c, r, grid->Cell(c + 1, r));
            colsEdit->setText(QString::number(cols - 1));
        }
        break;
    case 4: {
        // Transposes the grid. The texts are saved row by row, the grid becomes cols by rows, and
        // the cell at row r, column c moves to row c, column r.
        std::vector<QStringList> texts(size_t(rows + 1));
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                texts[size_t(r)] << grid->Cell(c, r);
        Resize(grid, cols, rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                grid->SetCell(r, c, texts[size_t(r)].at(c - 1));
        RewriteHeaders();
        // Each size edit's change runs its rule, even where the first rule
        // already made the other edit show its new count.
        ShowSizesOf(grid, rowsEdit, colsEdit);
        ApplySizeRule(isA ? SizeEdit::ARows : SizeEdit::BRows, cols);
        ApplySizeRule(isA ? SizeEdit::ACols : SizeEdit::BCols, rows);
        ApplySizeRule(isA ? SizeEdit::ARows : SizeEdit::BCols, isA ? Rows(ui->sgA) : Cols(ui->sgB));
        break;
    }
    }
}

// ---- Computing -----------------------------------------------------------------

bool TfmMatrix::EvaluateGrid(TMatrixGrid *grid, bool focus, std::vector<std::vector<long double>> &values)
{
    const int rows = Rows(grid);
    const int cols = Cols(grid);
    // values is filled with rows x cols zeros first, so after a failure it is full-sized but only
    // partly filled.
    values.assign(size_t(rows), std::vector<long double>(size_t(cols), 0));
    // Cells are evaluated column by column, and the first one that fails stops the scan.
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r) {
            // An empty cell is written back as "0", so the grid shows the value that was used.
            if (grid->Cell(c, r).isEmpty())
                grid->SetCell(c, r, QStringLiteral("0"));
            long double value = 0;
            if (!MatrixsText::Evaluate(grid->Cell(c, r), value)) {
                // With focus requested, the failing cell becomes current so the user can correct
                // it.
                if (focus) {
                    grid->setFocus();
                    grid->SetCurrent(c, r);
                }
                return false;
            }
            // values is indexed from 0, while the grid's data starts at 1, past its headers.
            values[size_t(r - 1)][size_t(c - 1)] = value;
        }
    return true;
}

std::unique_ptr<TRealMatrix> TfmMatrix::MatrixOf(const std::vector<std::vector<long double>> &values)
{
    auto m = std::make_unique<TRealMatrix>();
    const int rows = int(values.size());
    // An empty list still gives a 1x1 matrix, since SetSize gets at least 1 each way.
    const int cols = rows > 0 ? int(values[0].size()) : 0;
    m->SetSize(std::max(rows, 1), std::max(cols, 1));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            m->SetCell(i, j, values[size_t(i)][size_t(j)]);
    return m;
}

void TfmMatrix::ShowResult(const TRealMatrix &result)
{
    const bool was = FSizeChanging;
    FSizeChanging = true;
    // C takes the result's size plus headers, and each value is shown through GeneralText with 7.
    Resize(ui->sgC, result.RowCount(), result.ColCount());
    for (int i = 0; i < result.RowCount(); ++i)
        for (int j = 0; j < result.ColCount(); ++j)
            ui->sgC->SetCell(j + 1, i + 1, MatrixsText::GeneralText(result.GetCell(i, j), 7));
    ShowSizes();
    RewriteHeaders();
    FSizeChanging = was;
}

void TfmMatrix::Store(const QString &name, const TRealMatrix &matrix, const QString &word)
{
    // The repository owns its own copy. An item's index in lbR matches its place in FRepository,
    // since both grow together here.
    auto copy = std::make_unique<TRealMatrix>();
    copy->SetSize(matrix.RowCount(), matrix.ColCount());
    copy->Assign(matrix);
    // The item text is the name, rows, columns and word run together: a 3x2 A from multiplication
    // lists as "A32Mult".
    ui->lbR->addItem(name + QString::number(matrix.RowCount()) + QString::number(matrix.ColCount()) + word);
    FRepository.push_back(std::move(copy));
}

void TfmMatrix::Button1Click()
{
    if (Busy())
        return;
    const BusyGuard busy;
    const MatrixsText::TKeepExpressionText keep;
    const bool withB = ShowsB(FOperation);
    std::vector<std::vector<long double>> a, b;
    // A failing cell stops the calculation with that cell current; nothing is shown or stored.
    if (!EvaluateGrid(ui->sgA, true, a))
        return;
    if (withB && !EvaluateGrid(ui->sgB, true, b))
        return;
    const std::unique_ptr<TRealMatrix> A = MatrixOf(a);
    // B exists only for the operations ShowsB lists, and those are the only branches below that
    // use it.
    const std::unique_ptr<TRealMatrix> B = withB ? MatrixOf(b) : nullptr;
    switch (FOperation) {
    case opSolve:
        Solve(*A, *B);
        break;
    case opAdd:
        Add(*A, *B);
        break;
    case opSubtract:
        Subtract(*A, *B);
        break;
    case opMultiply:
        Multiply(*A, *B);
        break;
    case opInverse:
        Invert(*A);
        break;
    case opPower:
        RaiseToPower(*A);
        break;
    case opDeterminant:
        TakeDeterminant(*A);
        break;
    case opScale:
        ScaleBy(*A);
        break;
    case opCellFunction:
        ApplyCellFunction(*A);
        break;
    }
    // Reached only if no operation threw, as SquareCopy does for a non-square A.
    ui->sbPrint->setEnabled(true);
    ui->sbSave->setEnabled(true);
    ui->sbOpen->setEnabled(true);
}

// Copies A into a 1-based ExtMatrix for the engine routines, leaving index 0 unused. A non-square
// A throws EMatrixException before anything is shown or stored.
ExtMatrix TfmMatrix::SquareCopy(const TRealMatrix &A)
{
    const int n = A.RowCount();
    if (A.ColCount() != n)
        throw EMatrixException("This operation can be applied only to square matrix");
    ExtMatrix M;
    NewMatrix(M, n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            M[size_t(i)][size_t(j)] = A.GetCell(i - 1, j - 1);
    return M;
}

void TfmMatrix::StoreOperation(const TRealMatrix &A, const TRealMatrix *B, const TRealMatrix &C)
{
    // A, then B when given, then C go to the repository under one word, so a multiplication adds
    // three items.
    const QString word = RepositoryWord(FOperation, FExponent);
    Store(ui->edAName->text(), A, word);
    if (B)
        Store(ui->edBName->text(), *B, word);
    Store(ui->edCName->text(), C, word);
}

void TfmMatrix::ShowAndStore(const TRealMatrix &A, const TRealMatrix *B, const TRealMatrix &C)
{
    ShowResult(C);
    StoreOperation(A, B, C);
}

void TfmMatrix::Solve(const TRealMatrix &A, const TRealMatrix &B)
{
    ExtMatrix M = SquareCopy(A);
    const int n = A.RowCount();
    ExtVector rhs, X;
    NewVector(rhs, n);
    // rhs takes B's first column; any rows past B's end are 0.
    for (int i = 1; i <= n; ++i)
        rhs[size_t(i)] = i <= B.RowCount() ? B.GetCell(i - 1, 0) : 0;
    // A nonzero return means no solution: an error message appears, C's first column is blanked
    // and nothing is stored.
    if (SolveLinearSystem(M, rhs, 1, X, n) != 0) {
        MessageDlg(QStringLiteral("No solution for this equations"), mtError, {mbOK});
        for (int r = 1; r <= Rows(ui->sgC); ++r)
            ui->sgC->SetCell(1, r, QString());
        return;
    }
    // The solution is an n by 1 column.
    TRealMatrix C;
    C.SetSize(n, 1);
    for (int i = 1; i <= n; ++i)
        C.SetCell(i - 1, 0, X[size_t(i)]);
    ShowAndStore(A, &B, C);
}

void TfmMatrix::Add(const TRealMatrix &A, const TRealMatrix &B)
{
    ShowAndStore(A, &B, *A.Sum(B));
}

void TfmMatrix::Subtract(const TRealMatrix &A, const TRealMatrix &B)
{
    // A - B is computed as A + (-1)·B.
    ShowAndStore(A, &B, *A.Sum(*B.Scaled(-1)));
}

void TfmMatrix::Multiply(const TRealMatrix &A, const TRealMatrix &B)
{
    ShowAndStore(A, &B, *A.Product(B));
}

void TfmMatrix::Invert(const TRealMatrix &A)
{
    ShowAndStore(A, nullptr, *A.Inverse());
}

void TfmMatrix::RaiseToPower(const TRealMatrix &A)
{
    ShowAndStore(A, nullptr, *A.Power(FExponent));
}

void TfmMatrix::TakeDeterminant(const TRealMatrix &A)
{
    ExtMatrix M = SquareCopy(A);
    TRealMatrix C;
    C.SetSize(1, 1);
    // The determinant of the 1-based copy over indices 1..n, shown as a 1x1 C.
    C.SetCell(0, 0, Determinant(M, 1, A.RowCount()));
    ShowAndStore(A, nullptr, C);
}

void TfmMatrix::ScaleBy(const TRealMatrix &A)
{
    ShowAndStore(A, nullptr, *A.Scaled(FScale));
}

void TfmMatrix::ApplyCellFunction(const TRealMatrix &A)
{
    // The values computed here go to the repository; a failed cell
    // shows "Error" and is stored as a quiet NaN.
    TRealMatrix C;
    C.SetSize(A.RowCount(), A.ColCount());
    // C is sized and headed here rather than in ShowResult, because its cells are written one by
    // one below.
    const bool was = FSizeChanging;
    FSizeChanging = true;
    Resize(ui->sgC, A.RowCount(), A.ColCount());
    ShowSizes();
    RewriteHeaders();
    FSizeChanging = was;
    for (int c = 1; c <= A.ColCount(); ++c)
        for (int r = 1; r <= A.RowCount(); ++r) {
            // Each "(A)" in the function becomes the cell's own text in parentheses: "sqrt(A)+(A)"
            // with the cell "2*8" evaluates "sqrt(2*8)+(2*8)". The grid's text is used, not the
            // value EvaluateGrid computed.
            QString text = FCellFunction;
            text.replace(QStringLiteral("(A)"), QStringLiteral("(") + ui->sgA->Cell(c, r) + QStringLiteral(")"));
            long double value = 0;
            if (MatrixsText::Evaluate(text, value)) {
                // Cells are formatted with the engine's ValueDigits, not the 7 that ShowResult
                // uses.
                ui->sgC->SetCell(c, r, Text::fromAnsi(FormatResult(EngineState.CalcSettings.ValueDigits, value)));
                C.SetCell(r - 1, c - 1, value);
            } else {
                ui->sgC->SetCell(c, r, QStringLiteral("Error"));
                C.SetCell(r - 1, c - 1, std::numeric_limits<long double>::quiet_NaN());
            }
        }
    // Stored without ShowResult, so C keeps the texts written above.
    StoreOperation(A, nullptr, C);
}

// ---- Pasting -------------------------------------------------------------------

void TfmMatrix::Paste1Click()
{
    if (Busy())
        return;
    // At most 63999 characters of the clipboard are read.
    const QString text = QApplication::clipboard()->text().left(63999);
    TMatrixGrid *grid = ui->sgA;
    // Pasting starts at A's current cell: each line fills a row and each field fills the next cell
    // to the right.
    const int col = grid->Col();
    const int row = grid->Row();
    int l = 0;
    for (const QString &line : Text::splitLines(text)) {
        // Empty lines do not advance the row, so "1 2\n\n3 4" fills two consecutive rows.
        if (line.isEmpty())
            continue;
        const QStringList fields = PastedFields(line);
        for (int k = 0; k < fields.size(); ++k)
            grid->SetCell(col + k, row + l, fields.at(k));
        ++l;
    }
}
