// ChartEditor (3D and Axes pages): the view through the window's bars, and the bottom, left and depth axes.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"

#include <QAction>
#include <QScrollBar>

using ControlBinding::ShowSwatch;
using GraphValidates::TIntField;
using GraphValidates::TRealField;

namespace {

// The view values the chart takes; a window's bar may hold less.
constexpr int MaxAngle = 360;
constexpr int MaxPerspective = 100;
constexpr int MaxZoom = 1000;
constexpr int MaxOffset = 1000;
constexpr int MaxDepthPercent = 100;
constexpr double HugeValue = 1e30;

} // namespace

TChartView3D *TfmChartEditor::View() const
{
    return chart_ ? &chart_->View : nullptr;
}

void TfmChartEditor::ConnectView()
{
    auto &c = *ui_;
    const auto view = On(&TfmChartEditor::View);
    // Only the chart page's frame depends on the 3D switch besides this page.
    binder_.Check(c.chView3D, Command(&TChartEditorLinks::View3D, view(&TChartView3D::View3D), true),
                  Refilling(&TfmChartEditor::FillChart), Commanded());
    binder_.Check(c.chOrthogonal, view(&TChartView3D::Orthogonal), Refilling(&TfmChartEditor::FillView));
    BindView(TIntField{c.edChart3DPercent, "3D depth percent", 1, MaxDepthPercent},
             &TChartView3D::Chart3DPercent);
    BindView(TIntField{c.edRotation, "Rotation", 0, MaxAngle}, &TChartView3D::Rotation);
    BindView(TIntField{c.edElevation, "Elevation", 0, MaxAngle}, &TChartView3D::Elevation);
    BindView(TIntField{c.edPerspective, "Perspective", 0, MaxPerspective}, &TChartView3D::Perspective);
    BindView(TIntField{c.edZoom, "Zoom", 1, MaxZoom}, &TChartView3D::Zoom);
    BindView(TIntField{c.edHorizOffset, "Horizontal offset", -MaxOffset, MaxOffset},
             &TChartView3D::HorizOffset);
    BindView(TIntField{c.edVertOffset, "Vertical offset", -MaxOffset, MaxOffset}, &TChartView3D::VertOffset);
    BindView(TIntField{c.edTilt, "Tilt", -MaxAngle, MaxAngle}, &TChartView3D::Tilt);
}

void TfmChartEditor::BindView(const TIntField &field, int TChartView3D::*setting)
{
    ControlBinding::TBoundField &bound = binder_.Number(
        field, {[this, setting]() -> std::optional<int> {
                    return chart_ ? std::optional<int>(chart_->View.*setting) : std::nullopt;
                },
                [this, setting](const int &value) { SetView(setting, value); }});
    viewFields_.emplace_back(setting, &bound);
}

// A value beyond its bar's range is refused with the bar's range: the bar
// could not show it.
void TfmChartEditor::TakeBarRanges()
{
    for (const auto &[setting, field] : viewFields_)
        for (const auto &[barSetting, bar] : links_.ViewBars)
            if (barSetting == setting && bar)
                field->SetRange(bar->minimum(), bar->maximum());
}

// A value the window has a bar for goes through the bar, so that bar and
// view never disagree.
void TfmChartEditor::SetView(int TChartView3D::*setting, int value)
{
    for (const auto &[barSetting, bar] : links_.ViewBars)
        if (barSetting == setting && bar)
            bar->setValue(value);
    // Also when the bar stood there already: the view may not have.
    chart_->View.*setting = value;
}

void TfmChartEditor::FillView()
{
    auto &c = *ui_;
    const TChartView3D &view = chart_->View;
    c.chView3D->setChecked(view.View3D);
    // Only a window with a 3D command switches its chart flat.
    c.chView3D->setEnabled(links_.View3D != nullptr);
    c.chOrthogonal->setChecked(view.Orthogonal);
    // A flat chart is seen from the front, whole.
    for (QWidget *control :
         std::initializer_list<QWidget *>{c.chOrthogonal, c.edChart3DPercent, c.edRotation, c.edElevation,
                                          c.edZoom, c.edHorizOffset, c.edVertOffset, c.edTilt})
        control->setEnabled(view.View3D);
    c.edPerspective->setEnabled(view.View3D && !view.Orthogonal);
    for (const auto &[setting, field] : viewFields_)
        binder_.Show(*field);
}

// ---- Axes -------------------------------------------------------------------------

TChartAxis *TfmChartEditor::CurrentAxis() const
{
    if (!chart_)
        return nullptr;
    return axisIndex_ == 0 ? &chart_->BottomAxis : axisIndex_ == 1 ? &chart_->LeftAxis : &chart_->DepthAxis;
}

TfmChartEditor::Setting<double> TfmChartEditor::AxisBound(bool minimum)
{
    return {[this, minimum]() -> std::optional<double> {
                if (!chart_)
                    return std::nullopt;
                double low = 0, high = 0;
                chart_->AxisRange(*CurrentAxis(), low, high);
                return minimum ? low : high;
            },
            [this, minimum](const double &value) {
                (minimum ? CurrentAxis()->Minimum : CurrentAxis()->Maximum) = value;
            }};
}

void TfmChartEditor::ConnectAxes()
{
    auto &c = *ui_;
    const auto axis = On(&TfmChartEditor::CurrentAxis);
    // Each switch enables or disables other controls of the page.
    const ControlBinding::TThen page = Refilling(&TfmChartEditor::FillAxes);
    connect(c.cbAxis, &QComboBox::activated, this, Guarded([this](int index) {
                // A refused value keeps its axis shown.
                if (!CheckFields(ui_->tsAxes)) {
                    ui_->cbAxis->setCurrentIndex(axisIndex_);
                    return;
                }
                axisIndex_ = index;
                Refill(&TfmChartEditor::FillAxes);
            }));
    binder_.Check(c.chAxisVisible, axis(&TChartAxis::Visible), page);
    binder_.Check(c.chAxisLabels, axis(&TChartAxis::LabelsVisible), page);
    binder_.Check(c.chAxisGrid, axis(&TChartAxis::GridVisible), page);
    binder_.Text(c.edAxisTitle, axis(&TChartAxis::Title));
    binder_.Font(c.btAxisTitleFont, axis(&TChartAxis::TitleFont));
    binder_.Font(c.btAxisLabelsFont, axis(&TChartAxis::LabelsFont));
    binder_.Color(c.btGridColor, axis(&TChartAxis::GridColor));
    for (const bool minimum : {true, false}) {
        const auto automatic = [this, minimum](bool on) { AutomaticChanged(minimum, on); };
        binder_.Check(minimum ? c.chAutoMin : c.chAutoMax, ControlBinding::Writes<bool>(automatic), page,
                      Commanded());
        binder_.Number(TRealField{minimum ? c.edAxisMin : c.edAxisMax, minimum ? "Minimum" : "Maximum",
                                  -HugeValue, HugeValue},
                       AxisBound(minimum), {.Refuse = [this, minimum](double value) {
                           TChartAxis axis = *CurrentAxis();
                           (minimum ? axis.Minimum : axis.Maximum) = value;
                           return InOrder(axis) ? QString() : OrderMessage();
                       }});
    }
    binder_.Number(TRealField{c.edIncrement, "Increment", 0, HugeValue}, axis(&TChartAxis::Increment));
}

bool TfmChartEditor::InOrder(const TChartAxis &axis) const
{
    if (axis.Automatic())
        return true; // the data's own range, opened by the chart when flat
    double low = 0, high = 0;
    chart_->DataRange(axis, low, high);
    return (axis.AutomaticMinimum ? low : axis.Minimum) < (axis.AutomaticMaximum ? high : axis.Maximum);
}

QString TfmChartEditor::OrderMessage() const
{
    return QStringLiteral("Maximum of the %1 axis must be more than minimum one")
        .arg(ui_->cbAxis->itemText(axisIndex_).toLower());
}

// A bound that stops being automatic starts where the axis stands, so the
// picture does not jump; one that becomes automatic must stay on its side
// of the other.
void TfmChartEditor::AutomaticChanged(bool minimum, bool on)
{
    TChartAxis &axis = *CurrentAxis();
    TChartAxis changed = axis;
    (minimum ? changed.AutomaticMinimum : changed.AutomaticMaximum) = on;
    if (on && !InOrder(changed)) {
        MessageDlg(OrderMessage(), mtError, {mbOK});
        return;
    }
    double low = 0, high = 0;
    chart_->AxisRange(axis, low, high);
    Edit([&] {
        (minimum ? axis.AutomaticMinimum : axis.AutomaticMaximum) = on;
        // Fixing a bound fixes the other where it stands too: a fixed bound
        // that gave way to the data would pair with the new one the other
        // way round.
        if (minimum || !on)
            axis.Minimum = low;
        if (!minimum || !on)
            axis.Maximum = high;
    });
}

void TfmChartEditor::FillAxes()
{
    auto &c = *ui_;
    const TChartAxis &axis = *CurrentAxis();
    c.cbAxis->setCurrentIndex(axisIndex_);
    c.chAxisVisible->setChecked(axis.Visible);
    c.chAxisLabels->setChecked(axis.LabelsVisible);
    c.edAxisTitle->setText(axis.Title);
    c.chAutoMin->setChecked(axis.AutomaticMinimum);
    c.chAutoMax->setChecked(axis.AutomaticMaximum);
    c.edAxisMin->setEnabled(!axis.AutomaticMinimum);
    c.edAxisMax->setEnabled(!axis.AutomaticMaximum);
    for (QLineEdit *edit : {c.edAxisMin, c.edAxisMax, c.edIncrement})
        binder_.Show(edit);
    c.chAxisGrid->setChecked(axis.GridVisible);
    c.btGridColor->setEnabled(axis.GridVisible);
    ShowSwatch(c.btGridColor, axis.GridColor);
}
