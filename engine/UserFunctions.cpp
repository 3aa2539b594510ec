#include "engine/UserFunctions.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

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

// `text` with every whole-word occurrence of `name` put in place of by
// `placeholder`, as ReplaceWholeWord finding the first occurrence again and
// again would leave it, in one pass. A placeholder is no letter or digit,
// so putting one in can make the occurrence that ends just before it a
// whole word (name "a+" in "a+a+"); that one is then put in place of too,
// before the pass goes on. `examined` counts the places compared.
std::string WithPlaceholders(std::string_view name, std::string_view text, char placeholder,
                             std::size_t &examined)
{
    const std::size_t length = name.size();
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        ++examined;
        const bool whole = text.compare(i, length, name) == 0 &&
                           (out.empty() || !IsWordChar(static_cast<unsigned char>(out.back()))) &&
                           (i + length == text.size() || !IsWordChar(static_cast<unsigned char>(text[i + length])));
        if (!whole) {
            out += text[i++];
            continue;
        }
        i += length;
        std::size_t placeholders = 1;
        // Every character given up here was compared once.
        while (out.size() >= length && std::string_view(out).substr(out.size() - length) == name &&
               (out.size() == length || !IsWordChar(static_cast<unsigned char>(out[out.size() - length - 1])))) {
            examined += length;
            out.resize(out.size() - length);
            ++placeholders;
        }
        out.append(placeholders, placeholder);
    }
    return out;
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
    if (Prepare())
        WorkingBody = Prepared.Body;
}

bool TUserFunc::Prepare()
{
    Preparation &p = Prepared;
    if (!p.Made || !SameCharacters(p.BodyTemplate, BodyTemplate) || !SameCharacters(p.ParameterText, ParameterText)) {
        PrepareAnew();
        p.Made = true;
        p.BodyTemplate = BodyTemplate;
        p.ParameterText = ParameterText;
        p.Body = WorkingBody;
        p.ParameterCount = ParameterCount;
        p.MissingParameter = MissingParameter;
        p.DuplicateParameter = DuplicateParameter;
        p.Places.clear();
        std::fill(std::begin(p.Occurrences), std::end(p.Occurrences), 0);
        for (std::size_t i = 0; i < p.Body.size(); ++i) {
            const auto c = static_cast<unsigned char>(p.Body[i]);
            if (c >= 1 && c <= ParameterCount) {
                p.Places.push_back(static_cast<uint32_t>(i));
                ++p.Occurrences[c];
            }
        }
        return false;
    }
    ParameterCount = p.ParameterCount;
    MissingParameter = p.MissingParameter;
    DuplicateParameter = p.DuplicateParameter;
    return true;
}

void TUserFunc::PrepareAnew()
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
        WorkingBody = WithPlaceholders(parameter, WorkingBody, static_cast<char>(k + 1), ExaminedCharacters);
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
    std::string reason;
    const std::optional<std::string> content = Host().ReadTextFile(name, reason);
    LoadFromText(name, content, reason);
}

void TUserFunctions::LoadFromText(const std::string &fileName, const std::optional<std::string> &content,
                                  const std::string &reason)
{
    FileName = fileName;
    Clear();
    if (!content) {
        Host().ShowFileError("Cannot load " + fileName + "!", reason);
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

TUserFunc *TUserFunctions::Find(std::string_view name)
{
    const Named *named = Lookup(name);
    return named ? Functions[named->First].get() : nullptr;
}

std::size_t TUserFunctions::CountNamed(std::string_view name)
{
    const Named *named = Lookup(name);
    return named ? named->Count : 0;
}

namespace {

// The first eight characters of a name as a number (fewer: the rest 0).
uint64_t NameHead(std::string_view name)
{
    uint64_t head = 0;
    if (name.size() >= sizeof head) {
        std::memcpy(&head, name.data(), sizeof head);
        return head;
    }
    for (std::size_t i = 0; i < name.size(); ++i)
        head |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    return head;
}

// The first slot to try for a name in an index of 2^bits slots.
std::size_t HomeSlot(uint64_t head, std::size_t length, int bits)
{
    return static_cast<std::size_t>(((head ^ (length * 0xFF51AFD7ED558CCDull)) * 0x9E3779B97F4A7C15ull) >>
                                    (64 - bits));
}

} // namespace

void TUserFunctions::MakeIndex()
{
    int bits = 3;
    while ((std::size_t{1} << bits) < 2 * Functions.size())
        ++bits;
    NameIndex.assign(std::size_t{1} << bits, NameSlot());
    const std::size_t mask = NameIndex.size() - 1;
    for (std::size_t i = 0; i < Functions.size(); ++i) {
        const std::string &name = Functions[i]->Name;
        // A comment line has no name and is never called.
        if (name.empty())
            continue;
        const uint64_t head = NameHead(name);
        std::size_t slot = HomeSlot(head, name.size(), bits);
        while (NameIndex[slot].Length != 0 &&
               !(NameIndex[slot].Head == head && SameCharacters(Functions[NameIndex[slot].Where.First]->Name, name)))
            slot = (slot + 1) & mask;
        NameSlot &entry = NameIndex[slot];
        if (entry.Length == 0)
            entry = NameSlot{head, name.size(), Named{i, 0}};
        ++entry.Where.Count;
    }
    IndexBits = bits;
    IndexedVersion = Changes;
}

const TUserFunctions::Named *TUserFunctions::Lookup(std::string_view name)
{
    if (IndexedVersion != Changes)
        MakeIndex();
    const uint64_t head = NameHead(name);
    const std::size_t mask = NameIndex.size() - 1;
    for (std::size_t slot = HomeSlot(head, name.size(), IndexBits); NameIndex[slot].Length != 0;
         slot = (slot + 1) & mask) {
        const NameSlot &entry = NameIndex[slot];
        if (entry.Head == head && entry.Length == name.size() &&
            SameCharacters(Functions[entry.Where.First]->Name, name))
            return &entry.Where;
    }
    // A name edited in place since the index was made (through an entry
    // taken earlier) is found by going through the list; the index is then
    // made again.
    const Named *scanned = Scan(name);
    if (scanned)
        IndexedVersion = ~Changes;
    return scanned;
}

const TUserFunctions::Named *TUserFunctions::Scan(std::string_view name)
{
    Scanned = Named();
    for (std::size_t i = 0; i < Functions.size(); ++i) {
        if (!SameCharacters(Functions[i]->Name, name))
            continue;
        if (Scanned.Count++ == 0)
            Scanned.First = i;
    }
    return Scanned.Count == 0 ? nullptr : &Scanned;
}

namespace {

// Copies `count` characters to `out` and returns the end of the copy: up
// to sixteen in place (eight at a time, the two pieces overlapping), more
// through the library.
char *CopyCharacters(char *out, const char *from, std::size_t count)
{
    if (count > 16)
        return static_cast<char *>(std::memcpy(out, from, count)) + count;
    if (count >= 8) {
        uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + count - 8, &tail, 8);
        return out + count;
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] = from[i];
    return out + count;
}

// Where an argument text of a call stands in ExpressionText. Left without
// start values: a call sets those it reads, and clearing room for every
// possible parameter at each call costs more than the call's own work.
struct ArgumentPlace {
    std::size_t Start; // 0-based
    std::size_t Length;
};

// Reads one argument text of a call: up to a "," or ")" at nesting level 0,
// character by character as NextChar reads. False at the end of the text.
// `control` is set when the text holds a character that stands for a
// parameter in a working body.
bool ReadArgument(ArgumentPlace &argument, bool &control)
{
    TEngineState &s = EngineState;
    const std::string &text = s.ExpressionText;
    const auto size = static_cast<int32_t>(text.size());
    int32_t position = s.ScanPosition;
    argument.Start = static_cast<std::size_t>(position);
    int level = 0;
    for (;;) {
        if (position >= size) {
            s.ScanPosition = position;
            s.CurrentChar = EndOfText;
            return false;
        }
        const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(position++)]);
        if (c == EndOfText) {
            s.ScanPosition = position;
            s.CurrentChar = EndOfText;
            return false;
        }
        if (level == 0 && (c == ',' || c == ')')) {
            s.ScanPosition = position;
            s.CurrentChar = c;
            argument.Length = static_cast<std::size_t>(position - 1) - argument.Start;
            return true;
        }
        if (c == '(')
            ++level;
        else if (c == ')')
            --level;
        else if (c >= 1 && c <= MaxUserFunctionParameters)
            control = true;
    }
}

// Adds a body's length to the bodies in evaluation for as long as it lives.
class BodyInEvaluation {
public:
    BodyInEvaluation(std::size_t &total, std::size_t length) : Total(total), Length(length) { Total += Length; }
    ~BodyInEvaluation() { Total -= Length; }
    BodyInEvaluation(const BodyInEvaluation &) = delete;
    BodyInEvaluation &operator=(const BodyInEvaluation &) = delete;

private:
    std::size_t &Total;
    std::size_t Length;
};

// Evaluates the prepared body on its own; the caller's scanner is kept.
// The body is read from a text of the call's level, which is swapped with
// the caller's text rather than the caller's text being moved aside and the
// body copied in.
long double EvaluateBody(const std::string &body, TUserFunctions::BodyTexts &texts)
{
    TEngineState &s = EngineState;
    const int32_t position = s.ScanPosition;
    const unsigned char current = s.CurrentChar;
    const int32_t tokenStart = s.TokenStart;
    const int32_t argumentDepth = s.CalcSettings.ArgumentDepth;
    if (texts.Level == texts.Texts.size())
        texts.Texts.emplace_back();
    std::string &held = texts.Texts[texts.Level];
    ++texts.Level;
    // Two texts that keep their characters apart from themselves are
    // swapped by exchanging where the characters are; a short one would
    // keep them within itself, and have them copied at every swap.
    constexpr std::size_t Apart = 32;
    if (s.ExpressionText.capacity() < Apart)
        s.ExpressionText.reserve(Apart);
    if (held.capacity() < Apart)
        held.reserve(Apart);
    held.resize(body.size());
    CopyCharacters(held.data(), body.data(), body.size());
    s.ExpressionText.swap(held);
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
    // `held` may have moved: a nested call at this level's next one may
    // have added a text.
    --texts.Level;
    std::string &back = texts.Texts[texts.Level];
    s.ExpressionText.swap(back);
    // A text of a few bodies' size is kept for the next call at this level.
    constexpr std::size_t KeptTextSize = 4096;
    if (back.capacity() > KeptTextSize)
        back = std::string();
    s.ScanPosition = position;
    s.CurrentChar = current;
    s.TokenStart = tokenStart;
    s.CalcSettings.ArgumentDepth = argumentDepth;
    return value;
}

} // namespace

// One call of a user function, in its steps: the arguments read from the
// caller's text and put into the body, the window's turn, the body
// evaluated, and a failure inside the body marked at the call. A friend of
// the function and the registry, whose prepared bodies and counters the
// steps work on. The steps are inline and share the call's state as locals
// of Run: a call is one piece of code whose state stays in registers, as
// fast as a single function (a tabulation makes calls for every point).
class TUserFunctionCall {
public:
    // True when the body ran without error; its value is then on top of the
    // call-result stack. False with the error recorded otherwise.
    [[gnu::always_inline]] static bool Run(TUserFunc &function, std::size_t nameLength);

private:
    // Where each argument stands, whether they go into the body one after
    // the other, and the body's length with them.
    struct Arguments {
        ArgumentPlace Places[MaxUserFunctionParameters + 1];
        // The arguments go into the body in one pass, unless one of them
        // holds a placeholder character: the next argument then replaces
        // that one too, so they are put in one after the other.
        bool OneByOne = false;
        std::size_t Length = 0;
    };
    // The error of a missing argument, marked from `start` to where the
    // reading stopped.
    static void RecordMissingArgument(int32_t start);
    // The body's length with the k-th argument in it; false, with "Stack
    // overflow" recorded, when the bodies under way would pass their bound.
    static bool FitsWith(TUserFunc &function, Arguments &arguments, int k);
    // The working body as putting in the arguments before the k-th one
    // one after the other leaves it.
    static void SubstituteBefore(TUserFunc &function, const Arguments &arguments, int k);
    // Every argument into its places in one pass.
    static void WriteBody(TUserFunc &function, const Arguments &arguments);
    // Every so many calls, by their weight, the window runs; false when the
    // user stopped the calculation meanwhile.
    static bool LetWindowRun(const TUserFunc &function);
    // A failure inside the body becomes this function's error at the call,
    // the body's own kept as the inner one.
    static void MarkFailure(std::size_t nameLength);
};

inline bool TUserFunctionCall::Run(TUserFunc &function, std::size_t nameLength)
{
    TEngineState &s = EngineState;
    function.Prepare();
    // Each argument up to its "," or ")", within the bound of the bodies
    // under way. (Read here rather than in a step of its own: the reading
    // loop is the call's hottest part, and stays fastest so.)
    Arguments arguments;
    arguments.Length = function.Prepared.Body.size();
    int32_t start = s.ScanPosition;
    for (int k = 1; k <= function.ParameterCount; ++k) {
        ArgumentPlace &argument = arguments.Places[k];
        bool control = false;
        if (!ReadArgument(argument, control) || argument.Length == 0) {
            if (!arguments.OneByOne)
                SubstituteBefore(function, arguments, k);
            RecordMissingArgument(start);
            return false;
        }
        if (control && !arguments.OneByOne) {
            arguments.OneByOne = true;
            SubstituteBefore(function, arguments, k);
        }
        if (!FitsWith(function, arguments, k))
            return false;
        if (arguments.OneByOne)
            function.SubstituteArgument(k, s.ExpressionText.substr(argument.Start, argument.Length));
        start = s.ScanPosition;
    }
    if (!arguments.OneByOne)
        WriteBody(function, arguments);
    // The call ends with its ")"; more arguments than parameters are
    // text left over.
    if (s.CurrentChar != ')') {
        SetCalcError(CalcErrorCode::SyntaxError);
        return false;
    }
    NlxCompiled::NoteUserFunctionCall(function);
    if (!LetWindowRun(function))
        return false;
    // The body counts while it is evaluated (a nested call of the same
    // function replaces WorkingBody meanwhile).
    TUserFunctions &registry = s.UserFunctions;
    const BodyInEvaluation counted(registry.BodiesLength, function.WorkingBody.size());
    const long double value =
        function.WorkingBody.empty() ? 0 : EvaluateBody(function.WorkingBody, registry.Bodies);
    if (!s.CalcErrorState.ErrorFlag) {
        registry.PushResult(value);
        NextChar();
        return true;
    }
    MarkFailure(nameLength);
    return false;
}

inline void TUserFunctionCall::RecordMissingArgument(int32_t start)
{
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    e.ErrorLength = s.ScanPosition - start;
    e.ErrorPosition = s.ScanPosition;
    // An argument cut off by the end of the text: the mark would run past
    // the end, so it covers the text read instead.
    const int32_t textLength = static_cast<int32_t>(s.ExpressionText.size());
    if (e.ErrorPosition + e.ErrorLength - 1 > textLength)
        e.ErrorPosition = start + 1;
    e.ErrorCode = CalcErrorCode::MissingArgument;
    e.ErrorFlag = true;
}

inline bool TUserFunctionCall::FitsWith(TUserFunc &function, Arguments &arguments, int k)
{
    const std::string &body = function.WorkingBody;
    const std::size_t occurrences =
        arguments.OneByOne
            ? static_cast<std::size_t>(std::count(body.begin(), body.end(), static_cast<char>(k)))
            : function.Prepared.Occurrences[k];
    arguments.Length = (arguments.OneByOne ? body.size() : arguments.Length) - occurrences +
                       occurrences * arguments.Places[k].Length;
    if (arguments.Length <= MaxUserFunctionBodiesLength - EngineState.UserFunctions.BodiesLength)
        return true;
    if (!arguments.OneByOne)
        SubstituteBefore(function, arguments, k);
    RecordStackOverflow();
    return false;
}

inline void TUserFunctionCall::SubstituteBefore(TUserFunc &function, const Arguments &arguments, int k)
{
    const std::string &text = EngineState.ExpressionText;
    function.WorkingBody = function.Prepared.Body;
    for (int j = 1; j < k; ++j)
        function.SubstituteArgument(j, text.substr(arguments.Places[j].Start, arguments.Places[j].Length));
}

inline void TUserFunctionCall::WriteBody(TUserFunc &function, const Arguments &arguments)
{
    const TUserFunc::Preparation &prepared = function.Prepared;
    const std::string &text = EngineState.ExpressionText;
    // Sized once and written in place: the pieces are a few characters
    // each, where a call to append costs more than its copying.
    std::string &body = function.WorkingBody;
    body.resize(arguments.Length);
    char *out = body.data();
    std::size_t from = 0;
    for (const uint32_t place : prepared.Places) {
        out = CopyCharacters(out, prepared.Body.data() + from, place - from);
        const ArgumentPlace &argument = arguments.Places[static_cast<unsigned char>(prepared.Body[place])];
        out = CopyCharacters(out, text.data() + argument.Start, argument.Length);
        from = place + 1;
    }
    CopyCharacters(out, prepared.Body.data() + from, prepared.Body.size() - from);
    for (int k = 1; k <= function.ParameterCount; ++k)
        if (prepared.Occurrences[k] == 0)
            function.MissingParameter = true;
}

inline bool TUserFunctionCall::LetWindowRun(const TUserFunc &function)
{
    TUserFunctions &registry = EngineState.UserFunctions;
    registry.CallsSincePump += UserFunctionCallWeight(function.WorkingBody.size());
    if (registry.CallsSincePump < UserFunctionCallsPerPump)
        return true;
    registry.CallsSincePump = 0;
    PumpMessages();
    return !CheckUserBreak();
}

inline void TUserFunctionCall::MarkFailure(std::size_t nameLength)
{
    TEngineState &s = EngineState;
    TCalcErrorState &e = s.CalcErrorState;
    if (e.ErrorCode != CalcErrorCode::UserFunctionError) {
        e.InnerErrorPosition = e.ErrorPosition - 1;
        e.InnerErrorCode = e.ErrorCode;
        e.ErrorCode = CalcErrorCode::UserFunctionError;
    }
    e.ErrorPosition = e.ErrorPosition + static_cast<int32_t>(nameLength) - 1;
    // The body's position moved by the name can point past the caller's
    // text (a body longer than the call, calls nested in bodies); the
    // mark then stays on the text's last character.
    const int32_t textLength = static_cast<int32_t>(s.ExpressionText.size());
    if (e.ErrorPosition > textLength)
        e.ErrorPosition = std::max<int32_t>(textLength, 1);
    if (e.ErrorPosition + e.ErrorLength - 1 > textLength)
        e.ErrorLength = std::max<int32_t>(textLength - e.ErrorPosition + 1, 1);
}

bool CallUserFunction(std::string_view name)
{
    TUserFunc *function = EngineState.UserFunctions.Find(name);
    return function && TUserFunctionCall::Run(*function, name.size());
}
