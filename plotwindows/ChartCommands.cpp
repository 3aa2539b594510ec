// ChartCommands: saving a chart, its grid toggle and its view bars.
#include "plotwindows/ChartCommands.h"

#include "platform/FailedSave.h"
#include "platform/FileDialogs.h"
#include "platform/HandlerEdge.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/ChartOutput.h"

#include <QAction>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

#include <array>
#include <vector>

void ChartSaveAsCommand(TChart &chart, QWidget *window)
{
    static const std::array<QString, 3> extensions = {QStringLiteral("BMP"), QStringLiteral("WMF"),
                                                      QStringLiteral("EMF")};
    TSaveDialog sd;
    sd.DefaultExt = extensions[0];
    sd.Filter = QStringLiteral("Windows Bitmap|*.BMP|Windows Metafile|*.WMF|Windows Enhanced Metafile|*.EMF");
    sd.ExtensionNamesKind = true;
    sd.OnTypeChange = [&sd] {
        if (sd.FilterIndex >= 1 && sd.FilterIndex <= 3)
            sd.DefaultExt = extensions[std::size_t(sd.FilterIndex - 1)];
    };
    if (!sd.Execute(window))
        return;
    // A name typed with one of the three extensions is saved in that format
    // whatever the type; any other name has had the type's extension added.
    const int index = sd.FilterIndexOfName();
    const TChartFileFormat kind = index == 2   ? TChartFileFormat::Metafile
                                  : index == 3 ? TChartFileFormat::EnhancedMetafile
                                               : TChartFileFormat::Bitmap;
    QString error;
    // Told as the plot's own picture save tells it: the file, then the reason.
    if (!SaveChartToFile(chart, sd.FileName, kind, &error))
        ShowErrorBox(FailedSaveText(QStringLiteral("Cannot create file "), sd.FileName, error));
}

void SetChartGrid(TChart &chart, bool visible)
{
    for (TChartAxis *axis : {&chart.LeftAxis, &chart.BottomAxis, &chart.DepthAxis})
        axis->GridVisible = visible;
    chart.Repaint();
}

void ConnectViewBar(QScrollBar *bar, TChart &chart, int TChartView3D::*setting)
{
    QObject::connect(bar, &QScrollBar::valueChanged, &chart, [&chart, setting](int position) {
        chart.View.*setting = position;
        chart.Repaint();
    });
}

namespace {

// Whether the object is part of the window itself, not of a window it owns
// (a dialog opened over it).
bool PartOf(const QObject *object, const QWidget &window)
{
    for (; object; object = object->parent())
        if (const auto *widget = qobject_cast<const QWidget *>(object))
            return widget == &window || (!widget->isWindow() && widget->window() == &window);
    return false;
}

} // namespace

std::function<void()> KeepWindowControls(QWidget &window)
{
    std::vector<std::pair<QPointer<QAction>, bool>> checks;
    for (QAction *action : window.findChildren<QAction *>())
        if (action->isCheckable() && PartOf(action, window))
            checks.emplace_back(action, action->isChecked());
    std::vector<std::pair<QPointer<QScrollBar>, int>> bars;
    std::vector<std::pair<QPointer<QWidget>, bool>> enabled;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!PartOf(widget, window))
            continue;
        if (auto *bar = qobject_cast<QScrollBar *>(widget))
            bars.emplace_back(bar, bar->value());
        enabled.emplace_back(widget, !widget->testAttribute(Qt::WA_ForceDisabled));
    }
    return [checks, bars, enabled] {
        for (const auto &[action, checked] : checks)
            if (action)
                action->setChecked(checked);
        for (const auto &[bar, value] : bars)
            if (bar) {
                const QSignalBlocker quiet(bar);
                bar->setValue(value);
            }
        for (const auto &[widget, on] : enabled)
            if (widget)
                widget->setEnabled(on);
    };
}
