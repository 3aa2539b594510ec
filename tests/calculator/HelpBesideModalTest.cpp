// Help opened from a modal window takes the user's clicks while that window
// is open, as the modal window itself does.

// Mouse events travel through the window system here, where a window that
// a modal window blocks loses them, rather than straight to the control.
#define QTEST_QPA_MOUSE_HANDLING

#include "CalcWindowFixture.h"

#include <QDialog>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWindow>

#include "platform/Help.h"
#include "platform/RunModal.h"

namespace {

// Clicks the link to `target` on the page the help window shows.
void ClickLink(QTextBrowser &browser, const QString &target)
{
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != target)
                continue;
            QTextCursor cursor(browser.document());
            cursor.setPosition(fragment.position() + 1);
            QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, browser.cursorRect(cursor).center());
            return;
        }
    ADD_FAILURE() << "no link to " << target.toStdString();
}

// As a modal window runs: every other window of the program is blocked.
void MakeModal(QDialog &dialog)
{
    dialog.hide();
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

} // namespace

TEST_F(CalcWindowTest, HelpOpenedFromAModalWindowTakesClicksBesideIt)
{
    MessageDlgScript boxes;
    StartShown();
    struct Case
    {
        const char *opener; // the main window's button that opens the modal window
        const char *page;
        std::function<void(QDialog &)> askHelp;
    };
    const Case cases[] = {
        {"sbCut", "41.html",
         [](QDialog &d) { QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("edS1")), Qt::Key_F1); }},
        {"btX", "3.html",
         [](QDialog &d) { QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("HelpBtn")), Qt::LeftButton); }},
    };
    for (const Case &c : cases) {
        RunModalScript modal;
        modal.then([&c](QDialog &dialog) {
            MakeModal(dialog);
            c.askHelp(dialog);
            EXPECT_EQ(HelpBrowser().source().toString(), QStringLiteral("qrc:/help/calc/") + QLatin1String(c.page));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&HelpWindow()));
            ClickLink(HelpBrowser(), QStringLiteral("contents.html"));
            EXPECT_EQ(HelpBrowser().source().toString(), QStringLiteral("qrc:/help/calc/contents.html")) << c.opener;
            // The main window behind stays blocked.
            EXPECT_TRUE(QGuiApplication::modalWindow() == dialog.windowHandle());
            dialog.reject();
            return dialog.result();
        });
        QTest::mouseClick(Find<QAbstractButton>(c.opener), Qt::LeftButton);
        EXPECT_EQ(modal.pending(), 0) << c.opener;
        // Closed, the modal window leaves the help window standing alone.
        EXPECT_EQ(HelpWindow().windowHandle()->transientParent(), nullptr) << c.opener;
        HelpWindow().close();
    }
}
