#pragma once
// The chart's output: image files, the clipboard, the printer and the print preview.

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>

class QLabel;
class QPageLayout;
class QPrinter;
class TChart;

enum class TChartFileFormat { Bitmap, Metafile, EnhancedMetafile };

// The MIME type of an enhanced metafile on the clipboard.
inline constexpr const char *EmfMimeType = "image/x-emf";

// Writes the chart at its size; false with *error filled when the file
// cannot be written (an older file of that name stays as it was).
bool SaveChartToFile(const TChart &chart, const QString &path, TChartFileFormat format, QString *error = nullptr);
// The chart as a bitmap, or as an enhanced metafile.
void CopyChartToClipboard(const TChart &chart, bool metafile);
// A page of a printer's layout (paper size, orientation, margins) with the
// chart on it, in dots from the paper's top-left corner. The printout and
// its preview both take their page from here, so that the preview shows
// what prints.
struct TChartPage
{
    QRect Paper;     // the whole sheet
    QRect Printable; // inside the margins; the whole sheet when the layout ignores them
    QRect Chart;     // as large as fits in Printable with the chart's proportions, centred
};
TChartPage ChartPage(const QPageLayout &layout, QSize chartSize, double dotsPerInch);

// The chart on one page of the printer's layout.
void PrintChart(const TChart &chart, QPrinter &printer);

// The print preview: the page the program's printer prints, with the chart
// on it, "Print" and "Close".
class TChartPreview : public QDialog
{
    Q_OBJECT
public:
    TChartPreview(const TChart &chart, QWidget *parent = nullptr);
    // The page as shown, in pixels of the screen (its device pixels on a
    // screen of more than 96 dpi).
    QImage PageImage() const { return page_; }

private:
    void Print();

    const TChart &chart_;
    QImage page_;
    QLabel *pageLabel_;
};

// The preview, modal; the chart is repainted afterwards.
void ChartPrintPreview(TChart &chart, QWidget *parent);
