// The help pages a newcomer needs: reachable, and true to what the window does.

#include "CalcWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>

#include "calculator/Conv.h"
#include "platform/Help.h"
#include "platform/RunModal.h"

namespace {

// Reads a help page by file name from the calculator's resource folder. A page that is missing or
// fails to open gives an empty string, and the callers treat that as a broken link.
QString Page(const QString &name)
{
    QFile f(QStringLiteral(":/help/calc/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(HelpPages, EveryLinkOfTheCalculatorPagesLeadsToAPage)
{
    HelpPage(HelpFile::Calculator, 0); // loads the pages
    const QStringList pages = {QStringLiteral("contents.html"), QStringLiteral("0.html"), QStringLiteral("3.html"), QStringLiteral("40.html"),
                               QStringLiteral("41.html"),       QStringLiteral("42.html"), QStringLiteral("43.html")};
    QStringList linked;
    for (const QString &page : pages) {
        const QString text = Page(page);
        ASSERT_FALSE(text.isEmpty()) << page.toStdString();
        // The group captures what lies between the quotes of each href attribute, so
        // href="41.html" gives 41.html. The capture is then used whole as the page name.
        const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        for (auto m = href.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            linked << target;
            EXPECT_FALSE(Page(target).isEmpty()) << page.toStdString() << " -> " << target.toStdString();
        }
    }
    // Each of these four pages must be the target of at least one link on the listed pages, not
    // merely exist.
    for (const char *newcomer : {"40.html", "41.html", "42.html", "43.html"})
        EXPECT_TRUE(linked.contains(QLatin1String(newcomer))) << newcomer;
}

// Both help files, the calculator's and the plot library's: from its
// contents page a reader reaches every page of the file by links, every link
// leads to a page, and no page shows a button's "&" mnemonic ("&OK").
TEST(HelpPages, EveryPageIsReachedFromItsContentsAndEveryLinkLeadsToAPage)
{
    HelpPage(HelpFile::Calculator, 0); // loads the pages
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    const QRegularExpression mnemonic(QStringLiteral("&[A-Za-z0-9]"));
    for (const QString &folder : {QStringLiteral(":/help/calc/"), QStringLiteral(":/help/plot/")}) {
        SCOPED_TRACE(folder.toStdString());
        // At least eight pages must be listed, so an empty or misnamed folder stops the test
        // instead of passing with nothing to walk.
        const QStringList pages = QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files);
        ASSERT_GE(pages.size(), 8);
        // A breadth-first walk from contents.html: reached holds every cleaned path already seen,
        // and open is the queue of pages still to read.
        QSet<QString> reached{QDir::cleanPath(folder + QStringLiteral("contents.html"))};
        QStringList open = reached.values();
        while (!open.isEmpty()) {
            const QString path = open.takeFirst();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString html = QString::fromUtf8(file.readAll());
            for (auto m = href.globalMatch(html); m.hasNext();) {
                // The part after "#" is dropped, so a link like 3.html#top is checked as 3.html.
                const QString link = m.next().captured(1).section(QLatin1Char('#'), 0, 0);
                // The link is resolved against the linking page's own folder and then cleaned.
                // This gives the same key format as the entries in reached, so one page reached by
                // different link spellings is queued once.
                const QString target = QDir::cleanPath(QFileInfo(path).path() + QLatin1Char('/') + link);
                EXPECT_TRUE(QFile::exists(target)) << path.toStdString() << " -> " << link.toStdString();
                // Only existing targets not yet reached join the queue, which is why links that
                // form cycles still let the loop end.
                if (QFile::exists(target) && !reached.contains(target)) {
                    reached.insert(target);
                    open.append(target);
                }
            }
        }
        for (const QString &page : pages) {
            // The path is cleaned as at 145 so it can match the keys in reached.
            const QString path = QDir::cleanPath(folder + page);
            EXPECT_TRUE(reached.contains(path)) << page.toStdString() << " is not reached from the contents";
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The page is rendered to plain text first, so markup and entities count only as what
            // they show: "&amp;OK" shows "&OK" and matches, while "a & b" does not.
            QTextDocument shown;
            shown.setHtml(QString::fromUtf8(file.readAll()));
            const QRegularExpressionMatch m = mnemonic.match(shown.toPlainText());
            EXPECT_FALSE(m.hasMatch()) << page.toStdString() << " shows " << m.captured().toStdString();
        }
    }
}

TEST_F(CalcWindowTest, F1InTheConverterOpensItsPage)
{
    StartShown();
    RunModalScript modal;
    // Answers the dialog that the click at 184 opens: F1 in edS1 asks for help, then the dialog is
    // rejected so the click returns.
    modal.then([](QDialog &dialog) {
        QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("edS1")), Qt::Key_F1);
        dialog.reject();
        return dialog.result();
    });
    QTest::mouseClick(Find<QToolButton>("sbCut"), Qt::LeftButton);
    EXPECT_EQ(HelpBrowser().source().toString(), QStringLiteral("qrc:/help/calc/41.html"));
    HelpWindow().close();
}

TEST_F(CalcWindowTest, TheExamplesOfTheHelpPagesCalculateAsTheyRead)
{
    MessageDlgScript boxes;
    StartShown();
    // User variables: the assignment in parentheses gives its value.
    Enter(QStringLiteral("(b=2*3)"));
    EXPECT_EQ(Edit2()->styleSheet(), QStringLiteral("color: blue"));
    EXPECT_EQ(EngineState.LastResult, 6.0L);
    Enter(QStringLiteral("(r=5)*2"));
    EXPECT_EQ(EngineState.LastResult, 10.0L);
    // r holds 5 from 197 and b holds 6 from 194, so the sum is 11.
    Enter(QStringLiteral("r+b"));
    EXPECT_EQ(EngineState.LastResult, 11.0L);
    // Bare, it stores the variable and reports an error.
    Enter(QStringLiteral("c=4"));
    EXPECT_EQ(Edit2()->styleSheet(), QStringLiteral("color: red"));
    Enter(QStringLiteral("c*2"));
    // The result 8 shows that the bare c=4 at 202 still stored 4, despite its error.
    EXPECT_EQ(EngineState.LastResult, 8.0L);

    // Complex mode: plain numbers are an error, comp() numbers calculate.
    RunModalScript modal;
    // Accepts the dialog that the switch to complex mode shows, so that setItemIndex can return.
    modal.then([](QDialog &dialog) {
        dialog.accept();
        return dialog.result();
    });
    Group("rgReal")->setItemIndex(1);
    ASSERT_TRUE(Calc->ComplexMode());
    Enter(QStringLiteral("2+3"));
    EXPECT_EQ(Edit2()->styleSheet(), QStringLiteral("color: red"));
    // Each example from the help pages must give a blue result. The failure message shows what the
    // result line read.
    for (const char *example : {"comp(2,0)+comp(3,0)", "sin(comp(1+2/3,pi/4+ln(2)))",
                                "comp(sin(pi/2),1+exp(1))/comp(2,0)"}) {
        Enter(QString::fromLatin1(example));
        EXPECT_EQ(Edit2()->styleSheet(), QStringLiteral("color: blue")) << example << " " << Edit2()->text().toStdString();
    }
}
