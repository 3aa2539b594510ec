// The properties dialog's Axis, Axis (2), Titles and Legends tabs driven as a user does.
#include "GraphPropertiesTestSupport.h"

#include "ui_GraphProperties.h"
#include "ui_GraphTicksProp.h"

#include "graph/GraphAxes.h"
#include "graph/GraphClasses.h"
#include "graph/GraphLegends.h"
#include "plot/GraphTicksProp.h"
#include "platform/Beep.h"

#include <QPlainTextEdit>
#include <QRadioButton>

using GraphPropertiesTabsTest = GraphPropertiesTest;

TEST_F(GraphPropertiesTabsTest, AxisGroupsAreFilledFromTheirAxes)
{
    TGraph &graph = *Plot->Graph();
    Plot->YAxis->SetName(QStringLiteral("volts"));
    Plot->XAxis2->SetGrid(true);
    // Placing the second Y axis inside at 0.125 is what checks chbYPos2 and opens edYPos2. The
    // first X axis is not moved, so edXPos is expected to stay closed.
    Plot->YAxis2->SetLocation(alInside);
    Plot->YAxis2->SetPosition(0.125);
    graph.XAxis->LabelsFrequency = 3;
    graph.XAxis->AutoMin = false;
    graph.XAxis->Inverted = true;
    Open([&](TfmGraphProperties &, Controls &c) {
        // Captions are compared character for character, double space included, so any edit to
        // these labels in the form must be repeated here.
        EXPECT_EQ(c.lbMinLog->text(), QStringLiteral("Minimum positive value to show for  logarithmic scale"));
        EXPECT_EQ(c.lbMinX->text(), QStringLiteral("Minimun"));
        EXPECT_EQ(c.lbMaxY2->text(), QStringLiteral("Maximun"));
        EXPECT_EQ(c.edYAxisName->text(), QStringLiteral("volts"));
        EXPECT_TRUE(c.chXGrid2->isChecked());
        EXPECT_FALSE(c.chXGrid->isChecked());
        EXPECT_TRUE(c.chbYPos2->isChecked());
        EXPECT_EQ(c.edYPos2->text(), QStringLiteral("0.125"));
        EXPECT_TRUE(c.edYPos2->isEnabled());
        EXPECT_FALSE(c.edXPos->isEnabled());
        EXPECT_EQ(c.edXDEML->text(), QStringLiteral("3"));
        EXPECT_TRUE(c.chXAxisInvert->isChecked());
        EXPECT_FALSE(c.chXAxisAutoMin->isChecked());
        // Range fields are open only without their Auto box.
        EXPECT_TRUE(c.edXMin->isEnabled());
        // Only the X axis had AutoMin cleared before opening. Its maximum and both Y bounds keep
        // their Auto boxes, so they stay closed.
        EXPECT_FALSE(c.edXMax->isEnabled());
        EXPECT_FALSE(c.edYMin->isEnabled());
        // Nothing set the smallest logarithmic value, so this is the value the graph starts with,
        // shown in exponent form.
        EXPECT_EQ(c.edMinLog->text(), QStringLiteral("1E-10"));
        c.btClose->click();
    });
}

// A logarithmic axis keeps its window as powers of ten, and the range fields show the numbers
// those powers stand for.
TEST_F(GraphPropertiesTabsTest, ALogarithmicWindowShowsItsPowersOfTen)
{
    TGraph &graph = *Plot->Graph();
    graph.XAxis->Log = true;
    // The fields run X1, Y1, X2, Y2, so X spans exponents -1 to 2 and the fields read 10^-1 = 0.1
    // and 10^2 = 100.
    graph.World = TRealRect{-1, 0, 2, 1};
    Open([&](TfmGraphProperties &, Controls &c) {
        EXPECT_EQ(c.edXMin->text(), QStringLiteral("0.1"));
        EXPECT_EQ(c.edXMax->text(), QStringLiteral("100"));
        c.btClose->click();
    });
}

// With live update off, a typed bound is written into the world window and, with Auto cleared,
// into the axis's fixed Minimum or Maximum. Nothing paints until the dialog closes.
TEST_F(GraphPropertiesTabsTest, TypedBoundsGoToTheWorldWindowAndTheFixedRange)
{
    TGraph &graph = *Plot->Graph();
    Open([&](TfmGraphProperties &, Controls &c) {
        // Live update is turned off first, so each paint check inside the dialog expects zero
        // while fields are typed into.
        LiveOff(c);
        // Both Auto boxes are cleared first, since a range field under a set Auto box is closed
        // and could not be typed into.
        Click(c.chXAxisAutoMin);
        Click(c.chXAxisAutoMax);
        EXPECT_TRUE(c.edXMin->isEnabled());
        Type(c.edXMin, QStringLiteral("-3"));
        Type(c.edXMax, QStringLiteral("7"));
        EXPECT_EQ(graph.World.X1, -3);
        EXPECT_EQ(graph.World.X2, 7);
        EXPECT_EQ(graph.XAxis->Minimum, -3);
        EXPECT_EQ(graph.XAxis->Maximum, 7);
        // Inverted, the minimum is the window's upper edge.
        Click(c.chYAxisInvert);
        Click(c.chYAxisAutoMin);
        Click(c.chYAxisAutoMax);
        Type(c.edYMin, QStringLiteral("2"));
        Type(c.edYMax, QStringLiteral("9"));
        // With the Y axis inverted, typing 2 as minimum and 9 as maximum gives Y2 = 2 and Y1 = 9,
        // the reverse of the X case above.
        EXPECT_EQ(graph.World.Y2, 2);
        EXPECT_EQ(graph.World.Y1, 9);
        // A bound typed while Auto is on moves the window only.
        EXPECT_FALSE(c.edXMax2->isEnabled());
        // Clearing Auto and setting it again without typing leaves the axis with no fixed maximum,
        // which it holds as MissingValue.
        Click(c.chXAxis2AutoMax);
        Click(c.chXAxis2AutoMax);
        EXPECT_EQ(graph.XAxis2->Maximum, MissingValue);
        // The secondary axes write the secondary window.
        Click(c.chXAxis2AutoMax);
        // Auto was cleared once more, so edXMax2 is open and 40 lands in World2 rather than World.
        Type(c.edXMax2, QStringLiteral("40"));
        EXPECT_EQ(graph.World2.X2, 40);
        EXPECT_EQ(Paints, 0);
        // Enter in a range field would paint under live update; with it off the count must stay at
        // zero.
        Enter(c.edXMax2);
        EXPECT_EQ(Paints, 0); // live update is off
        c.btClose->click();
    });
    // The single paint comes from closing, which paints the changes left pending while live update
    // was off.
    EXPECT_EQ(Paints, 1);
}

// World X1 = 0 on a logarithmic axis is the exponent of 10^0, so the minimum field reads 1.
TEST_F(GraphPropertiesTabsTest, ASmallMinimumOnALogarithmicAxisLowersTheSmallestLogValue)
{
    TGraph &graph = *Plot->Graph();
    graph.XAxis->Log = true;
    graph.World = TRealRect{0, 0, 2, 1};
    Open([&](TfmGraphProperties &form, Controls &c) {
        LiveOff(c);
        EXPECT_EQ(c.edXMin->text(), QStringLiteral("1"));
        Click(c.chXAxisAutoMin);
        // 1e-12 is below the starting smallest logarithmic value of 1e-10, so that value is
        // lowered to 1e-12. The window edge becomes log10(1e-12) = -12, and EXPECT_NEAR allows for
        // rounding in the logarithm.
        Type(c.edXMin, QStringLiteral("1e-12"));
        EXPECT_EQ(graph.MinimumLogValue, 1e-12);
        EXPECT_NEAR(graph.World.X1, -12, 1e-9);
        // 0 is ignored on a logarithmic axis, and refused as the smallest
        // logarithmic value.
        const TRealRect before = graph.World;
        Type(c.edXMin, QStringLiteral("0"));
        EXPECT_EQ(graph.World, before);
        // Beeps are counted just before the refused entry, so the check sees only the beep that
        // entry causes.
        const int beeps = BeepCount();
        Type(c.edMinLog, QStringLiteral("0"));
        EXPECT_GT(BeepCount(), beeps);
        EXPECT_EQ(graph.MinimumLogValue, 1e-12);
        // A positive value is accepted even above the X minimum typed earlier. Changed is true
        // because live update is off and the edits are still pending.
        Type(c.edMinLog, QStringLiteral("0.5"));
        EXPECT_EQ(graph.MinimumLogValue, 0.5);
        EXPECT_TRUE(form.Changed);
        c.btClose->click();
    });
}

// With AutoMin cleared, the field shows the axis's stored fixed minimum when one is set, as for Y
// at -2.25. Otherwise it shows the window's current edge, as for X at 0.5.
TEST_F(GraphPropertiesTabsTest, AutoMinOffShowsTheStoredFixedMinimumOrTheRangeInUse)
{
    TGraph &graph = *Plot->Graph();
    graph.World = TRealRect{0.5, 0, 8, 1};
    graph.YAxis->Minimum = -2.25;
    Open([&](TfmGraphProperties &, Controls &c) {
        LiveOff(c);
        Click(c.chXAxisAutoMin);
        EXPECT_EQ(c.edXMin->text(), QStringLiteral("0.5"));
        Click(c.chYAxisAutoMin);
        EXPECT_EQ(c.edYMin->text(), QStringLiteral("-2.25"));
        // Clearing the box writes AutoMin at once, before any bound is typed.
        EXPECT_FALSE(graph.YAxis->AutoMin);
        Click(c.chYAxisAutoMin);
        EXPECT_FALSE(c.edYMin->isEnabled());
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesTabsTest, FlagsNamesAndPositionsAreWrittenToTheirAxes)
{
    TGraph &graph = *Plot->Graph();
    Open([&](TfmGraphProperties &form, Controls &c) {
        // The Axis (2) page is made current so its controls are shown and can take clicks and
        // focus.
        c.pcProperties->setCurrentIndex(ppAxis2);
        LiveOff(c);
        Click(c.chYAxis2Visible);
        EXPECT_EQ(graph.YAxis2->GetVisible(), c.chYAxis2Visible->isChecked());
        Click(c.chXAxis2Logarithm);
        EXPECT_TRUE(graph.XAxis2->Log);
        // Checking chbXPos2 moves the second X axis inside and opens its position field for the
        // value typed next.
        Click(c.chbXPos2);
        EXPECT_EQ(graph.XAxis2->Location, alInside);
        EXPECT_TRUE(c.edXPos2->isEnabled());
        Type(c.edXPos2, QStringLiteral("-1.5"));
        EXPECT_EQ(graph.XAxis2->Position, -1.5);
        Type(c.edYAxis2Name, QStringLiteral("amps"));
        EXPECT_EQ(graph.YAxis2->Name, QStringLiteral("amps"));
        // Changed and Apply are reset here, so the check after the focus move sees only what
        // leaving the name field does.
        form.Changed = false;
        c.btApply->setEnabled(false);
        // Leaving a field marks and paints.
        c.edXAxis2Name->setFocus();
        EXPECT_TRUE(form.Changed);
        c.btClose->click();
    });
}

// An arrow that cannot lower the frequency below one still enables Apply and leaves the dialog
// enabled, so the press counts as a change.
TEST_F(GraphPropertiesTabsTest, LabelFrequencyNeverGoesBelowOneButTheArrowStillMarks)
{
    TGraph &graph = *Plot->Graph();
    Open([&](TfmGraphProperties &form, Controls &c) {
        LiveOff(c);
        // After one press on the Y frequency's arrow, both the field and the axis read 1, the
        // lowest value allowed.
        Press(c.SpeedButton1);
        EXPECT_EQ(c.edYDML->text(), QStringLiteral("1"));
        EXPECT_EQ(graph.YAxis->LabelsFrequency, 1);
        EXPECT_TRUE(c.btApply->isEnabled());
        EXPECT_TRUE(form.isEnabled());
        Press(c.SpeedButton3);
        Press(c.SpeedButton3);
        // The X frequency reads 3 after two presses of SpeedButton3, and 2 after one press of
        // SpeedButton2 below.
        EXPECT_EQ(graph.XAxis->LabelsFrequency, 3);
        Press(c.SpeedButton2);
        EXPECT_EQ(c.edXDEML->text(), QStringLiteral("2"));
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesTabsTest, EachTicksButtonOpensOnItsOwnAxisAndPaintsThroughTheDialog)
{
    TGraph &graph = *Plot->Graph();
    TAxis *const axes[] = {graph.XAxis.get(), graph.YAxis.get(), graph.XAxis2.get(), graph.YAxis2.get()};
    // Each axis gets its own major tick length, 10 to 13. The length shown in the ticks dialog
    // then tells which axis the button opened it on.
    for (int i = 0; i < 4; ++i)
        axes[i]->Ticks->MajorLength = 10 + i;
    Open([&](TfmGraphProperties &, Controls &c) {
        QPushButton *const buttons[] = {c.Button3, c.Button4, c.Button8, c.Button12};
        for (int i = 0; i < 4; ++i) {
            // A fresh script per button answers the next modal dialog. It checks the length,
            // clears minor tick visibility and returns mrOk.
            RunModalScript ticks;
            ticks.then([&](QDialog &dialog) {
                auto &t = *static_cast<TfmGraphTicks &>(dialog).Controls();
                EXPECT_EQ(t.edMjLength->text(), QString::number(10 + i));
                EXPECT_FALSE(t.btApplay->isEnabled()); // live update is on
                ClickIndicator(t.chMiVisible);
                return int(mrOk);
            });
            // The count is taken per button, so each press must add exactly one paint, made
            // through the properties dialog once the ticks dialog returns.
            const int paints = Paints;
            Press(buttons[i]);
            // Exactly one ticks dialog must have been run per press.
            EXPECT_EQ(ticks.shown(), QStringList{QStringLiteral("TfmGraphTicks")});
            // The streamed index names the failing axis in the order of axes: X, Y, second X,
            // second Y.
            EXPECT_FALSE(axes[i]->Ticks->MinorVisible) << i;
            EXPECT_EQ(Paints, paints + 1);
        }
        c.btClose->click();
    });
}

// The title memo writes its lines only on Enter, or when left after typing. Focus passing through
// it with no typing neither paints nor sets Changed.
TEST_F(GraphPropertiesTabsTest, TitleMemoKeepsEmptyLinesAndAnUntouchedMemoPaintsNothing)
{
    TGraph &graph = *Plot->Graph();
    graph.Title->Lines = QStringList{QStringLiteral("old")};
    Open([&](TfmGraphProperties &form, Controls &c) {
        c.pcProperties->setCurrentIndex(ppTitles);
        EXPECT_EQ(c.mmTitle->toPlainText(), QStringLiteral("old"));
        // No wrapping keeps each line shown in the memo equal to one title line.
        EXPECT_EQ(c.mmTitle->lineWrapMode(), QPlainTextEdit::NoWrap);
        // Entering and leaving without typing.
        c.mmFoot->setFocus();
        c.mmTitle->setFocus();
        c.chTitleVisible->setFocus();
        EXPECT_EQ(Paints, 0);
        EXPECT_FALSE(form.Changed);

        c.mmTitle->setFocus();
        // Selecting all before typing replaces old with first, but only in the memo.
        c.mmTitle->selectAll();
        QTest::keyClicks(c.mmTitle, QStringLiteral("first"));
        EXPECT_EQ(graph.Title->Lines, QStringList{QStringLiteral("old")}); // typing only marks
        EXPECT_EQ(Paints, 0);
        // Enter writes what is there and then gets its new line.
        Enter(c.mmTitle);
        EXPECT_EQ(graph.Title->Lines, QStringList{QStringLiteral("first")});
        EXPECT_EQ(Paints, 1);
        // The memo now holds first and an empty line, so this Enter paints again. The empty line
        // survives into the three lines written below.
        Enter(c.mmTitle);
        EXPECT_EQ(Paints, 2); // the new line was typed
        QTest::keyClicks(c.mmTitle, QStringLiteral("third"));
        c.mmFoot->setFocus();
        // Leaving the memo writes first, an empty line and third, with the empty line kept rather
        // than dropped.
        EXPECT_EQ(graph.Title->Lines, (QStringList{QStringLiteral("first"), QString(), QStringLiteral("third")}));
        EXPECT_EQ(Paints, 3);
        c.btClose->click();
    });
}

// Under live update each combo or box change paints once, so the four changes give four paints.
TEST_F(GraphPropertiesTabsTest, TitleAndFootSettingsAreWrittenThroughThePlot)
{
    TGraph &graph = *Plot->Graph();
    graph.Foot->Alignment = taCenter;
    Open([&](TfmGraphProperties &, Controls &c) {
        EXPECT_EQ(c.cbFootAlignment->currentText(), QStringLiteral("Center"));
        // Combo entries map by index: alignment 1 is right justified, style 1 is lowered and style
        // 2 is raised.
        Choose(c.cbTitleAlignment, 1);
        EXPECT_EQ(graph.Title->Alignment, taRightJustify);
        Choose(c.cbTitleStyle, 2);
        EXPECT_EQ(graph.Title->Style, tsRaised);
        Choose(c.cbFootStyle, 1);
        EXPECT_EQ(graph.Foot->Style, tsLowered);
        Click(c.chFootVisible);
        EXPECT_FALSE(graph.Foot->Visible);
        EXPECT_EQ(Paints, 4);
        // Without live update the title's new shadow is still drawn at once,
        // over the picture, and waits to be painted with the rest.
        LiveOff(c);
        Choose(c.cbTitleStyle, 1);
        EXPECT_EQ(graph.Title->Style, tsLowered);
        // With live off, the style change leaves the paint count at four, and Apply offers the
        // pending paint.
        EXPECT_EQ(Paints, 4);
        EXPECT_TRUE(c.btApply->isEnabled());
        c.btClose->click();
    });
}

// Redraw puts the title into the picture first, so the grab before the change already shows it and
// any difference comes from the new style.
TEST_F(GraphPropertiesTabsTest, ANewTitleShadowShowsAtOnceWithoutAPaint)
{
    Plot->Graph()->Title->Lines = QStringList{QStringLiteral("Title")};
    Plot->Redraw();
    Open([&](TfmGraphProperties &, Controls &c) {
        LiveOff(c);
        const int paints = Paints;
        const QImage before = Plot->grab().toImage();
        Choose(c.cbTitleStyle, int(tsRaised));
        EXPECT_NE(Plot->grab().toImage(), before);
        EXPECT_EQ(Paints, paints);
        c.btClose->click();
    });
}

// The Legends page opens on the series legend. Its frame style and shadow width come from
// graph.Legend, and rbLeft and chTransparent write there.
TEST_F(GraphPropertiesTabsTest, LegendSettingsGoToTheChosenBox)
{
    TGraph &graph = *Plot->Graph();
    graph.Legend->FrameStyle = psDot;
    graph.ColorLegends[0]->FrameThickness = 5;
    Open([&](TfmGraphProperties &, Controls &c) {
        c.pcProperties->setCurrentIndex(ppLegends);
        EXPECT_TRUE(c.rbLinesLegend->isChecked());
        EXPECT_EQ(c.cbFrameStyle->currentText(), QStringLiteral("Dot"));
        EXPECT_EQ(c.edShadowWidth->text(), QString::number(graph.Legend->ShadowThickness));
        Click(c.rbLeft);
        EXPECT_EQ(graph.Legend->Style, lsLeft);
        Click(c.chTransparent);
        EXPECT_TRUE(graph.Legend->TransparentBackGround);

        // The colour legend: its own values are shown and written, but the
        // thickness arrows write the series legend.
        Click(c.rbColorLegend);
        // Switching to the colour legend refills the fields from ColorLegends[0], including its
        // thickness of 5 and its own transparency.
        EXPECT_EQ(c.edFrameWidth->text(), QStringLiteral("5"));
        EXPECT_FALSE(c.chTransparent->isChecked());
        Click(c.chShadowVisible);
        EXPECT_EQ(graph.ColorLegends[0]->ShadowVisible, c.chShadowVisible->isChecked());
        // The series legend still shows its shadow, so the shadow box wrote only the colour
        // legend.
        EXPECT_TRUE(graph.Legend->ShadowVisible);
        // The field goes from 5 to 6, but the 6 is stored in the series legend while the colour
        // legend keeps 5.
        Press(c.SpeedButton15);
        EXPECT_EQ(c.edFrameWidth->text(), QStringLiteral("6"));
        EXPECT_EQ(graph.Legend->FrameThickness, 6);
        EXPECT_EQ(graph.ColorLegends[0]->FrameThickness, 5);
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesTabsTest, LegendThicknessStaysWithinOneAndEight)
{
    TGraph &graph = *Plot->Graph();
    Open([&](TfmGraphProperties &, Controls &c) {
        // Ten presses each way are more than the steps between one and eight, so both ends of the
        // range are reached.
        for (int i = 0; i < 10; ++i)
            Press(c.SpeedButton15);
        EXPECT_EQ(c.edFrameWidth->text(), QStringLiteral("8"));
        EXPECT_EQ(graph.Legend->FrameThickness, 8);
        for (int i = 0; i < 10; ++i)
            Press(c.SpeedButton13);
        EXPECT_EQ(graph.Legend->FrameThickness, 1);
        // A field that holds no number goes to the bound of the arrow.
        for (const auto &[arrow, expected] : {std::pair{c.SpeedButton16, "8"}, std::pair{c.SpeedButton14, "1"}}) {
            // The shadow thickness is recorded before the arrow, to show the arrow puts its bound
            // in the field (8 going up, 1 going down) without writing the legend.
            c.edShadowWidth->setText(QStringLiteral("x"));
            const int shadow = graph.Legend->ShadowThickness;
            Press(arrow);
            EXPECT_EQ(c.edShadowWidth->text(), QLatin1String(expected));
            EXPECT_EQ(graph.Legend->ShadowThickness, shadow);
        }
        c.btClose->click();
    });
}
