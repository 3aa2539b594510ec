// The calculation road: from the input line through the engine to the result
// line, the histories and the tape.

#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include "engine/NlxFormat.h"
#include "engine/CompMain.h"
#include "engine/NlxMain.h"
#include "platform/BusyState.h"
#include "platform/Cursors.h"
#include "platform/Text.h"

#include <algorithm>
#include <vector>

// The windows and the engine agree on the byte that stands for a character
// the engine cannot read.
static_assert(static_cast<unsigned char>(Text::ForeignCharacter) == ForeignCharacter);

namespace {

QString WithoutBlanks(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

// The typed text of MapErrorToInput with its first blanks deleted one at a
// time, as the mapping's rule deletes them, without moving the characters:
// a deletion changes nothing before the deleted blank's place, so a
// comparison that agreed up to there goes on from there, and a long text
// with many blanks is mapped in one pass instead of one pass per blank.
class TBlankDeleter
{
public:
    explicit TBlankDeleter(const QString &typed) : FTyped(typed)
    {
        for (qsizetype i = 0; i < typed.size(); ++i)
            if (typed.at(i) == QLatin1Char(' '))
                FPlaces.push_back(i - qsizetype(FPlaces.size()));
    }

    qsizetype Size() const { return FTyped.size() - FDeleted; }
    QChar At(qsizetype i) const
    {
        // The deleted blanks that stood before character i.
        const auto first = FPlaces.begin();
        return FTyped.at(i + (std::upper_bound(first, first + FDeleted, i) - first));
    }
    bool HasBlank() const { return FDeleted < qsizetype(FPlaces.size()); }
    qsizetype Deleted() const { return FDeleted; }
    // Deletes the first blank left and gives the place it stood at.
    qsizetype DeleteFirstBlank() { return FPlaces[std::size_t(FDeleted++)]; }
    void DeleteEveryBlank() { FDeleted = qsizetype(FPlaces.size()); }

private:
    const QString &FTyped;
    // Where each blank stands once the blanks before it are deleted.
    std::vector<qsizetype> FPlaces;
    qsizetype FDeleted = 0;
};

struct TSlice
{
    qsizetype Start = 0;
    qsizetype Length = 0;
};

// The part QString::left(n) takes of a text of `size` characters.
TSlice LeftSlice(qsizetype size, qsizetype n)
{
    return {0, n < 0 || n >= size ? size : n};
}

// The part QString::mid(position, n) takes of a text of `size` characters.
TSlice MidSlice(qsizetype size, qsizetype position, qsizetype n)
{
    if (position > size)
        return {};
    if (position < 0) {
        if (n < 0 || n + position >= size)
            return {0, size};
        return {0, std::max<qsizetype>(0, n + position)};
    }
    if (n < 0 || n > size - position)
        n = size - position;
    return {position, n};
}

// Deletes the typed text's first blank until the part `slice` takes of it
// equals the part it takes of the blank-free text, or no blank is left;
// gives the number of blanks deleted.
template <typename Slice>
int DeleteBlanksUntilEqual(TBlankDeleter &typed, const QString &blankFree, Slice slice)
{
    const qsizetype before = typed.Deleted();
    const TSlice b = slice(blankFree.size());
    qsizetype agreed = 0; // characters of the parts known to be equal
    for (;;) {
        const TSlice t = slice(typed.Size());
        const qsizetype common = std::min(t.Length, b.Length);
        qsizetype i = std::min(agreed, common);
        while (i < common && typed.At(t.Start + i) == blankFree.at(b.Start + i))
            ++i;
        if (i == t.Length && i == b.Length)
            break;
        if (!typed.HasBlank())
            break;
        const qsizetype place = typed.DeleteFirstBlank() - t.Start;
        if (i < place) {
            // A difference before the blank stays whatever follows it goes.
            typed.DeleteEveryBlank();
            break;
        }
        agreed = std::max<qsizetype>(0, place);
    }
    return int(typed.Deleted() - before);
}

// Draws the busy state (the pages disabled, the hourglass) now, not when
// the calculation first lets events through: a long text takes its time
// before the engine does, and a calculation that never lets events through
// would show its busy state only when it is over. The input line is left
// out: it lays its whole text out at every paint, however little of it
// changed (the caret's blink), which would hold the busy state back as long
// as a long text takes. Called before the line turns read-only, so that it
// keeps showing its text meanwhile.
void ShowBusyState(Ui_TfmCalc &c)
{
    c.Edit1->setUpdatesEnabled(false);
    c.pcCalc->repaint();
    c.Edit1->setUpdatesEnabled(true);
}

const QString ResultStyle = QStringLiteral("color: blue");
const QString ErrorStyle = QStringLiteral("color: red");

} // namespace

void TfmCalc::CheckParentheses(const QLineEdit &edit)
{
    CheckParentheses(edit.text());
}

void TfmCalc::CheckParentheses(const QString &text)
{
    const QString expression = WithoutBlanks(text);
    EngineState.ExpressionText = Text::toExpression(expression);
    EngineState.ComplexExpressionText = EngineState.ExpressionText;
    TCalcErrorState &e = EngineState.CalcErrorState;
    const qsizetype a = expression.count(QLatin1Char('('));
    const qsizetype b = expression.count(QLatin1Char(')'));
    auto fail = [&](int code, qsizetype position) {
        e.ErrorFlag = true;
        e.ErrorCode = code;
        e.ErrorPosition = static_cast<int32_t>(position);
        e.ErrorLength = 1;
    };
    if (a < b) {
        qsizetype seen = 0;
        for (qsizetype i = 0; i < expression.size(); ++i)
            if (expression[i] == QLatin1Char(')') && ++seen == a + 1) {
                fail(CalcErrorCode::TooManyClosing, i + 1);
                return;
            }
    } else if (a > b) {
        fail(CalcErrorCode::MissingClosing, expression.size());
    } else {
        qsizetype open = 0, close = 0;
        for (qsizetype i = 0; i < expression.size(); ++i) {
            if (expression[i] == QLatin1Char('('))
                ++open;
            else if (expression[i] == QLatin1Char(')') && ++close > open) {
                fail(CalcErrorCode::SyntaxError, i + 1);
                return;
            }
        }
    }
}

void TfmCalc::MapErrorToInput(const QString &typedText, const QString &blankFree)
{
    TCalcErrorState &e = EngineState.CalcErrorState;
    // Compared as the engine reads them: a character it cannot read, or a
    // look-alike it reads as an operator, stands in the same place in both.
    const QString normalized = Text::fromExpression(Text::toExpression(typedText));
    TBlankDeleter typed(normalized);
    const int p = e.ErrorPosition;
    const int l = e.ErrorLength;
    const int n = DeleteBlanksUntilEqual(typed, blankFree, [p](qsizetype size) { return LeftSlice(size, p); });
    const int m = DeleteBlanksUntilEqual(typed, blankFree,
                                         [p, l](qsizetype size) { return MidSlice(size, p - 1, l); });
    e.ErrorPosition = p + n;
    e.ErrorLength = l + m;
    // A character of two UTF-16 units (the engine sees each) is marked whole.
    const qsizetype end = qsizetype(e.ErrorPosition) - 1 + e.ErrorLength;
    if (end > 0 && end < typedText.size() && typedText.at(end - 1).isHighSurrogate() &&
        typedText.at(end).isLowSurrogate())
        ++e.ErrorLength;
}

void TfmCalc::LockPages()
{
    ui->pcCalc->setEnabled(false);
}

void TfmCalc::UnlockPages()
{
    ui->pcCalc->setEnabled(true);
}

void TfmCalc::sbStopClick()
{
    EngineState.CalcSettings.BreakFlag = true;
}

void TfmCalc::sbEQClick()
{
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    ReturnClick();
    Cursors::SetScreenCursor(Cursors::crDefault);
    ui->Edit1->setFocus();
}

void TfmCalc::ShowResultText(const QString &text, bool error)
{
    ui->Edit2->setText(text);
    ui->Edit2->setStyleSheet(error ? ErrorStyle : ResultStyle);
}

void TfmCalc::ClearShownError()
{
    if (ui->Edit2->styleSheet() == ErrorStyle)
        ShowResultText(QString(), false);
}

void TfmCalc::ShowError()
{
    TCalcErrorState &e = EngineState.CalcErrorState;
    MapErrorToInput(ui->Edit1->text(), Text::fromExpression(EngineState.ExpressionText));
    ShowResultText(Text::fromAnsi(ErrorText(e.ErrorCode)) + QStringLiteral(": position ") +
                       QString::number(e.ErrorPosition),
                   true);
    ui->Edit1->setFocus();
    ui->Edit1->ShowSelection(qMax(0, e.ErrorPosition - 1), e.ErrorLength);
}

QString TfmCalc::FormatValue(long double value, bool &failed) const
{
    const TCalcSettings &s = EngineState.CalcSettings;
    failed = false;
    return Text::fromAnsi(
        RealToText(value, FResultDigits, s.Notation, s.NumberBase, FBinaryGroupSize, failed));
}

void TfmCalc::ReturnClick()
{
    struct Unlock {
        TfmCalc *w;
        ~Unlock() { w->UnlockPages(); }
    };
    LockPages();
    Unlock unlock{this};
    TCalcErrorState &e = EngineState.CalcErrorState;
    e.ErrorFlag = false;
    if (ui->Edit1->text().isEmpty())
        return;
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    ShowBusyState(*ui);
    BusyGuard busy;
    BeginCalculation();
    CheckParentheses(*ui->Edit1);
    if (e.ErrorFlag) {
        ShowError();
    } else {
        if (FComplexMode) {
            EvaluateComplexRoad();
        } else {
            const long double value = EvaluateExpression();
            ui->Edit2->clear();
            if (e.ErrorFlag) {
                ShowError();
                e.ErrorFlag = false;
            } else {
                bool failed = false;
                const QString text = FormatValue(value, failed);
                if (failed) {
                    // A value the base or notation cannot show is an error.
                    e.ErrorCode = FormatFailureCode(EngineState.CalcSettings.NumberBase);
                    e.ErrorPosition = static_cast<int32_t>(EngineState.ExpressionText.size()) + 1;
                    e.ErrorLength = 1;
                    ShowError();
                    e.ErrorFlag = false;
                } else {
                    ShowResultText(text, false);
                    ui->Edit1->SelectWhole();
                    EngineState.LastResult = value;
                    if (ui->Edit1->isModified())
                        RecordCalculation();
                }
            }
        }
    }
    Cursors::SetScreenCursor(Cursors::crArrow);
    if (FCloseRequested) {
        // A close asked for meanwhile, and not withdrawn at the break
        // question, goes ahead now.
        FCloseRequested = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

bool TfmCalc::EvaluateComplexRoad()
{
    bool failed = false;
    int32_t position = 0;
    int32_t length = 0;
    TComplexNumber value = ComplexZero;
    // The evaluator reads its literals' parts through the real engine, which
    // leaves ExpressionText at the last part: errors map against the whole text.
    const std::string expression = EngineState.ComplexExpressionText;
    EvaluateComplexExpression(expression, failed, position, value, length);
    ui->Edit2->clear();
    TCalcErrorState &e = EngineState.CalcErrorState;
    if (failed) {
        EngineState.ExpressionText = expression;
        e.ErrorPosition = position;
        e.ErrorLength = length;
        ShowError();
        e.ErrorFlag = false;
        return false;
    }
    ShowResultText(Text::fromAnsi(ComplexToText(value, FResultDigits)), false);
    ui->Edit1->SelectWhole();
    EngineState.LastComplexResult = value;
    if (ui->Edit1->isModified())
        RecordCalculation();
    return true;
}

void TfmCalc::RecordCalculation()
{
    auto &c = *ui;
    c.cbResults->insertItem(0, c.Edit2->text());
    c.cbResults->setCurrentIndex(-1);
    const QString input = c.Edit1->text();
    AddToHistory(input);
    c.cbHistory->setCurrentIndex(-1);
    QString v = QStringLiteral("; ");
    const TReferencedVariables &referenced = EngineState.ReferencedVariables;
    if (referenced.Count() < TReferencedVariables::Listed) {
        for (std::size_t i = 0; i < referenced.Count(); ++i) {
            const QString name = Text::fromAnsi(referenced.Name(i));
            if (name.isEmpty() || name == QString(QChar(0)) || v.contains(name + QLatin1Char('=')))
                continue;
            v += name + QLatin1Char('=') + Text::fromAnsi(ReferencedValueText(i)) + QStringLiteral("; ");
        }
    }
    InsertTapeLine(input + QStringLiteral(" = ") + c.Edit2->text() + v);
}

void TfmCalc::AddToHistory(const QString &input)
{
    QComboBox *history = ui->cbHistory;
    const int k = history->findText(input, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (k == 0)
        return;
    if (k > 0)
        history->removeItem(k);
    history->insertItem(0, input);
}

void TfmCalc::InsertTapeLine(const QString &line)
{
    QPlainTextEdit *tape = ui->mmTape;
    // A new cursor stands at the start. In an edit block the cursor does not
    // place itself on the line it wrote, which lays the line out: as long as
    // the line is, and the tape page may never be looked at.
    QTextCursor cursor(tape->document());
    cursor.beginEditBlock();
    if (tape->document()->isEmpty())
        cursor.insertText(line);
    else
        cursor.insertText(line + QLatin1Char('\n'));
    cursor.endEditBlock();
}
