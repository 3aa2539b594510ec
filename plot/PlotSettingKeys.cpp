// PlotSettingKeys: each kind's spelling in the settings file, its reading rules, and the font group's keys.
#include "plot/PlotSettingKeys.h"

#include "graph/GraphLimits.h"
#include "graph/GraphMemIniFile.h"
#include "graph/GraphTypes.h"

#include <QStringList>

#include <algorithm>

namespace {

// ---- Fonts -----------------------------------------------------------------

const struct
{
    char Letter;
    TFontStyle Style;
} FontStyleLetters[] = {{'B', fsBold}, {'I', fsItalic}, {'U', fsUnderline}, {'S', fsStrikeOut}};

QString StyleText(const TCanvasFont &font)
{
    QString text;
    for (const auto &[letter, style] : FontStyleLetters)
        if (font.Style.contains(style))
            text += QLatin1Char(letter);
    return text;
}

// The style text a missing key reads as.
const QString UnchangedStyle = QStringLiteral("T");

// "T" keeps the style; any other text holds the letters of the styles
// present, in any order (none: no style).
void SetStyleText(TCanvasFont &font, const QString &text)
{
    if (text == UnchangedStyle)
        return;
    font.Style = TFontStyles();
    for (const auto &[letter, style] : FontStyleLetters)
        if (text.contains(QLatin1Char(letter)))
            font.Style += style;
}

using FontKey = TSettingKeys<TCanvasFont>;
const TSettingTable<TCanvasFont> FontKeys = {
    FontKey::Text("Font_Name", &TCanvasFont::Name),
    // A size below one point would draw nothing readable.
    FontKey::Integer("Font_Size", &TCanvasFont::Size).In(1, GraphLimits::MaxFontSize),
    FontKey::Color("Font_Color", &TCanvasFont::Color),
    FontKey::Integer("Font_CharSet", &TCanvasFont::CharSet),
    FontKey::Text("Font_Style", StyleText, SetStyleText).WithDefault(UnchangedStyle),
};

// ---- Custom labels ---------------------------------------------------------

// The custom labels' keys after the row's key.
QString LabelCountKey(const QString &key)
{
    return key + QStringLiteral("Count");
}

QString LabelTextKey(const QString &key, int32_t n)
{
    return key + QStringLiteral("Legend") + QString::number(n);
}

QString LabelValueKey(const QString &key, int32_t n)
{
    return key + QStringLiteral("Value") + QString::number(n);
}

void WriteCustomLabels(TCustomGraphIniFile &file, const QString &section, const QString &key,
                       const std::vector<TCustomLabel> &labels)
{
    file.PutInt(section, LabelCountKey(key), int32_t(labels.size()));
    for (int32_t n = 0; n < int32_t(labels.size()); ++n) {
        file.PutText(section, LabelTextKey(key, n), labels[n].Text);
        file.PutReal(section, LabelValueKey(key, n), labels[n].Value);
    }
}

std::vector<TCustomLabel> ReadCustomLabels(TCustomGraphIniFile &file, const QString &section,
                                           const QString &key)
{
    // A label takes two keys: a count beyond the section's keys is a
    // hand-edited file, which must not keep the loading busy for ages.
    QStringList keys;
    file.ListKeys(section, keys);
    const int32_t count = std::min(file.GetInt(section, LabelCountKey(key), 0), int32_t(keys.size()));
    std::vector<TCustomLabel> labels;
    for (int32_t n = 0; n < count; ++n) {
        TCustomLabel label;
        label.Value = file.GetReal(section, LabelValueKey(key, n), 0);
        label.Text = file.GetText(section, LabelTextKey(key, n), QString());
        labels.push_back(label);
    }
    return labels;
}

// A hand-edited number beyond what the dialogs let a user choose comes to
// the nearer end of their range: the paint's sums of lengths and widths
// stay within 32 bits, and the plot paints.
int32_t HeldInteger(int32_t value, const std::optional<TSettingRange> &range)
{
    return range ? std::clamp(value, int32_t(range->Low), int32_t(range->High)) : value;
}

double HeldReal(double value, const std::optional<TSettingRange> &range)
{
    return range ? GraphLimits::Clamped(value, range->Low, range->High) : value;
}

} // namespace

void WriteFontSettings(TCustomGraphIniFile &file, const QString &section, const QString &prefix,
                       const TCanvasFont &font)
{
    WriteSettingKeys(file, section, prefix, font, FontKeys);
}

void ReadFontSettings(TCustomGraphIniFile &file, const QString &section, const QString &prefix,
                      TCanvasFont &font)
{
    ReadSettingKeys(file, section, prefix, font, FontKeys);
}

void WriteSettingValue(TCustomGraphIniFile &file, const QString &section, const QString &key,
                       TSettingKind kind, const TSettingValue &value)
{
    switch (kind) {
    case TSettingKind::Text:
        file.PutText(section, key, std::get<QString>(value));
        break;
    case TSettingKind::Integer:
    case TSettingKind::Color:
    case TSettingKind::Enumeration:
        file.PutInt(section, key, std::get<int32_t>(value));
        break;
    case TSettingKind::Real:
        file.PutReal(section, key, std::get<double>(value));
        break;
    case TSettingKind::Bound:
        file.PutReal(section, key, MissingValue);
        break;
    case TSettingKind::Flag:
        file.PutFlag(section, key, std::get<bool>(value));
        break;
    case TSettingKind::Font:
        WriteFontSettings(file, section, key, std::get<TCanvasFont>(value));
        break;
    case TSettingKind::CustomLabels:
        WriteCustomLabels(file, section, key, std::get<std::vector<TCustomLabel>>(value));
        break;
    }
}

TSettingValue ReadSettingValue(TCustomGraphIniFile &file, const QString &section, const QString &key,
                               TSettingKind kind, const TSettingValue &defaultValue,
                               const std::optional<TSettingRange> &range)
{
    switch (kind) {
    case TSettingKind::Text:
        return file.GetText(section, key, std::get<QString>(defaultValue));
    case TSettingKind::Integer:
        return HeldInteger(file.GetInt(section, key, std::get<int32_t>(defaultValue)), range);
    case TSettingKind::Color:
        return file.GetInt(section, key, std::get<int32_t>(defaultValue));
    case TSettingKind::Enumeration: {
        // An ordinal outside the enumeration (a hand-edited file) reads like
        // any other unreadable value.
        const int32_t value = file.GetInt(section, key, std::get<int32_t>(defaultValue));
        return value >= range->Low && value <= range->High ? TSettingValue(value) : defaultValue;
    }
    case TSettingKind::Real:
    case TSettingKind::Bound:
        return HeldReal(file.GetReal(section, key, std::get<double>(defaultValue)), range);
    case TSettingKind::Flag:
        return file.GetFlag(section, key, std::get<bool>(defaultValue));
    case TSettingKind::Font: {
        TCanvasFont font = std::get<TCanvasFont>(defaultValue);
        ReadFontSettings(file, section, key, font);
        return font;
    }
    case TSettingKind::CustomLabels:
        return ReadCustomLabels(file, section, key);
    }
    return defaultValue;
}
