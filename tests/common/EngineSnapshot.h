#pragma once

// What an evaluation leaves in the engine state that a caller or the next
// evaluation can see, and the comparison of two such snapshots to the bit:
// the engine tests and fuzz targets compare the compiled form with the
// reader by it.

#include <cstring>
#include <string>
#include <vector>

#include "engine/NlxMain.h"

struct EngineSnapshot {
    long double Value = 0;
    TCalcErrorState Error;
    // The referenced variables kept, and how many were recorded.
    std::vector<std::string> Names;
    std::vector<long double> Values;
    std::size_t Referenced = 0;
    long double LastResult = 0;
    std::string ExpressionText;
    int32_t ScanPosition = 0;
    int32_t TokenStart = 0;
    int32_t FunctionStart = 0;
    int32_t ArgumentDepth = 0;
    unsigned char CurrentChar = 0;
    int PendingCalls = 0;
    std::vector<std::string> WorkingBodies;
    // The predefined slots, then the user variables.
    std::vector<long double> Numbers;
    // What the procedures keep between calculations.
    std::vector<long double> ProcedureNumbers;
    std::string RememberedExpression;
    int64_t SubdivisionCount = 0;
    // What the host was asked, as the caller counted it.
    std::vector<int> HostCounts;
};

// The state after an evaluation that returned `value`.
inline EngineSnapshot TakeEngineSnapshot(long double value, std::vector<int> hostCounts = {})
{
    const TEngineState &s = EngineState;
    EngineSnapshot snap;
    snap.Value = value;
    snap.Error = s.CalcErrorState;
    const TReferencedVariables &referenced = s.ReferencedVariables;
    for (std::size_t i = 0; i < referenced.Kept(); ++i) {
        snap.Names.emplace_back(referenced.Name(i));
        snap.Values.push_back(referenced.Value(i));
    }
    snap.Referenced = referenced.Count();
    snap.LastResult = s.LastResult;
    snap.ExpressionText = s.ExpressionText;
    snap.ScanPosition = s.ScanPosition;
    snap.TokenStart = s.TokenStart;
    snap.FunctionStart = s.FunctionStart;
    snap.ArgumentDepth = s.CalcSettings.ArgumentDepth;
    snap.CurrentChar = s.CurrentChar;
    snap.PendingCalls = s.UserFunctions.PendingCalls();
    for (std::size_t i = 0; i < s.UserFunctions.Count(); ++i)
        snap.WorkingBodies.push_back(s.UserFunctions.GetItem(i).WorkingBody);
    for (const TPredefinedVariable &slot : s.PredefinedVariables)
        snap.Numbers.push_back(slot.Value);
    for (std::size_t i = 0; i < s.UserVariables.Count(); ++i)
        snap.Numbers.push_back(s.UserVariables[i].Value);
    snap.ProcedureNumbers = {s.ExtremumX, s.RememberedLow, s.RememberedUp, s.LastStd};
    snap.RememberedExpression = s.RememberedExpression;
    snap.SubdivisionCount = s.SubdivisionCount;
    snap.HostCounts = std::move(hostCounts);
    return snap;
}

// The value bits of a 10-byte real (its storage's padding excluded).
inline bool SameValueBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

inline bool SameValueBits(const std::vector<long double> &a, const std::vector<long double> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameValueBits(a[i], b[i]))
            return false;
    return true;
}

// The names of the parts in which two snapshots differ; empty when they
// agree to the bit.
inline std::string SnapshotDifferences(const EngineSnapshot &a, const EngineSnapshot &b)
{
    std::string differences;
    auto check = [&](bool same, const char *name) {
        if (!same)
            differences += differences.empty() ? name : std::string(", ") + name;
    };
    const TCalcErrorState &e = a.Error, &f = b.Error;
    check(SameValueBits(a.Value, b.Value), "value");
    check(e.ErrorFlag == f.ErrorFlag, "error flag");
    check(e.ErrorCode == f.ErrorCode, "error code");
    check(e.ErrorPosition == f.ErrorPosition, "error position");
    check(e.ErrorLength == f.ErrorLength, "error length");
    check(e.InnerErrorCode == f.InnerErrorCode, "inner error code");
    check(e.InnerErrorPosition == f.InnerErrorPosition, "inner error position");
    check(a.Names == b.Names && a.Referenced == b.Referenced, "referenced names");
    check(SameValueBits(a.Values, b.Values), "referenced values");
    check(SameValueBits(a.LastResult, b.LastResult), "last result");
    check(a.ExpressionText == b.ExpressionText && a.ScanPosition == b.ScanPosition &&
              a.CurrentChar == b.CurrentChar && a.TokenStart == b.TokenStart,
          "scanner");
    check(a.FunctionStart == b.FunctionStart, "function start");
    check(a.ArgumentDepth == b.ArgumentDepth, "argument depth");
    check(a.PendingCalls == b.PendingCalls, "user-function calls since the last pump");
    check(a.WorkingBodies == b.WorkingBodies, "working bodies");
    check(SameValueBits(a.Numbers, b.Numbers), "variables");
    check(SameValueBits(a.ProcedureNumbers, b.ProcedureNumbers) &&
              a.RememberedExpression == b.RememberedExpression && a.SubdivisionCount == b.SubdivisionCount,
          "procedure state");
    check(a.HostCounts == b.HostCounts, "host calls");
    return differences;
}
