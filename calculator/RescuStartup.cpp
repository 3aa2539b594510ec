// Start-up, first showing, page switching and shutdown of the main window.

#include "calculator/Rescu.h"

#include "ui_Rescu.h"

#include <QToolTip>

#include <algorithm>

#include "calculator/ConstantsFile.h"
#include "calculator/HistoryFile.h"
#include "engine/NlxMain.h"
#include "graph/GraphTypes.h"
#include "graph/GraphValidates.h"
#include "platform/BusyState.h"
#include "platform/DataFolder.h"
#include "platform/FailedSave.h"
#include "platform/HandlerEdge.h"
#include "platform/IniFile.h"
#include "platform/MessageDlg.h"
#include "platform/PrintMargins.h"
#include "platform/SafeFile.h"
#include "platform/ScreenFit.h"
#include "platform/Text.h"
#include "platform/UnreadableFiles.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"

namespace {

// The INI sections the settings are kept in; WindowSection holds only the window's Left and Top.
const QString CalcSection = QStringLiteral("Calc Settings");
const QString FilesSection = QStringLiteral("Files");
const QString GraphicsSection = QStringLiteral("Graphics");
const QString WindowSection = QStringLiteral("Calc");

// FormCreate copies these into the data folder when missing, and OwnFiles adds them to the files
// whose unfinished saves are cleared away at start.
const QStringList ShippedFiles = {QStringLiteral("Nolix.CON"), QStringLiteral("Nolix.USR"),
                                  QStringLiteral("Nolix.FNC")};
// Every file the program keeps in its data folder.
const QStringList OwnFiles = ShippedFiles + QStringList{QStringLiteral("Nolix.INI"), QStringLiteral("Nolix.HST"),
                                                        DefaultPrintSettingsFile()};
// Step counts per plot kind: entries 0..4 are the X counts of kinds 0..4, and entries 5..9 the Y
// counts, so kind k reads k and k+5. The Y defaults of kinds 0 and 4 are 0, and FewestYSteps lets
// those kinds keep 0.
const int DefaultSteps[10] = {200, 40, 40, 40, 360, 0, 40, 40, 40, 0};

// The digits a notation allows: Scn 8..21, Fix 3..20, Eng 11..21. The
// sexagesimal notation shows no digits; a count kept with it is one another
// notation can take: 3..22.
void NotationDigitRange(int notation, int &low, int &high)
{
    // Notation 0 and any value outside 1..3 take the Scn range. ReadSettings clamps the notation
    // to 0..3 first.
    switch (notation) {
    case 1: low = 3; high = 20; break;
    case 2: low = 11; high = 21; break;
    case 3: low = 3; high = 22; break;
    default: low = 8; high = 21; break;
    }
}

// The interval counts the Graphics page's step fields accept; the Y count
// of the f(x) and polar kinds, which have no Y, may be 0.
constexpr int FewestSteps = 2;
constexpr int MostSteps = 16000;

// Kinds 1..3 need at least two Y intervals. Every other kind, including an out-of-range one, gets
// 0, as the Y counts of kinds 0 and 4 do.
int FewestYSteps(int kind)
{
    return kind >= 1 && kind <= 3 ? FewestSteps : 0;
}

// The INI and history files share the settings base name and differ only in extension.
QString IniName()
{
    return DataFolder::SettingsBase() + QStringLiteral(".INI");
}

QString HistoryName()
{
    return DataFolder::SettingsBase() + QStringLiteral(".HST");
}

} // namespace

// The clean-up and the copying run before any file is read, so the reads below see whole files and
// the shipped defaults.
void TfmCalc::FormCreate()
{
    auto &c = *ui;
    // A save that was cut short (the program killed, the machine stopped)
    // left its temporary file; the file it was to replace is whole.
    SafeFile::removeUnfinished(DataFolder::ProgramDir(), OwnFiles);
    // Files shipped with the program come into the data folder when missing.
    DataFolder::CopyShippedFiles(ShippedFiles);
    // FSettingsLoading is true only while ReadSettings runs. Code that tests it can tell widget
    // changes made by the read from the user's own changes.
    FMinimumDigits = 0;
    FBinaryGroupSize = 32;
    FSettingsLoading = true;
    ReadSettings();
    FSettingsLoading = false;

    // The constants come after the settings. rgPlotClick then acts on the plot type just read.
    LoadConstants();
    rgPlotClick();

    // The validators are built after ReadSettings has filled their fields. The Y steps validator
    // starts at FewestSteps; pcCalcChange lowers its minimum to 0 for kinds 0 and 4 when the
    // Graphics page opens.
    FStepsXValidate = std::make_unique<GraphValidates::TIntValidate>(FewestSteps, MostSteps, c.edStepsX, this,
                                                                    QStringLiteral("Number of Steps"));
    FFromXValidate = std::make_unique<GraphValidates::TRealValidate>(c.edFromX, -115425.2, 115425.2, this,
                                                                    QStringLiteral("Minimum X-coordinate"));
    FToXValidate = std::make_unique<GraphValidates::TRealValidate>(c.edToX, -115425.2, 115425.2, this,
                                                                  QStringLiteral("Maximum X-coordinate"));
    FStepsYValidate = std::make_unique<GraphValidates::TIntValidate>(FewestSteps, MostSteps, c.edStepsY, this,
                                                                    QStringLiteral("Number of Steps"));
    FFromYValidate = std::make_unique<GraphValidates::TRealValidate>(c.edFromY, -115425.2, 115425.2, this,
                                                                    QStringLiteral("Minimum Y-coordinate"));
    FToYValidate = std::make_unique<GraphValidates::TRealValidate>(c.edToY, -115425.2, 115425.2, this,
                                                                  QStringLiteral("Maximum Y-coordinate"));
    // Contours are limited to 1..1000, and the exaggeration to 0..1e30.
    FNumContValidate = std::make_unique<GraphValidates::TIntValidate>(1, 1000, c.edNumCont, this,
                                                                     QStringLiteral(" Number of Cntours"));
    FExaggerateValidate = std::make_unique<GraphValidates::TRealValidate>(c.edExaggerate, 0, 1e30, this,
                                                                         QStringLiteral("Vertical exaggerate"));

    // User functions: a file that cannot be loaded is passed over.
    // (An empty name would make the registry ask for a file: nothing to load.)
    if (!FFunctionsFileName.isEmpty())
        RunHandler([this] { LoadFunctionFile(FFunctionsFileName); });
    // The program title block of printed plots.
    SystemLogoDefaults.Lines[0] = QStringLiteral("Nolix " NOLIX_VERSION);
    // The remaining fields of the printed title block are fixed here, not read from settings.
    SystemLogoDefaults.FontName = QStringLiteral("Arial");
    SystemLogoDefaults.FontSize = 10;
    SystemLogoDefaults.FontStyle.clear();
    SystemLogoDefaults.Justification = 0;
    // Called even when the name is empty, unlike the load above.
    ShowFunctionFile(FFunctionsFileName);
    // Read and checked now, registered once the window is drawn
    // (FinishStart): nothing sees the variables before the user acts.
    FStartVariables = ReadUserVariables(FVariablesFileName);

    // The assistant panel takes the tooltip background colour, with black text on it.
    QPalette palette = c.pnAssistant->palette();
    palette.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, Qt::black);
    c.pnAssistant->setPalette(palette);
}

// Each value is read with a default and, where a range applies, clamped, so a hand-edited or
// missing INI still gives valid widget states.
void TfmCalc::ReadSettings()
{
    auto &c = *ui;
    TIniFile ini(IniName());
    TCalcSettings &settings = EngineState.CalcSettings;

    // The notation is clamped before the digit range is chosen, because the digit clamp depends on
    // it. For example, with notation 2 (Eng) a stored Digits of 5 becomes 11, and 12 stays 12.
    c.rgNotation->setItemIndex(std::clamp(ini.ReadInteger(CalcSection, QStringLiteral("Notation"), 0), 0, 3));
    int low = 0, high = 22;
    NotationDigitRange(c.rgNotation->ItemIndex(), low, high);
    FResultDigits = std::clamp(ini.ReadInteger(CalcSection, QStringLiteral("Digits"), 12), low, high);
    // Clamped to 0..1: 0 selects polar and 1 rectangular, and the radio group shows the same
    // index.
    const int complexForm = std::clamp(ini.ReadInteger(CalcSection, QStringLiteral("Complex Form"), 1), 0, 1);
    EngineState.ComplexNotationSetting = complexForm == 0 ? cnPolar : cnRectangular;
    c.frgComplexForm->setItemIndex(complexForm);
    // The spinner's maximum is raised when needed, so the position set next is not above the
    // control's maximum.
    if (c.udDigits->Max() < FResultDigits)
        c.udDigits->setMax(FResultDigits);
    c.udDigits->setPosition(FResultDigits);
    // The precision is limited to 1..20 with a default of 9. The key must match the one
    // WriteSettings uses.
    c.udPrecision->setPosition(std::clamp(ini.ReadInteger(CalcSection, QStringLiteral("Precison"), 9), 1, 20));
    c.chAssistant->setChecked(ini.ReadBool(CalcSection, QStringLiteral("Assistant"), true));
    c.chHint->setChecked(ini.ReadBool(CalcSection, QStringLiteral("Hint"), true));
    // A true value gives angle unit 1 and false gives 0; frgAngle shows the same index.
    settings.AngleUnit = ini.ReadBool(CalcSection, QStringLiteral("Angle"), true) ? 1 : 0;
    FShowComplexMessage = ini.ReadBool(CalcSection, QStringLiteral("ShowComp"), true);
    c.frgAngle->setItemIndex(settings.AngleUnit);
    // Applies the hint box state just read.
    chHintClick();

    // Both file names default to the program folder when the INI names none.
    FVariablesFileName = ini.ReadString(FilesSection, QStringLiteral("Variables"),
                                       DataFolder::JoinPath(DataFolder::ProgramDir(), QStringLiteral("Nolix.USR")));
    FFunctionsFileName = ini.ReadString(FilesSection, QStringLiteral("Functions"),
                                       DataFolder::JoinPath(DataFolder::ProgramDir(), QStringLiteral("Nolix.FNC")));

    // After a good read, any earlier note that the file was unreadable is dropped. After a failed
    // read, the message is shown only when Note reports the file as newly noted.
    HistoryFile::THistoryText histories;
    QString why;
    // A history that is there but cannot be read is kept as it is: the
    // close does not write empty lists over it.
    if (HistoryFile::ReadText(HistoryName(), histories, &why))
        UnreadableFiles::Forget(HistoryName());
    else if (UnreadableFiles::Note(HistoryName()))
        ShowFailedRead(HistoryName(), why);
    // The read entries move into the two combo boxes. An index of -1 leaves neither showing a
    // selection.
    std::move(histories).FillLists(c.cbHistory->Entries(), c.cbResults->Entries());
    c.cbHistory->setCurrentIndex(-1);
    c.cbResults->setCurrentIndex(-1);

    // The plot type is limited to the five kinds, 0..4.
    c.rgPlot->setItemIndex(std::clamp(ini.ReadInteger(GraphicsSection, QStringLiteral("Plot Type"), 0), 0, 4));
    // "Xx min" holds the lowest X and "Yx min" the highest X; the Y pair below works the same way.
    // These keys must match WriteSettings.
    c.edFromX->setText(ini.ReadString(GraphicsSection, QStringLiteral("Xx min"), QStringLiteral("-10")));
    c.edToX->setText(ini.ReadString(GraphicsSection, QStringLiteral("Yx min"), QStringLiteral("10")));
    // Counts a hand edit put beyond what their fields accept are brought back.
    for (int i = 0; i < 5; ++i)
        FPlotSteps[i] = std::clamp(ini.ReadInteger(GraphicsSection, QStringLiteral("StepX%1").arg(i), DefaultSteps[i]),
                                   FewestSteps, MostSteps);
    // The lower bound depends on the kind. Kind 0 with a stored Y of 0 keeps 0, but kind 1 with a
    // stored 0 becomes 2.
    for (int i = 0; i < 5; ++i)
        FPlotSteps[i + 5] = std::clamp(
            ini.ReadInteger(GraphicsSection, QStringLiteral("StepY%1").arg(i), DefaultSteps[i + 5]), FewestYSteps(i),
            MostSteps);
    c.edFromY->setText(ini.ReadString(GraphicsSection, QStringLiteral("Xy min"), QStringLiteral("-10")));
    c.edToY->setText(ini.ReadString(GraphicsSection, QStringLiteral("Yy min"), QStringLiteral("10")));
    c.edLegend->setText(ini.ReadString(GraphicsSection, QStringLiteral("Legend"), QString()));
    c.edTitle->setText(ini.ReadString(GraphicsSection, QStringLiteral("Title"), QStringLiteral("f()")));
    c.edX->setText(ini.ReadString(GraphicsSection, QStringLiteral("X axis"), QStringLiteral("X")));
    c.edY->setText(ini.ReadString(GraphicsSection, QStringLiteral("Y axis"), QStringLiteral("Y")));

    // The saved position goes through ScreenFit with the frame size before the move; with no saved
    // value it is 0,0.
    const QPoint wanted(ini.ReadInteger(WindowSection, QStringLiteral("Left"), 0),
                        ini.ReadInteger(WindowSection, QStringLiteral("Top"), 0));
    move(ScreenFit::Position(wanted, frameGeometry().size()));

    // The step fields show the current kind's counts; for kind 3, X comes from FPlotSteps[3] and Y
    // from FPlotSteps[8].
    const int kind = c.rgPlot->ItemIndex();
    c.edStepsY->setText(QString::number(FPlotSteps[kind + 5]));
    c.edStepsX->setText(QString::number(FPlotSteps[kind]));
    ini.Close();
}

// The list is cleared first, so a missing or unreadable constants file leaves it empty after the
// warning.
void TfmCalc::LoadConstants()
{
    QStringList lines;
    const QString name = DataFolder::SettingsBase() + QStringLiteral(".CON");
    ui->lbConst->clear();
    if (!ConstantsFile::Read(name, lines)) {
        MessageDlg(QStringLiteral("File <") + name + QStringLiteral("> not found."), mtWarning, {mbOK});
        return;
    }
    ui->lbConst->SetLines(lines);
}

// An empty input line takes the newest history entry, selected so that typing replaces it.
void TfmCalc::FormShow()
{
    auto &c = *ui;
    if (c.Edit1->text().isEmpty() && c.cbHistory->count() > 0) {
        c.Edit1->setText(c.cbHistory->itemText(0));
        c.Edit1->selectAll();
    }
    // The user types at once, with or without a history.
    if (c.pcCalc->currentIndex() == 0)
        c.Edit1->setFocus();
    // The result line likewise takes the newest result only when it is empty.
    if (c.Edit2->text().isEmpty() && c.cbResults->count() > 0)
        c.Edit2->setText(c.cbResults->itemText(0));
    // For plot kind 0 the f(...) text goes to the legend and the title is cleared; for other kinds
    // it goes to the title and the legend is cleared.
    const QString f = QStringLiteral("f(") + Text::shownExpression(c.Edit1->text(), EngineState.ExpressionText) +
                      QStringLiteral(")");
    if (c.rgPlot->ItemIndex() == 0) {
        c.edLegend->setText(f);
        c.edTitle->clear();
    } else {
        c.edTitle->setText(f);
        c.edLegend->clear();
    }
    c.Edit1->setModified(true);
    // The first show stores the time as a fraction of a day: 18:00 gives 64800000 / 86400000 =
    // 0.75. Later shows start the greeting again only when the date is more than one day from the
    // last greeting's date.
    const QDateTime now = FClock();
    if (FFirstShowTime == 0) {
        FFirstShowTime = now.time().msecsSinceStartOfDay() / 86400000.0;
        FLastGreetingDate = now.date();
        FTimerMode = 2;
        FTimer1.start();
    } else if (FLastGreetingDate.daysTo(now.date()) > 1 || FLastGreetingDate.daysTo(now.date()) < -1) {
        FLastGreetingDate = now.date();
        FTimerMode = 2;
        FTimer1.start();
    }
}

// t is a fraction of a day. (0, 0.2) is night, [0.2, 0.5) morning, [0.5, 0.75) afternoon and
// [0.75, 1) evening; 0.75 gives the evening text. A value of 0, any negative value and any value
// of 1 or more fall through to the question.
QString TfmCalc::GreetingText(double t)
{
    const QString n = QStringLiteral("Sir/Madam");
    if (t > 0 && t < 0.2)
        return QStringLiteral("Oh... Good ... night ... ") + n + QStringLiteral("!");
    if (t >= 0.2 && t < 0.5)
        return QStringLiteral("Good morning ") + n + QStringLiteral("!");
    if (t >= 0.5 && t < 0.75)
        return QStringLiteral("Good afternoon ") + n + QStringLiteral("!");
    if (t >= 0.75 && t < 1)
        return QStringLiteral("Good evening ") + n + QStringLiteral("!");
    return QStringLiteral("What is the time?");
}

// The timer is stopped first, so each start fires once. Mode 2 shows the greeting; mode 1 shows
// the hint for the name at the caret, and only while the assistant box is checked.
void TfmCalc::Timer1Timer()
{
    FTimer1.stop();
    if (FTimerMode == 2) {
        ShowAssistantText(GreetingText(FFirstShowTime));
    } else if (FTimerMode == 1) {
        if (ui->chAssistant->isChecked())
            ShowFunctionHint(HintCode(NameAtCaret(ui->Edit1->text(), ui->Edit1->cursorPosition())));
    }
}

// The typed expression goes to the engine before any page acts, so the other pages use the current
// input. Panel1 is hidden here and shown again only for the Graphics page.
void TfmCalc::pcCalcChange()
{
    auto &c = *ui;
    EngineState.ExpressionText = Text::toExpression(c.Edit1->text());
    c.Panel1->hide();
    switch (c.pcCalc->currentIndex()) {
    case 0:
        if (c.Edit1->isEnabled())
            c.Edit1->setFocus();
        break;
    case 1:
        if (c.btPrint->isEnabled())
            c.btPrint->setFocus();
        break;
    case 2:
        c.edFind->setFocus();
        break;
    // The Y validator is null until FormCreate builds it. Its minimum is set for the kind before
    // the step fields are refilled from FPlotSteps.
    case 3: {
        const int kind = c.rgPlot->ItemIndex();
        SetSurfaceLabels(kind == 3);
        c.rgPlot->setFocus();
        const QString f = QStringLiteral("f(") + c.Edit1->text() + QStringLiteral(")");
        c.edLegend->setText(f);
        c.edTitle->setText(f);
        if (FStepsYValidate)
            FStepsYValidate->SetMin(FewestYSteps(kind));
        c.edStepsX->setText(QString::number(FPlotSteps[kind]));
        c.edStepsY->setText(QString::number(FPlotSteps[kind + 5]));
        rgPlotClick();
        c.Panel1->show();
        break;
    }
    // The Variables page lists the variables each time it is opened.
    case 4:
        c.edXVar->setFocus();
        ShowVariables();
        break;
    default:
        break;
    }
}

// The keys mirror those ReadSettings uses. In complex mode the angle saved is FRealModeAngle
// rather than the one shown.
void TfmCalc::WriteSettings()
{
    auto &c = *ui;
    TIniFile ini(IniName());
    const int angle = FComplexMode ? FRealModeAngle : c.frgAngle->ItemIndex();
    ini.WriteInteger(CalcSection, QStringLiteral("Notation"), c.rgNotation->ItemIndex());
    ini.WriteInteger(CalcSection, QStringLiteral("Angle"), angle);
    ini.WriteInteger(CalcSection, QStringLiteral("Digits"), FResultDigits);
    ini.WriteInteger(CalcSection, QStringLiteral("Complex Form"), c.frgComplexForm->ItemIndex());
    ini.WriteInteger(CalcSection, QStringLiteral("Precison"), c.udPrecision->Position());
    ini.WriteBool(CalcSection, QStringLiteral("Assistant"), c.chAssistant->isChecked());
    ini.WriteBool(CalcSection, QStringLiteral("Hint"), c.chHint->isChecked());
    ini.WriteBool(CalcSection, QStringLiteral("ShowComp"), FShowComplexMessage);

    ini.WriteInteger(GraphicsSection, QStringLiteral("Plot Type"), c.rgPlot->ItemIndex());
    ini.WriteString(GraphicsSection, QStringLiteral("Xx min"), c.edFromX->text());
    ini.WriteString(GraphicsSection, QStringLiteral("Yx min"), c.edToX->text());
    ini.WriteString(GraphicsSection, QStringLiteral("Xy min"), c.edFromY->text());
    ini.WriteString(GraphicsSection, QStringLiteral("Yy min"), c.edToY->text());
    ini.WriteString(GraphicsSection, QStringLiteral("Legend"), c.edLegend->text());
    ini.WriteString(GraphicsSection, QStringLiteral("Title"), c.edTitle->text());
    ini.WriteString(GraphicsSection, QStringLiteral("X axis"), c.edX->text());
    ini.WriteString(GraphicsSection, QStringLiteral("Y axis"), c.edY->text());
    // All ten counts are written, not only those of the current kind.
    for (int i = 0; i < 5; ++i)
        ini.WriteInteger(GraphicsSection, QStringLiteral("StepX%1").arg(i), FPlotSteps[i]);
    for (int i = 0; i < 5; ++i)
        ini.WriteInteger(GraphicsSection, QStringLiteral("StepY%1").arg(i), FPlotSteps[i + 5]);

    // The window's own position is saved; ReadSettings fits it to the screen on the next start.
    ini.WriteInteger(WindowSection, QStringLiteral("Left"), x());
    ini.WriteInteger(WindowSection, QStringLiteral("Top"), y());
    CloseSettingsFile(ini);
}

// While a calculation runs, the close is refused: FCloseRequested is set and the engine's break
// flag raised instead.
bool TfmCalc::FormCloseQuery()
{
    if (BusyState::isBusy()) {
        // The calculation is asked to stop; the close follows a confirmed break.
        FCloseRequested = true;
        EngineState.CalcSettings.BreakFlag = true;
        return false;
    }
    // The plot windows paint no more while the program ends.
    for (TPlotWindow *window : {static_cast<TPlotWindow *>(fmPlot2D), static_cast<TPlotWindow *>(fmContourPlot)})
        if (window)
            window->StopPainting();
    // The settings are written before the history, whatever becomes of the history write.
    WriteSettings();
    // A history that cannot be written is told as the settings are: the
    // old file stays as it was. One that could not be read is not written.
    // One too long for the next start to read loses its oldest entries.
    QString error;
    HistoryFile::TLeftOut leftOut;
    // Exactly one message at most is shown: the unchanged-file notice for an unread history, the
    // save failure, or the note of entries left out.
    if (UnreadableFiles::Contains(HistoryName()))
        MessageDlg(UnreadableFiles::LeftUnchangedText(HistoryName(), QString()), mtWarning, {mbOK});
    else if (!HistoryFile::Write(HistoryName(), ui->cbHistory->Entries(), ui->cbResults->Entries(), &error, &leftOut))
        ShowFailedSave(QStringLiteral("Can't write file "), HistoryName(), error);
    else if (const QString told = HistoryFile::LeftOutText(HistoryName(), leftOut); !told.isEmpty())
        MessageDlg(told, mtWarning, {mbOK});
    // Once the calculation is no longer busy, the close goes ahead even when a save failed.
    return true;
}
