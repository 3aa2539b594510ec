// The properties dialog driven as a user does: opening, change tracking and the Settings tab.
#include "GraphPropertiesTestSupport.h"

#include "ui_GraphProperties.h"
#include "ui_GraphTicksProp.h"

#include "graph/GraphAxes.h"
#include "graph/GraphClasses.h"
#include "graph/GraphContours.h"
#include "graph/GraphLegends.h"
#include "graph/GraphSeries.h"
#include "graph/GraphValidates.h"
#include "plot/GraphProperties.h"
#include "plot/GraphTicksProp.h"
#include "platform/Beep.h"
#include "platform/CommonDialogScript.h"
#include "platform/Help.h"
#include "platform/RunModal.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>

#include <cmath>

// The remembered page and three restrictions are set before opening. On close, the page then
// current is stored back in PropertiesTab.
TEST_F(GraphPropertiesTest, OpensOnTheRememberedBuiltPageWithRestrictionsAndStoresThePageShownLast)
{
    Plot->PropertiesTab = ppLegends;
    // DisabledXAxisLog closes the X logarithm box only; the Y box stays enabled.
    Plot->PropertiesControl->DisabledXAxisLog = true;
    Plot->PropertiesControl->Disabled3D = true;
    Plot->PropertiesControl->DisabledAxis2Tab = true;
    Open([&](TfmGraphProperties &form, Controls &c) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Properties"));
        EXPECT_EQ(c.pcProperties->currentIndex(), int(ppLegends));
        EXPECT_FALSE(c.chXAxisLogarithm->isEnabled());
        EXPECT_TRUE(c.chYAxisLogarithm->isEnabled());
        // Disabled3D closes both the 3D view field and its label.
        EXPECT_FALSE(c.edView3D->isEnabled());
        EXPECT_FALSE(c.lbView3D->isEnabled());
        // A graph of one series and no contour layer: no contour pages; the
        // second axes' page is restricted.
        for (int page = 0; page < ppCount; ++page)
            EXPECT_EQ(form.PageShown(page), page != ppColorMap && page != ppContour && page != ppAxis2) << page;
        // A page that is not shown keeps its tab caption.
        EXPECT_EQ(c.pcProperties->tabText(ppAxis2), QStringLiteral("Axis (2)"));
        EXPECT_TRUE(c.cbAutoApply->isChecked());
        EXPECT_FALSE(c.btApply->isEnabled());
        EXPECT_TRUE(c.btHelp->isVisible());
        // Help opens the help window on its contents page. The window is hidden again so it stays
        // out of the checks that follow.
        Press(c.btHelp);
        EXPECT_TRUE(HelpWindow().isVisible());
        EXPECT_TRUE(HelpBrowser().source().toString().endsWith(QStringLiteral("contents.html")));
        HelpWindow().hide();
        c.pcProperties->setCurrentIndex(ppTitles);
        Press(c.btClose);
    });
    // Titles was the page current at close, so it replaces Legends as the page to reopen.
    EXPECT_EQ(Plot->PropertiesTab, int(ppTitles));
    EXPECT_EQ(Paints, 0); // nothing changed
}

TEST_F(GraphPropertiesTest, ARememberedPageThatIsHiddenOpensTheFirstPageShown)
{
    // Each remembered index names a page that is not shown here: the contour page without a
    // contour layer, the second axes' page while restricted, and 42. The dialog opens on the Axis
    // page instead and stores that.
    for (const int remembered : {int(ppContour), int(ppAxis2), 42}) {
        Plot->PropertiesTab = remembered;
        Plot->PropertiesControl->DisabledAxis2Tab = true;
        Open([](TfmGraphProperties &, Controls &c) {
            EXPECT_EQ(c.pcProperties->currentIndex(), int(ppAxis));
            c.btClose->click();
        });
        EXPECT_EQ(Plot->PropertiesTab, int(ppAxis));
    }
}

// A fresh form per case, run modally, checks which of the series, contour and colour map pages
// show and which layer form.Contour edits.
TEST_F(GraphPropertiesTest, SeriesAndContourPagesFollowTheGraphsLayersOnceBuilt)
{
    TGraph &graph = *Plot->Graph();
    // Builds a contour on 2-element vectors and a 2 by 2 matrix, with shaded passed straight to
    // TContour.
    const auto contour = [&graph](bool shaded) {
        GraphMatrix::TVector x(2), y(2);
        x.SetValue(2, 1);
        y.SetValue(2, 1);
        GraphMatrix::TMatrix z(2, 2);
        z.SetValue(2, 2, 1);
        return new TContour(&graph, x, y, z, 5, shaded, false);
    };
    struct Case
    {
        const char *what;
        std::function<void()> layers;
        bool series;
        bool contourPage;
        bool colorMap;
        int contourLayer; // the layer edited, -1 none
    };
    // The cases run in order, and each layers step changes the graph left by the one before: the
    // third adds to the graph the second emptied. The first contour layer decides the page:
    // unshaded gives the contour page, shaded the colour map, with layer 0 edited either way.
    const Case cases[] = {
        {"one series", [] {}, true, false, false, -1},
        {"no layers", [&] { graph.FreeLayers(); }, false, false, false, -1},
        {"lines, then shading",
         [&] {
             graph.AddLayer(contour(false));
             graph.AddLayer(contour(true));
         },
         false, true, false, 0},
        {"shading first",
         [&] {
             graph.FreeLayers();
             graph.AddLayer(contour(true));
             graph.AddLayer(contour(false));
         },
         false, false, true, 0},
    };
    for (const Case &cs : cases) {
        cs.layers();
        TfmGraphProperties form;
        // Pages whose controls are there.
        for (QWidget *page : {form.Controls()->tsSeries, form.Controls()->tsContour, form.Controls()->tsColorMap})
            new QLabel(page);
        // The script runs while Execute is modal, checks the pages and returns mrOk to end it.
        RunModalScript modal;
        modal.then([&](QDialog &) {
            EXPECT_EQ(form.PageShown(ppSeries), cs.series) << cs.what;
            EXPECT_EQ(form.PageShown(ppContour), cs.contourPage) << cs.what;
            EXPECT_EQ(form.PageShown(ppColorMap), cs.colorMap) << cs.what;
            EXPECT_EQ(form.Contour, cs.contourLayer < 0 ? nullptr : graph.GetLayer(cs.contourLayer)) << cs.what;
            EXPECT_TRUE(form.PageShown(ppAxis));
            return int(mrOk);
        });
        form.Execute(*Plot, graph);
    }
}

// Each field lies on a different page. ShowPage makes its page current so it can take focus, and
// the help window is hidden before each key so each check sees that field's F1.
TEST_F(GraphPropertiesTest, F1InAFieldOpensThePlotHelp)
{
    Open([&](TfmGraphProperties &, Controls &c) {
        for (QWidget *field : {static_cast<QWidget *>(c.edXMin), static_cast<QWidget *>(c.edYAxis2Name),
                               static_cast<QWidget *>(c.mmFoot)}) {
            HelpWindow().hide();
            ShowPage(field);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_F1);
            EXPECT_TRUE(HelpWindow().isVisible()) << field->objectName().toStdString();
        }
        HelpWindow().hide();
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesTest, AltWithALetterTypesNothingIntoAField)
{
    // The fields are either line edits or the foot memo, which is read as plain text.
    const auto text = [](QWidget *field) {
        auto *edit = qobject_cast<QLineEdit *>(field);
        return edit ? edit->text() : static_cast<QPlainTextEdit *>(field)->toPlainText();
    };
    Open([&](TfmGraphProperties &, Controls &c) {
        // The name is given text first, so the check compares against a value that is not empty.
        Type(c.edYAxis2Name, QStringLiteral("rate"));
        for (QWidget *field : {static_cast<QWidget *>(c.edYAxis2Name), static_cast<QWidget *>(c.edXMin),
                               static_cast<QWidget *>(c.mmFoot)}) {
            ShowPage(field);
            field->setFocus();
            const QString before = text(field);
            // Each of the four letters is sent with Alt held, and none may reach the field's text.
            for (const Qt::Key key : {Qt::Key_B, Qt::Key_F, Qt::Key_U, Qt::Key_P})
                QTest::keyClick(field, key, Qt::AltModifier);
            EXPECT_EQ(text(field), before) << field->objectName().toStdString();
        }
        EXPECT_EQ(c.edYAxis2Name->text(), QStringLiteral("rate"));
        c.btClose->click();
    });
}

// Live update is on when the dialog opens. A change paints and counts as one change for the plot's
// owner at once, and never sets Changed or enables Apply.
TEST_F(GraphPropertiesTest, LiveUpdatePaintsEachChangeAtOnce)
{
    Open([&](TfmGraphProperties &form, Controls &c) {
        Click(c.chXGrid);
        EXPECT_TRUE(Plot->Graph()->XAxis->Grid);
        EXPECT_EQ(Paints, 1);
        EXPECT_EQ(AfterChanges, 1);
        EXPECT_FALSE(form.Changed);
        EXPECT_FALSE(c.btApply->isEnabled());
        c.btClose->click();
    });
    // Closing adds no paint, since nothing was left pending.
    EXPECT_EQ(Paints, 1);
}

// With live off, two changes paint nothing until Apply, which paints them in one go and disables
// itself.
TEST_F(GraphPropertiesTest, WithoutLiveUpdateApplyPaintsOnceAndClosePaintsWhatIsPending)
{
    Open([&](TfmGraphProperties &form, Controls &c) {
        LiveOff(c);
        EXPECT_FALSE(c.btApply->isEnabled());
        Click(c.chXGrid);
        Click(c.chYGrid);
        EXPECT_TRUE(c.btApply->isEnabled());
        EXPECT_EQ(Paints, 0);
        Press(c.btApply);
        EXPECT_EQ(Paints, 1);
        EXPECT_FALSE(c.btApply->isEnabled());
        // "Apply" is no change of properties for the plot's owner.
        EXPECT_EQ(AfterChanges, 0);
        // This click clears the X grid again and stays pending.
        Click(c.chXGrid);
        // Live again: Apply goes; off again: it comes back for what is pending.
        LiveOff(c);
        EXPECT_FALSE(c.btApply->isEnabled());
        LiveOff(c);
        EXPECT_TRUE(c.btApply->isEnabled());
        EXPECT_TRUE(form.Changed);
        Press(c.btClose);
    });
    // Apply gave one paint and the pending click one more; the X grid ends off after two clicks.
    EXPECT_EQ(Paints, 2);
    EXPECT_FALSE(Plot->Graph()->XAxis->Grid);
}

// A typed bound must reach the graph, and the paint on leaving the field must not swallow the
// single click on Close.
TEST_F(GraphPropertiesTest, OneClickOnCloseClosesAfterANumberWasTyped)
{
    TGraph &graph = *Plot->Graph();
    Open([&](TfmGraphProperties &form, Controls &c) {
        Click(c.chYAxisAutoMin);
        ASSERT_TRUE(c.edYMin->isEnabled());
        Type(c.edYMin, QStringLiteral("-1.2"));
        // Leaving the field paints; a window system has the release queued
        // already while the press that leaves it is handled.
        const QPoint at = c.btClose->rect().center();
        QCoreApplication::postEvent(c.btClose, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at),
                                                               QPointF(c.btClose->mapToGlobal(at)), Qt::LeftButton,
                                                               Qt::NoButton, Qt::NoModifier));
        QTest::mousePress(c.btClose, Qt::LeftButton, {}, at);
        EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.isVisible(); }, 10000));
        // The release is sent after the form is gone to complete the press.
        QTest::mouseRelease(c.btClose, Qt::LeftButton, {}, at);
    });
    // -1.2 reached both the window edge and the fixed minimum, since Auto was cleared for Y.
    EXPECT_EQ(graph.World.Y1, -1.2);
    EXPECT_EQ(graph.YAxis->Minimum, -1.2);
    EXPECT_GE(Paints, 1);
}

TEST_F(GraphPropertiesTest, TheCloseBoxPaintsNothingButKeepsWhatWasWritten)
{
    Open([&](TfmGraphProperties &form, Controls &c) {
        LiveOff(c);
        Click(c.chYGrid);
        // form.close is the close box rather than the Close button: no paint follows, but the grid
        // written by the click stays.
        form.close();
    });
    EXPECT_EQ(Paints, 0);
    EXPECT_TRUE(Plot->Graph()->YAxis->Grid);
}

// Plot settings made before opening fill the Settings fields. Each change is then checked for what
// it writes and whether it paints.
TEST_F(GraphPropertiesTest, SettingsAreFilledFromThePlotAndWrittenBack)
{
    Plot->SetExaggerate(1.5);
    Plot->SetView3D(10);
    Plot->Zoom->SetSteps(3);
    Plot->Picture->SetStyle(psTile);
    Open([&](TfmGraphProperties &form, Controls &c) {
        EXPECT_EQ(c.edExaggerate->text(), QStringLiteral("1.5"));
        EXPECT_EQ(c.edView3D->text(), QStringLiteral("10"));
        EXPECT_EQ(c.edZoomSteps->text(), QStringLiteral("3"));
        EXPECT_EQ(c.edZoomPerStep->text(), QStringLiteral("0.033333"));
        EXPECT_EQ(c.cbPictureStyle->currentText(), QStringLiteral("Tile"));
        EXPECT_EQ(c.cbBarStyle->count(), 4);
        // Edit2 holds the frame width, starting here at 1, which the arrow test below counts from.
        EXPECT_EQ(c.Edit2->text(), QStringLiteral("1"));

        // The exaggeration paints on every change.
        Type(c.edExaggerate, QStringLiteral("25"));
        EXPECT_EQ(Plot->Exaggerate(), 25);
        EXPECT_EQ(Paints, 2);
        // The 3D view waits for Enter.
        Type(c.edView3D, QStringLiteral("20"));
        // The 3D view is written at once, but painting waits.
        EXPECT_EQ(Plot->View3D(), 20);
        EXPECT_EQ(Paints, 2);
        Enter(c.edView3D);
        EXPECT_EQ(Paints, 3);

        // One bar series or none: the bar style is marked, never painted.
        Choose(c.cbBarStyle, 2);
        // Index 2 writes bsStacked, and the paint count stays at three.
        EXPECT_EQ(Plot->BarStyle(), bsStacked);
        EXPECT_TRUE(form.Changed);
        EXPECT_EQ(Paints, 3);

        Choose(c.cbGradientStyle, 1);
        EXPECT_EQ(Plot->Gradient->Style(), gsLeftRight);
        // The zoom's settings paint nothing; the change per step marks even
        // when it is refused.
        Choose(c.cbZoomStyle, 1);
        EXPECT_EQ(Plot->Zoom->Style(), zsOut);
        Type(c.edZoomSteps, QStringLiteral("7"));
        EXPECT_EQ(Plot->Zoom->Steps(), 7);
        // Changed is cleared first so that only this field can set it. 2, 20 and 200 are accepted,
        // 2000 is refused, and the field still marks.
        form.Changed = false;
        Type(c.edZoomPerStep, QStringLiteral("2000"));
        EXPECT_TRUE(form.Changed);
        EXPECT_DOUBLE_EQ(Plot->Zoom->ChangePerStep(), 200); // "2", "20", "200" were taken
        const int paints = Paints;
        // The clip box paints exactly once.
        Click(c.chClipMarkers);
        EXPECT_TRUE(Plot->ClipMarkers());
        EXPECT_EQ(Paints, paints + 1);
        c.btClose->click();
    });
}

// Clearing the X Auto minimum and checking chbXPos open edXMin and edXPos, so their rules can be
// typed into. Each rule is then run by ExpectFieldRule in turn.
TEST_F(GraphPropertiesTest, EachFieldIsWrittenMarkedAndPaintedByItsRule)
{
    Open([&](TfmGraphProperties &form, Controls &c) {
        Click(c.chXAxisAutoMin);
        Click(c.chbXPos);
        const FieldRule rules[] = {
            // Painted on every change.
            {c.edExaggerate, "5", false, 1, false, 0, "6", 0},
            {c.edMinLog, "2", false, 1, false, 0, "3", 0},
            // Marked on every change, painted on Enter and when left.
            {c.edView3D, "5", false, 0, true, 1, "6", 1},
            {c.edXAxisName, "t", false, 0, true, 1, "u", 1},
            // A range field marks what it refuses too.
            {c.edXMin, "-", true, 0, true, 1, "+", 1},
            // The zoom paints nothing: its steps are not even marked, its
            // change per step is, valid or not.
            {c.edZoomSteps, "5", false, 0, false, 0, "6", 0},
            {c.edZoomPerStep, "-", true, 0, true, 0, "+", 0},
            // Painted on every change, without a beep while the text is no
            // number in range.
            {c.edXPos, "-2", false, 1, false, 0, "3", 0},
            {c.edGeneral, "50", false, 1, false, 0, "9", 0},
        };
        for (const FieldRule &rule : rules)
            ExpectFieldRule(form, rule);
        // Without live update a mark offers "Apply"; the change per step
        // only raises Changed.
        LiveOff(c);
        // With live off, the change per step raises only Changed, while the 3D view's mark enables
        // Apply.
        Type(c.edZoomPerStep, QStringLiteral("7"));
        EXPECT_TRUE(form.Changed);
        EXPECT_FALSE(c.btApply->isEnabled());
        Type(c.edView3D, QStringLiteral("7"));
        EXPECT_TRUE(c.btApply->isEnabled());
        c.btClose->click();
    });
}

// From the starting width 1, three presses down give 0 and stay there. Twelve presses up from 0
// reach 12 without stopping.
TEST_F(GraphPropertiesTest, FrameWidthArrowsStopAtZeroGoingDownOnly)
{
    Open([&](TfmGraphProperties &, Controls &c) {
        for (int i = 0; i < 3; ++i)
            Press(c.SpeedButton5);
        EXPECT_EQ(c.Edit2->text(), QStringLiteral("0"));
        EXPECT_EQ(Plot->Frame->Width(), 0);
        for (int i = 0; i < 12; ++i)
            Press(c.SpeedButton6);
        EXPECT_EQ(c.Edit2->text(), QStringLiteral("12"));
        EXPECT_EQ(Plot->Frame->Width(), 12);
        c.btClose->click();
    });
}

TEST_F(GraphPropertiesTest, ColourDialogsArePresetAndCancelChangesNothing)
{
    Plot->SetColor(clYellow);
    // The script answers the colour dialogs in order: cancel, then blue, then green.
    CommonDialogScript dialogs;
    dialogs.cancelColor().chooseColor(clBlue).chooseColor(clGreen);
    Open([&](TfmGraphProperties &, Controls &c) {
        Press(c.bbPlotColor);
        // Cancel leaves yellow and paints nothing.
        EXPECT_EQ(Plot->Color(), clYellow);
        EXPECT_EQ(Paints, 0);
        Press(c.bbPlotColor);
        EXPECT_EQ(Plot->Color(), clBlue);
        EXPECT_EQ(Paints, 1);
        Press(c.btEndColor);
        EXPECT_EQ(Plot->Gradient->EndColor(), clGreen);
        c.btClose->click();
    });
    // No answer is left, so exactly three colour dialogs were opened.
    EXPECT_EQ(dialogs.pending(), 0);
}

// Two files whose names differ only in letter case are written. Browse takes the first from the
// scripted dialog, and typing the second must still write it, since the names are compared
// exactly.
TEST_F(GraphPropertiesTest, PictureNamesAreComparedExactlyAndBrowseTakesABitmap)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(Path(QStringLiteral("pic.bmp"))));
    ASSERT_TRUE(picture.save(Path(QStringLiteral("PIC.bmp"))));
    CommonDialogScript dialogs;
    dialogs.chooseFile(Path(QStringLiteral("pic.bmp")));
    Open([&](TfmGraphProperties &, Controls &c) {
        Press(c.btBrowse);
        EXPECT_EQ(dialogs.asked(), QStringList{QStringLiteral("open: Select Picture for Graph")});
        EXPECT_EQ(Plot->Picture->PictureFileName(), Path(QStringLiteral("pic.bmp")));
        EXPECT_EQ(c.edPictureFileName->text(), Path(QStringLiteral("pic.bmp")));
        // Another file that differs only in letter case.
        Type(c.edPictureFileName, Path(QStringLiteral("PIC.bmp")));
        // Moving focus away leaves the picture field, which writes the new name.
        c.edZoomSteps->setFocus();
        EXPECT_EQ(Plot->Picture->PictureFileName(), Path(QStringLiteral("PIC.bmp")));
        c.btClose->click();
    });
}

// A letter typed after a value the form filled in leaves that value.
TEST_F(GraphPropertiesTest, ARefusedCharacterAfterAFilledValueKeepsTheValue)
{
    // Both values are set so these fields start filled. edXMin is skipped while its Auto box keeps
    // it closed.
    Plot->SetExaggerate(1.5);
    Plot->SetView3D(10);
    Open([&](TfmGraphProperties &, Controls &c) {
        for (QLineEdit *field : {c.edExaggerate, c.edView3D, c.edZoomSteps, c.edXMin, c.edMinLog}) {
            if (!field->isEnabled())
                continue;
            const QString filled = field->text();
            ASSERT_FALSE(filled.isEmpty()) << field->objectName().toStdString();
            ShowPage(field);
            field->setFocus();
            // End puts the cursor after the filled text, so the x is typed after the value and
            // must be refused.
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, QStringLiteral("x"));
            EXPECT_EQ(field->text(), filled) << field->objectName().toStdString();
        }
    });
}

// Each case starts with focus in the X name field and types a refused text. It expects a beep,
// with focus kept in the field. Characters taken before the refusal stay written.
TEST_F(GraphPropertiesTest, MalformedAndOutOfRangeNumbersAreRefusedWithABeepAndEnterNeverBeeps)
{
    Plot->SetExaggerate(3);
    Open([&](TfmGraphProperties &form, Controls &c) {
        struct Case
        {
            QLineEdit *field;
            QString text;
        };
        const Case cases[] = {{c.edExaggerate, QStringLiteral("-")},  {c.edView3D, QStringLiteral("101")},
                              {c.edZoomSteps, QStringLiteral("1001")}, {c.edMinLog, QStringLiteral("0")},
                              {c.edMinLog, QStringLiteral("-1")},      {c.edZoomPerStep, QStringLiteral("1e")}};
        for (const Case &cs : cases) {
            c.edXAxisName->setFocus();
            const int beeps = BeepCount();
            Type(cs.field, cs.text);
            EXPECT_GT(BeepCount(), beeps) << cs.field->objectName().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), cs.field);
        }
        EXPECT_EQ(Plot->Exaggerate(), 3);
        EXPECT_EQ(Plot->View3D(), 10); // "10" of "101" was taken
        // 1001 typed into zoom steps takes 1, 10 and 100, and the last keystroke is refused.
        EXPECT_EQ(Plot->Zoom->Steps(), 100);
        // Both 0 and -1 are refused, so the smallest logarithmic value keeps 1e-10.
        EXPECT_EQ(Plot->MinimumLogValue(), 1e-10);
        // Letters never reach a number field.
        Type(c.edExaggerate, QStringLiteral("4x"));
        EXPECT_EQ(c.edExaggerate->text(), QStringLiteral("4"));
        EXPECT_EQ(Plot->Exaggerate(), 4);

        const int beeps = BeepCount();
        const int paints = Paints;
        // Enter in every enabled line edit must neither beep nor press a button that closes the
        // dialog. The count of paints may only stay or grow.
        for (QLineEdit *field : form.findChildren<QLineEdit *>())
            if (field->isEnabled())
                Enter(field);
        EXPECT_EQ(BeepCount(), beeps);
        EXPECT_TRUE(form.isVisible()); // no button pressed by Enter
        EXPECT_GE(Paints, paints);
        c.btClose->click();
    });
}
