/*
 * Maps key codes to names, shift states to names, and Qt keys to the same codes, using three
 * constant tables that are searched linearly. VirtualKeyName tries the named table first, then the
 * numeric-keypad and function-key ranges, and otherwise falls back to the code as one 8-bit
 * character. VirtualKeyOf checks keypad keys first when Qt reports the keypad modifier, so the
 * same Qt key can give either a keypad code or an ordinary one.
 */
#include "calculator/Vkeys.h"

#include <string>
#include <utility>

#include "platform/Text.h"

namespace {

struct TKeyName
{
    int Code;
    const char *Name;
};

// Codes 96 to 105 and 112 to 135 are absent because VirtualKeyName builds those names from their
// ranges.
const TKeyName KeyNames[] = {
    {1, "vk_LButton"},   {2, "vk_RButton"},    {3, "vk_Cancel"},   {4, "vk_MButton"},  {8, "vk_Back"},
    {9, "vk_Tab"},       {12, "vk_Clear"},     {13, "vk_Return"},  {16, "vk_Shift"},   {17, "vk_Control"},
    {18, "vk_Menu"},     {19, "vk_Pause"},     {20, "vk_Capital"}, {27, "vk_Escape"},  {32, "vk_Space"},
    {33, "vk_Prior"},    {34, "vk_Next"},      {35, "vk_End"},     {36, "vk_Home"},    {37, "vk_Left"},
    {38, "vk_Up"},       {39, "vk_Right"},     {40, "vk_Down"},    {41, "vk_Select"},  {42, "vk_Print"},
    {43, "vk_Execute"},  {44, "vk_SnapShot"},  {45, "vk_Insert"},  {46, "vk_Delete"},  {47, "vk_Help"},
    {106, "vk_Multiply"}, {107, "vk_vkAdd"},   {108, "vk_Separator"}, {109, "vk_Subtract"},
    {110, "vk_Decimal"}, {111, "vk_Divide"},   {144, "vk_NumLock"}, {145, "vk_Scroll"},
};

const std::pair<TShiftStateItem, const char *> ShiftNames[] = {
    {ssShift, " ssShift"}, {ssAlt, " ssAlt"},     {ssCtrl, " ssCtrl"},    {ssLeft, " ssLeft"},
    {ssRight, " ssRight"}, {ssMiddle, " ssMiddle"}, {ssDouble, " ssDouble"},
};

struct TQtKey
{
    int Key;
    int Code;
};

// Two Qt keys may share one code, as Tab and Backtab both give 9, so this table maps in one
// direction only.
const TQtKey QtKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},    {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},     {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},      {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},
    {Qt::Key_Home, 36},     {Qt::Key_Left, 37},     {Qt::Key_Up, 38},        {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},     {Qt::Key_Select, 41},   {Qt::Key_Printer, 42},   {Qt::Key_Execute, 43},
    {Qt::Key_Print, 44},    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},    {Qt::Key_Help, 47},
    {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
};

// Keys of the numeric keypad that have codes of their own.
const TQtKey KeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Comma, 108},
    {Qt::Key_Minus, 109},    {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
};

} // namespace

QString VirtualKeyName(int key)
{
    for (const TKeyName &entry : KeyNames)
        if (entry.Code == key)
            return QLatin1String(entry.Name);
    if (key >= 96 && key <= 105)
        return QStringLiteral("vk_NumPad") + QString::number(key - 96);
    if (key >= 112 && key <= 135)
        return QStringLiteral("vk_F") + QString::number(key - 111);
    // The code read as a character of the program's 8-bit character set.
    return Text::fromAnsi(std::string(1, static_cast<char>(key & 0xFF)));
}

QString ShiftStateName(TShiftState shift)
{
    QString name;
    for (const auto &[item, text] : ShiftNames)
        if (shift.contains(item))
            name += QLatin1String(text);
    return name;
}

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        // For example, keypad 7 gives 96 + 7 = 103.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 96 + (qtKey - Qt::Key_0);
        for (const TQtKey &entry : KeypadKeys)
            if (entry.Key == qtKey)
                return entry.Code;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the same codes as the characters
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    for (const TQtKey &entry : QtKeys)
        if (entry.Key == qtKey)
            return entry.Code;
    return 0;
}
