// ChartCommands: saving a chart, its grid toggle and its view bars.
#include "plotwindows/ChartCommands.h"

#include "platform/FileDialogs.h"
#include "platform/HandlerEdge.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/ChartOutput.h"

#include <QFileInfo>
#include <QScrollBar>

#include <array>

QString ChartSaveFormat(const QString &fileName, const QString &defaultExt)
{
    const QString typed = QFileInfo(fileName).suffix().toUpper();
    for (const char *format : {"BMP", "WMF", "EMF"})
        if (typed == QLatin1String(format))
            return typed;
    return defaultExt.toUpper();
}

void ChartSaveAsCommand(TChart &chart, QWidget *window)
{
    static const std::array<QString, 3> extensions = {QStringLiteral("BMP"), QStringLiteral("WMF"),
                                                      QStringLiteral("EMF")};
    TSaveDialog sd;
    sd.DefaultExt = extensions[0];
    sd.Filter = QStringLiteral("Windows Bitmap|*.BMP|Windows Metafile|*.WMF|Windows Enhanced Metafile|*.EMF");
    sd.OnTypeChange = [&sd] {
        if (sd.FilterIndex >= 1 && sd.FilterIndex <= 3)
            sd.DefaultExt = extensions[std::size_t(sd.FilterIndex - 1)];
    };
    if (!sd.Execute(window))
        return;
    const QString format = ChartSaveFormat(sd.FileName, sd.DefaultExt);
    const TChartFileFormat kind = format == QLatin1String("WMF")   ? TChartFileFormat::Metafile
                                  : format == QLatin1String("EMF") ? TChartFileFormat::EnhancedMetafile
                                                                   : TChartFileFormat::Bitmap;
    QString error;
    if (!SaveChartToFile(chart, sd.FileName, kind, &error))
        ShowErrorBox(error);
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
