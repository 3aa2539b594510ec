#pragma once

// The compiled forms that the engine keeps for the texts it meets, and the
// form that one caller holds for a text it evaluates again and again (a
// tabulation's points), whose way through the form is inline; for the
// engine's own units.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/NlxCompiled.h"
#include "engine/NlxCompiledProgram.h"
#include "engine/NlxMainInternal.h"

namespace NlxCompiled {

// A text met repeatedly, with its compiled form or the finding that it is
// always read under these conditions.
struct Entry {
    std::string Text;
    Conditions When;
    bool Compiled = false;
    Program Code;
    // Differs from that of every other content this or any other entry held
    // in the run: a caller holding the entry knows it is still the one found.
    uint64_t Serial = 0;
};

// A few texts at once: a plot of several curves, or a window that
// evaluates its own texts between the points, keeps its forms.
constexpr std::size_t EntryCount = 4;
// Texts read once with success; the next read of one of them is recorded.
constexpr std::size_t SeenCount = 4;

// A text told apart by its length and its first and last eight characters:
// cheap enough for every text read once. Two texts taken for one cost no
// more than a recorded read.
struct Fingerprint {
    std::size_t Size = 0;
    uint64_t Head = 0;
    uint64_t Tail = 0;

    static Fingerprint Of(const std::string &text)
    {
        Fingerprint f;
        f.Size = text.size();
        if (text.size() >= sizeof(uint64_t)) {
            std::memcpy(&f.Head, text.data(), sizeof(uint64_t));
            std::memcpy(&f.Tail, text.data() + text.size() - sizeof(uint64_t), sizeof(uint64_t));
        } else {
            for (char c : text)
                f.Head = f.Head << 8 | static_cast<unsigned char>(c);
        }
        return f;
    }
    bool operator==(const Fingerprint &other) const
    {
        return Size == other.Size && Head == other.Head && Tail == other.Tail;
    }
};

// The texts met: those with a form or the finding that they are always
// read, and those read once.
struct Store {
    std::array<Entry, EntryCount> Entries;
    uint64_t LastSerial = 0; // kept by Reset
    uint64_t LastNames = 0;  // kept by Reset
    std::size_t NextEntry = 0;
    std::size_t LastFound = 0;
    std::array<Fingerprint, SeenCount> Seen;
    std::size_t NextSeen = 0;
    bool On = true;
    Statistics Counts;
};

// Reached at every point: a plain object rather than one made at its first
// use, whose guard would be tested each time.
extern Store TheStoreObject;

inline Store &TheStore()
{
    return TheStoreObject;
}

// The compiled form of a text that one caller evaluates again and again
// (a tabulation's points): found once, and then only tested for what can
// have changed since, where Evaluate looks it up among all texts met.
class HeldText {
public:
    // Takes hold of the form of `text`, which has just been evaluated;
    // false when there is none (yet).
    bool Find(const std::string &text);
    // EvaluateExpression of the held text: the same decisions and the same
    // outcome, the text made ExpressionText as it makes it (something
    // between two evaluations may have evaluated another). `done` is
    // false, with nothing done, when the form is no longer the one found or
    // no longer holds; it is then let go, and the caller evaluates the text
    // as any other. The value is returned rather than written, so that it
    // stays in a register.
    inline long double Evaluate(bool &done);
    bool Holding() const { return Held != nullptr; }

private:
    Entry *Held = nullptr;
    uint64_t Serial = 0;
};

// The ways of a held text that most points do not take, apart, so that the
// way they take stays short.
[[gnu::noinline]] void TakeText(const Entry &held);
[[gnu::noinline]] long double ReadAfterFailure();

inline long double HeldText::Evaluate(bool &done)
{
    const TEngineState &s = EngineState;
    const Entry *held = Held;
    // What Evaluate tests before it finds the entry, then the entry itself.
    done = held && !ActiveRecorder && TheStore().On && s.EvaluationDepth == 0 && held->Serial == Serial &&
           held->When.Hold();
    if (!done) {
        Held = nullptr;
        return 0;
    }
    if (!NlxInternal::SameText(held->Text, s.ExpressionText))
        TakeText(*held);
    if (!held->Compiled)
        return NlxInternal::ReadExpression();
    bool ran;
    const long double value = held->Code.Run(ran);
    if (!ran)
        return ReadAfterFailure();
    ++TheStore().Counts.Runs;
    return value;
}

} // namespace NlxCompiled
