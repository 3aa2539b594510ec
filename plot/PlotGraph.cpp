// PlotGraph: the graph of a plot with its picture and host, which outlive the plot when it goes while a paint runs.
#include "plot/PlotGraph.h"

#include "plot/GraphAnnotate.h"
#include "plot/GraphImport.h"
#include "plot/Plot.h"
#include "plot/PreView.h"
#include "plot/PrintDlg.h"

#include <QMenu>

TLayer *TPlotHost::CreateAnnotationLayer(TGraph &graph)
{
    return new TGraphAnnotate(&graph);
}

bool TPlotHost::Offers(GraphHostCommand command) const
{
    return link_->Plot && link_->Plot->Offers(command);
}

void TPlotHost::SaveImageAs()
{
    if (link_->Plot)
        link_->Plot->SaveImageAs();
}

void TPlotHost::ShowProperties()
{
    if (link_->Plot)
        link_->Plot->ShowProperties();
}

void TPlotHost::RunPrintDialog(TGraph &graph, QImage &image, const TRect &plotRect)
{
    (void)image;
    (void)plotRect;
    if (!link_->Plot)
        return;
    {
        QWidget *owner = link_->Plot->window();
        TPrintDlg dialog(owner);
        TPreView preview(dialog, owner);
        dialog.RunPreview = [&preview](TPrintDlg &d) { return d.Graph() && preview.Execute(*d.Graph()); };
        dialog.Execute(graph);
    }
    graph.PrepareLayout();
}

bool TPlotHost::RunSeriesImport(TSeries *series)
{
    if (!link_->Plot)
        return false;
    TPlot &plot = *link_->Plot;
    TfmGraphImport dialog(plot.window());
    return dialog.Execute(*plot.Graph(), series);
}

QString TPlotHost::OwnerAndName() const
{
    return link_->Plot ? link_->Plot->OwnerAndName() : QString();
}

void TPlotHost::SetStatusFontSize(int size)
{
    if (link_->Plot)
        link_->Plot->SetStatusFontSize(size);
}

QPoint TPlotHost::ImageToScreen(int x, int y) const
{
    if (!link_->Plot)
        return QPoint(x, y);
    return link_->Plot->Image()->mapToGlobal(QPoint(x, y));
}

// The plot's own menu, which holds the graph's items once they were merged.
void TPlotHost::UnclaimedRightClick(int x, int y)
{
    if (!link_->Plot)
        return;
    QMenu *menu = link_->Plot->PopupMenu();
    if (menu && !menu->actions().isEmpty())
        menu->popup(ImageToScreen(x, y));
}

void TPlotHost::SetStatusText(int panel, const QString &text)
{
    if (link_->Plot)
        link_->Plot->SetStatusText(panel, text);
}

TPlotGraph::TPlotGraph(const std::shared_ptr<TPlotLink> &link)
    : TPlotGraphParts(link), TGraph(&(this->TPlotGraphParts::Host), &(this->TPlotGraphParts::Picture)), link_(link)
{
}

void TPlotGraph::Draw()
{
    // The graph may free itself at the end of its paint: nothing of it is
    // used after TGraph::Draw but this copy of the link.
    const std::shared_ptr<TPlotLink> link = link_;
    TGraph::Draw();
    if (link->Plot)
        link->Plot->PaintEnded();
}
