#pragma once
// TChartSeries: what the chart's series share (title, colour, legend entries).

#include "platform/Color.h"

#include <QString>

#include <functional>
#include <vector>

class TChart;
class TChartPainter;
class TPolarSeries;
class TSurfaceSeries;

struct TLegendItem
{
    QString Text;
    TColor Color = 0;
};

// What every series draws by besides its data and its kind's own settings.
struct TChartSeriesSettings
{
    QString Title;
    TColor SeriesColor = 0x0000FF;
    bool Active = true;

    bool operator==(const TChartSeriesSettings &) const = default;
};

class TChartSeries : public TChartSeriesSettings
{
public:
    virtual ~TChartSeries();

    TChart *ParentChart() const { return chart_; }

    TChartSeriesSettings &CommonSettings() { return *this; }
    const TChartSeriesSettings &CommonSettings() const { return *this; }

    // The series as its own kind, for code that reaches a kind's own
    // settings; null for the other kinds.
    virtual TSurfaceSeries *AsSurface() { return nullptr; }
    virtual TPolarSeries *AsPolar() { return nullptr; }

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
    virtual std::function<void()> KeepSettings() = 0;

protected:
    // Repaints the chart that owns the series.
    void Changed() const;

private:
    friend class TChart;
    TChart *chart_ = nullptr;
};

// A kind of series whose own settings are one value, as the chart's are: a
// setting of the kind is a member of `Settings`, so that keeping and putting
// back the value whole leaves none out.
template <typename Settings>
class TChartSeriesOf : public TChartSeries, public Settings
{
public:
    Settings &KindSettings() { return *this; }
    const Settings &KindSettings() const { return *this; }

    std::function<void()> KeepSettings() override
    {
        return [this, common = CommonSettings(), own = KindSettings()] {
            CommonSettings() = common;
            KindSettings() = own;
            Changed();
        };
    }
};
