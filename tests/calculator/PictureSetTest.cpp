// A fixed set of pictures of the plot windows, their print preview and their
// saved images, written into the folder NOLIX_PICTURE_DIR names, so that two
// builds can be compared byte for byte (scripts/picture-set.sh). Without the
// variable the test is skipped.

#include "GraphicsPageFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>

#include "graph/Graph.h"
#include "platform/CommonDialogScript.h"
#include "platform/CommonDialogs.h"
#include "platform/PainterCanvas.h"
#include "platform/PrintMargins.h"
#include "platform/RunModal.h"
#include "plot/Plot.h"
#include "plot/PreView.h"
#include "plot/PrintDlg.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/Chart.h"
#include "ui_ContourPlot.h"
#include "ui_Plot2D.h"
#include "ui_PolarTee.h"
#include "ui_PreView.h"
#include "ui_PrintDlg.h"

namespace {

// The plots' pictures and the charts' images: small enough for any screen.
const QSize PlotSize(600, 400);
const QSize ChartSize(640, 480);
// The preview's page area, in which an A4 portrait page is laid out.
const QSize PreviewArea(600, 800);

struct Range
{
    const char *from, *to, *steps;
};

constexpr Range FullTurn{"0", "6.283185", "200"};
constexpr Range Square{"-10", "10", "40"};

// The program's printer as a 600 dpi PDF writer with an A4 portrait page
// and no margins, whatever printer the machine has; put back afterwards.
class FixedPrinter
{
public:
    FixedPrinter()
        : format_(ProgramPrinter().outputFormat()), name_(ProgramPrinter().printerName()),
          resolution_(ProgramPrinter().resolution()), layout_(ProgramPrinter().pageLayout()),
          margins_(PrintMargins())
    {
        QPrinter &printer = ProgramPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(600);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        PrintMargins() = TPrintMargins{};
    }
    ~FixedPrinter()
    {
        QPrinter &printer = ProgramPrinter();
        printer.setOutputFormat(format_);
        if (format_ == QPrinter::NativeFormat)
            printer.setPrinterName(name_);
        printer.setResolution(resolution_);
        printer.setPageLayout(layout_);
        PrintMargins() = margins_;
    }
    FixedPrinter(const FixedPrinter &) = delete;
    FixedPrinter &operator=(const FixedPrinter &) = delete;

private:
    QPrinter::OutputFormat format_;
    QString name_;
    int resolution_;
    QPageLayout layout_;
    TPrintMargins margins_;
};

} // namespace

class PictureSet : public GraphicsPageTest
{
protected:
    QString Out(const QString &name) const { return Folder.filePath(name); }

    // f(x) and polar plots take the X range; the f(x, y) kinds both.
    void Plot(int kind, const QString &input, Range x, Range y = Square)
    {
        TypeInput(input);
        OpenGraphics(kind);
        Type("edFromX", QLatin1String(x.from));
        Type("edToX", QLatin1String(x.to));
        Type("edStepsX", QLatin1String(x.steps));
        if (kind >= 1 && kind <= 3) {
            Type("edFromY", QLatin1String(y.from));
            Type("edToY", QLatin1String(y.to));
            Type("edStepsY", QLatin1String(y.steps));
        }
        ClickOK();
        EXPECT_TRUE(Boxes.asked().isEmpty()) << input.toStdString();
    }

    // The window sized so that its plot's picture is `PlotSize`, whatever the
    // tool bar, status bar and fonts take.
    static void FitPicture(TPlotWindow &window)
    {
        window.resize(window.size() + PlotSize - window.Chart->Image()->size());
        window.layout()->activate();
        window.Chart->Redraw();
        EXPECT_EQ(window.Chart->PictureImage().size(), PlotSize);
    }

    void SavePng(const QImage &image, const QString &name) const
    {
        EXPECT_TRUE(image.save(Out(name), "PNG")) << name.toStdString();
    }

    // The picture as the plot shows it, its paint ended.
    void SavePicture(TPlot &plot, const QString &name) const
    {
        if (plot.Graph()->ImageCanvas)
            plot.Graph()->ImageCanvas->EndPaint();
        SavePng(plot.PictureImage(), name);
    }

    // The window's Save As, once for each of its three formats.
    void SaveAsEachFormat(QToolButton *saveAs, const QString &baseName) const
    {
        const char *const extensions[] = {".bmp", ".wmf", ".emf"};
        for (int filter = 1; filter <= 3; ++filter) {
            const QString name = baseName + QLatin1String(extensions[filter - 1]);
            // A file from an earlier run would ask before it is replaced.
            QFile::remove(Out(name));
            CommonDialogScript dialogs;
            dialogs.chooseFile(Out(name), filter);
            QTest::mouseClick(saveAs, Qt::LeftButton);
            EXPECT_TRUE(QFileInfo(Out(name)).size() > 0) << name.toStdString();
        }
    }

    // The print dialog's Preview from the window's Print: the page as it
    // would print, laid out in a fixed area.
    void SavePreviewPage(QToolButton *print, const QString &name) const
    {
        RunModalScript modal;
        modal.then([](QDialog &dialog) {
            QTest::mouseClick(static_cast<TPrintDlg &>(dialog).Controls()->bbPreview, Qt::LeftButton);
            return int(mrCancel);
        });
        modal.then([&](QDialog &dialog) {
            auto &preview = static_cast<TPreView &>(dialog);
            preview.Controls()->Panel2->resize(PreviewArea);
            // The window lays its page out again whenever it becomes active.
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&preview, &activate);
            SavePng(preview.Image1()->Page, name);
            return int(mrCancel);
        });
        QTest::mouseClick(print, Qt::LeftButton);
        EXPECT_EQ(modal.pending(), 0);
    }

    // The window's picture as name.png, saved in the three formats, and its
    // print preview's page as preview-name.png.
    void SaveEveryOutput(TPlotWindow &window, QToolButton *saveAs, QToolButton *print, const QString &name) const
    {
        SavePicture(*window.Chart, name + QStringLiteral(".png"));
        SaveAsEachFormat(saveAs, name);
        SavePreviewPage(print, QStringLiteral("preview-") + name + QStringLiteral(".png"));
    }

    QDir Folder;
    MessageDlgScript Boxes;
};

TEST_F(PictureSet, WritesTheFixedPictures)
{
    const QString folder = qEnvironmentVariable("NOLIX_PICTURE_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "NOLIX_PICTURE_DIR names no folder";
    ASSERT_TRUE(QFileInfo(folder).isDir()) << "NOLIX_PICTURE_DIR is no folder: " << folder.toStdString();
    Folder = QDir(folder);
    FixedPrinter printer;
    StartShown();
    Group("frgAngle")->setItemIndex(0); // radians

    // f(x): two series with their markers, then the legend below and the
    // second Y axis shown, then a logarithmic Y axis on a fresh plot.
    Plot(0, QStringLiteral("sin(X)"), FullTurn);
    Plot(0, QStringLiteral("cos(X)/2"), FullTurn);
    ASSERT_TRUE(fmPlot2D->isVisible());
    TPlot &plot = *fmPlot2D->Chart;
    FitPicture(*fmPlot2D);
    SaveEveryOutput(*fmPlot2D, fmPlot2D->Controls().sbSaveAs, fmPlot2D->Controls().sbPrint, QStringLiteral("plot2d"));

    plot.Legend->SetStyle(lsBottom);
    plot.YAxis2->SetVisible(true);
    plot.Redraw();
    SavePicture(plot, QStringLiteral("plot2d-legend-axis2.png"));
    plot.Legend->SetStyle(lsRight);
    plot.YAxis2->SetVisible(false);

    plot.ClearAll();
    plot.YAxis->SetLog(true);
    Plot(0, QStringLiteral("exp(X)"), Range{"0", "10", "100"});
    SavePicture(plot, QStringLiteral("plot2d-logy.png"));

    // f(x, y): two contour plots with their labels, then a colour shading.
    Plot(1, QStringLiteral("X^2+Y^2"), Square);
    ASSERT_TRUE(fmContourPlot->isVisible());
    TPlot &contour = *fmContourPlot->Chart;
    FitPicture(*fmContourPlot);
    SaveEveryOutput(*fmContourPlot, fmContourPlot->Controls().sbSaveAs, fmContourPlot->Controls().sbPrint,
                    QStringLiteral("contour"));
    Plot(1, QStringLiteral("sin(X)*cos(Y)"), Range{"-5", "5", "50"}, Range{"-5", "5", "50"});
    SavePicture(contour, QStringLiteral("contour-sincos.png"));
    Plot(2, QStringLiteral("sin(X)*cos(Y)"), Range{"-5", "5", "50"}, Range{"-5", "5", "50"});
    SavePicture(contour, QStringLiteral("shading.png"));

    Plot(3, QStringLiteral("sin(X)*cos(Y)"), Range{"-10", "10", "20"}, Range{"-10", "10", "20"});
    ASSERT_TRUE(fmSurfaceTee->isVisible());
    SavePng(fmSurfaceTee->Chart()->Image(ChartSize), QStringLiteral("surface.png"));

    // Each polar plot flips the 3D view: the first curve alone shows in 3D,
    // tilted and turned with the window's bars.
    Plot(4, QStringLiteral("1+cos(X)"), FullTurn);
    ASSERT_TRUE(PolarForm->isVisible());
    ASSERT_TRUE(PolarForm->Chart1()->View.View3D);
    PolarForm->Controls()->scbElev->setValue(320);
    PolarForm->Controls()->sbRot->setValue(340);
    SavePng(PolarForm->Chart1()->Image(ChartSize), QStringLiteral("polar-3d.png"));
    Plot(4, QStringLiteral("2+sin(3*X)"), FullTurn);
    ASSERT_FALSE(PolarForm->Chart1()->View.View3D);
    SavePng(PolarForm->Chart1()->Image(ChartSize), QStringLiteral("polar.png"));
}
