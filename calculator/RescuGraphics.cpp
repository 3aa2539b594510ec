// The Graphics page: the plot kinds and the range edits.

#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include "engine/NlxFormat.h"
#include "engine/NlxMain.h"
#include "graph/GraphValidates.h"
#include "platform/Text.h"
#include "plotwindows/ContourPlot.h"

namespace {

// One text per plot kind, indexed by rgPlot's item index 0 to 4; rgPlotClick shows it in the
// assistant strip.
const char *const KindHints[] = {
    "To plot F(X) type you function in input line and click OK",
    "To plot contours Z:=F(X,Y) type you function in input line and click OK",
    "To plot color shade Z:=F(X,Y) type you function in input line and click OK",
    "To plot Z:=F(X,Y) type you function in input line and click OK",
    "To plot F(X) type you function in input line and click OK",
};

} // namespace

// For kind 3 the legend label reads "Title" and the title label "Z axis"; the other kinds get
// "Legend" and "Title" back, and rgPlotClick then sets the legend label's visibility.
void TfmCalc::SetSurfaceLabels(bool surface)
{
    auto &c = *ui;
    if (surface) {
        c.lbLegend->setText(QStringLiteral("Title"));
        c.lbLegend->show();
        c.lbTitle->setText(QStringLiteral("Z axis"));
    } else {
        c.lbLegend->setText(QStringLiteral("Legend"));
        c.lbTitle->setText(QStringLiteral("Title"));
    }
}

void TfmCalc::EnableGroupControls(QWidget *group, bool enabled)
{
    // Only direct children are switched, so widgets nested deeper keep whatever state they had.
    for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

void TfmCalc::rgPlotClick()
{
    auto &c = *ui;
    const int k = c.rgPlot->ItemIndex();
    // Any index outside 0 to 4 returns here, before KindHints and FPlotSteps are indexed by it.
    if (k < 0 || k > 4)
        return;
    const QString f = QStringLiteral("f(") + Text::shownExpression(c.Edit1->text(), EngineState.ExpressionText) +
                      QStringLiteral(")");
    SetSurfaceLabels(k == 3);
    // Kinds 1 to 3 require at least 2 Y steps; kinds 0 and 4 accept 0.
    if (FStepsYValidate)
        FStepsYValidate->SetMin(k >= 1 && k <= 3 ? 2 : 0);
    // FPlotSteps keeps the X steps at [k] and the Y steps at [k + 5]; kind 2, for example, uses
    // entries 2 and 7.
    c.edStepsX->setText(QString::number(FPlotSteps[k]));
    c.edStepsY->setText(QString::number(FPlotSteps[k + 5]));

    // Kind 3 keeps its current Y axis label, kind 4 clears it, and every other kind shows " Y
    // axis".
    if (k != 3)
        c.lbYAxis->setText(k == 4 ? QString() : QStringLiteral(" Y axis"));
    // For kinds 0 to 2, a Y edit that is empty or holds "Z" becomes "Y", and an empty X edit
    // becomes "X".
    if (k <= 2) {
        if (c.edY->text() == QStringLiteral("Z") || c.edY->text().isEmpty())
            c.edY->setText(QStringLiteral("Y"));
        if (c.edX->text().isEmpty())
            c.edX->setText(QStringLiteral("X"));
    }
    c.sbColor->setVisible(k == 0 || k == 4);
    if (k >= 1 && k <= 3)
        EngineState.CalcSettings.QuadraturePrecision = 7;
    EnableGroupControls(c.gbY, k >= 1 && k <= 3);
    c.lbNC->setVisible(k == 1);
    c.edNumCont->setVisible(k == 1);
    const bool legend = k == 0 || k == 3 || k == 4;
    c.edLegend->setVisible(legend);
    c.lbLegend->setVisible(legend);
    // The legend is built from Text::shownExpression of the input line, wrapped as "f(...)".
    if (legend)
        c.edLegend->setText(f);
    switch (k) {
    case 0:
    case 4:
        c.edTitle->clear();
        break;
    case 1:
    case 2:
        c.edTitle->setText(f);
        break;
    // k is already limited to 0 to 4, so only kind 3 reaches this branch.
    default:
        c.edTitle->setText(QStringLiteral("Z"));
        c.lbTitle->setText(QStringLiteral(" Z axis"));
        break;
    }
    const bool exaggerate = k <= 2;
    c.edExaggerate->setVisible(exaggerate);
    c.lbExaggerate->setVisible(exaggerate);
    // The exaggeration edit is refilled from FPlotExaggeration only for kind 1, and only while the
    // contour plot window exists.
    if (k == 1 && fmContourPlot) {
        bool failed = false;
        const TCalcSettings &s = EngineState.CalcSettings;
        c.edExaggerate->setText(Text::fromAnsi(
            RealToText(FPlotExaggeration, 8, s.Notation, s.NumberBase, FBinaryGroupSize, failed)));
    }
    ShowAssistantText(QLatin1String(KindHints[k]));
}

// The range edits filter their characters once their validators exist; the
// step counts are kept per plot kind while they are in range.

void TfmCalc::edFromXChange()
{
    if (!FSettingsLoading && FFromXValidate)
        FFromXValidate->CheckChars();
}

void TfmCalc::edToXChange()
{
    if (!FSettingsLoading && FToXValidate)
        FToXValidate->CheckChars();
}

void TfmCalc::edFromYChange()
{
    if (!FSettingsLoading && FFromYValidate)
        FFromYValidate->CheckChars();
}

void TfmCalc::edToYChange()
{
    if (!FSettingsLoading && FToYValidate)
        FToYValidate->CheckChars();
}

void TfmCalc::edStepsXChange()
{
    // While settings are loading, the edit changes without user input, so nothing is filtered or
    // stored.
    if (FSettingsLoading || !FStepsXValidate)
        return;
    FStepsXValidate->CheckChars();
    // Only a value that passes silent validation is stored, in the current kind's X slot; an
    // out-of-range entry leaves the kept count as it was.
    if (FStepsXValidate->ValidateSilent())
        FPlotSteps[ui->rgPlot->ItemIndex()] = FStepsXValidate->Value;
}

void TfmCalc::edStepsYChange()
{
    if (FSettingsLoading || !FStepsYValidate)
        return;
    FStepsYValidate->CheckChars();
    // The + 5 selects the Y half of FPlotSteps.
    if (FStepsYValidate->ValidateSilent())
        FPlotSteps[ui->rgPlot->ItemIndex() + 5] = FStepsYValidate->Value;
}

void TfmCalc::edNumContChange()
{
    if (FNumContValidate)
        FNumContValidate->CheckChars();
}

void TfmCalc::edExaggerateChange()
{
    if (FExaggerateValidate)
        FExaggerateValidate->CheckChars();
}

void TfmCalc::Edit1Change()
{
    auto &c = *ui;
    const int k = c.rgPlot->ItemIndex();
    // Unlike rgPlotClick, this takes the raw edit text without Text::shownExpression; for kind 3
    // only the legend follows the input.
    const QString f = QStringLiteral("f(") + c.Edit1->text() + QStringLiteral(")");
    if (k == 0 || k == 3 || k == 4)
        c.edLegend->setText(f);
    else if (k == 1 || k == 2)
        c.edTitle->setText(f);
}
