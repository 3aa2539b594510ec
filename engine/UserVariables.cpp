#include "engine/UserVariables.h"

#include <algorithm>

const UserVariable &TUserVariables::Set(std::string_view name, long double value, bool &created)
{
    name = name.substr(0, MaxNameLength);
    ++Changes;
    if (UserVariable *found = FindByName(name)) {
        found->Value = value;
        created = false;
        return *found;
    }
    int32_t id = FirstID + static_cast<int32_t>(Items.size());
    if (FindByID(id)) {
        int32_t highest = FirstID;
        for (const UserVariable &v : Items)
            highest = std::max(highest, v.ID);
        id = highest + 1;
    }
    Items.insert(Items.begin(), UserVariable{std::string(name), id, value});
    created = true;
    return Items.front();
}

UserVariable *TUserVariables::FindByName(std::string_view name)
{
    for (UserVariable &v : Items)
        if (v.Name == name)
            return &v;
    return nullptr;
}

const UserVariable *TUserVariables::FindByName(std::string_view name) const
{
    return const_cast<TUserVariables *>(this)->FindByName(name);
}

UserVariable *TUserVariables::FindByID(int32_t id)
{
    for (UserVariable &v : Items)
        if (v.ID == id)
            return &v;
    return nullptr;
}

const UserVariable *TUserVariables::FindByID(int32_t id) const
{
    return const_cast<TUserVariables *>(this)->FindByID(id);
}

bool TUserVariables::RemoveByID(int32_t id)
{
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].ID == id) {
            RemoveAt(i);
            return true;
        }
    return false;
}

void TUserVariables::RemoveAt(std::size_t index)
{
    ++Changes;
    if (index < Items.size())
        Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
}
