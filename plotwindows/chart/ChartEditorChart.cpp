// ChartEditor (Chart page): title and foot, legend, walls, background and frame.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include "platform/HandlerEdge.h"

#include <QPlainTextEdit>

using ControlBinding::At;
using ControlBinding::ShowSwatch;
using GraphValidates::TIntField;

namespace {

// The legend's top position is accepted from 0 up to this bound.
constexpr int MaxLegendTop = 100;
// The legend's shadow size is accepted from 0 up to this bound.
constexpr int MaxShadowSize = 20;
// A wall's size is accepted from 0 up to this bound.
constexpr int MaxWallSize = 100;
// Two opposite margins leave a tenth of the chart.
constexpr int MaxMargin = 45;

} // namespace

// Null while no chart is being edited, so the bindings built on it have nothing to read or show.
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

// Every title control edits whichever part this returns, read again on each access: titleIndex_ 0
// gives the title, any other value the foot.
TChartTitle *TfmChartEditor::CurrentTitle() const
{
    if (!chart_)
        return nullptr;
    return titleIndex_ == 0 ? &chart_->Title : &chart_->Foot;
}

// wallIndex_ follows cbWall: 0 gives the back wall, 1 the left wall, and any other value the
// bottom wall.
TChartWall *TfmChartEditor::CurrentWall() const
{
    if (!chart_)
        return nullptr;
    return wallIndex_ == 0 ? &chart_->BackWall : wallIndex_ == 1 ? &chart_->LeftWall : &chart_->BottomWall;
}

// Null follows from a null title, so the font colour binding finds nothing when there is no chart.
TCanvasFont *TfmChartEditor::CurrentTitleFont() const
{
    TChartTitle *title = CurrentTitle();
    return title ? &title->Font : nullptr;
}

// Null follows from a null wall, so the border colour binding finds nothing when there is no
// chart.
TCanvasPen *TfmChartEditor::CurrentWallPen() const
{
    TChartWall *wall = CurrentWall();
    return wall ? &wall->Pen : nullptr;
}

// Runs once, from the constructor. Each binding holds an accessor rather than a pointer, so
// choosing another title or wall later retargets the same controls without binding them again.
void TfmChartEditor::ConnectChart()
{
    auto &c = *ui_;
    const auto chart = On(&TfmChartEditor::Chart);
    const auto title = On(&TfmChartEditor::CurrentTitle);
    const auto legend = On(&TfmChartEditor::Legend);
    const auto wall = On(&TfmChartEditor::CurrentWall);
    const auto gradient = On(&TfmChartEditor::Gradient);
    // Most changes here enable or disable other controls of the page.
    const ControlBinding::TThen page = Refilling(&TfmChartEditor::FillChart);

    // Title and foot.
    connect(c.cbTitle, &QComboBox::activated, this, Guarded([this](int index) {
                // Switching title needs no field check first, because the title's controls include
                // no numeric field. The refill runs with Loading set, so the controls it updates
                // write nothing back.
                titleIndex_ = index;
                Refill(&TfmChartEditor::FillChart);
            }));
    binder_.Check(c.chTitleVisible, title(&TChartTitle::Visible), page);
    binder_.Lines(c.mmTitle, title(&TChartTitle::Text));
    binder_.Font(c.btTitleFont, title(&TChartTitle::Font));
    binder_.Color(c.btTitleColor, On(&TfmChartEditor::CurrentTitleFont)(&TCanvasFont::Color));
    binder_.Check(c.chTitleBack, title(&TChartTitle::BrushVisible), page);
    binder_.Color(c.btTitleBackColor, title(&TChartTitle::BrushColor));
    binder_.Check(c.chTitleFrame, title(&TChartTitle::FrameVisible), page);
    binder_.Color(c.btTitleFrameColor, title(&TChartTitle::FrameColor));
    binder_.Check(c.chTitleAdjust, title(&TChartTitle::AdjustFrame), page);

    // Legend.
    binder_.Check(c.chLegendVisible, legend(&TChartLegend::Visible), page);
    binder_.Check(c.chLegendInverted, legend(&TChartLegend::Inverted), page);
    binder_.Choice(c.cbLegendStyle, legend(&TChartLegend::LegendStyle), page);
    binder_.Choice(c.cbLegendTextStyle, legend(&TChartLegend::TextStyle));
    binder_.Number(TIntField{c.edLegendTop, "Legend top position", 0, MaxLegendTop},
                   legend(&TChartLegend::TopPos));
    binder_.Number(TIntField{c.edShadowSize, "Shadow size", 0, MaxShadowSize},
                   legend(&TChartLegend::ShadowSize));
    binder_.Color(c.btLegendColor, legend(&TChartLegend::Color));
    binder_.Color(c.btShadowColor, legend(&TChartLegend::ShadowColor));
    binder_.Number(TIntField{c.edLegendColorWidth, "Legend color width", TChartLegend::MinColorWidth,
                             TChartLegend::MaxColorWidth},
                   legend(&TChartLegend::ColorWidth));
    binder_.Font(c.btLegendFont, legend(&TChartLegend::Font));

    // Walls.
    binder_.Check(c.chShowWalls, chart(&TChartSettings::ShowWalls), page);
    binder_.Check(c.chWallVisible, wall(&TChartWall::Visible), page);
    connect(c.cbWall, &QComboBox::activated, this, Guarded([this](int index) {
                // A refused size keeps its wall shown.
                if (!CheckFields(ui_->gbWalls)) {
                    // By the time activated fires the combo already shows the new wall, so it is
                    // set back to the wall whose refused size is still being edited.
                    ui_->cbWall->setCurrentIndex(wallIndex_);
                    return;
                }
                wallIndex_ = index;
                Refill(&TfmChartEditor::FillChart);
            }));
    // A clear brush leaves the wall unfilled.
    binder_.Check(c.chWallFilled,
                  {[this]() -> std::optional<bool> {
                       // The box reads checked for any brush style but bsClear. Checking it sets
                       // bsSolid and unchecking sets bsClear; the wall's colour is left as it was.
                       const TChartWall *shown = CurrentWall();
                       return shown ? std::optional<bool>(shown->Brush.Style != bsClear) : std::nullopt;
                   },
                   [this](const bool &on) { CurrentWall()->Brush.Style = on ? bsSolid : bsClear; }},
                  page);
    binder_.Color(c.btWallColor, wall(&TChartWall::Color));
    binder_.Number(TIntField{c.edWallSize, "Wall size", 0, MaxWallSize}, wall(&TChartWall::Size));
    binder_.Check(c.chWallBorder, wall(&TChartWall::PenVisible), page);
    binder_.Color(c.btWallBorderColor, On(&TfmChartEditor::CurrentWallPen)(&TCanvasPen::Color));

    // Background and frame.
    binder_.Color(c.btBackColor, chart(&TChartSettings::Color));
    binder_.Check(c.chGradient, gradient(&TChartGradient::Visible), page);
    binder_.Color(c.btGradientStart, gradient(&TChartGradient::StartColor));
    binder_.Color(c.btGradientEnd, gradient(&TChartGradient::EndColor));
    binder_.Check(c.chFrame, chart(&TChartSettings::Frame), page);
    binder_.Color(c.btOutsideColor, chart(&TChartSettings::OutsideColor));

    // Margins, in the order the chart keeps them, and clipping.
    const std::pair<QLineEdit *, const char *> margins[] = {{c.edMarginLeft, "Left margin"},
                                                            {c.edMarginTop, "Top margin"},
                                                            {c.edMarginRight, "Right margin"},
                                                            {c.edMarginBottom, "Bottom margin"}};
    // Side 0 to 3 index Margins in the order of the table above: left, top, right, bottom. Each
    // accessor yields null while no chart is set.
    for (int side = 0; side < 4; ++side)
        binder_.Number(TIntField{margins[side].first, margins[side].second, 0, MaxMargin},
                       At<int>([this, side] { return chart_ ? &chart_->Margins[side] : nullptr; }));
    binder_.Check(c.chClipPoints, chart(&TChartSettings::ClipPoints), page);
}

// Dereferences chart_, CurrentTitle and CurrentWall without checks, so it is only called while a
// chart is being edited. It is reached through Fill or Refill, which set Loading so that the
// updates it makes are not taken as edits.
void TfmChartEditor::FillChart()
{
    auto &c = *ui_;
    TChart &chart = *chart_;
    const TChartTitle &title = *CurrentTitle();
    c.cbTitle->setCurrentIndex(titleIndex_);
    c.chTitleVisible->setChecked(title.Visible);
    // Comparing first leaves the box, with its cursor and undo history, untouched when it already
    // shows the title's lines joined by newlines.
    if (c.mmTitle->toPlainText() != title.Text.join(QLatin1Char('\n')))
        c.mmTitle->setPlainText(title.Text.join(QLatin1Char('\n')));
    ShowSwatch(c.btTitleColor, title.Font.Color);
    c.chTitleBack->setChecked(title.BrushVisible);
    c.btTitleBackColor->setEnabled(title.BrushVisible);
    ShowSwatch(c.btTitleBackColor, title.BrushColor);
    c.chTitleFrame->setChecked(title.FrameVisible);
    c.btTitleFrameColor->setEnabled(title.FrameVisible);
    ShowSwatch(c.btTitleFrameColor, title.FrameColor);
    // Only a back or a frame shows how far the frame reaches.
    c.chTitleAdjust->setChecked(title.AdjustFrame);
    // Example: with neither back nor frame visible, the adjust box keeps its check state but is
    // disabled.
    c.chTitleAdjust->setEnabled(title.BrushVisible || title.FrameVisible);

    c.chLegendVisible->setChecked(chart.Legend.Visible);
    c.chLegendInverted->setChecked(chart.Legend.Inverted);
    c.cbLegendStyle->setCurrentIndex(chart.Legend.LegendStyle);
    binder_.Show(c.edLegendTop);
    binder_.Show(c.edShadowSize);
    ShowSwatch(c.btLegendColor, chart.Legend.Color);
    ShowSwatch(c.btShadowColor, chart.Legend.ShadowColor);
    binder_.Show(c.edLegendColorWidth);
    // The text style chooses among a point's texts: only a legend of values
    // of polar curves lists points (the surface's lists its colours).
    bool points = false;
    // points ends up true when at least one series is polar. Example: a surface and one polar
    // curve give true, while surfaces alone give false.
    for (int i = 0; i < chart.SeriesCount(); ++i)
        points = points || chart.Series(i)->AsPolar();
    c.cbLegendTextStyle->setCurrentIndex(chart.Legend.TextStyle);
    // The text style stays enabled only while a polar curve exists and the legend style is
    // lsValues.
    c.cbLegendTextStyle->setEnabled(points && chart.Legend.LegendStyle == lsValues);

    const TChartWall &wall = *CurrentWall();
    c.chShowWalls->setChecked(chart.ShowWalls);
    c.cbWall->setCurrentIndex(wallIndex_);
    c.chWallVisible->setChecked(wall.Visible);
    // A hidden wall shows nothing of its fill, thickness or border.
    for (QWidget *control : std::initializer_list<QWidget *>{c.chWallFilled, c.edWallSize, c.chWallBorder})
        control->setEnabled(wall.Visible);
    // Any brush style other than bsClear counts as filled, matching the wall-filled binding above.
    const bool filled = wall.Brush.Style != bsClear;
    c.chWallFilled->setChecked(filled);
    // A clear wall shows nothing of its colour.
    c.btWallColor->setEnabled(wall.Visible && filled);
    ShowSwatch(c.btWallColor, wall.Color);
    binder_.Show(c.edWallSize);
    c.chWallBorder->setChecked(wall.PenVisible);
    c.btWallBorderColor->setEnabled(wall.Visible && wall.PenVisible);
    ShowSwatch(c.btWallBorderColor, wall.Pen.Color);

    // The panel's colour shows where the gradient does not.
    c.btBackColor->setEnabled(!chart.Gradient.Visible);
    ShowSwatch(c.btBackColor, chart.Color);
    c.chGradient->setChecked(chart.Gradient.Visible);
    c.btGradientStart->setEnabled(chart.Gradient.Visible);
    c.btGradientEnd->setEnabled(chart.Gradient.Visible);
    ShowSwatch(c.btGradientStart, chart.Gradient.StartColor);
    ShowSwatch(c.btGradientEnd, chart.Gradient.EndColor);
    // The box's frame is drawn on a flat chart only.
    c.chFrame->setChecked(chart.Frame);
    // The frame box keeps its check state but cannot be changed while the view is 3D.
    c.chFrame->setEnabled(!chart.View.View3D);
    ShowSwatch(c.btOutsideColor, chart.OutsideColor);

    // Each margin field is redrawn from its bound Margins entry.
    for (QLineEdit *edit : {c.edMarginLeft, c.edMarginTop, c.edMarginRight, c.edMarginBottom})
        binder_.Show(edit);
    c.chClipPoints->setChecked(chart.ClipPoints);
}
