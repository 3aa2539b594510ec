#pragma once

// The user variables: one variable, and the engine's list of them with its
// name index.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/NameHash.h"

// One user variable created by "name=expression" or by the User Variables
// page.
struct UserVariable {
    std::string Name;       // case-sensitive, at most MaxNameLength characters
    int32_t ID = 0;         // unique while the variable exists; 1000 and up
    long double Value = 0;
};

// The engine's ordered list of user variables, newest first. Names are
// unique in it (Set changes the variable of a name it already holds), so a
// name index finds the first match of a name as a search from the newest
// would; loading tens of thousands of variables takes linear time.
class TUserVariables {
public:
    static constexpr std::size_t MaxNameLength = 20;
    static constexpr int32_t FirstID = 1000;

    // Changes the value of the variable named `name` (cut to MaxNameLength
    // characters), or adds it at the front. A new variable gets the ID
    // 1000 + the number of variables, or the highest ID + 1 when that one is
    // still taken after a deletion. `created` tells which happened.
    const UserVariable &Set(std::string_view name, long double value, bool &created);

    UserVariable *FindByName(std::string_view name);
    const UserVariable *FindByName(std::string_view name) const;
    UserVariable *FindByID(int32_t id);
    const UserVariable *FindByID(int32_t id) const;

    // The index in the list of the variable with this ID, or NotFound.
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);
    std::size_t IndexOfID(int32_t id) const;

    // Room for `count` variables, so that adding that many moves none: a
    // loaded file says how many it brings.
    void Reserve(std::size_t count);

    bool RemoveByID(int32_t id);
    void RemoveAt(std::size_t index);
    void Clear();

    std::size_t Count() const { return Items.size(); }
    // Read only: every change goes through Set or the removals, which count
    // it.
    const UserVariable &operator[](std::size_t index) const { return Items[Items.size() - 1 - index]; }

    // Grows with every change of the list (compiled texts hold on to it).
    uint64_t Version() const { return Changes; }

    // How many names the look-ups by name compared one by one or probed in
    // the index, since the list was made.
    uint64_t NamesCompared() const { return Compared; }

private:

    // Where a variable is held in Items, or NotFound.
    std::size_t PlaceOfName(std::string_view name) const;
    std::size_t PlaceOfID(int32_t id) const;
    void RebuildIndex();

    // Oldest first: the list's index 0 is the last item, so a new variable
    // is appended rather than inserted.
    std::vector<UserVariable> Items;
    // The place of each name in Items, and of each ID once a deletion has
    // moved a variable from the place its ID names.
    std::unordered_map<std::string, std::size_t, TransparentNameHash, std::equal_to<>> NamePlaces;
    std::unordered_map<int32_t, std::size_t> IDPlaces;
    bool PlacesByID = false;
    int32_t HighestID = FirstID;
    uint64_t Changes = 0;
    mutable uint64_t Compared = 0;
};
