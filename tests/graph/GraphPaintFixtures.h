// Fixtures for paint tests: layers with a given extent, a recording target and a host that keeps the status texts.
#pragma once

#include "GraphTestLayers.h"

#include "graph/Graph.h"
#include "graph/GraphHost.h"
#include "graph/GraphLayer.h"
#include "graph/GraphUtils.h"
#include "platform/RecordingCanvas.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

// A layer with a fixed extent that notes its paints.
class TExtentLayer : public TLayer
{
public:
    TExtentLayer(TGraph *graph, double xMin, double xMax, double yMin, double yMax, const QString &name = {})
        : TLayer(graph), XMin(xMin), XMax(xMax), YMin(yMin), YMax(yMax)
    {
        Name = name;
    }
    void GetExtent(double &xMin, double &xMax, double &yMin, double &yMax) override
    {
        ++Extents;
        xMin = XMin, xMax = XMax, yMin = YMin, yMax = YMax;
    }
    void Paint() override
    {
        ++Paints;
        if (OnPaint)
            OnPaint();
        if (Fails)
            throw std::runtime_error("Layer failed");
    }

    double XMin, XMax, YMin, YMax;
    int Paints = 0;
    int Extents = 0;
    bool Fails = false;
    std::function<void()> OnPaint;
};

inline TExtentLayer *AddExtentLayer(TGraph &graph, double xMin, double xMax, double yMin, double yMax,
                                    const QString &name = {})
{
    auto *layer = new TExtentLayer(&graph, xMin, xMax, yMin, yMax, name);
    graph.AddLayer(layer);
    return layer;
}

// Paints go to a recording canvas, as to an export metafile, for the
// scope's life; the process-wide drawing state is put back afterwards.
class RecordedPaint
{
public:
    RecordedPaint()
    {
        MetafileDrawing = true;
        MetafileCanvas = &Canvas;
    }
    // The graph prints on the recording canvas instead.
    explicit RecordedPaint(TGraph &printed) { printing_.emplace(printed, Canvas); }
    ~RecordedPaint()
    {
        MetafileCanvas = nullptr;
        MetafileDrawing = false;
        PreviewDrawing = false;
    }
    RecordedPaint(const RecordedPaint &) = delete;
    RecordedPaint &operator=(const RecordedPaint &) = delete;

    // The index of the first call that starts with the text; -1 when none.
    qsizetype IndexOf(const QString &start, qsizetype from = 0) const
    {
        const QStringList &calls = Canvas.Calls();
        for (qsizetype i = from; i < calls.size(); ++i)
            if (calls[i].startsWith(start))
                return i;
        return -1;
    }
    qsizetype Count(const QString &start) const
    {
        qsizetype n = 0;
        for (const QString &call : Canvas.Calls())
            n += call.startsWith(start) ? 1 : 0;
        return n;
    }

    TRecordingCanvas Canvas;

private:
    std::optional<TPrinting> printing_;
};

class StatusHost : public GraphHost
{
public:
    void SetStatusText(int panel, const QString &text) override
    {
        Texts.append(QString::number(panel) + QLatin1Char(':') + text);
    }
    QStringList Texts;
};
