#pragma once

// Complex mode: a second recursive-descent evaluator whose values are
// complex numbers, and the text of a complex result.
//
// The complex language knows "+", "-", "*", "/", "^", the square, root and
// cube signs, parentheses, "?" (LastComplexResult) and the complex functions
// of ComplexFunctionNameTable. Numbers are written only inside literals
// comp(Real,Image), whose two parts are real expressions that the real
// engine evaluates, so the whole real language is available there.
//
// The evaluator keeps its own scanner and error flag, position and length in
// EngineState (Complex...); the error code is CalcErrorState.ErrorCode and
// the nesting depth CalcSettings.ArgumentDepth, both shared with the real
// engine. Positions are 1-based in the text given.

#include <cstdint>
#include <string>

#include "engine/Mcomp.h"

// Evaluates `text` (the caller's blank-free text). `failed`, `position` and
// `length` come from the complex error state; the code is then
// EngineState.CalcErrorState.ErrorCode. An empty text succeeds with
// ComplexZero, position and length 0. The caller resets ArgumentDepth first
// and stores a successful value in LastComplexResult.
void EvaluateComplexExpression(const std::string &text, bool &failed, int32_t &position,
                               TComplexNumber &value, int32_t &length);

// The text of z with `digits` digits (the window's result digits), always in
// decimal: "re+imi" (real part, signed imaginary part, "i") in rectangular
// ComplexNotationSetting, "mod*exp(argi)" (with "-" before a negative
// argument) in polar setting. Fix notation writes parts between 0.000001 and
// 1000000000 (both excluded) in fixed form, everything else is scientific;
// Eng shifts the exponent to a multiple of 3.
std::string ComplexToText(TComplexNumber z, int digits);

// ---- Scanner and parser (the pieces of EvaluateComplexExpression) ----

// Reads the next character into ComplexCurrentChar (EndOfText at the end).
unsigned char ComplexNextChar();
// Records a failure at the current position, length 1, and skips the rest
// of the text; sets ErrorCode to `code` and ArgumentDepth to 0.
void ComplexSetError(int32_t code);

void ParseComplexExpression(TComplexNumber &value);
void ParseComplexTerm(TComplexNumber &value);
void ParseComplexFactor(TComplexNumber &value);
void ComplexCheckAfterOperand();

// True for the codes of ComplexFunctionNameTable that have a complex
// routine: 1 to 16, 26, 28 to 30 (constants, with 11 "random"), 33 and 40.
// Code 17 ("comp(") is the literal, read by ReadComplexLiteral.
bool HasComplexRoutine(int code);
// The value of complex function `code` once its argument is read (the
// constants ignore it); `itemStart` is the position of the name's first
// character. A failure of the arithmetic records its code (8, 11, 12 or 28),
// marks the text from `itemStart` to the current position and resets
// LastComplexResult; the value is then ComplexZero. A code without a routine
// records code 0 the same way.
TComplexNumber ComplexFunction(int code, TComplexNumber argument, int32_t itemStart);
