#pragma once

// One point of a plot tabulation: the text evaluated with X (and Y) at the
// point, as a single call or by an evaluator that a tabulation makes once
// for its run.

#include <cstdint>
#include <memory>
#include <string>

// What a point gives back: the value, or the failure with its code and its
// place in the text evaluated.
struct TPointValue {
    long double Value = 0;
    bool Failed = false;
    int32_t ErrorCode = 0;
    int32_t ErrorPosition = 0;
    int32_t ErrorLength = 0;
};

// Evaluates `text` (blank-free) at one point of a tabulation: X := x (and
// Y := y on a grid); the error flag, the argument depth and the referenced
// lists cleared before, and the remembered procedure search forgotten after,
// so that no point depends on the ones before it. The real engine evaluates
// the text as ExpressionText; in complex mode the complex evaluator does and
// the point's value is the real part. A failure is also left in
// CalcErrorState (flag, code, position, length); a value that is not finite
// is taken as an overflow at position 1. The break flag belongs to the run:
// a run that the stop button may end clears it once, before its first point
// (BeginCalculation), and no point clears it again.
TPointValue EvaluateAtPoint(const std::string &text, bool complexMode, long double x);
TPointValue EvaluateAtPoint(const std::string &text, bool complexMode, long double x, long double y);
// X := x, for a tabulation that shows X between its points and leaves it
// past the last one.
void SetTabulationX(long double x);

// The points of one tabulation's run: each point gives what EvaluateAtPoint
// gives for it, to the bit, with the engine state it leaves. A real text
// that runs compiled is found once, not looked up again at every point;
// each point then tests only what can have changed since (the conditions
// of the compiled form, the engine's expression text), on a way through
// the compiled form that calls nothing more than the form's run does.
class TPointEvaluator {
public:
    // `text` as EvaluateAtPoint takes it.
    TPointEvaluator(std::string text, bool complexMode);
    ~TPointEvaluator();
    TPointEvaluator(const TPointEvaluator &) = delete;
    TPointEvaluator &operator=(const TPointEvaluator &) = delete;

    TPointValue At(long double x);
    TPointValue At(long double x, long double y);

private:
    // The text with the compiled form held for it.
    struct Run;
    const std::unique_ptr<Run> RunState;
};
