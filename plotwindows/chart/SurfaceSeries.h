#pragma once
// TSurfaceSeries: values on a grid of X and Z, drawn as quads coloured by value.

#include "plotwindows/chart/ChartSeries.h"
#include "platform/Canvas.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct TSurfacePoint
{
    double X = 0;
    double Y = 0;
    double Z = 0;
    QString Label;
    TColor Color = 0;
};

// What the surface draws by besides its data and what every series has.
struct TSurfaceSettings
{
    TCanvasPen Pen;
    bool PenVisible = true;
    bool MarksVisible = false; // marks are never drawn; the flag is kept
    TColor StartColor = 0xFFFFFF;
    TColor EndColor = 0xFFFFFF;
    bool WireFrame = false;
    bool UseColorRange = true;
    bool UsePalette = false;
    int PaletteSteps = 32;

    bool operator==(const TSurfaceSettings &) const = default;
};

class TSurfaceSeries : public TChartSeriesOf<TSurfaceSettings>
{
public:
    TSurfaceSeries();

    TSurfaceSeries *AsSurface() override { return this; }

    int NumXValues() const { return numX_; }
    int NumZValues() const { return numZ_; }
    // Either size empties the series: its points belong to the old grid.
    void SetNumXValues(int n);
    void SetNumZValues(int n);

    void AddXYZ(double x, double y, double z, const QString &label = QString(), TColor color = 0);
    void Clear();
    int Count() const { return int(points_.size()); }
    const TSurfacePoint &Point(int i) const { return points_.at(i); }
    // The values shown until the first plot.
    void FillSampleValues();

    // The fill of a quad whose mean value is v.
    TColor ValueColor(double v) const;

    bool BottomRange(double &low, double &high) const override;
    bool LeftRange(double &low, double &high) const override;
    bool DepthRange(double &low, double &high) const override;
    std::vector<TLegendItem> ValueLegend() const override;
    void AddFaces(TChartPainter &painter) const override;
    void Attached() override;

private:
    // The points' extents, and their places on the grid: each found once
    // after the data changed, for every paint to come.
    struct TExtents;
    struct TGridIndex;
    const TExtents &Extents() const;
    const TGridIndex &GridIndex() const;
    // The fill of each cell of the grid, by its first corner's place: found
    // again when the data or the colour settings change.
    struct TCellFills;
    const std::vector<TColor> &CellFills() const;
    // The data changed: what was found from it goes.
    void DataChanged();
    // ValueColor for a series whose values span low to high.
    TColor ValueColorIn(double v, double low, double high) const;
    bool Range(double TSurfacePoint::*field, double &low, double &high) const;

    int numX_ = 10;
    int numZ_ = 10;
    std::vector<TSurfacePoint> points_;
    mutable std::shared_ptr<const TExtents> extents_;
    mutable std::shared_ptr<const TGridIndex> index_;
    mutable std::shared_ptr<const TCellFills> fills_;
};
