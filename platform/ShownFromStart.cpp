// A display line that shows the beginning of its text.

#include "platform/ShownFromStart.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The width the line draws its text in, as QLineEdit lays it out: the
// style's contents rectangle less the text margins and the line's own
// margin of 2 pixels a side.
int TextRoom(const QLineEdit &line)
{
    QStyleOptionFrame frame;
    frame.initFrom(&line);
    frame.rect = line.rect();
    frame.lineWidth = line.hasFrame() ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &line) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = line.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &line);
    const QMargins margins = line.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

void ShowWholeTextWhenCut(QLineEdit &line)
{
    const QString text = line.text();
    const bool cut = !text.isEmpty() && line.fontMetrics().horizontalAdvance(text) > TextRoom(line);
    const QString tip = cut ? text : QString();
    if (line.toolTip() != tip)
        line.setToolTip(tip);
}

class TWholeTextTip : public QObject
{
public:
    explicit TWholeTextTip(QLineEdit &line) : QObject(&line), line_(line) { line.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &line_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
            ShowWholeTextWhenCut(line_);
        return false;
    }

private:
    QLineEdit &line_;
};

} // namespace

void ShowFromStart(QLineEdit &line)
{
    // The line scrolls when it paints, as far as its caret needs; setting a
    // text, the same one again included, moves the caret.
    QObject::connect(&line, &QLineEdit::cursorPositionChanged, &line, [edit = &line](int, int now) {
        if (now != 0 && !edit->hasFocus())
            edit->setCursorPosition(0);
    });
    line.setCursorPosition(0);
    QObject::connect(&line, &QLineEdit::textChanged, &line, [edit = &line] { ShowWholeTextWhenCut(*edit); });
    new TWholeTextTip(line);
    ShowWholeTextWhenCut(line);
}
