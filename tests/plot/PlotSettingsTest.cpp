// The plot's "Plot_" keys: written in their fixed order, read back, and bad or missing values.
#include "PlotTestSupport.h"

#include "graph/Graph.h"
#include "graph/GraphAxes.h"
#include "graph/GraphClasses.h"
#include "graph/GraphLimits.h"
#include "graph/GraphSeries.h"
#include "graph/GraphZoom.h"
#include "platform/DecimalCommaLocale.h"
#include "platform/MessageDlg.h"
#include "common/TestFileSize.h"
#include "platform/SafeFile.h"
#include "platform/Text.h"

#include <QFile>
#include <QImage>

namespace {

// EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning void; a
// failed read is recorded with its path, and the test goes on comparing whatever bytes came back.
QByteArray ReadAll(const QString &path)
{
    QByteArray bytes;
    EXPECT_TRUE(SafeFile::read(path, bytes, AnyTestFileSize)) << path.toStdString();
    return bytes;
}

void WriteText(const QString &path, const QString &text)
{
    ASSERT_TRUE(SafeFile::write(path, Text::toAnsiBytes(text)));
}

QString Fixture(const char *name)
{
    // NOLIX_TEST_DATA_DIR is joined to "/" inside QStringLiteral, so it must expand to a string
    // literal. For example, Fixture("PlotSettings.INI") gives that directory followed by
    // "/PlotSettings.INI".
    return QStringLiteral(NOLIX_TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

// A plot set to values other than its defaults in every group.
void ConfigureOddly(TPlot &plot)
{
    plot.SetColor(0x00F0E0);
    plot.SetExaggerate(2.5);
    plot.SetClipMarkers(true);
    plot.SetMinimumLogValue(1e-7);
    plot.XAxis->SetName(QStringLiteral("x [m]"));
    plot.XAxis->SetGrid(true);
    plot.XAxis->SetLog(true);
    plot.XAxis->Axis()->AddCustomLabel(QStringLiteral("pi"), 3.14159);
    plot.XAxis->Axis()->AddCustomLabel(QStringLiteral("e"), 2.71828);
    TCanvasFont font = plot.XAxis->Font();
    font.Size = 10;
    font.Style = TFontStyles{fsBold, fsStrikeOut};
    plot.XAxis->SetFont(font);
    plot.YAxis->SetInverted(true);
    plot.YAxis->SetAutoMax(false);
    plot.YAxis->Ticks()->SetMinorVisible(false);
    plot.YAxis->Axis()->RegularLabelsVisible = false;
    plot.Title->SetText(QStringLiteral("First#Second#"));
    plot.Title->SetAlignment(taCenter);
    plot.Foot->SetVisible(false);
    plot.Gradient->SetStyle(gsTopBottom);
    plot.Zoom->SetSteps(5);
    plot.Zoom->SetChangePerStep(0.05);
    plot.Info->SetPosition(ipLeftBottom);
    plot.Legend->SetStyle(lsBottom);
    plot.Legend->SetFrameStyle(psDot);
    plot.ColorLegend->SetShadowVisible(false);
    plot.Picture->SetStyle(psTile);
    plot.Frame->SetWidth(3);
}

} // namespace

class PlotSettingsTest : public PlotFixture
{
};

// The saved file must equal the stored file byte for byte. So key order, letter case, number
// format and "\r\n" endings are all fixed by this test.
TEST_F(PlotSettingsTest, SavedKeysMatchTheStoredLayoutByteForByte)
{
    ConfigureOddly(*Plot);
    Plot->SaveSettings();
    EXPECT_EQ(Plot->IniFileName(), Path(QStringLiteral("Nolix.INI")));
    EXPECT_EQ(ReadAll(Plot->IniFileName()), ReadAll(Fixture("PlotSettings.INI")));
}

TEST_F(PlotSettingsTest, LoadedFixtureWritesItselfAgainUnderEitherDecimalSeparator)
{
    // Each pass copies the fixture to its own file, since QFile::copy fails when the target
    // exists. The comma locale lives in the unique_ptr and is destroyed when its pass ends, so the
    // point pass runs without it.
    for (bool comma : {false, true}) {
        std::unique_ptr<DecimalCommaLocale> locale;
        if (comma)
            locale = std::make_unique<DecimalCommaLocale>();
        const QString path = Path(comma ? QStringLiteral("comma.INI") : QStringLiteral("point.INI"));
        ASSERT_TRUE(QFile::copy(Fixture("PlotSettings.INI"), path));
        TPlot fresh(Form.get());
        fresh.setObjectName(QStringLiteral("Chart"));
        fresh.SetIniFileName(path);
        fresh.LoadSettings();
        EXPECT_DOUBLE_EQ(fresh.Exaggerate(), 2.5);
        EXPECT_DOUBLE_EQ(fresh.Zoom->ChangePerStep(), 0.05);
        EXPECT_EQ(fresh.Title->Text(), QStringLiteral("First#Second#"));
        EXPECT_EQ(fresh.XAxis->Font().Style, (TFontStyles{fsBold, fsStrikeOut}));
        // The stored bounds stand for "from the data".
        EXPECT_EQ(fresh.YAxis->GetMinimum(), MissingValue);
        // The custom labels came in addition to none: written back as read.
        fresh.SaveSettings();
        // Both passes compare against the same fixture bytes. So what is written does not depend
        // on the decimal separator in force.
        EXPECT_EQ(ReadAll(path), ReadAll(Fixture("PlotSettings.INI"))) << (comma ? "comma" : "point");
    }
}

// Every key of this file holds a value other than a new plot's, the tick
// keys of one axis or the other also other than what a 3D view sets: a key
// that is not read, or read into another property, comes back different.
TEST_F(PlotSettingsTest, AFileSettingEveryKeyWritesItselfAgainButForTheBounds)
{
    // The plot's ini file must not exist yet, or QFile::copy returns false.
    ASSERT_TRUE(QFile::copy(Fixture("PlotSettingsEveryKey.INI"), Plot->IniFileName()));
    Plot->LoadSettings();
    EXPECT_EQ(Plot->XAxis->Axis()->Minimum, -2);
    EXPECT_EQ(Plot->XAxis->Axis()->Maximum, 5);
    EXPECT_EQ(Plot->YAxis->Axis()->Minimum, 0.5);
    EXPECT_EQ(Plot->YAxis->Axis()->Maximum, 1e20);
    Plot->SaveSettings();
    QByteArray expected = ReadAll(Fixture("PlotSettingsEveryKey.INI"));
    // The four bounds are read in but written back as 1234321, so the expected text is rewritten
    // to match. For example, "Plot_XAxis_Minimum=-2\r\n" keeps everything up to and including '='
    // and becomes "Plot_XAxis_Minimum=1234321\r\n".
    for (const char *bound : {"XAxis_Minimum=-2", "XAxis_Maximum=5", "YAxis_Minimum=0.5", "YAxis_Maximum=1E20"}) {
        const QByteArray line = QByteArray("Plot_") + bound + "\r\n";
        // Without this check, a fixture line missing from the file would make replace do nothing,
        // and the comparison would fail with a less telling diff.
        ASSERT_TRUE(expected.contains(line)) << bound;
        expected.replace(line, line.left(line.indexOf('=') + 1) + "1234321\r\n");
    }
    // The comparison is made as std::string so that a mismatch prints both texts.
    EXPECT_EQ(ReadAll(Plot->IniFileName()).toStdString(), expected.toStdString());
}

namespace {

// A settings file of the one plot section holding the lines.
QString Section(const QStringList &lines)
{
    // The lines are joined with "\r\n", and one more "\r\n" ends the last line.
    return QStringLiteral("[fmPlot2DChart]\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

TEST_F(PlotSettingsTest, PlotSavedDecidesWhetherAnythingLoads)
{
    struct Case
    {
        const char *saved; // nullptr: no such key
        bool loads;
    } cases[] = {{"Yes", true}, {"no", true}, {"NO", true}, {"", true}, {"No", false}, {nullptr, false}};
    // Each case uses a new plot, so a value loaded in one case can't carry over into the next.
    // Only the exact text "No", or a missing key, stops Plot_Exaggerate=7 from being read; then
    // Exaggerate stays 0.
    for (const Case &c : cases) {
        TPlot plot(Form.get());
        plot.setObjectName(QStringLiteral("Chart"));
        QStringList lines{QStringLiteral("Plot_Exaggerate=7")};
        if (c.saved)
            lines.prepend(QStringLiteral("Plot_Saved=") + QString::fromLatin1(c.saved));
        WriteText(plot.IniFileName(), Section(lines));
        plot.LoadSettings();
        EXPECT_EQ(plot.Exaggerate(), c.loads ? 7.0 : 0.0) << (c.saved ? c.saved : "(missing)");
    }
}

TEST_F(PlotSettingsTest, OddAndBadValuesTakeTheirRulesAndTheRestStillLoads)
{
    WriteText(Plot->IniFileName(),
              Section({QStringLiteral("Plot_Saved=Yes"), QStringLiteral("Plot_BackColor=-2147483624"),
                       QStringLiteral("Plot_Exaggerate=1,5"), QStringLiteral("Plot_ClipMarkers=7"),
                       QStringLiteral("Plot_View3D=inf"), QStringLiteral("plot_minlogvalue=0"),
                       QStringLiteral("Plot_XAxis_Color=x12"), QStringLiteral("Plot_XAxis_Label_Font_Style=BS"),
                       QStringLiteral("Plot_XAxis_Name_Font_Style="), QStringLiteral("Plot_YAxis_Ticks_MajorLength=9"),
                       QStringLiteral("Plot_Title_Text=a##b"), QStringLiteral("Plot_Zoom_Color=0.25"),
                       QStringLiteral("Plot_Frame_Width=nan"), QStringLiteral("Plot_Legend_Style=9"),
                       QStringLiteral("Plot_Title_Alignment=-1"), QStringLiteral("Plot_YAxis_LabelCount=2000000000")}));
    // The styles are set before loading so that keeping and clearing can be told apart. The Y axis
    // font has no key and stays italic. The X axis name font has an empty key, so bold and
    // underline are cleared.
    TCanvasFont italic = Plot->YAxis->Font();
    italic.Style = TFontStyles{fsItalic};
    Plot->YAxis->SetFont(italic);
    TCanvasFont boldName = Plot->XAxis->NameFont();
    boldName.Style = TFontStyles{fsBold, fsUnderline};
    Plot->XAxis->SetNameFont(boldName);
    const TColor bandColor = Plot->Zoom->Color();
    Plot->LoadSettings();

    EXPECT_EQ(Plot->BackColor(), clInfoBk); // a system colour stays its token
    EXPECT_EQ(Plot->Exaggerate(), 0);       // "1,5" is no number: the current value stays
    EXPECT_TRUE(Plot->ClipMarkers());       // any integer but 0 is true
    EXPECT_EQ(Plot->View3D(), 0);           // "inf" is refused like any other bad text
    EXPECT_DOUBLE_EQ(Plot->MinimumLogValue(), 1e-10); // 0 has no logarithm: kept
    // "x12" is unreadable, and the expected colour is clBlack. The label font style "BS" gives
    // bold and strikeout.
    EXPECT_EQ(Plot->XAxis->Color(), clBlack);
    EXPECT_EQ(Plot->XAxis->Font().Style, (TFontStyles{fsBold, fsStrikeOut}));
    EXPECT_EQ(Plot->XAxis->NameFont().Style, TFontStyles{});     // an empty text clears the style
    EXPECT_EQ(Plot->YAxis->Font().Style, TFontStyles{fsItalic}); // a missing key keeps it
    EXPECT_EQ(Plot->YAxis->Ticks()->MajorLength(), 9);
    EXPECT_EQ(Plot->Graph()->Title->Lines, (QStringList{"a", "", "b"}));
    EXPECT_DOUBLE_EQ(Plot->Zoom->ChangePerStep(), 0.25);
    EXPECT_EQ(Plot->Zoom->Color(), bandColor);
    EXPECT_EQ(Plot->Frame->Width(), 1);
    EXPECT_EQ(Plot->Legend->Style(), lsRight); // no such style: kept
    EXPECT_EQ(Plot->Title->Alignment(), taLeftJustify);
    // An absurd label count ends with the section's keys.
    EXPECT_LE(Plot->YAxis->Axis()->CustomLabels.size(), 20u);
}

TEST_F(PlotSettingsTest, TheSmallestLogValueReadsInAnyLetterCaseAndOnlyAboveZero)
{
    struct Case
    {
        const char *line;
        double read;
    } cases[] = {{"Plot_MinLogValue=0.001", 0.001},
                 {"PLOT_MINLOGVALUE=2", 2},
                 {"Plot_MinLogVAlue=1E-3", 0.001},
                 {"Plot_MinLogValue=0", 1e-10},
                 {"Plot_MinLogValue=-1", 1e-10}};
    // Each case uses a new plot. The key is matched in any letter case, and "1E-3" is read like
    // "0.001". Zero and negative values keep 1e-10.
    for (const Case &c : cases) {
        TPlot plot(Form.get());
        plot.setObjectName(QStringLiteral("Chart"));
        WriteText(plot.IniFileName(), Section({QStringLiteral("Plot_Saved=Yes"), QString::fromLatin1(c.line)}));
        plot.LoadSettings();
        EXPECT_DOUBLE_EQ(plot.MinimumLogValue(), c.read) << c.line;
    }
}

// Its default is "on", whatever the axis shows.
TEST_F(PlotSettingsTest, AMissingRegularLabelsKeyTurnsTheLabelsOn)
{
    // The labels are switched off first, so that only the load can turn them back on.
    Plot->XAxis->Axis()->RegularLabelsVisible = false;
    WriteText(Plot->IniFileName(), Section({QStringLiteral("Plot_Saved=Yes")}));
    Plot->LoadSettings();
    EXPECT_TRUE(Plot->XAxis->Axis()->RegularLabelsVisible);
}

// Numbers edited by hand beyond what the dialogs let a user choose come to
// the nearer end of their range.
TEST_F(PlotSettingsTest, HandEditedNumbersBeyondTheDialogsRangesComeToItsEnds)
{
    WriteText(Plot->IniFileName(),
              Section({QStringLiteral("Plot_Saved=Yes"), QStringLiteral("Plot_View3D=1e308"),
                       QStringLiteral("Plot_Frame_Width=2147483647"),
                       QStringLiteral("Plot_XAxis_Ticks_MajorLength=2147483647"),
                       QStringLiteral("Plot_YAxis_Ticks_MinorLength=-2147483648"),
                       QStringLiteral("Plot_XAxis_Minimum=-1e308"), QStringLiteral("Plot_Exaggerate=1e300"),
                       QStringLiteral("Plot_Zoom_Steps=5000"), QStringLiteral("Plot_Zoom_Color=-1"),
                       QStringLiteral("Plot_Legend_FrameThickness=-5"),
                       QStringLiteral("Plot_Color_Legend_ShadowThickness=99"),
                       QStringLiteral("Plot_Title_Font_Size=100000")}));
    Plot->LoadSettings();
    // Here is each range's end as expected below: View3D 1e308 gives 100, a major tick length of
    // INT_MAX gives 3000, a minor length of INT_MIN gives 0, the minimum -1e308 gives -1e30, 1e300
    // gives 1e30, 5000 steps give 1000, Zoom_Color -1 gives a ChangePerStep of 0, a thickness of
    // -5 gives 1, a shadow of 99 gives 8, and a font size of 100000 gives 512.
    EXPECT_EQ(Plot->View3D(), 100);
    EXPECT_EQ(Plot->Frame->Width(), GraphLimits::MaxFrameWidth);
    EXPECT_EQ(Plot->XAxis->Ticks()->MajorLength(), 3000);
    EXPECT_EQ(Plot->YAxis->Ticks()->MinorLength(), 0);
    EXPECT_EQ(Plot->XAxis->GetMinimum(), -1e30);
    EXPECT_EQ(Plot->Exaggerate(), 1e30);
    EXPECT_EQ(Plot->Zoom->Steps(), 1000);
    EXPECT_EQ(Plot->Zoom->ChangePerStep(), 0);
    EXPECT_EQ(Plot->Legend->FrameThickness(), 1);
    EXPECT_EQ(Plot->ColorLegend->ShadowThickness(), 8);
    EXPECT_EQ(Plot->Title->Font().Size, 512);
}

// Lengths and widths that overflowed the paint's sums (the sanitizers stop
// there) painted the plot as one block; now its curve shows.
TEST_F(PlotSettingsTest, APlotWithOverflowingLengthsInItsFileStillPaintsItsCurve)
{
    WriteText(Plot->IniFileName(),
              Section({QStringLiteral("Plot_Saved=Yes"), QStringLiteral("Plot_View3D=1e308"),
                       QStringLiteral("Plot_Frame_Width=2147483647"),
                       QStringLiteral("Plot_XAxis_Ticks_MajorLength=2147483647"),
                       QStringLiteral("Plot_YAxis_Ticks_MinorLength=-2147483648")}));
    auto *series = new TSeries(Plot->Graph(), clRed, ssLine, QStringLiteral("f(x)"));
    Plot->Graph()->AddLayer(series);
    for (int x = 0; x < 10; ++x)
        series->AddPoint(0, QString(), x, x * x);
    Plot->LoadSettings();
    // The form is shown only after the load, and the test waits for it to be exposed before Redraw
    // paints into PictureImage.
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Plot->Redraw();
    const QImage &image = Plot->PictureImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    // More than 50 red pixels in the whole image means the curve was drawn and not covered.
    EXPECT_GT(red, 50);
}

TEST_F(PlotSettingsTest, AStoredViewIn3DTurnsTheTicksInwardBeforeTheTickKeysApply)
{
    WriteText(Plot->IniFileName(),
              Section({QStringLiteral("Plot_Saved=Yes"), QStringLiteral("Plot_View3D=8"),
                       QStringLiteral("Plot_Frame_Width=3"), QStringLiteral("Plot_XAxis_Ticks_MajorLength=6")}));
    // This width, 2, differs from the stored width of 3, so the Y axis major length shows which
    // width was in force when View3D was read. The X axis has its own stored length of 6.
    Plot->Frame->SetWidth(2);
    Plot->LoadSettings();
    EXPECT_EQ(Plot->View3D(), 8);
    EXPECT_EQ(Plot->XAxis->Ticks()->Direction(), tdIN);
    EXPECT_FALSE(Plot->XAxis->Ticks()->MinorVisible());
    EXPECT_EQ(Plot->XAxis->Ticks()->MajorLength(), 6); // the stored key wins
    EXPECT_EQ(Plot->YAxis->Ticks()->MajorLength(), 2); // the frame width when View3D was read
    EXPECT_FALSE(Plot->XAxis->MajorLineVisible());
    EXPECT_EQ(Plot->Frame->Width(), 3);
}

TEST_F(PlotSettingsTest, EveryLoadAppendsTheStoredCustomLabels)
{
    // The labels count up as 1 of its own plus 2 from each of the two loads, which makes 5. In
    // each loaded pair, the first label is "a" at 0.5. The second has no text key and an
    // unreadable value, and comes in as empty text at 0.
    Plot->XAxis->Axis()->AddCustomLabel(QStringLiteral("mine"), 1);
    WriteText(Plot->IniFileName(),
              Section({QStringLiteral("Plot_Saved=Yes"), QStringLiteral("Plot_XAxis_LabelCount=2"),
                       QStringLiteral("Plot_XAxis_LabelLegend0=a"), QStringLiteral("Plot_XAxis_LabelValue0=0.5"),
                       QStringLiteral("Plot_XAxis_LabelValue1=bad")}));
    Plot->LoadSettings();
    Plot->LoadSettings();
    const auto &labels = Plot->XAxis->Axis()->CustomLabels;
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0].Text, QStringLiteral("mine"));
    for (size_t first : {1u, 3u}) {
        EXPECT_EQ(labels[first].Text, QStringLiteral("a"));
        EXPECT_EQ(labels[first].Value, 0.5);
        EXPECT_EQ(labels[first + 1].Text, QString()); // missing text, unreadable value 0
        EXPECT_EQ(labels[first + 1].Value, 0);
    }
}

TEST_F(PlotSettingsTest, SavingKeepsOtherSectionsAndReplacesKeysOfOtherLetterCaseInPlace)
{
    WriteText(Plot->IniFileName(), QStringLiteral("[Other]\r\nkey=1\r\n[fmPlot2DChart]\r\nPLOT_COLOR=5\r\n"
                                                  "Mine=2\r\nplot_minlogvalue=3\r\n"));
    Plot->SaveSettings();
    const QStringList lines = Text::fromAnsi(ReadAll(Plot->IniFileName())).split(QStringLiteral("\r\n"));
    // This check makes sure lines[6] exists before it is read.
    ASSERT_GE(lines.size(), 7);
    // The save puts an empty line after the [Other] section. "PLOT_COLOR=5" is replaced in place
    // by "Plot_Color=16777215", and "Mine=2" stays just after it. "plot_minlogvalue=3" becomes the
    // following line.
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"[Other]", "key=1", "", "[fmPlot2DChart]", "Plot_Color=16777215",
                                            "Mine=2"}));
    EXPECT_EQ(lines[6], QStringLiteral("Plot_MinLogVAlue=1E-10"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Plot_Saved=Yes")));
}

TEST_F(PlotSettingsTest, AnEmptyFileNameReadsAndWritesNothing)
{
    // With no file name, neither the save nor the load touches the default "Nolix.INI".
    Plot->SetIniFileName(QString());
    Plot->SaveSettings();
    Plot->LoadSettings();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Nolix.INI"))));
}

TEST_F(PlotSettingsTest, AFileThatCannotBeWrittenIsToldInTheErrorBox)
{
    // The folder does not exist, so the save cannot create its file.
    Plot->SetIniFileName(Path(QStringLiteral("missing/folder/Plot.INI")));
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    Plot->SaveSettings();
    // The single failed save gives exactly one box.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Cannot create file "))) << boxes.texts()[0].toStdString();
}

TEST_F(PlotSettingsTest, AStoredPictureFileNameLoadsThePictureAndRepaints)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString file = Path(QStringLiteral("back.png"));
    ASSERT_TRUE(picture.save(file));
    // The expectations show that the Plot_Picture_Color key holds the picture's file name, and
    // that a stored style of 1 comes back as psFix.
    WriteText(Plot->IniFileName(), Section({QStringLiteral("Plot_Saved=Yes"), QStringLiteral("Plot_Picture_Style=1"),
                                            QStringLiteral("Plot_Picture_Color=") + file,
                                            QStringLiteral("Plot_Picture_Visible=1")}));
    int paints = 0;
    // This counts every paint during the load: it must be exactly one, the one caused by the new
    // picture name.
    Plot->SetOnAfterDraw([&](TGraph *) { ++paints; });
    Plot->LoadSettings();
    EXPECT_EQ(paints, 1); // the new name; nothing else repaints
    EXPECT_EQ(Plot->Picture->PictureFileName(), file);
    EXPECT_TRUE(Plot->Graph()->Picture->Loaded);
    EXPECT_TRUE(Plot->Picture->Visible());
    EXPECT_EQ(Plot->Picture->Style(), psFix);
}
