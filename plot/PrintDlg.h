// PrintDlg: TPrintDlg, the dialog that prints one graph on a page with margins, a frame and up to four title blocks.
#pragma once

#include "graph/GraphTypes.h"
#include "platform/PrintMargins.h"

#include <QDialog>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QPrinter;
class TGraph;
class TPrintLogo;
class TUpDown;
namespace GraphValidates {
class TIntValidate;
}
namespace Ui {
class TPrintDlg;
}

// The page margins in millimetres, shared by the print dialog and the
// preview for the whole run.
TPrintMargins &PrintMargins();

// The printer's whole page in its own dots, whatever margins its driver keeps.
QSize PrinterPageDots(const QPrinter &printer);
// The same in whole millimetres.
QSize PrinterPageMm(const QPrinter &printer);

// The places of the title blocks below the plot, in a page's own units:
// the plot area's left edge, width and bottom (before the blocks take
// room), the block height and the half width the two-column rows use.
struct TTitleBlockFrame
{
    int32_t L = 0;
    int32_t W = 0;
    int32_t B = 0;
    int32_t H = 0;
    int32_t Half = 0;
};
// Position 1 to 4 among Count checked blocks; empty past Count.
TRect TitleBlockRect(int32_t position, int32_t count, const TTitleBlockFrame &frame);
// The height the blocks take from the plot: one row for one or two blocks,
// two for three or four.
int32_t TitleBlockRows(int32_t count);

class TPrintDlg : public QDialog
{
public:
    // The print area must keep this much width and height.
    static constexpr int32_t MinimumPlotMm = 10;
    static constexpr int32_t BlockHeightMm = 15;

    explicit TPrintDlg(QWidget *parent = nullptr);
    ~TPrintDlg() override;

    // Keeps the graph and shows the dialog; always false.
    bool Execute(TGraph &graph);
    // "Read": the stored margins into PrintUnits, Margins and the edits;
    // anything else writes them.
    void DefaultMargins(const QString &mode);
    // Prints the page on the printer; raises std::runtime_error when the
    // printer does not start.
    void PrintPage(QPrinter &printer);
    // The printer setup dialog, after reading the stored margins again.
    void PrinterSetup();
    // The checked title blocks in print order, read from their files.
    std::vector<std::unique_ptr<TPrintLogo>> CheckedBlocks();
    bool Borders() const;
    // False, with the error box, when the margins leave less than the
    // minimum plot area on the page.
    bool MarginsLeaveRoom(int32_t pageWidthMm, int32_t pageHeightMm);
    // The file the "Print" section lies in.
    QString PrintSettingsFile() const;
    TGraph *Graph() const { return graph_; }

    // Runs the print preview for the dialog; true when it printed.
    std::function<bool(TPrintDlg &)> RunPreview;
    double PrintUnits = 25.4;

    Ui::TPrintDlg *Controls() const { return ui_.get(); }
    bool Modified() const { return modified_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void ShowPrinter();
    QString PageSizeText() const;
    void ShowMargins();
    void MarginChanged(GraphValidates::TIntValidate &validate, int32_t &margin);
    void UnitsClick();
    void CopiesChanged();
    void OrientationClick();
    void PrintClick();
    void PreviewClick();
    void AskSaveBlock();
    void ReadEditedBlock();
    void ShowEditedBlock();
    void DrawSample();
    void BlockEdited();
    void LogoFontClick();
    void BrowseClick();
    void DeleteClick();
    void SaveClick();
    void CommentFontClick();
    void AlignCommentChange();
    std::unique_ptr<TPrintLogo> CommentBlock();
    void ReadLogoFlags();
    void WriteLogoFlags();
    QString ProjectFile() const;
    void SpreadButtons();

    std::unique_ptr<Ui::TPrintDlg> ui_;
    TGraph *graph_ = nullptr;
    std::unique_ptr<TPrintLogo> logo_;
    int shownLogoType_ = 0;
    bool modified_ = false;
    bool loading_ = false;
    std::unique_ptr<GraphValidates::TIntValidate> leftValidate_;
    std::unique_ptr<GraphValidates::TIntValidate> topValidate_;
    std::unique_ptr<GraphValidates::TIntValidate> bottomValidate_;
    std::unique_ptr<GraphValidates::TIntValidate> rightValidate_;
    std::unique_ptr<GraphValidates::TIntValidate> copiesValidate_;
};
