#pragma once

// The main calculator window: input and result lines, keypad, modes, the
// pages of pcCalc, the settings and history files, and the engine's host.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calculator/UserVariablesFile.h"
#include "engine/EngineHost.h"
#include "engine/Mcomp.h"
#include "platform/Color.h"

class QLineEdit;
class QMenu;
struct TPlotGrid;
struct TPlotOutcome;
struct TPlotPageValues;
class QCloseEvent;
class QEvent;
class QKeyEvent;
class QToolButton;
class Ui_TfmCalc;

namespace GraphValidates {
class TIntValidate;
class TRealValidate;
}

class TfmCalc : public QWidget, public EngineHost
{
    Q_OBJECT
public:
    explicit TfmCalc(QWidget *parent = nullptr);
    ~TfmCalc() override;

    Ui_TfmCalc &Controls() { return *ui; }

    // ---- Start-up, pages, shutdown ----
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void pcCalcChange();
    // Writes the settings and the history; false when the close must wait
    // (a calculation is running: its break was requested instead).
    bool FormCloseQuery();
    static QString GreetingText(double timeOfDay);

    // ---- Calculation road ----
    void ReturnClick();
    void sbEQClick();
    void sbStopClick();
    void sbCutClick();
    void SpeedButton2Click(); // "Mtx": the matrix calculator
    // Puts the edit's text without blanks into the engine's expression and
    // checks its parentheses, recording a failure in CalcErrorState.
    static void CheckParentheses(const QLineEdit &edit);
    static void CheckParentheses(const QString &text);
    // Moves CalcErrorState's position and length from the blank-free text
    // onto the text as typed.
    static void MapErrorToInput(const QString &typed, const QString &blankFree);
    void LockPages();
    void UnlockPages();
    void SetFunc(const QString &text);

    // ---- Modes ----
    void rgRealClick();
    void rgNotationClick();
    void frgAngleClick();
    void rgBaseClick();
    void rgComplexFormClick();
    void udDigitsChanging();
    void udDigitsClick();
    void EnableRealOnlyButtons(bool on);

    // ---- Assistant and hints ----
    void ShowAssistantText(const QString &text);
    void ShowFunctionHint(int code);
    void chAssistantClick();
    void chHintClick();
    static QString NameAtCaret(const QString &text, int caret);
    int HintCode(const QString &name) const;

    // ---- Predefined and user variables ----
    void EvaluateVariable(int slot, QLineEdit &expressionEdit, QLineEdit &valueEdit);
    void ShowVariableRow(int slot, QLineEdit &expressionEdit, QLineEdit &valueEdit);
    void ShowVariables();
    void VariableButtonClick(int slot);
    void LoadUserVariables(const QString &fileName);
    // The start's last step, taken once the main window is drawn and before
    // the user's first action: the user variables read while the window was
    // created (and any trouble with their file already reported) are
    // registered and listed.
    void FinishStart();

    // ---- Graphics page ----
    void rgPlotClick();
    void SetSurfaceLabels(bool surface);
    void edFromXChange();
    void edToXChange();
    void edFromYChange();
    void edToYChange();
    void edStepsXChange();
    void edStepsYChange();
    void edNumContChange();
    void edExaggerateChange();
    void Edit1Change();
    // OK: checks the page's fields and runs the chosen kind's tabulation.
    void bbOKClick();
    void btGraphFxClick();
    // Contour lines, or with `shaded` a colour shading.
    void btGraphFxyClick(bool shaded);
    void sbColorClick();
    // The pop-up menu of "Show plots" and its items.
    void sbShowClick();
    void miPlotfxClick();
    void miPlotfxyClick();
    void mi3DPlotfXYClick();
    void miPolarfxClick();
    // The surface and polar kinds of OK.
    void PlotSurfaceClick();
    void PlotPolarClick();
    // The plot windows enable "Show plots" and their items when shown.
    void ConnectPlotWindows();
    QMenu *PopupMenu1() const { return FPopupMenu1; }
    // The last f(x,y) grid; empty before the first plot and after a failure.
    const TPlotGrid &PlotGrid() const { return *FPlotGrid; }
    long double PlotExaggeration() const { return FPlotExaggeration; }

    // ---- Keypad, function buttons, hot keys, histories, About & Mail ----
    // (RescuKeypad.cpp, RescuKeypadKeys.cpp)
    static const QString SupportAddress;
    void Clicker(QToolButton *sender);
    // The window sees every key first (its key preview); true when the key
    // acted as a hot key, which the focused control then does not get too.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // A key as the window's event filter meets it at the control it goes
    // to: the shortcut override that precedes a key press, or the key press
    // itself. True when the event is used up.
    bool PreviewKeyEvent(QKeyEvent &event, QObject *target, bool shortcutOverride);
    // Captions whose underlined letter an Alt hot key takes show it plain
    // (their text otherwise as designed), so that every underlined letter
    // of the window is a key that works.
    void DropMnemonicsOfHotKeys();
    void EnterOnPage();
    // The input line's right-click menu.
    void Edit1ContextMenu(const QPoint &position);
    void cbHistoryChange(int index);
    void cbResultsChange(int index);
    void cbHistoryKeyDown(int key, Qt::KeyboardModifiers shift);
    void cbResultsKeyDown(int key, Qt::KeyboardModifiers shift);
    void sbCopyClick();
    void sbPasteClick();
    // Text of several lines came into the one-line input line: it says so.
    void Edit1LinesCut(int count);
    // Pastes a text at the caret of the input line: of several lines the
    // first that holds text, with a word on the lines after it left out.
    void PasteIntoEdit1(const QString &text);
    // The input line's own ways of taking text in (its paste keys, a middle
    // click, a drop) go through PasteIntoEdit1; true when the event is used up.
    bool Edit1PasteEvent(QEvent &event);
    // The font size spin button of the input and result lines.
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void sbClMemClick();
    void SpeedButton1Click(); // "?": help
    void btTapeHelpClick();
    void bbConstHelpClick();
    void BitBtn4Click(); // "Help" of the Variables page
    void bbGraphHelpClick();
    void btMailClick();
    void btTechSupportClick();
    // The smallest and largest font of the input and result lines.
    static constexpr int MinLineFontSize = 6;
    static constexpr int MaxLineFontSize = 36;

    // ---- Tape, Constants, Variables, User Variables and User Functions pages ----
    // (RescuPages*.cpp)
    void mmTapeChange();
    void UpdateTapeCopyButtons();
    // The read-only tape still lets the user select with the keys.
    void KeepTapeSelectable();
    void btPrintClick();
    void btToFileClick();
    void btCopyClick();
    void btCutClick();
    void lbConstClick();
    void bbPasteClick();
    void edFindChange();
    void bbEditClick();
    void bbReloadClick();
    void VariableRowEvalClick(int slot);
    void BitBtn3Click(); // "Calculate &All"
    void BitBtn13Click(); // "&Save" of the Variables page
    void BitBtn14Click(); // "&Load" of the Variables page
    void edNameChange();
    void btAddClick();
    void lbVarsDblClick();
    void btDeleteClick();
    void bbSaveClick();
    void bnSaveAsClick();
    void btLoadClick();
    void edFuncNameChange();
    void lbFuncsClick();
    void AddUserFunction(const QString &definition);
    void RefillFunctionList();
    void bbAddFuncClick();
    void bbDeleteFuncClick();
    void BitBtn7Click(); // "&Save" of the User Functions page
    void BitBtn5Click(); // "Save &As" of the User Functions page
    void BitBtn8Click(); // "&Load" of the User Functions page
    // Fills lbFuncs with every line of a *.FNC file the registry has just
    // loaded, each row knowing whether it holds a registry entry.
    void ShowFunctionFile(const QString &fileName);
    // Loads the registry from a *.FNC file; one that does not exist changes nothing.
    void LoadFunctionFile(const QString &fileName);
    // Names a file chosen by "Save As" in section "Files" of the settings.
    static void WriteFilesKey(const QString &key, const QString &fileName);

    // ---- EngineHost ----
    void PumpMessages() override;
    bool ConfirmBreak() override;
    bool AskVariable(int slot, const std::string &expressionEdit, const std::string &valueEdit) override;
    void EvaluateVariable(int slot) override;
    void UserVariableChanged(const UserVariable &variable, bool created, bool show) override;
    int udPrecision() override;
    int BinaryGroupSize() override { return FBinaryGroupSize; }
    void ShowInterimResult(const std::string &text) override;
    void ShowError(const std::string &message) override;
    void ShowFileError(const std::string &message, const std::string &reason) override;
    bool AskOpenFile(const OpenFileRequest &request, std::string &fileName) override;
    std::optional<std::string> ReadTextFile(const std::string &fileName, std::string &reason) override;

    // ---- What the window's tests read and set ----
    int ResultDigits() const { return FResultDigits; }
    int MinimumDigits() const { return FMinimumDigits; }
    bool ComplexMode() const { return FComplexMode; }
    bool ShowComplexMessage() const { return FShowComplexMessage; }
    void SetShowComplexMessage(bool show) { FShowComplexMessage = show; }
    int AssistantCode() const { return FAssistantCode; }
    int TimerMode() const { return FTimerMode; }
    void SetTimerMode(int mode) { FTimerMode = mode; }
    const QTimer &Timer1() const { return FTimer1; }
    // The clock of the greeting.
    void SetClock(std::function<QDateTime()> clock) { FClock = std::move(clock); }
    const std::array<int, 10> &PlotSteps() const { return FPlotSteps; }
    const GraphValidates::TIntValidate &StepsYValidate() const { return *FStepsYValidate; }
    const QString &VariablesFileName() const { return FVariablesFileName; }
    void SetVariablesFileName(const QString &fileName) { FVariablesFileName = fileName; }
    const QString &FunctionsFileName() const { return FFunctionsFileName; }
    void SetFunctionsFileName(const QString &fileName) { FFunctionsFileName = fileName; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WireControls();
    void WireKeypad();
    void WirePages();
    void ReadSettings();
    void WriteSettings();
    void LoadConstants();
    void ShowResultText(const QString &text, bool error);
    void ShowError();
    // An error the result line still shows is wiped: something has since succeeded.
    void ClearShownError();
    void RecordCalculation();
    // Moves or inserts the input at the top of the expression history.
    void AddToHistory(const QString &input);
    // The Graphics page's values for a tabulation.
    TPlotPageValues PlotPageValues() const;
    // With the colour chosen with "Color", which serves this one series.
    TPlotPageValues SeriesPageValues();
    // After a tabulation: the failure shown, the progress back to 0, a
    // success in the history.
    void FinishPlot(const TPlotPageValues &page, const TPlotOutcome &outcome);
    // A failed tabulation: the error shown on the input line, then
    // "Cann't calculate this function" unless the user broke off.
    void ShowPlotFailure(const TPlotOutcome &outcome, bool absWrapped);
    // A hidden field out of range still says why OK refuses.
    bool ValidateRealField(GraphValidates::TRealValidate &validate, QWidget *edit);
    void InsertTapeLine(const QString &line);
    void Reformat();
    void ApplyBase(int base);
    QString FormatValue(long double value, bool &failed) const;
    bool EvaluateComplexRoad();
    QLineEdit *ExpressionEditOf(int slot) const;
    QLineEdit *ValueEditOf(int slot) const;
    QList<QToolButton *> RealOnlyButtons() const;
    void EnableGroupControls(QWidget *group, bool enabled);

    // Complex mode's two branches of rgRealClick.
    void EnterComplexMode();
    void LeaveComplexMode();

    std::unique_ptr<Ui_TfmCalc> ui;
    bool FCloseRequested = false;

    // Modes: digits, binary groups, complex mode.
    int FResultDigits = 12;
    int FBinaryGroupSize = 32;
    int FMinimumDigits = 0;
    bool FComplexMode = false;
    bool FShowComplexMessage = true;
    int FComplexMessageShown = 0;
    // The real mode's base and angle, kept while complex mode is on.
    int FRealModeBase = 0;
    int FRealModeAngle = 1;

    // Start-up, the assistant and its timer.
    bool FSettingsLoading = true;
    int FAssistantCode = 0;
    int FTimerMode = 0;
    QTimer FTimer1;
    double FFirstShowTime = 0;
    QDate FLastGreetingDate;
    std::function<QDateTime()> FClock = [] { return QDateTime::currentDateTime(); };

    // Graphics page.
    std::array<int, 10> FPlotSteps{200, 40, 40, 40, 360, 0, 40, 40, 40, 0};
    long double FPlotExaggeration = 0;
    std::unique_ptr<TPlotGrid> FPlotGrid;
    // A colour chosen with "Color" for the next f(x) or polar series.
    bool FPlotColorChosen = false;
    TColor FPlotColor = 0;
    QMenu *FPopupMenu1 = nullptr;
    std::unique_ptr<GraphValidates::TIntValidate> FStepsXValidate;
    std::unique_ptr<GraphValidates::TRealValidate> FFromXValidate;
    std::unique_ptr<GraphValidates::TRealValidate> FToXValidate;
    std::unique_ptr<GraphValidates::TIntValidate> FStepsYValidate;
    std::unique_ptr<GraphValidates::TRealValidate> FFromYValidate;
    std::unique_ptr<GraphValidates::TRealValidate> FToYValidate;
    std::unique_ptr<GraphValidates::TIntValidate> FNumContValidate;
    std::unique_ptr<GraphValidates::TRealValidate> FExaggerateValidate;

    // Files: the user variables and user functions files in use.
    QString FVariablesFileName;
    QString FFunctionsFileName;
    // The *.USR file that failed to load, if any: "&Save" asks before
    // writing over it.
    QString FFailedVariablesFile;
    // Reads and checks a *.USR file and reports what cannot be read: nothing
    // when the file cannot be opened.
    std::optional<TUserVariablesText> ReadUserVariables(const QString &fileName);
    // Replaces the variables and their rows by a read file's.
    void ShowUserVariables(const TUserVariablesText &file);
    // The user variables of the start, until FinishStart.
    std::optional<TUserVariablesText> FStartVariables;
};

// The windows created at start-up, by their instance names; each is set
// while its window exists.
class TSetVar;
class TDM;
class TfmPlot2D;
class TfmContourPlot;
class TfmMatrix;
class TfmMult;
class TfmCompMess;
class TfmSurfaceTee;
class TPolarForm;

extern TfmCalc *fmCalc;
extern TSetVar *SetVar;
extern TfmPlot2D *fmPlot2D;
extern TfmContourPlot *fmContourPlot;
extern TDM *DM;
extern TfmMatrix *fmMatrix;
extern TfmMult *fmMult;
extern TfmCompMess *fmCompMess;
extern TfmSurfaceTee *fmSurfaceTee;
extern TPolarForm *PolarForm;

// Creates the ten start-up windows in their order and frees them in the
// opposite order.
class TProgramWindows
{
public:
    enum class TStart : uint8_t {
        // All ten windows are created; none is shown.
        Hidden,
        // The program's own start: the main window is created, shown and
        // drawn first, and the other nine follow at once, before any input
        // of the user is handled (the first picture comes sooner; nothing
        // else changes).
        MainWindowFirst,
    };

    explicit TProgramWindows(TStart start = TStart::Hidden);
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows &) = delete;
    TProgramWindows &operator=(const TProgramWindows &) = delete;
};

// The program's run, once its application object exists: the application's
// names and resources, the start-up windows with the main window shown, and
// the message loop, whose exit code it returns.
int RunProgram();
