#pragma once

// The calculation engine's shared state and its real-mode expression
// language: entry points, scanner, parser, error codes and texts.
//
// The engine evaluates one text in a single pass, computing while it parses.
// It never throws: every failure is recorded in CalcErrorState and stops the
// parse. Positions are 1-based in ExpressionText; texts are Windows-1252
// bytes; the end of the text reads as EndOfText (127).

#include <array>
#include <cfloat>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Mcomp.h"
#include "engine/ReferencedVariables.h"
#include "engine/UserFunctions.h"
#include "engine/UserVariables.h"

static_assert(LDBL_MANT_DIG == 64, "the engine computes in the 80-bit extended real");

constexpr unsigned char EndOfText = 127;
constexpr unsigned char SquareSign = 178;
constexpr unsigned char CubeSign = 179;
constexpr unsigned char RootSign = 189;
constexpr unsigned char PiSign = 182;
// Stands for a character that an 8-bit text cannot hold (the windows put it
// in place of each such character, keeping every position). Windows-1252
// leaves the byte undefined; no rule of the language accepts it, and it ends
// a name, so it is always refused where it stands with "Syntax error".
constexpr unsigned char ForeignCharacter = 0x81;

// Marks an unset predefined variable and an absent second argument.
constexpr long double UndefinedValue = 0.123454321L;

// The special functions' quadrature precision at start, and after a grid
// plot, which lowers it, has failed.
constexpr int32_t StartQuadraturePrecision = 9;

// Levels of parser descent, user-function calls and variable evaluations
// together; beyond it a calculation fails with code 2 "Stack overflow".
constexpr int MaxEvaluationDepth = 256;

constexpr int PredefinedSlotCount = 12;
// The letters of slots 1..12.
constexpr std::string_view PredefinedNames = "XYZVWIJKMNLU";

// Codes that LookupIdentifier returns besides the table's codes.
constexpr int LoopCode = 99;
constexpr int NotFoundCode = 255;
constexpr int UserFunctionCode = 999;

// The error recorded when CallBuiltin or CallProcedure meets a code they
// have no routine for: a syntax error marking the call.
constexpr int RoutineMissingCode = 0;

namespace CalcErrorCode {
constexpr int SyntaxError = 0;
constexpr int Undefined = 1;
constexpr int StackOverflow = 2;
constexpr int ArgumentError = 8;
constexpr int ArgumentNegative = 10;
constexpr int Overflow = 11;
constexpr int FunctionSingularity = 12;
constexpr int DivisionByZero = 13;
constexpr int TooManyClosing = 16;
constexpr int MissingOpening = 17;
constexpr int MissingClosing = 18;
constexpr int CommaExpected = 20;
constexpr int IntervalError = 21;
constexpr int UserBreak = 22;
constexpr int ChangeNotation = 23;
constexpr int ArgumentOutOfRange = 24;
constexpr int MissingArgument = 26;
constexpr int UserFunctionError = 27;
} // namespace CalcErrorCode

struct TCalcErrorState {
    bool ErrorFlag = false;
    int32_t ErrorCode = 0;
    int32_t ErrorPosition = 0;
    int32_t ErrorLength = 0;
    int32_t InnerErrorCode = 0;
    int32_t InnerErrorPosition = 0;
};

using TCharSet = std::array<bool, 256>;

// The characters that belong to a number in each base, as the main window
// sets DigitSet with the base; the start value is StartDigitSet.
TCharSet DecimalDigitSet();
TCharSet HexadecimalDigitSet();
TCharSet BinaryDigitSet();
TCharSet StartDigitSet();

// DigitSet: a set of characters that tells each of its contents apart by a
// number, so that a compiled text checks one number at every point rather
// than every character it reads. It is only ever replaced whole.
class TDigitSet {
public:
    TDigitSet(const TCharSet &chars) : Chars(chars), Number(NewNumber()) {}
    TDigitSet &operator=(const TCharSet &chars)
    {
        Chars = chars;
        Number = NewNumber();
        return *this;
    }
    bool operator[](unsigned char c) const { return Chars[c]; }
    operator const TCharSet &() const { return Chars; }
    // Differs from the number of every other content this or any other set
    // held in the run.
    uint64_t Version() const { return Number; }

private:
    static uint64_t NewNumber()
    {
        static uint64_t last = 0;
        return ++last;
    }
    TCharSet Chars;
    uint64_t Number;
};

struct TCalcSettings {
    uint8_t AngleUnit = 0;      // 0 radian, 1 degree
    int32_t Notation = 0;       // 0 Scn, 1 Fix, 2 Eng, 3 Sxg
    uint8_t NumberBase = 0;     // 0 decimal, 1 hexadecimal, 2 binary
    TDigitSet DigitSet = StartDigitSet();
    int32_t QuadraturePrecision = StartQuadraturePrecision;
    bool BreakFlag = false;
    int32_t ValueDigits = 18;
    int32_t ArgumentDepth = 0;
};

struct TPredefinedVariable {
    std::string Expression;
    long double Value = UndefinedValue;
};

// The codes of the built-in names, as the name tables number them: the
// keypad's function buttons carry them as tags and the assistant's hints are
// filed under them, so the numbers are fixed.
namespace FunctionCode {
enum : int32_t {
    Min = 0, Sin, ArcSin, ArcCos, ArcTan, ArcSinh, ArcCosh, ArcTanh, Sinh, Cosh,
    Tanh = 10, Random, Cos, Tan, Exp, Sqrt, Ln, Log, BesselJ, BesselY,
    BesselI = 20, BesselK, Solve, IntegralCosine, IntegralSine, Erf, Gamma, Integral, PiSymbol, Pi,
    E = 30, Factorial, FermiDirac, Abs, Round, Frac, Trunc, Max, Mean, Std,
    Sqr = 40, Sum, Gauss, Poly, Stat,
    // ft_m( .. cm_bigl(: a fixed factor each.
    FirstUnitConversion = 45, LastUnitConversion = 66,
    // The predefined variables: x .. n, then X .. N, each in slot order.
    FirstLowerVariable = 67, LastLowerVariable = 76,
    FirstUpperVariable = 77, LastUpperVariable = 86,
    PowerOfTen = 87,
    // Complex mode: "comp(" in place of log(, "LnGamma(" in place of gamma(.
    ComplexLiteral = Log,
    LnGamma = Gamma,
};
}

// One record of the built-in name table.
struct TFunctionName {
    std::string_view Name;  // with its delimiter "(" when it takes arguments
    int32_t Code;
    int32_t ArgumentCount;
};

using TFunctionNameTable = std::array<TFunctionName, 88>;
extern const TFunctionNameTable FunctionNameTable;        // real mode
extern const TFunctionNameTable ComplexFunctionNameTable; // complex mode

// The whole engine state. ResetEngineState replaces it with a fresh one, so
// every field's start value is the one written here.
struct TEngineState {
    // Scanner.
    std::string ExpressionText;
    int32_t ScanPosition = 0;
    unsigned char CurrentChar = EndOfText;
    int32_t TokenStart = 1;

    TCalcErrorState CalcErrorState;
    TCalcSettings CalcSettings;
    // Index 1..12; index 0 is unused.
    std::array<TPredefinedVariable, PredefinedSlotCount + 1> PredefinedVariables;
    long double LastResult = 0;
    long double ExtremumX = 0;
    TUserVariables UserVariables;
    TUserFunctions UserFunctions;

    // ---- Complex mode (unit CompMain) ----
    // The complex evaluator's own scanner and error state; the error code
    // (CalcErrorState.ErrorCode) and ArgumentDepth are the real engine's.
    std::string ComplexExpressionText;
    int32_t ComplexScanPosition = 0;
    unsigned char ComplexCurrentChar = EndOfText;
    int32_t ComplexTokenStart = 1;
    bool ComplexErrorFlag = false;
    int32_t ComplexErrorPosition = 0;
    int32_t ComplexErrorLength = 0;
    // The value of "?" in complex mode; the caller stores every success.
    TComplexNumber LastComplexResult = ComplexZero;
    // The form of comp(...) literals, of "abs(" and of ComplexToText.
    TComplexNotation ComplexNotationSetting = cnRectangular;
    // Whether complex "random" has seeded the generator in this run.
    bool ComplexRandomSeeded = false;
    // ---- end of complex mode ----

    // Variables read or assigned by the calculation, each name with its
    // value. The caller clears them before a calculation and reads the
    // values as text with ReferencedValueText.
    TReferencedVariables ReferencedVariables;

    // The first character of the built-in name whose arguments were just
    // read: CallBuiltin marks its errors from there.
    int32_t FunctionStart = 0;

    // Nesting of parser levels, user-function calls and variable
    // evaluations; and how many times the limit was hit (a nested evaluation
    // whose error the host clears still fails the outer one).
    int32_t EvaluationDepth = 0;
    int32_t StackOverflowCount = 0;
    // Slots whose expression is being evaluated through the host.
    std::array<bool, PredefinedSlotCount + 1> SlotInEvaluation{};

    // The random generator of "random" (seeded from the clock at its first
    // use in a run) and of "gauss".
    std::mt19937_64 RandomGenerator;
    bool RandomSeeded = false;

    // ---- Memory of the numerical procedures (unit Functions) ----
    // The interval and whole text of the last extremum search (integral and
    // solve store their interval too); a repeated identical search doubles
    // SubdivisionCount, which the integral also sets.
    long double RememberedLow = 0;
    long double RememberedUp = 0;
    std::string RememberedExpression;
    int64_t SubdivisionCount = 1;
    // The standard deviation computed last.
    long double LastStd = UndefinedValue;
    // ---- end of the numerical procedures' memory ----
};

extern TEngineState EngineState;

void ResetEngineState();

// ---- Evaluation interface ----

// Evaluates ExpressionText. The caller clears ErrorFlag, ArgumentDepth,
// BreakFlag and both referenced lists first and tests ErrorFlag afterwards.
// An empty text gives 0 and leaves the state untouched.
long double EvaluateExpression();
// Stores `text` as ExpressionText (when it is not that object already) and
// evaluates it.
long double EvaluateExpression(const std::string &text);
// Stores `text`, evaluates it and reports ErrorFlag, ErrorPosition and
// ErrorLength. An empty text gives 0, success, position and length 0.
long double EvaluateWithStatus(const std::string &text, bool &failed, int32_t &position,
                               int32_t &length);

// The message of an error code, at most 80 characters.
std::string ErrorText(int32_t code);

// Records a failure at the current position and skips the rest of the text.
void SetCalcError(int32_t code);
// Sets `value` and LastResult to 0 and raises ErrorFlag (domain errors).
void ClearValueAndFail(long double &value);
// Reads the next character into CurrentChar (EndOfText at the end).
inline unsigned char NextChar()
{
    TEngineState &s = EngineState;
    if (s.ScanPosition >= static_cast<int32_t>(s.ExpressionText.size())) {
        s.CurrentChar = EndOfText;
    } else {
        ++s.ScanPosition;
        s.CurrentChar = static_cast<unsigned char>(s.ExpressionText[s.ScanPosition - 1]);
    }
    return s.CurrentChar;
}

void PumpMessages();
bool ConfirmBreak();
// True when the user confirmed a requested break (code 22 is then recorded).
bool CheckUserBreak();
// The set-variable dialog for slot 1..10; false (code 22 recorded) on Cancel.
bool AskVariable(int slot);

// Adds or changes a user variable and tells the host; returns its ID.
int32_t SetUserVariable(std::string_view name, bool show, long double value);

// The result text in the current notation and base (digit-group size from
// the host). A value that the base or notation cannot show records code 11
// or 23 at the position after the text (23 also sets LastResult to 0) and
// still returns its text.
std::string FormatResult(int digits, long double value);

// The value of the i-th kept referenced variable as text with ValueDigits
// digits; never records an error.
std::string ReferencedValueText(std::size_t i);
inline void ClearReferencedVariables()
{
    EngineState.ReferencedVariables.Clear();
}
// Clears what a calculation the user starts must not inherit: the error
// flag, the argument depth, the break flag and the referenced lists.
void BeginCalculation();

// ---- Scanner and parser ----

void ParseExpression(long double &value);
void ParseTerm(long double &value);
void ParseFactor(long double &value);
void ScanNumber(long double &value);
int LookupIdentifier();
void CheckAfterOperand();
long double EvaluateLoop();

// Checks the character on which an argument list or a group is about to be
// left: ")" is fine; the end mark records 'Missing ")"' at the text's last
// character; anything else a syntax error at it. False after an error.
bool CheckClosingParenthesis();

// base ^ exponent for the "^" operator; records code 10, 11 or 13.
long double Power(long double base, long double exponent);

// ---- Built-in routines (one dispatch for every code) ----

// The value of a built-in name of count 0 or of a function once its
// arguments are read. `second` is UndefinedValue when not given.
long double CallBuiltin(int code, long double first = 0, long double second = UndefinedValue);
// The procedures that read their own arguments: codes 0 and 37 (min, max),
// 22 (solve), 27 (integral) with CurrentChar on the first argument; 38, 39,
// 41, 43, 44 (mean, std, sum, poly, stat) with CurrentChar on the "(".
// They leave CurrentChar on the ")" that ends their list.
long double CallProcedure(int code);
