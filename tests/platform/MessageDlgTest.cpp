/*
 * Tests drive message boxes in two ways. MessageDlgScript feeds MessageDlg and ShowMessage queued
 * or standing answers and records each text, type and button set it is asked. CreateMessageDialog
 * builds a real box, whose title, icon, text format, captions and the answer that Enter, Escape or
 * closing gives are read back through MessageDialogAnswer. Scripts nest, and the innermost one
 * takes the questions while it lives. TellEachOnce drops repeats of a text that only informs, and
 * a box with no answer to give ends the process.
 */
#include "platform/MessageDlg.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MessageDlgScript, AnswersInOrderAndRecordsWhatWasAsked)
{
    MessageDlgScript script;
    // answer() returns the script, so answers chain; each question uses the next one in the order
    // they were queued.
    script.answer(mrYes).answer(mrCancel);
    EXPECT_EQ(MessageDlg("Do you realy wont break calculation?", mtWarning, {mbYes, mbNo}), mrYes);
    EXPECT_EQ(MessageDlg("Second", mtConfirmation, mbYesNoCancel), mrCancel);
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked()[0].text, QStringLiteral("Do you realy wont break calculation?"));
    EXPECT_EQ(script.asked()[0].type, mtWarning);
    // The buttons compare as a set: {mbYes, mbNo} was passed, and {mbNo, mbYes} is equal to it.
    EXPECT_EQ(script.asked()[0].buttons, (TMsgDlgButtons{mbNo, mbYes}));
    EXPECT_EQ(script.asked()[1].buttons, mbYesNoCancel);
    // pending() counts queued answers that are still unused; both have been used, so it is 0.
    EXPECT_EQ(script.pending(), 0);
}

TEST(MessageDlgScript, AnswerAlwaysAndNestedScripts)
{
    MessageDlgScript outer;
    outer.answerAlways(mrOk);
    {
        // While inner lives it answers and records everything, so outer sees nothing until inner
        // is destroyed at the closing brace.
        MessageDlgScript inner;
        inner.answer(mrNo);
        EXPECT_EQ(MessageDlg("inner", mtError, {mbOK}), mrNo);
        EXPECT_EQ(outer.asked().size(), 0);
    }
    ShowMessage("plain");
    EXPECT_EQ(MessageDlg("again", mtError, {mbOK}), mrOk);
    EXPECT_EQ(outer.texts(), (QStringList{"plain", "again"}));
    EXPECT_EQ(outer.asked()[0].type, mtCustom);
}

TEST(TellEachOnce, ATextThatOnlyTellsIsShownOnceWhileItLives)
{
    MessageDlgScript script;
    // Traced: the first /a takes mrOk, the repeated /a is dropped, /b takes mrOk, the two
    // questions take mrNo then mrYes, and the /a after the scope falls to the standing mrOk.
    script.answer(mrOk).answer(mrOk).answer(mrNo).answer(mrYes).answerAlways(mrOk);
    {
        const TellEachOnce once;
        MessageDlg("Cannot create file /a", mtError, {mbOK});
        MessageDlg("Cannot create file /a", mtError, {mbOK});
        MessageDlg("Cannot create file /b", mtError, {mbOK});
        // A question is asked each time: its answer may differ.
        EXPECT_EQ(MessageDlg("Replace it?", mtConfirmation, {mbYes, mbNo}), mrNo);
        EXPECT_EQ(MessageDlg("Replace it?", mtConfirmation, {mbYes, mbNo}), mrYes);
    }
    MessageDlg("Cannot create file /a", mtError, {mbOK});
    EXPECT_EQ(script.texts(), (QStringList{"Cannot create file /a", "Cannot create file /b", "Replace it?",
                                           "Replace it?", "Cannot create file /a"}));
}

TEST(MessageDlgDeathTest, AnUnscriptedBoxStopsTheRunInsteadOfWaiting)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first call has no script at all. The second has a script whose queue is empty and no
    // standing answer. Each death message must name the text.
    EXPECT_DEATH(MessageDlg("Nobody answers", mtError, {mbOK}), "no scripted answer.*Nobody answers");
    EXPECT_DEATH(
        {
            MessageDlgScript script;
            MessageDlg("Queue empty", mtWarning, {mbOK});
        },
        "Queue empty.*no answer left");
}

TEST(MessageDialogBox, TitlesAndIconsFollowTheType)
{
    struct Case
    {
        TMsgDlgType type;
        const char *title;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {mtWarning, "Warning", QMessageBox::Warning},
        {mtError, "Error", QMessageBox::Critical},
        {mtInformation, "Information", QMessageBox::Information},
        {mtConfirmation, "Confirm", QMessageBox::Question},
        {mtCustom, "Nolix", QMessageBox::NoIcon},
    };
    for (const Case &c : cases) {
        auto box = CreateMessageDialog("text <b>not bold</b>", c.type, {mbOK});
        EXPECT_EQ(box->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(box->icon(), c.icon);
        // With plain text, the <b> tags show as written instead of making bold text.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
    }
}

struct KeyCase
{
    TMsgDlgButtons buttons;
    Qt::Key key;
    TModalResult expected;
    const char *what;
};

class MessageDialogKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(MessageDialogKeys, DefaultAndEscapeButtons)
{
    const KeyCase &c = GetParam();
    auto box = CreateMessageDialog("question", mtConfirmation, c.buttons);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    QTest::keyClick(box.get(), c.key);
    (void)QTest::qWaitFor([&] { return !box->isVisible(); }, 10000);
    EXPECT_FALSE(box->isVisible()) << c.what;
    EXPECT_EQ(MessageDialogAnswer(*box), c.expected) << c.what;
}

// Escape gives No, or Cancel where there is one, and OK when OK is alone. Enter gives Yes, or OK
// when OK is present, even beside Yes.
INSTANTIATE_TEST_SUITE_P(
    Keys, MessageDialogKeys,
    ::testing::Values(KeyCase{{mbYes, mbNo}, Qt::Key_Escape, mrNo, "yes/no escape"},
                      KeyCase{{mbYes, mbNo}, Qt::Key_Return, mrYes, "yes/no enter"},
                      KeyCase{mbYesNoCancel, Qt::Key_Escape, mrCancel, "yes/no/cancel escape"},
                      KeyCase{mbOKCancel, Qt::Key_Return, mrOk, "ok/cancel enter"},
                      KeyCase{{mbOK, mbYes, mbNo}, Qt::Key_Return, mrOk, "ok wins over yes"},
                      KeyCase{{mbOK}, Qt::Key_Escape, mrOk, "ok escape"},
                      KeyCase{{mbRetry, mbCancel}, Qt::Key_Escape, mrCancel, "retry/cancel"}));

TEST(MessageDialogBox, ClosingAYesNoBoxAnswersNo)
{
    auto box = CreateMessageDialog("close me", mtWarning, {mbYes, mbNo});
    box->show();
    box->close();
    EXPECT_EQ(MessageDialogAnswer(*box), mrNo);
}

TEST(MessageDialogBox, ButtonsAppearWithTheirCaptions)
{
    auto box = CreateMessageDialog("x", mtWarning, mbAbortRetryIgnore);
    QStringList captions;
    for (QAbstractButton *b : box->buttons())
        captions.append(b->text());
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Abort", "&Ignore", "&Retry"}));
    // An abort/retry/ignore box has no default button, so Enter picks none of them.
    EXPECT_EQ(box->defaultButton(), nullptr);
}

} // namespace
