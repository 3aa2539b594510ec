/*
 * Checks how Qt keys map to virtual-key codes and how codes and shift states are turned into
 * names. The history lists compare these names joined as a single string.
 */
#include <gtest/gtest.h>

#include "calculator/Vkeys.h"

TEST(Vkeys, VirtualKeyNamesByCode)
{
    const struct
    {
        int code;
        const char *name;
    } cases[] = {
        {1, "vk_LButton"}, {8, "vk_Back"},      {13, "vk_Return"},   {27, "vk_Escape"},  {33, "vk_Prior"},
        {44, "vk_SnapShot"}, {46, "vk_Delete"}, {47, "vk_Help"},     {96, "vk_NumPad0"}, {105, "vk_NumPad9"},
        {107, "vk_vkAdd"}, {111, "vk_Divide"},  {112, "vk_F1"},      {135, "vk_F24"},    {144, "vk_NumLock"},
        {145, "vk_Scroll"},
        // Codes without a name of their own are the character itself.
        {65, "A"},         {48, "0"},           {5, "\x05"},         {136, "\xCB\x86"},
    };
    // Named codes give their vk_ name, and any other code gives the code as a character, so a code
    // above 127 yields a multi-byte UTF-8 string.
    for (const auto &c : cases)
        EXPECT_EQ(VirtualKeyName(c.code), QString::fromUtf8(c.name)) << c.code;
}

TEST(Vkeys, ShiftStateNamesInTheirFixedOrder)
{
    // Each flag adds a leading space and its name, in a fixed order rather than the order given:
    // Shift before Ctrl, Left and Double, and Alt before Right and Middle.
    EXPECT_EQ(ShiftStateName({}), QString());
    EXPECT_EQ(ShiftStateName({ssShift}), QStringLiteral(" ssShift"));
    EXPECT_EQ(ShiftStateName({ssDouble, ssCtrl, ssShift, ssLeft}), QStringLiteral(" ssShift ssCtrl ssLeft ssDouble"));
    EXPECT_EQ(ShiftStateName({ssAlt, ssRight, ssMiddle}), QStringLiteral(" ssAlt ssRight ssMiddle"));
}

TEST(Vkeys, QtKeysMapToVirtualKeys)
{
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Delete, Qt::NoModifier), 46);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Delete, Qt::KeypadModifier), 46);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_5, Qt::NoModifier), '5');
    // The keypad modifier turns digit and plus keys into numpad codes, while Delete gives 46
    // either way and a shifted letter gives its upper-case code.
    EXPECT_EQ(VirtualKeyOf(Qt::Key_5, Qt::KeypadModifier), 101);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Plus, Qt::KeypadModifier), 107);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Q, Qt::ShiftModifier), 'Q');
    EXPECT_EQ(VirtualKeyOf(Qt::Key_F12, Qt::NoModifier), 123);
    EXPECT_EQ(VirtualKeyOf(Qt::Key_Print, Qt::NoModifier), 44);
    // The history lists compare the whole name: Delete alone, and only then.
    EXPECT_EQ(VirtualKeyName(VirtualKeyOf(Qt::Key_Delete, Qt::NoModifier)) +
                  ShiftStateName(ShiftStateOf(Qt::NoModifier, Qt::NoButton)),
              QStringLiteral("vk_Delete"));
    // ShiftStateOf folds the pressed mouse button into the state, so Shift with the left button
    // appends two names.
    EXPECT_EQ(VirtualKeyName(VirtualKeyOf(Qt::Key_Delete, Qt::ShiftModifier)) +
                  ShiftStateName(ShiftStateOf(Qt::ShiftModifier, Qt::LeftButton)),
              QStringLiteral("vk_Delete ssShift ssLeft"));
}
