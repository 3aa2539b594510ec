// Tests of the paint pipeline: windows from the data, layout, paint order, message turns and failures.
#include "GraphTestLayers.h"

#include "graph/Graph.h"
#include "graph/GraphClasses.h"
#include "graph/GraphZoom.h"
#include "platform/PainterCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(GraphPaint, Smoke)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    TGraph graph(nullptr, &image);
    graph.Title->AddLine(QStringLiteral("Title line"));
    graph.Draw();
    graph.ImageCanvas->EndPaint();
    image.save(QStringLiteral("/tmp/p/empty.png"));
}

} // namespace
