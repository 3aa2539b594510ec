#include "engine/UserFunctions.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/EngineHost.h"
#include "engine/NlxCompiled.h"
#include "engine/NlxMain.h"
#include "engine/NlxMainInternal.h"

using namespace NlxInternal;

namespace {

bool IsWordChar(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Blanks before the first ";" say nothing; those of the comment stay.
std::string WithoutBlanks(const std::string &line)
{
    const std::size_t comment = line.find(';');
    std::string result;
    result.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' || (comment != std::string::npos && i > comment))
            result += line[i];
    return result;
}

// The whole file, or false when it cannot be read. The stream library
// reports some read failures (a folder) by throwing; the engine never does.
bool ReadWholeFile(const std::string &name, std::string &content)
{
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(name, ec))
            return false;
        std::ifstream file(name, std::ios::binary);
        if (!file)
            return false;
        content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return !file.bad();
    } catch (...) {
        return false;
    }
}

std::vector<std::string> SplitLines(const std::string &content)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

std::size_t ReplaceWholeWord(std::string_view name, std::string_view text)
{
    if (name.empty() || name.size() > text.size())
        return 0;
    for (std::size_t i = 0; i + name.size() <= text.size(); ++i) {
        if (text.compare(i, name.size(), name) != 0)
            continue;
        const bool before = i == 0 || !IsWordChar(static_cast<unsigned char>(text[i - 1]));
        const std::size_t end = i + name.size();
        const bool after = end == text.size() || !IsWordChar(static_cast<unsigned char>(text[end]));
        if (before && after)
            return i + 1;
    }
    return 0;
}

TUserFunc::TUserFunc(std::string line)
{
    // A character the text could not hold would be lost from the
    // definition, its comment included: such a line is no definition.
    if (line.find(static_cast<char>(ForeignCharacter)) != std::string::npos)
        return;
    line = WithoutBlanks(line);
    if (!line.empty() && line.front() == ';') {
        Comment = line;
        PrepareBody();
        Valid = true;
        return;
    }
    const std::size_t open = line.find('(');
    if (open == std::string::npos)
        return;
    Name = line.substr(0, open + 1);
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
        return; // a definition needs its "="
    const std::size_t semicolon = line.find(';');
    const std::size_t bodyEnd = semicolon == std::string::npos ? line.size() : semicolon;
    if (bodyEnd <= equals + 1)
        return;
    BodyTemplate = line.substr(equals + 1, bodyEnd - equals - 1);
    const std::size_t close = line.find(')');
    if (close == std::string::npos || close <= open + 1)
        return;
    ParameterText = line.substr(open + 1, close - open - 1);
    Comment = semicolon == std::string::npos ? line : line.substr(semicolon);
    PrepareBody();
    Valid = ParameterCount > 0;
}

void TUserFunc::PrepareBody()
{
    Parameters.clear();
    SortedParameters.clear();
    ParameterCount = 0;
    WorkingBody = BodyTemplate;
    MissingParameter = false;
    DuplicateParameter = false;

    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = ParameterText.find(',', from);
        const std::size_t end = comma == std::string::npos ? ParameterText.size() : comma;
        if (end == from)
            return; // an empty parameter name
        // A name holding a placeholder character would be put in place of
        // itself for ever.
        for (std::size_t i = from; i < end; ++i)
            if (static_cast<unsigned char>(ParameterText[i]) <= MaxUserFunctionParameters)
                return;
        Parameters.push_back(ParameterText.substr(from, end - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (Parameters.size() > static_cast<std::size_t>(MaxUserFunctionParameters))
        return; // no placeholder character is left for them
    SortedParameters = Parameters;
    for (std::size_t i = 0; i < SortedParameters.size(); ++i)
        for (std::size_t j = i + 1; j < SortedParameters.size(); ++j)
            if (SortedParameters[j].size() > SortedParameters[i].size())
                std::swap(SortedParameters[i], SortedParameters[j]);
    for (std::size_t i = 0; i < SortedParameters.size(); ++i)
        for (std::size_t j = i + 1; j < SortedParameters.size(); ++j)
            if (SortedParameters[i] == SortedParameters[j]) {
                DuplicateParameter = true;
                return;
            }
    for (const std::string &parameter : SortedParameters) {
        if (WorkingBody.find(parameter) == std::string::npos) {
            MissingParameter = true;
            return;
        }
        std::size_t k = 0;
        while (Parameters[k] != parameter)
            ++k;
        const char placeholder = static_cast<char>(k + 1);
        while (std::size_t at = ReplaceWholeWord(parameter, WorkingBody))
            WorkingBody.replace(at - 1, parameter.size(), 1, placeholder);
        ++ParameterCount;
    }
}

bool TUserFunc::SubstituteArgument(int k, const std::string &text)
{
    if (k < 1 || k > ParameterCount)
        return false;
    const char placeholder = static_cast<char>(k);
    if (WorkingBody.find(placeholder) == std::string::npos) {
        MissingParameter = true;
        return false;
    }
    std::string result;
    result.reserve(WorkingBody.size() + text.size());
    for (char c : WorkingBody) {
        if (c == placeholder)
            result += text;
        else
            result += c;
    }
    WorkingBody = std::move(result);
    return true;
}

void TUserFunctions::Clear()
{
    ++Changes;
    Functions.clear();
    CallResultStack.clear();
    CallsSincePump = 0;
    SourceLines.clear();
}

void TUserFunctions::Delete(std::size_t i)
{
    ++Changes;
    if (i < Functions.size())
        Functions.erase(Functions.begin() + static_cast<std::ptrdiff_t>(i));
}

long double TUserFunctions::PopResult()
{
    if (CallResultStack.empty())
        return 0;
    const long double value = CallResultStack.back();
    CallResultStack.pop_back();
    return value;
}

bool TUserFunctions::AddDefinition(const std::string &line)
{
    auto function = std::make_unique<TUserFunc>(line);
    if (function->Valid) {
        ++Changes;
        Functions.push_back(std::move(function));
        return true;
    }
    std::string message;
    if (function->DuplicateParameter)
        message = "Dublicate parametrs (" + function->ParameterText + ")";
    else if (function->MissingParameter)
        message = "Parametr missing " + line;
    else
        message = "Invalid functions " + line;
    Host().ShowError(message);
    return false;
}

void TUserFunctions::LoadFromFile(const std::string &fileName)
{
    std::string name = fileName;
    if (name.empty()) {
        OpenFileRequest request;
        request.Title = "Load functions from File";
        request.DefaultExt = "FNC";
        request.Filter = "User functions files (*.FNC)|*.FNC";
        request.HideReadOnly = true;
        request.FileMustExist = true;
        if (!Host().AskOpenFile(request, name) || name.empty())
            return;
    } else {
        std::error_code ec;
        if (!std::filesystem::exists(name, ec))
            return;
    }
    std::string content;
    if (ReadWholeFile(name, content))
        LoadFromText(name, content);
    else
        LoadFromText(name, std::nullopt);
}

void TUserFunctions::LoadFromText(const std::string &fileName, const std::optional<std::string> &content)
{
    FileName = fileName;
    Clear();
    if (!content) {
        Host().ShowError("Cannot load " + fileName + "!");
        return;
    }
    SourceLines = SplitLines(*content);
    for (const std::string &line : SourceLines) {
        if (line.find_first_not_of(' ') == std::string::npos)
            continue;
        if (!AddDefinition(line))
            break;
    }
}

namespace {

// Reads one argument text of a call: up to a "," or ")" at nesting level 0.
// False at the end of the text.
bool ReadArgument(std::string &text)
{
    text.clear();
    int level = 0;
    for (;;) {
        const unsigned char c = NextChar();
        if (c == EndOfText)
            return false;
        if (level == 0 && (c == ',' || c == ')'))
            return true;
        if (c == '(')
            ++level;
        else if (c == ')')
            --level;
        text += static_cast<char>(c);
    }
}

// The length of `body` once `textLength` characters stand in place of each
// placeholder k.
std::size_t SubstitutedLength(const std::string &body, int k, std::size_t textLength)
{
    const auto count =
        static_cast<std::size_t>(std::count(body.begin(), body.end(), static_cast<char>(k)));
    return body.size() - count + count * textLength;
}

// Evaluates the prepared body on its own; the caller's scanner is kept.
long double EvaluateBody(const std::string &body)
{
    TEngineState &s = EngineState;
    ScannerState saved = SaveScanner();
    s.ExpressionText = body;
    s.ScanPosition = 1;
    s.CurrentChar = static_cast<unsigned char>(body[0]);
    s.TokenStart = 1;
    s.CalcSettings.ArgumentDepth = 0;
    long double value = 0;
    {
        DepthGuard guard;
        if (guard.Entered()) {
            ParseExpression(value);
            // The body is read to its end.
            if (!Failed() && s.CurrentChar != EndOfText)
                SetCalcError(CalcErrorCode::SyntaxError);
        }
    }
    RestoreScanner(saved);
    return value;
}

} // namespace

bool CallUserFunction(std::string_view name)
{
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    TUserFunctions &registry = s.UserFunctions;
    for (std::size_t i = 0; i < registry.Functions.size(); ++i) {
        TUserFunc &function = *registry.Functions[i];
        if (function.Name != name)
            continue;
        function.PrepareBody();
        int32_t a = s.ScanPosition;
        std::string argument;
        for (int k = 1; k <= function.ParameterCount; ++k) {
            if (!ReadArgument(argument) || argument.empty()) {
                e.ErrorLength = s.ScanPosition - a;
                e.ErrorPosition = s.ScanPosition;
                // An argument cut off by the end of the text: the mark would
                // run past the end, so it covers the text read instead.
                const int32_t textLength = static_cast<int32_t>(s.ExpressionText.size());
                if (e.ErrorPosition + e.ErrorLength - 1 > textLength)
                    e.ErrorPosition = a + 1;
                e.ErrorCode = CalcErrorCode::MissingArgument;
                e.ErrorFlag = true;
                return false;
            }
            if (SubstitutedLength(function.WorkingBody, k, argument.size()) >
                MaxUserFunctionBodyLength) {
                RecordStackOverflow();
                return false;
            }
            function.SubstituteArgument(k, argument);
            a = s.ScanPosition;
        }
        // The call ends with its ")"; more arguments than parameters are
        // text left over.
        if (s.CurrentChar != ')') {
            SetCalcError(CalcErrorCode::SyntaxError);
            return false;
        }
        NlxCompiled::NoteUserFunctionCall(function);
        if (++registry.CallsSincePump >= UserFunctionCallsPerPump) {
            registry.CallsSincePump = 0;
            PumpMessages();
            if (CheckUserBreak())
                return false;
        }
        const std::string body = function.WorkingBody;
        const long double value = body.empty() ? 0 : EvaluateBody(body);
        if (!e.ErrorFlag) {
            registry.PushResult(value);
            NextChar();
            return true;
        }
        const int32_t nameLength = static_cast<int32_t>(name.size());
        if (e.ErrorCode != CalcErrorCode::UserFunctionError) {
            e.InnerErrorPosition = e.ErrorPosition - 1;
            e.InnerErrorCode = e.ErrorCode;
            e.ErrorCode = CalcErrorCode::UserFunctionError;
        }
        e.ErrorPosition = e.ErrorPosition + nameLength - 1;
        // The body's position moved by the name can point past the caller's
        // text (a body longer than the call, calls nested in bodies); the
        // mark then stays on the text's last character.
        const int32_t textLength = static_cast<int32_t>(s.ExpressionText.size());
        if (e.ErrorPosition > textLength)
            e.ErrorPosition = std::max<int32_t>(textLength, 1);
        if (e.ErrorPosition + e.ErrorLength - 1 > textLength)
            e.ErrorLength = std::max<int32_t>(textLength - e.ErrorPosition + 1, 1);
        return false;
    }
    return false;
}
