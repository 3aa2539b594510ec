// The graph's measured layouts rest on these faces: the same metrics on every machine.
#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

TEST(GraphFonts, ArialAndTimesResolveToLiberation)
{
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Times New Roman"))).family(), QStringLiteral("Liberation Serif"));
}
