/*
 * Keeps the user variables in a vector held oldest first and answers look-ups by name and by ID.
 * Set changes a value or appends a variable, and keeps the name map in step as it goes. Removals
 * and Clear erase from the vector and then rebuild both maps from scratch. The ID map is filled
 * only once some variable's ID no longer equals FirstID plus its place, so until then a look-up by
 * ID is plain arithmetic.
 */
#include "engine/UserVariables.h"

#include <algorithm>

namespace {

// Up to this many variables a look-up compares the names one by one, which
// is cheaper than hashing the name.
constexpr std::size_t ScannedCount = 8;

} // namespace

const UserVariable &TUserVariables::Set(std::string_view name, long double value, bool &created)
{
    name = name.substr(0, MaxNameLength);
    // Counted before the look-up, so Version moves even when Set only changes a value.
    ++Changes;
    if (UserVariable *found = FindByName(name)) {
        found->Value = value;
        created = false;
        return *found;
    }
    // Example: after deleting ID 1002 from 1000..1003, three items remain and the candidate 1003
    // is still taken, so the new variable gets HighestID + 1 = 1004.
    int32_t id = FirstID + static_cast<int32_t>(Items.size());
    if (PlaceOfID(id) != NotFound)
        id = HighestID + 1;
    const std::size_t place = Items.size();
    Items.push_back(UserVariable{std::string(name), id, value});
    NamePlaces.emplace(Items.back().Name, place);
    // While PlacesByID is false, the fallback never fires: the candidate's likely place equals
    // Items.size(), which holds nothing. The new ID then matches FirstID + place and needs no
    // entry.
    if (PlacesByID)
        IDPlaces.emplace(id, place);
    HighestID = std::max(HighestID, id);
    created = true;
    return Items.back();
}

std::size_t TUserVariables::PlaceOfName(std::string_view name) const
{
    // Small lists are scanned from the newest place down; each comparison counts in Compared,
    // while a hash look-up counts as one.
    if (Items.size() <= ScannedCount) {
        for (std::size_t place = Items.size(); place-- > 0;) {
            ++Compared;
            if (Items[place].Name == name)
                return place;
        }
        return NotFound;
    }
    ++Compared;
    const auto found = NamePlaces.find(name);
    return found == NamePlaces.end() ? NotFound : found->second;
}

std::size_t TUserVariables::PlaceOfID(int32_t id) const
{
    // Without deletions a variable's ID is FirstID + its place.
    const std::size_t likely = static_cast<std::size_t>(static_cast<int64_t>(id) - FirstID);
    if (likely < Items.size() && Items[likely].ID == id)
        return likely;
    if (!PlacesByID)
        return NotFound;
    const auto found = IDPlaces.find(id);
    return found == IDPlaces.end() ? NotFound : found->second;
}

UserVariable *TUserVariables::FindByName(std::string_view name)
{
    const std::size_t place = PlaceOfName(name);
    return place == NotFound ? nullptr : &Items[place];
}

const UserVariable *TUserVariables::FindByName(std::string_view name) const
{
    const std::size_t place = PlaceOfName(name);
    return place == NotFound ? nullptr : &Items[place];
}

UserVariable *TUserVariables::FindByID(int32_t id)
{
    const std::size_t place = PlaceOfID(id);
    return place == NotFound ? nullptr : &Items[place];
}

const UserVariable *TUserVariables::FindByID(int32_t id) const
{
    const std::size_t place = PlaceOfID(id);
    return place == NotFound ? nullptr : &Items[place];
}

std::size_t TUserVariables::IndexOfID(int32_t id) const
{
    const std::size_t place = PlaceOfID(id);
    // Turns a place into a list index, which counts newest first: place 0 of 5 items is index 4.
    return place == NotFound ? NotFound : Items.size() - 1 - place;
}

bool TUserVariables::RemoveByID(int32_t id)
{
    const std::size_t place = PlaceOfID(id);
    if (place == NotFound)
        return false;
    // RemoveAt takes a list index and converts it back to the place.
    RemoveAt(Items.size() - 1 - place);
    return true;
}

void TUserVariables::RemoveAt(std::size_t index)
{
    // Counted even when the index is out of range and nothing is removed.
    ++Changes;
    if (index >= Items.size())
        return;
    // The erase shifts later items down, so their places and IDs no longer agree and every map
    // entry past it is stale.
    Items.erase(Items.end() - 1 - static_cast<std::ptrdiff_t>(index));
    RebuildIndex();
}

void TUserVariables::Reserve(std::size_t count)
{
    Items.reserve(count);
    NamePlaces.reserve(count);
}

void TUserVariables::Clear()
{
    Items.clear();
    // Resets HighestID to FirstID, so the next Set on the empty list gets ID 1000.
    RebuildIndex();
    ++Changes;
}

void TUserVariables::RebuildIndex()
{
    NamePlaces.clear();
    IDPlaces.clear();
    HighestID = FirstID;
    PlacesByID = false;
    for (std::size_t place = 0; place < Items.size(); ++place) {
        NamePlaces.emplace(Items[place].Name, place);
        HighestID = std::max(HighestID, Items[place].ID);
        // One variable whose ID differs from FirstID + its place is enough to switch look-ups by
        // ID over to the map.
        PlacesByID |= Items[place].ID != FirstID + static_cast<int32_t>(place);
    }
    if (PlacesByID)
        for (std::size_t place = 0; place < Items.size(); ++place)
            IDPlaces.emplace(Items[place].ID, place);
}
