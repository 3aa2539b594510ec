// GraphProperties (Info tab): the point-info bubble's style, position, colour, font, digits and shown parts.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/GraphInfo.h"
#include "plot/GraphFormatHelp.h"
#include "plot/Plot.h"
#include "plot/PlotProperties.h"
#include "platform/HandlerEdge.h"
#include "platform/RunModal.h"

#include <QComboBox>
#include <QLineEdit>

#include <tuple>

using ControlBinding::Property;

// Each combo index is the Info enum value cast to int, so the combo entries must follow the enum
// order. The digit count is shown as plain decimal text.
void TfmGraphProperties::FillInfo()
{
    auto &c = *ui_;
    TPlotInfo &info = *Plot->Info;
    c.cmbStyle->setCurrentIndex(int(info.Style()));
    c.cmbPosition->setCurrentIndex(int(info.Position()));
    c.edGeneral->setText(QString::number(info.NumberOfGeneralDigits()));
    c.chbPointName->setChecked(info.PointName());
    c.chbSeriesName->setChecked(info.SeriesName());
    c.chbPointValue->setChecked(info.PointValue());
    c.chbSeriesValue->setChecked(info.SeriesValue());
    c.chbPointVisible->setChecked(info.PointVisible());
    c.chbSeriesVisible->setChecked(info.SeriesVisible());
}

void TfmGraphProperties::ConnectInfo()
{
    auto &c = *ui_;
    // Every Property below reads and writes through this accessor, so each binding reaches the
    // plot's Info object through the same path.
    const std::function<TPlotInfo *()> info = Of(&TPlot::Info);
    binder_.Choice(c.cmbStyle, Property(info, &TPlotInfo::Style, &TPlotInfo::SetStyle));
    binder_.Choice(c.cmbPosition, Property(info, &TPlotInfo::Position, &TPlotInfo::SetPosition));
    binder_.Color(c.btnColor, Property(info, &TPlotInfo::Color, &TPlotInfo::SetColor));
    binder_.Font(c.btnFont, Property(info, &TPlotInfo::Font, &TPlotInfo::SetFont));
    // The digit field accepts 1 to 40. Each valid change is written to Info through the binder's
    // quiet mode.
    RepaintOnEachChangeQuietly(IntField{c.edGeneral, "Genegal Number of Digits", 1, 40},
                               [this](int32_t digits) { Plot->Info->SetNumberOfGeneralDigits(digits); });
    // Each row pairs a checkbox with its getter and setter on TPlotInfo, so the loop below binds
    // all six in the same way.
    const std::tuple<QCheckBox *, bool (TPlotInfo::*)() const, void (TPlotInfo::*)(bool)> shows[] = {
        {c.chbPointName, &TPlotInfo::PointName, &TPlotInfo::SetPointName},
        {c.chbSeriesName, &TPlotInfo::SeriesName, &TPlotInfo::SetSeriesName},
        {c.chbPointValue, &TPlotInfo::PointValue, &TPlotInfo::SetPointValue},
        {c.chbSeriesValue, &TPlotInfo::SeriesValue, &TPlotInfo::SetSeriesValue},
        {c.chbPointVisible, &TPlotInfo::PointVisible, &TPlotInfo::SetPointVisible},
        {c.chbSeriesVisible, &TPlotInfo::SeriesVisible, &TPlotInfo::SetSeriesVisible},
    };
    for (const auto &[box, get, set] : shows)
        binder_.Check(box, Property(info, get, set));
    // The help dialog is a local object. It is shown modally and destroyed when RunModal returns.
    connect(c.Button13, &QPushButton::clicked, this, Guarded([] {
                TfmGraphFormatHelp help;
                RunModal(help);
            }));
}
