// The windows' font, and the fonts the GUI tests run with.
#include "platform/WindowFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// A control that chooses no font of its own shows the windows' font, found
// as itself among the installed fonts rather than stood in for by another.
TEST(WindowFont, AControlWithoutAFontOfItsOwnShowsLiberationSansAtNinePoints)
{
    QWidget window;
    QLabel label(QStringLiteral("X=n/a"), &window);
    const QFontInfo shown(label.font());
    EXPECT_EQ(shown.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(shown.pointSize(), 9);
}

// The GUI tests see the fonts of a fresh machine set up by scripts/deps.sh,
// and none that a developer's machine has besides (CTest points fontconfig
// at tests/fonts.conf; a fontconfig file that fails to load would bring all
// of the machine's fonts back).
TEST(TestFonts, OnlyTheFontPackagesOfTheProjectAreSeen)
{
    const QSet<QString> packaged{
        // fonts-liberation2
        QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"),
        // fonts-urw-base35
        QStringLiteral("C059"), QStringLiteral("D050000L"), QStringLiteral("Nimbus Mono PS"),
        QStringLiteral("Nimbus Roman"), QStringLiteral("Nimbus Sans"), QStringLiteral("Nimbus Sans Narrow"),
        QStringLiteral("P052"), QStringLiteral("Standard Symbols PS"), QStringLiteral("URW Bookman"),
        QStringLiteral("URW Gothic"), QStringLiteral("Z003"),
        // the generic names Qt lists besides
        QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace")};
    const QStringList families = QFontDatabase::families();
    EXPECT_FALSE(families.isEmpty());
    for (QString family : families) {
        // Qt names the maker of a family that two makers offer.
        family.remove(QRegularExpression(QStringLiteral(" \\[[^]]*\\]$")));
        EXPECT_TRUE(packaged.contains(family)) << family.toStdString();
    }
}
