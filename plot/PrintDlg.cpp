// PrintDlg: TPrintDlg, the dialog that prints one graph on a page with margins, a frame and up to four title blocks.
#include "plot/PrintDlg.h"

#include "ui_PrintDlg.h"

#include "graph/Graph.h"
#include "graph/GraphUtils.h"
#include "graph/GraphValidates.h"
#include "plot/PrintLogo.h"
#include "platform/ClickControls.h"
#include "platform/CommonDialogs.h"
#include "platform/Cursors.h"
#include "platform/FailedSave.h"
#include "platform/FileDialogs.h"
#include "platform/HandlerEdge.h"
#include "platform/IniFile.h"
#include "platform/MessageDlg.h"
#include "platform/NumberText.h"
#include "platform/PainterCanvas.h"
#include "platform/PrintOrPdf.h"
#include "platform/RunModal.h"
#include "platform/UpDown.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <stdexcept>

using GraphValidates::TIntValidate;

namespace {

// Settings section that holds the four title block flags.
const QString LogoSection = QStringLiteral("LOGO");

int32_t RoundHalfEven(double x)
{
    return int32_t(std::nearbyint(x));
}

} // namespace

// Whole sheet in device pixels at the printer's resolution, margins included.
QSize PrinterPageDots(const QPrinter &printer)
{
    return printer.pageLayout().fullRectPixels(printer.resolution()).size();
}

// Truncates toward zero: the 215.9 mm width of US Letter gives 215.
QSize PrinterPageMm(const QPrinter &printer)
{
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    return QSize(int(mm.width()), int(mm.height()));
}

// One set of margins in millimetres, made on first call and shared by the print dialog and the
// preview; the margin edits keep pointers into it.
TPrintMargins &PrintMargins()
{
    static TPrintMargins margins;
    return margins;
}

// 0 blocks give 0 rows, 1 or 2 give one row, and more give two.
int32_t TitleBlockRows(int32_t count)
{
    return count <= 0 ? 0 : count <= 2 ? 1 : 2;
}

// Blocks fill the bottom row first, left half then right half; a lone block, and the third of
// three, take the whole width. Example: L=10, W=200, Half=100, B=500, H=40, block 3 of 3 gives
// {10, 420, 210, 460}. Positions outside 1 to count, or more than four blocks, give an empty
// rectangle.
TRect TitleBlockRect(int32_t position, int32_t count, const TTitleBlockFrame &f)
{
    if (position < 1 || position > count || count > 4)
        return TRect{};
    if (count == 1)
        return TRect{f.L, f.B - f.H, f.L + f.W, f.B};
    switch (position) {
    case 1: return TRect{f.L, f.B - f.H, f.L + f.Half, f.B};
    case 2: return TRect{f.L + f.Half, f.B - f.H, f.L + f.W, f.B};
    case 3:
        if (count == 3)
            return TRect{f.L, f.B - 2 * f.H, f.L + f.W, f.B - f.H};
        return TRect{f.L, f.B - 2 * f.H, f.L + f.Half, f.B - f.H};
    default: return TRect{f.L + f.Half, f.B - 2 * f.H, f.L + f.W, f.B - f.H};
    }
}

TPrintDlg::TPrintDlg(QWidget *parent) : QDialog(parent), ui_(std::make_unique<Ui::TPrintDlg>())
{
    // Handlers fired while the initial values are set see loading_ and do nothing.
    loading_ = true;
    ui_->setupUi(this);
    auto &c = *ui_;
    modified_ = false;
    c.rgUnits->setItems({QStringLiteral("mm"), QStringLiteral("inches")});
    c.rgUnits->setItemIndex(0);
    c.rgOrientation->setItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    c.rgOrientation->setItemIndex(0);
    c.cbLogoType->addItems({QStringLiteral("Company Logo"), QStringLiteral("Project Title")});
    c.cbLogoType->setCurrentIndex(0);
    c.bbSave->hide();
    leftValidate_ = std::make_unique<TIntValidate>(0, 1000, c.edLeft, this, QStringLiteral("Left Margin"));
    topValidate_ = std::make_unique<TIntValidate>(0, 1000, c.edTop, this, QStringLiteral("Top Margin"));
    bottomValidate_ = std::make_unique<TIntValidate>(0, 1000, c.edBottom, this, QStringLiteral("Bottom Margin"));
    rightValidate_ = std::make_unique<TIntValidate>(0, 1000, c.edRight, this, QStringLiteral("Right Margin"));
    copiesValidate_ = std::make_unique<TIntValidate>(1, 1000, c.edNCopies, this, QStringLiteral("The number of copies"));
    for (TUpDown *ud : {c.udLeft, c.udRight, c.udTop, c.udBottom}) {
        ud->setMin(0);
        ud->setMax(1000);
    }
    c.udLeft->setAssociate(c.edLeft);
    c.udRight->setAssociate(c.edRight);
    c.udTop->setAssociate(c.edTop);
    c.udBottom->setAssociate(c.edBottom);
    c.udNCopies->setMin(1);
    c.udNCopies->setMax(1000);
    c.udNCopies->setAssociate(c.edNCopies);
    c.udNCopies->setPosition(1);

    TPrintMargins &m = PrintMargins();
    const struct
    {
        QLineEdit *edit;
        TUpDown *upDown;
        TIntValidate *validate;
        int32_t *margin;
    } margins[] = {{c.edLeft, c.udLeft, leftValidate_.get(), &m.Left},
                   {c.edRight, c.udRight, rightValidate_.get(), &m.Right},
                   {c.edTop, c.udTop, topValidate_.get(), &m.Top},
                   {c.edBottom, c.udBottom, bottomValidate_.get(), &m.Bottom}};
    // Each lambda copies its entry, whose pointers stay valid because the widgets and the static
    // margins outlive the connection.
    for (const auto &e : margins) {
        connect(e.edit, &QLineEdit::textChanged, this, Guarded([this, e] { MarginChanged(*e.validate, *e.margin); }));
        // A step starts from the text as it stands, which also sets the margin.
        connect(e.upDown, &TUpDown::Changing, this, Guarded([this, e] {
                    e.upDown->setPosition(NumberText::textToInt(e.edit->text(), e.upDown->Position()));
                    MarginChanged(*e.validate, *e.margin);
                }));
    }
    connect(c.edNCopies, &QLineEdit::textChanged, this, Guarded([this] { CopiesChanged(); }));
    connect(c.udNCopies, &TUpDown::Changing, this, [this] {
        ui_->udNCopies->setPosition(NumberText::textToInt(ui_->edNCopies->text(), ui_->udNCopies->Position()));
    });
    connect(c.rgUnits, &TRadioGroup::Click, this, Guarded([this] { UnitsClick(); }));
    connect(c.rgOrientation, &TRadioGroup::Click, this, Guarded([this] { OrientationClick(); }));
    connect(c.prsetup, &QPushButton::clicked, this, Guarded([this] { PrinterSetup(); }));
    connect(c.bbPrint, &QPushButton::clicked, this, Guarded([this] { PrintClick(); }));
    connect(c.bbPreview, &QPushButton::clicked, this, Guarded([this] { PreviewClick(); }));
    connect(c.bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(c.bbSave, &QPushButton::clicked, this, Guarded([this] { SaveClick(); }));
    // The Save button is shown only on the second tab, and the buttons are spread out again.
    connect(c.pcPrint, &QTabWidget::currentChanged, this, [this](int index) {
        ui_->bbSave->setVisible(index == 1);
        SpreadButtons();
    });
    // Text set by ShowEditedBlock arrives under loading_, so showing a block does not mark it
    // modified.
    connect(c.Memo, &QPlainTextEdit::textChanged, this, Guarded([this] {
                if (!logo_ || loading_)
                    return;
                logo_->Lines = ui_->Memo->toPlainText().split(QLatin1Char('\n'));
                BlockEdited();
            }));
    connect(c.cbJustify, &QComboBox::currentIndexChanged, this, Guarded([this](int index) {
                // An index of -1 comes from a cleared combo box.
                if (!logo_ || loading_ || index < 0)
                    return;
                logo_->Justify = index;
                BlockEdited();
            }));
    connect(c.btFont, &QPushButton::clicked, this, Guarded([this] { LogoFontClick(); }));
    connect(c.Button2, &QPushButton::clicked, this, Guarded([this] { BrowseClick(); }));
    connect(c.bbDelete, &QPushButton::clicked, this, Guarded([this] { DeleteClick(); }));
    connect(c.cbLogoType, &QComboBox::currentIndexChanged, this, Guarded([this](int index) {
                // Choosing the type already shown does nothing; otherwise unsaved edits are
                // offered for saving before the other block replaces them.
                if (loading_ || index < 0 || index == shownLogoType_)
                    return;
                AskSaveBlock();
                ReadEditedBlock();
            }));
    connect(c.btCommentFont, &QPushButton::clicked, this, Guarded([this] { CommentFontClick(); }));
    connect(c.cbAlignComment, &QComboBox::currentIndexChanged, this, Guarded([this] { AlignCommentChange(); }));
    loading_ = false;
}

TPrintDlg::~TPrintDlg() = default;

void TPrintDlg::SpreadButtons()
{
    auto &c = *ui_;
    std::vector<QWidget *> buttons;
    // isVisible is still false before the dialog is shown, so the tab index is also checked.
    if (c.bbSave->isVisible() || (c.pcPrint->currentIndex() == 1))
        buttons.push_back(c.bbSave);
    for (QWidget *b : {static_cast<QWidget *>(c.bbPreview), static_cast<QWidget *>(c.bbCancel),
                       static_cast<QWidget *>(c.bbPrint)})
        buttons.push_back(b);
    for (QWidget *b : buttons)
        b->adjustSize();
    CenterButtonsInPanel(c.Panel1, buttons.data(), int(buttons.size()) - 1);
}

void TPrintDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    SpreadButtons();
}

bool TPrintDlg::Execute(TGraph &graph)
{
    graph_ = &graph;
    const bool landscape = ProgramPrinter().pageLayout().orientation() == QPageLayout::Landscape;
    loading_ = true;
    // Set under loading_ so OrientationClick does not write the value back to the printer.
    ui_->rgOrientation->setItemIndex(landscape ? 1 : 0);
    loading_ = false;
    // A stored setting that does not read ends the command with its box.
    FormShow();
    RunModal(*this);
    // Always false; the caller cannot tell whether anything printed.
    return false;
}

void TPrintDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    SpreadButtons();
}

QString TPrintDlg::PrintSettingsFile() const
{
    return graph_ ? graph_->IniFileName : DefaultPrintSettingsFile();
}

QString TPrintDlg::ProjectFile() const
{
    if (!graph_)
        return DefaultPrintSettingsFile();
    // An empty print settings name falls back to the graph's settings file.
    return graph_->PrintIniFileName.isEmpty() ? graph_->IniFileName : graph_->PrintIniFileName;
}

void TPrintDlg::DefaultMargins(const QString &mode)
{
    const bool wasLoading = loading_;
    // Held while margins are shown, so the edits' change handlers do not convert them back. An
    // exception restores the flag before passing on; otherwise the dialog would go on ignoring
    // edits.
    loading_ = true;
    if (mode == QLatin1String("Read")) {
        try {
            const TPrintSettings settings = ReadPrintSettings(PrintSettingsFile());
            PrintUnits = settings.PrintUnits;
            PrintMargins() = settings.Margins;
        } catch (...) {
            loading_ = wasLoading;
            throw;
        }
        ShowMargins();
    } else {
        WritePrintSettings(PrintSettingsFile(), TPrintSettings{PrintUnits, PrintMargins()});
    }
    loading_ = wasLoading;
}

void TPrintDlg::ShowMargins()
{
    const bool wasLoading = loading_;
    loading_ = true;
    const TPrintMargins &m = PrintMargins();
    // Millimetres are shown as they are; otherwise as tenths of an inch. Example: 25 mm / 2.54 =
    // 9.84, shown as 10.
    auto shown = [this](int32_t mm) { return PrintUnits >= 10 ? mm : RoundHalfEven(mm / 2.54); };
    auto &c = *ui_;
    c.udLeft->setPosition(shown(m.Left));
    c.udRight->setPosition(shown(m.Right));
    c.udTop->setPosition(shown(m.Top));
    c.udBottom->setPosition(shown(m.Bottom));
    c.edLeft->setText(QString::number(shown(m.Left)));
    c.edRight->setText(QString::number(shown(m.Right)));
    c.edTop->setText(QString::number(shown(m.Top)));
    c.edBottom->setText(QString::number(shown(m.Bottom)));
    loading_ = wasLoading;
}

void TPrintDlg::FormShow()
{
    auto &c = *ui_;
    DefaultMargins(QStringLiteral("Read"));
    ReadLogoFlags();
    {
        // A temporary block read from the comment memo; it is freed at the closing brace.
        std::unique_ptr<TPrintLogo> comment = CommentBlock();
        loading_ = true;
        c.cbAlignComment->setCurrentIndex(comment->Justify >= 0 && comment->Justify <= 2 ? comment->Justify : 0);
    }
    loading_ = true;
    // PrintUnits is units per inch: 25.4 means millimetres and 1 means inches.
    const bool mm = PrintUnits > 10;
    c.Label12->setText(mm ? QStringLiteral("(mm)") : QStringLiteral("(inch/10)"));
    c.rgUnits->setItemIndex(mm ? 0 : 1);
    ShowPrinter();
    // The edited block is read only on the first showing, so edits in progress survive a later
    // call.
    if (!logo_)
        ReadEditedBlock();
    modified_ = false;
    c.bbSave->setVisible(c.pcPrint->currentIndex() == 1);
    loading_ = false;
}

void TPrintDlg::ShowPrinter()
{
    // With no printer installed, output goes to a PDF file.
    const bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
    ui_->Label7->setText(noPrinter ? QStringLiteral("PDF file") : ProgramPrinter().printerName());
    ui_->Label8->setText(PageSizeText());
}

QString TPrintDlg::PageSizeText() const
{
    const QPrinter &printer = ProgramPrinter();
    const QSize page = PrinterPageDots(printer);
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    // A zero dpi would divide by zero.
    if (dpiX <= 0 || dpiY <= 0)
        return QStringLiteral("0 * 0") + (PrintUnits > 10 ? QStringLiteral("  mm") : QStringLiteral(" inch"));
    // Inches times units per inch. Example: 4960 dots at 600 dpi times 25.4 gives 209.97, shown as
    // 210.
    const double width = double(page.width()) / dpiX * PrintUnits;
    const double height = double(page.height()) / dpiY * PrintUnits;
    const bool mm = PrintUnits > 10;
    // US Letter in inches: 8.5 rounds half-even to 8, so the text reads "8 1/2 * 11 inch".
    if (!mm && width > 8 && width < 9)
        return QString::number(RoundHalfEven(width)) + QStringLiteral(" 1/2 * ") +
               QString::number(RoundHalfEven(height)) + QStringLiteral(" inch");
    return QString::number(RoundHalfEven(width)) + QStringLiteral(" * ") + QString::number(RoundHalfEven(height)) +
           (mm ? QStringLiteral("  mm") : QStringLiteral(" inch"));
}

void TPrintDlg::MarginChanged(TIntValidate &validate, int32_t &margin)
{
    // Edits made by ShowMargins and UnitsClick come in under loading_ and do not change the stored
    // margins.
    if (loading_)
        return;
    validate.CheckChars();
    if (!validate.ValidateSilent())
        return;
    // Tenths of an inch become millimetres: 10 x 2.54 = 25.4, stored as 25.
    margin = PrintUnits > 10 ? validate.Value : RoundHalfEven(validate.Value * 2.54);
}

void TPrintDlg::CopiesChanged()
{
    if (loading_)
        return;
    copiesValidate_->CheckChars();
    if (copiesValidate_->ValidateSilent())
        ProgramPrinter().setCopyCount(copiesValidate_->Value);
}

void TPrintDlg::OrientationClick()
{
    if (loading_)
        return;
    ProgramPrinter().setPageOrientation(ui_->rgOrientation->ItemIndex() == 1 ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait);
    ShowPrinter();
}

void TPrintDlg::UnitsClick()
{
    auto &c = *ui_;
    const bool toInches = c.rgUnits->ItemIndex() == 1;
    // Nothing to do when the requested units are already in use.
    if (toInches == (PrintUnits <= 10))
        return;
    loading_ = true;
    for (QLineEdit *edit : {c.edLeft, c.edRight, c.edTop, c.edBottom}) {
        const int32_t value = NumberText::textToInt(edit->text(), 0);
        // Only the shown text is converted; the stored millimetre margins are untouched because
        // loading_ blocks MarginChanged. Example: 25 mm gives 9.84, shown as 10, and 10 tenths of
        // an inch give 25.4, shown as 25.
        edit->setText(QString::number(toInches ? RoundHalfEven(value * 10 / 25.4) : RoundHalfEven(value * 0.1 * 25.4)));
    }
    if (toInches) {
        PrintUnits = 1;
        c.Label12->setText(QStringLiteral("(decimal inchs)"));
    } else {
        PrintUnits = 25.4;
        c.Label12->setText(QStringLiteral("(mm)"));
    }
    c.Label8->setText(PageSizeText());
    loading_ = false;
    update();
}

void TPrintDlg::PrinterSetup()
{
    // This read can throw, which ends the command before the setup box opens.
    DefaultMargins(QStringLiteral("Read"));
    TPrinterSetupDialog dialog;
    dialog.Execute(this);
    loading_ = true;
    const bool landscape = ProgramPrinter().pageLayout().orientation() == QPageLayout::Landscape;
    // The orientation radio follows the printer under loading_, so the printer is not set again.
    ui_->rgOrientation->setItemIndex(landscape ? 1 : 0);
    loading_ = false;
    ShowPrinter();
}

bool TPrintDlg::Borders() const
{
    return ui_->chBorders->isChecked();
}

std::unique_ptr<TPrintLogo> TPrintDlg::CommentBlock()
{
    // An empty memo gives no lines, where splitting would give one empty line.
    const QStringList lines = ui_->Memo1->toPlainText().isEmpty()
                                  ? QStringList()
                                  : ui_->Memo1->toPlainText().split(QLatin1Char('\n'));
    // Built afresh on every call; the caller owns it.
    return std::unique_ptr<TPrintLogo>(TPrintLogo::CreateFromMemo(graph_, lines, ProjectFile()));
}

std::vector<std::unique_ptr<TPrintLogo>> TPrintDlg::CheckedBlocks()
{
    auto &c = *ui_;
    const QString iniFile = graph_ ? graph_->IniFileName : QString();
    std::vector<std::unique_ptr<TPrintLogo>> blocks;
    // The order here sets each block's place: the first checked block goes bottom left, as
    // TitleBlockRect lays them out.
    if (c.chProgram->isChecked())
        blocks.push_back(std::make_unique<TPrintLogo>(graph_, SystemLogoSection, iniFile));
    if (c.chOwner->isChecked())
        blocks.push_back(std::make_unique<TPrintLogo>(graph_, OwnerLogoSection, iniFile));
    if (c.chProject->isChecked())
        blocks.push_back(std::make_unique<TPrintLogo>(graph_, ProjectLogoSection, ProjectFile()));
    if (c.chComment->isChecked())
        blocks.push_back(CommentBlock());
    for (auto &block : blocks)
        block->Borders = Borders();
    return blocks;
}

bool TPrintDlg::MarginsLeaveRoom(int32_t pageWidthMm, int32_t pageHeightMm)
{
    const TPrintMargins &m = PrintMargins();
    auto &c = *ui_;
    // Counts the same checkboxes as CheckedBlocks without building the blocks.
    const int32_t count = int32_t(c.chProgram->isChecked()) + int32_t(c.chOwner->isChecked()) +
                          int32_t(c.chProject->isChecked()) + int32_t(c.chComment->isChecked());
    const int32_t width = pageWidthMm - m.Left - m.Right;
    // Room left after the margins and the title block rows must reach the minimum plot size both
    // ways.
    const int32_t height = pageHeightMm - m.Top - m.Bottom - TitleBlockRows(count) * BlockHeightMm;
    if (width >= MinimumPlotMm && height >= MinimumPlotMm)
        return true;
    MessageDlg(QStringLiteral("Margins leave no room for the plot"), mtError, {mbOK});
    return false;
}

void TPrintDlg::PrintPage(QPrinter &printer)
{
    // Nothing is drawn without a graph.
    if (!graph_)
        return;
    TGraph &graph = *graph_;
    if (graph.PrintIniFileName.isEmpty())
        graph.PrintIniFileName = graph.IniFileName;
    // The page is laid out here on the whole sheet, the dialog's margins
    // included. The printer may be the program's own, which the chart
    // windows print on within its margins: it is handed back as it came,
    // after the document has ended.
    struct FullPageBack
    {
        QPrinter &printer;
        bool fullPage;
        ~FullPageBack() { printer.setFullPage(fullPage); }
    } fullPageBack{printer, printer.fullPage()};
    // The full page puts the origin at the paper's corner, which is where the margins are measured
    // from.
    printer.setFullPage(true);
    const QSize page = PrinterPageDots(printer);
    const double dpmmX = printer.logicalDpiX() / 25.4;
    const double dpmmY = printer.logicalDpiY() / 25.4;
    const TPrintMargins m = PrintMargins();
    std::vector<std::unique_ptr<TPrintLogo>> blocks = CheckedBlocks();
    const int32_t count = int32_t(blocks.size());

    TPainterCanvas canvas(&printer);
    // A painter that cannot be opened on the printer aborts printing.
    if (!canvas.Painter())
        throw std::runtime_error("Printing failed");
    const bool grayscale = printer.colorMode() == QPrinter::GrayScale;
    // In every case the document is ended, after the graph has stopped
    // printing on it.
    struct DocumentEnd
    {
        TPainterCanvas &canvas;
        ~DocumentEnd() { canvas.EndPaint(); }
    } documentEnd{canvas};
    // Objects are destroyed in reverse order of declaration: this one ends the graph's printing
    // first, then the document is ended, then full-page mode is put back.
    const TPrinting printing(graph, canvas);
    SetPrinterColorCount(grayscale ? 2 : 256);

    TTitleBlockFrame frame;
    // Everything below is in printer dots. Example: at 600 dpi a 20 mm left margin is 472 dots.
    frame.H = int32_t(std::lround(BlockHeightMm * dpmmY));
    frame.B = page.height() - int32_t(std::lround(m.Bottom * dpmmY));
    const int32_t left = int32_t(std::lround(m.Left * dpmmX));
    const int32_t right = int32_t(std::lround(m.Right * dpmmX));
    frame.W = page.width() - left - right;
    frame.L = left;
    frame.Half = frame.W / 2;
    const int32_t top = int32_t(std::lround(m.Top * dpmmY));
    for (int32_t i = 0; i < count; ++i) {
        TPrintLogo &block = *blocks[size_t(i)];
        block.Rect = TitleBlockRect(i + 1, count, frame);
        block.Canvas = &canvas;
        block.Draw();
    }
    // The graph ends above the title block rows.
    const int32_t bottom = frame.B - TitleBlockRows(count) * frame.H;
    graph.PageRect = TRect{frame.L, top, page.width() - right, bottom};
    graph.Draw();
    // The margin frame is drawn over the graph with a clear brush, in white when borders are off.
    canvas.SetPenColor(Borders() ? clBlack : clWhite);
    canvas.SetPenWidth(1);
    canvas.SetPenMode(pmCopy);
    canvas.SetBrushStyle(bsClear);
    canvas.Rectangle(frame.L, top, frame.L + frame.W, bottom);
}

void TPrintDlg::AskSaveBlock()
{
    // Asks only about an edited block; modified_ is cleared whatever the answer, so the same edit
    // is not asked about twice.
    if (!modified_ || !logo_)
        return;
    if (MessageDlg(QStringLiteral("New Logo not saved!\rSave?"), mtWarning, {mbYes, mbNo}) == mrYes)
        logo_->Save();
    modified_ = false;
}

void TPrintDlg::PrintClick()
{
    // The settings file written twice (margins, then the blocks' flags)
    // fails twice alike: that is told once.
    const TellEachOnce once;
    // Margins are written before they are checked, so refused margins are still saved.
    DefaultMargins(QStringLiteral("Write"));
    AskSaveBlock();
    QPrinter &printer = ProgramPrinter();
    const QSize pageMm = PrinterPageMm(printer);
    if (!MarginsLeaveRoom(pageMm.width(), pageMm.height()))
        return;
    setEnabled(false);
    Cursors::SetScreenCursor(Cursors::crHourGlass);
    struct Restore
    {
        TPrintDlg *dialog;
        // The cursor is restored and the dialog enabled again on every way out, exceptions
        // included.
        ~Restore()
        {
            Cursors::SetScreenCursor(0);
            dialog->setEnabled(true);
        }
    } restore{this};
    const bool printed =
        PrintOrPdf(this, [this](QPrinter &target) { PrintPage(target); }, QStringLiteral("Can not create file "));
    // Runs whether or not printing succeeded.
    if (graph_)
        graph_->PrepareLayout();
    if (!printed)
        return;
    // Block flags are saved only after a successful print, and the dialog then closes with mrOk.
    WriteLogoFlags();
    done(mrOk);
}

void TPrintDlg::PreviewClick()
{
    DefaultMargins(QStringLiteral("Write"));
    AskSaveBlock();
    // A page the plot has no room on is refused here as printing refuses it.
    const QSize pageMm = PrinterPageMm(ProgramPrinter());
    if (!MarginsLeaveRoom(pageMm.width(), pageMm.height()))
        return;
    // An unset RunPreview counts as not printed.
    const bool printed = RunPreview && RunPreview(*this);
    // Dragging in the preview may have changed the margins.
    ShowMargins();
    if (printed)
        done(mrOk);
}

void TPrintDlg::ReadLogoFlags()
{
    auto &c = *ui_;
    const QString iniFile = PrintSettingsFile();
    {
        // Closed before the project file is opened, which may be the same file.
        const TIniFile ini(iniFile);
        // Owner and system flags live in the print settings file; project and comment flags live
        // in the project file. Each is off when missing.
        c.chOwner->setChecked(ini.ReadBool(LogoSection, QStringLiteral("Owner LOGO"), false));
        c.chProgram->setChecked(ini.ReadBool(LogoSection, QStringLiteral("System LOGO"), false));
    }
    const TIniFile ini(ProjectFile());
    c.chProject->setChecked(ini.ReadBool(LogoSection, QStringLiteral("Project LOGO"), false));
    c.chComment->setChecked(ini.ReadBool(LogoSection, QStringLiteral("Comment LOGO"), false));
}

void TPrintDlg::WriteLogoFlags()
{
    auto &c = *ui_;
    const auto writeProjectFlags = [&c](TIniFile &ini) {
        ini.WriteBool(LogoSection, QStringLiteral("Project LOGO"), c.chProject->isChecked());
        ini.WriteBool(LogoSection, QStringLiteral("Comment LOGO"), c.chComment->isChecked());
    };
    // One file is written once, so that a failure is told once.
    const bool oneFile = ProjectFile() == PrintSettingsFile();
    {
        TIniFile ini(PrintSettingsFile());
        ini.WriteBool(LogoSection, QStringLiteral("Owner LOGO"), c.chOwner->isChecked());
        ini.WriteBool(LogoSection, QStringLiteral("System LOGO"), c.chProgram->isChecked());
        if (oneFile)
            writeProjectFlags(ini);
        CloseSettingsFile(ini);
    }
    if (oneFile)
        return;
    TIniFile ini(ProjectFile());
    writeProjectFlags(ini);
    CloseSettingsFile(ini);
}

// ---- The title block editor -----------------------------------------------------

void TPrintDlg::ReadEditedBlock()
{
    shownLogoType_ = ui_->cbLogoType->currentIndex();
    // Index 1 edits the project block from the project file; any other index edits the owner block
    // from the print settings file. Unsaved edits to the old block are lost here unless
    // AskSaveBlock ran first.
    if (shownLogoType_ == 1)
        logo_ = std::make_unique<TPrintLogo>(graph_, ProjectLogoSection, ProjectFile());
    else
        logo_ = std::make_unique<TPrintLogo>(graph_, OwnerLogoSection, PrintSettingsFile());
    ShowEditedBlock();
}

void TPrintDlg::ShowEditedBlock()
{
    auto &c = *ui_;
    const bool wasLoading = loading_;
    loading_ = true;
    // Alignments outside 0 to 2 are shown as 0.
    c.cbJustify->setCurrentIndex(logo_->Justify >= 0 && logo_->Justify <= 2 ? logo_->Justify : 0);
    c.txtBMPFileName->setText(logo_->BitmapFileName);
    c.Memo->setPlainText(logo_->Lines.join(QLatin1Char('\n')));
    loading_ = wasLoading;
    // Filling the editor leaves the block unmodified.
    modified_ = false;
    DrawSample();
}

void TPrintDlg::DrawSample()
{
    if (!logo_)
        return;
    QLabel *image = ui_->Image1;
    // At least 1 x 1, so an unsized label still gets an image.
    QImage sample(image->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    sample.fill(Qt::white);
    {
        // The canvas is destroyed before the image becomes a pixmap, and the block's pointer to it
        // is cleared so it does not dangle.
        TPainterCanvas canvas(&sample);
        logo_->Rect = TRect{0, 0, sample.width(), sample.height()};
        logo_->Canvas = &canvas;
        logo_->Borders = Borders();
        logo_->Draw();
        logo_->Canvas = nullptr;
    }
    image->setPixmap(QPixmap::fromImage(sample));
}

void TPrintDlg::BlockEdited()
{
    modified_ = true;
    DrawSample();
}

void TPrintDlg::LogoFontClick()
{
    if (!logo_)
        return;
    TFontDialog dialog;
    dialog.Font = logo_->Font.ToQFont();
    // Cancelling leaves the font as it was.
    if (!dialog.Execute(this))
        return;
    logo_->Font = TCanvasFont::FromQFont(dialog.Font);
    BlockEdited();
}

void TPrintDlg::BrowseClick()
{
    if (!logo_)
        return;
    TOpenDialog dialog;
    dialog.Title = QStringLiteral("Select Bitmap File");
    dialog.Filter = QStringLiteral("BMP Image Files | *.bmp");
    dialog.Options = {ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing};
    if (!dialog.Execute(this))
        return;
    QImage bitmap(dialog.FileName);
    // An unreadable picture throws, leaving the block unchanged.
    if (bitmap.isNull())
        throw std::runtime_error(("Cannot read the picture " + dialog.FileName).toStdString());
    logo_->Bitmap = bitmap;
    logo_->BitmapFileName = dialog.FileName;
    ui_->txtBMPFileName->setText(dialog.FileName);
    BlockEdited();
}

void TPrintDlg::DeleteClick()
{
    // Without a picture there is nothing to remove and nothing is marked modified.
    if (!logo_ || logo_->Bitmap.isNull())
        return;
    logo_->Bitmap = QImage();
    logo_->BitmapFileName.clear();
    ui_->txtBMPFileName->clear();
    BlockEdited();
}

void TPrintDlg::SaveClick()
{
    if (!logo_)
        return;
    logo_->Save();
    modified_ = false;
}

void TPrintDlg::CommentFontClick()
{
    // Read from the comment memo, so the memo's lines are saved along with the font.
    std::unique_ptr<TPrintLogo> block = CommentBlock();
    TFontDialog dialog;
    dialog.Font = block->Font.ToQFont();
    if (dialog.Execute(this))
        block->Font = TCanvasFont::FromQFont(dialog.Font);
    // Saved even when the font dialog was cancelled.
    block->Save();
}

void TPrintDlg::AlignCommentChange()
{
    if (loading_)
        return;
    std::unique_ptr<TPrintLogo> block = CommentBlock();
    // An index of -1 from a cleared combo box is stored as 0.
    block->Justify = std::max(0, ui_->cbAlignComment->currentIndex());
    block->Save();
}
