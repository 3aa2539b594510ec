// Plot (property objects): the plot's views on the parts of its graph, each with its keys of the settings file.
#pragma once

#include "graph/GraphClasses.h"
#include "graph/GraphTypes.h"
#include "platform/Canvas.h"

#include <QString>

#include <cstdint>
#include <memory>

class TAbstractLegend;
class TAxis;
class TColorLegend;
class TGraph;
class TGraphInfo;
class TLineLegend;
class TPlot;
class TPlotAxis;
class TWLegend;
class TZoom;

// Apart from TPlotZoom (copies) and TPlotProperties (plain switches) the
// objects keep nothing of their own: every property is a field of the graph
// object behind it, so a form, the dialogs and the settings file see one
// state. A write of the current value does nothing unless said otherwise;
// no write repaints unless said otherwise.

class TPlotTicks
{
public:
    TPlotTicks(TPlot *plot, TPlotAxis *plotAxis, TAxis *axis);

    TTicksDirection Direction() const;
    void SetDirection(TTicksDirection value);
    bool MajorVisible() const;
    void SetMajorVisible(bool value);
    bool MinorVisible() const;
    void SetMinorVisible(bool value);
    int32_t MajorLength() const;
    void SetMajorLength(int32_t value);
    int32_t MinorLength() const;
    void SetMinorLength(int32_t value);

private:
    TPlot *plot_;
    TPlotAxis *plotAxis_;
    TAxis *axis_;
};

class TPlotAxis
{
public:
    // Gives the axis black Arial fonts of its own and makes it visible.
    TPlotAxis(TPlot *plot, TAxis *axis, const QString &keyName);

    TAxis *Axis() const { return axis_; }
    TPlotTicks *Ticks() const { return ticks_.get(); }
    // Its keys in the settings file begin "Plot_" + this.
    QString KeyName() const { return keyName_; }

    bool Grid() const;
    void SetGrid(bool value);
    bool Visible() const;
    void SetVisible(bool value);
    bool AutoMin() const;
    void SetAutoMin(bool value);
    bool AutoMax() const;
    void SetAutoMax(bool value);
    bool Log() const;
    // Through the axis's logarithm operation, which fires its events.
    void SetLog(bool value);
    bool Inverted() const;
    void SetInverted(bool value);
    TColor Color() const;
    void SetColor(TColor value);
    // The writes copy the font, without comparison.
    const TCanvasFont &Font() const;
    void SetFont(const TCanvasFont &value);
    const TCanvasFont &NameFont() const;
    void SetNameFont(const TCanvasFont &value);
    QString Name() const;
    // At most 255 characters are kept.
    void SetName(const QString &value);
    TColor GridColor() const;
    void SetGridColor(TColor value);
    int32_t LabelsFrequency() const;
    // A change repaints the graph.
    void SetLabelsFrequency(int32_t value);
    TAxisLabelsStyle LabelsStyle() const;
    // Stored without comparison.
    void SetLabelsStyle(TAxisLabelsStyle value);
    TAxisLabelsDirection LabelsDirection() const;
    void SetLabelsDirection(TAxisLabelsDirection value);
    bool MajorLineVisible() const;
    void SetMajorLineVisible(bool value);
    TAxisLocation Location() const;
    void SetLocation(TAxisLocation value);
    double Position() const;
    void SetPosition(double value);

    // The fixed bounds (MissingValue: taken from the data); stored without
    // comparison.
    void SetMinimum(double value);
    void SetMaximum(double value);
    double GetMinimum() const;

private:
    TPlot *plot_;
    TAxis *axis_;
    QString keyName_;
    std::unique_ptr<TPlotTicks> ticks_;
};

class TPlotTitles
{
public:
    TPlotTitles(TPlot *plot, TGraphTitle *title, const QString &keyName);

    // Its keys in the settings file begin "Plot_" + this.
    QString KeyName() const { return keyName_; }

    // The lines, each followed by "#".
    QString Text() const;
    // Splits at every "#": "a#b#" and "a#b" give a and b, "a##b" an empty
    // line between them.
    void SetText(const QString &value);
    const TCanvasFont &Font() const;
    void SetFont(const TCanvasFont &value);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    bool Visible() const;
    void SetVisible(bool value);
    TTitleStyle Style() const;
    void SetStyle(TTitleStyle value);

private:
    TPlot *plot_;
    TGraphTitle *title_;
    QString keyName_;
};

class TPlotFrame
{
public:
    TPlotFrame(TPlot *plot, TGraphFrame *frame);

    // The effective colour (the plot-area colour while the frame stands for it).
    TColor Color() const;
    void SetColor(TColor value);
    int32_t Width() const;
    void SetWidth(int32_t value);
    bool Visible() const;
    void SetVisible(bool value);
    uint8_t Style() const;
    void SetStyle(uint8_t value);

private:
    TPlot *plot_;
    TGraphFrame *frame_;
};

class TPlotInfo
{
public:
    TPlotInfo(TPlot *plot, TGraphInfo *info);

    TInfoStyle Style() const;
    void SetStyle(TInfoStyle value);
    TInfoPosition Position() const;
    void SetPosition(TInfoPosition value);
    TColor Color() const;
    void SetColor(TColor value);
    const TCanvasFont &Font() const;
    void SetFont(const TCanvasFont &value);
    bool Visible() const;
    void SetVisible(bool value);
    int32_t NumberOfGeneralDigits() const;
    void SetNumberOfGeneralDigits(int32_t value);
    QString FormatX() const;
    void SetFormatX(const QString &value);
    QString FormatY() const;
    void SetFormatY(const QString &value);
    bool PointName() const;
    void SetPointName(bool value);
    bool SeriesName() const;
    void SetSeriesName(bool value);
    bool PointValue() const;
    void SetPointValue(bool value);
    bool SeriesValue() const;
    void SetSeriesValue(bool value);
    bool PointVisible() const;
    void SetPointVisible(bool value);
    bool SeriesVisible() const;
    void SetSeriesVisible(bool value);

private:
    TPlot *plot_;
    TGraphInfo *info_;
};

class TPlotPicture
{
public:
    TPlotPicture(TPlot *plot, TGraphPicture *picture);

    TPictureStyle Style() const;
    void SetStyle(TPictureStyle value);
    QString PictureFileName() const;
    // A new name (at most 255 characters) loads the picture and repaints,
    // unless the plot is still being constructed.
    void SetPictureFileName(const QString &value);
    bool Visible() const;
    void SetVisible(bool value);

private:
    TPlot *plot_;
    TGraphPicture *picture_;
};

// Keeps copies of its values and passes every write on to the graph's zoom,
// without comparison.
class TPlotZoom
{
public:
    TPlotZoom(TPlot *plot, TZoom *zoom);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool ZoomAutoStop() const { return zoomAutoStop_; }
    void SetZoomAutoStop(bool value);
    int32_t Steps() const { return steps_; }
    void SetSteps(int32_t value);
    double ChangePerStep() const { return changePerStep_; }
    void SetChangePerStep(double value);
    TZoomStyle Style() const { return style_; }
    void SetStyle(TZoomStyle value);
    // The zoom band's colour, kept only in the graph's zoom.
    TColor Color() const;
    void SetColor(TColor value);

    // Back one stored range; true while ranges remain.
    bool Previous();
    // Back to the first range.
    void Reset();

private:
    TPlot *plot_;
    TZoom *zoom_;
    int32_t steps_ = 3;
    bool enabled_ = false;
    bool zoomAutoStop_ = false;
    double changePerStep_ = 0.033333;
    TZoomStyle style_ = zsIn;
};

// The legend properties of both legend kinds: no comparison, no repaint
// (the box's own SetVisible may repaint).
class TPlotLegendBase
{
public:
    TPlotLegendBase(TPlot *plot, TAbstractLegend *legend, const QString &prefix);
    virtual ~TPlotLegendBase() = default;

    // What its keys in the settings file begin with.
    QString Prefix() const { return prefix_; }

    bool Visible() const;
    void SetVisible(bool value);
    bool TransparentBackGround() const;
    void SetTransparentBackGround(bool value);
    TColor Color() const;
    void SetColor(TColor value);
    int32_t ShadowThickness() const;
    void SetShadowThickness(int32_t value);
    TLegendStyle Style() const;
    void SetStyle(TLegendStyle value);
    TColor ShadowColor() const;
    void SetShadowColor(TColor value);
    bool ShadowVisible() const;
    void SetShadowVisible(bool value);
    TColor FrameColor() const;
    void SetFrameColor(TColor value);
    bool FrameVisible() const;
    void SetFrameVisible(bool value);
    int32_t FrameThickness() const;
    void SetFrameThickness(int32_t value);
    TPenStyle FrameStyle() const;
    void SetFrameStyle(TPenStyle value);
    const TCanvasFont &Font() const;
    void SetFont(const TCanvasFont &value);

protected:
    TPlot *plot_;
    TAbstractLegend *legend_;
    QString prefix_;
};

class TPlotLegend : public TPlotLegendBase
{
public:
    TPlotLegend(TPlot *plot, TWLegend *legend);
    int32_t Count() const;
    // The legend box owns the entry from now on.
    void AddEntry(TLineLegend *entry);

private:
    TWLegend *box_;
};

class TPlotColorLegend : public TPlotLegendBase
{
public:
    TPlotColorLegend(TPlot *plot, TColorLegend *legend);
};

class TPlotGradient
{
public:
    TPlotGradient(TPlot *plot, TGraphGradient *gradient);

    bool Visible() const;
    void SetVisible(bool value);
    TGradientStyle Style() const;
    void SetStyle(TGradientStyle value);
    TColor StartColor() const;
    void SetStartColor(TColor value);
    TColor EndColor() const;
    void SetEndColor(TColor value);

private:
    TPlot *plot_;
    TGraphGradient *gradient_;
};

// Restrictions of the properties dialog; all off at creation.
struct TPlotProperties
{
    bool DisabledDerivative = false; // nothing reads it
    bool Disabled3D = false;
    bool DisabledXAxisLog = false;
    bool DisabledYAxisLog = false;
    bool DisabledXAxisInvert = false;
    bool DisabledYAxisInvert = false;
    bool DisabledXAxis2Log = false;
    bool DisabledYAxis2Log = false;
    bool DisabledXAxis2Invert = false;
    bool DisabledYAxis2Invert = false;
    bool DisabledOperationsTab = false;
    bool DisabledAxis2Tab = false;
    bool DisabledSeriesStyle = false;
    bool DisabledInfoTab = false;
    bool DisabledInfoShow = false;
    bool DisabledSeriesOrder = false;
};
