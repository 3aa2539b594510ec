// A display line that shows the beginning of its text.

#include "platform/ShownFromStart.h"

#include "platform/LineEditTextArea.h"

#include <QEvent>

namespace {

void ShowWholeTextWhenCut(QLineEdit &line)
{
    const QString text = line.text();
    const bool cut = !text.isEmpty() && line.fontMetrics().horizontalAdvance(text) > LineEditTextArea(line).width();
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
