// Tests of layer text files: the exact layout, round trips of every recorded class, and the messages of files that cannot be read.
#include "QtPrinters.h"

#include "graph/Graph.h"
#include "graph/GraphContours.h"
#include "graph/GraphFit.h"
#include "graph/GraphHost.h"
#include "graph/GraphLayerText.h"
#include "graph/GraphLegends.h"
#include "graph/GraphLimits.h"
#include "graph/GraphSerMatrix.h"
#include "graph/GraphSeries.h"
#include "platform/MessageDlg.h"

#include <QImage>
#include <QTemporaryDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Adds the series as a layer with a line legend entry, so that it is saved with its legend; a
// series added without this helper has none.
TSeries *addSeries(TGraph &graph, const QString &name, TColor color = clRed)
{
    auto *s = new TSeries(&graph, color, ssLineAndPoint, name);
    graph.AddLayer(s);
    auto *entry = new TLineLegend(&graph);
    s->UpdateLegendEntry(entry);
    graph.Legend->AddEntry(entry);
    return s;
}

// Saves every layer into a text file held in memory and returns its bytes.
QByteArray saved(TGraph &graph)
{
    TLayerTextFile file;
    SaveLayersToText(graph, file);
    return file.Content();
}

QStringList lines(const QByteArray &content)
{
    // Records end in CR LF; the empty piece after the final CR LF is dropped.
    QStringList l = QString::fromLatin1(content).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    return l;
}

class NamedHost : public GraphHost
{
public:
    // Load messages begin with this owner name, as in "fmPlot.Plot1: Object TSeries ...".
    QString OwnerAndName() const override { return QStringLiteral("fmPlot.Plot1"); }
};

// Loads the text into the graph, answering every box with OK; returns the
// texts of the boxes.
QStringList load(TGraph &graph, const QByteArray &content)
{
    MessageDlgScript script;
    script.answerAlways(mrOK);
    TLayerTextFile file(content);
    graph.LoadFromText(file);
    return script.texts();
}

} // namespace

TEST(LayerText, SeriesRecordLayout)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, QStringLiteral("Data"));
    s->ValueName = QStringLiteral("Volts");
    s->AddPoint(3, QStringLiteral("first"), 0.01, -2);
    // Without a marker, the point's record has no TMarker block between its TGraphData lines.
    s->Points[0]->Marker.reset();
    // The first line is the layer count, and each record opens and closes with its class name.
    // Reals take 15 digits and a four-digit exponent, and a positive real leaves a blank where the
    // sign would go, hence the double blanks.
    const QStringList expected = {
        "1",
        "TSeries",
        "TSeries",
        "255 1 -1 1  1.00000000000000E-0002 0 Data",
        "TSeries",
        "0 1 4 ",
        "0 1 4 255 0 1 1 1 3 0  7.00000000000000E-0001 1 Volts",
        "0 0 0 0 0 1 1 1 0 0 0 1",
        "TGraphData",
        "1  1.00000000000000E-0002 -2.00000000000000E+0000  1.00000000000000E-0002 -2.00000000000000E+0000 1 1 0 3 0 1 first",
        "TGraphData",
        "TSeries",
    };
    EXPECT_EQ(lines(saved(graph)), expected);
}

TEST(LayerText, EveryRecordedClassRoundTripsByteForByte)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, QStringLiteral("Spaced name"));
    s->AddPoint(1, QStringLiteral("label with blanks"), 1.5, -3.25);
    s->AddPoint(2, QString(), 2.5, 1e-300);
    s->AddPoint(3, QStringLiteral("x"), -1e300, 4);
    s->Points[1]->Marker.reset();
    s->Points[2]->Marker->Selected = false;
    s->Points[2]->Marker->HighlightMode = 1;
    s->PointColors = true;
    s->MarkerStep = 5;
    s->UserValue = 42;
    s->HitTolerance = 0.125;
    TSeries *bare = new TSeries(&graph, clBlue, ssBar, QStringLiteral("No legend"));
    graph.AddLayer(bare);
    auto *fit = new TFitSeries(s, 1, 3);
    graph.AddLayer(fit);
    auto *m = new TMatrixSeries(&graph, 2, 3);
    graph.AddLayer(m);
    m->Name = QStringLiteral("Cells");
    m->Values.SetValue(1, 1, 1.25);
    m->Values.SetValue(2, 3, -7);
    m->CellLabels->Put(2, 3, QStringLiteral("corner"));
    // After the second call, the loaded matrix's NegativeMarker style is expected to be 13.
    m->SetMarkerStyle(12);
    m->SetMarkerStyle(13);

    const QByteArray first = saved(graph);
    TGraph loaded(nullptr, nullptr);
    EXPECT_TRUE(load(loaded, first).isEmpty());
    ASSERT_EQ(loaded.LayerCount(), 4);
    {
        // Comparing line by line first names the first line that differs; the whole-byte check
        // after it also catches a line ending that differs.
        const QStringList a = lines(saved(loaded)), b = lines(first);
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].toStdString(), b[i].toStdString()) << "line " << i + 1;
    }
    EXPECT_EQ(saved(loaded), first);

    auto *s2 = dynamic_cast<TSeries *>(loaded.GetLayer(0));
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->Name, "Spaced name");
    EXPECT_EQ(s2->Points[0]->Label, "label with blanks");
    EXPECT_FALSE(s2->Points[1]->Marker);
    EXPECT_EQ(s2->Points[2]->Y, 4);
    EXPECT_EQ(s2->UserValue, 42);
    EXPECT_EQ(s2->HitTolerance, 0.125);
    EXPECT_EQ(s2->Color, clRed);
    // The saved colour is restored without SetColor, so the marker pen keeps its default of black.
    EXPECT_EQ(s2->MarkerPenColor, clBlack) << "the colour is stored without SetColor";
    ASSERT_NE(s2->LegendEntry, nullptr);
    EXPECT_EQ(dynamic_cast<TSeries *>(loaded.GetLayer(1))->LegendEntry, nullptr);
    auto *fit2 = dynamic_cast<TFitSeries *>(loaded.GetLayer(2));
    ASSERT_NE(fit2, nullptr) << "a fit series comes back as one";
    // Coefficients are not written, so the reloaded fit holds zeros until it is solved again.
    EXPECT_EQ(fit2->Coefficients[1], 0) << "its coefficients are not stored";
    auto *m2 = dynamic_cast<TMatrixSeries *>(loaded.GetLayer(3));
    ASSERT_NE(m2, nullptr);
    EXPECT_EQ(m2->Values.GetValue(2, 3), -7);
    EXPECT_EQ(m2->CellLabels->Get(2, 3), "corner");
    EXPECT_EQ(m2->NegativeMarker->Style, 13);
    EXPECT_EQ(m2->Name, "Cells");
}

TEST(LayerText, BlanksAroundTextsAreNotKept)
{
    TGraph graph(nullptr, nullptr);
    TSeries *s = addSeries(graph, QStringLiteral("  Name  "));
    s->AddPoint(0, QStringLiteral("  label "), 1, 2);
    TGraph loaded(nullptr, nullptr);
    EXPECT_TRUE(load(loaded, saved(graph)).isEmpty());
    ASSERT_EQ(loaded.LayerCount(), 1);
    // Leading and trailing blanks of names and labels are lost on reading.
    EXPECT_EQ(loaded.GetLayer(0)->Name, "Name");
    EXPECT_EQ(dynamic_cast<TSeries *>(loaded.GetLayer(0))->Points[0]->Label, "label");
}

TEST(LayerText, OtherLayersWriteTheLayerPartAndLoadAsLayers)
{
    TGraph graph(nullptr, nullptr);
    GraphMatrix::TVector x(2), y(2);
    x.SetValue(2, 1);
    y.SetValue(2, 1);
    GraphMatrix::TMatrix z(2, 2);
    auto *c = new TContour(&graph, x, y, z, 3, true, false);
    c->Name = QStringLiteral("Map");
    graph.AddLayer(c);
    const QStringList written = lines(saved(graph));
    // A contour writes only the base layer line between its class lines.
    EXPECT_EQ(written, (QStringList{"1", "TContour", "0 1 -1 0  0.00000000000000E+0000 0 Map", "TContour"}));
    TGraph loaded(nullptr, nullptr);
    // An unknown class gives "Invalid Class Name", yet a plain layer with the saved name is still
    // created.
    EXPECT_EQ(load(loaded, saved(graph)), (QStringList{"Invalid Class Name"}));
    ASSERT_EQ(loaded.LayerCount(), 1);
    EXPECT_EQ(loaded.GetLayer(0)->Name, "Map");
}

TEST(LayerText, EmptyAndBrokenFilesGiveTheirMessages)
{
    NamedHost host;
    struct Case
    {
        const char *text;
        QStringList messages;
        int layers;
    } cases[] = {
        {"0\r\n", {}, 0},
        {"", {"fmPlot.Plot1: Object TGraph can not load self from line: 1"}, 0},
        // The layer line of a series is counted as line 3.
        {"1\nTSeries\nTSeries\n255 1 -1 x  0 0 A\n", {"fmPlot.Plot1: Object TSeries can not load self from line: 3"}, 0},
        // A file that ends inside a series: one message, what was read stays.
        {"2\nTSeries\nTSeries\n255 1 -1 1 0 0 A\nTSeries\n0 1 4\n",
         {"fmPlot.Plot1: Object TSeries can not load self from line: 6"},
         1},
        // A file that ends between layers.
        {"2\nTLayer\n1 1 -1 0 0 0 L\nTLayer\n", {"Invalid Class Name", "fmPlot.Plot1: Object TLayer can not load self from line: 3"}, 1},
        // A wrong closing line is reported and reading goes on.
        {"1\nTSeries\nTSeries\n255 1 -1 1 0 0 A\nTSerie\n0 1 4\n1 1 4 255 0 1 1 0 2 0 0.7 1 \n0 0 0 0 0 1 1 1 0 0 1 1\nTSeries\n",
         {"fmPlot.Plot1: Object TSeries can not load self from line: 4"},
         1},
        // A point whose opening line is wrong ends its series.
        {"1\nTSeries\nTSeries\n255 1 -1 1 0 0 A\nTSeries\n0 1 4\n1 1 4 255 0 1 1 2 2 0 0.7 1 \n0 0 0 0 0 1 1 1 0 0 1 1\nTGraphData\n1 0 0 1 1 1 1 0 0 0 1 p\nTGraphData\nTMarker\n",
         {"fmPlot.Plot1: Object TGraphData can not load self from line: 11"},
         1},
        // An infinite value does not parse.
        {"1\nTMatrixSeries\n255 1 -1 1 0 0 M\n2 255 255 1\n8 0 0 1\ninf\nl\nTMatrixSeries\n",
         {"fmPlot.Plot1: Object TMatrixSeries can not load self from line: 5"},
         0},
        // More cells than any file holds are refused before anything is made.
        {"1\nTMatrixSeries\n255 1 -1 1 0 0 M\n2 255 255 100000\n8 0 0 1000\n",
         {"fmPlot.Plot1: Object TMatrixSeries can not load self from line: 4"},
         0},
    };
    // Each case loads into a fresh graph with the named host, and the messages are joined with '|'
    // so that a mismatch prints as a single string.
    for (const Case &k : cases) {
        TGraph graph(&host, nullptr);
        EXPECT_EQ(load(graph, QByteArray(k.text)).join(QLatin1Char('|')).toStdString(),
                  k.messages.join(QLatin1Char('|')).toStdString())
            << k.text;
        EXPECT_EQ(graph.LayerCount(), k.layers) << k.text;
        EXPECT_EQ(graph.LoadErrorPrefix, "fmPlot.Plot1: Object %s can not load self from line: %d");
    }
}

// The file is read whole only when it is a regular file within the limit
// of layer files; a device would give bytes without end.
TEST(LayerText, AFileIsLoadedOnlyWhenItIsARegularFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layers.txt"));
    TLayerTextFile written;
    written.WriteLine(QStringLiteral("0"));
    // Save writes the text to disk, and Load reads it back byte for byte, including the CR LF.
    ASSERT_TRUE(written.Save(path));
    TLayerTextFile file;
    QString error;
    ASSERT_TRUE(file.Load(path, &error));
    EXPECT_EQ(file.Content(), QByteArray("0\r\n"));
    // Load refuses a character device and a directory, each with its own message in error.
    EXPECT_FALSE(file.Load(QStringLiteral("/dev/zero"), &error));
    EXPECT_EQ(error, QStringLiteral("Not a regular file"));
    EXPECT_FALSE(file.Load(dir.path(), &error));
    EXPECT_EQ(error, QStringLiteral("Is a directory"));
}

// Sizes, widths and steps edited by hand beyond their ranges come to the
// nearer end: the paint's sums stay within 32 bits and the plot paints.
TEST(LayerText, HandEditedSizesWidthsAndStepsComeToTheirRanges)
{
    // The values include a line width of -5, and marker sizes and a step at the 32-bit limits; the
    // test expects each to come to 1 or to the GraphLimits maximum.
    const QByteArray text = "1\nTSeries\nTSeries\n255 1 -1 1 0 0 A\nTSeries\n0 1 4 \n"
                            "2 -5 2147483647 255 0 2147483647 1 3 3 0 0.7 1 \n0 0 0 0 0 1 1 1 0 0 0 1\n"
                            "TGraphData\n1 0 0 0 0 1 1 0 0 0 0 p\nTMarker\n2 -2147483648 255 0 1 0 3\nTMarker\nTGraphData\n"
                            "TGraphData\n1 0 0 1 1 1 1 0 0 0 0 q\nTMarker\n2 2147483647 255 0 0 0 3\nTMarker\nTGraphData\n"
                            "TGraphData\n1 0 0 2 0 1 1 0 0 0 0 r\nTMarker\n2 0 255 0 1 0 3\nTMarker\nTGraphData\n"
                            "TSeries\n";
    // Drawing onto an 800 x 600 image checks that the clamped values paint without overflow.
    QImage image(800, 600, QImage::Format_RGB32);
    TGraph graph(nullptr, &image);
    EXPECT_TRUE(load(graph, text).isEmpty());
    ASSERT_EQ(graph.LayerCount(), 1);
    auto *s = dynamic_cast<TSeries *>(graph.GetLayer(0));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Points.size(), 3u);
    EXPECT_EQ(s->LineWidth, 1);
    EXPECT_EQ(s->MarkerSize, GraphLimits::MaxMarkerSize);
    EXPECT_EQ(s->MarkerStep, GraphLimits::MaxMarkerStep);
    EXPECT_EQ(s->Points[0]->Marker->Size, 1);
    EXPECT_EQ(s->Points[1]->Marker->Size, GraphLimits::MaxMarkerSize);
    EXPECT_EQ(s->Points[2]->Marker->Size, 1);

    image.fill(Qt::white);
    graph.Draw();
    // The line from (0, 0) over (1, 1) to (2, 0) shows, and the plot is no block.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 100);
    // Fewer red pixels than a tenth of the image, 48000, means no filled block was drawn.
    EXPECT_LT(red, image.width() * image.height() / 10);
}

TEST(LayerText, ReplaceOnLoadFreesTheSeriesOfTheSameName)
{
    TGraph source(nullptr, nullptr);
    TSeries *s = addSeries(source, QStringLiteral("Temp"), clGreen);
    s->AddPoint(0, QString(), 1, 2);
    const QByteArray content = saved(source);

    TGraph graph(nullptr, nullptr);
    // The name "TEMP" matches the loaded "Temp" despite the case; the old layer is removed and the
    // loaded one goes after "Other".
    addSeries(graph, QStringLiteral("TEMP"));
    addSeries(graph, QStringLiteral("Other"));
    graph.ReplaceOnLoad = true;
    EXPECT_TRUE(load(graph, content).isEmpty());
    ASSERT_EQ(graph.LayerCount(), 2);
    EXPECT_EQ(graph.GetLayer(0)->Name, "Other");
    EXPECT_EQ(graph.GetLayer(1)->GetColor(), clGreen);
    // The old layer's legend entry goes with it, so two entries remain, the new one last.
    ASSERT_EQ(graph.Legend->ItemCount(), 2);
    EXPECT_EQ(graph.Legend->Entries[1]->Text, "Temp");
}

TEST(LayerText, LineReaderAndWriter)
{
    // Blanks and tabs separate the fields, and Text returns the rest with its outer blanks cut and
    // inner blanks kept.
    TLayerLineReader r(QStringLiteral("  12\t-3  1.5E+0002 1 2 300 rest of  line  "));
    EXPECT_EQ(r.Int(), 12);
    EXPECT_EQ(r.Int(), -3);
    EXPECT_EQ(r.Real(), 150);
    EXPECT_TRUE(r.Flag());
    // A flag is true only for "1", so "2" reads as false.
    EXPECT_FALSE(r.Flag()) << "only 1 is true";
    // 300 is outside the byte range 0..255, so Byte throws.
    EXPECT_THROW(r.Byte(), ELayerTextRead);
    EXPECT_EQ(r.Text(), "rest of  line");
    EXPECT_THROW(TLayerLineReader(QStringLiteral("nan")).Real(), ELayerTextRead);
    EXPECT_THROW(TLayerLineReader(QString()).Int(), ELayerTextRead);
    // A positive real starts with a blank where the sign goes; Text of an empty string still
    // leaves the trailing separator.
    EXPECT_EQ(TLayerLineWriter().Real(0.01).Line(), " 1.00000000000000E-0002");
    EXPECT_EQ(TLayerLineWriter().Int(1).Real(-0.5).Text(QString()).Line(), "1 -5.00000000000000E-0001 ");
}
