// Chart output: BMP, WMF and EMF files, the clipboard, printing and the print preview.
#include "plotwindows/chart/ChartOutput.h"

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

namespace {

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

} // namespace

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
    TPainterCanvas canvas(&printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect target = FittedRect(OutputSize(chart), QRect(QPoint(0, 0), page.size()));
    // Drawn at screen size and scaled, so text keeps its proportion to the chart.
    QImage image = chart.Image(OutputSize(chart));
    canvas.StretchDraw(target.left(), target.top(), target.right() + 1, target.bottom() + 1, image);
    canvas.EndPaint();
}

TChartPreview::TChartPreview(const TChart &chart, QWidget *parent) : QDialog(parent), chart_(chart)
{
    setObjectName(QStringLiteral("ChartPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // A portrait A4 page at 60 pixels an inch, margins of half an inch.
    page_ = QImage(496, 702, QImage::Format_RGB32);
    page_.fill(Qt::white);
    {
        TPainterCanvas canvas(&page_);
        const QRect target = FittedRect(OutputSize(chart), page_.rect().adjusted(30, 30, -30, -30));
        canvas.StretchDraw(target.left(), target.top(), target.right() + 1, target.bottom() + 1,
                           chart.Image(OutputSize(chart)));
    }
    pageLabel_ = new QLabel(this);
    pageLabel_->setPixmap(QPixmap::fromImage(page_));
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
