#include "platform/Text.h"

#include <gtest/gtest.h>

TEST(Text, Windows1252RoundTripKeepsEveryByte)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(char(b));
    EXPECT_EQ(Text::toAnsi(Text::fromAnsi(all)), all);
}

TEST(Text, Windows1252MapsTheHighControlsAndLatin1)
{
    EXPECT_EQ(Text::fromAnsi(std::string("\x80\x99\xB2\xB3\xBD\xE9")), QStringLiteral("€™²³½é"));
    EXPECT_EQ(Text::toAnsi(QStringLiteral("€ é √")), std::string("\x80 \xE9 ?"));
}

TEST(Text, SplitLinesAcceptsEveryLineEnd)
{
    EXPECT_EQ(Text::splitLines(QStringLiteral("a\r\nb\nc\rd")),
              (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(Text::splitLines(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(Text::splitLines(QString()).isEmpty());
    EXPECT_EQ(Text::joinLinesCrLf({"a", "b"}), QStringLiteral("a\r\nb\r\n"));
}

TEST(Text, TrimmedTakesOnlyTheListedBlanks)
{
    EXPECT_EQ(Text::trimmed(u"\v x y\t ", u" \t"), QStringView(u"\v x y"));
    EXPECT_EQ(Text::trimmed(u"\f\v x\t", u" \t\v\f"), QStringView(u"x"));
    EXPECT_TRUE(Text::trimmed(u" \t ", u" \t").isEmpty());
    EXPECT_TRUE(Text::trimmed(u"", u" ").isEmpty());
}
