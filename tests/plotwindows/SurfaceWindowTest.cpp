// Tests of the surface window as a user drives it: start state, toggles, colour modes, view bars, saving, copying, printing.
#include "PlotWindowTestSupport.h"

#include "common/EnlargedPicture.h"

#include "graph/GraphTypes.h"
#include "platform/CommonDialogScript.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageDlg.h"
#include "platform/RecordingCanvas.h"
#include "platform/RunModal.h"
#include "plotwindows/ChartCommands.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/Chart.h"
#include "plotwindows/chart/ChartOutput.h"
#include "plotwindows/chart/ScreenDepth.h"
#include "plotwindows/chart/SurfaceSeries.h"

#include "ui_SURFACETee.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

namespace {

class SurfaceWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TfmSurfaceTee>();
        window->resize(640, 520);
        ui = window->Controls();
        chart = window->Chart();
        series = window->Series1();
    }
    void Click(QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    QString Path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::unique_ptr<TfmSurfaceTee> window;
    Ui::TfmSurfaceTee *ui = nullptr;
    TChart *chart = nullptr;
    TSurfaceSeries *series = nullptr;
};

} // namespace

TEST_F(SurfaceWindow, StartsWithTheSampleSurfaceAndTheFormsSettings)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("fmSurfaceTee"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Surface"));
    EXPECT_EQ(series->Count(), 225);
    EXPECT_EQ(series->Pen.Color, clBlack);
    EXPECT_EQ(series->StartColor, 8421440);
    EXPECT_TRUE(ui->miShowLegend->isChecked());
    EXPECT_TRUE(ui->sbLegend->isChecked());
    EXPECT_TRUE(ui->miGrid->isChecked());
    EXPECT_FALSE(ui->sbWireFrame->isChecked());
    EXPECT_TRUE(ui->miColorRange->isChecked());
    // The offset stays as given although its bar starts at 0.
    EXPECT_EQ(chart->View.VertOffset, -20);
    EXPECT_EQ(ui->scbVert->value(), 0);
    EXPECT_EQ(chart->View.Rotation, 340);
    EXPECT_EQ(ui->ScrollBar1->minimum(), 270);
    EXPECT_EQ(ui->sbTilt->minimum(), -90);
    EXPECT_TRUE(ui->sbProp->isEnabled());
    EXPECT_TRUE(ui->miProperties->isEnabled());
    EXPECT_EQ(ui->miProperties->toolTip(), QStringLiteral("Properties"));
    // The sample's labels show its own columns until the first plot.
    EXPECT_EQ(chart->AxisLabelText(chart->BottomAxis, 15), QStringLiteral("15"));
    // Showing asks the main window to enable its button.
    QSignalSpy shown(window.get(), &TfmSurfaceTee::plotShown);
    window->show();
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(SurfaceWindow, LowColourScreenShowsTheMessageAndNoGradient)
{
    EXPECT_EQ(chart->Gradient.Visible, ScreenDepth::BitsPerPixel() > 14);
    ScreenDepth::Override depth(8);
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    TfmSurfaceTee low;
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("This demo looks much better with\n16k colors or greater."));
    EXPECT_FALSE(low.Chart()->Gradient.Visible);
    // Clean off again keeps it off.
    low.Controls()->miClean->trigger();
    low.Controls()->miClean->trigger();
    EXPECT_FALSE(low.Chart()->Gradient.Visible);
}

TEST_F(SurfaceWindow, WireFrameOnAndOffRestoresThePen)
{
    window->show();
    series->Pen.Color = 0x123456;
    series->PenVisible = false;
    Click(ui->sbWireFrame);
    EXPECT_TRUE(series->WireFrame);
    EXPECT_TRUE(ui->miWireFrame->isChecked());
    EXPECT_EQ(series->Pen.Color, series->StartColor);
    ui->miWireFrame->trigger();
    EXPECT_FALSE(series->WireFrame);
    EXPECT_FALSE(ui->sbWireFrame->isChecked());
    EXPECT_EQ(series->Pen.Color, 0x123456);
    EXPECT_FALSE(series->PenVisible);
}

TEST_F(SurfaceWindow, ColourModesAndTheViewFrame)
{
    series->Pen.Color = 0x654321;
    series->PenVisible = false;
    ui->miSingleColor->trigger();
    EXPECT_TRUE(ui->miSingleColor->isChecked());
    EXPECT_FALSE(ui->miColorRange->isChecked());
    EXPECT_TRUE(ui->miViewFrame->isChecked());
    EXPECT_FALSE(series->UseColorRange);
    EXPECT_FALSE(series->UsePalette);
    EXPECT_EQ(series->Pen.Color, clBlack);
    EXPECT_TRUE(series->PenVisible);
    ui->miColorRange->trigger();
    EXPECT_TRUE(series->UseColorRange);
    EXPECT_EQ(series->PaletteSteps, 10);
    EXPECT_EQ(series->Pen.Color, 0x654321);
    EXPECT_FALSE(series->PenVisible);
    ui->miColorPalette->trigger();
    EXPECT_TRUE(series->UsePalette);
    EXPECT_FALSE(series->UseColorRange);
    EXPECT_EQ(series->PaletteSteps, 50);

    // View frame: the pen shows while checked, black unless the range is chosen.
    ui->miViewFrame->setChecked(false);
    ui->miViewFrame->trigger();
    EXPECT_TRUE(series->PenVisible);
    EXPECT_EQ(series->Pen.Color, clBlack);
    ui->miColorRange->trigger();
    ui->miViewFrame->trigger();
    EXPECT_FALSE(series->PenVisible);
    ui->miViewFrame->trigger();
    EXPECT_EQ(series->Pen.Color, series->StartColor);
}

// The Color palette gives the values legend 50 entries, more than the
// window has rows for: it shows as many as fit, the highest and the lowest
// value among them and the others evenly spread between.
TEST_F(SurfaceWindow, APaletteLegendTooLongForTheChartKeepsItsEnds)
{
    window->show();
    ui->miColorPalette->trigger();
    const std::vector<TLegendItem> items = chart->LegendItems();
    ASSERT_EQ(items.size(), 50u);
    TRecordingCanvas canvas;
    chart->Draw(canvas, QRect(QPoint(0, 0), chart->size()));
    // The legend's texts: those written where its first one is.
    auto textOut = [](const QString &call) { return call.section(QLatin1Char(' '), 2); };
    QString column;
    for (const QString &call : canvas.Calls())
        if (call.startsWith(QStringLiteral("TextOut ")) && textOut(call) == items.front().Text)
            column = call.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 0, 0);
    ASSERT_FALSE(column.isEmpty()) << "the highest value is written";
    std::vector<std::size_t> shown;
    for (const QString &call : canvas.Calls()) {
        if (!call.startsWith(QStringLiteral("TextOut ") + column + QLatin1Char(',')))
            continue;
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](const TLegendItem &i) { return i.Text == textOut(call); });
        ASSERT_NE(item, items.end()) << call.toStdString();
        shown.push_back(std::size_t(item - items.begin()));
    }
    ASSERT_GE(shown.size(), 10u);
    ASSERT_LT(shown.size(), items.size()) << "the window is too low for all";
    EXPECT_EQ(shown.front(), 0u);
    EXPECT_EQ(shown.back(), items.size() - 1);
    // In order, evenly spread: the steps differ by one entry at most.
    std::size_t shortest = items.size(), longest = 0;
    for (std::size_t k = 1; k < shown.size(); ++k) {
        ASSERT_GT(shown[k], shown[k - 1]);
        shortest = std::min(shortest, shown[k] - shown[k - 1]);
        longest = std::max(longest, shown[k] - shown[k - 1]);
    }
    EXPECT_LE(longest - shortest, 1u);
}

TEST_F(SurfaceWindow, CleanHidesWallsAxesAndGradientAndComesBack)
{
    chart->Color = 0x00FF00;
    ui->miClean->trigger();
    EXPECT_FALSE(chart->ShowWalls);
    EXPECT_FALSE(chart->LeftAxis.Visible);
    EXPECT_FALSE(chart->DepthAxis.Visible);
    EXPECT_FALSE(chart->Gradient.Visible);
    EXPECT_EQ(chart->Color, clBlack);
    EXPECT_EQ(PixelColor(chart->Image(QSize(300, 200)), {3, 100}), clBlack);
    ui->miClean->trigger();
    EXPECT_TRUE(chart->ShowWalls);
    EXPECT_TRUE(chart->BottomAxis.Visible);
    EXPECT_EQ(chart->Color, 0x00FF00);
}

TEST_F(SurfaceWindow, LegendAndGridButtonsAndTheViewBars)
{
    window->show();
    Click(ui->sbLegend);
    EXPECT_FALSE(chart->Legend.Visible);
    EXPECT_FALSE(ui->miShowLegend->isChecked());
    Click(ui->sbGrid);
    EXPECT_FALSE(chart->LeftAxis.GridVisible);
    EXPECT_FALSE(chart->BottomAxis.GridVisible);
    EXPECT_FALSE(chart->DepthAxis.GridVisible);
    EXPECT_FALSE(ui->miGrid->isChecked());
    ui->miGrid->trigger();
    EXPECT_TRUE(ui->sbGrid->isChecked());
    EXPECT_TRUE(chart->DepthAxis.GridVisible);

    const QImage before = chart->Image();
    QTest::keyClick(ui->ScrollBar1, Qt::Key_PageDown);
    EXPECT_EQ(chart->View.Rotation, ui->ScrollBar1->value());
    EXPECT_NE(chart->View.Rotation, 340);
    EXPECT_NE(chart->Image(), before);
    for (QScrollBar *bar : {ui->ScrollBar2, ui->sbZoom, ui->scbHoriz, ui->scbVert, ui->sbTilt})
        QTest::keyClick(bar, Qt::Key_PageDown);
    EXPECT_EQ(chart->View.Elevation, ui->ScrollBar2->value());
    EXPECT_EQ(chart->View.Zoom, ui->sbZoom->value());
    EXPECT_EQ(chart->View.HorizOffset, ui->scbHoriz->value());
    EXPECT_EQ(chart->View.VertOffset, ui->scbVert->value());
    EXPECT_EQ(chart->View.Tilt, ui->sbTilt->value());
}

namespace {

// Counts the chart's paints. What a user does while the first of them is
// under way (`duringFirst`) reaches the window after it, as input made
// while the program is busy does.
class ChartPaints : public QObject
{
public:
    ChartPaints(TChart &chart, std::function<void()> duringFirst) : chart_(chart), duringFirst_(std::move(duringFirst))
    {
        chart.installEventFilter(this);
    }
    ~ChartPaints() override { chart_.removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &chart_ && event->type() == QEvent::Paint && ++count == 1 && duringFirst_)
            duringFirst_();
        return false;
    }

private:
    TChart &chart_;
    std::function<void()> duringFirst_;
};

// A click left for the event loop to deliver.
void QueueClick(QWidget *widget, QPoint at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

// Changes a user makes one after another while the chart's paint is due or
// under way (a large surface takes long to draw) lead to one paint, of the
// last state: an arrow of a view bar repaints its bar at once, which must not
// draw the chart again for every click.
TEST_F(SurfaceWindow, ChangesWhileAPaintIsDueOrUnderWayLeadToOnePaintOfTheLast)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QScrollBar *rotation = ui->ScrollBar1;
    const QPoint rightArrow(rotation->width() - 3, rotation->height() / 2);
    auto clickArrow = [&] { QTest::mouseClick(rotation, Qt::LeftButton, {}, rightArrow); };
    struct Case
    {
        const char *what;
        std::function<void()> changes;
        std::function<void()> duringFirstPaint;
        int paints; // the one under way counts
        int turned;
        bool gridShown;
    };
    const Case cases[] = {
        {"five Rotation arrow clicks, the paint due",
         [&] {
             for (int i = 0; i < 5; ++i)
                 clickArrow();
         },
         {}, 1, 5, true},
        {"five Grid clicks, the paint due",
         [&] {
             for (int i = 0; i < 5; ++i)
                 Click(ui->sbGrid);
         },
         {}, 1, 0, false},
        {"a Rotation arrow click, then five while its paint is under way", clickArrow,
         [&] {
             for (int i = 0; i < 5; ++i)
                 QueueClick(rotation, rightArrow);
         },
         2, 6, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            ChartPaints settled(*chart, {});
            ui->miGrid->setChecked(true);
            SetChartGrid(*chart, true);
            rotation->setValue(300);
            ASSERT_TRUE(QTest::qWaitFor([&] { return settled.count > 0; }));
        }
        ChartPaints paints(*chart, c.duringFirstPaint);
        c.changes();
        EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count >= c.paints; }));
        // Nothing more is due.
        QApplication::processEvents();
        EXPECT_EQ(paints.count, c.paints);
        EXPECT_EQ(chart->View.Rotation, 300 + c.turned);
        EXPECT_EQ(chart->LeftAxis.GridVisible, c.gridShown);
        // What the window shows is the last state.
        EXPECT_EQ(chart->grab().toImage().convertToFormat(QImage::Format_RGB32), chart->Image());
    }
}

TEST_F(SurfaceWindow, SavesByTheChosenTypeOrTheTypedExtension)
{
    window->show();
    for (const TypedSave &c : TypedSaves) {
        CommonDialogScript files;
        files.chooseFile(Path(QString::fromLatin1(c.typed)), c.filter);
        Click(ui->sbSaveAs);
        EXPECT_EQ(files.asked().size(), 1);
        EXPECT_EQ(FileKind(ReadAll(Path(QString::fromLatin1(c.file)))), QString::fromLatin1(c.kind)) << c.typed;
        // A name that says another kind is never written.
        EXPECT_EQ(QFile::exists(Path(QString::fromLatin1(c.typed))), qstrcmp(c.typed, c.file) == 0) << c.typed;
    }
    EXPECT_EQ(QImage(Path(QStringLiteral("a.BMP"))).size(), chart->size());
}

// The points of what the window shows are found by the projection of the
// screen's picture: drawing the chart for a file, the clipboard, the printer
// or at another size leaves it as the screen drew it.
TEST_F(SurfaceWindow, OutputsAtOtherSizesLeaveTheScreensProjection)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return chart->LastProjection().has_value(); }, 10000));
    auto corners = [this] {
        std::vector<QPoint> points;
        const TChartProjection &projection = *chart->LastProjection();
        const double d = projection.Depth();
        for (double x : {-1.0, 1.0})
            for (double y : {-1.0, 1.0})
                for (double z : {-d, d})
                    points.push_back(projection.ToPixel(x, y, z));
        return points;
    };
    const std::vector<QPoint> shown = corners();

    // Drawings at other sizes, as a save or a printout at another size makes.
    EXPECT_EQ(chart->Image(QSize(300, 200)).size(), QSize(300, 200));
    TRecordingCanvas large;
    ASSERT_TRUE(chart->Draw(large, QRect(0, 0, 2400, 1800)).has_value());
    EXPECT_EQ(corners(), shown);

    // The window's own save, copies and print.
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("kept.emf")), 3);
    Click(ui->sbSaveAs);
    ui->miCopyBitmap->trigger();
    ui->miCopyMetafile->trigger();
    RunModalScript modal;
    modal.then([](QDialog &) { return int(mrCancel); });
    Click(ui->sbPrint);
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("ChartPreview")});
    QApplication::processEvents();
    ASSERT_TRUE(chart->LastProjection().has_value());
    EXPECT_EQ(corners(), shown);
}

// On a screen of more than 96 dpi the chart is drawn at the screen's pixels,
// as the window's other texts are: not a picture of the widget's pixels
// enlarged, which is blurred (enlarged by 1.25 it repeats one column of
// pixels in every five). At 96 dpi the screen shows the picture a save or
// a copy takes.
TEST_F(SurfaceWindow, TheChartIsDrawnAtTheScreensResolution)
{
    chart->Title.Text = QStringList{QStringLiteral("Shown sharp at 120 dpi")};
    window->show();
    QApplication::processEvents();
    const qreal ratio = chart->devicePixelRatioF();
    const QImage shown = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), QSize(qCeil(chart->width() * ratio), qCeil(chart->height() * ratio)));
    if (ratio == 1) {
        EXPECT_EQ(shown, chart->Image());
        return;
    }
    // The title's pixels: navy's blue over the grey and white behind.
    int top = shown.height(), bottom = -1, left = shown.width(), right = -1;
    for (int y = 0; y < shown.height() / 4; ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c.blue() - c.red() > 40) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GT(right - left, 50) << "no title found";
    // Somewhere across the title five columns follow each other, each
    // unlike the next.
    EXPECT_GE(MostUnlikeColumnsInARow(shown, QRect(QPoint(left, top), QPoint(right, bottom))), 5);
}

TEST_F(SurfaceWindow, CopiesAndPrints)
{
    window->show();
    ui->miCopyBitmap->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), chart->size());
    ui->miCopyMetafile->trigger();
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/x-emf")));

    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("surface.pdf")));
    RunModalScript modal;
    modal.then([](QDialog &d) {
        d.findChild<QPushButton *>(QStringLiteral("btPrint"))->click();
        return d.result();
    });
    Click(ui->sbPrint);
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("ChartPreview")});
    EXPECT_TRUE(ReadAll(Path(QStringLiteral("surface.pdf"))).startsWith("%PDF"));
}

// The preview shows the printer's sheet, whatever its size and orientation,
// with its long side always as long: on the screen, not larger than it.
TEST_F(SurfaceWindow, ThePreviewShowsAnySheetAtOneSize)
{
    struct KeptLayout
    {
        QPageLayout Layout = ProgramPrinter().pageLayout();
        ~KeptLayout() { ProgramPrinter().setPageLayout(Layout); }
    } kept;
    window->show();
    const std::pair<QPageSize::PageSizeId, QPageLayout::Orientation> sheets[] = {
        {QPageSize::A4, QPageLayout::Portrait},
        {QPageSize::A3, QPageLayout::Landscape},
        {QPageSize::Letter, QPageLayout::Landscape},
        {QPageSize::A6, QPageLayout::Portrait}};
    for (const auto &[size, orientation] : sheets) {
        ProgramPrinter().setPageLayout(QPageLayout(QPageSize(size), orientation, QMarginsF()));
        const QSizeF paper = ProgramPrinter().pageLayout().fullRect(QPageLayout::Point).size();
        SCOPED_TRACE(QPageSize(size).name().toStdString() +
                     (orientation == QPageLayout::Landscape ? " landscape" : " portrait"));
        QImage page;
        RunModalScript modal;
        modal.then([&page](QDialog &preview) {
            page = static_cast<TChartPreview &>(preview).PageImage();
            return int(mrCancel);
        });
        Click(ui->sbPrint);
        ASSERT_FALSE(page.isNull());
        EXPECT_NEAR(std::max(page.width(), page.height()), 702 * window->devicePixelRatioF(), 1);
        EXPECT_NEAR(double(page.width()) / page.height(), paper.width() / paper.height(), 0.005);
    }
}

TEST_F(SurfaceWindow, APrintTheDiskCannotHoldKeepsTheOldPdf)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    window->show();
    ExpectAPrintTheDiskCannotHoldKeepsTheOldPdf([this] { Click(ui->sbPrint); }, Path(QStringLiteral("surface.pdf")));
}

TEST_F(SurfaceWindow, ASaveThatFailsKeepsTheOldFileAndNamesItWithTheReason)
{
    window->show();
    const QString bmp = Path(QStringLiteral("a.BMP"));
    const QByteArray old("BM an older picture");
    {
        QFile file(bmp);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    CommonDialogScript files;
    files.chooseFile(bmp, 1);
    {
        FullDisk full;
        Click(ui->sbSaveAs);
    }
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Cannot create file ") + bmp + u'\n' + ReasonText(ENOSPC) + u'.'});
    EXPECT_EQ(boxes.asked().last().type, mtError);
    EXPECT_EQ(ReadAll(bmp), old);
}
