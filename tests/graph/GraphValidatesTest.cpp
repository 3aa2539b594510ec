/*
 * Tests the integer and real validators of the graph's edit fields, first through their pure
 * character filters and readers, then through validators built on a QLineEdit inside a fixture
 * form. The fixture scripts every message box to answer OK and counts beeps from the start of each
 * test. Each test can then check the box texts, the beeps since it began and where focus went.
 * Typing is simulated by connecting the edit's textChanged signal to CheckChars, so every insert
 * either becomes LastValidText or is undone. ValueInRange is checked to read a value without
 * beeps, boxes, focus changes or a change to Value.
 */
#include "graph/GraphUtils.h"
#include "graph/GraphValidates.h"
#include "platform/Beep.h"
#include "platform/MessageDlg.h"
#include "QtPrinters.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using GraphValidates::TIntValidate;
using GraphValidates::TRealValidate;

namespace {

// A form with one edit wired as the owners wire it: the edit's change
// signal runs the validator's character check.
class ValidateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The form owns the edit and deletes it; the focus checks compare form.focusWidget()
        // against this pointer.
        edit = new QLineEdit(&form);
        // A validator built without a field name takes this object name as FieldName, as
        // IntegerStartTextDropsBadCharacters checks.
        edit->setObjectName("edXMin");
        // With every box answered OK, a failing Validate returns at once instead of waiting for a
        // user.
        boxes.answerAlways(mrOk);
        // BeepCount is a running total, so beeps() subtracts the count taken here to leave only
        // this test's beeps.
        beepsAtStart = BeepCount();
    }

    // The texts of the boxes shown, each checked to be an error box with OK.
    QStringList messages() const
    {
        for (const auto &asked : boxes.asked()) {
            EXPECT_EQ(asked.type, mtError);
            EXPECT_EQ(asked.buttons, TMsgDlgButtons{mbOK});
        }
        return boxes.texts();
    }
    int beeps() const { return BeepCount() - beepsAtStart; }

    template <typename V>
    void wire(V &validator)
    {
        // The lambda holds the validator by reference, so the validator must outlive every later
        // change to the edit's text.
        QObject::connect(edit, &QLineEdit::textChanged, [&validator] { validator.CheckChars(); });
    }

    // Types one character at the caret, as the user would.
    void type(const QString &c)
    {
        // insert replaces any selection first, which RealTypingIsFiltered relies on when it
        // replaces a whole selected text.
        edit->insert(c);
    }

    QWidget form;
    QLineEdit *edit = nullptr;
    MessageDlgScript boxes;
    int beepsAtStart = 0;
};

} // namespace

// FirstBadIntChar gives the 1-based position of the first character that cannot belong to an
// integer, or 0. A sign passes only in first place, so "5-" gives 2 and "--" gives 2. A lone "-"
// passes because only the characters are checked, and a leading space fails at 1.
TEST(GraphValidatesChars, IntegerFilter)
{
    struct Case
    {
        const char *text;
        int expected;
    } cases[] = {{"", 0}, {"-", 0}, {"+", 0}, {"-12", 0}, {"12", 0}, {"12a", 3},
                 {"5-", 2}, {"1-2", 2}, {"--", 2}, {"a", 1}, {" 1", 1}};
    for (const Case &c : cases)
        EXPECT_EQ(GraphValidates::FirstBadIntChar(c.text), c.expected) << c.text;
}

// Any prefix that can still grow into a number passes, such as "1e", "3." or "+.". A second dot
// fails ("1.5.2" at 4), a second exponent fails ("1e5e" at 4), and a sign fails except first or
// right after the exponent ("1.-5" at 3, "1e5-" at 4). A comma is no decimal mark, so "1,5" fails
// at 2.
TEST(GraphValidatesChars, RealFilter)
{
    struct Case
    {
        const char *text;
        int expected;
    } cases[] = {{"", 0},      {"12.5e-3", 0}, {"-.5", 0},   {"1e", 0},    {"3.", 0},   {"1e5", 0},
                 {"1.5.2", 4}, {"1e5e", 4},    {"1.-5", 3},  {"1.5x", 4},  {"x", 1},    {"1e5-", 4},
                 {"-1.2E+07", 0}, {"1,5", 2}, {"+.", 0},    {"1-", 2}};
    for (const Case &c : cases)
        EXPECT_EQ(GraphValidates::FirstBadRealChar(c.text), c.expected) << c.text;
}

// ReadInt returns 0 on success, otherwise a 1-based error position. "12a" gives 3, a lone "-"
// gives 2, one past its end, and "" gives 1. One past the int32 maximum gives 10, the position of
// its last digit.
TEST(GraphValidatesChars, Reading)
{
    int32_t v = 0;
    EXPECT_EQ(GraphValidates::ReadInt("-42", v), 0);
    EXPECT_EQ(v, -42);
    EXPECT_EQ(GraphValidates::ReadInt("12a", v), 3);
    EXPECT_EQ(GraphValidates::ReadInt("-", v), 2);
    EXPECT_EQ(GraphValidates::ReadInt("", v), 1);
    // The expected value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int.
    EXPECT_EQ(GraphValidates::ReadInt("-2147483648", v), 0);
    EXPECT_EQ(v, -2147483647 - 1);
    EXPECT_EQ(GraphValidates::ReadInt("2147483648", v), 10);
    double d = 0;
    // ReadReal needs a complete number, so "1e" fails here although the character filter passes
    // it. A leading space is accepted, but a tab, a trailing blank, an overflow such as "1e999"
    // and "inf" all fail.
    EXPECT_TRUE(GraphValidates::ReadReal("1e5", d));
    EXPECT_EQ(d, 1e5);
    EXPECT_TRUE(GraphValidates::ReadReal("3.", d));
    EXPECT_TRUE(GraphValidates::ReadReal("-.5", d));
    EXPECT_EQ(d, -0.5);
    // The scientific spelling of the plotting library reads back.
    EXPECT_TRUE(GraphValidates::ReadReal(" -1.5E+0003", d));
    EXPECT_EQ(d, -1500);
    for (const char *bad : {"", "1e", "-", ".", "1,5", "1e999", "inf", "1 ", "1.5x", "\t1", "1\t"})
        EXPECT_FALSE(GraphValidates::ReadReal(bad, d)) << bad;
}

// Characters go until the rest reads. The eleven nines lose digits down to nine, because ten nines
// already exceed the int32 maximum. A lone sign goes entirely.
TEST(GraphValidatesChars, DroppingUnreadableIntCharsAlwaysEnds)
{
    struct Case
    {
        const char *text;
        const char *kept;
    };
    for (const Case &c : {Case{"12a3", "123"}, Case{"-", ""}, Case{"+", ""}, Case{"--5", "-5"}, Case{"5-", "5"},
                          Case{"99999999999", "999999999"}, Case{"-2147483648", "-2147483648"}, Case{"", ""}})
        EXPECT_EQ(GraphValidates::DropUnreadableIntChars(QString::fromLatin1(c.text)), QString::fromLatin1(c.kept))
            << c.text;
}

// The constructor drops unreadable characters from the edit's text into LastValidText but leaves
// the edit itself untouched.
TEST_F(ValidateTest, IntegerStartTextDropsBadCharacters)
{
    edit->setText("12a");
    TIntValidate v(0, 1000, edit, &form);
    EXPECT_EQ(v.LastValidText, "12");
    EXPECT_EQ(edit->text(), "12a"); // the edit itself is not changed
    EXPECT_EQ(v.FieldName, "edXMin");

    // A lone sign fails behind its end: the last character goes, no endless loop.
    for (const char *text : {"-", "+", "--", "a-"}) {
        edit->setText(text);
        // "a-" loses the "a", and the lone "-" left behind still fails, so it goes too and nothing
        // is left.
        TIntValidate w(0, 10, edit, &form, "Steps");
        EXPECT_TRUE(w.LastValidText.isEmpty()) << text;
    }
    edit->setText("4x2");
    TIntValidate x(0, 100, edit, &form);
    EXPECT_EQ(x.LastValidText, "42");
    // StartValue comes from the edit's own text, so it stays 0 even though the filtered "42" would
    // read.
    EXPECT_EQ(x.StartValue, 0); // "4x2" does not read
}

TEST_F(ValidateTest, IntegerTypingIsFiltered)
{
    edit->setText("12");
    TIntValidate v(0, 1000, edit, &form);
    wire(v);
    edit->setCursorPosition(2);
    // "12x" fails the filter, so CheckChars restores "12" and puts the caret back where it was.
    type("x");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(edit->cursorPosition(), 2);
    type("3");
    EXPECT_EQ(edit->text(), "123");
    EXPECT_EQ(v.LastValidText, "123");
    edit->setCursorPosition(1);
    // "1-23" is rejected and the caret returns to 1, the position it had before the insert.
    type("-"); // a sign inside the number
    EXPECT_EQ(edit->text(), "123");
    EXPECT_EQ(edit->cursorPosition(), 1);
}

TEST_F(ValidateTest, IntegerValidateShowsTheRangeMessage)
{
    TIntValidate v(0, 1000, edit, &form, "Steps");
    edit->setText("-");
    EXPECT_FALSE(v.Validate());
    edit->setText("");
    EXPECT_FALSE(v.Validate());
    edit->setText("1001");
    EXPECT_FALSE(v.Validate());
    // Each failure shows the same range box: an integer range is written as "[min..max]", and each
    // failure also focuses the edit.
    EXPECT_EQ(messages(), QStringList(3, "Steps must be in the range [0..1000]"));
    EXPECT_EQ(form.focusWidget(), edit);
    edit->setText("1000");
    EXPECT_TRUE(v.Validate());
    EXPECT_EQ(v.Value, 1000);
    EXPECT_EQ(v.GetValue(), 1000);
    edit->setText("abc");
    EXPECT_EQ(v.GetValue(), 1000); // the last value read stays

    // Minimum -5 above maximum -10: the maximum pulls the minimum down with it, leaving -10..-10,
    // so "0" is out of range.
    v.SetRange(-5, -10);
    EXPECT_EQ(v.Min(), -10);
    EXPECT_EQ(v.Max(), -10);
    edit->setText("0");
    // The silent check shows no box, so the count stays at three, and the beeps since SetUp total
    // two.
    EXPECT_FALSE(v.ValidateSilent());
    EXPECT_EQ(beeps(), 2);
    EXPECT_EQ(messages().size(), 3);
}

// Moving one bound past the other drags the other along: SetMin(5) on 0..3 gives 5..5, then
// SetMax(1) gives 1..1.
TEST_F(ValidateTest, BoundsNeverCross)
{
    TIntValidate v(0, 3, edit, &form);
    v.SetMin(5);
    EXPECT_EQ(v.Min(), 5);
    EXPECT_EQ(v.Max(), 5);
    v.SetMax(1);
    EXPECT_EQ(v.Min(), 1);
    // TRealValidate takes the edit before the bounds, unlike TIntValidate.
    TRealValidate r(edit, 0, 3, &form);
    r.SetMin(5);
    EXPECT_EQ(r.Max(), 5);
    r.SetMax(-1);
    EXPECT_EQ(r.Min(), -1);
}

TEST_F(ValidateTest, RealStartEmptiesAnUnreadableEdit)
{
    edit->setText("2.5");
    TRealValidate good(edit, 0, 10, &form, "X");
    EXPECT_EQ(good.LastValidText, "2.5");
    EXPECT_EQ(good.StartValue, 2.5);
    edit->setText("2,5");
    TRealValidate bad(edit, 0, 10, &form, "X");
    // Unlike the integer validator, the real one empties an unreadable edit in its constructor.
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(bad.LastValidText.isEmpty());
}

// A text made only by deleting characters from the last valid one is kept even when it fails the
// filter. Any other change that fails is undone.
TEST_F(ValidateTest, RealTypingIsFilteredExceptWhereCharactersAreDeleted)
{
    TRealValidate v(edit, -100, 1e6, &form);
    wire(v);
    for (const char *c : {"1", "e", "5"})
        type(c);
    EXPECT_EQ(edit->text(), "1e5");
    EXPECT_EQ(v.Value, 1e5);
    // A second exponent fails, so the text is restored and the caret stays at 3, the end.
    type("e");
    EXPECT_EQ(edit->text(), "1e5");
    EXPECT_EQ(edit->cursorPosition(), 3);
    edit->setCursorPosition(1);
    type(".");
    EXPECT_EQ(edit->text(), "1.e5");
    edit->setText("1.e"); // deleting is never rejected
    EXPECT_EQ(v.LastValidText, "1.e");
    edit->setText("1.2.");
    EXPECT_EQ(edit->text(), "1.e"); // grew and is bad: restored
    // "e" cannot start a number but comes from "1.e" by deletion, so it stays.
    edit->setText("e");
    EXPECT_EQ(edit->text(), "e"); // a run deleted
    edit->setText("12");
    edit->selectAll();
    // "x" replacing the selected "12" is shorter but is not a pure deletion, so the failing result
    // is undone.
    type("x"); // the selection replaced by something shorter
    EXPECT_EQ(edit->text(), "12");
}

TEST_F(ValidateTest, RealValidateMessagesAndEmptyField)
{
    TRealValidate v(edit, -5, 100, &form, "X min");
    edit->setText("");
    EXPECT_FALSE(v.Validate());
    // An empty real field fails without a box but still takes the focus.
    EXPECT_TRUE(messages().isEmpty()); // no message for an empty field
    EXPECT_EQ(form.focusWidget(), edit);
    edit->setText("100.5");
    EXPECT_FALSE(v.Validate());
    edit->setText("-");
    EXPECT_FALSE(v.Validate());
    // A real range is written with one decimal and a spaced ellipsis.
    EXPECT_EQ(messages(), QStringList(2, "X min must be in the range [-5.0 ... 100.0]"));
    edit->setText("-5");
    EXPECT_TRUE(v.Validate());
    EXPECT_EQ(v.GetValue(), -5);
    edit->setText("1e300");
    EXPECT_FALSE(v.ValidateSilent());
    EXPECT_EQ(beeps(), 2);

    TRealValidate tiny(edit, 0.5, 1e10, &form, "Y");
    edit->setText("0");
    EXPECT_FALSE(tiny.Validate());
    // The large bound is shown in exponent form while 0.5 stays plain.
    EXPECT_EQ(messages().last(), "Y must be in the range [0.5 ... 1.0E+10]");
}

// The quiet reading the dialogs apply a complete value by: a number only
// when the whole text reads and lies within the closed range, with no beep,
// no message, no focus and the validator's Value as it was.
TEST_F(ValidateTest, ValueInRangeReadsQuietly)
{
    QLineEdit other(&form);
    other.setFocus();
    TIntValidate steps(-3, 10, edit, &form, "Steps");
    TRealValidate real(edit, -0.5, 2.5, &form, "X");
    // Preset values let the test confirm that ValueInRange never writes Value.
    steps.Value = 7;
    real.Value = 1.25;
    // nullopt means no number. The integer validator refuses "2.5" and "1e0", which the real one
    // reads, and both refuse values just past their bounds.
    const struct
    {
        const char *text;
        std::optional<int32_t> integer;
        std::optional<double> number;
    } cases[] = {
        {"-3", -3, std::nullopt}, {"10", 10, std::nullopt}, {"11", std::nullopt, std::nullopt},
        {"0", 0, 0.0},            {"2.5", std::nullopt, 2.5}, {"-0.5", std::nullopt, -0.5},
        {"2.6", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt}, {"-", std::nullopt, std::nullopt},
        {"1e0", std::nullopt, 1.0}, {"1x", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        edit->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(steps.ValueInRange(), c.integer) << c.text;
        EXPECT_EQ(real.ValueInRange(), c.number) << c.text;
    }
    EXPECT_EQ(steps.Value, 7);
    EXPECT_EQ(real.Value, 1.25);
    EXPECT_EQ(beeps(), 0);
    EXPECT_TRUE(messages().isEmpty());
    // Focus is still on the other edit, so ValueInRange moved none.
    EXPECT_EQ(form.focusWidget(), &other);
}

// A failing Validate on a disabled edit leaves the focus where it was.
TEST_F(ValidateTest, DisabledEditIsNotFocused)
{
    QLineEdit other(&form);
    other.setFocus();
    edit->setEnabled(false);
    TIntValidate v(1, 2, edit, &form);
    edit->setText("7");
    EXPECT_FALSE(v.Validate());
    EXPECT_EQ(form.focusWidget(), &other);
}
