#pragma once

// Shared by the plot fuzz targets: one application on the offscreen
// platform, a private working folder, every message box answered with OK,
// and a plot on its window holding a series with markers and a legend entry.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "graph/Graph.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "platform/DataFolder.h"
#include "platform/MessageDlg.h"
#include "plot/Plot.h"

namespace FuzzPlot {

// Once, from LLVMFuzzerInitialize. The objects live to the end of the
// process: the application must outlive every widget and the boxes' script
// every paint. The working folder is the private one, so that a file name
// from the input (a picture) can name only files there.
inline void Start()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *application = new QApplication(argc, argv);
    (void)application;
    static QTemporaryDir folder;
    if (!folder.isValid())
        Fuzz::Fail("a private folder is made", "");
    DataFolder::SetProgramDir(folder.path());
    QDir::setCurrent(folder.path());
    static MessageDlgScript *boxes = new MessageDlgScript;
    boxes->answerAlways(mrOK);
}

// The message boxes of one input, answered with OK. The script keeps every
// box it answers; one per input forgets them with the input, so that the
// input leaves nothing behind that grows from one input to the next (libFuzzer
// checks every input that keeps memory for a leak, at the cost of many inputs).
class InputBoxes
{
public:
    InputBoxes() { Script.answerAlways(mrOK); }

private:
    MessageDlgScript Script;
};

inline QString FilePath(const char *name)
{
    return QDir::current().filePath(QLatin1String(name));
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fuzz::Fail("the input file is written", "");
}

inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fuzz::Fail("a written file is read", "");
    return file.readAll();
}

inline std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The 2D plot window's plot, small, with one series of a few points (one
// at a large value, one with a label) and its legend entry.
class PlotOnForm
{
public:
    PlotOnForm()
    {
        Form.setObjectName(QStringLiteral("fmPlot2D"));
        Form.resize(160, 120);
        Plot = new TPlot(&Form);
        Plot->setObjectName(QStringLiteral("Chart"));
        Plot->setGeometry(0, 0, 160, 120);
        Plot->SetIniFileName(FilePath("Nolix.INI"));
    }

    void AddSeries()
    {
        TGraph &graph = *Plot->Graph();
        auto *series = new TSeries(&graph, clRed, ssLineAndPoint, QStringLiteral("f(x)"));
        graph.AddLayer(series);
        const double points[][2] = {{-2, 1}, {0, 0.5}, {1, 3}, {2.5, -1}, {1e6, 2}};
        for (const auto &p : points)
            series->AddPoint(0, QString(), p[0], p[1]);
        series->Points[1]->Label = QStringLiteral("top");
        auto *entry = new TLineLegend(&graph);
        series->UpdateLegendEntry(entry);
        graph.Legend->AddEntry(entry);
    }

    // One paint at the plot's size, as the window's repaint does.
    void Paint() { Plot->Repaint(); }

    QWidget Form;
    TPlot *Plot = nullptr;
};

} // namespace FuzzPlot
