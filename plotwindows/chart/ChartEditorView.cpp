// ChartEditor (3D and Axes pages): the view through the window's bars, and the bottom, left and depth axes.
#include "plotwindows/chart/ChartEditor.h"

#include "ui_ChartEditor.h"

#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"

#include <QAction>
#include <QScrollBar>

namespace {

// The view values the chart takes; a window's bar may hold less.
constexpr int MaxAngle = 360;
constexpr int MaxPerspective = 100;
constexpr int MaxZoom = 1000;
constexpr int MaxOffset = 1000;
constexpr int MaxDepthPercent = 100;
constexpr double HugeValue = 1e30;

} // namespace

void TfmChartEditor::ConnectView()
{
    auto &c = *ui_;
    connect(c.chView3D, &QCheckBox::toggled, this, Guarded([this](bool on) {
                if (Loading || chart_->View.View3D == on)
                    return;
                if (links_.View3D) {
                    Trigger(links_.View3D);
                } else {
                    Edit([&] { chart_->View.View3D = on; });
                    Refill(&TfmChartEditor::FillView);
                }
                Refill(&TfmChartEditor::FillChart);
            }));
    connect(c.chOrthogonal, &QCheckBox::toggled, this, Guarded([this](bool on) {
                if (Loading)
                    return;
                Edit([&] { chart_->View.Orthogonal = on; });
                Refill(&TfmChartEditor::FillView);
            }));
    struct ViewField
    {
        QLineEdit *edit;
        const char *name;
        int min;
        int max;
        int TChartView3D::*setting;
    };
    const ViewField viewFields[] = {
        {c.edChart3DPercent, "3D depth percent", 1, MaxDepthPercent, &TChartView3D::Chart3DPercent},
        {c.edRotation, "Rotation", 0, MaxAngle, &TChartView3D::Rotation},
        {c.edElevation, "Elevation", 0, MaxAngle, &TChartView3D::Elevation},
        {c.edPerspective, "Perspective", 0, MaxPerspective, &TChartView3D::Perspective},
        {c.edZoom, "Zoom", 1, MaxZoom, &TChartView3D::Zoom},
        {c.edHorizOffset, "Horizontal offset", -MaxOffset, MaxOffset, &TChartView3D::HorizOffset},
        {c.edVertOffset, "Vertical offset", -MaxOffset, MaxOffset, &TChartView3D::VertOffset},
        {c.edTilt, "Tilt", -MaxAngle, MaxAngle, &TChartView3D::Tilt},
    };
    for (const ViewField &f : viewFields) {
        const auto setting = f.setting;
        NumberField &field = AddField(
            f.edit, QLatin1String(f.name), f.min, f.max, true, [this, setting] { return chart_->View.*setting; },
            [this, setting](double value) { SetView(setting, int(value)); });
        viewFields_.emplace_back(setting, &field);
    }
}

// A value beyond its bar's range is refused with the bar's range: the bar
// could not show it.
void TfmChartEditor::TakeBarRanges()
{
    for (const auto &[setting, field] : viewFields_)
        for (const auto &[barSetting, bar] : links_.ViewBars)
            if (barSetting == setting && bar)
                SetRange(*field, bar->minimum(), bar->maximum());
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
    for (QWidget *control : {static_cast<QWidget *>(c.chOrthogonal), static_cast<QWidget *>(c.edChart3DPercent),
                             static_cast<QWidget *>(c.edRotation),
                             static_cast<QWidget *>(c.edElevation), static_cast<QWidget *>(c.edZoom),
                             static_cast<QWidget *>(c.edHorizOffset), static_cast<QWidget *>(c.edVertOffset),
                             static_cast<QWidget *>(c.edTilt)})
        control->setEnabled(view.View3D);
    c.edPerspective->setEnabled(view.View3D && !view.Orthogonal);
    for (const auto &[setting, field] : viewFields_)
        ShowField(*field);
}

// ---- Axes -------------------------------------------------------------------------

TChartAxis &TfmChartEditor::CurrentAxis() const
{
    return axisIndex_ == 0 ? chart_->BottomAxis : axisIndex_ == 1 ? chart_->LeftAxis : chart_->DepthAxis;
}

void TfmChartEditor::ConnectAxes()
{
    auto &c = *ui_;
    connect(c.cbAxis, &QComboBox::activated, this, Guarded([this](int index) {
                // A refused value keeps its axis shown.
                if (!CheckFields(ui_->tsAxes)) {
                    ui_->cbAxis->setCurrentIndex(axisIndex_);
                    return;
                }
                axisIndex_ = index;
                Refill(&TfmChartEditor::FillAxes);
            }));
    const std::pair<QCheckBox *, bool TChartAxis::*> checks[] = {
        {c.chAxisVisible, &TChartAxis::Visible},
        {c.chAxisLabels, &TChartAxis::LabelsVisible},
        {c.chAxisGrid, &TChartAxis::GridVisible},
    };
    for (const auto &[box, setting] : checks)
        connect(box, &QCheckBox::toggled, this, Guarded([this, setting](bool on) {
                    if (Loading)
                        return;
                    Edit([&] { CurrentAxis().*setting = on; });
                    Refill(&TfmChartEditor::FillAxes);
                }));
    connect(c.edAxisTitle, &QLineEdit::textChanged, this,
            Guarded([this](const QString &text) { Edit([&] { CurrentAxis().Title = text; }); }));
    ConnectFont(c.btAxisTitleFont, [this]() -> TCanvasFont & { return CurrentAxis().TitleFont; });
    ConnectFont(c.btAxisLabelsFont, [this]() -> TCanvasFont & { return CurrentAxis().LabelsFont; });
    connect(c.btGridColor, &QPushButton::clicked, this, Guarded([this] {
                TColor color = CurrentAxis().GridColor;
                if (!PickColor(color))
                    return;
                Edit([&] { CurrentAxis().GridColor = color; });
                ShowColor(ui_->btGridColor, color);
            }));
    for (const bool minimum : {true, false}) {
        connect(minimum ? c.chAutoMin : c.chAutoMax, &QCheckBox::toggled, this,
                Guarded([this, minimum](bool on) { AutomaticChanged(minimum, on); }));
        NumberField &bound = AddField(
            minimum ? c.edAxisMin : c.edAxisMax, minimum ? QStringLiteral("Minimum") : QStringLiteral("Maximum"),
            -HugeValue, HugeValue, false,
            [this, minimum] {
                double low = 0, high = 0;
                chart_->AxisRange(CurrentAxis(), low, high);
                return minimum ? low : high;
            },
            [this, minimum](double value) { (minimum ? CurrentAxis().Minimum : CurrentAxis().Maximum) = value; });
        bound.Conflict = [this, minimum](double value) {
            TChartAxis axis = CurrentAxis();
            (minimum ? axis.Minimum : axis.Maximum) = value;
            return InOrder(axis) ? QString() : OrderMessage();
        };
    }
    AddField(
        c.edIncrement, QStringLiteral("Increment"), 0, HugeValue, false, [this] { return CurrentAxis().Increment; },
        [this](double value) { CurrentAxis().Increment = value; });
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
    if (Loading)
        return;
    TChartAxis &axis = CurrentAxis();
    TChartAxis changed = axis;
    (minimum ? changed.AutomaticMinimum : changed.AutomaticMaximum) = on;
    if (on && !InOrder(changed)) {
        MessageDlg(OrderMessage(), mtError, {mbOK});
        Refill(&TfmChartEditor::FillAxes);
        return;
    }
    double low = 0, high = 0;
    chart_->AxisRange(axis, low, high);
    Edit([&] {
        if (minimum) {
            axis.AutomaticMinimum = on;
            axis.Minimum = low;
        } else {
            axis.AutomaticMaximum = on;
            axis.Maximum = high;
        }
    });
    Refill(&TfmChartEditor::FillAxes);
}

void TfmChartEditor::FillAxes()
{
    auto &c = *ui_;
    const TChartAxis &axis = CurrentAxis();
    c.cbAxis->setCurrentIndex(axisIndex_);
    c.chAxisVisible->setChecked(axis.Visible);
    c.chAxisLabels->setChecked(axis.LabelsVisible);
    c.edAxisTitle->setText(axis.Title);
    c.chAutoMin->setChecked(axis.AutomaticMinimum);
    c.chAutoMax->setChecked(axis.AutomaticMaximum);
    c.edAxisMin->setEnabled(!axis.AutomaticMinimum);
    c.edAxisMax->setEnabled(!axis.AutomaticMaximum);
    for (QLineEdit *edit : {c.edAxisMin, c.edAxisMax, c.edIncrement})
        ShowField(edit);
    c.chAxisGrid->setChecked(axis.GridVisible);
    c.btGridColor->setEnabled(axis.GridVisible);
    ShowColor(c.btGridColor, axis.GridColor);
}
