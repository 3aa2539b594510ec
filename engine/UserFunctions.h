#pragma once

// User-defined functions: lines "name(p1,p2,...)=body;comment" and the
// registry that the parser asks for names it does not know. A call replaces
// the parameters of the body by the argument texts as they stand and lets
// the engine evaluate the resulting text.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A parameter k (1..MaxParameters) stands in the working body as the single
// character with code k, so a definition can have at most 31 parameters.
constexpr int MaxUserFunctionParameters = 31;

// Arguments are inserted as they stand, so a body that passes a parameter on
// twice doubles its text with every level of nesting, and one that passes on
// a longer text at every level grows at each. The bodies of all calls being
// evaluated at once hold at most this many characters together: a call whose
// body would pass it fails with code 2 "Stack overflow" before the text is
// built. Bounding their sum rather than each body keeps a nesting's work in
// proportion to the bound instead of the depth times the bound.
constexpr std::size_t MaxUserFunctionBodiesLength = 1u << 20;

// A chain of functions that each call the next more than once runs for an
// exponential time without any loop; every this many calls the window gets
// to handle its stop button (PumpMessages, then CheckUserBreak). A call's
// work grows with its body (its arguments are read, its body is built and
// read, and every argument stands in the body), so a call counts once more
// for every UserFunctionBodyCharactersPerCall characters of its body: the
// window runs after a bounded amount of work however long the bodies are.
constexpr int UserFunctionCallsPerPump = 1024;
constexpr std::size_t UserFunctionBodyCharactersPerCall = 1024;

// How many calls a call with a body of `bodyLength` characters counts for.
inline int UserFunctionCallWeight(std::size_t bodyLength)
{
    return 1 + static_cast<int>(bodyLength / UserFunctionBodyCharactersPerCall);
}

class TUserFunctionCall;

class TUserFunc {
public:
    explicit TUserFunc(std::string line);

    // Rebuilds WorkingBody from BodyTemplate with placeholders. The result
    // is kept while BodyTemplate and ParameterText stay as they are, so
    // that a call does not prepare the body again.
    void PrepareBody();
    // Puts `text` in place of placeholder k; false when k is out of range or
    // the placeholder does not occur (MissingParameter is then set).
    bool SubstituteArgument(int k, const std::string &text);

    std::string ParameterText;  // between the first "(" and the first ")"
    std::string BodyTemplate;   // after the first "=" up to the first ";"
    std::string Name;           // up to and including the first "("
    std::string Comment;        // from the first ";"; the whole line without one
    std::string WorkingBody;
    int32_t ParameterCount = 0;
    bool Valid = false;
    std::vector<std::string> SortedParameters; // longest first
    std::vector<std::string> Parameters;       // as written
    bool MissingParameter = false;
    bool DuplicateParameter = false;

    // How many characters the preparations of this function compared while
    // they put the placeholders in (the tests show it linear in the body).
    std::size_t ExaminedCharacters = 0;

private:
    friend class TUserFunctionCall;

    // Prepares the body unless it is prepared already; true when it was.
    // WorkingBody is left as it was.
    bool Prepare();
    void PrepareAnew();

    // What the last preparation made of BodyTemplate and ParameterText.
    struct Preparation {
        bool Made = false;
        std::string BodyTemplate;
        std::string ParameterText;
        std::string Body; // with its placeholders
        int32_t ParameterCount = 0;
        bool MissingParameter = false;
        bool DuplicateParameter = false;
        // Where the characters 1..ParameterCount stand in Body, in order,
        // and how many there are of each: a call puts its arguments in
        // their places in one pass.
        std::vector<uint32_t> Places;
        std::size_t Occurrences[MaxUserFunctionParameters + 1] = {};
    };
    Preparation Prepared;
};

// Position (1-based) of the first occurrence of `name` in `text` that is not
// part of a longer word (letters and digits join words), or 0.
std::size_t ReplaceWholeWord(std::string_view name, std::string_view text);

class TUserFunctions {
public:
    TUserFunctions() = default;
    TUserFunctions(const TUserFunctions &) = delete;
    TUserFunctions &operator=(const TUserFunctions &) = delete;
    // A fresh registry takes the place of the engine's on a reset.
    TUserFunctions &operator=(TUserFunctions &&) = default;

    void Clear();
    // Loads a *.FNC file, read by the host; an empty name asks for one
    // through the host.
    void LoadFromFile(const std::string &fileName);
    // Loads the lines of a *.FNC file that was read already (or could not
    // be: nullopt, and the host's `reason` why); the name is kept and shown
    // in messages.
    void LoadFromText(const std::string &fileName, const std::optional<std::string> &content,
                      const std::string &reason = {});
    // Appends a valid definition; otherwise shows why through the host's
    // error box and returns false.
    bool AddDefinition(const std::string &line);

    // Counts as a change: the caller may edit or swap the entry.
    TUserFunc &GetItem(std::size_t i)
    {
        ++Changes;
        return *Functions[i];
    }
    const TUserFunc &GetItem(std::size_t i) const { return *Functions[i]; }
    std::size_t Count() const { return Functions.size(); }
    // Removes entry i (0-based), as the window's delete does.
    void Delete(std::size_t i);

    void PushResult(long double value) { CallResultStack.push_back(value); }
    long double PopResult();
    std::size_t PendingResults() const { return CallResultStack.size(); }

    // Calls since the window last got to run, by their weight (see
    // UserFunctionCallsPerPump); AddCalls counts calls that a compiled text
    // made without reading them.
    int PendingCalls() const { return CallsSincePump; }
    void AddCalls(int calls) { CallsSincePump += calls; }

    // Grows with every change of the registry (compiled texts hold on to it).
    uint64_t Version() const { return Changes; }

    // The length of the bodies of the calls being evaluated, together.
    std::size_t BodiesInEvaluation() const { return BodiesLength; }

    // The first function named `name` (with its "("), or nullptr.
    TUserFunc *Find(std::string_view name);
    // How many functions are named `name`.
    std::size_t CountNamed(std::string_view name);

    std::string FileName;
    std::vector<std::string> SourceLines;

private:
    friend class TUserFunctionCall;

    struct Named {
        std::size_t First = 0; // the index of the first function of the name
        std::size_t Count = 0;
    };
    // A name of the index: its first eight characters as a number and its
    // length, which tell nearly every two names apart without comparing
    // them, and where its functions are.
    struct NameSlot {
        uint64_t Head = 0;
        std::size_t Length = 0; // 0: a free slot
        Named Where;
    };
    // The entry of `name` in the index, brought up to date first; nullptr
    // when no function has the name.
    const Named *Lookup(std::string_view name);
    // The same by going through the list.
    const Named *Scan(std::string_view name);
    void MakeIndex();

    std::vector<std::unique_ptr<TUserFunc>> Functions;
    std::vector<long double> CallResultStack;
    int CallsSincePump = 0;
    uint64_t Changes = 0;
    std::size_t BodiesLength = 0;
    // The functions by name, made for the registry as it was at
    // IndexedVersion: an open-addressed table of at least twice as many
    // slots as names, a power of two.
    std::vector<NameSlot> NameIndex;
    uint64_t IndexedVersion = ~uint64_t{0};
    int IndexBits = 0;
    Named Scanned;
public:
    // The texts the bodies of the calls are read from, one for each level
    // of nested calls, kept so that a call copies its body without
    // allocating.
    struct BodyTexts {
        std::vector<std::string> Texts;
        std::size_t Level = 0; // the level of the next call
    };

private:
    BodyTexts Bodies;
};

// Called by the parser for a name it does not know (the text ends in "(").
// True when a function of that name ran without error; its value is then on
// top of the call-result stack. False with nothing recorded when no function
// has that name; false with the error recorded when the call failed.
bool CallUserFunction(std::string_view name);
