// PlotGraph: the graph of a plot with its picture and host, which outlive the plot when it goes while a paint runs.
#pragma once

#include "graph/Graph.h"
#include "graph/GraphHost.h"

#include <QImage>

#include <memory>

class TPlot;

// The plot behind a graph; none once the plot has gone.
struct TPlotLink
{
    TPlot *Plot = nullptr;
};

// The graph's host: each call goes to the plot while it exists.
class TPlotHost final : public GraphHost
{
public:
    explicit TPlotHost(std::shared_ptr<TPlotLink> link) : link_(std::move(link)) {}

    bool Offers(GraphHostCommand command) const override;
    TLayer *CreateAnnotationLayer(TGraph &graph) override;
    void SaveImageAs() override;
    void ShowProperties() override;
    void RunPrintDialog(TGraph &graph, QImage &image, const TRect &plotRect) override;
    bool RunSeriesImport(TSeries *series) override;
    QPoint ImageToScreen(int x, int y) const override;
    void UnclaimedRightClick(int x, int y) override;
    QString OwnerAndName() const override;
    void SetStatusFontSize(int size) override;
    void SetStatusText(int panel, const QString &text) override;

private:
    std::shared_ptr<TPlotLink> link_;
};

// Built before the graph that paints into the picture and calls the host.
struct TPlotGraphParts
{
    explicit TPlotGraphParts(const std::shared_ptr<TPlotLink> &link) : Host(link) {}
    QImage Picture;
    TPlotHost Host;
};

// A plot may go while its graph paints (a handler run by the paint's
// message turn): the graph then finishes on its own picture and host and
// frees itself at the paint's end. When a paint ends, the plot carries out a
// resize or redraw that arrived while it ran.
class TPlotGraph final : private TPlotGraphParts, public TGraph
{
public:
    explicit TPlotGraph(const std::shared_ptr<TPlotLink> &link);

    void Draw() override;
    QImage &Picture() { return TPlotGraphParts::Picture; }

private:
    std::shared_ptr<TPlotLink> link_;
};
