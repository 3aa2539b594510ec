// PreView: TPreView, the print preview: the page drawn at screen scale, its margins dragged with the mouse.
#include "plot/PreView.h"

#include "ui_PreView.h"

#include "graph/Graph.h"
#include "graph/GraphUtils.h"
#include "plot/GraphFigs.h"
#include "plot/PrintDlg.h"
#include "plot/PrintLogo.h"
#include "platform/CommonDialogs.h"
#include "platform/Cursors.h"
#include "platform/HandlerEdge.h"
#include "platform/ModalResult.h"
#include "platform/PainterCanvas.h"
#include "platform/PrintOrPdf.h"
#include "platform/RunModal.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Cursor id shown while the mouse is over the plot area, where a press drags all four margin lines
// together.
constexpr int PlotCursor = 101;
// Upper bound, in millimetres, that dragged margins are clamped to; it matches the 0 to 1000 range
// of the print dialog's margin edits.
constexpr int32_t MaxMarginMm = 1000;

// Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t Round(double x)
{
    return int32_t(std::lround(x));
}

} // namespace

// Mouse tracking lets moves with no button held reach ImageMouseMove, so the cursor can change
// over a margin line.
TPreviewImage::TPreviewImage(TPreView *preview, QWidget *parent) : QWidget(parent), preview_(preview)
{
    setObjectName(QStringLiteral("Image1"));
    setMouseTracking(true);
}

// Page is drawn unscaled at the origin; LayoutPage sizes this widget to match it, so widget pixels
// are page-image pixels.
void TPreviewImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Page);
}

void TPreviewImage::mouseMoveEvent(QMouseEvent *event)
{
    RunHandler([&] { preview_->ImageMouseMove(event->position().toPoint().x(), event->position().toPoint().y()); });
}

void TPreviewImage::mousePressEvent(QMouseEvent *event)
{
    // Only the left button starts or ends a drag.
    if (event->button() == Qt::LeftButton)
        RunHandler([&] { preview_->ImageMouseDown(event->position().toPoint().x(), event->position().toPoint().y()); });
}

void TPreviewImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        RunHandler([&] { preview_->ImageMouseUp(event->position().toPoint().x(), event->position().toPoint().y()); });
}

// The page image is a child of Panel2, so LayoutPage places it in Panel2's coordinates and Qt's
// parent owns it.
TPreView::TPreView(TPrintDlg &printDialog, QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TPreView>()), dialog_(printDialog)
{
    ui_->setupUi(this);
    image_ = new TPreviewImage(this, ui_->Panel2);
    auto &c = *ui_;
    // Its help context is 1024; the button has no action of its own.
    c.HelpBtn->setProperty("HelpContext", 1024);
    connect(c.btnMargins, &QPushButton::clicked, this, Guarded([this] { PrinterSetupClick(); }));
    connect(c.btnPrint, &QPushButton::clicked, this, Guarded([this] { PrintClick(); }));
    connect(c.btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TPreView::~TPreView() = default;

// Margins are read before anything is shown, and that read can throw. The result is true only when
// the dialog ended with mrOk, which PrintClick sets after printing. PrepareLayout runs before the
// image swap is undone at return.
bool TPreView::Execute(TGraph &graph)
{
    dialog_.DefaultMargins(QStringLiteral("Read"));
    graph_ = &graph;
    setWindowState(windowState() | Qt::WindowMaximized);
    // The graph's own image comes back however the preview ends.
    TImageSwap swap(graph, &image_->Page);
    const bool printed = RunModal(*this) == mrOk;
    graph_->PrepareLayout();
    return printed;
}

void TPreView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    RunHandler([this] { Activate(); });
}

// Activation after another window, such as printer setup, lays out and redraws the page again;
// Activate does nothing until Execute has set the graph.
bool TPreView::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && isVisible())
        RunHandler([this] { Activate(); });
    return handled;
}

// Order matters: LayoutPage makes a fresh blank Page, the lines must exist before DrawPage sets
// their positions, and DrawPage paints the new image.
void TPreView::Activate()
{
    if (!graph_)
        return;
    LayoutPage();
    NewLines();
    DrawPage();
    image_->update();
}

// Each activation frees the lines of the one before.
void TPreView::NewLines()
{
    // Horizontal lines mark the top and bottom margins; vertical lines mark the left and right
    // ones.
    lines_[lnTop] = std::make_unique<THorLine>(graph_);
    lines_[lnBottom] = std::make_unique<THorLine>(graph_);
    lines_[lnLeft] = std::make_unique<TVertLine>(graph_);
    lines_[lnRight] = std::make_unique<TVertLine>(graph_);
}

void TPreView::LayoutPage()
{
    const QRect client = ui_->Panel2->rect();
    const QSize page = PrinterPageDots(ProgramPrinter());
    const int cw = std::max(1, client.width());
    const int ch = std::max(1, client.height());
    // The larger of the two printer-dots-per-screen-pixel ratios, plus 7%, so the page fits both
    // ways. Example: a 4960 x 7016 dot page in an 800 x 600 panel gives 6.2 and 11.69, so d =
    // 12.51 and the page is 396 x 561 pixels.
    const double d = std::max(double(page.width()) / cw, double(page.height()) / ch) * 1.07;
    // A zero page size gives d = 0, and scale_ then falls back to 1.
    scale_ = d > 0 ? 1 / d : 1;
    const int32_t w = Round(page.width() / d);
    const int32_t h = Round(page.height() / d);
    // The page is centred across the panel and set 5 pixels below its top.
    pageRect_ = TRect{(client.left() + client.right() - w) / 2, client.top() + 5,
                      (client.left() + client.right() + w) / 2, client.top() + 5 + h};
    const QSize size(std::max(1, pageRect_.Right - pageRect_.Left), std::max(1, pageRect_.Bottom - pageRect_.Top));
    // Painting open on the graph's image canvas is ended before Page is replaced by a new image.
    if (graph_ && graph_->ImageCanvas)
        graph_->ImageCanvas->EndPaint();
    image_->Page = QImage(size, QImage::Format_RGB32);
    image_->Page.fill(Qt::white);
    // Mouse coordinates on the image are therefore page-image pixels, which is what the margin
    // lines and plotRect_ use.
    image_->setGeometry(pageRect_.Left, pageRect_.Top, size.width(), size.height());
}

void TPreView::DrawPage()
{
    // An empty print settings name is given the graph's own settings file, as PrintPage does.
    TGraph &graph = *graph_;
    if (graph.PrintIniFileName.isEmpty())
        graph.PrintIniFileName = graph.IniFileName;
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    // Whatever way drawing ends, even by an exception, this clears PreviewDrawing, ends painting
    // and restores the cursor.
    struct Restore
    {
        TGraph &graph;
        ~Restore()
        {
            PreviewDrawing = false;
            if (graph.ImageCanvas)
                graph.ImageCanvas->EndPaint();
            Cursors::SetScreenCursor(0);
        }
    } restore{graph};

    const QPrinter &printer = ProgramPrinter();
    const QSize page = PrinterPageDots(printer);
    const TPrintMargins m = PrintMargins();
    TCanvas &canvas = *graph.ImageCanvas;
    // With borders off the outline is still drawn, but in white on the white page.
    const TColor pen = dialog_.Borders() ? clBlack : clWhite;
    canvas.SetPen(TCanvasPen{pen, psSolid, 1, pmCopy});
    canvas.SetBrush(TCanvasBrush{clWhite, bsSolid});
    canvas.Rectangle(0, 0, image_->Page.width(), image_->Page.height());

    // Dots per millimetre from the printer's logical dpi, at 25.4 mm per inch; 600 dpi gives
    // 23.62.
    dpmmX_ = printer.logicalDpiX() / 25.4;
    dpmmY_ = printer.logicalDpiY() / 25.4;
    const int32_t hp = Round(dpmmY_ * TPrintDlg::BlockHeightMm * scale_);
    std::vector<std::unique_ptr<TPrintLogo>> blocks = dialog_.CheckedBlocks();
    const int32_t count = int32_t(blocks.size());
    // Margins are rounded to printer dots first and then scaled, as PrintPage rounds them to dots.
    // Example: a 20 mm bottom margin is 472 dots, and (7016 - 472) x 0.0799 gives about 523.
    int32_t bp = Round((page.height() - Round(m.Bottom * dpmmY_)) * scale_);
    const int32_t wp = Round((page.width() - Round(m.Left * dpmmX_) - Round(m.Right * dpmmX_)) * scale_);
    const int32_t lp = Round(Round(m.Left * dpmmX_) * scale_);
    const int32_t rp = Round(Round(m.Right * dpmmX_) * scale_);
    const int32_t tp = Round(scale_ * m.Top * dpmmY_);
    // These positions are what MarginsFromLines turns back into millimetres after a drag.
    Line(lnTop)->Position = tp;
    Line(lnBottom)->Position = bp;
    Line(lnLeft)->Position = lp;
    Line(lnRight)->Position = lp + wp;
    canvas.SetBrushStyle(bsClear);
    canvas.Rectangle(lp, tp, lp + wp, bp);
    // The area inside the margins, title blocks included; a press inside it drags all lines at
    // once.
    plotRect_ = TRect{lp, tp, lp + wp, bp};

    PreviewDrawing = true;
    // Half is half the scaled page width less both side margins.
    const TTitleBlockFrame frame{lp, wp, bp, hp, (Round(page.width() * scale_) - lp - rp) / 2};
    for (int32_t i = 0; i < count; ++i) {
        TPrintLogo &block = *blocks[size_t(i)];
        // Each drawing gets fresh blocks from CheckedBlocks, so this scaling never builds up; the
        // size is kept at least 1.
        block.Font.Size = std::max(1, Round(block.Font.Size * scale_ * 3));
        block.Rect = TitleBlockRect(i + 1, count, frame);
        block.Canvas = &canvas;
        block.Draw();
    }
    // The graph ends above the zero, one or two rows of title blocks.
    bp -= TitleBlockRows(count) * hp;
    graph.CanvasRect = TRect{Round(m.Left * scale_ * dpmmX_), tp, Round(scale_ * (page.width() - dpmmX_ * m.Right)), bp};
    graph.Draw();
    PreviewDrawing = false;
    // The margin frame is drawn again after the graph, with a clear brush, so the graph cannot
    // cover it.
    TCanvas &after = *graph.ImageCanvas;
    after.SetPen(TCanvasPen{pen, psSolid, 1, pmCopy});
    after.SetBrushStyle(bsClear);
    after.Rectangle(lp, tp, lp + wp, bp);
}

void TPreView::ImageMouseMove(int x, int y)
{
    // While the graph is printing, only the hourglass is shown and nothing is dragged.
    if (graph_ && graph_->Printing()) {
        image_->setCursor(Cursors::CursorFor(Cursors::crHourGlass));
        return;
    }
    // During a drag every line gets the move, and the image is repainted at once.
    if (dragging_) {
        for (auto &line : lines_)
            line->MouseMove(x, y);
        graph_->ImageCanvas->EndPaint();
        image_->update();
        return;
    }
    // No lines exist before the first activation.
    if (!lines_[lnTop])
        return;
    const bool top = Line(lnTop)->HitTest(x, y), bottom = Line(lnBottom)->HitTest(x, y);
    const bool left = Line(lnLeft)->HitTest(x, y), right = Line(lnRight)->HitTest(x, y);
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Two lines hit at once mean a corner: top-left or bottom-right gives the diagonal from
    // top-left, and the other two corners give the opposite one.
    if ((top && left) || (bottom && right))
        shape = Qt::SizeFDiagCursor;
    else if ((top && right) || (bottom && left))
        shape = Qt::SizeBDiagCursor;
    else if (top || bottom)
        shape = Qt::SizeVerCursor;
    else if (left || right)
        shape = Qt::SizeHorCursor;
    else if (x > plotRect_.Left && x < plotRect_.Right && y > plotRect_.Top && y < plotRect_.Bottom) {
        image_->setCursor(Cursors::CursorFor(PlotCursor));
        return;
    }
    image_->setCursor(QCursor(shape));
}

void TPreView::ImageMouseDown(int x, int y)
{
    if (!lines_[lnTop])
        return;
    bool hit = false;
    // A press at a corner can grab two lines.
    for (auto &line : lines_)
        if (line->MouseDown(x, y)) {
            line->DrawLine();
            hit = true;
        }
    // A press inside the plot area that hits no line starts all four lines dragging together,
    // which moves the whole area.
    if (!hit && x > plotRect_.Left && x < plotRect_.Right && y > plotRect_.Top && y < plotRect_.Bottom) {
        for (auto &line : lines_) {
            line->StartDrag(x, y);
            line->DrawLine();
        }
    }
    // Set even when nothing was hit; the release then only lays out and redraws the page again.
    dragging_ = true;
    graph_->ImageCanvas->EndPaint();
    image_->update();
}

void TPreView::ImageMouseUp(int x, int y)
{
    if (!dragging_)
        return;
    // Indexed by TLineIndex. Each flag is read before that line's MouseUp, so the checks below see
    // the drag as it was.
    bool grabbed[4];
    for (size_t i = 0; i < lines_.size(); ++i) {
        grabbed[i] = lines_[i]->Grabbed;
        lines_[i]->MouseUp(x, y);
    }
    dragging_ = false;
    // Margins change only if some line was dragged.
    if (grabbed[lnTop] || grabbed[lnBottom] || grabbed[lnLeft] || grabbed[lnRight]) {
        MarginsFromLines();
        // The page returns to a plot area that keeps its minimum size.
        TPrintMargins &m = PrintMargins();
        const QSize pageMm = PrinterPageMm(ProgramPrinter());
        // Title block rows, in millimetres.
        const int32_t rows = TitleBlockRows(int32_t(dialog_.CheckedBlocks().size())) * TPrintDlg::BlockHeightMm;
        for (int32_t *margin : {&m.Left, &m.Right, &m.Top, &m.Bottom})
            *margin = std::clamp(*margin, 0, MaxMarginMm);
        const int32_t widthLeft = pageMm.width() - TPrintDlg::MinimumPlotMm;
        // When the side margins leave less than the minimum plot width, the margin on the dragged
        // side gives way: the right one if only the right line moved, otherwise the left. Example:
        // with 150 mm to spare, Left 100 and Right 80 after a right drag give Right 50.
        if (m.Left + m.Right > widthLeft) {
            int32_t &moved = grabbed[lnRight] && !grabbed[lnLeft] ? m.Right : m.Left;
            // Kept at 0 or more, so when the other margin alone is too large the sum can still
            // exceed the room.
            moved = std::max(0, widthLeft - (&moved == &m.Left ? m.Right : m.Left));
        }
        const int32_t heightLeft = pageMm.height() - TPrintDlg::MinimumPlotMm - rows;
        if (m.Top + m.Bottom > heightLeft) {
            int32_t &moved = grabbed[lnBottom] && !grabbed[lnTop] ? m.Bottom : m.Top;
            moved = std::max(0, heightLeft - (&moved == &m.Top ? m.Bottom : m.Top));
        }
    }
    // Always redrawn, so the lines snap to the margins as whole millimetres.
    LayoutPage();
    DrawPage();
    image_->update();
}

void TPreView::MarginsFromLines()
{
    // Image pixels per millimetre. These are zero until DrawPage has set the dpi values, and the
    // margins are then left as they are.
    const double px = scale_ * dpmmX_;
    const double py = scale_ * dpmmY_;
    if (px <= 0 || py <= 0)
        return;
    TPrintMargins &m = PrintMargins();
    m.Left = Round(Line(lnLeft)->Position / px);
    m.Top = Round(Line(lnTop)->Position / py);
    m.Right = Round((image_->Page.width() - Line(lnRight)->Position) / px);
    m.Bottom = Round((image_->Page.height() - Line(lnBottom)->Position) / py);
}

// A new printer or paper size can change the page, so margins are read again and the page laid out
// again.
void TPreView::PrinterSetupClick()
{
    dialog_.PrinterSetup();
    dialog_.DefaultMargins(QStringLiteral("Read"));
    Activate();
}

void TPreView::PrintClick()
{
    const QSize pageMm = PrinterPageMm(ProgramPrinter());
    // A page with no room for the plot is refused before anything is written.
    if (!dialog_.MarginsLeaveRoom(pageMm.width(), pageMm.height()))
        return;
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    struct Restore
    {
        ~Restore() { Cursors::SetScreenCursor(0); }
    } restore;
    // The margins as dragged are saved before printing.
    dialog_.DefaultMargins(QStringLiteral("Write"));
    // Only a successful print closes the preview with mrOk, so Execute returns true.
    if (PrintOrPdf(this, [this](QPrinter &printer) { dialog_.PrintPage(printer); },
                   QStringLiteral("Can not create file ")))
        done(mrOk);
}
