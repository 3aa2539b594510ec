// PreView: TPreView, the print preview: the page drawn at screen scale, its margins dragged with the mouse.
#pragma once

#include "graph/GraphTypes.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class TGraph;
class TMarginLine;
class TPrintDlg;
class TPreView;
namespace Ui {
class TPreView;
}

// The page image: shows the page and hands the mouse to the preview.
class TPreviewImage : public QWidget
{
public:
    explicit TPreviewImage(TPreView *preview, QWidget *parent);
    QImage Page;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TPreView *preview_;
};

class TPreView : public QDialog
{
public:
    enum TLineIndex { lnTop, lnBottom, lnLeft, lnRight };

    TPreView(TPrintDlg &printDialog, QWidget *parent = nullptr);
    ~TPreView() override;

    // Shows the page of the print dialog's graph; true when it printed.
    bool Execute(TGraph &graph);

    // The page's place and scale in the window's client area.
    void LayoutPage();
    // The page as PrintPage would print it.
    void DrawPage();
    double Scale() const { return scale_; }
    TRect PageRect() const { return pageRect_; }
    // The plot area of the last drawing, in image pixels.
    TRect PlotRect() const { return plotRect_; }
    TPreviewImage *Image1() const { return image_; }
    TMarginLine *Line(TLineIndex index) const { return lines_[size_t(index)].get(); }
    Ui::TPreView *Controls() const { return ui_.get(); }

    // The mouse on the page image, in its pixels.
    void ImageMouseMove(int x, int y);
    void ImageMouseDown(int x, int y);
    void ImageMouseUp(int x, int y);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Activate();
    void NewLines();
    void MarginsFromLines();
    void PrinterSetupClick();
    void PrintClick();

    std::unique_ptr<Ui::TPreView> ui_;
    TPrintDlg &dialog_;
    TPreviewImage *image_ = nullptr;
    TGraph *graph_ = nullptr;
    std::array<std::unique_ptr<TMarginLine>, 4> lines_;
    double scale_ = 1;
    double dpmmX_ = 0;
    double dpmmY_ = 0;
    TRect pageRect_;
    TRect plotRect_;
    bool dragging_ = false;
};
