// Dashed lines on paper and in the saved pictures: the dashes as long as on the screen, in the WMF as in the EMF.
#include "PrintTestSupport.h"
#include "common/PdfPicture.h"

#include "ui_PrintDlg.h"

#include "graph/Graph.h"
#include "graph/GraphSeries.h"
#include "plot/GraphAnnotate.h"
#include "plot/GraphFigs.h"
#include "plot/PrintDlg.h"
#include "platform/CommonDialogScript.h"
#include "platform/MetafileCanvas.h"
#include "platform/PainterCanvas.h"
#include "platform/RunModal.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The runs of `color` along the row of the picture where that colour is
// most often found: their lengths, and the lengths of the gaps between them.
struct Dashes
{
    std::vector<int> On, Off;
};

Dashes dashesAlongRow(const QImage &image, QRgb color)
{
    int bestRow = -1, bestCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
        if (count > bestCount)
            bestRow = y, bestCount = count;
    }
    Dashes d;
    if (bestRow < 0)
        return d;
    int run = 0, gap = 0;
    bool started = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool on = (image.pixel(x, bestRow) & 0xFFFFFF) == (color & 0xFFFFFF);
        if (on) {
            if (started && gap > 0)
                d.Off.push_back(gap);
            gap = 0;
            ++run;
            started = true;
        } else {
            if (run > 0)
                d.On.push_back(run);
            run = 0;
            gap += started;
        }
    }
    return d;
}

// The value most runs have.
int commonest(const std::vector<int> &lengths)
{
    std::map<int, int> counts;
    for (int l : lengths)
        ++counts[l];
    return std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
}

class DashedLines : public PrintFixture
{
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        TGraph &graph = *Plot->Graph();
        // A dashed red series across the plot's middle and a dashed blue line
        // figure above it: one long segment each, as a user draws them.
        auto *series = new TSeries(&graph, clRed, ssLine, QStringLiteral("Dashed"));
        graph.AddLayer(series);
        series->LineStyle = 1;
        series->AddPoint(0, QString(), 0, 0);
        series->AddPoint(0, QString(), 10, 0);
        series->AddPoint(0, QString(), 10, 10);
        Plot->Redraw();
        auto *figure = new TMonoLine(&graph, 1, clBlue, 0, 7, 10, 7);
        figure->LineStyle = psDash;
        dynamic_cast<TGraphAnnotate &>(*graph.Annotation).AddFigure(figure);
        Plot->Redraw();
    }

    QImage Shown()
    {
        Plot->Graph()->ImageCanvas->EndPaint();
        return Plot->Graph()->Image->copy();
    }
};

} // namespace

// Dashes of 18 screen pixels and gaps of 6 are 4.8 mm and 1.6 mm: printed to
// a 1200 dpi PDF file, drawn again at 96 dpi, they measure 18 and 6 pixels
// once more (they were 18 printer dots, a solid line to the eye).
TEST_F(DashedLines, PrintedDashesAreAsLongAsOnTheScreen)
{
    const QImage shown = Shown();
    for (QRgb color : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
        const Dashes d = dashesAlongRow(shown, color);
        ASSERT_GT(d.On.size(), 5u);
        EXPECT_EQ(commonest(d.On), 18);
        EXPECT_EQ(commonest(d.Off), 6);
    }

    if (!GhostscriptInstalled())
        GTEST_SKIP() << "ghostscript is not installed";
    CommonDialogScript files;
    files.chooseFile(Path(QStringLiteral("page.pdf")));
    RunModalScript modal;
    modal.then([](QDialog &d) {
        auto &dialog = static_cast<TPrintDlg &>(d);
        QTest::mouseClick(dialog.Controls()->bbPrint, Qt::LeftButton);
        return dialog.result();
    });
    Plot->Print();
    ASSERT_EQ(modal.pending(), 0);
    const QImage page = RenderedPdf(Path(QStringLiteral("page.pdf")));
    ASSERT_FALSE(page.isNull());
    for (QRgb color : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
        SCOPED_TRACE(color == qRgb(255, 0, 0) ? "series" : "figure");
        const Dashes d = dashesAlongRow(page, color);
        ASSERT_GT(d.On.size(), 5u);
        EXPECT_NEAR(commonest(d.On), 18, 1);
        EXPECT_NEAR(commonest(d.Off), 6, 1);
    }
}

// libwmf's and emf2svg's players read the pen styles of both files.
TEST_F(DashedLines, TheWmfKeepsItsDashesAsTheEmfDoes)
{
    const TMetafileFormat kept = SharedMetafileFormat;
    struct Player
    {
        TMetafileFormat Format;
        const char *File, *Program;
    };
    for (const Player &player : {Player{TMetafileFormat::Emf, "plot.emf", "emf2svg-conv"},
                                 Player{TMetafileFormat::Wmf, "plot.wmf", "wmf2svg"}}) {
        SCOPED_TRACE(player.File);
        SharedMetafileFormat = player.Format;
        const QString file = Path(QString::fromLatin1(player.File));
        Plot->SaveMetafile(file);
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(player.Program));
        if (program.isEmpty())
            continue;
        const QString svg = file + QStringLiteral(".svg");
        const QStringList arguments = player.Format == TMetafileFormat::Emf ? QStringList{"-i", file, "-o", svg}
                                                                            : QStringList{"-o", svg, file};
        ASSERT_EQ(QProcess::execute(program, arguments), 0);
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        // The series' red and the figure's blue lines, both with a dash array.
        for (const char *stroke : {"(stroke=\"#FF0000\"|stroke:red)", "(stroke=\"#0000FF\"|stroke:blue)"}) {
            const QRegularExpression dashed(QStringLiteral("stroke-dasharray[=:]\"?[0-9.]+[, ][^\"/]*") +
                                            QString::fromLatin1(stroke) + QStringLiteral("|") +
                                            QString::fromLatin1(stroke) + QStringLiteral("[^/]*stroke-dasharray[=:]\"?[0-9.]"));
            EXPECT_TRUE(text.contains(dashed)) << stroke;
        }
    }
    SharedMetafileFormat = kept;
}
