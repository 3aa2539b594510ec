// ChartEditor (Chart page): title and foot, legend, walls, background and frame.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include "platform/HandlerEdge.h"
#include "plotwindows/chart/PolarSeries.h"

#include <QPlainTextEdit>

namespace {

constexpr int MaxLegendTop = 100;
constexpr int MaxShadowSize = 20;
constexpr int MaxWallSize = 100;
// The colour box takes this much of the legend's width at most.
constexpr int MaxColorWidth = 90;
// Two opposite margins leave a tenth of the chart.
constexpr int MaxMargin = 45;

} // namespace

TChartTitle &TfmChartEditor::CurrentTitle() const
{
    return titleIndex_ == 0 ? chart_->Title : chart_->Foot;
}

TChartWall &TfmChartEditor::CurrentWall() const
{
    return wallIndex_ == 0 ? chart_->BackWall : wallIndex_ == 1 ? chart_->LeftWall : chart_->BottomWall;
}

void TfmChartEditor::ConnectChart()
{
    auto &c = *ui_;
    // A check box writes its setting of the chart.
    const auto check = [this](QCheckBox *box, std::function<bool &()> setting) {
        connect(box, &QCheckBox::toggled, this, Guarded([this, setting](bool on) {
                    if (Loading)
                        return;
                    Edit([&] { setting() = on; });
                    Refill(&TfmChartEditor::FillChart);
                }));
    };
    // A button picks a colour of the chart and shows it.
    const auto color = [this](QPushButton *button, std::function<TColor &()> setting) {
        connect(button, &QPushButton::clicked, this, Guarded([this, button, setting] {
                    TColor chosen = setting();
                    if (!PickColor(chosen))
                        return;
                    Edit([&] {
                        setting() = chosen;
                        ShowColor(button, chosen);
                    });
                }));
    };

    // Title and foot.
    connect(c.cbTitle, &QComboBox::activated, this, Guarded([this](int index) {
                titleIndex_ = index;
                Refill(&TfmChartEditor::FillChart);
            }));
    check(c.chTitleVisible, [this]() -> bool & { return CurrentTitle().Visible; });
    connect(c.mmTitle, &QPlainTextEdit::textChanged, this, Guarded([this] {
                Edit([&] { CurrentTitle().Text = ui_->mmTitle->toPlainText().split(QLatin1Char('\n')); });
            }));
    ConnectFont(c.btTitleFont, [this]() -> TCanvasFont & { return CurrentTitle().Font; });
    color(c.btTitleColor, [this]() -> TColor & { return CurrentTitle().Font.Color; });
    check(c.chTitleBack, [this]() -> bool & { return CurrentTitle().BrushVisible; });
    color(c.btTitleBackColor, [this]() -> TColor & { return CurrentTitle().BrushColor; });
    check(c.chTitleFrame, [this]() -> bool & { return CurrentTitle().FrameVisible; });
    color(c.btTitleFrameColor, [this]() -> TColor & { return CurrentTitle().FrameColor; });
    check(c.chTitleAdjust, [this]() -> bool & { return CurrentTitle().AdjustFrame; });

    // Legend.
    check(c.chLegendVisible, [this]() -> bool & { return chart_->Legend.Visible; });
    check(c.chLegendInverted, [this]() -> bool & { return chart_->Legend.Inverted; });
    connect(c.cbLegendStyle, &QComboBox::activated, this, Guarded([this](int style) {
                Edit([&] { chart_->Legend.LegendStyle = TChartLegendStyle(style); });
                Refill(&TfmChartEditor::FillChart);
            }));
    connect(c.cbLegendTextStyle, &QComboBox::activated, this, Guarded([this](int style) {
                Edit([&] { chart_->Legend.TextStyle = TLegendTextStyle(style); });
            }));
    AddField(
        c.edLegendTop, QStringLiteral("Legend top position"), 0, MaxLegendTop, true,
        [this] { return chart_->Legend.TopPos; }, [this](double v) { chart_->Legend.TopPos = int(v); });
    AddField(
        c.edShadowSize, QStringLiteral("Shadow size"), 0, MaxShadowSize, true,
        [this] { return chart_->Legend.ShadowSize; }, [this](double v) { chart_->Legend.ShadowSize = int(v); });
    color(c.btLegendColor, [this]() -> TColor & { return chart_->Legend.Color; });
    color(c.btShadowColor, [this]() -> TColor & { return chart_->Legend.ShadowColor; });
    AddField(
        c.edLegendColorWidth, QStringLiteral("Legend color width"), 1, MaxColorWidth, true,
        [this] { return chart_->Legend.ColorWidth; }, [this](double v) { chart_->Legend.ColorWidth = int(v); });
    ConnectFont(c.btLegendFont, [this]() -> TCanvasFont & { return chart_->Legend.Font; });

    // Walls.
    check(c.chShowWalls, [this]() -> bool & { return chart_->ShowWalls; });
    check(c.chWallVisible, [this]() -> bool & { return CurrentWall().Visible; });
    connect(c.cbWall, &QComboBox::activated, this, Guarded([this](int index) {
                // A refused size keeps its wall shown.
                if (!CheckFields(ui_->gbWalls)) {
                    ui_->cbWall->setCurrentIndex(wallIndex_);
                    return;
                }
                wallIndex_ = index;
                Refill(&TfmChartEditor::FillChart);
            }));
    connect(c.chWallFilled, &QCheckBox::toggled, this, Guarded([this](bool on) {
                if (Loading)
                    return;
                Edit([&] { CurrentWall().Brush.Style = on ? bsSolid : bsClear; });
                Refill(&TfmChartEditor::FillChart);
            }));
    color(c.btWallColor, [this]() -> TColor & { return CurrentWall().Color; });
    AddField(
        c.edWallSize, QStringLiteral("Wall size"), 0, MaxWallSize, true, [this] { return CurrentWall().Size; },
        [this](double v) { CurrentWall().Size = int(v); });
    check(c.chWallBorder, [this]() -> bool & { return CurrentWall().PenVisible; });
    color(c.btWallBorderColor, [this]() -> TColor & { return CurrentWall().Pen.Color; });

    // Background and frame.
    color(c.btBackColor, [this]() -> TColor & { return chart_->Color; });
    check(c.chGradient, [this]() -> bool & { return chart_->Gradient.Visible; });
    color(c.btGradientStart, [this]() -> TColor & { return chart_->Gradient.StartColor; });
    color(c.btGradientEnd, [this]() -> TColor & { return chart_->Gradient.EndColor; });
    check(c.chFrame, [this]() -> bool & { return chart_->Frame; });
    color(c.btOutsideColor, [this]() -> TColor & { return chart_->OutsideColor; });

    // Margins, in the order the chart keeps them, and clipping.
    const std::pair<QLineEdit *, const char *> margins[] = {{c.edMarginLeft, "Left margin"},
                                                            {c.edMarginTop, "Top margin"},
                                                            {c.edMarginRight, "Right margin"},
                                                            {c.edMarginBottom, "Bottom margin"}};
    for (int side = 0; side < 4; ++side)
        AddField(
            margins[side].first, QLatin1String(margins[side].second), 0, MaxMargin, true,
            [this, side] { return chart_->Margins[side]; }, [this, side](double v) { chart_->Margins[side] = int(v); });
    check(c.chClipPoints, [this]() -> bool & { return chart_->ClipPoints; });
}

void TfmChartEditor::FillChart()
{
    auto &c = *ui_;
    TChart &chart = *chart_;
    const TChartTitle &title = CurrentTitle();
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
        points = points || dynamic_cast<const TPolarSeries *>(chart.Series(i));
    c.cbLegendTextStyle->setCurrentIndex(chart.Legend.TextStyle);
    c.cbLegendTextStyle->setEnabled(points && chart.Legend.LegendStyle == lsValues);

    const TChartWall &wall = CurrentWall();
    c.chShowWalls->setChecked(chart.ShowWalls);
    c.cbWall->setCurrentIndex(wallIndex_);
    c.chWallVisible->setChecked(wall.Visible);
    const bool filled = wall.Brush.Style != bsClear;
    c.chWallFilled->setChecked(filled);
    // A clear wall shows nothing of its colour.
    c.btWallColor->setEnabled(filled);
    ShowColor(c.btWallColor, wall.Color);
    ShowField(c.edWallSize);
    c.chWallBorder->setChecked(wall.PenVisible);
    c.btWallBorderColor->setEnabled(wall.PenVisible);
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
