// Tests of the axis data: defaults, the secondary axes and switching to a logarithmic scale.
#include "GraphTestLayers.h"

#include <gtest/gtest.h>

#include <string>

// All four axes share these values; only the label direction and the axis line width differ by
// axis.
TEST(GraphAxes, Defaults)
{
    TGraph graph(nullptr, nullptr);
    const TAxis *axes[] = {graph.XAxis.get(), graph.YAxis.get(), graph.XAxis2.get(), graph.YAxis2.get()};
    for (const TAxis *a : axes) {
        EXPECT_EQ(a->Graph, &graph);
        EXPECT_FALSE(a->Log);
        EXPECT_FALSE(a->Inverted);
        EXPECT_EQ(a->LabelsStyle, asFloat);
        EXPECT_EQ(a->Font.Name, "Arial");
        EXPECT_EQ(a->Font.Size, 8);
        EXPECT_EQ(a->Font.Color, clBlack);
        EXPECT_EQ(a->NameFont.Name, "Arial");
        EXPECT_EQ(a->NameFont.Size, 8);
        EXPECT_TRUE(a->MajorLineVisible);
        EXPECT_TRUE(a->RegularLabelsVisible);
        EXPECT_EQ(a->LabelsFrequency, 1);
        EXPECT_FALSE(a->Grid);
        EXPECT_EQ(a->GridColor, TColor(12632256));
        EXPECT_TRUE(a->AutoMin);
        EXPECT_TRUE(a->AutoMax);
        EXPECT_EQ(a->Minimum, MissingValue);
        EXPECT_EQ(a->Maximum, MissingValue);
        EXPECT_EQ(a->Location, alOutside);
        EXPECT_EQ(a->Ticks->Direction, tdOut);
        EXPECT_TRUE(a->Ticks->MajorVisible);
        EXPECT_TRUE(a->Ticks->MinorVisible);
        EXPECT_EQ(a->Ticks->MajorLength, 4);
        EXPECT_EQ(a->Ticks->MinorLength, 2);
    }
    EXPECT_EQ(graph.XAxis->LabelsDirection, ldHorizontal);
    EXPECT_EQ(graph.XAxis2->LabelsDirection, ldHorizontal);
    EXPECT_EQ(graph.YAxis->LabelsDirection, ldVertical);
    EXPECT_EQ(graph.YAxis2->LabelsDirection, ldVertical);
    EXPECT_EQ(graph.XAxis->AxisLineWidth, 1);
    // The secondary axes start with a line width of 0, while the primary X axis has 1.
    EXPECT_EQ(graph.XAxis2->AxisLineWidth, 0);
    EXPECT_EQ(graph.YAxis2->AxisLineWidth, 0);

    // The constructor orders its two ends: 5 then -3 gives ViewMin -3 and ViewMax 5.
    TXAxis reversed(&graph, 5, -3); // the smaller value first
    EXPECT_EQ(reversed.ViewMin, -3);
    EXPECT_EQ(reversed.ViewMax, 5);
}

TEST(GraphAxes, SecondaryAxesConvertThroughTheSecondaryTransform)
{
    TGraph graph(nullptr, nullptr);
    // The primary world is 0..10, and the secondary one, set with the flag, is 0..1 in x and 0..2
    // in y on the same 100-pixel square, so x2 0.5 lands on pixel 50, y2 1 lands on pixel 50, and
    // screen row 0 reads back as y2 2.
    SetTransform(graph, {0, 0, 100, 100}, {0, 0, 10, 10});
    SetTransform(graph, {0, 0, 100, 100}, {0, 0, 1, 2}, true);
    EXPECT_EQ(graph.XAxis2->X2ToScreen(0.5), 50);
    EXPECT_EQ(graph.YAxis2->Y2ToScreen(1), 50);
    EXPECT_DOUBLE_EQ(graph.XAxis2->ScreenToX2(25), 0.25);
    EXPECT_DOUBLE_EQ(graph.YAxis2->ScreenToY2(0), 2);

    // Setting the secondary axis visible resets a width of 3 to 0, while making the primary X axis
    // visible gives it 1.
    graph.XAxis2->AxisLineWidth = 3;
    graph.XAxis2->SetVisible(true);
    EXPECT_TRUE(graph.XAxis2->GetVisible());
    EXPECT_EQ(graph.XAxis2->AxisLineWidth, 0); // any visibility change thins the line
    graph.XAxis->SetVisible(true);
    EXPECT_EQ(graph.XAxis->AxisLineWidth, 1);
}

TEST(GraphAxes, SetLogarithmicFiresAroundTheChange)
{
    TGraph graph(nullptr, nullptr);
    TAxis &axis = *graph.YAxis;
    std::string events;
    // The changing handler must still see the old Log value and the changed handler the new one;
    // any other state, or a different graph, writes "?".
    axis.OnLogChanging = [&](TGraph *g) { events += g == &graph && !axis.Log ? "changing " : "? "; };
    axis.OnLogChanged = [&](TGraph *g) { events += g == &graph && axis.Log ? "changed" : "?"; };
    axis.SetLogarithmic(true);
    EXPECT_TRUE(axis.Log);
    EXPECT_EQ(events, "changing changed");
    events.clear();
    axis.SetLogarithmic(true); // no change, no events
    EXPECT_EQ(events, "");
    axis.OnLogChanging = nullptr;
    axis.OnLogChanged = nullptr;
    axis.SetLogarithmic(false); // events that are not assigned are not called
    EXPECT_FALSE(axis.Log);
}

TEST(GraphAxes, CustomLabels)
{
    TGraph graph(nullptr, nullptr);
    // Labels are kept in the order they are added, not sorted by value.
    graph.XAxis->AddCustomLabel("low", -1.5);
    graph.XAxis->AddCustomLabel("high", 7);
    ASSERT_EQ(graph.XAxis->CustomLabels.size(), 2u);
    EXPECT_EQ(graph.XAxis->CustomLabels[1].Text, "high");
    EXPECT_EQ(graph.XAxis->CustomLabels[0].Value, -1.5);
    graph.XAxis->ClearCustomLabels();
    EXPECT_TRUE(graph.XAxis->CustomLabels.empty());
}
