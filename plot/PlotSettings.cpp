// Plot (settings): the plot's "Plot_" keys in its own section of the settings file, one table per property object in the order the file holds them.
#include "plot/Plot.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphLimits.h"
#include "graph/GraphMemIniFile.h"
#include "plot/PlotSettingKeys.h"

#include <vector>

namespace {

using namespace GraphLimits;

// ---- Axes ------------------------------------------------------------------

// An axis's or a title's keys begin with this and its key name.
QString PrefixOf(const QString &keyName)
{
    return QStringLiteral("Plot_") + keyName;
}

// After the axis's prefix.
using AxisKey = TSettingKeys<TPlotAxis>;
const TSettingTable<TPlotAxis> AxisKeys = {
    AxisKey::Text("_Name", &TPlotAxis::Name, &TPlotAxis::SetName),
    AxisKey::Bound("_Minimum", &TPlotAxis::GetMinimum, &TPlotAxis::SetMinimum)
        .In(-MaxAxisValue, MaxAxisValue),
    AxisKey::Bound(
        "_Maximum", [](const TPlotAxis &axis) { return axis.Axis()->Maximum; }, &TPlotAxis::SetMaximum)
        .In(-MaxAxisValue, MaxAxisValue),
    AxisKey::Color("_Color", &TPlotAxis::Color, &TPlotAxis::SetColor),
    AxisKey::Flag("_Grid", &TPlotAxis::Grid, &TPlotAxis::SetGrid),
    AxisKey::Flag("_Visible", &TPlotAxis::Visible, &TPlotAxis::SetVisible),
    AxisKey::Flag("_AutoMin", &TPlotAxis::AutoMin, &TPlotAxis::SetAutoMin),
    AxisKey::Flag("_AutoMax", &TPlotAxis::AutoMax, &TPlotAxis::SetAutoMax),
    AxisKey::Flag("_Log", &TPlotAxis::Log, &TPlotAxis::SetLog),
    AxisKey::Flag("_Invert", &TPlotAxis::Inverted, &TPlotAxis::SetInverted),
    // Kept in the axis itself, past the plot's setters; on when missing.
    AxisKey::Flag(
        "_RegularLabelsVisible", [](const TPlotAxis &axis) { return axis.Axis()->RegularLabelsVisible; },
        [](TPlotAxis &axis, bool visible) { axis.Axis()->RegularLabelsVisible = visible; })
        .WithDefault(true),
    // Read labels join those the axis has: loading twice gives them twice.
    AxisKey::CustomLabels(
        "_Label", [](const TPlotAxis &axis) { return axis.Axis()->CustomLabels; },
        [](TPlotAxis &axis, const std::vector<TCustomLabel> &labels) {
            for (const TCustomLabel &label : labels)
                axis.Axis()->AddCustomLabel(label.Text, label.Value);
        }),
    AxisKey::Font("_Label_", &TPlotAxis::Font, &TPlotAxis::SetFont),
    AxisKey::Font("_Name_", &TPlotAxis::NameFont, &TPlotAxis::SetNameFont),
};

// The end of an axis's group, after the same prefix.
using TicksKey = TSettingKeys<TPlotTicks>;
const TSettingTable<TPlotTicks> TicksKeys = {
    TicksKey::Enumeration("_Ticks_Direction", &TPlotTicks::Direction, &TPlotTicks::SetDirection, tdIN),
    TicksKey::Integer("_Ticks_MajorLength", &TPlotTicks::MajorLength, &TPlotTicks::SetMajorLength)
        .In(0, MaxTickLength),
    TicksKey::Integer("_Ticks_MinorLength", &TPlotTicks::MinorLength, &TPlotTicks::SetMinorLength)
        .In(0, MaxTickLength),
    TicksKey::Flag("_Ticks_MajorVisible", &TPlotTicks::MajorVisible, &TPlotTicks::SetMajorVisible),
    TicksKey::Flag("_Ticks_MinorVisible", &TPlotTicks::MinorVisible, &TPlotTicks::SetMinorVisible),
};

// ---- Titles ----------------------------------------------------------------

// After the title's prefix.
using TitleKey = TSettingKeys<TPlotTitles>;
const TSettingTable<TPlotTitles> TitleKeys = {
    TitleKey::Text("_Text", &TPlotTitles::Text, &TPlotTitles::SetText),
    TitleKey::Enumeration("_Style", &TPlotTitles::Style, &TPlotTitles::SetStyle, tsRaised),
    TitleKey::Enumeration("_Alignment", &TPlotTitles::Alignment, &TPlotTitles::SetAlignment, taCenter),
    TitleKey::Flag("_Visible", &TPlotTitles::Visible, &TPlotTitles::SetVisible),
    TitleKey::Font("_", &TPlotTitles::Font, &TPlotTitles::SetFont),
};

// ---- Gradient, zoom, info --------------------------------------------------

using GradientKey = TSettingKeys<TPlotGradient>;
const TSettingTable<TPlotGradient> GradientKeys = {
    GradientKey::Enumeration("Plot_Gradient_Style", &TPlotGradient::Style, &TPlotGradient::SetStyle,
                             gsTopBottom),
    GradientKey::Color("Plot_Gradient_StartColor", &TPlotGradient::StartColor, &TPlotGradient::SetStartColor),
    GradientKey::Color("Plot_Gradient_EndColor", &TPlotGradient::EndColor, &TPlotGradient::SetEndColor),
    GradientKey::Flag("Plot_Gradient_Visible", &TPlotGradient::Visible, &TPlotGradient::SetVisible),
};

using ZoomKey = TSettingKeys<TPlotZoom>;
const TSettingTable<TPlotZoom> ZoomKeys = {
    ZoomKey::Enumeration("Plot_Zoom_Style", &TPlotZoom::Style, &TPlotZoom::SetStyle, zsOut),
    ZoomKey::Flag("Plot_Zoom_ZoomAutoStop", &TPlotZoom::ZoomAutoStop, &TPlotZoom::SetZoomAutoStop),
    ZoomKey::Integer("Plot_Zoom_Steps", &TPlotZoom::Steps, &TPlotZoom::SetSteps).In(0, MaxZoomSteps),
    // The colour key carries the change per step; the band colour is not stored.
    ZoomKey::Real("Plot_Zoom_Color", &TPlotZoom::ChangePerStep, &TPlotZoom::SetChangePerStep)
        .In(0, MaxZoomPerStep),
};

using InfoKey = TSettingKeys<TPlotInfo>;
const TSettingTable<TPlotInfo> InfoKeys = {
    InfoKey::Enumeration("Plot_Info_Style", &TPlotInfo::Style, &TPlotInfo::SetStyle, isNoBubble),
    InfoKey::Enumeration("Plot_Info_Position", &TPlotInfo::Position, &TPlotInfo::SetPosition, ipLeftBottom),
    InfoKey::Color("Plot_Info_Color", &TPlotInfo::Color, &TPlotInfo::SetColor),
    InfoKey::Flag("Plot_Info_Visible", &TPlotInfo::Visible, &TPlotInfo::SetVisible),
    // The font keys follow this prefix directly: "Plot_Info_FontFont_Name".
    InfoKey::Font("Plot_Info_Font", &TPlotInfo::Font, &TPlotInfo::SetFont),
};

// ---- Legends, picture, frame -----------------------------------------------

// After the legend's prefix, "Plot_Legend_" or "Plot_Color_Legend_". The
// legend font is not stored.
using LegendKey = TSettingKeys<TPlotLegendBase>;
const TSettingTable<TPlotLegendBase> LegendKeys = {
    LegendKey::Enumeration("Style", &TPlotLegendBase::Style, &TPlotLegendBase::SetStyle, lsInside),
    LegendKey::Color("Color", &TPlotLegendBase::Color, &TPlotLegendBase::SetColor),
    LegendKey::Color("ShadowColor", &TPlotLegendBase::ShadowColor, &TPlotLegendBase::SetShadowColor),
    LegendKey::Integer("ShadowThickness", &TPlotLegendBase::ShadowThickness,
                       &TPlotLegendBase::SetShadowThickness)
        .In(MinLegendThickness, MaxLegendThickness),
    LegendKey::Flag("ShadowVisible", &TPlotLegendBase::ShadowVisible, &TPlotLegendBase::SetShadowVisible),
    LegendKey::Color("FrameColor", &TPlotLegendBase::FrameColor, &TPlotLegendBase::SetFrameColor),
    LegendKey::Integer("FrameThickness", &TPlotLegendBase::FrameThickness,
                       &TPlotLegendBase::SetFrameThickness)
        .In(MinLegendThickness, MaxLegendThickness),
    LegendKey::Enumeration("FrameStyle", &TPlotLegendBase::FrameStyle, &TPlotLegendBase::SetFrameStyle,
                           psClear),
    LegendKey::Flag("FrameVisible", &TPlotLegendBase::FrameVisible, &TPlotLegendBase::SetFrameVisible),
    LegendKey::Flag("Visible", &TPlotLegendBase::Visible, &TPlotLegendBase::SetVisible),
    // The capital G is the file's spelling.
    LegendKey::Flag("TransparentBackGround", &TPlotLegendBase::TransparentBackGround,
                    &TPlotLegendBase::SetTransparentBackGround),
};

using PictureKey = TSettingKeys<TPlotPicture>;
const TSettingTable<TPlotPicture> PictureKeys = {
    PictureKey::Enumeration("Plot_Picture_Style", &TPlotPicture::Style, &TPlotPicture::SetStyle,
                            psAsIsInside),
    // The colour key carries the picture's file name.
    PictureKey::Text("Plot_Picture_Color", &TPlotPicture::PictureFileName, &TPlotPicture::SetPictureFileName),
    PictureKey::Flag("Plot_Picture_Visible", &TPlotPicture::Visible, &TPlotPicture::SetVisible),
};

using FrameKey = TSettingKeys<TPlotFrame>;
const TSettingTable<TPlotFrame> FrameKeys = {
    // Any byte; a number beyond one keeps the current style.
    FrameKey::Enumeration("Plot_Frame_Style", &TPlotFrame::Style, &TPlotFrame::SetStyle, 255),
    FrameKey::Color("Plot_Frame_Color", &TPlotFrame::Color, &TPlotFrame::SetColor),
    FrameKey::Integer("Plot_Frame_Width", &TPlotFrame::Width, &TPlotFrame::SetWidth).In(0, MaxFrameWidth),
    FrameKey::Flag("Plot_Frame_Visible", &TPlotFrame::Visible, &TPlotFrame::SetVisible),
};

// ---- The plot --------------------------------------------------------------

// Written "Yes" before every other key; loading stops at a text of exactly
// "No", which is also what a missing key reads as.
const QString SavedKey = QStringLiteral("Plot_Saved");

using PlotKey = TSettingKeys<TPlot>;
const TSettingTable<TPlot> PlotKeys = {
    PlotKey::Color("Plot_Color", &TPlot::Color, &TPlot::SetColor),
    PlotKey::Color("Plot_BackColor", &TPlot::BackColor, &TPlot::SetBackColor),
    PlotKey::Real("Plot_Exaggerate", &TPlot::Exaggerate, &TPlot::SetExaggerate).In(0, MaxExaggerate),
    PlotKey::Flag("Plot_ClipMarkers", &TPlot::ClipMarkers, &TPlot::SetClipMarkers),
    PlotKey::Flag("Plot_StatusBarVisible", &TPlot::StatusBarVisible, &TPlot::SetStatusBarVisible),
    // Its setter turns the ticks inward for a 3D view; the axes' tick keys,
    // read later, have the last word.
    PlotKey::Real("Plot_View3D", &TPlot::View3D, &TPlot::SetView3D).In(0, MaxView3D),
    PlotKey::Flag("Plot_StatusBarGrip", &TPlot::StatusBarGrip, &TPlot::SetStatusBarGrip),
    // Written with this letter case; key names ignore case, so a file's
    // "Plot_MinLogValue" is the same key. The value goes into the graph past
    // the setter; one of 0 or below has no logarithm: the current one stays.
    PlotKey::Real("Plot_MinLogVAlue", &TPlot::MinimumLogValue,
                  [](TPlot &plot, double value) {
                      if (value > 0)
                          plot.Graph()->MinimumLogValue = value;
                  }),
};

// The property objects' groups after the plot's own keys, in the file's
// order: each object with the prefix its table's keys follow, and the table.
template <typename Visit>
void ForEachGroup(TPlot &plot, Visit visit)
{
    for (TPlotAxis *axis : {plot.XAxis.get(), plot.YAxis.get()}) {
        const QString prefix = PrefixOf(axis->KeyName());
        visit(*axis, prefix, AxisKeys);
        visit(*axis->Ticks(), prefix, TicksKeys);
    }
    for (TPlotTitles *title : {plot.Title.get(), plot.Foot.get()})
        visit(*title, PrefixOf(title->KeyName()), TitleKeys);
    visit(*plot.Gradient, QString(), GradientKeys);
    visit(*plot.Zoom, QString(), ZoomKeys);
    visit(*plot.Info, QString(), InfoKeys);
    for (TPlotLegendBase *legend : {static_cast<TPlotLegendBase *>(plot.Legend.get()),
                                    static_cast<TPlotLegendBase *>(plot.ColorLegend.get())})
        visit(*legend, legend->Prefix(), LegendKeys);
    visit(*plot.Picture, QString(), PictureKeys);
    visit(*plot.Frame, QString(), FrameKeys);
}

} // namespace

void TPlot::SaveSettings()
{
    if (IniFileName().isEmpty())
        return;
    TGraphMemIniFile file(IniFileName());
    WriteSettings(file);
}

void TPlot::LoadSettings()
{
    if (IniFileName().isEmpty())
        return;
    TGraphMemIniFile file(IniFileName());
    ReadSettings(file);
}

void TPlot::WriteSettings(TCustomGraphIniFile &file)
{
    const QString section = PlotSettingsSection();
    file.PutText(section, SavedKey, QStringLiteral("Yes"));
    WriteSettingKeys(file, section, QString(), *this, PlotKeys);
    ForEachGroup(*this, [&](const auto &group, const QString &prefix, const auto &table) {
        WriteSettingKeys(file, section, prefix, group, table);
    });
}

void TPlot::ReadSettings(TCustomGraphIniFile &file)
{
    const QString section = PlotSettingsSection();
    if (file.GetText(section, SavedKey, QStringLiteral("No")) == QStringLiteral("No"))
        return;
    ReadSettingKeys(file, section, QString(), *this, PlotKeys);
    ForEachGroup(*this, [&](auto &group, const QString &prefix, const auto &table) {
        ReadSettingKeys(file, section, prefix, group, table);
    });
}
