// The *.FNC loader and user-function calls.
//
// Input: a settings byte and a digits-and-group byte (see PrepareEngine),
// then either a function file, a byte 0 and the expression lines, or (with
// no byte 0) only the expression lines, calculated with the functions of a
// small fixed file. Every function of a file of the input's own is also
// called once with arguments of its own.

#include <string>

#include "FuzzSupport.h"

namespace {

Fuzz::FuzzHost host;

// Plain, nested, several-parameter, self-calling and mutually calling
// definitions, one whose argument text doubles at every level, a chain of
// over a thousand calls, a comment and an invalid line after the valid ones.
const std::string FixedDefinitionLines =
    "f(x)=x^2\n"
    "; a comment line\n"
    "g( a , ab ) = a + ab ; sum of a and ab\n"
    "sub(x,y)=x-y\n"
    "h(ab)=ab*2\n"
    "hyp(a,b)=sqrt(f(a)+f(b))\n"
    "deep(x)=deep(x+1)\n"
    "ping(x)=pong(x)+1\n"
    "pong(x)=ping(x)-1\n"
    "twice(x)=twice(x)+twice(x)\n"
    "loop(n)=forJtoKstepMdo(?+n)\n"
    "setx(v)=(X=v)\n"
    "grow(x)=grow(x+x)\n"
    "c1(x)=c2(x)+c2(x)\n" "c2(x)=c3(x)+c3(x)\n" "c3(x)=c4(x)+c4(x)\n" "c4(x)=c5(x)+c5(x)\n"
    "c5(x)=c6(x)+c6(x)\n" "c6(x)=c7(x)+c7(x)\n" "c7(x)=c8(x)+c8(x)\n" "c8(x)=c9(x)+c9(x)\n"
    "c9(x)=c10(x)+c10(x)\n" "c10(x)=c11(x)+c11(x)\n" "c11(x)=x/2\n"
    "bad(x)=";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    Fuzz::InputReader input(data, size);
    const uint8_t settings = input.Byte();
    const uint8_t digitsAndGroup = input.Byte();
    Fuzz::PrepareEngine(host, settings, digitsAndGroup);
    const int digits = Fuzz::ResultDigits(digitsAndGroup);
    std::string rest = input.Rest();
    const std::size_t split = rest.find('\0');
    TUserFunctions &functions = EngineState.UserFunctions;
    if (split == std::string::npos) {
        // The fixed file's lines, as the loader adds them, without reading
        // the file for every input.
        for (const std::string &line : Fuzz::Lines(FixedDefinitionLines, 100))
            if (!line.empty())
                functions.AddDefinition(line);
    } else {
        functions.LoadFromText("input.FNC", rest.substr(0, split));
        rest.erase(0, split + 1);
    }
    Fuzz::Require(functions.SourceLines.size() < 1u << 20, "the lines were read", rest);

    // The functions of a file of the input's own are each called once.
    std::vector<std::string> calls;
    for (std::size_t i = 0; split != std::string::npos && i < functions.Count() && calls.size() < 16;
         ++i) {
        const TUserFunc &function = functions.GetItem(i);
        if (function.Name.empty())
            continue; // a comment line
        Fuzz::Require(function.ParameterCount >= 1 &&
                          function.ParameterCount <= MaxUserFunctionParameters,
                      "a definition has parameters", function.Name);
        std::string call = function.Name;
        for (int k = 1; k <= function.ParameterCount; ++k)
            call += k == 1 ? "1" : ",X";
        calls.push_back(call + ")");
    }
    for (const std::string &line : Fuzz::Lines(rest))
        calls.push_back(line);

    for (const std::string &call : calls) {
        bool failed = false;
        const long double value = Fuzz::CheckedEvaluation(host, call, failed);
        if (failed) {
            (void)ErrorText(EngineState.CalcErrorState.ErrorCode);
            continue;
        }
        EngineState.LastResult = value;
        Fuzz::Require(!FormatResult(digits, value).empty(), "a result has a text", call);
    }
    SetEngineHost(nullptr);
    return 0;
}
