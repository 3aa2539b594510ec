// The input line as a newcomer meets it: selections that survive focus
// changes, focus at the first showing, visible error marks, pasted lines.

#include "CalcWindowFixture.h"
#include "DrawnText.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>

#include "calculator/CompMess.h"
#include "platform/RunModal.h"

namespace {

class InputLine : public CalcWindowTest
{
protected:
    // Opens a drop-down by its arrow, which shows beside the line over it.
    static void OpenList(QComboBox *list)
    {
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(list->view()->isVisible());
    }

    static void PickFromList(QComboBox *list, int row)
    {
        OpenList(list);
        QAbstractItemView *view = list->view();
        const QPoint at = view->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_FALSE(view->isVisible());
    }

    void ClickTab(int index) const
    {
        QTabBar *bar = Find<QTabWidget>("pcCalc")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    void TypeAndEnter(const QString &text) const
    {
        QTest::keyClicks(Edit1(), text);
        QTest::keyClick(Edit1(), Qt::Key_Return);
    }

    // Runs `act` on the input line's right-click menu once it shows, then
    // closes the menu; returns its items' texts. The menu runs its own loop:
    // it is read from there (the timer goes with the call, so it never
    // reaches another test).
    QStringList WithRightClickMenu(const std::function<void(QWidget &menu)> &act) const
    {
        QStringList items;
        QTimer reader;
        reader.setInterval(1);
        QObject::connect(&reader, &QTimer::timeout, [&] {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                return;
            reader.stop();
            for (QAction *action : popup->actions())
                if (!action->isSeparator())
                    items << action->text();
            act(*popup);
            popup->close();
        });
        reader.start();
        // The right click as the window system hands it on.
        const QPoint at(5, Edit1()->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, Edit1()->mapToGlobal(at));
        QApplication::sendEvent(Edit1(), &click);
        return items;
    }

    void PasteFromTheRightClickMenu() const
    {
        WithRightClickMenu([](QWidget &menu) {
            for (QAction *action : menu.actions())
                if (action->text().startsWith(QLatin1String("&Paste")))
                    action->trigger();
        });
    }

    // Text let go over the caret, as the window system hands a drop on.
    void DropAtTheCaret(const QString &text) const
    {
        QMimeData data;
        data.setText(text);
        const QPoint at = Edit1()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Edit1(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Edit1(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
};

} // namespace

TEST_F(InputLine, APickFromEitherHistoryReplacesTheCalculatedInput)
{
    StartShown();
    Enter(QStringLiteral("2+3*4"));
    Enter(QStringLiteral("7*6"));
    ASSERT_EQ(Edit1()->selectedText(), QStringLiteral("7*6"));
    PickFromList(History(), 1);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("2+3*4"));
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(Edit2()->text(), Results()->itemText(0));
    // The line was calculated and is whole selected again: a result replaces it.
    const QString earlier = Results()->itemText(1);
    PickFromList(Results(), 1);
    EXPECT_EQ(Edit1()->text(), earlier);
}

TEST_F(InputLine, AnErrorMarkSurvivesAnOpenedListAndAPick)
{
    StartShown();
    Enter(QStringLiteral("1+1"));
    Enter(QStringLiteral("2*ln(0)+5"));
    const QString marked = Edit1()->selectedText();
    const int start = Edit1()->selectionStart();
    ASSERT_FALSE(marked.isEmpty());
    // Opened and closed again without a pick: the mark is still there.
    OpenList(History());
    QTest::keyClick(History()->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Edit1()->selectedText(), marked);
    // A pick replaces the marked text only.
    PickFromList(History(), 0);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("2*ln(0)+5").replace(start, marked.size(), QStringLiteral("1+1")));
}

TEST_F(InputLine, AConstantPastedFromItsPageReplacesTheCalculatedInput)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    WriteFile(QStringLiteral("Nolix.CON"), "Avogadro = 6.02214076E23\r\n");
    StartShown();
    Enter(QStringLiteral("7*6"));
    ClickTab(2);
    auto *list = Find<TTextListBox>("lbConst");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    list->setCurrentRow(0);
    QTest::mouseClick(Find<QPushButton>("bbPaste"), Qt::LeftButton);
    ClickTab(0);
    EXPECT_EQ(Edit1()->text(), QStringLiteral("6.02214076E23"));
}

TEST_F(InputLine, TypingGoesIntoTheInputLineAtTheFirstStart)
{
    StartShown();
    ASSERT_EQ(History()->count(), 0);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_EQ(focused, Edit1());
    QTest::keyClicks(focused, QStringLiteral("6*7"));
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(History()->itemText(0), QStringLiteral("6*7"));
}

TEST_F(InputLine, AfterTheComplexModeBoxTheInputLineHasTheFocus)
{
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("1+1"));
    RunModalScript modal;
    modal.then([](QDialog &dialog) {
        dialog.accept();
        return dialog.result();
    });
    TTrGroupButton *comp = Group("rgReal")->Button(1);
    QTest::mouseClick(comp, Qt::LeftButton, {}, QPoint(8, comp->height() / 2));
    ASSERT_TRUE(Calc->ComplexMode());
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("fmCompMess")});
    EXPECT_EQ(QApplication::focusWidget(), Edit1());
}

TEST_F(InputLine, AnErrorDeepInALongLineScrollsIntoView)
{
    StartShown();
    // About 140 characters before the fault and 140 after it.
    QString head, tail;
    for (int i = 0; i < 28; ++i)
        head += QStringLiteral("1+2+");
    for (int i = 0; i < 35; ++i)
        tail += QStringLiteral("+3+4");
    // The field shows the line's end (the fault lies left of it) or its
    // start (the fault lies right of it) when Enter is pressed.
    for (const bool fromStart : {false, true}) {
        Edit1()->clear();
        QTest::keyClicks(Edit1(), head + QStringLiteral("ln(0)") + tail);
        if (fromStart)
            QTest::keyClick(Edit1(), Qt::Key_Home);
        QApplication::processEvents();
        QTest::keyClick(Edit1(), Qt::Key_Return);
        ASSERT_TRUE(Edit1()->hasSelectedText());
        const int start = Edit1()->selectionStart();
        ASSERT_GE(start, head.size());
        // The caret stands at the mark's start; the whole mark is inside the field.
        EXPECT_EQ(Edit1()->cursorPosition(), start);
        QApplication::processEvents();
        // The caret's rectangle reaches a few pixels either side of it.
        const int caret = Edit1()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        const int markWidth = Edit1()->fontMetrics().horizontalAdvance(Edit1()->selectedText());
        EXPECT_GE(caret, 0) << fromStart;
        EXPECT_LE(caret + markWidth, Edit1()->width()) << fromStart;
    }
}

TEST_F(InputLine, ALinePastedWithTheKeysIsRecorded)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    struct Case
    {
        const char *clipboard;
        const char *line;
    };
    for (const Case &c : {Case{"1+2", "1+2"}, Case{"3+4\r\n", "3+4"}, Case{"5+6\n7+8\n", "5+6"}}) {
        const int tape = TapeLines().size();
        const int inputs = History()->count();
        QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        Edit1()->setFocus();
        Edit1()->selectAll();
        QTest::keyClick(Edit1(), Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Edit1()->text(), QLatin1String(c.line));
        QTest::keyClick(Edit1(), Qt::Key_Return);
        EXPECT_EQ(TapeLines().size(), tape + 1) << c.clipboard;
        EXPECT_EQ(History()->count(), inputs + 1) << c.clipboard;
        EXPECT_EQ(History()->itemText(0), QLatin1String(c.line));
        EXPECT_EQ(Results()->itemText(0), Edit2()->text());
    }
}

TEST_F(InputLine, APasteOfSeveralLinesTakesTheFirstLineWithTextAndSaysWhatWasLeftOut)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    // Every way the line takes text in, each at the caret between "2*(" and ")".
    const std::function<void(const QString &)> pastes[] = {
        [this](const QString &) { QTest::keyClick(Edit1(), Qt::Key_V, Qt::ControlModifier); },
        [this](const QString &) { QTest::keyClick(Edit1(), Qt::Key_Insert, Qt::ShiftModifier); },
        [this](const QString &) { QTest::mouseClick(Find<QToolButton>("sbPaste"), Qt::LeftButton); },
        [this](const QString &) { PasteFromTheRightClickMenu(); },
        [this](const QString &text) { DropAtTheCaret(text); },
    };
    struct Case
    {
        const char *clipboard;
        const char *line;
        const char *said; // nullptr: nothing to say
    };
    const Case cases[] = {
        {"2+3\n4+5\r\n6*7\n", "2+3",
         "The input line holds one line: only the first line with text was pasted, the 2 lines after it were left "
         "out."},
        {"8-1\r9", "8-1",
         "The input line holds one line: only the first line with text was pasted, the line after it was left out."},
        // Empty lines before the text are passed over.
        {"\n\n5+5\n", "5+5", nullptr},
        {"\r\n   \r\n7*8\r\n\r\n9", "7*8",
         "The input line holds one line: only the first line with text was pasted, the line after it was left out."},
        // A line end or blank lines lose nothing worth a word.
        {"5+6\r\n", "5+6", nullptr},
        {"1/4\n\n   \n", "1/4", nullptr},
    };
    for (size_t way = 0; way < std::size(pastes); ++way)
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "way " << way << ", clipboard " << c.clipboard);
            const auto &paste = pastes[way];
            const qsizetype said = boxes.asked().size();
            const QString text = QString::fromLatin1(c.clipboard);
            QApplication::clipboard()->setText(text);
            Edit1()->setFocus();
            Edit1()->setText(QStringLiteral("2*()"));
            Edit1()->setCursorPosition(3);
            paste(text);
            // The text on both sides of the caret stays.
            const QString line = QStringLiteral("2*(") + QLatin1String(c.line) + QLatin1Char(')');
            EXPECT_EQ(Edit1()->text().toStdString(), line.toStdString());
            if (c.said) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.asked().size() == said + 1; }, 10000));
                EXPECT_EQ(boxes.texts().last().toStdString(), c.said);
                EXPECT_EQ(boxes.asked().last().type, mtWarning);
            } else {
                QApplication::processEvents();
                EXPECT_EQ(boxes.asked().size(), said);
            }
            // The line calculates as usual.
            Edit1()->setFocus();
            QTest::keyClick(Edit1(), Qt::Key_Return);
            EXPECT_EQ(History()->itemText(0).toStdString(), line.toStdString());
        }
}

TEST_F(InputLine, TheRightClickMenuShowsNoShortcutAHotKeyTakesOver)
{
    StartShown();
    Enter(QStringLiteral("12+3"));
    const QStringList items = WithRightClickMenu([](QWidget &) {});
    // Ctrl+C inserts cos( and Ctrl+A arcsin( here; Ctrl+V and Ctrl+X keep
    // their meaning.
    EXPECT_TRUE(items.contains(QStringLiteral("&Copy"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("Select All"))) << items.join(QLatin1Char('|')).toStdString();
    for (const QString &item : items) {
        EXPECT_FALSE(item.contains(QStringLiteral("Ctrl+C"))) << item.toStdString();
        EXPECT_FALSE(item.contains(QStringLiteral("Ctrl+A"))) << item.toStdString();
    }
    EXPECT_TRUE(items.contains(QStringLiteral("&Paste\tCtrl+V"))) << items.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(items.contains(QStringLiteral("Cu&t\tCtrl+X"))) << items.join(QLatin1Char('|')).toStdString();
}

TEST_F(InputLine, AHandEditedPlaceKeepsTheWholeWindowOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        int left, top;
    };
    for (const Case &c : {Case{0, 99999}, Case{99999, 0}, Case{-5000, -5000}, Case{area.right() - 10, area.bottom() - 10}}) {
        WriteFile(QStringLiteral("Nolix.INI"),
                  QStringLiteral("[Calc]\r\nLeft=%1\r\nTop=%2\r\n").arg(c.left).arg(c.top).toLatin1());
        StartShown();
        EXPECT_TRUE(area.contains(Calc->frameGeometry())) << c.left << " " << c.top;
        Windows.reset();
    }
}

TEST_F(InputLine, ALongHistoryEntryIsCutAtItsEndInAListOfBoundedWidth)
{
    StartShown();
    QString line = QStringLiteral("1");
    while (line.size() < 253)
        line += QStringLiteral("+1");
    line += QStringLiteral("*2");
    Enter(line);
    for (QComboBox *list : {History(), Results()}) {
        OpenList(list);
        QAbstractItemView *view = list->view();
        QWidget *popup = view->window();
        const QRect area = list->screen()->availableGeometry();
        EXPECT_LE(popup->width(), std::max(area.width() / 2, 2 * list->width()));
        EXPECT_GE(popup->width(), list->width());
        // The row reads from the entry's start and is cut at its end.
        const QString entry = list->itemText(0);
        const QStringList drawn = DrawnTextsIn(*view->viewport(), view->visualRect(list->model()->index(0, 0)));
        ASSERT_EQ(drawn.size(), 1);
        if (list == History()) {
            EXPECT_TRUE(drawn[0].endsWith(QChar(0x2026))) << drawn[0].toStdString();
            EXPECT_TRUE(entry.startsWith(drawn[0].chopped(1))) << drawn[0].toStdString();
        } else {
            EXPECT_EQ(drawn[0], entry);
        }
        // The whole entry in its tool tip.
        EXPECT_EQ(list->itemData(0, Qt::ToolTipRole).toString(), entry);
        QTest::keyClick(view, Qt::Key_Escape);
    }
    EXPECT_EQ(History()->itemText(0), line);
}

// A history of 10^5 entries opens its drop-downs as a short one does: as
// wide as the longest entry within the list's bounds, the rows far down cut
// at their end or whole as they fit, with the whole entry in the tool tip.
TEST_F(InputLine, ALongHistorysListsTakeTheWidthOfTheirLongestEntryWithinTheirBounds)
{
    const int entries = 100000;
    const QByteArray longInput = "1" + QByteArray("+1").repeated(120); // far wider than any bound
    const QByteArray longResult = QByteArray("1234567890").repeated(9); // wider than the box alone
    QByteArray content = QByteArray::number(entries) + "\r\n";
    for (int i = 1; i < entries; ++i)
        content += "sin(" + QByteArray::number(i) + "*X)\r\n";
    content += longInput + "\r\n" + QByteArray::number(entries) + "\r\n";
    for (int i = 1; i < entries; ++i)
        content += QByteArray::number(i) + "\r\n";
    content += longResult + "\r\n";
    WriteFile(QStringLiteral("Nolix.HST"), content);
    StartShown();
    const struct
    {
        QComboBox *list;
        QString oldest;
        bool cut;
    } cases[] = {{History(), QString::fromLatin1(longInput), true}, {Results(), QString::fromLatin1(longResult), false}};
    for (const auto &c : cases) {
        ASSERT_EQ(c.list->count(), entries);
        OpenList(c.list);
        QAbstractItemView *view = c.list->view();
        const QRect area = c.list->screen()->availableGeometry();
        const int bound = std::min(area.width(), std::max(area.width() / 2, 2 * c.list->width()));
        if (c.cut)
            EXPECT_EQ(view->window()->width(), bound);
        else
            EXPECT_GT(view->window()->width(), c.list->width());
        EXPECT_LE(view->window()->width(), bound);
        // The newest entry shows whole; the oldest, at the list's end, is
        // cut at its end where it is wider than the bound.
        QTest::keyClick(view, Qt::Key_End);
        const QModelIndex oldest = c.list->model()->index(entries - 1, 0);
        ASSERT_EQ(view->currentIndex(), oldest);
        const QRect shown = view->visualRect(oldest);
        ASSERT_TRUE(view->viewport()->rect().contains(shown.center()));
        const QStringList drawn = DrawnTextsIn(*view->viewport(), shown);
        ASSERT_EQ(drawn.size(), 1);
        if (c.cut) {
            EXPECT_TRUE(drawn[0].endsWith(QChar(0x2026))) << drawn[0].toStdString();
            EXPECT_TRUE(c.oldest.startsWith(drawn[0].chopped(1))) << drawn[0].toStdString();
        } else {
            EXPECT_EQ(drawn[0], c.oldest);
        }
        QTest::mouseMove(view->viewport(), shown.center());
        QHelpEvent hover(QEvent::ToolTip, shown.center(), view->viewport()->mapToGlobal(shown.center()));
        QApplication::sendEvent(view->viewport(), &hover);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == c.oldest; }, 5000))
            << QToolTip::text().toStdString();
        QTest::keyClick(view, Qt::Key_Home);
        EXPECT_EQ(DrawnTextsIn(*view->viewport(), view->visualRect(c.list->model()->index(0, 0))),
                  QStringList{c.list->itemText(0)});
        QTest::keyClick(view, Qt::Key_Escape);
        EXPECT_FALSE(view->isVisible());
    }
    // A calculation's new entry shows at the top of the list opened next.
    Enter(QStringLiteral("2*3"));
    OpenList(History());
    EXPECT_EQ(History()->count(), entries + 1);
    EXPECT_EQ(DrawnTextsIn(*History()->view()->viewport(), History()->view()->visualRect(History()->model()->index(0, 0))),
              QStringList{QStringLiteral("2*3")});
    EXPECT_EQ(History()->view()->window()->width(),
              std::min(History()->screen()->availableGeometry().width(),
                       std::max(History()->screen()->availableGeometry().width() / 2, 2 * History()->width())));
}

// The open list of a long history moves, scrolls and picks as a short one:
// the keys move the highlight and keep it shown, the wheel scrolls, the row
// clicked is the entry the input line takes, and the list opened again shows
// that entry.
TEST_F(InputLine, ALongHistorysListMovesScrollsAndPicksAsAShortOne)
{
    const int entries = 100000;
    QByteArray content = QByteArray::number(entries) + "\r\n";
    for (int i = 0; i < entries; ++i)
        content += "e" + QByteArray::number(i) + "\r\n";
    WriteFile(QStringLiteral("Nolix.HST"), content + "0\r\n");
    StartShown();
    QComboBox *list = History();
    OpenList(list);
    QAbstractItemView *view = list->view();
    QWidget *rows = view->viewport();
    const auto entry = [](int row) { return QStringList{QStringLiteral("e%1").arg(row)}; };
    const auto drawnAt = [&](int row) {
        return DrawnTextsIn(*rows, view->visualRect(list->model()->index(row, 0)));
    };
    const auto highlighted = [&](const char *after) {
        const int row = view->currentIndex().row();
        EXPECT_TRUE(rows->rect().contains(view->visualRect(view->currentIndex()))) << after;
        EXPECT_EQ(drawnAt(row), entry(row)) << after;
        return row;
    };
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(highlighted("Home"), 0);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(highlighted("Down"), 3);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_GT(highlighted("Page Down"), 6);
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(highlighted("End"), entries - 1);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_LT(highlighted("Page Up"), entries - 6);
    // The wheel turned up scrolls the list up.
    const auto firstShown = [&] { return view->indexAt(QPoint(2, 1)).row(); };
    const int top = firstShown();
    const QPoint middle = rows->rect().center();
    QWheelEvent wheel(middle, rows->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(rows, &wheel);
    const int scrolled = firstShown();
    EXPECT_LT(scrolled, top);
    EXPECT_EQ(drawnAt(scrolled), entry(scrolled));
    // The third row shown, clicked after the mouse has moved there.
    const int picked = scrolled + 2;
    const QPoint at = view->visualRect(list->model()->index(picked, 0)).center();
    QTest::mouseMove(rows, at);
    QTest::mouseClick(rows, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(Edit1()->text(), entry(picked).first());
    OpenList(list);
    EXPECT_EQ(highlighted("opened again"), picked);
    QTest::keyClick(view, Qt::Key_Escape);
}

// A history read at the start shows its entries as the user's own: cut at
// their end in the open list, whole in the tool tip of the entry under the
// mouse, and picked into the input line.
TEST_F(InputLine, AHistoryReadAtTheStartShowsEachEntryWholeInTheToolTipUnderTheMouse)
{
    const QByteArray longEntry = "1" + QByteArray("+1").repeated(120) + "*\xB2";
    WriteFile(QStringLiteral("Nolix.HST"), "2\r\n" + longEntry + "\r\nsin(X)\r\n1\r\n242\r\n");
    StartShown();
    Enter(QStringLiteral("2*3"));
    const QString whole = QString::fromLatin1(longEntry);
    const QStringList expected = {QStringLiteral("2*3"), whole, QStringLiteral("sin(X)")};
    ASSERT_EQ(History()->count(), 3);
    OpenList(History());
    QAbstractItemView *view = History()->view();
    for (int row = 0; row < 3; ++row) {
        const QRect shown = view->visualRect(History()->model()->index(row, 0));
        QTest::mouseMove(view->viewport(), shown.center());
        QHelpEvent hover(QEvent::ToolTip, shown.center(), view->viewport()->mapToGlobal(shown.center()));
        QApplication::sendEvent(view->viewport(), &hover);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::text() == expected[row]; }, 5000))
            << row << ": " << QToolTip::text().toStdString();
    }
    const QStringList drawn = DrawnTextsIn(*view->viewport(), view->visualRect(History()->model()->index(1, 0)));
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_TRUE(drawn[0].endsWith(QChar(0x2026))) << drawn[0].toStdString();
    QTest::keyClick(view, Qt::Key_Escape);
    PickFromList(History(), 1);
    EXPECT_EQ(Edit1()->text(), whole);
}
