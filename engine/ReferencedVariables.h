#pragma once

// The variables one calculation read or assigned, for the tape line.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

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
    // A user variable's name is cut to 20 characters; a predefined one has
    // one letter.
    static constexpr std::size_t MaxNameLength = 20;

    void Append(std::string_view name, long double value)
    {
        if (Total < Listed) {
            Entry &entry = Entries[Total];
            entry.Length = static_cast<uint8_t>(name.size() < MaxNameLength ? name.size() : MaxNameLength);
            std::memcpy(entry.Name, name.data(), entry.Length);
            entry.Value = value;
        }
        ++Total;
    }

    // How many were recorded, kept or not.
    std::size_t Count() const { return Total; }
    // How many are kept: the first ones, up to Listed.
    std::size_t Kept() const { return Total < Listed ? Total : Listed; }
    // The i-th of the kept ones.
    std::string_view Name(std::size_t i) const { return {Entries[i].Name, Entries[i].Length}; }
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
        char Name[MaxNameLength];
        uint8_t Length;
        long double Value;
    };
    Entry Entries[Listed] = {};
    std::size_t Total = 0;
};
