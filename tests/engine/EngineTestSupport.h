#pragma once

// What the engine tests share: calculations run as the main window runs
// them, their outcome, a host that records what the engine asks, and the
// fixture that starts each test from the engine's start values.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineHost.h"
#include "engine/NlxMain.h"

// What a calculation left behind.
struct Outcome {
    long double Value = 0;
    bool Failed = false;
    int32_t Code = 0;
    int32_t Position = 0;
    int32_t Length = 0;
};

// Evaluates `text` as the main window does, after BeginCalculation.
inline Outcome Calc(const std::string &text)
{
    TEngineState &s = EngineState;
    BeginCalculation();
    s.ExpressionText = text;
    Outcome o;
    o.Value = EvaluateExpression();
    o.Failed = s.CalcErrorState.ErrorFlag;
    o.Code = s.CalcErrorState.ErrorCode;
    o.Position = s.CalcErrorState.ErrorPosition;
    o.Length = s.CalcErrorState.ErrorLength;
    return o;
}

// Evaluates `text` that must succeed and returns its value.
inline long double Evaluate(const std::string &text)
{
    const Outcome o = Calc(text);
    EXPECT_FALSE(o.Failed) << text << " code " << o.Code << " at " << o.Position;
    return o.Value;
}

// Evaluates `text` that must fail with `code` marked at `position`; the
// outcome is returned for the checks a case adds.
inline Outcome ExpectError(const std::string &text, int32_t code, int32_t position)
{
    const Outcome o = Calc(text);
    EXPECT_TRUE(o.Failed) << text;
    EXPECT_EQ(o.Code, code) << text;
    EXPECT_EQ(o.Position, position) << text;
    return o;
}

inline void ExpectError(const std::string &text, int32_t code, int32_t position, int32_t length)
{
    EXPECT_EQ(ExpectError(text, code, position).Length, length) << text;
}

// The names of the referenced variables the engine keeps.
inline std::vector<std::string> KeptReferencedNames()
{
    const TReferencedVariables &referenced = EngineState.ReferencedVariables;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < referenced.Kept(); ++i)
        names.emplace_back(referenced.Name(i));
    return names;
}

// A host that records what the engine asks and answers from a script.
class RecordingHost : public EngineHost {
public:
    struct VariableNotice {
        std::string Name;
        int32_t ID;
        long double Value;
        bool Created;
        bool Show;
    };

    std::vector<int> AskedSlots;
    std::vector<int> EvaluatedSlots;
    std::vector<VariableNotice> Notices;
    std::vector<std::string> Errors;
    int Pumps = 0;
    int BreakQuestions = 0;

    // AskVariable answers: the text the dialog evaluates, or cancel when
    // the map has no entry for the slot.
    std::string AnswerText[PredefinedSlotCount + 1];
    bool AnswerOk[PredefinedSlotCount + 1] = {};

    // PumpMessages raises the break flag at this pump (0: never); the break
    // question answers No this many times, then Yes.
    int BreakAtPump = 0;
    int NoAnswers = 0;

    // The file the open dialog returns; empty cancels.
    std::string OpenFileAnswer;
    OpenFileRequest LastRequest;

    void PumpMessages() override
    {
        ++Pumps;
        if (BreakAtPump != 0 && Pumps == BreakAtPump)
            EngineState.CalcSettings.BreakFlag = true;
    }
    bool ConfirmBreak() override
    {
        ++BreakQuestions;
        if (NoAnswers > 0) {
            --NoAnswers;
            return false;
        }
        return true;
    }
    std::string LastExpressionEdit, LastValueEdit;

    bool AskVariable(int slot, const std::string &expressionEdit,
                     const std::string &valueEdit) override
    {
        AskedSlots.push_back(slot);
        LastExpressionEdit = expressionEdit;
        LastValueEdit = valueEdit;
        if (!AnswerOk[slot])
            return false;
        // The dialog's OK: evaluate the typed text and store it in the slot.
        EngineState.ExpressionText = AnswerText[slot];
        long double v = EvaluateExpression();
        if (EngineState.CalcErrorState.ErrorFlag)
            return false;
        EngineState.PredefinedVariables[slot].Value = v;
        return true;
    }
    void EvaluateVariable(int slot) override
    {
        EvaluatedSlots.push_back(slot);
        EngineHost::EvaluateVariable(slot);
    }
    void UserVariableChanged(const UserVariable &v, bool created, bool show) override
    {
        Notices.push_back({v.Name, v.ID, v.Value, created, show});
    }
    void ShowError(const std::string &message) override { Errors.push_back(message); }
    void ShowFileError(const std::string &message, const std::string &reason) override
    {
        Errors.push_back(message + " | " + reason);
    }
    bool AskOpenFile(const OpenFileRequest &request, std::string &fileName) override
    {
        LastRequest = request;
        fileName = OpenFileAnswer;
        return !OpenFileAnswer.empty();
    }
    // The test files are small and ordinary: read them plainly.
    std::optional<std::string> ReadTextFile(const std::string &fileName, std::string &reason) override
    {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(fileName, ec)) {
            reason = "not a file";
            return std::nullopt;
        }
        std::ifstream file(fileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

// Every test starts from the engine's start values with a recording host.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineState();
        SetEngineHost(&host);
    }
    void TearDown() override
    {
        SetEngineHost(nullptr);
        ResetEngineState();
    }

    void SetBase(int base)
    {
        EngineState.CalcSettings.NumberBase = static_cast<uint8_t>(base);
        EngineState.CalcSettings.DigitSet = base == 1   ? HexadecimalDigitSet()
                                            : base == 2 ? BinaryDigitSet()
                                                        : DecimalDigitSet();
    }
    void SetSlot(char letter, long double value, const std::string &expression = "")
    {
        const int slot = static_cast<int>(PredefinedNames.find(letter)) + 1;
        EngineState.PredefinedVariables[slot].Value = value;
        EngineState.PredefinedVariables[slot].Expression = expression;
    }
    TPredefinedVariable &Slot(char letter)
    {
        return EngineState.PredefinedVariables[PredefinedNames.find(letter) + 1];
    }

    RecordingHost host;
};

// A text with the characters of Windows-1252 that the keypad inserts.
inline std::string Sq() { return std::string(1, '\xB2'); }
inline std::string Cube() { return std::string(1, '\xB3'); }
inline std::string Root() { return std::string(1, '\xBD'); }
inline std::string PiChar() { return std::string(1, '\xB6'); }
