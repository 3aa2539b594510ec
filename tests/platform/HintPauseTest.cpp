/*
 * Tests HintPause, which sets a program-wide time before tool tips hide. A test widget notes
 * whether a tool-tip event reached its own handling, so the test can tell when the pause took the
 * event first.
 */
#include "platform/HintPause.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Notes whether a hint event reached the widget's own handling.
class HintWidget : public QWidget
{
public:
    bool ownHint = false;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip)
            ownHint = true;
        return QWidget::event(e);
    }
};

// Sends a tool-tip help event at the widget's point (1,1) and returns whether the event was
// handled.
bool SendHint(HintWidget &widget)
{
    widget.ownHint = false;
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), widget.mapToGlobal(QPoint(1, 1)));
    return QApplication::sendEvent(&widget, &help);
}

} // namespace

TEST(HintPause, HintsShowThroughTheProgramWidePauseOnceItIsSet)
{
    HintWidget widget;
    widget.setToolTip(QStringLiteral("Break culculation"));
    widget.show();

    HintPause::SetHintHidePause(7000);
    EXPECT_EQ(HintPause::HintHidePause(), 7000);
    EXPECT_TRUE(SendHint(widget));
    // With a pause set, the event is handled before the widget sees it, and the widget's tip text
    // is shown.
    EXPECT_FALSE(widget.ownHint);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Break culculation"));
    QToolTip::hideText();

    // A widget with a duration of its own keeps it.
    widget.setToolTipDuration(500);
    SendHint(widget);
    EXPECT_TRUE(widget.ownHint);
    widget.setToolTipDuration(-1);

    // A pause of 0 leaves tool-tip events to the widget's own handling.
    HintPause::SetHintHidePause(0);
    SendHint(widget);
    EXPECT_TRUE(widget.ownHint);
    QToolTip::hideText();
}
