// Chart output: BMP, WMF and EMF files, the clipboard, printing and the print preview.
#include "plotwindows/chart/ChartOutput.h"

#include "platform/CommonDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/MetafileCanvas.h"
#include "platform/PainterCanvas.h"
#include "platform/PrintOrPdf.h"
#include "platform/RunModal.h"
#include "platform/SafeFile.h"
#include "plotwindows/chart/Chart.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The paper's long side in the preview, in pixels of a 96 dpi screen: an A4
// sheet at 60 pixels an inch, with room for the dialog on a small screen.
constexpr double PreviewLongSide = 702;

QSize OutputSize(const TChart &chart)
{
    return chart.size().expandedTo(QSize(1, 1));
}

QByteArray MetafileBytes(const TChart &chart, TMetafileFormat format)
{
    const QSize size = OutputSize(chart);
    TMetafileCanvas canvas(format, size.width(), size.height());
    chart.Draw(canvas, QRect(QPoint(0, 0), size));
    return canvas.Bytes();
}

// The largest rectangle of the chart's proportions inside `page`, centred.
QRect FittedRect(QSize chartSize, const QRect &page)
{
    const QSize fitted = chartSize.scaled(page.size(), Qt::KeepAspectRatio);
    return QRect(page.left() + (page.width() - fitted.width()) / 2, page.top() + (page.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

// A rectangle in points as the dots that cover it.
QRect Dots(const QRectF &points, double dotsPerPoint)
{
    const auto at = [dotsPerPoint](double v) { return int(std::lround(v * dotsPerPoint)); };
    return QRect(QPoint(at(points.left()), at(points.top())),
                 QPoint(at(points.right()) - 1, at(points.bottom()) - 1));
}

// Drawn at screen size and stretched, so text keeps its proportion to the chart.
void DrawChartOnPage(const TChart &chart, TCanvas &canvas, const QRect &target)
{
    canvas.StretchDraw(target.left(), target.top(), target.right() + 1, target.bottom() + 1,
                       chart.Image(OutputSize(chart)));
}

} // namespace

TChartPage ChartPage(const QPageLayout &layout, QSize chartSize, double dotsPerInch)
{
    const double dotsPerPoint = dotsPerInch / 72;
    TChartPage page;
    page.Paper = Dots(layout.fullRect(QPageLayout::Point), dotsPerPoint);
    page.Printable = Dots(layout.paintRect(QPageLayout::Point), dotsPerPoint);
    page.Chart = FittedRect(chartSize, page.Printable);
    return page;
}

bool SaveChartToFile(const TChart &chart, const QString &path, TChartFileFormat format, QString *error)
{
    QByteArray bytes;
    switch (format) {
    case TChartFileFormat::Bitmap: {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        chart.Image(OutputSize(chart)).save(&buffer, "BMP");
        break;
    }
    case TChartFileFormat::Metafile: bytes = MetafileBytes(chart, TMetafileFormat::Wmf); break;
    case TChartFileFormat::EnhancedMetafile: bytes = MetafileBytes(chart, TMetafileFormat::Emf); break;
    }
    return SafeFile::write(path, bytes, error);
}

void CopyChartToClipboard(const TChart &chart, bool metafile)
{
    if (!metafile) {
        QApplication::clipboard()->setImage(chart.Image(OutputSize(chart)));
        return;
    }
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(EmfMimeType), MetafileBytes(chart, TMetafileFormat::Emf));
    QApplication::clipboard()->setMimeData(data);
}

void PrintChart(const TChart &chart, QPrinter &printer)
{
    const TChartPage page = ChartPage(printer.pageLayout(), OutputSize(chart), printer.resolution());
    TPainterCanvas canvas(&printer);
    // The printer's origin is the corner of the area it prints on.
    DrawChartOnPage(chart, canvas, page.Chart.translated(-page.Printable.topLeft()));
    canvas.EndPaint();
}

TChartPreview::TChartPreview(const TChart &chart, QWidget *parent) : QDialog(parent), chart_(chart)
{
    setObjectName(QStringLiteral("ChartPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // The sheet the printer prints, whatever its size and orientation,
    // scaled to the same length of its long side, at the screen's own
    // resolution.
    const QPageLayout printed = ProgramPrinter().pageLayout();
    const QSizeF inches = printed.fullRect(QPageLayout::Inch).size();
    const double longSide = std::max(inches.width(), inches.height());
    const double ratio = devicePixelRatioF();
    const TChartPage page =
        ChartPage(printed, OutputSize(chart), (longSide > 0 ? PreviewLongSide / longSide : 60) * ratio);
    page_ = QImage(page.Paper.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    page_.fill(Qt::white);
    {
        TPainterCanvas canvas(&page_);
        DrawChartOnPage(chart, canvas, page.Chart.translated(-page.Paper.topLeft()));
    }
    QPixmap shown = QPixmap::fromImage(page_);
    shown.setDevicePixelRatio(ratio);
    pageLabel_ = new QLabel(this);
    pageLabel_->setPixmap(shown);
    pageLabel_->setFrameShape(QFrame::Box);
    auto *print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("btPrint"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(pageLabel_, 0, Qt::AlignCenter);
    connect(print, &QPushButton::clicked, this, Guarded([this] { Print(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TChartPreview::Print()
{
    if (PrintOrPdf(this, [this](QPrinter &printer) { PrintChart(chart_, printer); },
                   QStringLiteral("Can not create file ")))
        accept();
}

void ChartPrintPreview(TChart &chart, QWidget *parent)
{
    TChartPreview preview(chart, parent);
    RunModal(preview);
    chart.Repaint();
}
