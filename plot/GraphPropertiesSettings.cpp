// GraphProperties (Settings tab): exaggeration, 3D view, bars, colours, frame, gradient, picture and zoom.
#include "plot/GraphProperties.h"

#include "ui_GraphProperties.h"

#include "graph/Graph.h"
#include "graph/GraphLimits.h"
#include "plot/Plot.h"
#include "plot/PlotProperties.h"
#include "platform/FileDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/NumberText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using ControlBinding::Property;

// Fills the Settings tab from the plot and wires each control back to a setter, either on the plot
// or on its frame, gradient, picture and zoom parts. FillSettings and FillBarStyle only copy
// current values into the controls. ConnectSettings sets up the writes once, and each write looks
// up Plot when it runs, not when it was connected. StepFrameWidth and PictureChosen handle the
// frame-width arrows and the picture-file field and button; PictureChosen does nothing while
// Loading is set, so a fill is never taken as a choice.
void TfmGraphProperties::FillSettings()
{
    auto &c = *ui_;
    TPlot &plot = *Plot;
    c.edExaggerate->setText(FloatText(plot.Exaggerate(), 7));
    c.edView3D->setText(FloatText(plot.View3D(), 7));
    // The box is read from the graph's ClipMarkersActive, while the binding in ConnectSettings
    // writes through TPlot::SetClipMarkers.
    c.chClipMarkers->setChecked(Graph->ClipMarkersActive());
    // Combo indexes are the enum values cast to int, so the items must stay in the enum's order;
    // the same holds for every combo filled here.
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
    // Returns Plot at each call, so the bindings act on the current plot rather than the one
    // present at connect time.
    const auto plot = [this] { return Plot; };
    const auto picture = Of(&TPlot::Picture);
    RepaintOnEachChange(RealField{c.edExaggerate, "Exaggerate", 0, GraphLimits::MaxExaggerate},
                        [this](double exaggerate) { Plot->SetExaggerate(exaggerate); });
    // The field shows TPlot::View3D, which is the graph's value times 200: typing 50 stores 0.25.
    // SetView3D also moves the axes' ticks inside for a non-zero value and outside for zero. The
    // field is written on Enter or exit, not on each keystroke.
    RepaintOnEnterOrExit(RealField{c.edView3D, "3D-View value", 0, GraphLimits::MaxView3D},
                         [this](double view) { Plot->SetView3D(view); });
    binder_.Check(c.chClipMarkers, Property(plot, &TPlot::ClipMarkers, &TPlot::SetClipMarkers));
    // One bar series or none looks the same in every style: the change is
    // only noted, without offering "Apply".
    binder_.Choice(c.cbBarStyle, Property(plot, &TPlot::BarStyle, &TPlot::SetBarStyle),
                   [this] {
                       Changed = true;
                       if (Graph->BarSeriesCount() > 1)
                           ApplyIfLive();
                   },
                   Writing());
    binder_.Color(c.bbPlotColor, Property(plot, &TPlot::Color, &TPlot::SetColor));
    // BitBtn3 sets the background colour and BitBtn1 the frame's colour.
    binder_.Color(c.BitBtn3, Property(plot, &TPlot::BackColor, &TPlot::SetBackColor));
    binder_.Color(c.BitBtn1, Property(Of(&TPlot::Frame), &TPlotFrame::Color, &TPlotFrame::SetColor));
    // SpeedButton6 widens the frame by one and SpeedButton5 narrows it.
    connect(c.SpeedButton6, &QToolButton::clicked, this, Guarded([this] { StepFrameWidth(1); }));
    connect(c.SpeedButton5, &QToolButton::clicked, this, Guarded([this] { StepFrameWidth(-1); }));
    const auto gradient = Of(&TPlot::Gradient);
    binder_.Color(c.btStartColor,
                  Property(gradient, &TPlotGradient::StartColor, &TPlotGradient::SetStartColor));
    binder_.Color(c.btEndColor, Property(gradient, &TPlotGradient::EndColor, &TPlotGradient::SetEndColor));
    binder_.Choice(c.cbGradientStyle, Property(gradient, &TPlotGradient::Style, &TPlotGradient::SetStyle));
    // The file name is written only when the field is left, and only if it differs from the
    // picture's current name.
    Keys(c.edPictureFileName, {.enter = {}, .exit = [this] { PictureChosen(ui_->edPictureFileName->text()); }});
    connect(c.btBrowse, &QPushButton::clicked, this, Guarded([this] {
                TOpenDialog dialog;
                dialog.Filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
                dialog.Title = QStringLiteral("Select Picture for Graph");
                dialog.Options = TOpenOptions{ofFileMustExist, ofHideReadOnly, ofEnableSizing};
                // A cancelled dialog, or the file already in use, changes nothing; otherwise the
                // field is updated first, so it shows the name that PictureChosen then stores.
                if (dialog.Execute(this) && dialog.FileName != Plot->Picture->PictureFileName()) {
                    ui_->edPictureFileName->setText(dialog.FileName);
                    PictureChosen(dialog.FileName);
                }
            }));
    // A picture without a file shows nothing either way: nothing to mark.
    binder_.Check(c.chPictureVisible, Property(picture, &TPlotPicture::Visible, &TPlotPicture::SetVisible),
                  [this] {
                      if (!ui_->edPictureFileName->text().isEmpty()) {
                          MarkChanged();
                          ApplyIfLive();
                      }
                  },
                  Writing());
    binder_.Choice(c.cbPictureStyle, Property(picture, &TPlotPicture::Style, &TPlotPicture::SetStyle));
    // The zoom's settings take effect at the next zoom: nothing to paint.
    binder_.Choice(c.cbZoomStyle, Property(Of(&TPlot::Zoom), &TPlotZoom::Style, &TPlotZoom::SetStyle), {},
                   Always());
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
    // Text that reads as no number starts from the fallback 0.
    int32_t width = NumberText::textToInt(ui_->Edit2->text(), 0);
    // A down step from 0 leaves it at 0: 2 goes to 1, then 0, then stays 0. An up step always adds
    // one.
    if (step > 0 || width != 0)
        width += step;
    ui_->Edit2->setText(QString::number(width));
    Edit([&] { Plot->Frame->SetWidth(width); });
}

// Names are compared exactly: letter case tells two files apart here.
void TfmGraphProperties::PictureChosen(const QString &fileName)
{
    // Loading is set while the dialog fills its controls, so a fill stores no name; an unchanged
    // name is neither stored nor marked.
    if (Loading || fileName == Plot->Picture->PictureFileName())
        return;
    Plot->Picture->SetPictureFileName(fileName);
    MarkChanged();
    ApplyIfLive();
}
