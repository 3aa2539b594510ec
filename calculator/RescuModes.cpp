// Calculation modes: real and complex, notation, angle, base, digits and
// complex form.

#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QSignalBlocker>

#include "calculator/CompMess.h"
#include "engine/NlxFormat.h"
#include "engine/CompMain.h"
#include "engine/NlxMain.h"
#include "platform/RunModal.h"
#include "platform/Text.h"
#include "plot/Plot.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"

namespace {

// The object names of the tool buttons that are disabled in complex mode and enabled again in real
// mode. They are found with findChild, so each entry must match a button's object name exactly.
const char *const RealOnlyButtonNames[] = {
    "sbRound", "sbFrac", "sb10A", "sbSi", "sbCi", "sbMin", "sbMax", "sbMean", "sbSx",
    "sbStat", "sbGauss", "sbIn", "sbYn", "sbJn", "sbKn", "sbeFD", "sbERF", "sbNf",
    "sbSOLV", "sbPoly", "sbIntegral", "sbSum", "sbPersent", "sbXOR", "sbOr", "sbAnd", "sbLoop"};

// The argument is the base group's item index, not a radix. Index 1 gives the hex digits, index 2
// the binary digits, and 0 or any other value the decimal digits, in the same order as the items
// "dec", "hex", "bin".
TCharSet DigitSetOf(int base)
{
    switch (base) {
    case 1: return HexadecimalDigitSet();
    case 2: return BinaryDigitSet();
    default: return DecimalDigitSet();
    }
}

} // namespace

QList<QToolButton *> TfmCalc::RealOnlyButtons() const
{
    QList<QToolButton *> buttons;
    for (const char *name : RealOnlyButtonNames)
        buttons << findChild<QToolButton *>(QLatin1String(name));
    return buttons;
}

void TfmCalc::EnableRealOnlyButtons(bool on)
{
    for (QToolButton *button : RealOnlyButtons())
        button->setEnabled(on);
}

// Shows the last result again in the current settings without computing it again. It does nothing
// while settings load, so the several controls set one after another do not each redraw the
// result. Complex mode formats with FResultDigits. Real mode uses FormatValue, and when that fails
// it shows an error text for the current base, flagged as an error.
void TfmCalc::Reformat()
{
    if (FSettingsLoading)
        return;
    if (FComplexMode) {
        ShowResultText(Text::fromAnsi(ComplexToText(EngineState.LastComplexResult, FResultDigits)), false);
        return;
    }
    bool failed = false;
    const QString text = FormatValue(EngineState.LastResult, failed);
    if (failed)
        ShowResultText(Text::fromAnsi(ErrorText(FormatFailureCode(EngineState.CalcSettings.NumberBase))), true);
    else
        ShowResultText(text, false);
}

void TfmCalc::rgNotationClick()
{
    auto &c = *ui;
    const int notation = c.rgNotation->ItemIndex();
    EngineState.CalcSettings.Notation = notation;
    int minimum = -1, low = 0, high = 0;
    switch (notation) {
    // Each notation sets a minimum digit count and the up-down's range. For example, item 1 gives
    // at least 3 digits and a range of 3 to 20. Item 3 (Sxg), or any other index, keeps the
    // previous minimum and range.
    case 0: minimum = 8; low = 8; high = 21; break;
    case 1: minimum = 3; low = 3; high = 20; break;
    case 2: minimum = 11; low = 11; high = 21; break;
    default: break; // Sxg leaves both as they were
    }
    if (minimum >= 0) {
        FMinimumDigits = minimum;
        c.udDigits->setMin(low);
        c.udDigits->setMax(high);
    }
    // Digits are only raised here. For example, 5 digits become 11 when notation 2 is chosen,
    // while 15 digits stay 15.
    if (FResultDigits < FMinimumDigits)
        FResultDigits = FMinimumDigits;
    Reformat();
}

void TfmCalc::frgAngleClick()
{
    // The angle unit is the item index: 0 is Rad and 1 is Deg, as LeaveComplexMode fills the
    // group.
    if (!FSettingsLoading)
        EngineState.CalcSettings.AngleUnit = static_cast<uint8_t>(ui->frgAngle->ItemIndex());
}

// Writes the base and its digit set into the engine settings and reuses the digits up-down. In
// binary it holds the bit group size, up to 32; otherwise it holds result digits, up to 22. It
// does not redisplay anything; callers call Reformat themselves.
void TfmCalc::ApplyBase(int base)
{
    auto &c = *ui;
    TCalcSettings &s = EngineState.CalcSettings;
    s.NumberBase = static_cast<uint8_t>(base);
    s.DigitSet = DigitSetOf(base);
    if (base == 2) {
        c.udDigits->setMax(32);
        c.udDigits->setPosition(FBinaryGroupSize);
        c.lbDigits->setText(QStringLiteral("Bits"));
    } else {
        c.udDigits->setMax(22);
        c.udDigits->setPosition(FResultDigits);
        c.lbDigits->setText(QStringLiteral("Digits"));
    }
}

void TfmCalc::rgBaseClick()
{
    auto &c = *ui;
    // ReturnClick runs before the base changes. ApplyBase still runs during settings load, so a
    // loaded base reaches the engine, but no result or tape line is shown.
    ReturnClick();
    const int base = c.frgBase->ItemIndex();
    ApplyBase(base);
    if (FSettingsLoading)
        return;
    Reformat();
    // Indexed by the item index, so base must be 0 to 2. A line reads, for example, "input =
    // result; Base=16".
    static const char *const BaseNames[] = {"10", "16", "2"};
    InsertTapeLine(c.Edit1->text() + QStringLiteral(" = ") + c.Edit2->text() + QStringLiteral("; Base=") +
                   QLatin1String(BaseNames[base]));
}

namespace {

// The binary group sizes the up-down may land on: 7, 8, 16 and 32.
int BinaryPosition(int position)
{
    // The up-down moves by one, so each case turns a single step away from a group size into the
    // next size. From 32, stepping down to 31 gives 16, and from 16 down to 15 gives 8. From 8,
    // stepping up to 9 gives 16, and from 16 up to 17 gives 32. Anything at or below 6 becomes 7.
    // 7 and 8 pass through unchanged, as does any other value.
    if (position == 31)
        return 16;
    if (position == 15)
        return 8;
    if (position <= 6)
        return 7;
    if (position == 9)
        return 16;
    if (position == 17)
        return 32;
    return position;
}

} // namespace

void TfmCalc::udDigitsChanging()
{
    auto &c = *ui;
    // Outside binary the position is a digit count and needs no snapping.
    if (EngineState.CalcSettings.NumberBase != 2)
        return;
    c.udDigits->setMax(32);
    c.udDigits->setPosition(BinaryPosition(c.udDigits->Position()));
    FBinaryGroupSize = c.udDigits->Position();
}

void TfmCalc::udDigitsClick()
{
    auto &c = *ui;
    // In binary the position is the bit group size. The last real result is formatted again at
    // once, with the binary failure code.
    if (EngineState.CalcSettings.NumberBase == 2) {
        c.udDigits->setMax(32);
        c.udDigits->setPosition(BinaryPosition(c.udDigits->Position()));
        FBinaryGroupSize = c.udDigits->Position();
        bool failed = false;
        const QString text = FormatValue(EngineState.LastResult, failed);
        ShowResultText(failed ? Text::fromAnsi(ErrorText(FormatFailureCode(2))) : text, failed);
        return;
    }
    // The digit count is taken as the user set it, and it also reaches any plot window that is
    // open.
    FResultDigits = c.udDigits->Position();
    c.udDigits->setMax(22);
    // The plot windows' point information shows as many digits.
    for (TPlotWindow *window : {static_cast<TPlotWindow *>(fmPlot2D), static_cast<TPlotWindow *>(fmContourPlot)})
        if (window)
            window->Chart->Info->SetNumberOfGeneralDigits(FResultDigits);
    Reformat();
}

void TfmCalc::rgComplexFormClick()
{
    auto &c = *ui;
    // Item 0 is polar; any other item is rectangular.
    EngineState.ComplexNotationSetting = c.frgComplexForm->ItemIndex() == 0 ? cnPolar : cnRectangular;
    if (FSettingsLoading)
        return;
    // Unlike Reformat, this also writes the new form to the tape.
    ShowResultText(Text::fromAnsi(ComplexToText(EngineState.LastComplexResult, FResultDigits)), false);
    InsertTapeLine(c.Edit1->text() + QStringLiteral(" = ") + c.Edit2->text());
}

void TfmCalc::rgRealClick()
{
    // Item 1 is complex mode. Switching modes removes or adds the notation group's fourth item.
    // rgNotationClick then reads that group again, and its Reformat shows the last result in the
    // new mode.
    if (ui->rgReal->ItemIndex() == 1)
        EnterComplexMode();
    else
        LeaveComplexMode();
    if (!ui->chHint->isChecked())
        chHintClick();
    rgNotationClick();
}

void TfmCalc::EnterComplexMode()
{
    auto &c = *ui;
    // The notice shows only while FComplexMessageShown is 0 and only if the dialog exists.
    // Afterwards FShowComplexMessage follows the dialog's own show-every-time setting.
    if (FComplexMessageShown == 0 && FShowComplexMessage && fmCompMess) {
        fmCompMess->SetShowEveryTime(true);
        RunModal(*fmCompMess);
        FComplexMessageShown = 1;
        FShowComplexMessage = fmCompMess->ShowEveryTime();
        // The user goes on typing in the input line, not on the radio item.
        c.Edit1->setFocus();
    }
    // The real mode's base and angle wait until real mode comes back;
    // complex numbers are decimal and in radians.
    FRealModeBase = c.frgBase->ItemIndex();
    FRealModeAngle = c.frgAngle->ItemIndex();
    {
        // The blockers keep the refilled groups from running their click handlers; for example,
        // rgBaseClick would otherwise write a tape line. They lift at the closing brace, which is
        // why the base and angle are applied directly below.
        const QSignalBlocker baseBlock(c.frgBase);
        const QSignalBlocker angleBlock(c.frgAngle);
        const QSignalBlocker notationBlock(c.rgNotation);
        c.frgBase->setItems({QStringLiteral("dec")});
        c.frgBase->setItemIndex(0);
        c.frgAngle->setItems({QStringLiteral("Rad")});
        c.frgAngle->setItemIndex(0);
        // Removes Sxg. LeaveComplexMode adds it back with AddItem, so the two calls must
        // alternate.
        c.rgNotation->DeleteItem(3);
    }
    ApplyBase(0);
    EngineState.CalcSettings.AngleUnit = 0;
    // The panels cover the kinds complex mode cannot plot, wherever the
    // group has placed their items for its font.
    const std::pair<QWidget *, int> covers[] = {{c.Panel2, 0}, {c.Panel3, 4}};
    for (const auto &[panel, item] : covers) {
        if (QWidget *button = c.rgPlot->Button(item))
            panel->setGeometry(QRect(button->mapTo(panel->parentWidget(), QPoint(0, 0)), button->size()));
        panel->show();
        panel->raise();
    }
    c.rgPlot->SetItem(1, QStringLiteral("Contour Plot Z=|f(X+Yi)|"));
    c.rgPlot->SetItem(2, QStringLiteral("Color Shading Z=|f(X+Yi)|"));
    c.rgPlot->SetItem(3, QStringLiteral("Surface Z=|f(X+Yi)|"));
    // The panels cover items 0 and 4, so a selection on either moves to the nearest complex plot:
    // 0 becomes 1 and 4 becomes 3.
    if (c.rgPlot->ItemIndex() == 0)
        c.rgPlot->setItemIndex(1);
    else if (c.rgPlot->ItemIndex() == 4)
        c.rgPlot->setItemIndex(3);
    c.sbLOG->setText(QStringLiteral("comp"));
    c.sbLOG->setToolTip(QStringLiteral("Complex number of (..,..)"));
    // The "Hint" property is kept equal to the tooltip.
    c.sbLOG->setProperty("Hint", c.sbLOG->toolTip());
    c.sbGAMMA->setText(QStringLiteral("Ln(G)"));
    c.sbGAMMA->setFont(QFont(QStringLiteral("Arial"), c.sbGAMMA->font().pointSize()));
    // Set before returning, so the Reformat that rgRealClick reaches next formats a complex
    // result.
    FComplexMode = true;
    c.pnlComp->show();
    c.pnlBase->hide();
    EnableRealOnlyButtons(false);
}

void TfmCalc::LeaveComplexMode()
{
    auto &c = *ui;
    // The capital Greek gamma, replacing "Ln(G)".
    c.sbGAMMA->setText(QString(QChar(0x0393)));
    c.sbLOG->setToolTip(QStringLiteral("Logarithm (..)"));
    c.sbLOG->setProperty("Hint", c.sbLOG->toolTip());
    c.rgPlot->SetItem(1, QStringLiteral("Contour Plot f(X,Y)"));
    c.rgPlot->SetItem(2, QStringLiteral("Color Shading f(X,Y)"));
    c.rgPlot->SetItem(3, QStringLiteral("Surface"));
    c.Panel2->hide();
    c.Panel3->hide();
    c.pnlComp->hide();
    c.pnlBase->show();
    FComplexMode = false;
    c.pcCalc->setTabVisible(2, true);
    {
        const QSignalBlocker baseBlock(c.frgBase);
        const QSignalBlocker angleBlock(c.frgAngle);
        const QSignalBlocker notationBlock(c.rgNotation);
        c.frgBase->setItems({QStringLiteral("dec"), QStringLiteral("hex"), QStringLiteral("bin")});
        // Restores the indices saved on entering complex mode. FRealModeBase must stay 0 to 2,
        // because rgBaseClick indexes BaseNames with it.
        c.frgBase->setItemIndex(FRealModeBase);
        c.frgAngle->setItems({QStringLiteral("Rad"), QStringLiteral("Deg")});
        c.frgAngle->setItemIndex(FRealModeAngle);
        c.rgNotation->AddItem(QStringLiteral("Sxg"));
    }
    // In binary this puts the saved bit group size back on the up-down.
    ApplyBase(FRealModeBase);
    EngineState.CalcSettings.AngleUnit = static_cast<uint8_t>(FRealModeAngle);
    c.sbLOG->setText(QStringLiteral("log"));
    EnableRealOnlyButtons(true);
}
