// The text list box shows, sizes and scrolls its lines as a list widget of
// the same lines does, while measuring only the lines that can be the widest.

#include "platform/TextListBox.h"

#include <QApplication>
#include <QBrush>
#include <QListWidget>
#include <QPalette>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A text list box and a list widget side by side, each shown in a window of
// the same size and font.
class SideBySide
{
public:
    // The two views get the same font, size and per-pixel horizontal scrolling before any line
    // goes in. Any difference later in scroll ranges or row rectangles then comes from the views
    // themselves. Both are shown and settled so the first comparison sees laid-out rows.
    explicit SideBySide(const QStringList &lines)
    {
        // Both pointers are cast to the common base so the braced list deduces a single element
        // type for the loop.
        for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(&Box), static_cast<QAbstractItemView *>(&Widget)}) {
            view->setFont(QFont(QStringLiteral("Arial"), 8));
            view->resize(150, 100);
            // With per-pixel scrolling the horizontal scroll bar's maximum is counted in pixels,
            // so it follows the widest line's drawn width closely.
            view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        }
        Box.SetLines(lines);
        Widget.addItems(lines);
        Box.show();
        Widget.show();
        Settle();
    }

    // Each test step calls this after changing both views and before ExpectAlike, so both have
    // laid out the same change when they are compared.
    void Settle() const
    {
        // The views lay their rows out on their next pass of the event loop.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // What a user sees of the rows: where each is, how far the list scrolls.
    void ExpectAlike(const std::string &when) const
    {
        // One case runs ExpectAlike up to five times, so every failure below is tagged with its
        // step, such as "kerning, a larger font".
        SCOPED_TRACE(when);
        // ASSERT returns from the helper on a count mismatch, so the loop never asks the widget
        // for a row it lacks.
        ASSERT_EQ(Box.count(), Widget.count());
        // The horizontal maximum depends on the widest line. If it equals the widget's, which
        // measures every line, the box found the same widest width.
        EXPECT_EQ(Box.horizontalScrollBar()->maximum(), Widget.horizontalScrollBar()->maximum());
        EXPECT_EQ(Box.verticalScrollBar()->maximum(), Widget.verticalScrollBar()->maximum());
        for (int row = 0; row < Box.count(); ++row) {
            EXPECT_EQ(Box.Line(row), Widget.item(row)->text()) << row;
            // Row rectangles check each row's height and position too, including the empty, blank
            // and other-script lines.
            EXPECT_EQ(Box.visualRect(Box.model()->index(row, 0)), Widget.visualItemRect(Widget.item(row))) << row;
        }
    }

    // The box under test; it gets the same edits, in the same order, as the widget below.
    TTextListBox Box;
    QListWidget Widget;
};

// The line is 7 + 800 + 1 = 808 characters, far wider than the 150-pixel view, so it alone decides
// the horizontal range while present.
const QString LongLine = QStringLiteral("f(x) = ") + QStringLiteral("x+").repeated(400) + QStringLiteral("x");

} // namespace

// Every case goes through the same edits: shown, then a wider line inserted at the top, then that
// line shortened, then the last line removed, then a larger font. Each edit can change which line
// is the widest.
TEST(TextListBox, RowsAndScrollRangeAreAListWidgetsWhateverTheLines)
{
    struct Case
    {
        const char *what;
        QStringList lines;
    };
    const QList<Case> cases = {
        {"plain", {QStringLiteral("a = 1"), QStringLiteral("vnb = 1.2345678901"), QStringLiteral("pi = 3.14")}},
        // Kerning pairs draw narrower than their letters' advances.
        {"kerning", {QStringLiteral("AVATAR To = 2.5"), QStringLiteral("Yo. Ta Wa = 1"), QStringLiteral("x = 1")}},
        {"blanks and tabs", {QStringLiteral("a\tb = 1"), QStringLiteral("trailing   "), QString(), QStringLiteral("  ")}},
        // Characters another font draws, and marks that join the letter before.
        {"other scripts", {QStringLiteral("\u65E5\u672C = 1"), QStringLiteral("e\u0301\u0301 = 2"), QStringLiteral("\u00B50 = 1.2566E-6")}},
        {"one long line", {QStringLiteral("a = 1"), LongLine}},
        {"none", {}},
    };
    for (const Case &c : cases) {
        SideBySide views(c.lines);
        views.ExpectAlike(std::string(c.what) + ", shown");
        // Except in "one long line", where LongLine stays wider, this line becomes the widest, so
        // the range must grow to it.
        views.Box.InsertLine(0, QStringLiteral("AWAY = 1.23456789012345678901234567890"));
        views.Widget.insertItem(0, QStringLiteral("AWAY = 1.23456789012345678901234567890"));
        views.Settle();
        views.ExpectAlike(std::string(c.what) + ", a wider line inserted");
        // The widest line becomes short, so the range must fall back to the case's own widest
        // line.
        views.Box.SetLine(0, QStringLiteral("b = 2"));
        views.Widget.item(0)->setText(QStringLiteral("b = 2"));
        views.Settle();
        views.ExpectAlike(std::string(c.what) + ", the widest line made short");
        // For "none" only the inserted line is left here, so this step is skipped; in "one long
        // line" the removed last line is LongLine itself.
        if (views.Box.count() > 1) {
            views.Box.RemoveLine(views.Box.count() - 1);
            // takeItem gives the item to the caller, so it is deleted here.
            delete views.Widget.takeItem(views.Widget.count() - 1);
            views.Settle();
            views.ExpectAlike(std::string(c.what) + ", the last line removed");
        }
        // Every width and height changes with the font, so widths measured in the old font cannot
        // stand.
        views.Box.setFont(QFont(QStringLiteral("Arial"), 14));
        views.Widget.setFont(QFont(QStringLiteral("Arial"), 14));
        views.Settle();
        views.ExpectAlike(std::string(c.what) + ", a larger font");
    }
}

TEST(TextListBox, TensOfThousandsOfLinesMeasureOnlyTheWidest)
{
    QStringList lines;
    // Generated lines run from "v0 = 0" to about twenty characters, with up to 12 significant
    // digits, so their lengths differ by only a few characters.
    for (int i = 0; i < 40000; ++i)
        lines << QStringLiteral("v%1 = %2").arg(i).arg(i * 1.2345678901, 0, 'g', 12);
    // At 38 characters this line is longer than any generated one, so it sets the scroll range.
    lines[12345] = QStringLiteral("longest = 1.23456789012345678901234567");
    SideBySide views(lines);
    EXPECT_EQ(views.Box.horizontalScrollBar()->maximum(), views.Widget.horizontalScrollBar()->maximum());
    EXPECT_EQ(views.Box.verticalScrollBar()->maximum(), views.Widget.verticalScrollBar()->maximum());
    // Of 40000 lines, at most three may have been measured, yet both scroll maxima above match the
    // widget's.
    EXPECT_LE(views.Box.LinesMeasured(), 3);
    // A change of one line measures that line, not the list.
    const qint64 measured = views.Box.LinesMeasured();
    views.Box.SetLine(7, QStringLiteral("v7 = 2"));
    views.Settle();
    EXPECT_EQ(views.Box.LinesMeasured(), measured);
}

TEST(TextListBox, PiecesOfATextOutliveTheCallersCopy)
{
    TTextListBox box;
    {
        // The pieces cover text[0..4] = "a = 1" and text[7..13] = "bb = 22", skipping the "\r\n"
        // at 5 and 6. The text itself is passed too, and the caller's copy goes out of scope
        // before any read.
        const QString text = QStringLiteral("a = 1\r\nbb = 22\r\n");
        box.SetLines({TTextListBox::Piece(text, 0, 5), TTextListBox::Piece(text, 7, 7), QStringLiteral("own")}, text);
    }
    EXPECT_EQ(box.Lines(), (QStringList{QStringLiteral("a = 1"), QStringLiteral("bb = 22"), QStringLiteral("own")}));
    EXPECT_EQ(box.model()->index(1, 0).data().toString(), QStringLiteral("bb = 22"));
    box.SetLine(0, QStringLiteral("c = 3"));
    box.RemoveLine(1);
    EXPECT_EQ(box.Lines(), (QStringList{QStringLiteral("c = 3"), QStringLiteral("own")}));
}

TEST(TextListBox, TagsAndNotesStayWithTheirLines)
{
    TTextListBox box;
    box.SetLines({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    box.SetTag(1, 7);
    box.SetNote(2, QStringLiteral("why"));
    // The insert shifts a, b, c to rows 1 to 3, and removing row 1 drops "a". Tag 7 and the note
    // must follow their lines to rows 1 and 2.
    box.InsertLine(0, QStringLiteral("new"));
    box.RemoveLine(1);
    // Now: new, b (7), c (noted).
    EXPECT_EQ(box.Tag(0), 0);
    EXPECT_EQ(box.Tag(1), 7);
    EXPECT_EQ(box.Note(2), QStringLiteral("why"));
    const QModelIndex noted = box.model()->index(2, 0);
    EXPECT_EQ(noted.data(Qt::ToolTipRole).toString(), QStringLiteral("why"));
    // A noted line is drawn in the palette's disabled text colour, and its note is the tooltip.
    EXPECT_EQ(noted.data(Qt::ForegroundRole).value<QBrush>().color(),
              QPalette().color(QPalette::Disabled, QPalette::Text));
    // A line without a note has no tooltip data at all, not an empty string.
    EXPECT_FALSE(box.model()->index(1, 0).data(Qt::ToolTipRole).isValid());
    // Replacing all lines drops every tag and note.
    box.SetLines({QStringLiteral("x")});
    EXPECT_EQ(box.Tag(0), 0);
    EXPECT_TRUE(box.Note(0).isEmpty());
}

TEST(TextListBox, ClicksSelectTheRowUnderTheMouse)
{
    TTextListBox box;
    box.resize(150, 100);
    box.SetLines({QStringLiteral("a = 1"), QStringLiteral("b = 2"), QStringLiteral("c = 3")});
    box.show();
    QApplication::processEvents();
    int clicked = -1;
    QObject::connect(&box, &QAbstractItemView::clicked, [&clicked](const QModelIndex &index) { clicked = index.row(); });
    // The click point is the centre of row 2 as the box itself lays it out.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.visualRect(box.model()->index(2, 0)).center());
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(box.currentRow(), 2);
    EXPECT_TRUE(box.IsSelected(2));
    box.setCurrentRow(0);
    EXPECT_TRUE(box.IsSelected(0));
    EXPECT_FALSE(box.IsSelected(2));
    // A row past the end reports unselected.
    EXPECT_FALSE(box.IsSelected(5));
}
