// The print preview driven as a user does: its scale, margins dragged with the mouse, printer setup, the graph's image lent and returned.
#include "PrintTestSupport.h"

#include "ui_PreView.h"
#include "ui_PrintDlg.h"

#include "graph/Graph.h"
#include "graph/GraphUtils.h"
#include "plot/GraphFigs.h"
#include "plot/PreView.h"
#include "plot/PrintDlg.h"
#include "common/FailingDisk.h"
#include "common/TestFileSize.h"
#include "platform/CommonDialogScript.h"
#include "platform/CommonDialogs.h"
#include "platform/IniFile.h"
#include "platform/MessageDlg.h"
#include "platform/PainterCanvas.h"
#include "platform/RunModal.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QPrinter>

#include <cmath>

// The form is shown and drawn before each test, so the graph has an image to lend the preview.
class PreViewTest : public PrintFixture
{
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        Form->show();
        Plot->Redraw();
    }

    // The print dialog's Preview, then `step` on the preview; returns the
    // dialog's left margin edit as it shows afterwards.
    QString RunPreview(const std::function<int(TPreView &)> &step, bool &dialogOpen)
    {
        // The scripts handle the modal windows in order. The first, the print dialog, opens the
        // preview from its Preview click, and the second script handles that preview. Only after
        // the preview closes does the dialog's edit and visibility get read.
        QString shownLeft;
        RunModalScript modal;
        modal.then([&](QDialog &d) {
            auto &dialog = static_cast<TPrintDlg &>(d);
            QTest::mouseClick(dialog.Controls()->bbPreview, Qt::LeftButton);
            shownLeft = dialog.Controls()->edLeft->text();
            dialogOpen = dialog.isVisible();
            return int(mrCancel);
        });
        modal.then([&](QDialog &d) {
            auto &preview = static_cast<TPreView &>(d);
            // A fixed panel of 600 by 500 makes the page scale predictable for the scale test.
            preview.Controls()->Panel2->resize(600, 500);
            // The window lays its page out again whenever it becomes active.
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&preview, &activate);
            return step(preview);
        });
        Plot->Print();
        // Both scripts must have run; a window that never opened would leave one pending.
        EXPECT_EQ(modal.pending(), 0);
        return shownLeft;
    }

    // Press, move and release happen on the preview image, in its pixels.
    static void Drag(TPreView &preview, QPoint from, QPoint to)
    {
        QWidget *image = preview.Image1();
        QTest::mousePress(image, Qt::LeftButton, {}, from);
        QTest::mouseMove(image, to);
        QTest::mouseRelease(image, Qt::LeftButton, {}, to);
    }

    static double PixelsPerMm(TPreView &preview)
    {
        // Scale times the printer's dots per inch, over 25.4 mm per inch. For example, a scale of
        // 0.1 at 600 dpi gives about 2.36 pixels per mm.
        return preview.Scale() * ProgramPrinter().logicalDpiX() / 25.4;
    }
};

TEST_F(PreViewTest, ThePageTakesTheScaleOfTheStrongerReductionAndTheGraphGetsItsImageBack)
{
    ProgramPrinter().setPageOrientation(QPageLayout::Landscape);
    QImage *own = Plot->Graph()->Image;
    bool open = false;
    RunPreview(
        [&](TPreView &preview) {
            const QSize page = PrinterPageDots(ProgramPrinter());
            // The page takes the smaller of the two fits, with 7% spare. For example, a 7000 by
            // 5000 dot page gives the larger of 11.67 and 10, times 1.07, that is 12.48, so the
            // scale is about 0.080.
            const double d = std::max(page.width() / 600.0, page.height() / 500.0) * 1.07;
            EXPECT_NEAR(preview.Scale(), 1 / d, 1e-12);
            EXPECT_EQ(preview.PageRect().Top, 5);
            EXPECT_NEAR(preview.PageRect().Right - preview.PageRect().Left, page.width() / d, 1);
            // While the preview is open, the graph draws into the preview's page instead of its
            // own image.
            EXPECT_EQ(Plot->Graph()->Image, &preview.Image1()->Page);
            // The plot paints nothing into the lent page.
            const QImage before = preview.Image1()->Page.copy();
            Plot->Redraw();
            EXPECT_EQ(preview.Image1()->Page, before);
            return int(mrCancel);
        },
        open);
    // Cancelling the preview leaves the print dialog open.
    EXPECT_TRUE(open);
    // On close, both the image and the image canvas are given back to the graph.
    EXPECT_EQ(Plot->Graph()->Image, own);
    EXPECT_EQ(Plot->Graph()->GetCanvas(), static_cast<TCanvas *>(Plot->Graph()->ImageCanvas.get()));
}

TEST_F(PreViewTest, TheCornerMovesTwoLinesAndAPressInsideMovesAllFour)
{
    bool open = false;
    const QString shown = RunPreview(
        [&](TPreView &preview) {
            const double p = PixelsPerMm(preview);
            const TRect plot = preview.PlotRect();
            // Near the top-left corner both lines are grabbed.
            const int dx = int(std::lround(5 * p));
            Drag(preview, QPoint(plot.Left + 2, plot.Top + 2), QPoint(plot.Left + 2 + dx, plot.Top + 2 + dx));
            EXPECT_NEAR(PrintMargins().Left, 30, 1);
            EXPECT_NEAR(PrintMargins().Top, 15, 1);
            EXPECT_EQ(PrintMargins().Right, 20);
            // Inside, away from the lines: the whole area moves, its size kept.
            const TRect moved = preview.PlotRect();
            const QPoint middle((moved.Left + moved.Right) / 2, (moved.Top + moved.Bottom) / 2);
            // Moving the whole area 5 mm left takes 5 from the left margin and adds 5 to the right
            // one, keeping the plot width.
            Drag(preview, middle, middle + QPoint(-dx, 0));
            EXPECT_NEAR(PrintMargins().Left, 25, 1);
            EXPECT_NEAR(PrintMargins().Right, 25, 1);
            EXPECT_NEAR(PrintMargins().Top, 15, 1);
            return int(mrCancel);
        },
        open);
    // The dialog shows the dragged margin once the preview closes.
    EXPECT_EQ(shown, QString::number(PrintMargins().Left));
}

TEST_F(PreViewTest, DraggedMarginsAreClampedAndPrinterSetupDiscardsThem)
{
    bool open = false;
    RunPreview(
        [&](TPreView &preview) {
            const TRect plot = preview.PlotRect();
            // The right line dragged far past the left one.
            Drag(preview, QPoint(plot.Right, (plot.Top + plot.Bottom) / 2), QPoint(1, (plot.Top + plot.Bottom) / 2));
            const double pageMm = ProgramPrinter().pageLayout().fullRect(QPageLayout::Millimeter).width();
            EXPECT_EQ(PrintMargins().Left, 25);
            EXPECT_EQ(PrintMargins().Right, int(pageMm) - 25 - TPrintDlg::MinimumPlotMm);
            CommonDialogScript setup;
            // The printer setup is accepted; this resets the right margin to 20 and keeps the
            // right line.
            setup.printerSetup([](QPrinter &) { return true; });
            QTest::mouseClick(preview.Controls()->btnMargins, Qt::LeftButton);
            EXPECT_EQ(PrintMargins().Right, 20);
            EXPECT_NE(preview.Line(TPreView::lnRight), nullptr);
            return int(mrCancel);
        },
        open);
}

TEST_F(PreViewTest, PrintingFromThePreviewStoresTheMarginsAndClosesBothWindows)
{
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("preview.pdf")));
    bool open = true;
    RunPreview(
        [](TPreView &preview) {
            const TRect plot = preview.PlotRect();
            Drag(preview, QPoint(plot.Left, (plot.Top + plot.Bottom) / 2),
                 QPoint(plot.Left + int(std::lround(5 * PixelsPerMm(preview))), (plot.Top + plot.Bottom) / 2));
            QTest::mouseClick(preview.Controls()->btnPrint, Qt::LeftButton);
            // The print button ends the preview, so its result becomes the modal result.
            return preview.result();
        },
        open);
    // Printing closes both the preview and the print dialog.
    EXPECT_FALSE(open);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("preview.pdf"))));
    const TIniFile ini(Path(QStringLiteral("plot.ini")));
    // The dragged left margin of about 30 mm is stored in the settings file's Print section.
    EXPECT_NEAR(ini.ReadInteger(QStringLiteral("Print"), QStringLiteral("Left"), 0), 30, 1);
    // After printing no printer canvas remains.
    EXPECT_EQ(PrinterCanvas, nullptr);
}

TEST_F(PreViewTest, APdfTheDiskCannotHoldKeepsTheOldFileAndThePreviewOpen)
{
    const QString pdf = Path(QStringLiteral("preview.pdf"));
    // A 40 KiB old file must survive the failed write unchanged.
    const QByteArray old(40 * 1024, 'o');
    ASSERT_TRUE(SafeFile::write(pdf, old));
    ExpectInChild([&] {
        MessageDlgScript boxes;
        // The first message answers yes to replacing the old file, and every later message is
        // answered with OK.
        boxes.answer(mrYes).answerAlways(mrOk); // replace the old file: yes
        CommonDialogScript files;
        files.chooseFile(pdf);
        bool open = false;
        RunPreview(
            [](TPreView &preview) {
                // Room for the settings, not for the page.
                UnderFileSizeLimit(4096, [&] { QTest::mouseClick(preview.Controls()->btnPrint, Qt::LeftButton); });
                EXPECT_TRUE(preview.isVisible());
                return int(mrCancel);
            },
            open);
        EXPECT_TRUE(open);
        EXPECT_EQ(boxes.texts(), (QStringList{pdf + QStringLiteral(" already exists.\nDo you want to replace it?"),
                                              QStringLiteral("Can not create file ") + pdf + u'\n' +
                                                  ReasonText(EFBIG)}));
        QByteArray kept;
        EXPECT_TRUE(SafeFile::read(pdf, kept, AnyTestFileSize));
        EXPECT_EQ(kept, old);
        // Hidden files are listed too, so no leftover of the failed write may remain beside the
        // settings and the old PDF.
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("plot.ini"), QStringLiteral("preview.pdf")}));
    });
}
