// ChartEditor (Chart page): title and foot, legend, walls, background and frame.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include "platform/HandlerEdge.h"

#include <QPlainTextEdit>

using GraphValidates::TIntField;

namespace {

constexpr int MaxLegendTop = 100;
constexpr int MaxShadowSize = 20;
constexpr int MaxWallSize = 100;
// Two opposite margins leave a tenth of the chart.
constexpr int MaxMargin = 45;

} // namespace

TChartSettings *TfmChartEditor::Chart() const
{
    return chart_ ? &chart_->Settings() : nullptr;
}

TChartLegend *TfmChartEditor::Legend() const
{
    return chart_ ? &chart_->Legend : nullptr;
}

TChartGradient *TfmChartEditor::Gradient() const
{
    return chart_ ? &chart_->Gradient : nullptr;
}

TChartTitle *TfmChartEditor::CurrentTitle() const
{
    if (!chart_)
        return nullptr;
    return titleIndex_ == 0 ? &chart_->Title : &chart_->Foot;
}

TChartWall *TfmChartEditor::CurrentWall() const
{
    if (!chart_)
        return nullptr;
    return wallIndex_ == 0 ? &chart_->BackWall : wallIndex_ == 1 ? &chart_->LeftWall : &chart_->BottomWall;
}

TCanvasFont *TfmChartEditor::CurrentTitleFont() const
{
    TChartTitle *title = CurrentTitle();
    return title ? &title->Font : nullptr;
}

TCanvasPen *TfmChartEditor::CurrentWallPen() const
{
    TChartWall *wall = CurrentWall();
    return wall ? &wall->Pen : nullptr;
}

void TfmChartEditor::ConnectChart()
{
    auto &c = *ui_;
    const auto chart = On(&TfmChartEditor::Chart);
    const auto title = On(&TfmChartEditor::CurrentTitle);
    const auto legend = On(&TfmChartEditor::Legend);
    const auto wall = On(&TfmChartEditor::CurrentWall);
    const auto gradient = On(&TfmChartEditor::Gradient);
    // Most changes here enable or disable other controls of the page.
    const PageFill page = &TfmChartEditor::FillChart;

    // Title and foot.
    connect(c.cbTitle, &QComboBox::activated, this, Guarded([this](int index) {
                titleIndex_ = index;
                Refill(&TfmChartEditor::FillChart);
            }));
    BindCheck(c.chTitleVisible, title(&TChartTitle::Visible), page);
    BindLines(c.mmTitle, title(&TChartTitle::Text));
    BindFont(c.btTitleFont, title(&TChartTitle::Font));
    BindColor(c.btTitleColor, On(&TfmChartEditor::CurrentTitleFont)(&TCanvasFont::Color));
    BindCheck(c.chTitleBack, title(&TChartTitle::BrushVisible), page);
    BindColor(c.btTitleBackColor, title(&TChartTitle::BrushColor));
    BindCheck(c.chTitleFrame, title(&TChartTitle::FrameVisible), page);
    BindColor(c.btTitleFrameColor, title(&TChartTitle::FrameColor));
    BindCheck(c.chTitleAdjust, title(&TChartTitle::AdjustFrame), page);

    // Legend.
    BindCheck(c.chLegendVisible, legend(&TChartLegend::Visible), page);
    BindCheck(c.chLegendInverted, legend(&TChartLegend::Inverted), page);
    BindChoice(c.cbLegendStyle, legend(&TChartLegend::LegendStyle), page);
    BindChoice(c.cbLegendTextStyle, legend(&TChartLegend::TextStyle));
    BindNumber(TIntField{c.edLegendTop, "Legend top position", 0, MaxLegendTop},
               legend(&TChartLegend::TopPos));
    BindNumber(TIntField{c.edShadowSize, "Shadow size", 0, MaxShadowSize}, legend(&TChartLegend::ShadowSize));
    BindColor(c.btLegendColor, legend(&TChartLegend::Color));
    BindColor(c.btShadowColor, legend(&TChartLegend::ShadowColor));
    BindNumber(TIntField{c.edLegendColorWidth, "Legend color width", TChartLegend::MinColorWidth,
                         TChartLegend::MaxColorWidth},
               legend(&TChartLegend::ColorWidth));
    BindFont(c.btLegendFont, legend(&TChartLegend::Font));

    // Walls.
    BindCheck(c.chShowWalls, chart(&TChartSettings::ShowWalls), page);
    BindCheck(c.chWallVisible, wall(&TChartWall::Visible), page);
    connect(c.cbWall, &QComboBox::activated, this, Guarded([this](int index) {
                // A refused size keeps its wall shown.
                if (!CheckFields(ui_->gbWalls)) {
                    ui_->cbWall->setCurrentIndex(wallIndex_);
                    return;
                }
                wallIndex_ = index;
                Refill(&TfmChartEditor::FillChart);
            }));
    // A clear brush leaves the wall unfilled.
    BindCheck(c.chWallFilled,
              {[this]() -> std::optional<bool> {
                   const TChartWall *shown = CurrentWall();
                   return shown ? std::optional<bool>(shown->Brush.Style != bsClear) : std::nullopt;
               },
               [this](const bool &on) { CurrentWall()->Brush.Style = on ? bsSolid : bsClear; }},
              page);
    BindColor(c.btWallColor, wall(&TChartWall::Color));
    BindNumber(TIntField{c.edWallSize, "Wall size", 0, MaxWallSize}, wall(&TChartWall::Size));
    BindCheck(c.chWallBorder, wall(&TChartWall::PenVisible), page);
    BindColor(c.btWallBorderColor, On(&TfmChartEditor::CurrentWallPen)(&TCanvasPen::Color));

    // Background and frame.
    BindColor(c.btBackColor, chart(&TChartSettings::Color));
    BindCheck(c.chGradient, gradient(&TChartGradient::Visible), page);
    BindColor(c.btGradientStart, gradient(&TChartGradient::StartColor));
    BindColor(c.btGradientEnd, gradient(&TChartGradient::EndColor));
    BindCheck(c.chFrame, chart(&TChartSettings::Frame), page);
    BindColor(c.btOutsideColor, chart(&TChartSettings::OutsideColor));

    // Margins, in the order the chart keeps them, and clipping.
    const std::pair<QLineEdit *, const char *> margins[] = {{c.edMarginLeft, "Left margin"},
                                                            {c.edMarginTop, "Top margin"},
                                                            {c.edMarginRight, "Right margin"},
                                                            {c.edMarginBottom, "Bottom margin"}};
    for (int side = 0; side < 4; ++side)
        BindNumber(TIntField{margins[side].first, margins[side].second, 0, MaxMargin},
                   At<int>([this, side] { return chart_ ? &chart_->Margins[side] : nullptr; }));
    BindCheck(c.chClipPoints, chart(&TChartSettings::ClipPoints), page);
}

void TfmChartEditor::FillChart()
{
    auto &c = *ui_;
    TChart &chart = *chart_;
    const TChartTitle &title = *CurrentTitle();
    c.cbTitle->setCurrentIndex(titleIndex_);
    c.chTitleVisible->setChecked(title.Visible);
    if (c.mmTitle->toPlainText() != title.Text.join(QLatin1Char('\n')))
        c.mmTitle->setPlainText(title.Text.join(QLatin1Char('\n')));
    ShowColor(c.btTitleColor, title.Font.Color);
    c.chTitleBack->setChecked(title.BrushVisible);
    c.btTitleBackColor->setEnabled(title.BrushVisible);
    ShowColor(c.btTitleBackColor, title.BrushColor);
    c.chTitleFrame->setChecked(title.FrameVisible);
    c.btTitleFrameColor->setEnabled(title.FrameVisible);
    ShowColor(c.btTitleFrameColor, title.FrameColor);
    // Only a back or a frame shows how far the frame reaches.
    c.chTitleAdjust->setChecked(title.AdjustFrame);
    c.chTitleAdjust->setEnabled(title.BrushVisible || title.FrameVisible);

    c.chLegendVisible->setChecked(chart.Legend.Visible);
    c.chLegendInverted->setChecked(chart.Legend.Inverted);
    c.cbLegendStyle->setCurrentIndex(chart.Legend.LegendStyle);
    ShowField(c.edLegendTop);
    ShowField(c.edShadowSize);
    ShowColor(c.btLegendColor, chart.Legend.Color);
    ShowColor(c.btShadowColor, chart.Legend.ShadowColor);
    ShowField(c.edLegendColorWidth);
    // The text style chooses among a point's texts: only a legend of values
    // of polar curves lists points (the surface's lists its colours).
    bool points = false;
    for (int i = 0; i < chart.SeriesCount(); ++i)
        points = points || chart.Series(i)->AsPolar();
    c.cbLegendTextStyle->setCurrentIndex(chart.Legend.TextStyle);
    c.cbLegendTextStyle->setEnabled(points && chart.Legend.LegendStyle == lsValues);

    const TChartWall &wall = *CurrentWall();
    c.chShowWalls->setChecked(chart.ShowWalls);
    c.cbWall->setCurrentIndex(wallIndex_);
    c.chWallVisible->setChecked(wall.Visible);
    // A hidden wall shows nothing of its fill, thickness or border.
    for (QWidget *control : std::initializer_list<QWidget *>{c.chWallFilled, c.edWallSize, c.chWallBorder})
        control->setEnabled(wall.Visible);
    const bool filled = wall.Brush.Style != bsClear;
    c.chWallFilled->setChecked(filled);
    // A clear wall shows nothing of its colour.
    c.btWallColor->setEnabled(wall.Visible && filled);
    ShowColor(c.btWallColor, wall.Color);
    ShowField(c.edWallSize);
    c.chWallBorder->setChecked(wall.PenVisible);
    c.btWallBorderColor->setEnabled(wall.Visible && wall.PenVisible);
    ShowColor(c.btWallBorderColor, wall.Pen.Color);

    // The panel's colour shows where the gradient does not.
    c.btBackColor->setEnabled(!chart.Gradient.Visible);
    ShowColor(c.btBackColor, chart.Color);
    c.chGradient->setChecked(chart.Gradient.Visible);
    c.btGradientStart->setEnabled(chart.Gradient.Visible);
    c.btGradientEnd->setEnabled(chart.Gradient.Visible);
    ShowColor(c.btGradientStart, chart.Gradient.StartColor);
    ShowColor(c.btGradientEnd, chart.Gradient.EndColor);
    // The box's frame is drawn on a flat chart only.
    c.chFrame->setChecked(chart.Frame);
    c.chFrame->setEnabled(!chart.View.View3D);
    ShowColor(c.btOutsideColor, chart.OutsideColor);

    for (QLineEdit *edit : {c.edMarginLeft, c.edMarginTop, c.edMarginRight, c.edMarginBottom})
        ShowField(edit);
    c.chClipPoints->setChecked(chart.ClipPoints);
}
