#pragma once

// A hash of names under which a map keyed by std::string is searched with
// a std::string_view, without making a string of it first.

#include <cstddef>
#include <functional>
#include <string_view>

struct TransparentNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};
