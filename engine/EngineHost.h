#pragma once

// Every call the engine makes out of itself goes through one EngineHost: the
// main window installs its own, tests and benchmarks use the default one,
// which shows nothing and answers with the start values of the window's
// controls.
//
// Host calls that can evaluate (AskVariable, EvaluateVariable, the user
// variable notice) are wrapped by the engine: it saves and restores its
// scanner (ExpressionText, ScanPosition, CurrentChar, TokenStart and
// ArgumentDepth) around them, so the host may run the engine freely. The host
// formats numbers for its rows with the pure NlxFormat functions, never with
// the engine's recording FormatResult, so that a row never fails a
// calculation.

#include <cstdint>
#include <optional>
#include <string>

struct UserVariable;

// The text of the break question (a warning box with Yes and No).
constexpr const char *BreakQuestionText = "Do you realy wont break calculation?";

// The open-file question of the user-function load command.
struct OpenFileRequest {
    std::string Title;
    std::string DefaultExt;
    std::string Filter;          // "description|pattern" as the dialog shows it
    bool HideReadOnly = true;
    bool FileMustExist = true;
};

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // Lets the window handle pending events during long work; the stop
    // button sets CalcSettings.BreakFlag from here.
    virtual void PumpMessages() {}

    // The warning box BreakQuestionText with Yes and No; true for Yes. With nobody to ask, a raised break flag is taken as meant.
    virtual bool ConfirmBreak() { return true; }

    // The set-variable dialog for a predefined slot (1..10) that has neither
    // value nor expression. `expressionEdit` and `valueEdit` are what the
    // dialog shows at first. On OK the dialog evaluates its text through the
    // engine and stores the value in the slot; return true for OK, false for
    // Cancel. The default host cancels.
    virtual bool AskVariable(int slot, const std::string &expressionEdit,
                             const std::string &valueEdit);

    // Evaluates the expression of predefined slot `slot` (the Variables
    // page's row) and stores value and expression in the slot on success; on
    // failure it shows the error and clears the engine's ErrorFlag. The
    // default host evaluates the slot's own expression text the same way,
    // showing nothing.
    virtual void EvaluateVariable(int slot);

    // A user variable was created (`created`) or changed. A changed variable's
    // row is refreshed; a created one gets a row only when `show` is set.
    virtual void UserVariableChanged(const UserVariable &variable, bool created, bool show)
    {
        (void)variable; (void)created; (void)show;
    }

    // Position of the main window's integration precision control (1..20).
    virtual int udPrecision() { return 9; }

    // Digit-group size of binary results.
    virtual int BinaryGroupSize() { return 32; }

    // An interim value for the result line (the integral's passes).
    virtual void ShowInterimResult(const std::string &text) { (void)text; }

    // An error box with an OK button.
    virtual void ShowError(const std::string &message) { (void)message; }

    // The error box of a file that could not be read, with `reason`, the
    // host's own words of why (ReadTextFile's), which the engine passes back
    // unread. The default host shows the message alone.
    virtual void ShowFileError(const std::string &message, const std::string &reason)
    {
        (void)reason;
        ShowError(message);
    }

    // The shared open dialog; true with `fileName` set when the user chose a
    // file, false when cancelled. The default host cancels.
    virtual bool AskOpenFile(const OpenFileRequest &request, std::string &fileName)
    {
        (void)request; (void)fileName;
        return false;
    }

    // The text of a file the engine loads (the user-function file), one byte
    // per character as the engine reads text, or none when it cannot be
    // read, with `reason` saying why in the host's own words. The engine
    // reads no file itself: the host reads it as it reads every file, with
    // the same checks. The default host reads nothing.
    virtual std::optional<std::string> ReadTextFile(const std::string &fileName, std::string &reason)
    {
        (void)fileName;
        (void)reason;
        return std::nullopt;
    }
};

// The installed host, or the default one when none is installed.
EngineHost &Host();

// Installs `host` (nullptr goes back to the default host). The engine does
// not own it.
void SetEngineHost(EngineHost *host);
