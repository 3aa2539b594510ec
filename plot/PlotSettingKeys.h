// PlotSettingKeys: the settings-file keys of a plot's property object as one table, which writing and reading both walk.
#pragma once

#include "graph/GraphAxes.h"
#include "platform/Canvas.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

class TCustomGraphIniFile;

// How a key's value is spelled in the file, and what reading makes of it.
// A key that is missing or unreadable reads as its default: the property's
// current value unless the row names another.
enum class TSettingKind : uint8_t {
    Text,
    // Decimal; a value beyond the row's range comes to its nearer end.
    Integer,
    // The signed 32-bit value: system colours are the negative numbers they are.
    Color,
    // The ordinal; one outside 0 to the row's last keeps the current value.
    Enumeration,
    // The general float text; a value beyond the row's range comes to its
    // nearer end.
    Real,
    // An axis bound: always written as MissingValue, so that a stored plot
    // takes both bounds from its data again; read as a Real.
    Bound,
    // "1" or "0"; any integer but 0 reads as true.
    Flag,
    // The font group of five keys, the row's key their prefix.
    Font,
    // The row's key + "Count", then for each label n (from 0) the key +
    // "Legend" n with its text and the key + "Value" n with its value; none
    // when the count is missing.
    CustomLabels,
};

using TSettingValue = std::variant<QString, int32_t, double, bool, TCanvasFont, std::vector<TCustomLabel>>;

// The values a read Integer, Real or Bound is held to; an Enumeration's
// ordinals.
struct TSettingRange
{
    double Low;
    double High;
};

// One row of a property object's table: the key (after the prefix the
// table is walked with), its kind, and the property it carries.
template <typename Owner>
struct TSettingKey
{
    const char *Key;
    TSettingKind Kind;
    std::function<TSettingValue(const Owner &)> Get;
    std::function<void(Owner &, const TSettingValue &)> Set;
    std::optional<TSettingRange> Range;
    // The value read when the key is missing or unreadable; none: the
    // property's current value.
    std::optional<TSettingValue> ReadDefault;

    TSettingKey In(double low, double high) const
    {
        TSettingKey key = *this;
        key.Range = TSettingRange{low, high};
        return key;
    }
    TSettingKey WithDefault(TSettingValue value) const
    {
        TSettingKey key = *this;
        key.ReadDefault = std::move(value);
        return key;
    }
};

template <typename Owner>
using TSettingTable = std::vector<TSettingKey<Owner>>;

// The rows of a table over Owner, one builder per kind. A property is a
// getter and a setter (member functions of Owner, or callables taking the
// owner) or, for a plain structure, one field.
template <typename Owner>
class TSettingKeys
{
    template <typename Get>
    using Result = std::remove_cvref_t<std::invoke_result_t<Get, const Owner &>>;

public:
    using Key = TSettingKey<Owner>;

    template <typename Get, typename Set>
    static Key Text(const char *key, Get get, Set set)
    {
        return Row<QString>(key, TSettingKind::Text, get, set);
    }
    static Key Text(const char *key, QString Owner::*field) { return Text(key, field, Assign(field)); }

    template <typename Get, typename Set>
    static Key Integer(const char *key, Get get, Set set)
    {
        return Row<int32_t>(key, TSettingKind::Integer, get, set);
    }
    static Key Integer(const char *key, int32_t Owner::*field) { return Integer(key, field, Assign(field)); }

    template <typename Get, typename Set>
    static Key Color(const char *key, Get get, Set set)
    {
        return Row<int32_t>(key, TSettingKind::Color, get, set);
    }
    static Key Color(const char *key, TColor Owner::*field) { return Color(key, field, Assign(field)); }

    template <typename Get, typename Set>
    static Key Enumeration(const char *key, Get get, Set set, Result<Get> last)
    {
        return Row<int32_t>(key, TSettingKind::Enumeration, get, set).In(0, double(last));
    }

    template <typename Get, typename Set>
    static Key Real(const char *key, Get get, Set set)
    {
        return Row<double>(key, TSettingKind::Real, get, set);
    }

    template <typename Get, typename Set>
    static Key Bound(const char *key, Get get, Set set)
    {
        return Row<double>(key, TSettingKind::Bound, get, set);
    }

    template <typename Get, typename Set>
    static Key Flag(const char *key, Get get, Set set)
    {
        return Row<bool>(key, TSettingKind::Flag, get, set);
    }

    template <typename Get, typename Set>
    static Key Font(const char *key, Get get, Set set)
    {
        return Row<TCanvasFont>(key, TSettingKind::Font, get, set);
    }

    template <typename Get, typename Set>
    static Key CustomLabels(const char *key, Get get, Set set)
    {
        return Row<std::vector<TCustomLabel>>(key, TSettingKind::CustomLabels, get, set);
    }

private:
    // Stored is the value's type in TSettingValue; the property's own type
    // (an enumeration's, say) converts to and from it.
    template <typename Stored, typename Get, typename Set>
    static Key Row(const char *key, TSettingKind kind, Get get, Set set)
    {
        return Key{key,
                   kind,
                   [get](const Owner &owner) -> TSettingValue { return Stored(std::invoke(get, owner)); },
                   [set](Owner &owner, const TSettingValue &value) {
                       std::invoke(set, owner, static_cast<Result<Get>>(std::get<Stored>(value)));
                   },
                   std::nullopt,
                   std::nullopt};
    }

    template <typename T>
    static auto Assign(T Owner::*field)
    {
        return [field](Owner &owner, const T &value) { owner.*field = value; };
    }
};

// One key's value: written, or read with its default and range.
void WriteSettingValue(TCustomGraphIniFile &file, const QString &section, const QString &key,
                       TSettingKind kind, const TSettingValue &value);
TSettingValue ReadSettingValue(TCustomGraphIniFile &file, const QString &section, const QString &key,
                               TSettingKind kind, const TSettingValue &defaultValue,
                               const std::optional<TSettingRange> &range);

// One font as the five keys prefix + "Font_Name", "Font_Size",
// "Font_Color", "Font_CharSet" and "Font_Style" ("B", "I", "U", "S" for the
// styles present): a Font row's group.
void WriteFontSettings(TCustomGraphIniFile &file, const QString &section, const QString &prefix,
                       const TCanvasFont &font);
// A missing key keeps the font's value; a style text of "T" (the missing
// key's default) keeps the style.
void ReadFontSettings(TCustomGraphIniFile &file, const QString &section, const QString &prefix,
                      TCanvasFont &font);

// Every row of the table in its order, each key the prefix followed by the
// row's key. Reading passes every value to its setter, the current one
// included.
template <typename Owner>
void WriteSettingKeys(TCustomGraphIniFile &file, const QString &section, const QString &prefix,
                      const Owner &owner, const TSettingTable<Owner> &table)
{
    for (const TSettingKey<Owner> &row : table)
        WriteSettingValue(file, section, prefix + QLatin1String(row.Key), row.Kind, row.Get(owner));
}

template <typename Owner>
void ReadSettingKeys(TCustomGraphIniFile &file, const QString &section, const QString &prefix, Owner &owner,
                     const TSettingTable<Owner> &table)
{
    for (const TSettingKey<Owner> &row : table)
        row.Set(owner, ReadSettingValue(file, section, prefix + QLatin1String(row.Key), row.Kind,
                                        row.ReadDefault ? *row.ReadDefault : row.Get(owner), row.Range));
}
