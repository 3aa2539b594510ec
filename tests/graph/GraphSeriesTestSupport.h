// Helpers of the series, marker and legend tests: a graph on a recording canvas, and reading its calls.
#pragma once

#include "GraphTestLayers.h"
#include "QtPrinters.h"

#include "graph/GraphSeries.h"
#include "platform/RecordingCanvas.h"

#include <QPoint>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// A graph drawing on a recording canvas, the window (0, 0)-(4, 3) on the
// plot area (0, 0)-(400, 300): 100 pixels per unit, y up; text unit 1.
class RecordedGraph : public ::testing::Test
{
protected:
    RecordedGraph()
    {
        drawOnRecording();
        graph.TextUnit = 1;
        graph.CanvasRect = TRect{0, 0, 500, 400};
        SetTransform(graph, TRect{0, 0, 400, 300}, TRealRect{0, 0, 4, 3});
    }

    TSeries *add(uint8_t style, std::initializer_list<std::pair<double, double>> points, TColor color = clRed)
    {
        auto *series = new TSeries(&graph, color, style, QStringLiteral("S"));
        graph.AddLayer(series);
        for (auto [x, y] : points)
            series->AddPoint(0, QString(), x, y);
        return series;
    }

    // The calls that start with the word, in order.
    QStringList calls(const QString &word) const
    {
        QStringList found;
        for (const QString &call : canvas.Calls())
            if (call.startsWith(word + QLatin1Char(' ')))
                found.append(call);
        return found;
    }

    // The shapes drawn, without the state changes.
    QStringList shapes() const
    {
        QStringList found;
        for (const QString &call : canvas.Calls())
            for (const char *word : {"MoveTo", "LineTo", "Rectangle", "FillRect", "Ellipse", "Polygon", "Polyline",
                                     "SetPixel", "TextOut"})
                if (call.startsWith(QLatin1String(word) + QLatin1Char(' ')))
                    found.append(call);
        return found;
    }

    // The graph draws on the recording canvas again: a paint (after a
    // mouse press, say) takes the image's canvas, none here.
    void drawOnRecording()
    {
        onRecording.reset();
        onRecording.emplace(graph, &canvas);
    }

    TGraph graph{nullptr, nullptr};
    TRecordingCanvas canvas;
    std::optional<TCanvasSwap> onRecording;
};

// The points of a "Polygon x,y x,y ..." call.
inline std::vector<QPoint> polygonPoints(const QString &call)
{
    std::vector<QPoint> points;
    const QStringList parts = call.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringList xy = parts[i].split(QLatin1Char(','));
        points.emplace_back(xy[0].toInt(), xy[1].toInt());
    }
    return points;
}

// The numbers of a call such as "Ellipse x1,y1,x2,y2".
inline std::vector<int> numbersOf(const QString &call)
{
    std::vector<int> values;
    const QString rest = call.section(QLatin1Char(' '), 1);
    for (const QString &part : rest.split(QRegularExpression(QStringLiteral("[ ,]")), Qt::SkipEmptyParts))
        values.push_back(part.toInt());
    return values;
}

// Both point lists agree within a pixel each (geometry through sin, cos and
// atan2 may round either way where a value lies near a tie).
inline void expectNear(const std::vector<QPoint> &actual, const std::vector<QPoint> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_LE(std::abs(actual[i].x() - expected[i].x()), 1) << "point " << i;
        EXPECT_LE(std::abs(actual[i].y() - expected[i].y()), 1) << "point " << i;
    }
}
