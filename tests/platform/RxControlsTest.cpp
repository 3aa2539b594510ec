/*
 * Checks three platform controls: a switch that signals each click or space-bar press, a clock
 * whose text reads hours, minutes and seconds, and a text list box that gives back exactly the
 * lines it was given.
 */
#include "platform/RxControls.h"
#include "platform/TextListBox.h"

#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <gtest/gtest.h>

TEST(RxControls, SwitchReportsClicksAndLeavesItsStateToTheOwner)
{
    TRxSwitch sw;
    sw.resize(50, 20);
    QSignalSpy spy(&sw, &TRxSwitch::Click);
    QTest::mouseClick(&sw, Qt::LeftButton);
    QTest::keyClick(&sw, Qt::Key_Space);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_TRUE(sw.StateOn());
}

TEST(RxControls, ClockShowsHoursMinutesSeconds)
{
    EXPECT_EQ(TRxClock::TimeText(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    TRxClock clock;
    // A default clock shows the current time, so only the length of "hh:mm:ss" is checked.
    EXPECT_EQ(clock.text().size(), 8);
}

TEST(RxControls, TextListBoxKeepsItsLines)
{
    TTextListBox box;
    box.SetLines({QStringLiteral("pi = 3.14"), QStringLiteral("e = 2.71")});
    EXPECT_EQ(box.Lines(), (QStringList{QStringLiteral("pi = 3.14"), QStringLiteral("e = 2.71")}));
}
