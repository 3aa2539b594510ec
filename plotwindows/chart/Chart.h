#pragma once
// TChart: the 3D chart of the surface and polar windows, a widget that paints through TCanvas on any target.

#include "plotwindows/chart/ChartParts.h"
#include "plotwindows/chart/ChartSeries.h"
#include "plotwindows/chart/ChartView.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
struct TChartPaintMemory;

// Everything the chart draws by, besides its series: one value, so that a
// setting can be kept and put back whole.
struct TChartSettings
{
    TChartView3D View;
    TChartWall BackWall;
    TChartWall BottomWall;
    TChartWall LeftWall;
    TChartTitle Title;
    TChartTitle Foot;
    TChartLegend Legend;
    TChartGradient Gradient;
    TChartAxis BottomAxis{TChartAxisKind::Bottom};
    TChartAxis LeftAxis{TChartAxisKind::Left};
    TChartAxis DepthAxis{TChartAxisKind::Depth};
    // The panel behind everything when the gradient is off.
    TColor Color = 0xFFFFFF;
    // The line around the chart's rectangle.
    TColor OutsideColor = 0xC0C0C0;
    bool Frame = true;          // the box's front edges, drawn when flat
    bool ShowWalls = true;      // the 3D walls (the back wall shows in 2D too)
    bool ClipPoints = true;     // series drawn only inside the box's rectangle
    int Margins[4] = {3, 3, 3, 3}; // left, top, right, bottom, percent
};

class TChart : public QWidget, public TChartSettings
{
    Q_OBJECT
public:
    explicit TChart(QWidget *parent = nullptr);
    ~TChart() override;

    TChartSettings &Settings() { return *this; }
    const TChartSettings &Settings() const { return *this; }

    // The axis-label event: the chart's text for a label of an axis may be
    // rewritten; `valueIndex` is the label's place in the axis' labels.
    std::function<void(const TChartAxis &axis, const TChartSeries *series, QString &text, int valueIndex)>
        OnGetAxisLabel;

    // ---- Series ----
    // The chart owns what it takes.
    void AddSeries(std::unique_ptr<TChartSeries> series);
    void AddSeries(TChartSeries *series) { AddSeries(std::unique_ptr<TChartSeries>(series)); }
    int SeriesCount() const { return int(series_.size()); }
    TChartSeries *Series(int index) const { return series_.at(index).get(); }
    void RemoveAllSeries();
    // Takes a series off the chart; the caller owns it.
    std::unique_ptr<TChartSeries> TakeSeries(int index);
    // Puts a series taken off back at `index`, as it was: it is not told
    // that it is attached again.
    void InsertSeries(int index, std::unique_ptr<TChartSeries> series);

    // ---- Axes ----
    // The range of the active series' data along an axis; false, and 0 to 1,
    // when none has data there.
    bool DataRange(const TChartAxis &axis, double &low, double &high) const;
    // The range an axis shows now: fixed bounds, else the data's; never
    // inside out. A fixed bound that the data lie wholly beyond (a fixed
    // minimum above all of them while the maximum is the data's, or the
    // reverse) gives way to the data's own bound; a flat range is opened
    // around its value.
    void AxisRange(const TChartAxis &axis, double &low, double &high) const;
    // A fixed bound of the axis that gives way to the data, as AxisRange
    // says, becomes automatic, so that what the axis keeps is what it shows.
    void ReleaseBoundPassedByData(TChartAxis &axis) const;
    // The values at which the axis carries a label, with its length in pixels.
    std::vector<double> AxisLabelValues(const TChartAxis &axis, int lengthPixels = 400) const;
    // The text of the label at `value`, after the axis-label event.
    QString AxisLabelText(const TChartAxis &axis, double value, int valueIndex = -1) const;

    // ---- Legend ----
    std::vector<TLegendItem> LegendItems() const;

    // ---- Output ----
    // Draws the whole chart into `rect` of the canvas. The answer is that
    // drawing's map from box to pixels, to find its points on what it drew;
    // none when the box had no room.
    std::optional<TChartProjection> Draw(TCanvas &canvas, const QRect &rect) const;
    // The chart drawn at the widget's size, as the screen shows it.
    QImage Image() const;
    QImage Image(QSize size) const;
    // The map from box to pixels of the screen's picture, to find its points
    // on what the window shows; none before the first paint or when the box
    // had no room. A drawing for another target (a file, the printer, the
    // clipboard, another size) leaves it as the screen shows it.
    const std::optional<TChartProjection> &LastProjection() const { return lastProjection_; }

    // ---- Pop-up ----
    void SetPopupMenu(QMenu *menu) { popup_ = menu; }

    // Asks for a paint after a change: the chart is drawn whole again. Every
    // change made through the chart's and its series' operations asks; code
    // that writes the public settings calls it afterwards.
    void Repaint();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    std::vector<std::unique_ptr<TChartSeries>> series_;
    QMenu *popup_ = nullptr;
    // The last drawing on the screen, shown again while nothing changed
    // (a large surface takes long to draw).
    QImage shown_;
    bool shownValid_ = false;
    // An update is asked for and not yet passed on to the widget.
    bool repaintDue_ = false;
    // Kept from one paint to the next (on any target).
    friend class TChartPainter;
    mutable std::unique_ptr<TChartPaintMemory> paintMemory_;
    std::optional<TChartProjection> lastProjection_;
};
