// PlotWindow: the plot windows' shared set-up, commands, enabling rules and life cycle.

#include "plotwindows/PlotWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QShowEvent>
#include <QToolButton>

#include "graph/GraphClasses.h"
#include "graph/GraphZoom.h"
#include "platform/BusyState.h"
#include "platform/HandlerEdge.h"
#include "platform/WindowPlacement.h"
#include "plot/Plot.h"

namespace {

// Every axis, title, foot, legend and info bubble in SetUpChart takes its font from here, so all
// plot text is 8-point Arial and only colour and boldness vary; bold is added to the style rather
// than replacing it.
TCanvasFont ArialEight(TColor color = clBlack, bool bold = false)
{
    TCanvasFont font;
    font.Name = QStringLiteral("Arial");
    font.Size = 8;
    font.Color = color;
    if (bold)
        font.Style += fsBold;
    return font;
}

// The point-information bubble's colour: a pale yellow.
constexpr TColor InfoBubbleColor = 10940137;

} // namespace

// Qt::Window makes the widget a top-level window even though it has a parent.
TPlotWindow::TPlotWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // (A plain widget with its menu bar in the layout: a main window's layout
    // animates its parts with objects it frees later, and the plot's paint,
    // which lets messages through, would free them while the window shows
    // its children.)
    // The commands that add, change or delete layers wait while a plot is
    // being tabulated.
    connect(&BusyState::instance(), &BusyState::busyChanged, this, [this] { UpdateCommandStates(); });
}

// Painting is resumed only when this window's StopPainting call succeeded. If that call returned
// false, the flag stayed false and nothing is resumed here.
TPlotWindow::~TPlotWindow()
{
    if (FPaintingStopped)
        Chart->Graph()->ResumePainting();
}

// The flag records only a successful stop. After one success, further calls leave it true, and the
// destructor resumes painting once.
void TPlotWindow::StopPainting()
{
    if (Chart->Graph()->StopPainting())
        FPaintingStopped = true;
}

// Chart must be set before this runs, since every line dereferences it. The two primary axes get
// black 8-point fonts, float labels at every tick, major grid lines and outside placement.
void TPlotWindow::SetUpChart(bool contourWindow)
{
    TPlot &c = *Chart;
    c.SetColor(clWhite);
    c.SetBackColor(clBtnFace);
    for (TPlotAxis *axis : {c.XAxis.get(), c.YAxis.get()}) {
        axis->SetColor(clBlack);
        axis->SetFont(ArialEight());
        axis->SetNameFont(ArialEight());
        axis->SetLabelsFrequency(1);
        axis->SetLabelsStyle(asFloat);
        axis->SetMajorLineVisible(true);
        axis->SetLocation(alOutside);
    }
    // The secondary axes are hidden, but they still get major and minor tick lengths of 8 and 3.
    for (TPlotAxis *axis : {c.XAxis2.get(), c.YAxis2.get()}) {
        axis->SetVisible(false);
        axis->Ticks()->SetMajorLength(8);
        axis->Ticks()->SetMinorLength(3);
    }
    c.Title->SetFont(ArialEight(clBlack, !contourWindow));
    c.Title->SetAlignment(contourWindow ? taLeftJustify : taCenter);
    c.Title->SetVisible(true);
    c.Title->SetStyle(tsNormal);
    c.Foot->SetFont(ArialEight(contourWindow ? clBlack : clWhite));
    c.Foot->SetAlignment(taLeftJustify);
    c.Foot->SetVisible(contourWindow);
    c.Gradient->SetStyle(gsTopBottom);
    c.Zoom->SetChangePerStep(0.033333);
    c.Info->SetColor(InfoBubbleColor);
    c.Info->SetFont(ArialEight());
    c.Info->SetNumberOfGeneralDigits(7);
    c.Info->SetPointValue(true);
    c.Info->SetSeriesValue(true);
    c.Info->SetPointVisible(true);
    c.Info->SetSeriesVisible(true);
    c.Info->SetPointName(false);
    c.Info->SetSeriesName(false);
    for (TPlotLegendBase *legend : {static_cast<TPlotLegendBase *>(c.Legend.get()),
                                    static_cast<TPlotLegendBase *>(c.ColorLegend.get())}) {
        legend->SetFrameStyle(psSolid);
        legend->SetFont(ArialEight());
    }
    c.Picture->SetVisible(false);
    c.SetStatusBarVisible(true);
    c.Graph()->Frame->SetColor(TGraphFrame::GraphColorMarker);
    *c.PropertiesControl = TPlotProperties{};
    c.SetBarStyle(bsClustered);
    c.SetMinimumLogValue(1e-10);
}

// The controls are copied into Shared first, so the handlers and UpdateCommandStates read the
// stored copy and not the caller's. A null button or item is simply left unconnected; that is how
// the grid, 3D, import and annotate buttons get no menu item.
void TPlotWindow::WireSharedCommands(const TSharedControls &controls, std::function<void()> legendClick)
{
    Shared = controls;
    const TSharedControls &s = Shared;
    auto both = [this](QToolButton *button, QAction *item, std::function<void()> handler) {
        // One guarded wrapper per command is shared by the button and the item, so both run the
        // same handler.
        auto guarded = Guarded(handler);
        if (button)
            connect(button, &QToolButton::clicked, this, guarded);
        if (item)
            connect(item, &QAction::triggered, this, guarded);
    };
    both(s.sbPrint, s.miPrint, [this] { Chart->Print(); });
    both(s.sbSaveAs, s.miSaveAs, [this] { Chart->SaveImageAs(); });
    both(s.sbZoomIn, s.miZoomIn, [this] { sbZoomInClick(); });
    both(s.sbZoomAnime, s.miAnimationZoom, [this] { sbZoomAnimeClick(); });
    both(s.sbZoomPrev, s.miPreviousZoom, [this] { sbZoomPrevClick(); });
    both(s.sbZoomOut, s.miZoomOut, [this] { sbZoomOutClick(); });
    both(s.sbProp, s.miProperties, [this] { Chart->ShowProperties(); });
    both(s.sbLegend, s.miShowLegend, legendClick);
    both(s.sbVertGrid, nullptr, [this] { sbVertGridClick(); });
    both(s.sbHorizGrid, nullptr, [this] { sbHorizGridClick(); });
    both(s.sb3D, nullptr, [this] { sb3DClick(); });
    both(s.sbCopyToClipboard, s.miCopy, [this] { Chart->CopyToClipboard(); });
    both(s.sbExport, s.miExport, [this] { Chart->ShowExport(); });
    both(s.sbImport, nullptr, [this] { Chart->ImportFromClipboard(); });
    // Each import item runs the same import handler as the import button.
    for (QAction *item : s.ImportItems)
        both(nullptr, item, [this] { Chart->ImportFromClipboard(); });
    both(s.sbAnnotate, nullptr, [this] { Chart->ShowAnnotateTools(); });
    // Sets the first enabled states now that Shared holds the controls.
    UpdateCommandStates();
}

void TPlotWindow::UpdateCommandStates()
{
    const TSharedControls &s = Shared;
    // The constructor's busy-state connection can call this before WireSharedCommands has run;
    // until sbPrint is set, it does nothing.
    if (!s.sbPrint)
        return;
    // While a tabulation runs, idle is false, which disables every command here except Print.
    const bool idle = !BusyState::isBusy();
    auto set = [](bool enabled, QToolButton *button, std::initializer_list<QAction *> items) {
        if (button)
            button->setEnabled(enabled);
        for (QAction *item : items)
            if (item)
                item->setEnabled(enabled);
    };
    // Printing changes no layer: only its dialog must be there.
    set(Chart->Available(TPlotCommand::Print), s.sbPrint, {s.miPrint});
    set(idle && Chart->Available(TPlotCommand::ShowProperties), s.sbProp, {s.miProperties});
    set(idle && Chart->Available(TPlotCommand::ShowExport), s.sbExport, {s.miExport});
    const bool import = idle && Chart->Available(TPlotCommand::ImportFromClipboard);
    set(import, s.sbImport, {});
    // The import items are set directly rather than through set, with no null check, so every
    // entry of ImportItems must be non-null.
    for (QAction *item : s.ImportItems)
        item->setEnabled(import);
    set(idle && Chart->Available(TPlotCommand::ShowAnnotateTools), s.sbAnnotate, {});
}

void TPlotWindow::EnableZoomBack(bool enabled)
{
    // All four controls are used without checks, so WireSharedCommands must have stored all four
    // as non-null.
    Shared.sbZoomPrev->setEnabled(enabled);
    Shared.sbZoomOut->setEnabled(enabled);
    Shared.miPreviousZoom->setEnabled(enabled);
    Shared.miZoomOut->setEnabled(enabled);
}

void TPlotWindow::sbZoomInClick()
{
    Chart->ZoomIn();
    EnableZoomBack(true);
}

void TPlotWindow::sbZoomAnimeClick()
{
    Chart->ZoomAnimated();
    // After an animated zoom, the way back stays enabled while the plot's zoom is enabled or the
    // graph holds at least one zoom level. With depth 0 and zoom disabled, it is turned off.
    EnableZoomBack(Chart->Zoom->Enabled() || Chart->Graph()->Zoom->Depth() > 0);
}

void TPlotWindow::sbZoomPrevClick()
{
    // A false result means no earlier zoom was left, so the back controls go off; on true they
    // stay as they were.
    if (!Chart->ZoomPrevious())
        EnableZoomBack(false);
}

void TPlotWindow::sbZoomOutClick()
{
    Chart->ZoomReset();
    EnableZoomBack(false);
}

void TPlotWindow::sb3DClick()
{
    TPlot &c = *Chart;
    // The toggle switches between a flat view (View3D 0) and a 3D depth of 8.
    if (c.View3D() != 0) {
        c.SetView3D(0);
        c.Frame->SetWidth(SavedFrameWidth);
        c.SetTicksOutside();
    } else {
        c.SetView3D(8);
        // The width is saved before it is widened to 10. Saving afterwards would store 10, and
        // turning 3D off would then keep the wide frame.
        SavedFrameWidth = c.Frame->Width();
        c.Frame->SetWidth(10);
        c.SetTicksInside();
        c.XAxis->Ticks()->SetMinorVisible(false);
        c.XAxis->Ticks()->SetMajorVisible(true);
    }
    c.Redraw();
}

void TPlotWindow::sbVertGridClick()
{
    // Virtual, so a window can replace it. Only the primary X axis grid is flipped.
    Chart->XAxis->SetGrid(!Chart->XAxis->Grid());
    Chart->Redraw();
}

void TPlotWindow::sbHorizGridClick()
{
    Chart->YAxis->SetGrid(!Chart->YAxis->Grid());
    Chart->Redraw();
}

void TPlotWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system; only a show the program requests sets
    // WasShown and emits Shown.
    if (event->spontaneous())
        return;
    WasShown = true;
    emit Shown();
}

void TPlotWindow::closeEvent(QCloseEvent *event)
{
    // FormClose runs through RunHandler before the base handler, which accepts the close.
    RunHandler([this] { FormClose(); });
    QWidget::closeEvent(event);
}

void TPlotWindow::FormClose()
{
    // Placement and plot settings are saved on every close.
    WindowPlacement::SaveWindowPlacement(*this);
    Chart->SaveSettings();
}
