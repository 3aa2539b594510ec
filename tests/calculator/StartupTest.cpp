/*
 * Tests of the calculator's start and close: what a first start creates and shows, the order in
 * which its ten windows appear, how the settings, history, constants and user-variables files are
 * read, brought into range and reported, and what the close writes back. Each test first writes
 * the files it needs into the fixture's folder and sets up a MessageDlgScript before starting, so
 * that every box the program asks is collected for checking and answered with mrOk where
 * answerAlways is called. Two tests watch the main window's first paint through an
 * application-wide event filter installed only around the construction of TProgramWindows.
 */
#include "CalcWindowFixture.h"

#include <QTimer>

#include "common/FailingDisk.h"
#include "graph/GraphTypes.h"
#include "platform/IniFile.h"
#include "platform/UpDown.h"
#include "plot/Plot.h"
#include "plot/PlotProperties.h"
#include "plotwindows/Plot2D.h"
#include "platform/RunModal.h"

TEST_F(CalcWindowTest, FirstStartCopiesTheShippedFilesAndTakesTheDefaults)
{
    // The script is set before Start so that any box of the start is caught; an empty list shows
    // that a first start raises none.
    MessageDlgScript boxes;
    Start();
    EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    for (const char *name : {"Nolix.CON", "Nolix.USR", "Nolix.FNC"})
        EXPECT_TRUE(QFile::exists(Path(QLatin1String(name)))) << name;
    EXPECT_EQ(Calc->windowTitle(), QStringLiteral("Nolix"));
    // With no settings file the window takes a fixed default size, and the default position
    // checked below.
    EXPECT_EQ(Calc->size(), QSize(479, 318));
    EXPECT_EQ(Group("rgNotation")->ItemIndex(), 0);
    EXPECT_EQ(Group("frgAngle")->ItemIndex(), 1);
    EXPECT_EQ(EngineState.CalcSettings.AngleUnit, 1);
    EXPECT_EQ(Group("frgComplexForm")->ItemIndex(), 1);
    EXPECT_EQ(Calc->ResultDigits(), 12);
    EXPECT_EQ(Find<TUpDown>("udPrecision")->Position(), 9);
    EXPECT_TRUE(Find<QCheckBox>("chAssistant")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chHint")->isChecked());
    EXPECT_EQ(History()->count(), 0);
    EXPECT_EQ(Results()->count(), 0);
    // More than 20 entries shows that the shipped constants file was read, not only copied.
    EXPECT_GT(Find<TTextListBox>("lbConst")->count(), 20);
    EXPECT_EQ(Calc->pos(), QPoint(0, 0));
    EXPECT_EQ(Find<QLineEdit>("edStepsX")->text(), QStringLiteral("200"));
    EXPECT_EQ(Find<QLineEdit>("edStepsY")->text(), QStringLiteral("0"));
    // The program title block of printed plots.
    EXPECT_TRUE(SystemLogoDefaults.Lines[0].startsWith(QStringLiteral("Nolix ")));
    EXPECT_EQ(SystemLogoDefaults.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(SystemLogoDefaults.FontSize, 10);
}

TEST_F(CalcWindowTest, TheTenWindowsAreCreatedInOrderAndClosingTheMainOneEndsTheProgram)
{
    MessageDlgScript boxes;
    Start();
    // Start alone must have created each of the nine windows besides the main one.
    EXPECT_NE(SetVar, nullptr);
    EXPECT_NE(fmPlot2D, nullptr);
    EXPECT_NE(fmContourPlot, nullptr);
    EXPECT_NE(DM, nullptr);
    EXPECT_NE(fmMatrix, nullptr);
    EXPECT_NE(fmMult, nullptr);
    EXPECT_NE(fmCompMess, nullptr);
    EXPECT_NE(fmSurfaceTee, nullptr);
    EXPECT_NE(PolarForm, nullptr);
    // A second visible top-level widget keeps Qt from quitting on the last window closed, so exec
    // below returns only if closing Calc itself ends the program.
    QWidget other;
    other.show();
    Calc->show();
    // The close is queued so that it runs inside exec, after the event loop has started.
    QTimer::singleShot(0, Calc, [this] { Calc->close(); });
    // The safety net goes with the test: left pending, its exit would reach a
    // later test and make every event loop opened afterwards return at once.
    // Only a program that goes on after the close ends the loop this way; the
    // limit is long enough for a slow close on a busy machine.
    QTimer safetyNet;
    safetyNet.setSingleShot(true);
    QObject::connect(&safetyNet, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    safetyNet.start(60000);
    // The program's own exit gives 0; 99 would mean the safety net ended the loop instead.
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(CalcWindowTest, TheProgramsStartDrawsTheMainWindowFirstAndTheOtherNineFollowAtOnce)
{
    // What existed when the main window was first painted.
    struct FirstPaintWatch : QObject
    {
        // Set on the main window's first paint only, so later paints leave the recorded state
        // alone.
        bool painted = false;
        // Whether any of the nine other window pointers was already set at that first paint.
        bool othersExisted = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (!painted && event->type() == QEvent::Paint && fmCalc && watched == fmCalc) {
                painted = true;
                othersExisted = SetVar || fmPlot2D || fmContourPlot || DM || fmMatrix || fmMult || fmCompMess ||
                                fmSurfaceTee || PolarForm;
            }
            // Returning false passes every event on to its target; the filter only watches.
            return false;
        }
    } watch;
    MessageDlgScript boxes;
    // Installed on the application so that it sees the main window's paint before the test holds a
    // pointer to it; it is removed right after construction, so only the start is watched.
    qApp->installEventFilter(&watch);
    // With MainWindowFirst the constructor must paint the main window before creating the other
    // nine, and have all of them before it returns.
    Windows = std::make_unique<TProgramWindows>(TProgramWindows::TStart::MainWindowFirst);
    qApp->removeEventFilter(&watch);
    // The fixture's Calc is set by hand because Start is not used here.
    Calc = fmCalc;
    EXPECT_TRUE(watch.painted);
    EXPECT_FALSE(watch.othersExisted);
    // All there before the message loop hands over the user's first action.
    EXPECT_TRUE(Calc->isVisible());
    // Checked right after the constructor returns, before any event loop runs.
    for (const void *window : std::initializer_list<const void *>{SetVar, fmPlot2D, fmContourPlot, DM, fmMatrix,
                                                                    fmMult, fmCompMess, fmSurfaceTee, PolarForm})
        EXPECT_NE(window, nullptr);
    // The "Show plots" menu is wired to the plot windows.
    ASSERT_NE(Calc->PopupMenu1(), nullptr);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// The user-variables file of the start is read, and its trouble reported,
// before the main window shows; the variables are there when the message
// loop hands over the user's first action.
TEST_F(CalcWindowTest, TheStartsUserVariablesAreReportedBeforeTheWindowAndReadyForTheUser)
{
    WriteFile(QStringLiteral("Nolix.USR"), "a = 1\r\nnot a line\r\nb = 2.5\r\n");
    struct FirstPaintWatch : QObject
    {
        // Set before the start, so that the filter can count the boxes asked up to the first
        // paint.
        const MessageDlgScript *boxes = nullptr;
        // -1 marks that the main window has not yet painted; the first paint replaces it with the
        // count.
        qsizetype boxesBeforePaint = -1;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (boxesBeforePaint < 0 && event->type() == QEvent::Paint && fmCalc && watched == fmCalc)
                boxesBeforePaint = boxes->asked().size();
            return false;
        }
    } watch;
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    watch.boxes = &boxes;
    qApp->installEventFilter(&watch);
    Windows = std::make_unique<TProgramWindows>(TProgramWindows::TStart::MainWindowFirst);
    qApp->removeEventFilter(&watch);
    Calc = fmCalc;
    // Exactly one box before the first paint: the file's trouble was told before the window
    // showed.
    EXPECT_EQ(watch.boxesBeforePaint, 1);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Can't read file ") + Path(QStringLiteral("Nolix.USR")) +
                                         QStringLiteral(", line 2. The other lines were loaded.")});
    EXPECT_EQ(Find<TTextListBox>("lbVars")->Lines(), (QStringList{QStringLiteral("a = 1"), QStringLiteral("b = 2.5")}));
    ASSERT_EQ(EngineState.UserVariables.Count(), 2u);
    // 1 + 2.5 gives 3.5, which shows both kept variables reached the engine and not only the list.
    Enter(QStringLiteral("a+b"));
    EXPECT_EQ(EngineState.LastResult, 3.5L);
}

TEST_F(CalcWindowTest, StartWithGivenFilesSetsTheControls)
{
    // Plot Type=1 picks StepX1 and StepY1, which appear in edStepsX and edStepsY below.
    WriteFile(QStringLiteral("Nolix.INI"),
              "[Calc Settings]\r\nNotation=2\r\nDigits=15\r\nComplex Form=0\r\nPrecison=5\r\n"
              "Assistant=0\r\nHint=0\r\nAngle=0\r\nShowComp=0\r\n"
              "[Graphics]\r\nPlot Type=1\r\nXx min=-3\r\nYx min=4\r\nStepX1=55\r\nStepY1=66\r\n"
              "Xy min=-5\r\nYy min=6\r\nX axis=u\r\nY axis=v\r\n"
              "[Calc]\r\nLeft=20\r\nTop=30\r\n");
    // A count of 2 followed by two inputs, then a count of 1 followed by one result.
    WriteFile(QStringLiteral("Nolix.HST"), "2\r\n1+1\r\nsin(2)\r\n1\r\n2\r\n");
    WriteFile(QStringLiteral("Nolix.CON"), "pi = 3.14\r\nc = 299792458\r\nAvogadro = 6.02E23\r\n");
    MessageDlgScript boxes;
    Start();
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(Group("rgNotation")->ItemIndex(), 2);
    // The notation reaches both the control and the engine's settings.
    EXPECT_EQ(EngineState.CalcSettings.Notation, 2);
    EXPECT_EQ(Calc->MinimumDigits(), 11);
    EXPECT_EQ(Calc->ResultDigits(), 15);
    EXPECT_EQ(Find<TUpDown>("udDigits")->Position(), 15);
    EXPECT_EQ(Group("frgComplexForm")->ItemIndex(), 0);
    // Complex Form=0 selects the polar form in the engine.
    EXPECT_EQ(EngineState.ComplexNotationSetting, cnPolar);
    EXPECT_EQ(Find<TUpDown>("udPrecision")->Position(), 5);
    EXPECT_FALSE(Find<QCheckBox>("chAssistant")->isChecked());
    // Assistant=0 hides the assistant panel as well as clearing its box.
    EXPECT_FALSE(Find<QWidget>("pnAssistant")->isVisibleTo(Calc));
    EXPECT_FALSE(Find<QCheckBox>("chHint")->isChecked());
    // Hint=0 leaves the stop button without a tooltip.
    EXPECT_TRUE(Find<QToolButton>("sbStop")->toolTip().isEmpty());
    EXPECT_EQ(Group("frgAngle")->ItemIndex(), 0);
    EXPECT_EQ(EngineState.CalcSettings.AngleUnit, 0);
    EXPECT_FALSE(Calc->ShowComplexMessage());
    EXPECT_EQ(Group("rgPlot")->ItemIndex(), 1);
    EXPECT_EQ(EngineState.CalcSettings.QuadraturePrecision, 7);
    EXPECT_EQ(Find<QLineEdit>("edFromX")->text(), QStringLiteral("-3"));
    EXPECT_EQ(Find<QLineEdit>("edToX")->text(), QStringLiteral("4"));
    EXPECT_EQ(Find<QLineEdit>("edFromY")->text(), QStringLiteral("-5"));
    EXPECT_EQ(Find<QLineEdit>("edToY")->text(), QStringLiteral("6"));
    EXPECT_EQ(Find<QLineEdit>("edStepsX")->text(), QStringLiteral("55"));
    EXPECT_EQ(Find<QLineEdit>("edStepsY")->text(), QStringLiteral("66"));
    EXPECT_EQ(Find<QLineEdit>("edX")->text(), QStringLiteral("u"));
    EXPECT_EQ(History()->itemText(0), QStringLiteral("1+1"));
    EXPECT_EQ(History()->itemText(1), QStringLiteral("sin(2)"));
    EXPECT_EQ(Results()->count(), 1);
    EXPECT_EQ(Calc->pos(), QPoint(20, 30));
    auto *constants = Find<TTextListBox>("lbConst");
    // The list shows the constants in alphabetical order, not in the file's order of pi, c,
    // Avogadro.
    EXPECT_EQ(constants->Lines(), (QStringList{QStringLiteral("Avogadro = 6.02E23"), QStringLiteral("c = 299792458"),
                                               QStringLiteral("pi = 3.14")}));
    // The first showing brings back the last line and result.
    Calc->show();
    // The newest input comes back selected and marked modified, and the newest result appears in
    // the result line.
    EXPECT_EQ(Edit1()->text(), QStringLiteral("1+1"));
    EXPECT_EQ(Edit1()->selectedText(), QStringLiteral("1+1"));
    EXPECT_TRUE(Edit1()->isModified());
    EXPECT_EQ(Edit2()->text(), QStringLiteral("2"));
}

TEST_F(CalcWindowTest, HandEditedValuesAreClampedToTheirControls)
{
    // Every value lies outside what its control takes.
    WriteFile(QStringLiteral("Nolix.INI"),
              "[Calc Settings]\r\nNotation=9\r\nDigits=99\r\nComplex Form=5\r\nPrecison=0\r\nAngle=7\r\n"
              "[Graphics]\r\nPlot Type=-4\r\n[Calc]\r\nLeft=-90000\r\nTop=90000\r\n");
    // The first count, x, does not read, so no inputs are taken; the next line, 2, then counts the
    // results, of which only the one line left is read, giving the single result checked below.
    WriteFile(QStringLiteral("Nolix.HST"), "x\r\n2\r\nnot a count\r\n");
    MessageDlgScript boxes;
    Start();
    // Each value is brought to the nearest one its control takes: Notation 9 to 3, Digits 99 to
    // 22, Precison 0 to 1, Plot Type -4 to 0.
    EXPECT_EQ(Group("rgNotation")->ItemIndex(), 3);
    EXPECT_EQ(Calc->ResultDigits(), 22);
    EXPECT_EQ(Group("frgComplexForm")->ItemIndex(), 1);
    EXPECT_EQ(Find<TUpDown>("udPrecision")->Position(), 1);
    EXPECT_EQ(Group("frgAngle")->ItemIndex(), 1);
    EXPECT_EQ(Group("rgPlot")->ItemIndex(), 0);
    EXPECT_EQ(History()->count(), 0);
    EXPECT_EQ(Results()->count(), 1);
    EXPECT_EQ(Results()->itemText(0), QStringLiteral("not a count"));
    // Left=-90000 and Top=90000 are pulled back onto the primary screen's available area.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(Calc->pos()));
}

TEST_F(CalcWindowTest, NonsenseSettingsShowTheNearestValueTheirControlsTake)
{
    struct Case
    {
        // A settings file's whole text, written before the start.
        const char *ini;
        const char *edit; // the control that shows the value
        const char *shown;
    };
    // The same Digits=-5 shows 8, 3 or 3 depending on Notation, so the lowest digit count depends
    // on the notation chosen.
    const Case cases[] = {
        {"[Calc Settings]\r\nDigits=-5\r\n", "Edit4", "8"},
        {"[Calc Settings]\r\nNotation=1\r\nDigits=-5\r\n", "Edit4", "3"},
        {"[Calc Settings]\r\nNotation=3\r\nDigits=-5\r\n", "Edit4", "3"},
        {"[Calc Settings]\r\nDigits=40\r\n", "Edit4", "21"},
        // A text that does not read gives the setting's default.
        {"[Calc Settings]\r\nDigits=twelve\r\n", "Edit4", "12"},
        {"[Calc Settings]\r\nDigits=\r\n", "Edit4", "12"},
        {"[Calc Settings]\r\nPrecison=-5\r\n", "Edit3", "1"},
        {"[Calc Settings]\r\nPrecison=x\r\n", "Edit3", "9"},
        {"[Graphics]\r\nStepX0=-5\r\n", "edStepsX", "2"},
        {"[Graphics]\r\nPlot Type=1\r\nStepY1=999999\r\n", "edStepsY", "16000"},
        {"[Graphics]\r\nPlot Type=1\r\nStepY1=0\r\n", "edStepsY", "2"},
        {"[Graphics]\r\nStepX0=many\r\n", "edStepsX", "200"},
    };
    // Each case starts a fresh program and ends with Windows.reset and ResetEngineState, so no
    // value carries into the next case.
    for (const Case &c : cases) {
        WriteFile(QStringLiteral("Nolix.INI"), c.ini);
        MessageDlgScript boxes;
        boxes.answerAlways(mrOk);
        StartShown();
        EXPECT_EQ(Find<QLineEdit>(c.edit)->text(), QLatin1String(c.shown)) << c.ini;
        Windows.reset();
        ResetEngineState();
    }
}

TEST_F(CalcWindowTest, MissingConstantsAndVariablesFilesAreReportedInThatOrder)
{
    // A folder where the constants file should be cannot be read (and is
    // not replaced by the shipped copy).
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Nolix.CON")));
    // A variables path inside a folder that does not exist, which gives ENOENT as the reason
    // below.
    WriteFile(QStringLiteral("Nolix.INI"), "[Files]\r\nVariables=/nonexistent/My.USR\r\n");
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    Start();
    // Two boxes, the constants file's first and the variables file's second.
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].text, QStringLiteral("File <") + Path(QStringLiteral("Nolix")) +
                                         QStringLiteral(".CON> not found."));
    EXPECT_EQ(boxes.asked()[0].type, mtWarning);
    // The reason below the file, as every file's failure is told.
    EXPECT_EQ(boxes.asked()[1].text, QStringLiteral("Can't read file /nonexistent/My.USR\n") + ReasonText(ENOENT));
    EXPECT_EQ(boxes.asked()[1].type, mtError);
    // With the constants file unreadable the list stays empty.
    EXPECT_EQ(Find<TTextListBox>("lbConst")->count(), 0);
}

TEST_F(CalcWindowTest, CloseWritesTheSettingsInTheirOrderAndTheHistoryByteForByte)
{
    MessageDlgScript boxes;
    StartShown();
    Enter(QStringLiteral("1+1"));
    Enter(QStringLiteral("2*3"));
    // Saved as Left=10 and Top=20 in the [Calc] section.
    Calc->move(10, 20);
    ASSERT_TRUE(Calc->close());
    // Newest first in each list: the inputs 2*3 and 1+1, then the results 6.0E+0 and 2.0E+0.
    EXPECT_EQ(ReadFile(QStringLiteral("Nolix.HST")), QByteArray("2\r\n2*3\r\n1+1\r\n2\r\n6.0E+0\r\n2.0E+0\r\n"));
    const QByteArray ini = ReadFile(QStringLiteral("Nolix.INI"));
    // The whole text is compared, so any change of section order, key order or line ending fails;
    // Legend takes the last input, 2*3.
    EXPECT_EQ(ini, QByteArray("[Calc Settings]\r\nNotation=0\r\nAngle=1\r\nDigits=12\r\nComplex Form=1\r\n"
                              "Precison=9\r\nAssistant=1\r\nHint=1\r\nShowComp=1\r\n"
                              "[Graphics]\r\nPlot Type=0\r\nXx min=-10\r\nYx min=10\r\nXy min=-10\r\nYy min=10\r\n"
                              "Legend=f(2*3)\r\nTitle=\r\nX axis=X\r\nY axis=Y\r\n"
                              "StepX0=200\r\nStepX1=40\r\nStepX2=40\r\nStepX3=40\r\nStepX4=360\r\n"
                              "StepY0=0\r\nStepY1=40\r\nStepY2=40\r\nStepY3=40\r\nStepY4=0\r\n"
                              "[Calc]\r\nLeft=10\r\nTop=20\r\n"))
        << ini.toStdString() << "\n\nend";
}

TEST_F(CalcWindowTest, EmptyHistoriesAreWrittenAsTwoZeroCounts)
{
    MessageDlgScript boxes;
    Start();
    ASSERT_TRUE(Calc->close());
    // Each list is written as its count of 0 with no entries after it.
    EXPECT_EQ(ReadFile(QStringLiteral("Nolix.HST")), QByteArray("0\r\n0\r\n"));
}

TEST_F(CalcWindowTest, AnUnwritableSettingsFileIsReportedOnceAndTheHistoryIsStillWritten)
{
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    Start();
    // A folder in the settings file's place can be neither read nor
    // replaced by a file: it is left as it is, and the box says why.
    // (The plot windows' settings, read at their creation, wrote the file.)
    QFile::remove(Path(QStringLiteral("Nolix.INI")));
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Nolix.INI")));
    ASSERT_TRUE(Calc->close());
    // One box only, for the settings file; the history's write raises none.
    ASSERT_EQ(boxes.asked().size(), 1);
    // The first line says what happened to the file; the reason follows on
    // the second.
    EXPECT_EQ(boxes.asked()[0].text, QStringLiteral("The file ") + Path(QStringLiteral("Nolix.INI")) +
                                         QStringLiteral(" was left unchanged: it could not be read.\n") +
                                         ReasonText(EISDIR));
    // The folder stays where it was, neither removed nor replaced.
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("Nolix.INI"))).isDir());
    EXPECT_EQ(ReadFile(QStringLiteral("Nolix.HST")), QByteArray("0\r\n0\r\n"));
}

TEST_F(CalcWindowTest, SettingsAndHistoriesSurviveARestart)
{
    {
        MessageDlgScript boxes;
        StartShown();
        Group("rgNotation")->setItemIndex(1);
        // An input of 300 characters, to show that the history does not shorten it.
        Enter(QString(300, QLatin1Char('1')));
        ASSERT_TRUE(Calc->close());
        Windows.reset();
    }
    MessageDlgScript boxes;
    Start();
    EXPECT_EQ(Group("rgNotation")->ItemIndex(), 1);
    ASSERT_EQ(History()->count(), 1);
    // Whole, however long.
    EXPECT_EQ(History()->itemText(0), QString(300, QLatin1Char('1')));
}

TEST(Greeting, TimeOfDayChoosesTheText)
{
    // The argument is a fraction of a day: 0.2 is 4:48, the time the next test's clock gives, and
    // both read as morning.
    EXPECT_EQ(TfmCalc::GreetingText(0), QStringLiteral("What is the time?"));
    EXPECT_EQ(TfmCalc::GreetingText(0.1), QStringLiteral("Oh... Good ... night ... Sir/Madam!"));
    EXPECT_EQ(TfmCalc::GreetingText(0.2), QStringLiteral("Good morning Sir/Madam!"));
    EXPECT_EQ(TfmCalc::GreetingText(0.5), QStringLiteral("Good afternoon Sir/Madam!"));
    EXPECT_EQ(TfmCalc::GreetingText(0.75), QStringLiteral("Good evening Sir/Madam!"));
}

TEST_F(CalcWindowTest, TheGreetingAppearsInTheAssistantAfterTheFirstShowing)
{
    MessageDlgScript boxes;
    Start();
    // SetClock replaces the time the greeting reads, so the result does not depend on when the
    // test runs.
    Calc->SetClock([] { return QDateTime(QDate(2026, 12, 14), QTime(4, 48)); });
    Calc->show();
    // The greeting shows only after the assistant's timer has ticked following the first showing.
    WaitForAssistantTick();
    EXPECT_EQ(Find<QLabel>("pnAssistant")->text(), QStringLiteral(" Good morning Sir/Madam! "));
}

// Headers as a hand edit leaves them: blanks after them, a comment, odd
// letter case. The calculator's settings and the plot's settings read them
// alike, so each section is found where it stands: its values are read (and
// brought into range), its keys written back in place, and no second
// section of a name is appended.
TEST_F(CalcWindowTest, HandEditedSectionHeadersAreFoundAndWrittenOnce)
{
    // The headers carry a trailing comment, trailing blanks, a lower-case name and a tab, and
    // Digits, Plot Type, StepX0 and Plot_Zoom_Steps are all out of range.
    WriteFile(QStringLiteral("Nolix.INI"), "[Calc]\r\nLeft=0\r\n"
                                           "[Calc Settings] ; edited by hand\r\nDigits=40\r\n"
                                           "[graphics]  \r\nPlot Type=9\r\nStepX0=-5\r\n"
                                           "[fmPlot2DChart]\t; the 2D plot\r\nPlot_Saved=Yes\r\nPlot_Zoom_Steps=5000\r\n");
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    StartShown();
    // The 2D plot reads its settings from the hand-edited fmPlot2DChart section.
    ASSERT_EQ(fmPlot2D->Chart->PlotSettingsSection(), QStringLiteral("fmPlot2DChart"));
    // Digits 40 to 21, Plot Type 9 to 4 and zoom steps 5000 to 1000 show that each oddly written
    // header was still found.
    EXPECT_EQ(Calc->ResultDigits(), 21);
    EXPECT_EQ(Group("rgPlot")->ItemIndex(), 4);
    EXPECT_EQ(fmPlot2D->Chart->Zoom->Steps(), 1000);
    // A plot is drawn so that closing the 2D window has settings to write.
    Plot(0, QStringLiteral("x"));
    // This close comes before the main window's, so both writers touch the file in turn.
    fmPlot2D->close(); // writes the plot's settings
    ASSERT_TRUE(Calc->close());

    // The file read back and split on CRLF, one entry per line.
    const QStringList lines = QString::fromLatin1(ReadFile(QStringLiteral("Nolix.INI"))).split(QStringLiteral("\r\n"));
    QStringList headers;
    // SectionOfHeader yields a name only for a header line; names are lower-cased so the written
    // case does not matter.
    for (const QString &line : lines)
        if (const auto section = TIniFile::SectionOfHeader(line))
            headers << section->toLower();
    // Five headers, each exactly once, with fmplot2d as the only section added after the four the
    // file had.
    EXPECT_EQ(headers, (QStringList{"calc", "calc settings", "graphics", "fmplot2dchart", "fmplot2d"}))
        << lines.join('|').toStdString();
    // Each section's keys stand under its own header.
    const auto after = [&lines](const char *header, const char *key) {
        // True when the header and key lines both exist, the key comes after the header, and the
        // lines between hold no header.
        const qsizetype h = lines.indexOf(QLatin1String(header));
        const qsizetype k = lines.indexOf(QLatin1String(key));
        return h >= 0 && k > h && !TIniFile::SectionOfHeader(lines.mid(h + 1, k - h - 1).join(u'\n')).has_value();
    };
    // (The plot's rewrite of the file at start wrote the headers plainly.)
    EXPECT_TRUE(after("[Calc Settings]", "Digits=21"));
    // StepX0=-5 is written back as 2, the nearest step the control takes.
    EXPECT_TRUE(after("[graphics]", "StepX0=2"));
    EXPECT_TRUE(after("[graphics]", "Plot Type=0"));
    EXPECT_TRUE(after("[fmPlot2DChart]", "Plot_Zoom_Steps=1000"));
}
