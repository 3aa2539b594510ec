#pragma once

// The variables one calculation read or assigned, for the tape line.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A variable's name as the referenced variables keep it: a user variable's
// name is cut to 20 characters, a predefined one has one letter.
struct TReferencedName {
    static constexpr std::size_t MaxLength = 20;
    char Text[MaxLength] = {};
    uint8_t Length = 0;

    TReferencedName() = default;
    explicit TReferencedName(std::string_view name)
        : Length(static_cast<uint8_t>(name.size() < MaxLength ? name.size() : MaxLength))
    {
        std::memcpy(Text, name.data(), Length);
    }
    std::string_view View() const { return {Text, Length}; }
};

// The names with their values in the order the calculation met them. The
// tape line lists them only while fewer than Listed were recorded, so only
// the first Listed are kept; the count goes on. A calculation that reads a
// variable millions of times (an integral that does not converge) keeps
// its memory however long it runs.
class TReferencedVariables {
public:
    // The tape line lists the variables of a calculation that recorded
    // fewer than this many.
    static constexpr std::size_t Listed = 10;

    void Append(std::string_view name, long double value) { Append(TReferencedName(name), value); }
    // A name made once, as the compiled form keeps it: copied whole.
    void Append(const TReferencedName &name, long double value)
    {
        if (Total < Listed) {
            Entry &entry = Entries[Total];
            entry.Name = name;
            entry.Value = value;
            Written = 0;
        }
        ++Total;
    }

    // All that one calculation appends, the names given once with a number
    // that tells them apart from every other list of names: when the last
    // list appended from empty was the same one, its names still stand in
    // their places and only the values are written.
    void AppendAll(uint64_t names, const TReferencedName *name, const long double *const *value, std::size_t count)
    {
        const std::size_t kept = count < Listed ? count : Listed;
        if (Total == 0 && Written == names) {
            for (std::size_t i = 0; i < kept; ++i)
                Entries[i].Value = *value[i];
            Total = count;
            return;
        }
        const bool fromEmpty = Total == 0;
        for (std::size_t i = 0; i < count; ++i)
            Append(name[i], *value[i]);
        if (fromEmpty)
            Written = names;
    }

    // How many were recorded, kept or not.
    std::size_t Count() const { return Total; }
    // How many are kept: the first ones, up to Listed.
    std::size_t Kept() const { return Total < Listed ? Total : Listed; }
    // The i-th of the kept ones.
    std::string_view Name(std::size_t i) const { return Entries[i].Name.View(); }
    long double Value(std::size_t i) const { return Entries[i].Value; }

    void Clear() { Total = 0; }
    // Forgets what was recorded after the first `count` (a count taken
    // earlier in the same calculation).
    void CutTo(std::size_t count)
    {
        if (count < Total)
            Total = count;
    }

private:
    struct Entry {
        TReferencedName Name;
        long double Value = 0;
    };
    Entry Entries[Listed];
    std::size_t Total = 0;
    // The number of the list of names that AppendAll wrote from empty and
    // that stands in Entries since; 0 after any other Append.
    uint64_t Written = 0;
};
