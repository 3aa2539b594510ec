// The binding kit the dialogs share: when a typed number is taken, and what a dialog that fills its controls takes.
#include "plot/ControlBinding.h"

#include "graph/GraphTypes.h"
#include "platform/Beep.h"
#include "platform/CommonDialogScript.h"
#include "platform/MessageDlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using ControlBinding::TApplyRule;
using ControlBinding::TBinder;
using ControlBinding::TSetting;

namespace {

// A dialog of a few controls bound to settings of its own, its edit rule
// counting the changes it takes.
struct Dialog
{
    explicit Dialog(TApplyRule numbers)
        : binder(&window, filling, numbers, [this](const std::function<void()> &write) {
              if (filling)
                  return false;
              write();
              ++recorded;
              return true;
          })
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *control : std::initializer_list<QWidget *>{box, color, font, field, other})
            layout->addWidget(control);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Something to edit exactly while `there`.
    template <typename V>
    TSetting<V> Setting(V &value)
    {
        return ControlBinding::At<V>([this, &value] { return there ? &value : nullptr; });
    }

    QDialog window;
    QCheckBox *box = new QCheckBox(QStringLiteral("Visible"));
    QPushButton *color = new QPushButton(QStringLiteral("Color..."));
    QPushButton *font = new QPushButton(QStringLiteral("Font..."));
    QLineEdit *field = new QLineEdit;
    QLineEdit *other = new QLineEdit;
    bool filling = false;
    bool there = true;
    int recorded = 0;
    TBinder binder;
};

} // namespace

// Typing "1000" into a field of 0 to 1000, then "5000" beyond it; after
// each the value is complete (the chart editor commits it on Enter, the
// properties dialog has taken it already).
TEST(ControlBindingTest, TheApplyRuleSaysWhenATypedNumberIsWritten)
{
    const struct
    {
        TApplyRule rule;
        std::vector<int> typed;     // the values written while typing "1000"
        std::vector<int> completed; // and when it is complete
        bool beepsOutOfRange;
        bool toldOutOfRange;
    } cases[] = {
        {TApplyRule::EachChange, {1, 10, 100, 1000}, {}, true, false},
        {TApplyRule::WhenComplete, {}, {1000}, false, true},
    };
    for (const auto &k : cases) {
        MessageDlgScript boxes;
        boxes.answerAlways(mrOK);
        Dialog d(k.rule);
        std::vector<int> written;
        ControlBinding::TBoundField &bound = d.binder.Number(
            GraphValidates::TIntField{d.field, "Steps", 0, 1000},
            {[] { return std::optional<int>(0); }, [&written](const int &value) { written.push_back(value); }});
        d.binder.Show(bound);
        const auto complete = [&] { return k.rule == TApplyRule::EachChange || d.binder.Commit(bound); };
        d.field->setFocus();
        d.field->selectAll();
        QTest::keyClicks(d.field, QStringLiteral("1000"));
        EXPECT_EQ(written, k.typed);
        written.clear();
        EXPECT_TRUE(complete());
        EXPECT_EQ(written, k.completed);
        // A value already taken is not written again.
        written.clear();
        EXPECT_TRUE(complete());
        EXPECT_TRUE(written.empty());

        const int beeps = BeepCount();
        d.field->selectAll();
        QTest::keyClicks(d.field, QStringLiteral("5000"));
        EXPECT_EQ(BeepCount() > beeps, k.beepsOutOfRange);
        EXPECT_EQ(complete(), !k.toldOutOfRange);
        EXPECT_EQ(boxes.texts().size(), k.toldOutOfRange ? 1 : 0);
        EXPECT_TRUE(d.field->hasFocus());
        EXPECT_EQ(std::count(written.begin(), written.end(), 5000), 0);
    }
}

// While the dialog fills its controls, or with nothing to edit, a check box
// writes nothing and a colour or font button asks nothing (its answer could
// only be dropped); a filled number is what a refused character brings back.
TEST(ControlBindingTest, NothingIsAskedOrWrittenWhileTheDialogFillsOrWithNothingToEdit)
{
    Dialog d(TApplyRule::EachChange);
    bool visible = false;
    TColor color = clRed;
    TCanvasFont font;
    double width = 1;
    int refilled = 0;
    d.binder.Check(d.box, d.Setting(visible), [&refilled] { ++refilled; });
    d.binder.Color(d.color, d.Setting(color));
    d.binder.Font(d.font, d.Setting(font));
    d.binder.Number(GraphValidates::TRealField{d.field, "Width", 0, 10}, d.Setting(width));
    CommonDialogScript dialogs;
    dialogs.chooseColor(clBlue).chooseFont(QFont(QStringLiteral("Arial"), 20));

    for (const bool filling : {true, false}) {
        // Filling with something to edit, then not filling with nothing.
        d.filling = filling;
        d.there = filling;
        d.box->setChecked(!d.box->isChecked());
        QTest::mouseClick(d.color, Qt::LeftButton);
        QTest::mouseClick(d.font, Qt::LeftButton);
        d.field->setText(QStringLiteral("2.5"));
    }
    EXPECT_FALSE(visible);
    EXPECT_EQ(refilled, 0);
    EXPECT_EQ(d.recorded, 0);
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_EQ(width, 1);

    // Filled, then a letter typed after the filled value: the value stays.
    d.filling = true;
    d.there = true;
    d.field->setText(QStringLiteral("7"));
    d.filling = false;
    d.field->setFocus();
    QTest::keyClick(d.field, Qt::Key_End);
    QTest::keyClicks(d.field, QStringLiteral("x"));
    EXPECT_EQ(d.field->text(), QStringLiteral("7"));
    EXPECT_EQ(width, 7);

    // Then everything is taken, once each.
    d.recorded = 0;
    d.box->setChecked(!d.box->isChecked());
    QTest::mouseClick(d.color, Qt::LeftButton);
    QTest::mouseClick(d.font, Qt::LeftButton);
    EXPECT_EQ(visible, d.box->isChecked());
    EXPECT_EQ(refilled, 1);
    EXPECT_EQ(color, clBlue);
    EXPECT_EQ(font.Size, 20);
    EXPECT_EQ(d.recorded, 3);
    EXPECT_EQ(dialogs.asked(), QStringList({"color", "font"}));
}
