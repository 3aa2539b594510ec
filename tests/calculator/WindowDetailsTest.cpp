// Small things a newcomer meets: window buttons, dialog labels, radio rows.

#include "CalcWindowFixture.h"

#include <QDialog>
#include <QWindow>

#include "platform/RunModal.h"
#include "platform/UpDown.h"

TEST_F(CalcWindowTest, TheFixedSizeMainWindowOffersNoMaximizeButton)
{
    StartShown();
    const Qt::WindowFlags flags = Calc->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(Calc->minimumSize(), Calc->maximumSize());
    // What the window system is handed: the native window's own flags (the
    // window manager reads them as its decorations) and a fixed size.
    QWindow *native = Calc->windowHandle();
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->flags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(native->flags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(native->minimumSize(), native->maximumSize());
    // The font-size buttons resize the window: still fixed, still no maximize.
    QTest::mouseClick(Find<TUpDown>("SpinButton1")->UpButton(), Qt::LeftButton);
    EXPECT_EQ(native->minimumSize(), native->maximumSize());
    EXPECT_EQ(native->minimumSize(), Calc->size());
    EXPECT_FALSE(native->flags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(CalcWindowTest, TheSetVariableDialogLabelReadsTheSameBeforeAndAfterAnError)
{
    StartShown();
    RunModalScript modal;
    QStringList captions;
    modal.then([&captions](QDialog &dialog) {
        captions << dialog.findChild<QLabel *>(QStringLiteral("lbExpCaption"))->text();
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("2*(3"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
        captions << dialog.findChild<QLabel *>(QStringLiteral("lbExpCaption"))->text();
        // The error mark shows in the dialog's edit as in the input line.
        EXPECT_TRUE(edit->hasSelectedText());
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("CancelBtn")), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(Find<QPushButton>("btX"), Qt::LeftButton);
    // (The letter's own label stands before it.)
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Expession"), QStringLiteral("Expession")}));
}

// An error wider than the dialog's value line (a user function's names the
// error inside it) reads from its start, as the result line's does.
TEST_F(CalcWindowTest, TheSetVariableDialogsValueLineReadsFromItsStart)
{
    StartShown();
    ASSERT_TRUE(EngineState.UserFunctions.AddDefinition("f(x)=ln(x)"));
    RunModalScript modal;
    modal.then([](QDialog &dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("f(-1)"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
        auto *value = dialog.findChild<QLineEdit *>(QStringLiteral("Edit2"));
        EXPECT_TRUE(value->text().startsWith(QStringLiteral("User Function Error"))) << value->text().toStdString();
        const QRect inside = value->contentsRect();
        EXPECT_GT(value->fontMetrics().horizontalAdvance(value->text()), inside.width());
        // The character at the left edge: the line scrolls as it paints.
        value->repaint();
        EXPECT_EQ(value->cursorPositionAt(QPoint(inside.left() + 1, inside.center().y())), 0);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("CancelBtn")), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(Find<QPushButton>("btX"), Qt::LeftButton);
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("SetVar")});
}

TEST_F(CalcWindowTest, ARadioItemTakesAClickAnywhereOnItsRow)
{
    MessageDlgScript boxes;
    StartShown();
    struct Case
    {
        const char *group;
        int item;
    };
    for (const Case &c : {Case{"rgNotation", 2}, Case{"frgAngle", 0}, Case{"rgNotation", 0}}) {
        TTrGroupButton *button = Group(c.group)->Button(c.item);
        // Right of a short caption, where the row is empty.
        const QPoint beside(button->width() - 3, button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, beside);
        EXPECT_EQ(Group(c.group)->ItemIndex(), c.item) << c.group << " " << c.item;
    }
}
