// GraphAnnotateTools: TfmAnnotateTools, the small tool window of a plot with the annotation tools and the commands on all figures.
#include "plot/GraphAnnotateTools.h"
#include "ui_GraphAnnotateTools.h"

#include "plot/GraphAnnotate.h"
#include "plot/Plot.h"

#include "graph/Graph.h"
#include "graph/GraphZoom.h"
#include "platform/Cursors.h"
#include "platform/HandlerEdge.h"

#include <QCloseEvent>

namespace {

QPointer<TfmAnnotateTools> OpenWindow;

} // namespace

namespace {

struct ToolOfButton
{
    QToolButton *Ui::TfmAnnotateTools::*Button;
    uint8_t Tool;
};

constexpr ToolOfButton ToolButtons[] = {
    {&Ui::TfmAnnotateTools::sbArrow, atArrow}, {&Ui::TfmAnnotateTools::sbCircle, atEllipse},
    {&Ui::TfmAnnotateTools::sbRect, atRectangle}, {&Ui::TfmAnnotateTools::sbLine, atLine},
    {&Ui::TfmAnnotateTools::sbText, atText},   {&Ui::TfmAnnotateTools::sbShap, atSymbol},
    {&Ui::TfmAnnotateTools::sbPencil, atPencil}, {&Ui::TfmAnnotateTools::sbNone, atNone},
};

} // namespace

QToolButton *TfmAnnotateTools::ToolButton(uint8_t tool) const
{
    for (const ToolOfButton &t : ToolButtons)
        if (t.Tool == tool)
            return (*ui_).*t.Button;
    return nullptr;
}

// A tool window of its plot's window: kept above that window, but not above
// the dialogs the program opens meanwhile, as a window kept above every
// other on the screen would be.
constexpr Qt::WindowFlags ToolWindowFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

TfmAnnotateTools::TfmAnnotateTools(QWidget *owner)
    : QWidget(owner, ToolWindowFlags), ui_(std::make_unique<Ui::TfmAnnotateTools>())
{
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The designed size, or more where the captions need it.
    setFixedSize(size().expandedTo(sizeHint()));
    Ui::TfmAnnotateTools &c = *ui_;
    for (const ToolOfButton &t : ToolButtons) {
        const uint8_t tool = t.Tool;
        connect(c.*t.Button, &QToolButton::clicked, this,
                Guarded([this, tool] { SelectTool(tool, AnnotateToolCursor(tool)); }));
    }
    connect(c.sbtRefresh, &QToolButton::clicked, this, Guarded([this] { Redraw(); }));
    connect(c.SpeedButton2, &QToolButton::clicked, this, Guarded([this] { DeleteAllClick(); }));
    connect(c.cbVisible, &TCheckBox::Click, this, Guarded([this] { VisibleClick(); }));
    connect(c.chbAuto, &TCheckBox::Click, this, Guarded([this] { AutoClick(); }));
}

TfmAnnotateTools::~TfmAnnotateTools() = default;

TfmAnnotateTools *TfmAnnotateTools::Current()
{
    return OpenWindow.data();
}

TfmAnnotateTools *TfmAnnotateTools::ShowFor(TPlot &plot)
{
    // A tool of the plot's form, beside which it opens; bound to another
    // plot, it goes with that plot's form.
    QWidget *owner = plot.window();
    if (!OpenWindow)
        OpenWindow = new TfmAnnotateTools(owner);
    else if (OpenWindow->parentWidget() != owner)
        OpenWindow->setParent(owner, ToolWindowFlags);
    OpenWindow->BindToGraph(plot);
    return OpenWindow.data();
}

TGraphAnnotate *TfmAnnotateTools::Layer() const
{
    if (!plot_ || !plot_->Graph())
        return nullptr;
    return dynamic_cast<TGraphAnnotate *>(plot_->Graph()->Annotation.get());
}

void TfmAnnotateTools::BindToGraph(TPlot &plot)
{
    loading_ = true;
    // The graph left behind keeps no tool that no window shows.
    if (plot_ && plot_ != &plot)
        if (TGraphAnnotate *old = Layer()) {
            old->Tool = atNone;
            old->SetSaveFlag(false);
        }
    plot_ = &plot;
    if (TGraphAnnotate *layer = Layer()) {
        ui_->chbAuto->setChecked(layer->AutoRefresh);
        ui_->cbVisible->setChecked(layer->Visible);
        if (QToolButton *button = ToolButton(layer->Tool))
            button->setChecked(true);
    }
    AutoClick();
    loading_ = false;
    if (TGraphAnnotate *layer = Layer())
        layer->SetSaveFlag(true);
    show();
}

void TfmAnnotateTools::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *owner = parentWidget();
    if (!owner)
        return;
    const QRect o = owner->frameGeometry();
    move(o.right() - frameGeometry().width() + 1, o.top() + 20);
}

void TfmAnnotateTools::SelectTool(uint8_t tool, int cursor)
{
    TGraphAnnotate *layer = Layer();
    if (!layer)
        return;
    TGraph &graph = *plot_->Graph();
    graph.Zoom->Enabled = false;
    graph.Zoom->Dragging = false;
    layer->Tool = tool;
    Cursors::SetScreenCursor(cursor);
}

void TfmAnnotateTools::VisibleClick()
{
    if (loading_)
        return;
    if (TGraphAnnotate *layer = Layer()) {
        layer->Visible = ui_->cbVisible->isChecked();
        Redraw();
    }
}

void TfmAnnotateTools::AutoClick()
{
    if (TGraphAnnotate *layer = Layer())
        layer->AutoRefresh = ui_->chbAuto->isChecked();
    ui_->sbtRefresh->setEnabled(!ui_->chbAuto->isChecked());
}

void TfmAnnotateTools::Redraw()
{
    if (plot_ && plot_->Graph())
        plot_->Graph()->Draw();
}

void TfmAnnotateTools::DeleteAllClick()
{
    if (TGraphAnnotate *layer = Layer()) {
        layer->Clear();
        Redraw();
    }
}

void TfmAnnotateTools::closeEvent(QCloseEvent *event)
{
    if (TGraphAnnotate *layer = Layer()) {
        layer->Tool = atNone;
        layer->SetSaveFlag(false);
    }
    // Forgotten at once: a deferred delete may wait out a nested message
    // loop, and the next request must not find this window.
    if (OpenWindow == this)
        OpenWindow = nullptr;
    QWidget::closeEvent(event);
}
