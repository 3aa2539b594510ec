/*
 * Tests for RunHandler and Guarded, which run a handler and turn any exception it throws into an
 * error box, and for ErrorBoxText, which words that box. MessageDlgScript answers the boxes and
 * records their text, type and buttons.
 */
#include "platform/HandlerEdge.h"

#include "platform/MessageDlg.h"
#include "platform/NumberText.h"

#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(HandlerEdge, AHandlerThatSucceedsShowsNothing)
{
    MessageDlgScript boxes;
    int runs = 0;
    EXPECT_TRUE(RunHandler([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST(HandlerEdge, ExceptionsBecomeTheErrorBox)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    EXPECT_FALSE(RunHandler([] { throw std::runtime_error("Matrix is not square"); }));
    // StrToFloat rejects the decimal comma, and its exception text becomes the box text.
    EXPECT_FALSE(RunHandler([] { NumberText::StrToFloat(QStringLiteral("1,5")); }));
    EXPECT_FALSE(RunHandler([] { throw std::runtime_error("Cannot load x.FNC!"); }));
    // The byte E9 in the message shows as é, and an exception that is not a std::exception gives
    // Unknown error.
    EXPECT_FALSE(RunHandler([] { throw std::runtime_error("Caf\xE9"); }));
    EXPECT_FALSE(RunHandler([] { throw 42; }));
    EXPECT_EQ(boxes.texts(), (QStringList{"Matrix is not square.", "'1,5' is not a valid floating point value.",
                                          "Cannot load x.FNC!", "Café.", "Unknown error."}));
    for (const auto &asked : boxes.asked()) {
        EXPECT_EQ(asked.type, mtError);
        EXPECT_EQ(asked.buttons, TMsgDlgButtons{mbOK});
    }
}

TEST(HandlerEdge, GuardedKeepsExceptionsOutOfTheEventLoop)
{
    MessageDlgScript boxes;
    boxes.answer(mrOk);
    QObject sender;
    int received = 0;
    // The slot throws after setting received, so the throw has to end in the error box rather than
    // escape the signal emission.
    QObject::connect(&sender, &QObject::objectNameChanged, &sender, Guarded([&](const QString &name) {
                         received = int(name.size());
                         throw std::out_of_range("Index out of range");
                     }));
    sender.setObjectName("abc");
    EXPECT_EQ(received, 3);
    EXPECT_EQ(boxes.texts(), QStringList{"Index out of range."});
}

TEST(HandlerEdge, ErrorBoxTextAddsAFullStopAsTheLibraryDid)
{
    EXPECT_EQ(ErrorBoxText("Overflow"), QStringLiteral("Overflow."));
    EXPECT_EQ(ErrorBoxText("Done."), QStringLiteral("Done."));
    // Endings seen here: a full stop, '!' and ')' are left alone, while letters, digits and '?'
    // get a stop added; empty text stays empty.
    EXPECT_EQ(ErrorBoxText("Why?"), QStringLiteral("Why?.")) << "'?' lies above '.'";
    EXPECT_EQ(ErrorBoxText("Stop!"), QStringLiteral("Stop!"));
    EXPECT_EQ(ErrorBoxText("f(x)"), QStringLiteral("f(x)"));
    EXPECT_EQ(ErrorBoxText("line 12"), QStringLiteral("line 12."));
    EXPECT_EQ(ErrorBoxText(""), QString());
}

} // namespace
