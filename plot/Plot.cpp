// Plot: TPlot's construction, its image and status bar, the paint on resize, the commands and the popup merge.
#include "plot/Plot.h"
#include "plot/GraphAnnotateTools.h"

#include "plot/GraphProperties.h"

#include "plot/GraphExport.h"
#include "plot/PlotGraph.h"

#include "graph/GraphAxes.h"
#include "graph/GraphClasses.h"
#include "graph/GraphContours.h"
#include "graph/GraphLegends.h"
#include "graph/GraphZoom.h"
#include "platform/Cursors.h"
#include "platform/DataFolder.h"
#include "platform/PainterCanvas.h"
#include "platform/ScreenImage.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

TMouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

constexpr int StatusBarHeight = 20;
// The room QStatusBar keeps above (3 pixels) and below (2) its panels.
constexpr int StatusPanelMargins = 5;
constexpr int StatusPanelWidth = 100;

} // namespace

// ---- The image -----------------------------------------------------------------

TPlotImage::TPlotImage(TPlot *plot) : QWidget(plot), plot_(plot)
{
    setObjectName(QStringLiteral("Image"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPlotImage::paintEvent(QPaintEvent *)
{
    // Only the picture is shown here, pixel for pixel on the screen; the
    // graph paints it elsewhere.
    QPainter painter(this);
    painter.drawImage(0, 0, plot_->PictureImage());
}

void TPlotImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    plot_->ImageMouseMove(ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TPlotImage::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    clicked_ = event->button() == Qt::LeftButton;
    plot_->ImageMouseDown(ButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), p.x(),
                          p.y());
}

void TPlotImage::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // The click comes before the button's release, as the class library sends them.
    if (event->button() == Qt::LeftButton && clicked_) {
        clicked_ = false;
        if (rect().contains(p) && plot_->OnClick)
            plot_->OnClick(plot_);
    }
    plot_->ImageMouseUp(ButtonOf(event->button()), ShiftStateOf(event->modifiers(), event->buttons()), p.x(),
                        p.y());
}

void TPlotImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && plot_->OnDblClick)
        plot_->OnDblClick(plot_);
    mousePressEvent(event);
}

// ---- Construction ----------------------------------------------------------------

TPlot::TPlot(QWidget *parent) : QWidget(parent)
{
    constructing_ = true;
    setObjectName(QStringLiteral("Plot"));
    RegisterPlotCursors();

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    const char *const texts[] = {"X=n/a", "Y=n/a", ""};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(QString::fromLatin1(texts[i]), statusBar_);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        if (i < 2) {
            panel->setFixedWidth(StatusPanelWidth);
            statusBar_->addWidget(panel);
        } else {
            statusBar_->addWidget(panel, 1);
        }
        panels_[size_t(i)] = panel;
    }
    FitStatusBarToFont();

    image_ = new TPlotImage(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(image_, 1);
    layout->addWidget(statusBar_);

    link_ = std::make_shared<TPlotLink>();
    link_->Plot = this;
    auto *graph = new TPlotGraph(link_);
    picture_ = &graph->Picture();
    graph_.reset(graph);
    iniFileName_ = DataFolder::SettingsBase() + QStringLiteral(".INI");
    graph_->IniFileName = iniFileName_;

    XAxis = std::make_unique<TPlotAxis>(this, graph_->XAxis.get(), QStringLiteral("XAxis"));
    YAxis = std::make_unique<TPlotAxis>(this, graph_->YAxis.get(), QStringLiteral("YAxis"));
    XAxis2 = std::make_unique<TPlotAxis>(this, graph_->XAxis2.get(), QStringLiteral("XAxis2"));
    XAxis2->SetVisible(false);
    YAxis2 = std::make_unique<TPlotAxis>(this, graph_->YAxis2.get(), QStringLiteral("YAxis2"));
    YAxis2->SetVisible(false);
    Title = std::make_unique<TPlotTitles>(this, graph_->Title.get(), QStringLiteral("Title"));
    Foot = std::make_unique<TPlotTitles>(this, graph_->Foot.get(), QStringLiteral("Foot"));
    Gradient = std::make_unique<TPlotGradient>(this, graph_->Gradient.get());
    Zoom = std::make_unique<TPlotZoom>(this, graph_->Zoom.get());
    Legend = std::make_unique<TPlotLegend>(this, graph_->Legend.get());
    ColorLegend = std::make_unique<TPlotColorLegend>(this, graph_->ColorLegends[0].get());
    Picture = std::make_unique<TPlotPicture>(this, graph_->Picture.get());
    Frame = std::make_unique<TPlotFrame>(this, graph_->Frame.get());
    Info = std::make_unique<TPlotInfo>(this, graph_->Info.get());
    PropertiesControl = std::make_unique<TPlotProperties>();
    graph_->ZoomMode = zsIn;
    constructing_ = false;
}

TPlot::~TPlot()
{
    // The property objects point into the graph: they go first.
    PropertiesControl.reset();
    Info.reset();
    Frame.reset();
    Picture.reset();
    ColorLegend.reset();
    Legend.reset();
    Zoom.reset();
    Gradient.reset();
    Foot.reset();
    Title.reset();
    YAxis2.reset();
    XAxis2.reset();
    YAxis.reset();
    XAxis.reset();
    // The graph's items in the form's menu would call a graph that is gone.
    for (const QPointer<QAction> &item : mergedItems_)
        delete item.data();
    // A paint that runs finishes without the plot; the graph frees itself
    // at its end.
    link_->Plot = nullptr;
    graph_.reset();
}

// ---- Painting ------------------------------------------------------------------

void TPlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeRoutine();
}

void TPlot::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitStatusBarToFont();
}

void TPlot::FitStatusBarToFont()
{
    // Its 20 pixels where the panels' text fits them; a taller font (another
    // family, a larger size, a screen of more dots per inch) would cut it.
    const int text = panels_[0]->fontMetrics().height();
    statusBar_->setFixedHeight(std::max(StatusBarHeight, text + StatusPanelMargins));
}

void TPlot::Repaint()
{
    update();
    ResizeRoutine();
}

void TPlot::ResizeRoutine()
{
    // The layout places the image before the picture follows its size.
    if (layout())
        layout()->activate();
    if (ReplacePicture())
        graph_->Draw();
    Cursors::SetScreenCursor(Cursors::crDefault);
    SetPopupMenuItems(PopupMenuItems());
}

bool TPlot::ReplacePicture()
{
    // While the print preview has lent the graph its page, the plot paints
    // nothing into it.
    if (graph_->GetBusy() || graph_->Image != picture_) {
        paintPending_ = true;
        return false;
    }
    // The graph lays out in the image's pixels and paints at the screen's,
    // which are finer on a screen of more than 96 dpi.
    const QSize size = image_->size();
    const qreal ratio = image_->devicePixelRatioF();
    if (!IsScreenImageOf(*picture_, size, ratio)) {
        if (graph_->ImageCanvas)
            graph_->ImageCanvas->EndPaint();
        // The platform's default bitmap: the screen's colour depth, white.
        *picture_ = BlankScreenImage(size, ratio);
    }
    return true;
}

void TPlot::PaintEnded()
{
    if (graph_->GetBusy()) {
        paintPending_ = true;
        return;
    }
    if (graph_->ImageCanvas)
        graph_->ImageCanvas->EndPaint();
    image_->update();
    // One more paint at the size the plot has now; a paint it triggers
    // itself ends here again.
    if (paintPending_) {
        paintPending_ = false;
        if (ReplacePicture())
            graph_->Draw();
    }
}

void TPlot::DrawTitleNow()
{
    if (!graph_->GetCanvas() || graph_->GetBusy())
        return;
    graph_->Title->Draw();
    PaintEnded();
}

void TPlot::Redraw()
{
    // The image may have changed its size without the plot (the status bar
    // shown or hidden).
    if (ReplacePicture())
        graph_->Draw();
}

// ---- Commands ------------------------------------------------------------------

bool TPlot::Available(TPlotCommand command) const
{
    // Every command's dialog is built; the windows still ask here, so a
    // command can be withheld in one place.
    switch (command) {
    case TPlotCommand::Print:
    case TPlotCommand::ImportFromClipboard:
    case TPlotCommand::ShowExport:
    case TPlotCommand::ShowProperties:
    case TPlotCommand::ShowAnnotateTools: return true;
    }
    return false;
}

void TPlot::Print()
{
    if (Available(TPlotCommand::Print))
        graph_->Print();
}

void TPlot::ZoomIn()
{
    Zoom->SetEnabled(true);
    graph_->ZoomMode = zsIn;
}

void TPlot::ZoomAnimated()
{
    Zoom->SetEnabled(true);
    graph_->ZoomMode = zsOut;
}

bool TPlot::ZoomPrevious()
{
    return Zoom->Previous();
}

void TPlot::ZoomReset()
{
    Zoom->Reset();
    Zoom->SetEnabled(false);
}

void TPlot::ImportFromClipboard()
{
    if (graph_->Host.RunSeriesImport(nullptr))
        Redraw();
}

void TPlot::ShowExport()
{
    TfmExports dialog(window());
    dialog.Execute(*this);
}

void TPlot::ShowProperties()
{
    // The application owns the dialog: no parent.
    TfmGraphProperties dialog;
    dialog.ApplyRestrictions(*PropertiesControl);
    dialog.SetActivePage(PropertiesTab);
    dialog.Execute(*this, *graph_);
    PropertiesTab = dialog.ActivePage();
}

void TPlot::ShowAnnotateTools()
{
    TfmAnnotateTools::ShowFor(*this);
}

void TPlot::ClearAll()
{
    graph_->Clear();
}

int32_t TPlot::AddContour(TContour *contour)
{
    return graph_->AddLayer(contour);
}

TColor TPlot::NextFreeColor() const
{
    return graph_->NextFreeColor();
}

void TPlot::SetTicksInside()
{
    for (TPlotAxis *axis : {XAxis.get(), YAxis.get()}) {
        axis->Ticks()->SetMinorVisible(false);
        axis->Ticks()->SetDirection(tdIN);
        axis->Ticks()->SetMajorLength(Frame->Width());
    }
    graph_->XAxis->MajorLineVisible = false;
    graph_->YAxis->MajorLineVisible = false;
}

void TPlot::SetTicksOutside()
{
    for (TPlotAxis *axis : {XAxis.get(), YAxis.get(), XAxis2.get(), YAxis2.get()}) {
        axis->Ticks()->SetMinorVisible(true);
        axis->Ticks()->SetDirection(tdOut);
        axis->Ticks()->SetMajorLength(4);
        axis->SetMajorLineVisible(true);
    }
}

// ---- Properties ----------------------------------------------------------------

QString TPlot::IniFileName() const { return graph_->IniFileName; }

void TPlot::SetIniFileName(const QString &value)
{
    if (value == iniFileName_)
        return;
    iniFileName_ = value;
    graph_->IniFileName = value;
}

TColor TPlot::Color() const { return graph_->Color; }
void TPlot::SetColor(TColor value) { graph_->Color = value; }
TColor TPlot::BackColor() const { return graph_->BackColor; }
void TPlot::SetBackColor(TColor value) { graph_->BackColor = value; }
double TPlot::Exaggerate() const { return graph_->Exaggerate; }
void TPlot::SetExaggerate(double value) { graph_->Exaggerate = value; }
bool TPlot::ClipMarkers() const { return graph_->ClipMarkers; }
void TPlot::SetClipMarkers(bool value) { graph_->SetClipMarkers(value); }
bool TPlot::StatusBarVisible() const { return statusBarVisible_; }

void TPlot::SetStatusBarVisible(bool value)
{
    if (value == statusBarVisible_)
        return;
    statusBarVisible_ = value;
    statusBar_->setVisible(value);
    statusBar_->update();
}

double TPlot::View3D() const { return graph_->View3D * 200; }

void TPlot::SetView3D(double value)
{
    if (value == View3D())
        return;
    graph_->View3D = value / 200;
    if (value != 0)
        SetTicksInside();
    else
        SetTicksOutside();
}

bool TPlot::StatusBarGrip() const { return statusBar_->isSizeGripEnabled(); }
void TPlot::SetStatusBarGrip(bool value) { statusBar_->setSizeGripEnabled(value); }
TBarStyle TPlot::BarStyle() const { return graph_->BarStyle; }
void TPlot::SetBarStyle(TBarStyle value) { graph_->BarStyle = value; }
double TPlot::MinimumLogValue() const { return graph_->MinimumLogValue; }
void TPlot::SetMinimumLogValue(double value) { graph_->MinimumLogValue = value; }
TPopupMenuItems TPlot::PopupMenuItems() const { return graph_->PopupMenuItems; }

void TPlot::SetPopupMenuItems(TPopupMenuItems value)
{
    graph_->PopupMenuItems = value;
    MergePopup();
}

void TPlot::MergePopup()
{
    // The graph's items join the plot's menu once: at the first write when
    // the plot then has a menu, else at the second (the first resize, when
    // the window's menus are in place).
    if (popupMergeCount_ == 0) {
        popupMergeCount_ = 1;
        if (!popupMenu_)
            return;
    } else if (popupMergeCount_ == 2) {
        return;
    }
    popupMergeCount_ = 2;
    graph_->BuildPopupMenu();
    if (!popupMenu_ || graph_->PopupMenu->actions().isEmpty())
        return;
    if (!popupMenu_->actions().isEmpty()) {
        QAction *separator = popupMenu_->addSeparator();
        separator->setText(QStringLiteral("-"));
        separator->setObjectName(QStringLiteral("miPlotN1"));
    }
    for (QAction *action : graph_->PopupMenu->actions()) {
        graph_->PopupMenu->removeAction(action);
        action->setParent(popupMenu_);
        popupMenu_->addAction(action);
        mergedItems_.push_back(action);
    }
}

void TPlot::SetOnBeforeDraw(TGraphEvent event) { graph_->OnBeforeDraw = std::move(event); }
void TPlot::SetOnAfterDraw(TGraphEvent event) { graph_->OnAfterDraw = std::move(event); }
void TPlot::SetOnDeleteSeries(TGraphDeleteEvent event) { graph_->OnDeleteSeries = std::move(event); }

QString TPlot::OwnerName() const
{
    // The owner is the form the plot sits on; a plot on its own has none.
    return parentWidget() ? window()->objectName() : QString();
}

QString TPlot::PlotSettingsSection() const
{
    return OwnerName() + objectName();
}

// ---- Host ----------------------------------------------------------------------

bool TPlot::Offers(GraphHostCommand command) const
{
    switch (command) {
    case GraphHostCommand::SaveImageAs: return true;
    case GraphHostCommand::ShowProperties: return Available(TPlotCommand::ShowProperties);
    case GraphHostCommand::Print: return Available(TPlotCommand::Print);
    case GraphHostCommand::SeriesImport: return Available(TPlotCommand::ImportFromClipboard);
    }
    return false;
}

QString TPlot::OwnerAndName() const
{
    return OwnerName() + QLatin1Char('.') + objectName();
}

void TPlot::SetStatusFontSize(int size)
{
    QFont f = font();
    f.setPointSize(std::max(1, size));
    setFont(f);
}

void TPlot::SetStatusText(int panel, const QString &text)
{
    if (panel < 0 || panel >= 3)
        return;
    QLabel &label = *panels_[size_t(panel)];
    label.setText(text);
    // The coordinate panels are as wide as their text and two digits more,
    // in the status bar's 8-point Arial.
    if (panel < 2) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(8);
        label.setFixedWidth(QFontMetrics(f, &label).horizontalAdvance(QStringLiteral("99") + text));
    }
}

// ---- Mouse ---------------------------------------------------------------------

// The graph has the mouse first; what it drew (a rubber band, a moved
// point) is shown with the picture.
void TPlot::ImageMouseMove(TShiftState shift, int32_t x, int32_t y)
{
    const std::shared_ptr<TPlotLink> link = link_;
    graph_->MouseMove(shift, x, y);
    if (!link->Plot)
        return;
    image_->update();
    if (OnMouseMove)
        OnMouseMove(shift, x, y);
}

void TPlot::ImageMouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    const std::shared_ptr<TPlotLink> link = link_;
    graph_->MouseDown(button, shift, x, y);
    if (!link->Plot)
        return;
    image_->update();
    if (OnMouseDown)
        OnMouseDown(button, shift, x, y);
}

void TPlot::ImageMouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y)
{
    const std::shared_ptr<TPlotLink> link = link_;
    graph_->MouseUp(button, shift, x, y);
    if (!link->Plot)
        return;
    image_->update();
    if (OnMouseUp)
        OnMouseUp(button, shift, x, y);
}
