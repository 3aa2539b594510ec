/*
 * Checks small desktop services. The screen cursor is a single override that one reset clears.
 * Cursors are registered by number, and unknown numbers fall back to the arrow. Beeps are counted.
 * One reused help window maps a help file and topic to a resource page. Shell requests go out as
 * URLs, which a recording ShellScript captures instead of the desktop.
 */
#include "platform/Beep.h"
#include "platform/Cursors.h"
#include "platform/Help.h"
#include "platform/Shell.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Pops every override cursor Qt holds and returns how many there were, so it both measures the
// stack and leaves no override behind.
int overrideDepth()
{
    int depth = 0;
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++depth;
    }
    return depth;
}

TEST(Cursors, TheScreenCursorIsOneValueNeverStacked)
{
    using namespace Cursors;
    SetScreenCursor(crHourGlass);
    EXPECT_EQ(ScreenCursor(), crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Repeating a cursor and then switching to another must still leave one override, which the
    // single crDefault below removes.
    SetScreenCursor(crHourGlass);
    SetScreenCursor(crSizeNS);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeVerCursor);
    SetScreenCursor(crDefault);
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "one reset undoes any number of sets";

    SetScreenCursor(crHourGlass);
    SetScreenCursor(crDrag);
    // Two sets in a row must give a depth of one; counting also clears the stack, so the crDefault
    // after it runs with no override.
    EXPECT_EQ(overrideDepth(), 1);
    SetScreenCursor(crDefault);
}

TEST(Cursors, RegisteredCursorsByNumber)
{
    using namespace Cursors;
    QPixmap image(16, 16);
    image.fill(Qt::black);
    EXPECT_FALSE(IsRegistered(100));
    // Number 100 is not registered yet, so CursorFor falls back to the arrow.
    EXPECT_EQ(CursorFor(100).shape(), Qt::ArrowCursor) << "unknown numbers give the arrow";
    RegisterCursor(100, QCursor(image, 3, 4));
    RegisterCursor(101, QCursor(Qt::OpenHandCursor));
    RegisterCursor(101, QCursor(Qt::ClosedHandCursor));
    EXPECT_TRUE(IsRegistered(100));
    // A pixmap cursor reports Qt::BitmapCursor and keeps the hot spot (3, 4) it was made with.
    EXPECT_EQ(CursorFor(100).shape(), Qt::BitmapCursor);
    EXPECT_EQ(CursorFor(100).hotSpot(), QPoint(3, 4));
    EXPECT_EQ(CursorFor(101).shape(), Qt::ClosedHandCursor) << "the last registration wins";
    // crIBeam is a built-in number and maps to Qt's I-beam without registering.
    EXPECT_EQ(CursorFor(crIBeam).shape(), Qt::IBeamCursor);

    SetScreenCursor(101);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    SetScreenCursor(crDefault);
}

TEST(Beep, IsCounted)
{
    // Compares against the count before, since the count is not reset between tests.
    const int before = BeepCount();
    Beep();
    Beep();
    EXPECT_EQ(BeepCount(), before + 2);
}

TEST(Help, ShowsATopicOrTheContentsInOneWindow)
{
    // A topic with no page, such as 12345, falls back to the file's contents page, while 21 maps
    // to "21.html".
    EXPECT_EQ(HelpPage(HelpFile::Calculator, 12345), QStringLiteral(":/help/calc/contents.html"));
    EXPECT_EQ(HelpPage(HelpFile::Calculator, 21), QStringLiteral(":/help/calc/21.html"));
    EXPECT_EQ(HelpPage(HelpFile::Plot, 12345), QStringLiteral(":/help/plot/contents.html"));

    Help(HelpFile::Calculator, 12345);
    QWidget &window = HelpWindow();
    EXPECT_TRUE(window.isVisible());
    QTextBrowser *browser = window.findChild<QTextBrowser *>("helpBrowser");
    ASSERT_EQ(browser, &HelpBrowser());
    EXPECT_EQ(browser->source(), QUrl("qrc:/help/calc/contents.html"));
    EXPECT_TRUE(browser->toPlainText().contains("scientific calculator"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Nolix Help"));

    // A help file given as a path is chosen by its file name: PLOT.hlp opens the plot pages and
    // retitles the shared window.
    EXPECT_TRUE(Help(QStringLiteral("/opt/nolix/PLOT.hlp"), 0));
    EXPECT_EQ(&HelpWindow(), &window) << "the window is reused";
    EXPECT_EQ(browser->source(), QUrl("qrc:/help/plot/contents.html"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Plot Help"));

    EXPECT_TRUE(Help(QStringLiteral("Nolix.hlp"), 3));
    EXPECT_EQ(browser->source(), QUrl("qrc:/help/calc/3.html"));
    // An unknown help file returns false and leaves the page shown before.
    EXPECT_FALSE(Help(QStringLiteral("Other.hlp"), 0));
    EXPECT_EQ(browser->source(), QUrl("qrc:/help/calc/3.html"));
    window.hide();
}

TEST(Shell, PassesPathsAndAddressesAsUrlData)
{
    // While it lives, ShellScript records the URLs that would be opened instead of handing them to
    // the desktop.
    Shell::ShellScript shell;
    // The path holds a space and shell characters, yet it must come back unchanged as a local-file
    // URL.
    EXPECT_TRUE(Shell::OpenInTextEditor(QStringLiteral("/data/my folder/Nolix.CON; rm -rf ~")));
    EXPECT_TRUE(Shell::OpenMailTo(QStringLiteral("support@nolix.example"), QStringLiteral("Techsupport")));
    // An address carrying its own query stays wholly in the path, so no cc or body field is added.
    EXPECT_TRUE(Shell::OpenMailTo(QStringLiteral("a@b.example?cc=evil@x.example&body=x")));
    ASSERT_EQ(shell.opened().size(), 3);
    EXPECT_TRUE(shell.opened()[0].isLocalFile());
    EXPECT_EQ(shell.opened()[0].toLocalFile(), QStringLiteral("/data/my folder/Nolix.CON; rm -rf ~"));
    EXPECT_EQ(shell.opened()[1].toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:support@nolix.example?subject=Techsupport"));
    EXPECT_EQ(shell.opened()[2].scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(shell.opened()[2].hasQuery());
    EXPECT_EQ(shell.opened()[2].path(QUrl::FullyDecoded), QStringLiteral("a@b.example?cc=evil@x.example&body=x"));
    // The subject is percent-encoded, with & as %26 and the space as %20, so it cannot start
    // another field.
    EXPECT_EQ(Shell::MailToUrl("x@y.example", "a&b c").toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:x@y.example?subject=a%26b%20c"));
}

TEST(Shell, ReportsWhatTheDesktopAnswers)
{
    // Built with false, the recorder reports every open as failed, and OpenInTextEditor passes
    // that failure back.
    Shell::ShellScript failing(false);
    EXPECT_FALSE(Shell::OpenInTextEditor(QStringLiteral("/nowhere")));
}

} // namespace
