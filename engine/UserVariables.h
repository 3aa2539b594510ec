#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One user variable created by "name=expression" or by the User Variables
// page.
struct UserVariable {
    std::string Name;       // case-sensitive, at most MaxNameLength characters
    int32_t ID = 0;         // unique while the variable exists; 1000 and up
    long double Value = 0;
};

// The engine's ordered list of user variables, newest first.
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

    bool RemoveByID(int32_t id);
    void RemoveAt(std::size_t index);
    void Clear()
    {
        Items.clear();
        ++Changes;
    }

    std::size_t Count() const { return Items.size(); }
    // Read only: every change goes through Set or the removals, which count
    // it.
    const UserVariable &operator[](std::size_t index) const { return Items[index]; }

    // Grows with every change of the list (compiled texts hold on to it).
    uint64_t Version() const { return Changes; }

private:
    std::vector<UserVariable> Items; // index 0 is the newest
    uint64_t Changes = 0;
};
