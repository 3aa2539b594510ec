// The properties dialog's Color Map, Contour and Info tabs driven as a user does.
#include "GraphPropertiesTestSupport.h"

#include "ui_GraphProperties.h"

#include "graph/GraphContours.h"
#include "graph/GraphInfo.h"
#include "plot/PlotProperties.h"
#include "platform/CommonDialogScript.h"
#include "platform/MessageDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// Fixture that puts one contour layer on the plot before the dialog opens; whether it is shaded
// decides which tab shows.
class GraphPropertiesContourTest : public GraphPropertiesTest
{
protected:
    // A 3 x 3 grid with values from 0 to 10.
    TContour *AddContour(bool shaded)
    {
        // Both axes run 1, 2, 3; the vectors are filled from index 1 through 3, so indexing here
        // is one-based.
        GraphMatrix::TVector x(3), y(3);
        for (int i = 1; i <= 3; ++i) {
            x.SetValue(i, i);
            y.SetValue(i, i);
        }
        // z(i, j) = 2.5 (i - 1) + 2.5 (j - 1), so z(1, 1) = 0, z(2, 3) = 7.5 and z(3, 3) = 10,
        // giving the range 0 to 10 that the tabs show.
        GraphMatrix::TMatrix z(3, 3);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                z.SetValue(i, j, (i - 1) * 2.5 + (j - 1) * 2.5);
        // The 4 is the level count the Contour tab shows in edNum; shaded layers open the Color
        // Map tab instead of the Contour tab.
        auto *contour = new TContour(Plot->Graph(), x, y, z, 4, shaded, false);
        Plot->AddContour(contour);
        return contour;
    }
};

// With decimals above zero a whole number keeps one decimal ("20.0", "2.0") and other trailing
// zeros are dropped ("2.5" at three decimals); with zero decimals no point is written.
TEST(FormatIntervalTest, FixedDecimalsWithoutTrailingZerosAndExponentsForTheExtremes)
{
    const struct
    {
        int decimals;
        double x;
        const char *text;
    } cases[] = {
        {0, 20, "20"}, {2, 20, "20.0"}, {3, 2.5, "2.5"}, {3, 2, "2.0"}, {0, 10, "10"}, {2, 3.25, "3.25"},
    };
    // Streaming c.x names the failing case in the report.
    for (const auto &c : cases)
        EXPECT_EQ(TfmGraphProperties::FormatInterval(c.decimals, c.x), QLatin1String(c.text)) << c.x;
    // A value too small for the fixed decimals switches to exponent form.
    EXPECT_TRUE(TfmGraphProperties::FormatInterval(2, 0.000001).contains(QLatin1Char('E')));
}

TEST_F(GraphPropertiesContourTest, ContourTabKeepsCountAndIntervalInStep)
{
    TContour &contour = *AddContour(false);
    Open([&](TfmGraphProperties &form, Controls &c) {
        // An unshaded contour opens the Contour tab, not Color Map.
        EXPECT_TRUE(form.PageShown(ppContour));
        EXPECT_FALSE(form.PageShown(ppColorMap));
        EXPECT_EQ(form.Contour, &contour);
        EXPECT_EQ(c.edNum->text(), QStringLiteral("4"));
        // edRMax shows the data maximum, 10 from the grid.
        EXPECT_EQ(c.edRMax->text(), QStringLiteral("10"));
        EXPECT_TRUE(c.rbNum->isChecked());
        // In count mode the fixed lower end stays off until its check box is set.
        EXPECT_FALSE(c.edMin->isEnabled());
        // The range 0 to 10 as fixed ends.
        Click(c.chUpLab);
        Type(c.edMax, QStringLiteral("10"));
        EXPECT_TRUE(contour.CutAbove);
        EXPECT_EQ(contour.CutOffHigh, 10);
        // Each row types decimals, then a count, and checks the interval the dialog derives over
        // the range 10: count 5 gives 2, count 4 gives 2.5, and count 1 gives 20, twice the range.
        const struct
        {
            const char *decimals;
            const char *count;
            const char *interval;
        } counts[] = {{"0", "1", "20"}, {"2", "1", "20.0"}, {"0", "5", "2"}, {"3", "4", "2.5"}};
        for (const auto &k : counts) {
            // Decimals go first so the interval is formatted with the new decimals, as in
            // FormatInterval: 20 at two decimals reads "20.0".
            Type(c.edPos, QLatin1String(k.decimals));
            Type(c.edNum, QLatin1String(k.count));
            EXPECT_EQ(c.edInt->text(), QLatin1String(k.interval)) << k.count;
        }
        // The layer keeps the last typed count, 4, and stays in count mode.
        EXPECT_EQ(contour.LevelCount, 4);
        EXPECT_FALSE(contour.UseInterval);
        // Interval mode enables edInt.
        Click(c.rbInt);
        EXPECT_TRUE(c.edInt->isEnabled());
        Type(c.edInt, QStringLiteral("3"));
        EXPECT_EQ(c.edNum->text(), QStringLiteral("4"));
        EXPECT_TRUE(contour.UseInterval);
        EXPECT_EQ(contour.LevelInterval, 3);
        // An interval of zero drives the count to 0 instead of dividing by it.
        Type(c.edInt, QStringLiteral("0"));
        EXPECT_EQ(c.edNum->text(), QStringLiteral("0"));
        EXPECT_EQ(contour.LevelCount, 0);
        // A very small interval is still taken and stored as typed.
        Type(c.edInt, QStringLiteral("0.000001"));
        EXPECT_EQ(contour.LevelInterval, 0.000001);
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesContourTest, EachContourFieldIsPaintedByItsRule)
{
    AddContour(false);
    Open([&](TfmGraphProperties &form, Controls &c) {
        // Setting the lower label check box enables edMin, which starts disabled, so its rule can
        // be tried.
        Click(c.chLowLab);
        const FieldRule rules[] = {
            // A label setting is painted on every change.
            {c.edPos, "3", false, 1, false, 0, "2", 0},
            // The count is painted with its levels on Enter and when left.
            {c.edNum, "5", false, 0, true, 1, "6", 1},
            // A fixed end of the range waits for "Apply".
            {c.edMin, "1", false, 0, true, 0, "2", 0},
        };
        // Each rule is checked in turn on the same open dialog.
        for (const FieldRule &rule : rules)
            ExpectFieldRule(form, rule);
        // The interval is painted with its levels on Enter only.
        Click(c.rbInt);
        ExpectFieldRule(form, {c.edInt, "3", false, 0, true, 0, "4", 1});
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesContourTest, TheCutOffValuesWaitForTheirApply)
{
    // A shaded contour opens the Color Map tab, where the cut-off fields live.
    AddContour(true);
    Open([&](TfmGraphProperties &form, Controls &c) {
        // The check box enables edLoColor before its rule is tried.
        Click(c.ckLoColor);
        ExpectFieldRule(form, {c.edLoColor, "5", false, 0, true, 0, "6", 0});
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesContourTest, ManualLevelsStopAtABadLineAndAnEmptyMemoEmptiesTheList)
{
    TContour &contour = *AddContour(false);
    // A preset level list must show in the memo on opening.
    contour.LevelList = {QStringLiteral("7")};
    MessageDlgScript boxes;
    // Every box answers OK, so the error for the bad line does not hold the test.
    boxes.answerAlways(mrOK);
    Open([&](TfmGraphProperties &form, Controls &c) {
        EXPECT_EQ(c.mmManual->toPlainText(), QStringLiteral("7"));
        ShowPage(c.mmManual);
        c.mmManual->setFocus();
        // Selecting all lets the first keystrokes replace the preset "7".
        c.mmManual->selectAll();
        // The memo becomes "1.5", "2", "x", "4"; the third line is not a number.
        for (const char *line : {"1.5", "2", "x"}) {
            QTest::keyClicks(c.mmManual, QLatin1String(line));
            QTest::keyClick(c.mmManual, Qt::Key_Return);
        }
        QTest::keyClicks(c.mmManual, QStringLiteral("4"));
        Press(c.btApplyManual);
        EXPECT_EQ(contour.LevelList, QStringList({"1.5", "2"}));
        EXPECT_EQ(form.LastManualLevel, 2);
        // Focus goes back to the memo after the error.
        EXPECT_TRUE(c.mmManual->hasFocus());
        // An empty memo empties the list rather than keeping the old levels.
        c.mmManual->clear();
        Press(c.btApplyManual);
        EXPECT_TRUE(contour.LevelList.isEmpty());
        Click(c.chLabVisible);
        EXPECT_FALSE(contour.LabelsVisible);
        // Colour style 1 turns off per-level colours and enables the single contour colour button.
        Choose(c.cbColorStyle, 1);
        EXPECT_FALSE(contour.ColorByLevel);
        EXPECT_TRUE(c.btConColor->isEnabled());
        c.btClose->click();
    });
    EXPECT_EQ(boxes.texts(), QStringList({"Line 3 error."}));
    EXPECT_EQ(boxes.asked()[0].type, mtError);
}

TEST_F(GraphPropertiesContourTest, ColorMapTabDrawsThePaletteAndStoresCutOffsOnlyFromNumbers)
{
    TContour &contour = *AddContour(true);
    // Palette 3 and quality 2 are set before opening to see how the tab reads them.
    contour.Palette = 3;
    contour.Quality = 2;
    MessageDlgScript boxes;
    boxes.answerAlways(mrOK);
    Open([&](TfmGraphProperties &form, Controls &c) {
        EXPECT_TRUE(form.PageShown(ppColorMap));
        EXPECT_FALSE(form.PageShown(ppContour));
        EXPECT_TRUE(c.rbPalette0->isChecked()); // always the first palette
        // Quality q shows as radio q - 1: quality 2 checks rbQuality1, and rbQuality4 stores 5.
        EXPECT_TRUE(c.rbQuality1->isChecked());
        // The cut-off panels show the data maximum 10 and minimum 0.
        EXPECT_EQ(c.pnHiColor->text(), QStringLiteral("10"));
        EXPECT_EQ(c.pnLoColor->text(), QStringLiteral("0"));
        // The bar shows the layer's palette, band i in colour 10 + 2i.
        const QImage bar = c.Image1->pixmap().toImage();
        const int w = bar.width();
        for (int band : {0, 54, 109}) {
            const int x = (band * w / 110 + (band + 1) * w / 110) / 2;
            EXPECT_EQ(QColorToColor(bar.pixelColor(x, 2)), contour.PaletteColor(10 + 2 * band)) << band;
        }
        // Each palette or quality click repaints once, hence two paints more.
        const int paints = Paints;
        Click(c.rbPalette5);
        EXPECT_EQ(contour.Palette, 5);
        Click(c.rbQuality4);
        EXPECT_EQ(contour.Quality, 5);
        EXPECT_EQ(Paints, paints + 2);
        // Setting the check box enables edHiColor.
        Click(c.ckHiColor);
        // The filter keeps letters out: the filled value stays; typed into an
        // emptied field they leave it empty, no number.
        const QString filled = c.edHiColor->text();
        Type(c.edHiColor, QStringLiteral("abc"));
        EXPECT_EQ(c.edHiColor->text(), filled);
        // Ctrl+A and Delete empty the field before the letters are typed.
        QTest::keyClick(c.edHiColor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(c.edHiColor, Qt::Key_Delete);
        QTest::keyClicks(c.edHiColor, QStringLiteral("abc"));
        EXPECT_TRUE(c.edHiColor->text().isEmpty());
        // Applying an empty field stores no cut-off and raises the single error box checked after
        // the dialog closes.
        Press(c.Button2);
        EXPECT_FALSE(contour.CutAbove);
        // A number in the field is stored on Apply and turns the cut above on.
        Type(c.edHiColor, QStringLiteral("8"));
        Press(c.Button2);
        EXPECT_TRUE(contour.CutAbove);
        EXPECT_EQ(contour.CutOffHigh, 8);
        Click(c.cbTransparent);
        EXPECT_TRUE(contour.Transparent);
        c.btClose->click();
    });
    // Only the empty-field Apply complained; the letters never reached the field.
    EXPECT_EQ(boxes.texts(), QStringList({"'' is not a valid floating point value."}));
}

TEST_F(GraphPropertiesContourTest, InfoTabWritesThePlotsInfo)
{
    TPlotInfo &info = *Plot->Info;
    // A format set before opening must survive the dialog, as checked after it closes.
    info.SetFormatX(QStringLiteral("0.00"));
    CommonDialogScript dialogs;
    // The colour dialog is scripted to answer yellow for the info colour button.
    dialogs.chooseColor(clYellow);
    Open([&](TfmGraphProperties &, Controls &c) {
        // edGeneral starts from the stored digit count.
        EXPECT_EQ(c.edGeneral->text(), QString::number(info.NumberOfGeneralDigits()));
        Choose(c.cmbStyle, 2);
        EXPECT_EQ(info.Style(), TInfoStyle(2));
        Choose(c.cmbPosition, 5);
        EXPECT_EQ(info.Position(), TInfoPosition(5));
        Press(c.btnColor);
        EXPECT_EQ(info.Color(), clYellow);
        Type(c.edGeneral, QStringLiteral("12"));
        EXPECT_EQ(info.NumberOfGeneralDigits(), 12);
        QTest::keyClick(c.edGeneral, Qt::Key_End);
        // Appending 0 makes the text "120", but the stored count stays 12.
        QTest::keyClick(c.edGeneral, Qt::Key_0);
        EXPECT_EQ(c.edGeneral->text(), QStringLiteral("120"));
        EXPECT_EQ(info.NumberOfGeneralDigits(), 12);
        // Each box is toggled once from whatever state it started in, and each flag must then
        // match its box.
        for (QCheckBox *box : {c.chbPointName, c.chbSeriesName, c.chbPointValue, c.chbSeriesValue,
                               c.chbPointVisible, c.chbSeriesVisible})
            Click(box);
        EXPECT_EQ(info.PointName(), c.chbPointName->isChecked());
        EXPECT_EQ(info.SeriesName(), c.chbSeriesName->isChecked());
        EXPECT_EQ(info.PointValue(), c.chbPointValue->isChecked());
        EXPECT_EQ(info.SeriesValue(), c.chbSeriesValue->isChecked());
        EXPECT_EQ(info.PointVisible(), c.chbPointVisible->isChecked());
        EXPECT_EQ(info.SeriesVisible(), c.chbSeriesVisible->isChecked());
        // The format help is shown modally; the script checks its object name and accepts it.
        RunModalScript help;
        help.then([](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("TfmGraphFormatHelp"));
            return int(QDialog::Accepted);
        });
        Press(c.Button13);
        // No pending answer left means the help dialog was shown exactly once.
        EXPECT_EQ(help.pending(), 0);
        c.btClose->click();
    });
    EXPECT_EQ(info.FormatX(), QStringLiteral("0.00"));
}

// The label font is taken as every other font: asked preset, written, marked
// once and painted once; with "Live update" off it waits for "Apply".
TEST_F(GraphPropertiesContourTest, TheLabelFontIsMarkedAndPaintedOnceAndWaitsForApplyWhenNotLive)
{
    TContour &contour = *AddContour(false);
    // A copy of the starting font to compare against.
    const TCanvasFont kept = contour.LabelFont;
    CommonDialogScript dialogs;
    // Three font dialogs are answered in order: cancel, Arial 14, then Arial 16.
    dialogs.cancelFont()
        .chooseFont(QFont(QStringLiteral("Arial"), 14))
        .chooseFont(QFont(QStringLiteral("Arial"), 16));
    Open([&](TfmGraphProperties &form, Controls &c) {
        // A cancelled dialog changes nothing, paints nothing and leaves the form unchanged.
        Press(c.btConLabelFont);
        EXPECT_EQ(contour.LabelFont, kept);
        EXPECT_FALSE(form.Changed);
        EXPECT_EQ(Paints, 0);
        // The live change takes the size but keeps the font's colour, paints and runs the
        // after-change step once, and leaves no pending change.
        Press(c.btConLabelFont);
        EXPECT_EQ(contour.LabelFont.Size, 14);
        EXPECT_EQ(contour.LabelFont.Color, kept.Color);
        EXPECT_EQ(Paints, 1);
        EXPECT_EQ(AfterChanges, 1);
        EXPECT_FALSE(form.Changed);
        // With live update off the font is written but not painted, and Apply becomes available.
        LiveOff(c);
        Press(c.btConLabelFont);
        EXPECT_EQ(contour.LabelFont.Size, 16);
        EXPECT_EQ(Paints, 1);
        EXPECT_TRUE(form.Changed);
        EXPECT_TRUE(c.btApply->isEnabled());
        // Apply paints once more and disables itself without a second after-change run.
        Press(c.btApply);
        EXPECT_EQ(Paints, 2);
        EXPECT_FALSE(c.btApply->isEnabled());
        EXPECT_EQ(AfterChanges, 1);
        c.btClose->click();
    });
    // Closing adds no dialog and no paint.
    EXPECT_EQ(dialogs.asked(), QStringList({"font", "font", "font"}));
    EXPECT_EQ(Paints, 2);
}

// The form fills its controls with Loading set. A colour or font button
// pressed meanwhile asks nothing: an answer could only be dropped, or be
// written into what the form is filling.
TEST_F(GraphPropertiesContourTest, NoColourOrFontButtonAsksOrWritesWhileTheFormFills)
{
    TContour &contour = *AddContour(false);
    // Turning per-level colours off enables the contour's colour button so it is pressed too.
    contour.ColorByLevel = false; // its "Color..." enabled
    const TCanvasFont labels = contour.LabelFont;
    CommonDialogScript dialogs;
    // Forty answers of each kind outnumber the buttons; their count is kept to prove none was
    // taken.
    for (int i = 0; i < 40; ++i)
        dialogs.chooseColor(clFuchsia).chooseFont(QFont(QStringLiteral("Arial"), 20));
    const qsizetype answers = dialogs.pending();
    Open([&](TfmGraphProperties &form, Controls &c) {
        // Matches captions ending in "Color..." or "Font...", with or without a space before the
        // dots.
        const QRegularExpression caption(QStringLiteral("(Color|Font) ?\\.\\.\\.$"));
        int pressed = 0;
        // Each matching button is shown on its page and skipped if hidden or disabled; it is
        // pressed with Loading set, then Loading is cleared.
        for (QPushButton *button : form.findChildren<QPushButton *>()) {
            if (!caption.match(button->text()).hasMatch())
                continue;
            ShowPage(button);
            if (!button->isVisible() || !button->isEnabled())
                continue;
            form.Loading = true;
            Press(button);
            form.Loading = false;
            ++pressed;
            EXPECT_TRUE(dialogs.asked().isEmpty()) << button->objectName().toStdString();
        }
        // Colours and fonts of the plot, four axes, titles, legend, contour and
        // info; the series colour waits for a series chosen.
        EXPECT_EQ(pressed, 27);
        c.btClose->click();
    });
    // No answer was taken and the label font is untouched.
    EXPECT_EQ(dialogs.pending(), answers);
    EXPECT_EQ(contour.LabelFont, labels);
}
