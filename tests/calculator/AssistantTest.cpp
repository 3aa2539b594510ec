#include "CalcWindowFixture.h"

namespace {

struct TCaretCase
{
    const char *typed;
    int caret;
    const char *shown; // the strip's caption; null: keeps the one before
};

} // namespace

class AssistantTest : public CalcWindowTest
{
protected:
    // Types the text into the emptied input line, walks the caret to its
    // place as a user would and lets the assistant's tick come.
    QString ShownAt(const QString &typed, int caret)
    {
        Edit1()->clear();
        Edit1()->setFocus();
        QTest::keyClicks(Edit1(), typed);
        QTest::keyClick(Edit1(), Qt::Key_Home);
        for (int i = 0; i < caret; ++i)
            QTest::keyClick(Edit1(), Qt::Key_Right);
        WaitForAssistantTick();
        return Panel()->text();
    }

    void Check(const TCaretCase *first, const TCaretCase *last)
    {
        for (const TCaretCase *c = first; c != last; ++c) {
            const QString before = Panel()->text();
            const QString expected = c->shown ? QString::fromLatin1(c->shown) : before;
            EXPECT_EQ(ShownAt(QString::fromLatin1(c->typed), c->caret), expected) << c->typed << " at " << c->caret;
        }
    }

    QLabel *Panel() const { return Find<QLabel>("pnAssistant"); }

    MessageDlgScript Boxes;
};

TEST_F(AssistantTest, RealModeNamesEachKindOfNameAtTheCaret)
{
    StartShown();
    Group("frgAngle")->setItemIndex(1);
    const TCaretCase cases[] = {
        // A function name, the caret inside, after "(" or just before it.
        {"sinh(2)", 5, " Hiperbolic sine of (..) "},
        {"sinh(2)", 2, " Hiperbolic sine of (..) "},
        {"1+cosh(2)", 2, "  Hiperbolic cosine of () "},
        {"max(1,2,3)", 4, " Absolute maximum search of (..) "},
        // Capitals of the name characters.
        {"Jn(1,2)", 1, " Bessel function of the first kind J (..th,of ..) "},
        {"Ci(2)", 2, " Integral Cosine of (..) "},
        // Underscores of the conversions.
        {"ft_m(3)", 3, " Convert from feet to meters "},
        {"cm_bigl(3)", 1, " Convert from cubic meters to British imperial gallons "},
        // Names without parentheses.
        {"2*pi", 4, " ratio of a circle's circumference to its diameter "},
        {"random", 3, "  0.0 <= Random number <= 1.0 "},
        // The angle unit replaces %A.
        {"tan(1)", 1, " Tangent of (degree) "},
        // A name holding another: arcsin( holds sin( of code 1, which comes first.
        {"2*arcsin(x)", 5, " Sine of (degree) "},
        {"arccos(1)", 3, " Arc cosine (-1<=Value<=1) "},
        {"integral(0,1,x)", 9, " Numerical Integration of f(x). Syntax: Integral(Low, Up, f(x)) "},
        // A number, the constant e and an unknown word keep the hint.
        {"cos(1)+12", 8, nullptr},
        {"2*e", 3, nullptr},
        {"foo", 2, nullptr},
    };
    Check(std::begin(cases), std::end(cases));
    Group("frgAngle")->setItemIndex(0);
    EXPECT_EQ(ShownAt(QStringLiteral("sin(1)"), 4), QStringLiteral(" Sine of (radian) "));
    // An empty line shrinks the strip to nothing.
    QTest::keyClick(Edit1(), Qt::Key_End);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(Edit1(), Qt::Key_Backspace);
    WaitForAssistantTick();
    EXPECT_EQ(Panel()->text(), QString());
    EXPECT_EQ(Panel()->width(), 0);
}

TEST_F(AssistantTest, ComplexModeUsesItsOwnTable)
{
    StartShown();
    Calc->SetShowComplexMessage(false);
    Group("rgReal")->setItemIndex(1);
    const TCaretCase cases[] = {
        {"sin(1)", 4, " Complex Sine of (radian) "},
        {"arcsin(1)", 2, " Complex Sine of (radian) "},
        {"arcsinh(1)", 2, " Complex Inverse hiperbolic sine (..) "},
        {"sqrt(1)", 5, " Complex square root of (..) "},
        {"abs(1)", 4, " Absolute value "},
        {"sqr(1)", 4, " Complex Squared of (..) "},
        // erf( has no complex name: the hint stays.
        {"erf(1)", 4, nullptr},
        // L and G are no name characters: the caret in LnGamma( sees
        // "amma(", which names nothing.
        {"LnGamma(1)", 8, nullptr},
    };
    Check(std::begin(cases), std::end(cases));
    Edit1()->clear();
    QTest::mouseClick(Find<QToolButton>("sbLOG"), Qt::LeftButton);
    EXPECT_EQ(Panel()->text(), QStringLiteral(" Complex number of (..) "));
    QTest::mouseClick(Find<QToolButton>("sbGAMMA"), Qt::LeftButton);
    EXPECT_EQ(Panel()->text(), QStringLiteral(" Logarithm Gamma of (..) "));
}

TEST_F(AssistantTest, ButtonsExplainTheirFunctionOnlyWithTheAssistantOn)
{
    StartShown();
    Edit1()->clear();
    QTest::mouseClick(Find<QToolButton>("sbMean"), Qt::LeftButton);
    EXPECT_EQ(Panel()->text(), QStringLiteral(" Mean value from array (x1,x2,..xN) "));
    EXPECT_EQ(Calc->AssistantCode(), 38);
    Find<TZarvoCheckBox>("chAssistant")->setChecked(false);
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(Panel()->text(), QString());
    QTest::mouseClick(Find<QToolButton>("sbSx"), Qt::LeftButton);
    EXPECT_EQ(Panel()->text(), QString());
    EXPECT_EQ(ShownAt(QStringLiteral("max(1)"), 2), QString());
    Find<TZarvoCheckBox>("chAssistant")->setChecked(true);
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_EQ(ShownAt(QStringLiteral("max(1)"), 2), QStringLiteral(" Absolute maximum search of (..) "));
}
