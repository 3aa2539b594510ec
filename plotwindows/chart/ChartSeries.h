#pragma once
// TChartSeries: what the chart's series share (title, colour, legend entries).

#include "platform/Color.h"

#include <QString>

#include <functional>
#include <vector>

class TChart;
class TChartPainter;

struct TLegendItem
{
    QString Text;
    TColor Color = 0;
};

class TChartSeries
{
public:
    virtual ~TChartSeries();

    QString Title;
    TColor SeriesColor = 0x0000FF;
    bool Active = true;

    TChart *ParentChart() const { return chart_; }

    // The data's range on each of the chart's axes; false when there is none.
    virtual bool BottomRange(double &low, double &high) const = 0;
    virtual bool LeftRange(double &low, double &high) const = 0;
    virtual bool DepthRange(double &, double &) const { return false; }
    // The entries of a legend of the values' colours.
    virtual std::vector<TLegendItem> ValueLegend() const { return {{Title, SeriesColor}}; }
    // Faces that take part in the painter's order with the walls.
    virtual void AddFaces(TChartPainter &) const {}
    // Drawing on top of the walls and faces.
    virtual void DrawOver(TChartPainter &) const {}
    // Whether the series needs the box's width and height on one scale.
    virtual bool KeepsAspect() const { return false; }
    // The changes a series makes to its axes when the chart takes it.
    virtual void Attached() {}
    // Keeps the series' settings as they are now (its data aside); calling
    // the result puts them back and repaints.
    virtual std::function<void()> KeepSettings();

protected:
    // Repaints the chart that owns the series.
    void Changed() const;

private:
    friend class TChart;
    TChart *chart_ = nullptr;
};
