#pragma once
// The chart's output: image files, the clipboard, the printer and the print preview.

#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;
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
// The chart on one page, as large as fits with its proportions kept.
void PrintChart(const TChart &chart, QPrinter &printer);

// The print preview: a page with the chart on it, "Print" and "Close".
class TChartPreview : public QDialog
{
    Q_OBJECT
public:
    TChartPreview(const TChart &chart, QWidget *parent = nullptr);
    // The page as shown.
    QImage PageImage() const { return page_; }

private:
    void Print();

    const TChart &chart_;
    QImage page_;
    QLabel *pageLabel_;
};

// The preview, modal; the chart is repainted afterwards.
void ChartPrintPreview(TChart &chart, QWidget *parent);
