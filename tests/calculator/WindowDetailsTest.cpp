// Small things a newcomer meets: window buttons, dialog labels, radio rows.

#include "CalcWindowFixture.h"

#include <QDialog>

#include "platform/RunModal.h"

TEST_F(CalcWindowTest, TheFixedSizeMainWindowOffersNoMaximizeButton)
{
    StartShown();
    const Qt::WindowFlags flags = Calc->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(Calc->minimumSize(), Calc->maximumSize());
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
