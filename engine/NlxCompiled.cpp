// When the compiled form of a text is made, kept, used and thrown away.

#include "engine/NlxCompiled.h"

#include <string>

#include "engine/NlxCompiledInternal.h"
#include "engine/NlxCompiledProgram.h"
#include "engine/NlxMainInternal.h"

namespace NlxCompiled {

// Chooses, for each evaluation of a non-empty text, between running a kept compiled form, reading
// the text plainly, and reading it while recording a form. Evaluate looks the text up among the
// Store's few entries. A text not found but read once with success before (its fingerprint among
// Seen) goes to RecordedRead, which keeps either the checked form or the finding that the text is
// always read. Entries and fingerprints are replaced in turn, and HeldText and the counters share
// the same single Store.
Conditions Conditions::Current()
{
    const TEngineState &s = EngineState;
    Conditions c;
    c.NumberBase = s.CalcSettings.NumberBase;
    c.AngleUnit = s.CalcSettings.AngleUnit;
    c.ArgumentDepth = s.CalcSettings.ArgumentDepth;
    c.Variables = s.UserVariables.Version();
    c.Functions = s.UserFunctions.Version();
    c.Digits = s.CalcSettings.DigitSet.Version();
    return c;
}

Store TheStoreObject;

namespace {

Entry *FindEntry(Store &store, const std::string &text)
{
    // Point by point it is the entry of the point before.
    Entry &last = store.Entries[store.LastFound];
    if (NlxInternal::SameText(last.Text, text))
        return &last;
    for (std::size_t i = 0; i < EntryCount; ++i) {
        Entry &entry = store.Entries[i];
        if (NlxInternal::SameText(entry.Text, text)) {
            store.LastFound = i;
            return &entry;
        }
    }
    return nullptr;
}

bool WasSeen(const Store &store, const std::string &text)
{
    // Two texts with the same length and the same first and last eight characters count as one
    // here.
    const Fingerprint f = Fingerprint::Of(text);
    for (const Fingerprint &seen : store.Seen)
        if (seen == f)
            return true;
    return false;
}

void RememberSeen(Store &store, const std::string &text)
{
    store.Seen[store.NextSeen] = Fingerprint::Of(text);
    // With SeenCount 4, the fifth text remembered overwrites the first.
    store.NextSeen = (store.NextSeen + 1) % SeenCount;
}

Entry &NewEntry(Store &store)
{
    // Whatever entry sits in the next slot is overwritten, even one used at the last point.
    Entry &entry = store.Entries[store.NextEntry];
    store.NextEntry = (store.NextEntry + 1) % EntryCount;
    return entry;
}

// Reads the text while recording it; keeps what the recording gives.
long double RecordedRead(Store &store, Entry *stale)
{
    TEngineState &s = EngineState;
    // Taken before the read, so that Hold afterwards detects a read that changed its own
    // conditions.
    const Conditions before = Conditions::Current();
    const std::size_t referencedBefore = s.ReferencedVariables.Count();
    Recorder recorder;
    ActiveRecorder = &recorder;
    const long double value = NlxInternal::ReadExpression();
    // Cleared before the error test, so a failing read leaves no recorder active for later
    // evaluations.
    ActiveRecorder = nullptr;
    // A failing read records nothing in the store.
    if (s.CalcErrorState.ErrorFlag)
        return value;

    // Only a text that is never compiled can change what decides how it
    // reads (an assignment to a user variable).
    const bool unchanged = before.Hold();
    Program program;
    const bool compiled = unchanged && recorder.Finish(program);
    const bool checked = compiled && program.MatchesRead(value, referencedBefore);
    if (compiled && !checked)
        ++store.Counts.Mismatches;
    if (!checked && !recorder.RefusedForGood()) {
        // Met the window's pumping by chance: the next read is recorded
        // again.
        if (!stale)
            RememberSeen(store, s.ExpressionText);
        return value;
    }
    // A refused text also gets an entry, with Compiled false, so that later reads under the same
    // conditions skip recording.
    Entry &entry = stale ? *stale : NewEntry(store);
    entry.Text = s.ExpressionText;
    // When the read changed its conditions, the entry is stamped with the state after the read.
    entry.When = unchanged ? before : Conditions::Current();
    entry.Compiled = checked;
    entry.Code = checked ? std::move(program) : Program();
    // A fresh serial lets a HeldText holding this slot see that its content changed.
    entry.Serial = ++store.LastSerial;
    ++(checked ? store.Counts.Compiled : store.Counts.Refused);
    return value;
}

} // namespace

long double Evaluate()
{
    TEngineState &s = EngineState;
    Store &store = TheStore();
    if (ActiveRecorder) {
        // The read being recorded let the window evaluate a text of its own.
        RefuseRecording(false);
        // The refusal is not lasting, so the outer text may be recorded on a later read.
        return NlxInternal::ReadExpression();
    }
    // Nested evaluations, with EvaluationDepth not 0, are always read and never looked up.
    if (!store.On || s.EvaluationDepth != 0)
        return NlxInternal::ReadExpression();

    Entry *entry = FindEntry(store, s.ExpressionText);
    if (entry && entry->When.Hold()) {
        if (!entry->Compiled)
            return NlxInternal::ReadExpression();
        bool ran;
        const long double value = entry->Code.Run(ran);
        if (ran) {
            ++store.Counts.Runs;
            return value;
        }
        ++store.Counts.Fallbacks;
        return NlxInternal::ReadExpression();
    }
    // A stale entry is recorded again at once, without first being seen.
    if (entry || WasSeen(store, s.ExpressionText))
        return RecordedRead(store, entry);

    const long double value = NlxInternal::ReadExpression();
    if (!s.CalcErrorState.ErrorFlag)
        RememberSeen(store, s.ExpressionText);
    return value;
}

bool HeldText::Find(const std::string &text)
{
    Store &store = TheStore();
    Held = FindEntry(store, text);
    // 0 stands for nothing held; any kept entry's serial is at least 1, since LastSerial is
    // incremented before use.
    Serial = Held ? Held->Serial : 0;
    return Held != nullptr;
}

void TakeText(const Entry &held)
{
    EngineState.ExpressionText = held.Text;
}

long double ReadAfterFailure()
{
    ++TheStore().Counts.Fallbacks;
    return NlxInternal::ReadExpression();
}

void Reset()
{
    Store &store = TheStore();
    for (Entry &entry : store.Entries)
        entry = Entry();
    store.Seen.fill(Fingerprint());
    store.NextEntry = 0;
    store.LastFound = 0;
    store.NextSeen = 0;
    store.On = true;
    store.Counts = Statistics();
    // Pieces' forms are dropped together with the texts' forms.
    ForgetPieces();
}

void SetEnabled(bool enabled)
{
    TheStore().On = enabled;
}

bool Enabled()
{
    return TheStore().On;
}

const Statistics &CurrentStatistics()
{
    return TheStore().Counts;
}

Statistics &Counts()
{
    return TheStore().Counts;
}

uint64_t NewNamesNumber()
{
    // LastNames survives Reset, so the numbers given out start at 1 and keep rising through the
    // run.
    return ++TheStore().LastNames;
}

} // namespace NlxCompiled
