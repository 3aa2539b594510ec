// Plot (property objects): the setters and getters over the graph's axes, titles, frame, info layer, picture, zoom, legends and gradient.
#include "plot/PlotProperties.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphInfo.h"
#include "graph/GraphLegends.h"
#include "graph/GraphZoom.h"
#include "plot/Plot.h"

namespace {

// Stores value in field unless it is there already; true on a change.
template <typename T>
bool Store(T &field, const T &value)
{
    // Compares with the type's own ==, so for a double holding NaN the comparison never matches
    // and the store always happens and reports a change. Most setters ignore the result;
    // SetLabelsFrequency is the one that acts on it.
    if (field == value)
        return false;
    field = value;
    return true;
}

// Axis names and picture file names are cut to this many characters before they are stored; a
// 300-character name keeps its first 255.
constexpr qsizetype ShortStringLength = 255;

} // namespace

// ---- TPlotTicks --------------------------------------------------------------

TPlotTicks::TPlotTicks(TPlot *plot, TPlotAxis *plotAxis, TAxis *axis) : plot_(plot), plotAxis_(plotAxis), axis_(axis) {}

// The ticks hold no copy of their settings: every getter and setter reaches through axis_ to the
// axis's Ticks object, so they always show what the graph holds now.
TTicksDirection TPlotTicks::Direction() const { return axis_->Ticks->Direction; }
void TPlotTicks::SetDirection(TTicksDirection value) { Store(axis_->Ticks->Direction, value); }
bool TPlotTicks::MajorVisible() const { return axis_->Ticks->MajorVisible; }
void TPlotTicks::SetMajorVisible(bool value) { Store(axis_->Ticks->MajorVisible, value); }
bool TPlotTicks::MinorVisible() const { return axis_->Ticks->MinorVisible; }
void TPlotTicks::SetMinorVisible(bool value) { Store(axis_->Ticks->MinorVisible, value); }
int32_t TPlotTicks::MajorLength() const { return axis_->Ticks->MajorLength; }
void TPlotTicks::SetMajorLength(int32_t value) { Store(axis_->Ticks->MajorLength, value); }
int32_t TPlotTicks::MinorLength() const { return axis_->Ticks->MinorLength; }
void TPlotTicks::SetMinorLength(int32_t value) { Store(axis_->Ticks->MinorLength, value); }

// ---- TPlotAxis ---------------------------------------------------------------

TPlotAxis::TPlotAxis(TPlot *plot, TAxis *axis, const QString &keyName) : plot_(plot), axis_(axis), keyName_(keyName)
{
    // One font is built and copied into both the labels font and the name font of each axis, so
    // both start as Arial in black with every other field at TCanvasFont's defaults.
    TCanvasFont font;
    font.Name = QStringLiteral("Arial");
    font.Color = clBlack;
    axis_->Font = font;
    axis_->NameFont = font;
    // Goes through the axis's setter rather than a field, so whatever the axis does on becoming
    // visible happens at construction too.
    axis_->SetVisible(true);
    // Built last, on the same axis, so the ticks and the axis object share one underlying TAxis.
    ticks_ = std::make_unique<TPlotTicks>(plot, this, axis);
}

bool TPlotAxis::Grid() const { return axis_->Grid; }
void TPlotAxis::SetGrid(bool value) { Store(axis_->Grid, value); }
bool TPlotAxis::Visible() const { return axis_->GetVisible(); }
// The axis's own SetVisible runs only on a real change; setting the current value does nothing.
void TPlotAxis::SetVisible(bool value)
{
    if (value != axis_->GetVisible())
        axis_->SetVisible(value);
}
bool TPlotAxis::AutoMin() const { return axis_->AutoMin; }
void TPlotAxis::SetAutoMin(bool value) { Store(axis_->AutoMin, value); }
bool TPlotAxis::AutoMax() const { return axis_->AutoMax; }
void TPlotAxis::SetAutoMax(bool value) { Store(axis_->AutoMax, value); }
bool TPlotAxis::Log() const { return axis_->Log; }
// Logarithmic scale is switched through SetLogarithmic, not by writing Log, and only when the
// value differs.
void TPlotAxis::SetLog(bool value)
{
    if (value != axis_->Log)
        axis_->SetLogarithmic(value);
}
bool TPlotAxis::Inverted() const { return axis_->Inverted; }
void TPlotAxis::SetInverted(bool value) { Store(axis_->Inverted, value); }
TColor TPlotAxis::Color() const { return axis_->GetColor(); }
// Color goes through the axis's GetColor and SetColor pair, again only on a change.
void TPlotAxis::SetColor(TColor value)
{
    if (value != axis_->GetColor())
        axis_->SetColor(value);
}
const TCanvasFont &TPlotAxis::Font() const { return axis_->Font; }
// Fonts are assigned without a comparison, so setting the same font still writes it.
void TPlotAxis::SetFont(const TCanvasFont &value) { axis_->Font = value; }
const TCanvasFont &TPlotAxis::NameFont() const { return axis_->NameFont; }
void TPlotAxis::SetNameFont(const TCanvasFont &value) { axis_->NameFont = value; }
QString TPlotAxis::Name() const { return axis_->Name; }
// Store compares the already shortened name, so setting the same 300-character name twice stores
// once: the second call finds the first 255 characters already there and returns false.
void TPlotAxis::SetName(const QString &value) { Store(axis_->Name, value.left(ShortStringLength)); }
TColor TPlotAxis::GridColor() const { return axis_->GridColor; }
void TPlotAxis::SetGridColor(TColor value) { Store(axis_->GridColor, value); }
int32_t TPlotAxis::LabelsFrequency() const { return axis_->LabelsFrequency; }
// The one axis setter that repaints by itself, and only when Store reports a change: setting 5
// over 5 does not redraw.
void TPlotAxis::SetLabelsFrequency(int32_t value)
{
    if (Store(axis_->LabelsFrequency, value))
        plot_->Redraw();
}
TAxisLabelsStyle TPlotAxis::LabelsStyle() const { return axis_->LabelsStyle; }
// Assigned directly, with no check against the current style.
void TPlotAxis::SetLabelsStyle(TAxisLabelsStyle value) { axis_->LabelsStyle = value; }
TAxisLabelsDirection TPlotAxis::LabelsDirection() const { return axis_->LabelsDirection; }
void TPlotAxis::SetLabelsDirection(TAxisLabelsDirection value) { Store(axis_->LabelsDirection, value); }
bool TPlotAxis::MajorLineVisible() const { return axis_->MajorLineVisible; }
void TPlotAxis::SetMajorLineVisible(bool value) { Store(axis_->MajorLineVisible, value); }
TAxisLocation TPlotAxis::Location() const { return axis_->Location; }
void TPlotAxis::SetLocation(TAxisLocation value) { Store(axis_->Location, value); }
double TPlotAxis::Position() const { return axis_->Position; }
void TPlotAxis::SetPosition(double value) { Store(axis_->Position, value); }
// Minimum and maximum are written straight into the axis, whatever the AutoMin and AutoMax
// settings are.
void TPlotAxis::SetMinimum(double value) { axis_->Minimum = value; }
void TPlotAxis::SetMaximum(double value) { axis_->Maximum = value; }
double TPlotAxis::GetMinimum() const { return axis_->Minimum; }

// ---- TPlotTitles -------------------------------------------------------------

TPlotTitles::TPlotTitles(TPlot *plot, TGraphTitle *title, const QString &keyName)
    : plot_(plot), title_(title), keyName_(keyName)
{
}

// Each line is followed by a '#', so lines "A" and "B" give "A#B#" and a title with no lines gives
// an empty string.
QString TPlotTitles::Text() const
{
    QString text;
    for (const QString &line : title_->Lines)
        text += line + QLatin1Char('#');
    return text;
}

// The inverse of Text: the value is split at each '#'. "A#B#" gives lines "A" and "B", since the
// loop ends once the rest is empty and a trailing '#' adds nothing; "A##B" gives "A", "" and "B";
// "#" gives one empty line.
void TPlotTitles::SetText(const QString &value)
{
    // The old lines go first, so an empty value leaves the title with no lines.
    title_->Clear();
    QString rest = value;
    while (!rest.isEmpty()) {
        const qsizetype mark = rest.indexOf(QLatin1Char('#'));
        if (mark < 0) {
            title_->AddLine(rest);
            rest.clear();
        } else {
            title_->AddLine(rest.left(mark));
            rest.remove(0, mark + 1);
        }
    }
}

const TCanvasFont &TPlotTitles::Font() const { return title_->Font; }
void TPlotTitles::SetFont(const TCanvasFont &value) { title_->Font = value; }
TAlignment TPlotTitles::Alignment() const { return title_->Alignment; }
void TPlotTitles::SetAlignment(TAlignment value) { Store(title_->Alignment, value); }
bool TPlotTitles::Visible() const { return title_->Visible; }
void TPlotTitles::SetVisible(bool value) { Store(title_->Visible, value); }
TTitleStyle TPlotTitles::Style() const { return title_->Style; }
void TPlotTitles::SetStyle(TTitleStyle value) { Store(title_->Style, value); }

// ---- TPlotFrame --------------------------------------------------------------

TPlotFrame::TPlotFrame(TPlot *plot, TGraphFrame *frame) : plot_(plot), frame_(frame) {}

// Frame color and visibility go through the frame's setters and only on a change; width and style
// are stored fields.
TColor TPlotFrame::Color() const { return frame_->GetColor(); }
void TPlotFrame::SetColor(TColor value)
{
    if (value != frame_->GetColor())
        frame_->SetColor(value);
}
int32_t TPlotFrame::Width() const { return frame_->Width; }
void TPlotFrame::SetWidth(int32_t value) { Store(frame_->Width, value); }
bool TPlotFrame::Visible() const { return frame_->GetVisible(); }
void TPlotFrame::SetVisible(bool value)
{
    if (value != frame_->GetVisible())
        frame_->SetVisible(value);
}
uint8_t TPlotFrame::Style() const { return frame_->Style; }
void TPlotFrame::SetStyle(uint8_t value) { Store(frame_->Style, value); }

// ---- TPlotInfo ---------------------------------------------------------------

TPlotInfo::TPlotInfo(TPlot *plot, TGraphInfo *info) : plot_(plot), info_(info) {}

TInfoStyle TPlotInfo::Style() const { return info_->Style; }
void TPlotInfo::SetStyle(TInfoStyle value) { Store(info_->Style, value); }
TInfoPosition TPlotInfo::Position() const { return info_->Position; }
void TPlotInfo::SetPosition(TInfoPosition value) { Store(info_->Position, value); }
TColor TPlotInfo::Color() const { return info_->Color; }
void TPlotInfo::SetColor(TColor value) { Store(info_->Color, value); }
const TCanvasFont &TPlotInfo::Font() const { return info_->Font; }
void TPlotInfo::SetFont(const TCanvasFont &value) { info_->Font = value; }
bool TPlotInfo::Visible() const { return info_->GetVisible(); }
// Info visibility goes through the layer's SetVisible only when it differs; every other info
// setting is a plain field kept by Store.
void TPlotInfo::SetVisible(bool value)
{
    if (value != info_->GetVisible())
        info_->SetVisible(value);
}
int32_t TPlotInfo::NumberOfGeneralDigits() const { return info_->NumberOfGeneralDigits; }
void TPlotInfo::SetNumberOfGeneralDigits(int32_t value) { Store(info_->NumberOfGeneralDigits, value); }
QString TPlotInfo::FormatX() const { return info_->FormatX; }
void TPlotInfo::SetFormatX(const QString &value) { Store(info_->FormatX, value); }
QString TPlotInfo::FormatY() const { return info_->FormatY; }
void TPlotInfo::SetFormatY(const QString &value) { Store(info_->FormatY, value); }
bool TPlotInfo::PointName() const { return info_->PointName; }
void TPlotInfo::SetPointName(bool value) { Store(info_->PointName, value); }
bool TPlotInfo::SeriesName() const { return info_->SeriesName; }
void TPlotInfo::SetSeriesName(bool value) { Store(info_->SeriesName, value); }
bool TPlotInfo::PointValue() const { return info_->PointValue; }
void TPlotInfo::SetPointValue(bool value) { Store(info_->PointValue, value); }
bool TPlotInfo::SeriesValue() const { return info_->SeriesValue; }
void TPlotInfo::SetSeriesValue(bool value) { Store(info_->SeriesValue, value); }
bool TPlotInfo::PointVisible() const { return info_->PointVisible; }
void TPlotInfo::SetPointVisible(bool value) { Store(info_->PointVisible, value); }
bool TPlotInfo::SeriesVisible() const { return info_->SeriesVisible; }
void TPlotInfo::SetSeriesVisible(bool value) { Store(info_->SeriesVisible, value); }

// ---- TPlotPicture ------------------------------------------------------------

TPlotPicture::TPlotPicture(TPlot *plot, TGraphPicture *picture) : plot_(plot), picture_(picture) {}

TPictureStyle TPlotPicture::Style() const { return picture_->Style; }
void TPlotPicture::SetStyle(TPictureStyle value) { Store(picture_->Style, value); }
QString TPlotPicture::PictureFileName() const { return picture_->PictureFileName; }
// A new file name is loaded at once, then the plot redraws unless it is still being constructed. A
// name set during construction is loaded but left for the first paint to show.
void TPlotPicture::SetPictureFileName(const QString &value)
{
    if (value == picture_->PictureFileName)
        return;
    picture_->PictureFileName = value.left(ShortStringLength);
    picture_->LoadPicture();
    if (!plot_->Constructing())
        plot_->Redraw();
}
bool TPlotPicture::Visible() const { return picture_->GetVisible(); }
// Read through GetVisible but written into the Visible field directly, only when the two differ.
void TPlotPicture::SetVisible(bool value)
{
    if (value != picture_->GetVisible())
        picture_->Visible = value;
}

// ---- TPlotZoom ---------------------------------------------------------------

TPlotZoom::TPlotZoom(TPlot *plot, TZoom *zoom) : plot_(plot), zoom_(zoom)
{
    // The defaults go through the setters, so the cached members and the zoom object start equal:
    // three steps and the zsIn style.
    SetSteps(3);
    SetChangePerStep(0.033333); // the library's step, as it stores it
    SetStyle(zsIn);
    // Copies the member's initial value into the zoom object, so both hold the same flag from the
    // start.
    SetEnabled(enabled_);
    // Writes the zoom's band color back onto itself; the color has no cached member, so Color
    // always reads the zoom.
    SetColor(Color());
}

// Each setter is one chained assignment: the zoom field is written first, then the member takes
// the value now in that field, so the two never differ after a call.
void TPlotZoom::SetEnabled(bool value) { enabled_ = zoom_->Enabled = value; }
void TPlotZoom::SetZoomAutoStop(bool value) { zoomAutoStop_ = zoom_->ZoomAutoStop = value; }
void TPlotZoom::SetSteps(int32_t value) { steps_ = zoom_->Steps = value; }
void TPlotZoom::SetChangePerStep(double value) { changePerStep_ = zoom_->ChangePerStep = value; }
void TPlotZoom::SetStyle(TZoomStyle value) { style_ = zoom_->Style = value; }
TColor TPlotZoom::Color() const { return zoom_->BandColor; }
void TPlotZoom::SetColor(TColor value) { zoom_->BandColor = value; }
// Returns whatever the zoom's Undo reports, true or false, unchanged.
bool TPlotZoom::Previous() { return zoom_->Undo(); }
void TPlotZoom::Reset() { zoom_->Reset(); }

// ---- Legends -----------------------------------------------------------------

TPlotLegendBase::TPlotLegendBase(TPlot *plot, TAbstractLegend *legend, const QString &prefix)
    : plot_(plot), legend_(legend), prefix_(prefix)
{
}

// Legend setters pass each value straight to the legend with no comparison, so a repeated value
// still calls the legend's setter or writes its field.
bool TPlotLegendBase::Visible() const { return legend_->GetVisible(); }
void TPlotLegendBase::SetVisible(bool value) { legend_->SetVisible(value); }
bool TPlotLegendBase::TransparentBackGround() const { return legend_->TransparentBackGround; }
void TPlotLegendBase::SetTransparentBackGround(bool value) { legend_->TransparentBackGround = value; }
TColor TPlotLegendBase::Color() const { return legend_->GetColor(); }
void TPlotLegendBase::SetColor(TColor value) { legend_->SetColor(value); }
int32_t TPlotLegendBase::ShadowThickness() const { return legend_->ShadowThickness; }
void TPlotLegendBase::SetShadowThickness(int32_t value) { legend_->ShadowThickness = value; }
TLegendStyle TPlotLegendBase::Style() const { return legend_->Style; }
void TPlotLegendBase::SetStyle(TLegendStyle value) { legend_->Style = value; }
TColor TPlotLegendBase::ShadowColor() const { return legend_->ShadowColor; }
void TPlotLegendBase::SetShadowColor(TColor value) { legend_->ShadowColor = value; }
bool TPlotLegendBase::ShadowVisible() const { return legend_->ShadowVisible; }
void TPlotLegendBase::SetShadowVisible(bool value) { legend_->ShadowVisible = value; }
TColor TPlotLegendBase::FrameColor() const { return legend_->FrameColor; }
void TPlotLegendBase::SetFrameColor(TColor value) { legend_->FrameColor = value; }
bool TPlotLegendBase::FrameVisible() const { return legend_->FrameVisible; }
void TPlotLegendBase::SetFrameVisible(bool value) { legend_->FrameVisible = value; }
int32_t TPlotLegendBase::FrameThickness() const { return legend_->FrameThickness; }
void TPlotLegendBase::SetFrameThickness(int32_t value) { legend_->FrameThickness = value; }
TPenStyle TPlotLegendBase::FrameStyle() const { return legend_->FrameStyle; }
void TPlotLegendBase::SetFrameStyle(TPenStyle value) { legend_->FrameStyle = value; }
const TCanvasFont &TPlotLegendBase::Font() const { return legend_->Font; }
void TPlotLegendBase::SetFont(const TCanvasFont &value) { legend_->Font = value; }

// box_ keeps the legend under its TWLegend type for Count and AddEntry; the base holds the same
// object as a TAbstractLegend, with the prefix "Plot_Legend_".
TPlotLegend::TPlotLegend(TPlot *plot, TWLegend *legend)
    : TPlotLegendBase(plot, legend, QStringLiteral("Plot_Legend_")), box_(legend)
{
}

// The number of entries in the legend box, narrowed to int32_t.
int32_t TPlotLegend::Count() const { return int32_t(box_->Entries.size()); }
// Hands the entry to the legend box; nothing is repainted here.
void TPlotLegend::AddEntry(TLineLegend *entry) { box_->AddEntry(entry); }

// The color legend adds nothing to the base: the same members, with its own prefix
// "Plot_Color_Legend_".
TPlotColorLegend::TPlotColorLegend(TPlot *plot, TColorLegend *legend)
    : TPlotLegendBase(plot, legend, QStringLiteral("Plot_Color_Legend_"))
{
}

// ---- TPlotGradient -----------------------------------------------------------

TPlotGradient::TPlotGradient(TPlot *plot, TGraphGradient *gradient) : plot_(plot), gradient_(gradient) {}

// Gradient setters keep the gradient's fields through Store, so a repeated value leaves the field
// untouched.
bool TPlotGradient::Visible() const { return gradient_->Visible; }
void TPlotGradient::SetVisible(bool value) { Store(gradient_->Visible, value); }
TGradientStyle TPlotGradient::Style() const { return gradient_->Style; }
void TPlotGradient::SetStyle(TGradientStyle value) { Store(gradient_->Style, value); }
TColor TPlotGradient::StartColor() const { return gradient_->StartColor; }
void TPlotGradient::SetStartColor(TColor value) { Store(gradient_->StartColor, value); }
TColor TPlotGradient::EndColor() const { return gradient_->EndColor; }
void TPlotGradient::SetEndColor(TColor value) { Store(gradient_->EndColor, value); }
