// The ticks dialog driven as a user does, against a fake of the properties dialog that opens it.
#include "PlotTestSupport.h"

#include "ui_GraphTicksProp.h"

#include "graph/GraphAxes.h"
#include "plot/GraphTicksProp.h"
#include "platform/RunModal.h"

#include <QTest>

namespace {

// Stands in for the properties dialog that opens the ticks dialog. It counts marks, live paints
// and Apply presses, and it paints only while Live is true, so the tests can check how often the
// ticks dialog called back.
class FakeCaller : public TTicksDialogCaller
{
public:
    void MarkChanged() override { ++Marks; }
    void ApplyIfLive() override
    {
        if (Live)
            ++Paints;
    }
    void btApplyClick() override { ++Applies; }
    bool LiveUpdate() const override { return Live; }

    bool Live = true;
    int Marks = 0;
    int Paints = 0;
    int Applies = 0;
};

} // namespace

class GraphTicksPropTest : public PlotFixture
{
protected:
    // Queues a script that runs `step` on the dialog's controls and closes with OK, then opens a
    // dialog on the X axis with this caller; the script is queued first because Execute runs the
    // dialog modally.
    void Run(const std::function<void(Ui::TfmGraphTicks &)> &step)
    {
        RunModalScript modal;
        modal.then([&step](QDialog &dialog) {
            step(*static_cast<TfmGraphTicks &>(dialog).Controls());
            return int(mrOk);
        });
        TfmGraphTicks dialog;
        dialog.Execute(*Plot->Graph()->XAxis, Caller);
    }

    FakeCaller Caller;
};

TEST_F(GraphTicksPropTest, ShowsTheAxisTicksAndWritesEachChangeThroughTheCaller)
{
    TAxisTicks &ticks = *Plot->Graph()->XAxis->Ticks;
    ticks.MajorLength = 2;
    ticks.MinorVisible = false;
    Run([&](Ui::TfmGraphTicks &c) {
        // Filling the dialog marks nothing.
        EXPECT_EQ(Caller.Marks, 0);
        EXPECT_EQ(c.edMjLength->text(), QStringLiteral("2"));
        EXPECT_FALSE(c.chMiVisible->isChecked());
        // With Live on, Apply starts disabled; the next test shows it enabled when Live is off.
        EXPECT_FALSE(c.btApplay->isEnabled());
        ClickIndicator(c.chMiVisible);
        EXPECT_TRUE(ticks.MinorVisible);
        QTest::mouseClick(c.SpeedButton4, Qt::LeftButton);
        EXPECT_EQ(ticks.MajorLength, 3);
        c.cbDir->setCurrentIndex(1);
        EXPECT_EQ(ticks.Direction, tdIN);
        // Three user edits (the minor check, the major arrow taking 2 to 3, and the direction
        // choice) each mark once and, since Live is on, paint once: 3 and 3.
        EXPECT_EQ(Caller.Marks, 3);
        EXPECT_EQ(Caller.Paints, 3);
    });
}

TEST_F(GraphTicksPropTest, ArrowsNeverWriteANegativeLengthAndTooLongIsRefused)
{
    // With Live off, edits must not paint, so Caller.Paints has to stay 0 through every edit.
    Caller.Live = false;
    TAxisTicks &ticks = *Plot->Graph()->XAxis->Ticks;
    ticks.MinorLength = 0;
    ticks.MajorLength = 3000;
    Run([&](Ui::TfmGraphTicks &c) {
        EXPECT_TRUE(c.btApplay->isEnabled());
        // SpeedButton2 lowers the minor length: from 0 the field stays "0", and an emptied field
        // is read as 0 and also stays "0".
        QTest::mouseClick(c.SpeedButton2, Qt::LeftButton);
        EXPECT_EQ(c.edMiLength->text(), QStringLiteral("0"));
        c.edMiLength->clear();
        QTest::mouseClick(c.SpeedButton2, Qt::LeftButton);
        EXPECT_EQ(c.edMiLength->text(), QStringLiteral("0"));
        // 3001 shows but is not stored.
        QTest::mouseClick(c.SpeedButton4, Qt::LeftButton);
        EXPECT_EQ(c.edMjLength->text(), QStringLiteral("3001"));
        EXPECT_EQ(ticks.MajorLength, 3000);
        QTest::mouseClick(c.btApplay, Qt::LeftButton);
    });
    // After OK the axis still holds minor length 0, and the one Apply press reached the caller
    // exactly once.
    EXPECT_EQ(ticks.MinorLength, 0);
    EXPECT_EQ(Caller.Applies, 1);
    EXPECT_EQ(Caller.Paints, 0);
}
