// GraphAxes: the room each axis takes beside the plot, and the widths of its labels.
#include "graph/GraphAxes.h"

#include "graph/Graph.h"
#include "graph/GraphArithmetic.h"
#include "graph/GraphAxisScale.h"
#include "graph/GraphFontKeeper.h"
#include "graph/GraphZoom.h"

#include <algorithm>
#include <cmath>

namespace {

// Ordered ends of an extent held in drawing order.
void Ordered(double a, double b, double &min, double &max)
{
    min = std::min(a, b);
    max = std::max(a, b);
}

} // namespace

QStringList TAxis::RegularLabelTexts(double a, double b, bool vertical) const
{
    // Hidden regular labels or a non-finite end give an empty list, which WidestLabel measures as
    // 0; VerticalMaxLabelWidth then formats the two ends instead.
    if (!RegularLabelsVisible || !std::isfinite(a) || !std::isfinite(b))
        return {};
    try {
        // The plan is made with the axis's current scale, so these are the texts of the ticks it
        // would place between a and b.
        return PlanOver(a, b, vertical).LabelTexts();
    } catch (const EGraphArithmetic &) {
        // A logarithmic range too wide to count its ticks: the drawing meets
        // the failure; the room is measured without labels.
        return {};
    }
}

QStringList TAxis::CustomLabelTexts() const
{
    QStringList texts;
    for (const TCustomLabel &label : CustomLabels)
        texts.append(label.Text);
    return texts;
}

int32_t TAxis::WidestLabel(const QStringList &texts)
{
    // Without a canvas nothing can be measured, so the width is 0, as it is for an empty list.
    if (texts.isEmpty() || !Graph->GetCanvas())
        return 0;
    TCanvas &canvas = *Graph->GetCanvas();
    // The keeper puts the canvas font back when it leaves scope, so the axis font set here stays
    // local to the measuring.
    TFontKeeper keep(canvas);
    canvas.SetFont(Font);
    int32_t widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, canvas.TextWidth(text));
    return widest;
}

int32_t TAxis::HorizontalMaxLabelWidth(double a, double b)
{
    if (!GetVisible())
        return 0;
    // Custom texts are measured only when regular labels are hidden and custom ones exist;
    // otherwise the regular texts are measured, and when those are hidden the width is 0.
    if (!RegularLabelsVisible && !CustomLabels.empty())
        return WidestLabel(CustomLabelTexts());
    return WidestLabel(RegularLabelTexts(a, b, false));
}

int32_t TAxis::VerticalMaxLabelWidth(double a, double b, bool customOnlyWhenHidden)
{
    if (!GetVisible())
        return 0;
    double min, max;
    Ordered(a, b, min, max);
    // With customOnlyWhenHidden, hidden regular labels always mean the custom texts, even an empty
    // list giving 0; without it, an axis with no custom labels goes on to the fallback below.
    if (!RegularLabelsVisible && (customOnlyWhenHidden || !CustomLabels.empty()))
        return WidestLabel(CustomLabelTexts());
    QStringList texts = RegularLabelTexts(a, b, true);
    // When no regular texts come back, the two ends are formatted so that some width is still
    // reserved.
    if (texts.isEmpty()) {
        for (double end : {min, max}) {
            QString text;
            // On a logarithmic axis the ends are exponents, so an end of 3 is formatted as 1000.
            FormatLabel(LabelDigits, text, Log ? std::pow(10.0, end) : end, TickStep);
            texts.append(text);
        }
    }
    return WidestLabel(texts);
}

int32_t TAxis::MarginRoom(double nameFactor, bool labelsByWidth, bool addL)
{
    if (!Graph->GetCanvas())
        return 0;
    TCanvas &canvas = *Graph->GetCanvas();
    int32_t room = 0;
    {
        TFontKeeper keep(canvas);
        canvas.SetFontName(NameFont.Name);
        // The name's room is a multiple of its text height, e.g. nameFactor 1.2 and a height of 15
        // give 1.2 × 15 = 18.
        if (!Name.isEmpty()) {
            canvas.SetFontSize(NameFont.Size);
            room += RoundPixel(nameFactor * canvas.TextHeight(QStringLiteral("(")));
        }
        // Unless the axis lies outside, only the name's room is reserved.
        if (Location != alOutside)
            return room;
        canvas.SetFontSize(Font.Size);
        const int32_t lWidth = canvas.TextWidth(QStringLiteral("l"));
        const int32_t labelHeight = canvas.TextHeight(QStringLiteral("("));
        canvas.SetFontSize(1);
        // Tick lengths count in units of this height at font size 1, so a longest length of 3 with
        // a unit of 2 adds 6 px.
        const int32_t unit = canvas.TextHeight(QStringLiteral("a"));
        // Labels measured by height add 1.1 label heights; labels measured by width add their
        // widest text after the ticks instead.
        if (!labelsByWidth)
            room += RoundPixel(1.1 * labelHeight);
        if (Ticks->Direction == tdOut)
            room += unit * std::max(Ticks->MajorLength, Ticks->MinorLength);
        if (!labelsByWidth)
            return room;
        // addL adds the width of an "l" as a gap before the labels.
        room += addL ? lWidth : 0;
    }
    // Measured in the label font, after the name font is put back.
    return room + MaxLabelWidth();
}

// ---- Per axis ----------------------------------------------------------------

void TXAxis::ReserveMargin(const TRect &rect, TRect &inner)
{
    inner = rect;
    if (GetVisible())
        inner.Bottom -= MarginRoom(1.2, LabelsDirection == ldVertical, true);
}

void TXAxis2::ReserveMargin(const TRect &rect, TRect &inner)
{
    inner = rect;
    if (GetVisible())
        inner.Top += MarginRoom(1.2, LabelsDirection == ldVertical, true);
}

void TYAxis::ReserveMargin(const TRect &rect, TRect &inner)
{
    inner = rect;
    // This Y axis measures horizontal labels by width and, unlike the other three axes, adds no
    // "l" gap.
    if (GetVisible())
        inner.Left += MarginRoom(1.1, LabelsDirection == ldHorizontal, false);
}

void TYAxis2::ReserveMargin(const TRect &rect, TRect &inner)
{
    inner = rect;
    if (GetVisible())
        inner.Right -= MarginRoom(2.0, LabelsDirection == ldHorizontal, true);
}

int32_t TXAxis::MaxLabelWidth()
{
    return HorizontalMaxLabelWidth(Graph->World.X1, Graph->World.X2);
}

int32_t TXAxis2::MaxLabelWidth()
{
    return HorizontalMaxLabelWidth(Graph->World2.X1, Graph->World2.X2);
}

int32_t TYAxis::MaxLabelWidth()
{
    // Passing true measures only custom texts whenever regular labels are hidden; the second Y
    // axis passes false and falls back to the formatted ends when it has no custom labels.
    return VerticalMaxLabelWidth(Graph->World.Y1, Graph->World.Y2, true);
}

int32_t TYAxis2::MaxLabelWidth()
{
    return VerticalMaxLabelWidth(Graph->World2.Y1, Graph->World2.Y2, false);
}
