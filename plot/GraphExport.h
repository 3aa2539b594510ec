// GraphExport: TfmExports, the dialog that writes one series' points as text lines to a file or the clipboard.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class TPlot;
class TSeries;

namespace Ui {
class TfmExports;
}

class TfmExports : public QDialog
{
public:
    explicit TfmExports(QWidget *parent = nullptr);
    ~TfmExports() override;

    // Lists the plot's series, last layer first, and runs the dialog.
    void Execute(TPlot &plot);
    // Rebuilds the preview for the selected series; what it shows is what
    // the copy buttons copy.
    void BuildExportLines();
    QStringList PreviewLines() const;

    Ui::TfmExports *Controls() const { return ui_.get(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QChar Delimiter() const;
    TSeries *SelectedSeries() const;
    void DelimitersClick();
    void UserDefineDone();
    void CopyToClipboard();
    void CopyToFile();

    std::unique_ptr<Ui::TfmExports> ui_;
    TPlot *plot_ = nullptr;
};

// The user's delimiter character, kept for the whole run (a blank at start).
QChar &ExportUserDelimiter();
