// GraphProperties (Settings tab): exaggeration, 3D view, bars, colours, frame, gradient, picture and zoom.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/Graph.h"
#include "graph/GraphLimits.h"
#include "plot/Plot.h"
#include "platform/FileDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/NumberText.h"

#include <QComboBox>
#include <QLineEdit>

void TfmGraphProperties::FillSettings()
{
    auto &c = *ui_;
    TPlot &plot = *Plot;
    c.edExaggerate->setText(FloatText(plot.Exaggerate(), 7));
    c.edView3D->setText(FloatText(plot.View3D(), 7));
    c.chClipMarkers->setChecked(Graph->ClipMarkersActive());
    c.cbGradientStyle->setCurrentIndex(int(plot.Gradient->Style()));
    c.edPictureFileName->setText(plot.Picture->PictureFileName());
    c.chPictureVisible->setChecked(plot.Picture->Visible());
    c.cbPictureStyle->setCurrentIndex(int(plot.Picture->Style()));
    c.cbZoomStyle->setCurrentIndex(int(plot.Zoom->Style()));
    c.edZoomSteps->setText(QString::number(plot.Zoom->Steps()));
    c.edZoomPerStep->setText(NumberText::realToText(plot.Zoom->ChangePerStep()));
}

void TfmGraphProperties::FillBarStyle()
{
    ui_->cbBarStyle->setCurrentIndex(int(Graph->BarStyle));
}

void TfmGraphProperties::ConnectSettings()
{
    auto &c = *ui_;
    RepaintOnEachChange(RealField{c.edExaggerate, "Exaggerate", 0, GraphLimits::MaxExaggerate},
                        [this](double exaggerate) { Plot->SetExaggerate(exaggerate); });
    RepaintOnEnterOrExit(RealField{c.edView3D, "3D-View value", 0, GraphLimits::MaxView3D},
                         [this](double view) { Plot->SetView3D(view); });
    connect(c.chClipMarkers, &QCheckBox::toggled, this,
            Guarded([this](bool on) { Edit([&] { Plot->SetClipMarkers(on); }); }));
    connect(c.cbBarStyle, &QComboBox::activated, this, Guarded([this](int index) {
                if (Loading)
                    return;
                Plot->SetBarStyle(TBarStyle(index));
                Changed = true;
                // One bar series or none looks the same in every style.
                if (Graph->BarSeriesCount() > 1)
                    ApplyIfLive();
            }));
    const auto colorButton = [this](QPushButton *button, TColor (TPlot::*get)() const,
                                    void (TPlot::*set)(TColor)) {
        connect(button, &QPushButton::clicked, this, Guarded([this, get, set] {
                    TColor color = (Plot->*get)();
                    // The plot captured by name: reached through this in the
                    // innermost of three lambdas, GCC 12's undefined-behaviour
                    // sanitizer checks the wrong object and reports a fault
                    // that is none.
                    if (PickColor(color))
                        Edit([plot = Plot, set, color] { (plot->*set)(color); });
                }));
    };
    colorButton(c.bbPlotColor, &TPlot::Color, &TPlot::SetColor);
    colorButton(c.BitBtn3, &TPlot::BackColor, &TPlot::SetBackColor);
    connect(c.BitBtn1, &QPushButton::clicked, this, Guarded([this] {
                TColor color = Plot->Frame->Color();
                if (PickColor(color))
                    Edit([&] { Plot->Frame->SetColor(color); });
            }));
    connect(c.SpeedButton6, &QToolButton::clicked, this, Guarded([this] { StepFrameWidth(1); }));
    connect(c.SpeedButton5, &QToolButton::clicked, this, Guarded([this] { StepFrameWidth(-1); }));
    connect(c.btStartColor, &QPushButton::clicked, this, Guarded([this] {
                TColor color = Plot->Gradient->StartColor();
                if (PickColor(color))
                    Edit([&] { Plot->Gradient->SetStartColor(color); });
            }));
    connect(c.btEndColor, &QPushButton::clicked, this, Guarded([this] {
                TColor color = Plot->Gradient->EndColor();
                if (PickColor(color))
                    Edit([&] { Plot->Gradient->SetEndColor(color); });
            }));
    connect(c.cbGradientStyle, &QComboBox::activated, this, Guarded([this](int index) {
                Edit([&] { Plot->Gradient->SetStyle(TGradientStyle(index)); });
            }));
    Keys(c.edPictureFileName, {.enter = {}, .exit = [this] { PictureChosen(ui_->edPictureFileName->text()); }});
    connect(c.btBrowse, &QPushButton::clicked, this, Guarded([this] {
                TOpenDialog dialog;
                dialog.Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
                dialog.Title = QStringLiteral("Select Picture for Graph");
                dialog.Options = TOpenOptions{ofFileMustExist, ofHideReadOnly, ofEnableSizing};
                if (dialog.Execute(this) && dialog.FileName != Plot->Picture->PictureFileName()) {
                    ui_->edPictureFileName->setText(dialog.FileName);
                    PictureChosen(dialog.FileName);
                }
            }));
    connect(c.chPictureVisible, &QCheckBox::toggled, this, Guarded([this](bool on) {
                if (Loading)
                    return;
                Plot->Picture->SetVisible(on);
                if (!ui_->edPictureFileName->text().isEmpty()) {
                    MarkChanged();
                    ApplyIfLive();
                }
            }));
    connect(c.cbPictureStyle, &QComboBox::activated, this, Guarded([this](int index) {
                Edit([&] { Plot->Picture->SetStyle(TPictureStyle(index)); });
            }));
    // The zoom's settings take effect at the next zoom: nothing to paint.
    connect(c.cbZoomStyle, &QComboBox::activated, this,
            Guarded([this](int index) { Plot->Zoom->SetStyle(TZoomStyle(index)); }));
    // The steps are not even marked. The change per step raises Changed on
    // every change, valid or not, without offering "Apply".
    WriteOnly(IntField{c.edZoomSteps, "Zoom Steps", 0, GraphLimits::MaxZoomSteps},
              [this](int32_t steps) { Plot->Zoom->SetSteps(steps); });
    FlagEachChange(c.edZoomPerStep);
    WriteOnly(RealField{c.edZoomPerStep, "Zoom per Step", 0, GraphLimits::MaxZoomPerStep},
              [this](double change) { Plot->Zoom->SetChangePerStep(change); });
}

void TfmGraphProperties::StepFrameWidth(int step)
{
    int32_t width = NumberText::textToInt(ui_->Edit2->text(), 0);
    if (step > 0 || width != 0)
        width += step;
    ui_->Edit2->setText(QString::number(width));
    Edit([&] { Plot->Frame->SetWidth(width); });
}

// Names are compared exactly: letter case tells two files apart here.
void TfmGraphProperties::PictureChosen(const QString &fileName)
{
    if (Loading || fileName == Plot->Picture->PictureFileName())
        return;
    Plot->Picture->SetPictureFileName(fileName);
    MarkChanged();
    ApplyIfLive();
}
