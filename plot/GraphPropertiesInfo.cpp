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
    connect(c.cmbStyle, &QComboBox::activated, this, Guarded([this](int index) {
                Edit([&] { Plot->Info->SetStyle(TInfoStyle(index)); });
            }));
    connect(c.cmbPosition, &QComboBox::activated, this, Guarded([this](int index) {
                Edit([&] { Plot->Info->SetPosition(TInfoPosition(index)); });
            }));
    connect(c.btnColor, &QPushButton::clicked, this, Guarded([this] {
                TColor color = Plot->Info->Color();
                if (PickColor(color))
                    Edit([&] { Plot->Info->SetColor(color); });
            }));
    connect(c.btnFont, &QPushButton::clicked, this, Guarded([this] {
                TCanvasFont font = Plot->Info->Font();
                if (PickFont(font))
                    Edit([&] { Plot->Info->SetFont(font); });
            }));
    RepaintOnEachChangeQuietly(IntField{c.edGeneral, "Genegal Number of Digits", 1, 40},
                               [this](int32_t digits) { Plot->Info->SetNumberOfGeneralDigits(digits); });
    const std::pair<QCheckBox *, void (TPlotInfo::*)(bool)> shows[] = {
        {c.chbPointName, &TPlotInfo::SetPointName},       {c.chbSeriesName, &TPlotInfo::SetSeriesName},
        {c.chbPointValue, &TPlotInfo::SetPointValue},     {c.chbSeriesValue, &TPlotInfo::SetSeriesValue},
        {c.chbPointVisible, &TPlotInfo::SetPointVisible}, {c.chbSeriesVisible, &TPlotInfo::SetSeriesVisible},
    };
    // Not a structured binding: clang before 16 cannot capture one.
    for (const auto &show : shows)
        connect(show.first, &QCheckBox::toggled, this, Guarded([this, set = show.second](bool on) {
                    Edit([&] { (Plot->Info.get()->*set)(on); });
                }));
    connect(c.Button13, &QPushButton::clicked, this, Guarded([] {
                TfmGraphFormatHelp help;
                RunModal(help);
            }));
}
