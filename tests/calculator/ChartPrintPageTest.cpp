// The surface and polar windows' print preview against what they print, on
// the page the f(x) window's print dialog sets up, in either orientation.

#include "CalcWindowFixture.h"
#include "common/PdfPicture.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

#include "platform/ClickControls.h"
#include "platform/CommonDialogScript.h"
#include "platform/CommonDialogs.h"
#include "platform/RunModal.h"
#include "plot/PrintDlg.h"
#include "plotwindows/Plot2D.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/ChartOutput.h"
#include "ui_Plot2D.h"
#include "ui_PolarTee.h"
#include "ui_PrintDlg.h"
#include "ui_SURFACETee.h"

namespace {

// Where a page is not white, in fractions of its width and height; empty
// for a blank page.
QRectF InkShare(const QImage &page)
{
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & RGB_MASK) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    const double w = page.width(), h = page.height();
    return QRectF(left / w, top / h, (right + 1 - left) / w, (bottom + 1 - top) / h);
}

// The program's printer keeps its page for the whole run: it is put back.
class KeptPageLayout
{
public:
    KeptPageLayout() : layout_(ProgramPrinter().pageLayout()) {}
    ~KeptPageLayout() { ProgramPrinter().setPageLayout(layout_); }
    KeptPageLayout(const KeptPageLayout &) = delete;
    KeptPageLayout &operator=(const KeptPageLayout &) = delete;

private:
    QPageLayout layout_;
};

} // namespace

class ChartPrintPage : public CalcWindowTest
{
protected:
    static void Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The f(x) window's Print, the orientation clicked in its dialog, then
    // Cancel: the program's printer keeps the orientation.
    void ChooseOrientation(bool landscape) const
    {
        RunModalScript modal;
        modal.then([landscape](QDialog &dialog) {
            QRadioButton *button =
                static_cast<TPrintDlg &>(dialog).Controls()->rgOrientation->Button(landscape ? 1 : 0);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
            return int(mrCancel);
        });
        Click(fmPlot2D->Controls().sbPrint);
        EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("TPrintDlg")});
    }

    // A chart window's Print: the preview's page as shown, then its Print
    // writing `pdf`.
    static QImage PreviewThenPrint(QToolButton *print, const QString &pdf)
    {
        CommonDialogScript files;
        files.chooseFile(pdf);
        QImage shown;
        RunModalScript modal;
        modal.then([&shown](QDialog &dialog) {
            shown = static_cast<TChartPreview &>(dialog).PageImage();
            Click(dialog.findChild<QPushButton *>(QStringLiteral("btPrint")));
            return dialog.result();
        });
        Click(print);
        EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("ChartPreview")});
        EXPECT_EQ(files.asked(), QStringList{QStringLiteral("save: Print to File")});
        return shown;
    }
};

// The preview shows the sheet that prints, whichever orientation the user
// set up last (it showed a portrait sheet with the chart in a band across
// its middle while a landscape sheet filled with the chart came out).
TEST_F(ChartPrintPage, ThePreviewShowsThePageThatPrintsInEitherOrientation)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    if (!GhostscriptInstalled())
        GTEST_SKIP() << "ghostscript is not installed";
    const KeptPageLayout kept;
    MessageDlgScript boxes;
    StartShown();
    Plot(0, QStringLiteral("X"));
    Plot(3, QStringLiteral("X*Y"));
    Plot(4, QStringLiteral("1+cos(X)"));
    ASSERT_TRUE(fmPlot2D->isVisible() && fmSurfaceTee->isVisible() && PolarForm->isVisible());
    const std::pair<const char *, QToolButton *> windows[] = {{"surface", fmSurfaceTee->Controls()->sbPrint},
                                                             {"polar", PolarForm->Controls()->sbPrint}};
    for (const bool landscape : {true, false}) {
        ChooseOrientation(landscape);
        ASSERT_EQ(ProgramPrinter().pageLayout().orientation(),
                  landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        for (const auto &[name, print] : windows) {
            const QString pdf =
                Path(QString::fromLatin1(name) + (landscape ? "-landscape.pdf" : "-portrait.pdf"));
            SCOPED_TRACE(pdf.toStdString());
            const QImage shown = PreviewThenPrint(print, pdf);
            const QImage printed = RenderedPdf(pdf, 72);
            ASSERT_FALSE(shown.isNull());
            ASSERT_FALSE(printed.isNull());
            // The same sheet ...
            EXPECT_EQ(shown.width() > shown.height(), landscape);
            EXPECT_NEAR(double(shown.width()) / shown.height(), double(printed.width()) / printed.height(),
                        2.0 / std::min(shown.width(), shown.height()));
            // ... with the chart in the same place, to a few of the preview's pixels.
            const QRectF a = InkShare(shown), b = InkShare(printed);
            ASSERT_FALSE(a.isEmpty());
            ASSERT_FALSE(b.isEmpty());
            const double w = shown.width(), h = shown.height(), pixels = 3;
            EXPECT_NEAR(a.left() * w, b.left() * w, pixels);
            EXPECT_NEAR(a.right() * w, b.right() * w, pixels);
            EXPECT_NEAR(a.top() * h, b.top() * h, pixels);
            EXPECT_NEAR(a.bottom() * h, b.bottom() * h, pixels);
        }
    }
    EXPECT_TRUE(boxes.asked().isEmpty());
}
