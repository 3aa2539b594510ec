// The Graphics page's OK: the fields checked, the tabulation of the chosen
// kind, its failure shown on the input line, and the way back to the plot
// windows through "Show plots".

#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QMenu>

#include <algorithm>

#include "calculator/DM.h"
#include "engine/NlxMain.h"
#include "graph/GraphValidates.h"
#include "platform/BusyState.h"
#include "platform/Cursors.h"
#include "platform/HandlerEdge.h"
#include "platform/MessageDlg.h"
#include "platform/ShowInFront.h"
#include "platform/Text.h"
#include "plot/Plot.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"
#include "plotwindows/PlotPolar.h"
#include "plotwindows/PlotSurface.h"
#include "plotwindows/PlotTabulation.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"


void TfmCalc::ConnectPlotWindows()
{
    auto &c = *ui;
    if (!FPopupMenu1) {
        FPopupMenu1 = new QMenu(this);
        FPopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
        // Each label pair here sits at the same index as its handler in the array below, which the
        // four-step loop relies on. The first string becomes the action's object name, which is
        // what enableOnShow later looks up with findChild.
        const std::pair<const char *, const char *> items[] = {{"miPlotfx", "&Plot f(X)"},
                                                               {"miPlotfxy", "Plot &f(X,Y)"},
                                                               {"mi3DPlotfXY", "&3D-Plot f(X,Y)"},
                                                               {"miPolarfx", "Polar f(x)"}};
        const std::function<void()> handlers[] = {[this] { miPlotfxClick(); }, [this] { miPlotfxyClick(); },
                                                  [this] { mi3DPlotfXYClick(); }, [this] { miPolarfxClick(); }};
        for (int i = 0; i < 4; ++i) {
            QAction *item = FPopupMenu1->addAction(QString::fromLatin1(items[i].second));
            item->setObjectName(QLatin1String(items[i].first));
            // Each item stays disabled until its window reports that it has shown a plot.
            item->setEnabled(false);
            connect(item, &QAction::triggered, this, Guarded(handlers[i]));
        }
        // The menu, its four actions and the button's connection are made only on the first call,
        // while FPopupMenu1 is still null. The window connections below are made on every call.
        connect(c.sbShow, &QToolButton::clicked, this, Guarded([this] { sbShowClick(); }));
    }
    // A window that does not exist yet is skipped. When a window emits its shown signal, both the
    // "Show plots" button and the menu item of that name become enabled.
    auto enableOnShow = [this](auto *window, auto shown, const char *item) {
        if (!window)
            return;
        connect(window, shown, this, [this, item] {
            ui->sbShow->setEnabled(true);
            // The lookup uses the object name set when the item was created. Any name outside the
            // four in the table would find no action.
            FPopupMenu1->findChild<QAction *>(QLatin1String(item))->setEnabled(true);
        });
    };
    enableOnShow(fmPlot2D, &TPlotWindow::Shown, "miPlotfx");
    enableOnShow(fmContourPlot, &TPlotWindow::Shown, "miPlotfxy");
    enableOnShow(fmSurfaceTee, &TfmSurfaceTee::plotShown, "mi3DPlotfXY");
    enableOnShow(PolarForm, &TPolarForm::plotShown, "miPolarfx");
}

void TfmCalc::sbShowClick()
{
    QToolButton *button = ui->sbShow;
    // The menu opens at the button's bottom-left corner, in global screen coordinates.
    FPopupMenu1->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TfmCalc::miPlotfxClick()
{
    // The 2D window also needs WasShown set. The other three windows are brought forward whenever
    // they exist.
    if (fmPlot2D && fmPlot2D->WasShown)
        ShowInFront(*fmPlot2D);
}

void TfmCalc::miPlotfxyClick()
{
    if (fmContourPlot)
        ShowInFront(*fmContourPlot);
}

void TfmCalc::mi3DPlotfXYClick()
{
    if (fmSurfaceTee)
        ShowInFront(*fmSurfaceTee);
}

void TfmCalc::miPolarfxClick()
{
    if (PolarForm)
        ShowInFront(*PolarForm);
}

void TfmCalc::sbColorClick()
{
    // DM may be null. A colour is kept only when the dialog is accepted, and FPlotColorChosen
    // hands it to the next series plot only, because SeriesPageValues clears the flag.
    if (DM && DM->ColorDialog1.Execute(this)) {
        FPlotColor = DM->ColorDialog1.Color;
        FPlotColorChosen = true;
    }
}

bool TfmCalc::ValidateRealField(GraphValidates::TRealValidate &validate, QWidget *edit)
{
    // A failed validation is reported by the validator itself, except in the case handled below.
    if (validate.Validate())
        return true;
    // The validator is silent about an empty edit, which the user cannot
    // see when the field is hidden.
    if (!edit->isVisibleTo(this) && static_cast<QLineEdit *>(edit)->text().isEmpty())
        MessageDlg(validate.RangeMessage(), mtError, {mbOK});
    return false;
}

TPlotPageValues TfmCalc::PlotPageValues() const
{
    auto &c = *ui;
    TPlotPageValues page;
    page.Input = Text::toExpression(c.Edit1->text());
    page.FromX = FFromXValidate->Value;
    page.ToX = FToXValidate->Value;
    page.StepsX = FStepsXValidate->Value;
    page.FromY = FFromYValidate->Value;
    page.ToY = FToYValidate->Value;
    page.StepsY = FStepsYValidate->Value;
    page.XName = c.edX->text();
    page.YName = c.edY->text();
    page.Title = c.edTitle->text();
    page.Legend = c.edLegend->text();
    int32_t count = 0;
    // When ReadInt does not return 0, the count falls back to 10; for example, the text "abc"
    // gives 10 contours.
    page.ContourCount = GraphValidates::ReadInt(c.edNumCont->text(), count) == 0 ? count : 10;
    // FPlotExaggeration is refreshed by bbOKClick before any plot reads the page values.
    page.Exaggerate = double(FPlotExaggeration);
    page.ComplexMode = FComplexMode;
    // The callback captures the gauge pointer, not the window, and sets the gauge to each
    // percentage it is given.
    page.Progress = [gauge = ui->Gauge](int percent) { gauge->setValue(percent); };
    return page;
}

void TfmCalc::bbOKClick()
{
    auto &c = *ui;
    // The radio group's index picks the plot kind: 0 is f(x), 1 and 2 are unshaded and shaded
    // contours, 3 is the surface and 4 is polar.
    const int k = c.rgPlot->ItemIndex();
    if (k < 0 || k > 4)
        return;
    // The Y fields and the contour count are checked only for the three kinds that take two
    // variables.
    const bool twoVariables = k >= 1 && k <= 3;
    if (!FStepsXValidate->Validate() || !ValidateRealField(*FFromXValidate, c.edFromX) ||
        !ValidateRealField(*FToXValidate, c.edToX) || !ValidateRealField(*FExaggerateValidate, c.edExaggerate))
        return;
    if (twoVariables && (!FStepsYValidate->Validate() || !ValidateRealField(*FFromYValidate, c.edFromY) ||
                         !ValidateRealField(*FToYValidate, c.edToY) || !FNumContValidate->Validate()))
        return;
    // Written as a negated greater-than, so equal bounds are refused too; from 1 to 1 gets the
    // message.
    if (!(FToXValidate->GetValue() > FFromXValidate->GetValue())) {
        MessageDlg(QStringLiteral("Maximum X-coordinate must be more than minimum one"), mtError, {mbOK});
        return;
    }
    if (!(FToYValidate->GetValue() > FFromYValidate->GetValue())) {
        MessageDlg(QStringLiteral("Maximum Y-coordinate must be more than minimum one"), mtError, {mbOK});
        return;
    }
    double exaggeration = 0;
    // An exaggeration text that does not read as a real number is stored as 0.
    FPlotExaggeration = GraphValidates::ReadReal(c.edExaggerate->text(), exaggeration) ? exaggeration : 0;

    // The pages are locked only now: a field refused above takes the focus,
    // which a disabled page would not let it have.
    struct Unlock {
        TfmCalc *w;
        // The destructor unlocks the pages on every way out of this method, including an exception
        // thrown by a plot.
        ~Unlock() { w->UnlockPages(); }
    };
    LockPages();
    Unlock unlock{this};
    {
        // The busy state ends at this block's close, before the pending-close check below.
        BusyGuard busy;
        switch (k) {
        case 0: btGraphFxClick(); break;
        case 1: btGraphFxyClick(false); break;
        case 2: btGraphFxyClick(true); break;
        case 3: PlotSurfaceClick(); break;
        default: PlotPolarClick(); break;
        }
    }
    if (FCloseRequested) {
        // A close asked for meanwhile, and not withdrawn at the break
        // question, goes ahead now.
        FCloseRequested = false;
        // The zero-delay timer runs close() only after this handler has returned.
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

TPlotPageValues TfmCalc::SeriesPageValues()
{
    // A colour picked with sbColorClick applies to one series only. The flag is cleared once the
    // page takes the colour.
    TPlotPageValues page = PlotPageValues();
    if (FPlotColorChosen) {
        page.SeriesColor = FPlotColor;
        FPlotColorChosen = false;
    }
    return page;
}

void TfmCalc::FinishPlot(const TPlotPageValues &page, const TPlotOutcome &outcome)
{
    if (outcome.Result == TPlotResult::Failed)
        ShowPlotFailure(outcome, page.ComplexMode);
    // The gauge is reset whatever the outcome. Only a successful plot clears a shown error and
    // records the input in the history.
    ui->Gauge->setValue(0);
    // The line as typed, as a calculation records it (the input line stays
    // unchanged while a plot is computed).
    if (outcome.Ok()) {
        ClearShownError();
        AddToHistory(ui->Edit1->text());
    }
}

void TfmCalc::btGraphFxClick()
{
    auto &c = *ui;
    const QString input = c.Edit1->text();
    EngineState.ExpressionText = Text::toExpression(input);
    // The legend is set before SeriesPageValues reads the fields, so page.Legend holds "f(" +
    // input + ")".
    c.edLegend->setText(QStringLiteral("f(") + input + QStringLiteral(")"));
    const TPlotPageValues page = SeriesPageValues();
    FinishPlot(page, TabulateFx(page, *fmPlot2D));
}

void TfmCalc::btGraphFxyClick(bool shaded)
{
    const TPlotPageValues page = PlotPageValues();
    // The product is taken in 64 bits so a large grid cannot overflow. For example, StepsX =
    // StepsY = 999 gives 1000 x 1000 = 1,000,000 points to compare with MaxGridPoints.
    const int64_t points = int64_t(page.StepsX + 1) * int64_t(page.StepsY + 1);
    if (points > MaxGridPoints) {
        MessageDlg(QStringLiteral("The grid of ") + QString::number(page.StepsX + 1) + QStringLiteral(" x ") +
                       QString::number(page.StepsY + 1) + QStringLiteral(" points is too large"),
                   mtError, {mbOK});
        return;
    }
    FinishPlot(page, TabulateFxy(page, shaded, *fmContourPlot, *FPlotGrid));
}

void TfmCalc::PlotSurfaceClick()
{
    const TPlotPageValues page = PlotPageValues();
    FinishPlot(page, PlotSurface(page, *fmSurfaceTee));
}

void TfmCalc::PlotPolarClick()
{
    const TPlotPageValues page = SeriesPageValues();
    FinishPlot(page, PlotPolar(page, *PolarForm));
}

void TfmCalc::ShowPlotFailure(const TPlotOutcome &outcome, bool absWrapped)
{
    // Nothing is evaluated again: that would turn a break into a result.
    TCalcErrorState &e = EngineState.CalcErrorState;
    e.ErrorFlag = false;
    // It leaves the blank-free input in the engine's text.
    CheckParentheses(*ui->Edit1);
    // A parenthesis error found by CheckParentheses takes precedence. Otherwise the plot's own
    // error code, position and length are shown.
    if (!e.ErrorFlag) {
        e.ErrorCode = outcome.ErrorCode;
        e.ErrorPosition = outcome.ErrorPosition;
        e.ErrorLength = outcome.ErrorLength;
        if (absWrapped) {
            // Out of the "abs(" around the input, and within the input.
            const int32_t last = std::max<int32_t>(1, int32_t(EngineState.ExpressionText.size()));
            // The error is moved back past the four characters of "abs(" and kept within the
            // input. For example, with the 3-character input "x*2", position 7 becomes 3, and the
            // length is clamped to at most 3 - 3 + 1 = 1.
            e.ErrorPosition = std::clamp(e.ErrorPosition - 4, 1, last);
            e.ErrorLength = std::clamp(e.ErrorLength, 1, last - e.ErrorPosition + 1);
        }
    }
    ShowError();
    // The code is read before the flags are cleared, so a user break closes quietly with no
    // message box.
    const int code = e.ErrorCode;
    e.ErrorFlag = false;
    EngineState.CalcSettings.BreakFlag = false;
    Cursors::SetScreenCursor(Cursors::crArrow);
    if (code != CalcErrorCode::UserBreak)
        MessageDlg(QStringLiteral("Cann't calculate this function"), mtError, {mbOK});
}
