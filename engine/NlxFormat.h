#pragma once

// Number to text for the result line, the variable lists, the tape and the
// engine's own variable texts. Free functions with every setting passed in,
// so that they hold no engine state: the engine's wrapper reads the settings
// and records failures (see FormatResult).
//
// Nothing here depends on the locale: '.' is always the decimal point, and
// every digit is produced by std::to_chars or by hand.

#include <cstdint>
#include <string>

namespace NlxFormat {

// Values of CalcSettings.Notation and CalcSettings.NumberBase.
constexpr int Scn = 0;
constexpr int Fix = 1;
constexpr int Eng = 2;
constexpr int Sxg = 3;

constexpr int Decimal = 0;
constexpr int Hexadecimal = 1;
constexpr int Binary = 2;

// Largest magnitude the hexadecimal, binary and sexagesimal forms can show.
constexpr long double LargestWholeValue = 2147483647.0L;

} // namespace NlxFormat

// The run-time library's scientific layout with width `width`:
// g = width - 8 significant digits (2 when width < 10, at most 18), then
// leading blanks up to `width`, a sign position (blank, or "-" below 0),
// the first digit, ".", g - 1 digits, "E", "+" or "-" and four exponent
// digits. Width 18 writes " 1.234567890E+0003". Rounded to nearest, ties to
// even, on the exact value. An infinity or NaN gives " Inf", "-Inf" or " Nan"
// in the same width.
std::string ScientificConversion(long double x, int width);

// The run-time library's fixed layout: x rounded to `decimals` decimals (ties
// to even), no exponent, "-" in front of a value below 0, right-aligned in
// `width` characters by leading blanks (never cut). At most 18 significant
// digits are written; positions beyond them are filled with "0", so noise
// below the precision of a 10-byte real never shows. A negative `decimals`
// counts as 0: the text is then a whole number without ".".
std::string FixedConversion(long double x, int width, int decimals);

// Removes the leading blanks of `text` and the zeros that say nothing: in a
// text without "E" trailing zeros after the point (one digit stays after
// it); in a text with "E" zeros just before "E" (one digit stays after the
// point), and in Fix notation an exponent of "E+0000" as a whole. Returns the
// number of leading blanks removed.
int TrimZeros(std::string &text, int notation);

// Deletes up to three leading zeros of the exponent ("E+0003" becomes "E+3",
// "E+0000" becomes "E+0"); returns how many were deleted. A text without "E"
// stays as it is.
int RemoveLeadingExponentZeros(std::string &text);

// Engineering form of a scientific text: the exponent becomes a multiple of
// 3 and the point moves right to match ("1.2345E+0004" becomes
// "12.345E+0003", "1.2345E-0004" becomes "123.45E-0006"). The text comes back
// without leading blanks, and the mantissa is padded with "0" so that a digit
// always follows the point ("1.2E+0005" becomes "120.0E+0003"). A text
// without an exponent comes back only without its leading blanks.
std::string EngShift(std::string text);

// Digits of n in `base` (2 to 16) with the digits "0123456789ABCDEF"; 0 gives
// "0".
std::string IntegerToBase(uint32_t n, int base);

// Hours, minutes and seconds of x hours, separated by ":" and unpadded
// (1.5 gives "1:30:0"). The seconds are rounded to the nearest whole number
// (ties to even) and then split as whole numbers, so no second is lost to
// rounding (1/3600 gives "0:0:1"). A value below 0 gets "-" in front.
// When `errorFlagSet` is true (an error is already recorded) the text is
// "0:0:0" and nothing fails. When x or x * 3600 is above 2147483647 (or x is
// NaN) the text is "0:0:0" and `failed` is set; otherwise `failed` is
// cleared.
std::string Sexagesimal(long double x, bool errorFlagSet, bool &failed);

// The scientific branch of the decimal notations for x >= 0 with `digits`
// digits: conversion with width `digits`, engineering shift in Eng notation,
// trimming; then a second conversion that spends the room won by the removed
// blanks and exponent zeros on more significant digits, less one position
// when `signShown` (a "-" or "+" that the caller puts in front). The text
// comes back trimmed, its exponent without leading zeros.
std::string ScientificBranchText(long double x, int digits, int notation, bool signShown);

// The fixed branch for x >= 0: fixed conversion with width `digits` and
// `digits - reserved` decimals, trimmed. `reserved` is the room kept for
// the sign, the point and a leading digit (2, 3 or 4: see RealToText).
std::string FixedBranchText(long double x, int digits, int reserved);

// The text of a result; pure, unlike the engine's FormatResult, which
// formats with the engine's settings and records the failures below.
//
// Base first: hexadecimal and binary show the whole part of the value
// (2.7 shows as "2", -255 as "-FF"); binary digits are padded with "0" in
// front to a multiple of `binaryGroupSize` and every group is followed by one
// blank (5 with groups of 4 is "0101 "); a group size below 1 writes the
// digits without grouping. In the decimal base the notation decides: Sxg
// gives Sexagesimal; Fix writes values between 0.0001 and 10000000 (both
// excluded) in fixed form and everything else, like Scn, in scientific form;
// Eng is scientific with an exponent that is a multiple of 3. `digits` is the
// width the text is planned for (the result digits of the window, 18 for the
// engine's variable texts, 21 for interim values). Notation and base values
// out of range count as Scn and decimal.
//
// Failures. `failed` is set, and the text below is still returned, when
//  - the base is hexadecimal or binary and |value| is above 2147483647 (or
//    NaN): the text is "0.0";
//  - the notation is Sxg in the decimal base and |value| or its number of
//    seconds is above 2147483647 (or NaN): the text is "0:0:0".
// The caller must then record the failure in the engine's error state:
// ErrorFlag := true; ErrorCode := FormatFailureCode(numberBase) (11
// "Overflow" in hexadecimal and binary, 23 "Change notation" for
// sexagesimal); ErrorPosition := length of ExpressionText + 1;
// ErrorLength := 1; and, for code 23 only, LastResult := 0. The text is shown
// like any result; the flag stays set until the next calculation clears it.
//
// `errorFlagSet` passes the engine's current ErrorFlag: with an error already
// recorded, the sexagesimal text is "0:0:0" (with "-" in front of a negative
// value) and nothing further fails. The other forms ignore it.
//
// An infinity or NaN in the decimal base gives "Inf", "-Inf" or "Nan"; the
// engine never produces one as a result.
std::string RealToText(long double value, int digits, int notation, int numberBase, int binaryGroupSize,
                       bool &failed, bool errorFlagSet = false);

// The error code a failed RealToText records in `numberBase`: 11 in
// hexadecimal and binary, 23 otherwise.
int FormatFailureCode(int numberBase);
