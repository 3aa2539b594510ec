/*
 * Exercises the integer and real edit validators through a real QLineEdit, where typed keys,
 * setText and SetValue all pass through the validator. The validator refuses characters that break
 * the number's shape, restores the last valid text and caret, colours the base when the value is
 * out of range, and forwards each accepted change to the window's handler. The fixtures create the
 * validator after the edit exists, then show and focus the form so key clicks reach the edit. The
 * free tests build validators over text already in an edit, and the last test checks the plain
 * readers the values rest on.
 */
#include "calculator/Validates.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Out-of-range marking is read back from the palette's Base role, the role the tests below compare
// with OutOfRangeColor.
QColor baseColor(const QLineEdit &edit)
{
    return edit.palette().color(QPalette::Base);
}

// An edit with an integer validator of range 1 to 100 and a handler that
// counts its calls, as a window hands it over.
struct IntField : ::testing::Test
{
    QWidget form;
    QLineEdit *edit = new QLineEdit(&form);
    int handled = 0;
    std::unique_ptr<Validates::TIntValidate> validator;

    void SetUp() override
    {
        edit->setObjectName(QStringLiteral("edARows"));
        // The arguments are minimum, name, parent, edit, maximum, handler; with the empty name,
        // Name() comes from the edit's object name set just above.
        validator = std::make_unique<Validates::TIntValidate>(1, QString(), &form, edit, 100, [this] { ++handled; });
        // Showing the form and focusing the edit lets QTest key clicks reach it.
        form.show();
        edit->setFocus();
    }
};

struct RealField : ::testing::Test
{
    QWidget form;
    QLineEdit *edit = new QLineEdit(&form);
    int handled = 0;
    std::unique_ptr<Validates::TRealValidate> validator;

    void SetUp() override
    {
        // This constructor takes the edit first and the name second, then the maximum 10 before
        // the minimum -1, so 12 is out of range while 1 is inside.
        validator = std::make_unique<Validates::TRealValidate>(edit, QStringLiteral("edS1"), &form, 10.0L, -1.0L,
                                                               [this] { ++handled; });
        form.show();
        edit->setFocus();
    }
};

} // namespace

TEST_F(IntField, TypedLetterIsRefusedAndTheCaretStaysBehindTheAcceptedText)
{
    // '1' is accepted and 'a' refused; the text falls back to the last valid text with the caret
    // after it.
    QTest::keyClicks(edit, QStringLiteral("1a"));
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(validator->LastValidText(), QStringLiteral("1"));
    // One change per key reached the window, the restored text none more.
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(validator->Name(), QStringLiteral("edARows"));
}

TEST_F(IntField, LoneSignsAndSignsAfterDigits)
{
    // A lone minus is kept as the start of a number although the range is 1..100; a lone plus is
    // dropped, and a minus after a digit is refused with the caret left at 1.
    QTest::keyClicks(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("-")); // 0 is outside 1..100: kept
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("+"));
    EXPECT_EQ(edit->text(), QString());
    QTest::keyClicks(edit, QStringLiteral("5-"));
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    EXPECT_EQ(edit->cursorPosition(), 1);
}

TEST_F(IntField, OutOfRangeColoursRedWithoutMessageAndBack)
{
    const QColor normal = baseColor(*edit);
    // Both sides of the range, 0 below and 101 above, colour the base and make IsValid false, so
    // setText is checked like typing.
    for (const char *text : {"0", "101"}) {
        edit->setText(QString::fromLatin1(text));
        EXPECT_EQ(baseColor(*edit), Validates::OutOfRangeColor()) << text;
        EXPECT_FALSE(validator->IsValid()) << text;
    }
    edit->setText(QStringLiteral("50"));
    EXPECT_EQ(baseColor(*edit), normal);
    EXPECT_TRUE(validator->IsValid());
    EXPECT_EQ(validator->GetValue(), 50);
}

TEST_F(IntField, SetValueShowsOnlyValuesInRange)
{
    validator->SetValue(7);
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    // 500 lies outside 1..100, so the text stays 7; GetValue reads the text, not the last
    // requested value.
    validator->SetValue(500);
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_EQ(validator->GetValue(), 7); // read back from the text
}

TEST(IntValidate, CreationRemembersTheReadablePartAndBoundsFollowEachOther)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("12a3"));
    // Created with minimum 5 and maximum 3, the maximum wins and pulls the minimum down to 3; 'a'
    // is dropped only from the remembered valid text, while the edit keeps '12a3'.
    Validates::TIntValidate v(5, QStringLiteral("rows"), nullptr, &edit, 3);
    EXPECT_EQ(v.Min(), 3); // the maximum below the minimum moved it
    EXPECT_EQ(v.Max(), 3);
    EXPECT_EQ(v.LastValidText(), QStringLiteral("123"));
    EXPECT_EQ(edit.text(), QStringLiteral("12a3"));
    // Raising the minimum above the maximum 3 pushes the maximum up to 10 as well.
    v.SetMin(10);
    EXPECT_EQ(v.Max(), 10);
}

TEST_F(RealField, AcceptsNumberShapesWhileTyping)
{
    // Partial shapes with an exponent or a leading point are kept whole while typing, and '-.5'
    // reads as -0.5.
    for (const char *text : {"1.5e-3", "-.5"}) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        EXPECT_EQ(edit->text(), QString::fromLatin1(text));
    }
    EXPECT_EQ(validator->GetValue(), -0.5L);
}

TEST_F(RealField, RefusesSecondPointAndSecondExponentAtTheirPlace)
{
    struct Case { const char *typed; const char *kept; };
    // Typing continues after a refused key: in '1.5.2' the second point is dropped but the final 2
    // still lands, giving '1.52'.
    for (const Case c : {Case{"1.5.2", "1.52"}, Case{"1e5e", "1e5"}, Case{"2x", "2"}}) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    // Both calls return 4, because the second point and the second e are each the fourth
    // character.
    EXPECT_EQ(validator->FirstBadChar(QStringLiteral("1.5.2")), 4);
    EXPECT_EQ(validator->FirstBadChar(QStringLiteral("1e5e")), 4);
}

TEST_F(RealField, DeletingNeverRestoresAndColoursFollowTheRange)
{
    const QColor normal = baseColor(*edit);
    edit->setText(QStringLiteral("12"));
    EXPECT_EQ(baseColor(*edit), Validates::OutOfRangeColor());
    EXPECT_FALSE(validator->IsValid());
    edit->setCursorPosition(2);
    // Backspace shrinks 12 to 1, which is inside -1..10, so the normal base colour returns.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    EXPECT_EQ(baseColor(*edit), normal);
    // A shrunk text is not checked character by character.
    edit->setText(QStringLiteral("1..")); // grew: refused at the second point
    // A refused setText falls back to the last valid text '1' as a whole rather than keeping '1.'.
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
}

TEST(RealValidate, CreationEmptiesAnUnreadableTextAndKeepsTheWindowHandlerOut)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("abc"));
    int handled = 0;
    // Bounds beyond double's range need long double; creating over 'abc' empties the edit without
    // calling the handler, while each of the three later setText calls reaches it.
    Validates::TRealValidate v(&edit, QString(), nullptr, 1e4000L, -1e-4000L, [&] { ++handled; });
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(handled, 0);
    edit.setText(QStringLiteral("0"));
    EXPECT_TRUE(v.IsValid()); // the tiny negative minimum lets 0 pass
    edit.setText(QStringLiteral("-1e-300"));
    EXPECT_FALSE(v.IsValid());
    edit.setText(QStringLiteral("1e3000"));
    EXPECT_TRUE(v.IsValid()); // 10-byte range
    EXPECT_EQ(handled, 3);
    // Lowering the maximum below the minimum pulls the minimum down to -5.
    v.SetMax(-5);
    EXPECT_EQ(v.Min(), -5);
}

TEST(ValidatesRead, ReadsWholeNumbersOnly)
{
    // ReadReal accepts signs, a signed exponent and a trailing point, and refuses a lone sign or
    // point, a bare exponent, inf, nan, hex, trailing space and a comma decimal; ReadInt accepts
    // the full 32-bit range and refuses one past it.
    EXPECT_EQ(Validates::ReadReal(QStringLiteral("+2.5E+2")), 250.0L);
    EXPECT_EQ(Validates::ReadReal(QStringLiteral("5.")), 5.0L);
    for (const char *bad : {"", "-", ".", "1e", "inf", "nan", "0x10", "1 ", "1,5"})
        EXPECT_FALSE(Validates::ReadReal(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(Validates::ReadInt(QStringLiteral("-2147483648")), INT32_MIN);
    EXPECT_FALSE(Validates::ReadInt(QStringLiteral("2147483648")));
}
