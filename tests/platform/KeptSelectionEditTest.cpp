// A selection the program shows in a line wider than its field: wherever it
// lies and wherever the field was scrolled, the field shows it whole, or its
// start when it is wider than the field.
#include "platform/KeptSelectionEdit.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ShownSelection : public TKeptSelectionEdit
{
public:
    using TKeptSelectionEdit::TKeptSelectionEdit;

    // Where the text shows: the contents less the line's own margins.
    QRect TextArea() const
    {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
            .marginsRemoved(textMargins())
            .adjusted(2, 0, -2, 0);
    }

    // The caret's place in the field, as the last paint scrolled it.
    int CaretX(int position)
    {
        setCursorPosition(position);
        // The caret's rectangle reaches equally far either side of it.
        return int(QRectF(cursorRect()).center().x());
    }
};

} // namespace

TEST(KeptSelectionEdit, ASelectionShowsWholeOrFromItsStartWhereverItLies)
{
    ShownSelection field;
    // Characters of different widths in fields from 150 to 157 pixels wide,
    // so that the field's edge falls at every place of a character.
    field.setText(QStringLiteral("ln(0)+Wi*12.5-mm/3").repeated(3));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    const int size = int(field.text().size());
    for (int width = 150; width < 158; ++width) {
        field.resize(width, field.sizeHint().height());
        const QRect area = field.TextArea();
        for (const int length : {1, 3, 40}) {
            for (const bool scrolledToEnd : {false, true}) {
                for (int start = 0; start + length <= size; ++start) {
                    SCOPED_TRACE(testing::Message()
                                 << length << " from " << start << " in " << width << " pixels"
                                 << (scrolledToEnd ? ", field at the end" : ", field at the start"));
                    field.setCursorPosition(scrolledToEnd ? size : 0);
                    field.repaint();
                    field.ShowSelection(start, length);
                    field.repaint();
                    ASSERT_EQ(field.selectionStart(), start);
                    ASSERT_EQ(field.cursorPosition(), start);
                    const int from = field.CaretX(start);
                    const int to = field.CaretX(start + length);
                    EXPECT_GE(from, area.left());
                    EXPECT_LE(from, area.right());
                    // A selection that fits shows whole.
                    const int wide = field.fontMetrics().horizontalAdvance(field.text().mid(start, length));
                    if (wide < area.width()) {
                        EXPECT_LE(to, area.right());
                    }
                }
            }
        }
    }
}
