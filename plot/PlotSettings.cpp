// Plot (settings): the plot's "Plot_" keys in its own section of the settings file, written and read in one fixed order.
#include "plot/Plot.h"

#include "graph/GraphAxes.h"
#include "graph/GraphFloatText.h"
#include "graph/GraphLimits.h"
#include "graph/GraphMemIniFile.h"
#include "platform/NumberText.h"

#include <algorithm>

namespace {

TColor ReadColor(TCustomGraphIniFile &file, const QString &section, const QString &key, TColor current)
{
    return TColor(file.GetInt(section, key, int32_t(current)));
}

void WriteColor(TCustomGraphIniFile &file, const QString &section, const QString &key, TColor value)
{
    // System colours are stored as the negative numbers they are.
    file.PutInt(section, key, int32_t(value));
}

// A hand-edited number beyond what the dialogs let a user choose comes to
// the nearer end of their range: the paint's sums of lengths and widths
// stay within 32 bits, and the plot paints.
int32_t ReadIntIn(TCustomGraphIniFile &file, const QString &section, const QString &key, int32_t current,
                  int32_t low, int32_t high)
{
    return std::clamp(file.GetInt(section, key, current), low, high);
}

double ReadRealIn(TCustomGraphIniFile &file, const QString &section, const QString &key, double current, double low,
                  double high)
{
    return GraphLimits::Clamped(file.GetReal(section, key, current), low, high);
}

// An ordinal outside the enumeration (a hand-edited file) reads like any
// other unreadable value: the current one stays.
template <typename E>
E ReadEnum(TCustomGraphIniFile &file, const QString &section, const QString &key, E current, E last)
{
    const int32_t value = file.GetInt(section, key, int32_t(current));
    return value >= 0 && value <= int32_t(last) ? E(value) : current;
}

} // namespace

// ---- Fonts -----------------------------------------------------------------

void WriteFontSettings(TCustomGraphIniFile &file, const QString &section, const QString &prefix,
                       const TCanvasFont &font)
{
    file.PutText(section, prefix + QStringLiteral("Font_Name"), font.Name);
    file.PutInt(section, prefix + QStringLiteral("Font_Size"), font.Size);
    WriteColor(file, section, prefix + QStringLiteral("Font_Color"), font.Color);
    file.PutInt(section, prefix + QStringLiteral("Font_CharSet"), font.CharSet);
    QString style;
    if (font.Style.contains(fsBold))
        style += QLatin1Char('B');
    if (font.Style.contains(fsItalic))
        style += QLatin1Char('I');
    if (font.Style.contains(fsUnderline))
        style += QLatin1Char('U');
    if (font.Style.contains(fsStrikeOut))
        style += QLatin1Char('S');
    file.PutText(section, prefix + QStringLiteral("Font_Style"), style);
}

void ReadFontSettings(TCustomGraphIniFile &file, const QString &section, const QString &prefix, TCanvasFont &font)
{
    font.Name = file.GetText(section, prefix + QStringLiteral("Font_Name"), font.Name);
    // A size below one point would draw nothing readable.
    font.Size = ReadIntIn(file, section, prefix + QStringLiteral("Font_Size"), font.Size, 1, GraphLimits::MaxFontSize);
    font.Color = ReadColor(file, section, prefix + QStringLiteral("Font_Color"), font.Color);
    font.CharSet = file.GetInt(section, prefix + QStringLiteral("Font_CharSet"), font.CharSet);
    const QString style = file.GetText(section, prefix + QStringLiteral("Font_Style"), QStringLiteral("T"));
    if (style == QStringLiteral("T"))
        return;
    font.Style = TFontStyles();
    if (style.contains(QLatin1Char('B')))
        font.Style += fsBold;
    if (style.contains(QLatin1Char('I')))
        font.Style += fsItalic;
    if (style.contains(QLatin1Char('U')))
        font.Style += fsUnderline;
    if (style.contains(QLatin1Char('S')))
        font.Style += fsStrikeOut;
}

// ---- Axes --------------------------------------------------------------------

void TPlotAxis::WriteSettings(TCustomGraphIniFile &file, const QString &section) const
{
    const QString a = QStringLiteral("Plot_") + keyName_;
    file.PutText(section, a + QStringLiteral("_Name"), Name());
    // A stored plot takes both bounds from its data again.
    file.PutReal(section, a + QStringLiteral("_Minimum"), MissingValue);
    file.PutReal(section, a + QStringLiteral("_Maximum"), MissingValue);
    WriteColor(file, section, a + QStringLiteral("_Color"), Color());
    file.PutFlag(section, a + QStringLiteral("_Grid"), Grid());
    file.PutFlag(section, a + QStringLiteral("_Visible"), Visible());
    file.PutFlag(section, a + QStringLiteral("_AutoMin"), AutoMin());
    file.PutFlag(section, a + QStringLiteral("_AutoMax"), AutoMax());
    file.PutFlag(section, a + QStringLiteral("_Log"), Log());
    file.PutFlag(section, a + QStringLiteral("_Invert"), Inverted());
    file.PutFlag(section, a + QStringLiteral("_RegularLabelsVisible"), axis_->RegularLabelsVisible);
    file.PutInt(section, a + QStringLiteral("_LabelCount"), int32_t(axis_->CustomLabels.size()));
    for (size_t n = 0; n < axis_->CustomLabels.size(); ++n) {
        const QString index = QString::number(n);
        file.PutText(section, a + QStringLiteral("_LabelLegend") + index, axis_->CustomLabels[n].Text);
        file.PutReal(section, a + QStringLiteral("_LabelValue") + index, axis_->CustomLabels[n].Value);
    }
    WriteFontSettings(file, section, a + QStringLiteral("_Label_"), Font());
    WriteFontSettings(file, section, a + QStringLiteral("_Name_"), NameFont());
    file.PutInt(section, a + QStringLiteral("_Ticks_Direction"), int32_t(ticks_->Direction()));
    file.PutInt(section, a + QStringLiteral("_Ticks_MajorLength"), ticks_->MajorLength());
    file.PutInt(section, a + QStringLiteral("_Ticks_MinorLength"), ticks_->MinorLength());
    file.PutFlag(section, a + QStringLiteral("_Ticks_MajorVisible"), ticks_->MajorVisible());
    file.PutFlag(section, a + QStringLiteral("_Ticks_MinorVisible"), ticks_->MinorVisible());
}

void TPlotAxis::ReadSettings(TCustomGraphIniFile &file, const QString &section)
{
    const QString a = QStringLiteral("Plot_") + keyName_;
    SetName(file.GetText(section, a + QStringLiteral("_Name"), Name()));
    using GraphLimits::MaxAxisValue;
    SetMinimum(ReadRealIn(file, section, a + QStringLiteral("_Minimum"), axis_->Minimum, -MaxAxisValue, MaxAxisValue));
    SetMaximum(ReadRealIn(file, section, a + QStringLiteral("_Maximum"), axis_->Maximum, -MaxAxisValue, MaxAxisValue));
    SetColor(ReadColor(file, section, a + QStringLiteral("_Color"), Color()));
    SetGrid(file.GetFlag(section, a + QStringLiteral("_Grid"), Grid()));
    SetVisible(file.GetFlag(section, a + QStringLiteral("_Visible"), Visible()));
    SetAutoMin(file.GetFlag(section, a + QStringLiteral("_AutoMin"), AutoMin()));
    SetAutoMax(file.GetFlag(section, a + QStringLiteral("_AutoMax"), AutoMax()));
    SetLog(file.GetFlag(section, a + QStringLiteral("_Log"), Log()));
    SetInverted(file.GetFlag(section, a + QStringLiteral("_Invert"), Inverted()));
    axis_->RegularLabelsVisible = file.GetFlag(section, a + QStringLiteral("_RegularLabelsVisible"), true);
    // A label takes two keys: a count beyond the section's keys is a
    // hand-edited file, which must not keep the loading busy for ages.
    QStringList keys;
    file.ListKeys(section, keys);
    const int32_t count = std::min(file.GetInt(section, a + QStringLiteral("_LabelCount"), 0), int32_t(keys.size()));
    for (int32_t n = 0; n < count; ++n) {
        const QString index = QString::number(n);
        const double value = file.GetReal(section, a + QStringLiteral("_LabelValue") + index, 0);
        const QString text = file.GetText(section, a + QStringLiteral("_LabelLegend") + index, QString());
        axis_->AddCustomLabel(text, value);
    }
    TCanvasFont font = Font();
    ReadFontSettings(file, section, a + QStringLiteral("_Label_"), font);
    SetFont(font);
    font = NameFont();
    ReadFontSettings(file, section, a + QStringLiteral("_Name_"), font);
    SetNameFont(font);
    ticks_->SetDirection(ReadEnum(file, section, a + QStringLiteral("_Ticks_Direction"), ticks_->Direction(), tdIN));
    ticks_->SetMajorLength(ReadIntIn(file, section, a + QStringLiteral("_Ticks_MajorLength"), ticks_->MajorLength(), 0,
                                     GraphLimits::MaxTickLength));
    ticks_->SetMinorLength(ReadIntIn(file, section, a + QStringLiteral("_Ticks_MinorLength"), ticks_->MinorLength(), 0,
                                     GraphLimits::MaxTickLength));
    ticks_->SetMajorVisible(file.GetFlag(section, a + QStringLiteral("_Ticks_MajorVisible"), ticks_->MajorVisible()));
    ticks_->SetMinorVisible(file.GetFlag(section, a + QStringLiteral("_Ticks_MinorVisible"), ticks_->MinorVisible()));
}

// ---- Titles ------------------------------------------------------------------

void TPlotTitles::WriteSettings(TCustomGraphIniFile &file, const QString &section) const
{
    const QString t = QStringLiteral("Plot_") + keyName_;
    file.PutText(section, t + QStringLiteral("_Text"), Text());
    file.PutInt(section, t + QStringLiteral("_Style"), int32_t(Style()));
    file.PutInt(section, t + QStringLiteral("_Alignment"), int32_t(Alignment()));
    file.PutFlag(section, t + QStringLiteral("_Visible"), Visible());
    WriteFontSettings(file, section, t + QLatin1Char('_'), Font());
}

void TPlotTitles::ReadSettings(TCustomGraphIniFile &file, const QString &section)
{
    const QString t = QStringLiteral("Plot_") + keyName_;
    SetText(file.GetText(section, t + QStringLiteral("_Text"), Text()));
    SetStyle(ReadEnum(file, section, t + QStringLiteral("_Style"), Style(), tsRaised));
    SetAlignment(ReadEnum(file, section, t + QStringLiteral("_Alignment"), Alignment(), taCenter));
    SetVisible(file.GetFlag(section, t + QStringLiteral("_Visible"), Visible()));
    TCanvasFont font = Font();
    ReadFontSettings(file, section, t + QLatin1Char('_'), font);
    SetFont(font);
}

// ---- Gradient, zoom, info ----------------------------------------------------

void TPlotGradient::WriteSettings(TCustomGraphIniFile &file, const QString &section) const
{
    file.PutInt(section, QStringLiteral("Plot_Gradient_Style"), int32_t(Style()));
    WriteColor(file, section, QStringLiteral("Plot_Gradient_StartColor"), StartColor());
    WriteColor(file, section, QStringLiteral("Plot_Gradient_EndColor"), EndColor());
    file.PutFlag(section, QStringLiteral("Plot_Gradient_Visible"), Visible());
}

void TPlotGradient::ReadSettings(TCustomGraphIniFile &file, const QString &section)
{
    SetStyle(ReadEnum(file, section, QStringLiteral("Plot_Gradient_Style"), Style(), gsTopBottom));
    SetStartColor(ReadColor(file, section, QStringLiteral("Plot_Gradient_StartColor"), StartColor()));
    SetEndColor(ReadColor(file, section, QStringLiteral("Plot_Gradient_EndColor"), EndColor()));
    SetVisible(file.GetFlag(section, QStringLiteral("Plot_Gradient_Visible"), Visible()));
}

void TPlotZoom::WriteSettings(TCustomGraphIniFile &file, const QString &section) const
{
    file.PutInt(section, QStringLiteral("Plot_Zoom_Style"), int32_t(Style()));
    file.PutFlag(section, QStringLiteral("Plot_Zoom_ZoomAutoStop"), ZoomAutoStop());
    file.PutInt(section, QStringLiteral("Plot_Zoom_Steps"), Steps());
    // The colour key carries the change per step; the band colour is not stored.
    file.PutReal(section, QStringLiteral("Plot_Zoom_Color"), ChangePerStep());
}

void TPlotZoom::ReadSettings(TCustomGraphIniFile &file, const QString &section)
{
    SetStyle(ReadEnum(file, section, QStringLiteral("Plot_Zoom_Style"), Style(), zsOut));
    SetZoomAutoStop(file.GetFlag(section, QStringLiteral("Plot_Zoom_ZoomAutoStop"), ZoomAutoStop()));
    SetSteps(ReadIntIn(file, section, QStringLiteral("Plot_Zoom_Steps"), Steps(), 0, GraphLimits::MaxZoomSteps));
    SetChangePerStep(
        ReadRealIn(file, section, QStringLiteral("Plot_Zoom_Color"), ChangePerStep(), 0, GraphLimits::MaxZoomPerStep));
}

void TPlotInfo::WriteSettings(TCustomGraphIniFile &file, const QString &section) const
{
    file.PutInt(section, QStringLiteral("Plot_Info_Style"), int32_t(Style()));
    file.PutInt(section, QStringLiteral("Plot_Info_Position"), int32_t(Position()));
    WriteColor(file, section, QStringLiteral("Plot_Info_Color"), Color());
    file.PutFlag(section, QStringLiteral("Plot_Info_Visible"), Visible());
    WriteFontSettings(file, section, QStringLiteral("Plot_Info_Font"), Font());
}

void TPlotInfo::ReadSettings(TCustomGraphIniFile &file, const QString &section)
{
    SetStyle(ReadEnum(file, section, QStringLiteral("Plot_Info_Style"), Style(), isNoBubble));
    SetPosition(ReadEnum(file, section, QStringLiteral("Plot_Info_Position"), Position(), ipLeftBottom));
    SetColor(ReadColor(file, section, QStringLiteral("Plot_Info_Color"), Color()));
    SetVisible(file.GetFlag(section, QStringLiteral("Plot_Info_Visible"), Visible()));
    TCanvasFont font = Font();
    ReadFontSettings(file, section, QStringLiteral("Plot_Info_Font"), font);
    SetFont(font);
}

// ---- Legends, picture, frame -------------------------------------------------

void TPlotLegendBase::WriteSettings(TCustomGraphIniFile &file, const QString &section) const
{
    const QString &p = prefix_;
    file.PutInt(section, p + QStringLiteral("Style"), int32_t(Style()));
    WriteColor(file, section, p + QStringLiteral("Color"), Color());
    WriteColor(file, section, p + QStringLiteral("ShadowColor"), ShadowColor());
    file.PutInt(section, p + QStringLiteral("ShadowThickness"), ShadowThickness());
    file.PutFlag(section, p + QStringLiteral("ShadowVisible"), ShadowVisible());
    WriteColor(file, section, p + QStringLiteral("FrameColor"), FrameColor());
    file.PutInt(section, p + QStringLiteral("FrameThickness"), FrameThickness());
    file.PutInt(section, p + QStringLiteral("FrameStyle"), int32_t(FrameStyle()));
    file.PutFlag(section, p + QStringLiteral("FrameVisible"), FrameVisible());
    file.PutFlag(section, p + QStringLiteral("Visible"), Visible());
    file.PutFlag(section, p + QStringLiteral("TransparentBackGround"), TransparentBackGround());
}

void TPlotLegendBase::ReadSettings(TCustomGraphIniFile &file, const QString &section)
{
    const QString &p = prefix_;
    SetStyle(ReadEnum(file, section, p + QStringLiteral("Style"), Style(), lsInside));
    SetColor(ReadColor(file, section, p + QStringLiteral("Color"), Color()));
    SetShadowColor(ReadColor(file, section, p + QStringLiteral("ShadowColor"), ShadowColor()));
    using GraphLimits::MaxLegendThickness, GraphLimits::MinLegendThickness;
    SetShadowThickness(ReadIntIn(file, section, p + QStringLiteral("ShadowThickness"), ShadowThickness(),
                                 MinLegendThickness, MaxLegendThickness));
    SetShadowVisible(file.GetFlag(section, p + QStringLiteral("ShadowVisible"), ShadowVisible()));
    SetFrameColor(ReadColor(file, section, p + QStringLiteral("FrameColor"), FrameColor()));
    SetFrameThickness(ReadIntIn(file, section, p + QStringLiteral("FrameThickness"), FrameThickness(),
                                MinLegendThickness, MaxLegendThickness));
    SetFrameStyle(ReadEnum(file, section, p + QStringLiteral("FrameStyle"), FrameStyle(), psClear));
    SetFrameVisible(file.GetFlag(section, p + QStringLiteral("FrameVisible"), FrameVisible()));
    SetVisible(file.GetFlag(section, p + QStringLiteral("Visible"), Visible()));
    SetTransparentBackGround(
        file.GetFlag(section, p + QStringLiteral("TransparentBackGround"), TransparentBackGround()));
}

void TPlotPicture::WriteSettings(TCustomGraphIniFile &file, const QString &section) const
{
    file.PutInt(section, QStringLiteral("Plot_Picture_Style"), int32_t(Style()));
    // The colour key carries the picture's file name.
    file.PutText(section, QStringLiteral("Plot_Picture_Color"), PictureFileName());
    file.PutFlag(section, QStringLiteral("Plot_Picture_Visible"), Visible());
}

void TPlotPicture::ReadSettings(TCustomGraphIniFile &file, const QString &section)
{
    SetStyle(ReadEnum(file, section, QStringLiteral("Plot_Picture_Style"), Style(), psAsIsInside));
    SetPictureFileName(file.GetText(section, QStringLiteral("Plot_Picture_Color"), PictureFileName()));
    SetVisible(file.GetFlag(section, QStringLiteral("Plot_Picture_Visible"), Visible()));
}

void TPlotFrame::WriteSettings(TCustomGraphIniFile &file, const QString &section) const
{
    file.PutInt(section, QStringLiteral("Plot_Frame_Style"), Style());
    WriteColor(file, section, QStringLiteral("Plot_Frame_Color"), Color());
    file.PutInt(section, QStringLiteral("Plot_Frame_Width"), Width());
    file.PutFlag(section, QStringLiteral("Plot_Frame_Visible"), Visible());
}

void TPlotFrame::ReadSettings(TCustomGraphIniFile &file, const QString &section)
{
    SetStyle(ReadEnum<uint8_t>(file, section, QStringLiteral("Plot_Frame_Style"), Style(), 255));
    SetColor(ReadColor(file, section, QStringLiteral("Plot_Frame_Color"), Color()));
    SetWidth(ReadIntIn(file, section, QStringLiteral("Plot_Frame_Width"), Width(), 0, GraphLimits::MaxFrameWidth));
    SetVisible(file.GetFlag(section, QStringLiteral("Plot_Frame_Visible"), Visible()));
}

// ---- The plot ----------------------------------------------------------------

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
    const QString s = PlotSettingsSection();
    file.PutText(s, QStringLiteral("Plot_Saved"), QStringLiteral("Yes"));
    WriteColor(file, s, QStringLiteral("Plot_Color"), Color());
    WriteColor(file, s, QStringLiteral("Plot_BackColor"), BackColor());
    file.PutReal(s, QStringLiteral("Plot_Exaggerate"), Exaggerate());
    file.PutFlag(s, QStringLiteral("Plot_ClipMarkers"), ClipMarkers());
    file.PutFlag(s, QStringLiteral("Plot_StatusBarVisible"), StatusBarVisible());
    file.PutReal(s, QStringLiteral("Plot_View3D"), View3D());
    file.PutFlag(s, QStringLiteral("Plot_StatusBarGrip"), StatusBarGrip());
    // Written with this letter case; the reader's "Plot_MinLogValue" is the
    // same key, as key names ignore case.
    file.PutReal(s, QStringLiteral("Plot_MinLogVAlue"), MinimumLogValue());
    XAxis->WriteSettings(file, s);
    YAxis->WriteSettings(file, s);
    Title->WriteSettings(file, s);
    Foot->WriteSettings(file, s);
    Gradient->WriteSettings(file, s);
    Zoom->WriteSettings(file, s);
    Info->WriteSettings(file, s);
    Legend->WriteSettings(file, s);
    ColorLegend->WriteSettings(file, s);
    Picture->WriteSettings(file, s);
    Frame->WriteSettings(file, s);
}

void TPlot::ReadSettings(TCustomGraphIniFile &file)
{
    const QString s = PlotSettingsSection();
    if (file.GetText(s, QStringLiteral("Plot_Saved"), QStringLiteral("No")) == QStringLiteral("No"))
        return;
    SetColor(ReadColor(file, s, QStringLiteral("Plot_Color"), Color()));
    SetBackColor(ReadColor(file, s, QStringLiteral("Plot_BackColor"), BackColor()));
    SetExaggerate(ReadRealIn(file, s, QStringLiteral("Plot_Exaggerate"), Exaggerate(), 0, GraphLimits::MaxExaggerate));
    SetClipMarkers(file.GetFlag(s, QStringLiteral("Plot_ClipMarkers"), ClipMarkers()));
    SetStatusBarVisible(file.GetFlag(s, QStringLiteral("Plot_StatusBarVisible"), StatusBarVisible()));
    SetView3D(ReadRealIn(file, s, QStringLiteral("Plot_View3D"), View3D(), 0, GraphLimits::MaxView3D));
    SetStatusBarGrip(file.GetFlag(s, QStringLiteral("Plot_StatusBarGrip"), StatusBarGrip()));
    // A smallest logarithmic value of 0 or below has no logarithm: the
    // current one stays.
    const double minLog = file.GetReal(s, QStringLiteral("Plot_MinLogValue"), MinimumLogValue());
    if (minLog > 0)
        graph_->MinimumLogValue = minLog;
    XAxis->ReadSettings(file, s);
    YAxis->ReadSettings(file, s);
    Title->ReadSettings(file, s);
    Foot->ReadSettings(file, s);
    Gradient->ReadSettings(file, s);
    Zoom->ReadSettings(file, s);
    Info->ReadSettings(file, s);
    Legend->ReadSettings(file, s);
    ColorLegend->ReadSettings(file, s);
    Picture->ReadSettings(file, s);
    Frame->ReadSettings(file, s);
}
