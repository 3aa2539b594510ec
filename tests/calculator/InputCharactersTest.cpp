// No character of the user's input is dropped or cut on its way into the
// engine: look-alike operators read as what they look like, characters the
// engine cannot read are a syntax error where they stand, and long texts are
// calculated whole, through every way text gets into the edits.

#include "CalcWindowFixture.h"
#include "TypeText.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QTabWidget>

#include "calculator/Mult.h"
#include "platform/RunModal.h"
#include "platform/Text.h"

namespace {

// 1+1+...+1 with `ones` ones.
QString Sum(int ones)
{
    QString text = QStringLiteral("1");
    for (int i = 1; i < ones; ++i)
        text += QStringLiteral("+1");
    return text;
}

const QString Minus = QStringLiteral("10\u22122");         // the minus sign of web pages and PDFs
const QString Times = QStringLiteral("3\u00D74\u00F72");   // times and division signs
const QString Pi = QStringLiteral("\u03C0*2");             // no Windows-1252 form
const QString Root = QStringLiteral("2+\u221A16");
const QString FullWidth = QStringLiteral("\uFF11+\uFF12");
const QString Italic = QStringLiteral("1+\U0001D465");        // a character of two UTF-16 units
const QString Long = Sum(50000);                           // 99,999 characters

struct Input
{
    QString text;
    QString result;    // what the result line shows
    QString marked;    // the text selected in the input line after an error
    long double value; // the engine's value when there is no error
};

const QList<Input> &Inputs()
{
    static const QList<Input> inputs = {
        {Minus, QStringLiteral("8.0E+0"), QString(), 8},
        {Times, QStringLiteral("6.0E+0"), QString(), 6},
        {Pi, QStringLiteral("Syntax error: position 1"), QStringLiteral("\u03C0"), 0},
        {Root, QStringLiteral("Syntax error: position 3"), QStringLiteral("\u221A"), 0},
        {FullWidth, QStringLiteral("Syntax error: position 1"), QStringLiteral("\uFF11"), 0},
        {Italic, QStringLiteral("Syntax error: position 3"), QStringLiteral("\U0001D465"), 0},
        {Long, QStringLiteral("5.0E+4"), QString(), 50000},
    };
    return inputs;
}

class InputCharacters : public CalcWindowTest
{
protected:
    void StartWithConstants()
    {
        QStringList lines;
        for (int i = 0; i < Inputs().size(); ++i)
            lines << QStringLiteral("c%1 = ").arg(i) + Inputs()[i].text;
        WriteFile(QStringLiteral("Nolix.CON"), Text::joinLinesCrLf(lines).toUtf8());
        StartShown();
    }

    void ClearInput() const
    {
        Edit1()->setFocus();
        Edit1()->selectAll();
        QTest::keyClick(Edit1(), Qt::Key_Delete);
    }

    void ClickTab(int index) const { Find<QTabWidget>("pcCalc")->setCurrentIndex(index); }

    void PickFromHistory(int row) const
    {
        QComboBox *list = History();
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
        QAbstractItemView *view = list->view();
        ASSERT_TRUE(view->isVisible());
        const QModelIndex index = list->model()->index(row, 0);
        view->scrollTo(index);
        // A long entry's row runs past the list's right edge: the user clicks
        // where it shows, after moving the mouse over the list to it (a list
        // ignores a release too close to where it opened).
        const QPoint at = (view->visualRect(index) & view->viewport()->rect()).center();
        QTest::mouseMove(view->viewport(), QPoint(view->viewport()->width() - 2, at.y()));
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    // Each way text reaches the input line, as a user takes it.
    enum class Path { Keys, PasteButton, History, Constants };

    void Paste(Path path, int input) const
    {
        switch (path) {
        case Path::Keys:
            QApplication::clipboard()->setText(Inputs()[input].text);
            Edit1()->setFocus();
            QTest::keyClick(Edit1(), Qt::Key_V, Qt::ControlModifier);
            break;
        case Path::PasteButton:
            QApplication::clipboard()->setText(Inputs()[input].text);
            QTest::mouseClick(Find<QToolButton>("sbPaste"), Qt::LeftButton);
            break;
        case Path::History: // calculations move their lines to the front
            PickFromHistory(History()->findText(Inputs()[input].text, Qt::MatchExactly | Qt::MatchCaseSensitive));
            break;
        case Path::Constants:
            ClickTab(2);
            Find<TTextListBox>("lbConst")->setCurrentRow(input);
            QTest::mouseClick(Find<QPushButton>("bbPaste"), Qt::LeftButton);
            ClickTab(0);
            break;
        }
    }
};

} // namespace

TEST_F(InputCharacters, EveryPastePathKeepsEveryCharacterAndTheEngineReadsItAsTyped)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartWithConstants();
    // The history holds the inputs, newest first, as calculations left them.
    for (qsizetype i = Inputs().size() - 1; i >= 0; --i)
        History()->insertItem(0, Inputs()[i].text);

    const struct
    {
        const char *name;
        Path path;
    } paths[] = {
        {"Ctrl+V", Path::Keys},
        {"Pst", Path::PasteButton},
        {"history", Path::History},
        {"constants", Path::Constants},
    };
    for (const auto &path : paths) {
        for (int i = 0; i < Inputs().size(); ++i) {
            const Input &input = Inputs()[i];
            const std::string what = std::string(path.name) + " " + input.text.left(12).toStdString();
            ClearInput();
            Paste(path.path, i);
            ASSERT_EQ(Edit1()->text(), input.text) << what;
            QTest::keyClick(Edit1(), Qt::Key_Return);
            EXPECT_EQ(Edit2()->text(), input.result) << what;
            if (!input.marked.isEmpty()) {
                EXPECT_EQ(Edit1()->selectedText(), input.marked) << what;
            }
        }
    }
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(InputCharacters, TheEngineGetsTheTextAsTypedAtItsEntryPoint)
{
    for (const Input &input : Inputs()) {
        BeginCalculation();
        const long double value = EvaluateExpression(Text::toExpression(input.text));
        const TCalcErrorState &e = EngineState.CalcErrorState;
        if (input.marked.isEmpty()) {
            EXPECT_FALSE(e.ErrorFlag) << input.text.left(12).toStdString();
            EXPECT_EQ(value, input.value);
        } else {
            EXPECT_TRUE(e.ErrorFlag);
            EXPECT_EQ(e.ErrorCode, CalcErrorCode::SyntaxError);
            EXPECT_EQ(e.ErrorPosition, input.text.indexOf(input.marked) + 1);
        }
    }
    // An assignment to a name holding such a character stores nothing.
    BeginCalculation();
    EvaluateExpression(Text::toExpression(QStringLiteral("(a\u03C0=3)")));
    EXPECT_TRUE(EngineState.CalcErrorState.ErrorFlag);
    EXPECT_EQ(EngineState.CalcErrorState.ErrorPosition, 3);
    EXPECT_EQ(EngineState.UserVariables.Count(), 0u);
}

TEST_F(InputCharacters, ABlankBeforeAForeignCharacterCountsInTheErrorPosition)
{
    MessageDlgScript boxes;
    StartShown();
    Edit1()->setFocus();
    TypeText(Edit1(), QStringLiteral("1 + 2 * \u03C0"));
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(Edit2()->text(), QStringLiteral("Syntax error: position 9"));
    EXPECT_EQ(Edit1()->selectedText(), QStringLiteral("\u03C0"));
}

TEST_F(InputCharacters, TheVariablesPageKeepsAndMarksWhatTheEngineCannotRead)
{
    MessageDlgScript boxes;
    StartShown();
    ClickTab(4);
    auto *x = Find<QLineEdit>("edXVar");
    x->setFocus();
    TypeText(x, QStringLiteral("2*\u03C0"));
    QTest::mouseClick(Find<QPushButton>("bbXeval"), Qt::LeftButton);
    EXPECT_EQ(Find<QLabel>("lbError")->text(), QStringLiteral("Syntax error: position 3"));
    EXPECT_EQ(x->selectedText(), QStringLiteral("\u03C0"));
    // "Calculate All" keeps the row's characters, and so does coming back.
    QTest::mouseClick(Find<QPushButton>("BitBtn3"), Qt::LeftButton);
    ClickTab(0);
    ClickTab(4);
    EXPECT_EQ(x->text(), QStringLiteral("2*\u03C0"));

    // A long expression is calculated whole, a look-alike as what it looks like.
    auto *y = Find<QLineEdit>("edYvar");
    y->setText(Sum(20001));
    QTest::mouseClick(Find<QPushButton>("bbYeval"), Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>("edYval")->text(), QStringLiteral("2.0001E+4"));
    EXPECT_EQ(EngineState.PredefinedVariables[2].Value, 20001.0L);
    auto *z = Find<QLineEdit>("edZvar");
    z->setFocus();
    TypeText(z, Minus);
    QTest::keyClick(z, Qt::Key_Return);
    EXPECT_EQ(Find<QLineEdit>("edZval")->text(), QStringLiteral("8.0E+0"));
}

TEST_F(InputCharacters, UserVariablesTakeLongAndLookAlikeValues)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    ClickTab(5);
    struct Case
    {
        QString value;
        long double expected;
    };
    for (const Case &c : {Case{Sum(20001), 20001.0L}, Case{Times, 6.0L}}) {
        auto *name = Find<QLineEdit>("edName");
        name->setText(QStringLiteral("v"));
        Find<QLineEdit>("edValue")->setText(c.value);
        QTest::mouseClick(Find<QPushButton>("btAdd"), Qt::LeftButton);
        const UserVariable *v = EngineState.UserVariables.FindByName("v");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Value, c.expected);
    }
    Find<QLineEdit>("edValue")->setText(Pi);
    QTest::mouseClick(Find<QPushButton>("btAdd"), Qt::LeftButton);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("Syntax error: position 1"));
}

TEST_F(InputCharacters, AUserFunctionThatCannotKeepACharacterIsRefusedWithAWord)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    ClickTab(6);
    Find<QLineEdit>("edFuncName")->setText(QStringLiteral("f(x)"));
    Find<QLineEdit>("edFuncExpres")->setText(QStringLiteral("x^2 ;area of a circle over \u03C0"));
    QTest::mouseClick(Find<QPushButton>("bbAddFunc"), Qt::LeftButton);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].type, mtWarning);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("Invalid user function f(x) = x^2 ;area of a circle over \u03C0\n"
                                               "The character \"\u03C0\" cannot be kept in a user function."));
    EXPECT_EQ(EngineState.UserFunctions.Count(), 0u);
    EXPECT_EQ(Find<TTextListBox>("lbFuncs")->count(), 0);
    // A look-alike in the body reads as what it looks like.
    Find<QLineEdit>("edFuncExpres")->setText(QStringLiteral("x\u22121"));
    QTest::mouseClick(Find<QPushButton>("bbAddFunc"), Qt::LeftButton);
    ASSERT_EQ(EngineState.UserFunctions.Count(), 1u);
    ClickTab(0);
    Enter(QStringLiteral("f(5)"));
    EXPECT_EQ(Edit2()->text(), QStringLiteral("4.0E+0"));
}

TEST_F(InputCharacters, TheExpressionDialogReadsLookAlikesAndRefusesTheRest)
{
    MessageDlgScript boxes;
    Start();
    TfmMult dialog;
    RunModalScript modal;
    auto typeAndOk = [](const QString &text) {
        return [text](QDialog &d) {
            auto *edit = d.findChild<QLineEdit *>(QStringLiteral("Edit1"));
            edit->selectAll();
            TypeText(edit, text);
            return mrOk;
        };
    };
    modal.then(typeAndOk(QStringLiteral("\u03C0"))).then(typeAndOk(Times));
    long double r = 0;
    ASSERT_TRUE(dialog.AskScale(r));
    EXPECT_EQ(r, 6.0L); // the first answer was refused: the dialog came again
    EXPECT_EQ(modal.pending(), 0);
}
