/*
 * Tests for FileFilter: splitting a description|pattern string into pairs, matching names against
 * patterns regardless of letter case, finding the first 1-based filter a name matches, and
 * building Qt name-filter strings.
 */
#include "platform/FileFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilter, ParsesDescriptionPatternPairs)
{
    // Spaces around each part and after ';' are trimmed, and a final description without a pattern
    // part is dropped.
    const auto items = FileFilter::Parse(
        "BMP Image Files | *.bmp|Data (*.txt;*.dat)|*.txt; *.DAT|Dangling description");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].description, QStringLiteral("BMP Image Files"));
    EXPECT_EQ(items[0].patterns, QStringList{"*.bmp"});
    EXPECT_EQ(items[1].patterns, (QStringList{"*.txt", "*.DAT"}));
    EXPECT_TRUE(FileFilter::Parse("").isEmpty());
    // An empty pattern part drops its pair as well.
    EXPECT_TRUE(FileFilter::Parse("Nothing|").isEmpty());
}

TEST(FileFilter, MatchesWithoutRegardToLetterCase)
{
    struct Case
    {
        const char *name;
        QStringList patterns;
        bool matches;
    };
    // A pattern must match the whole name, so tape.txt.bak fails *.TXT; *.* matches a name without
    // a dot too.
    const Case cases[] = {
        {"Nolix.fnc", {"*.FNC"}, true},      {"NOLIX.FNC", {"*.fnc"}, true},
        {"tape.txt", {"*.dat", "*.TXT"}, true}, {"tape.txt.bak", {"*.TXT"}, false},
        {"README", {"*.*"}, true},           {"a.b", {"*.*"}, true},
        {"abc.txt", {"a?c.*"}, true},        {"abc.txt", {"*.dat"}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileFilter::Matches(QString::fromLatin1(c.name), c.patterns), c.matches) << c.name;
}

TEST(FileFilter, TheIndexOfTheFirstFilterANameMatches)
{
    const QString images = QStringLiteral("BMP files (*.BMP)|*.BMP|WMF files (*.WMF)|*.WMF|EMF files (*.EMF)|*.EMF");
    struct Case
    {
        const char *name;
        int index;
    };
    // 0 means no filter matches; only the end of the name counts, so x.bmp.emf is EMF (3) and
    // shade.emf.png matches none.
    const Case cases[] = {{"a.bmp", 1}, {"shade.Wmf", 2}, {"shade.EMF", 3}, {"shade.emf.png", 0},
                          {"shade", 0}, {"emf", 0},       {"x.bmp.emf", 3}};
    for (const Case &c : cases)
        EXPECT_EQ(FileFilter::IndexMatching(images, QString::fromLatin1(c.name)), c.index) << c.name;
    // The first match counts, and a filter without patterns is not counted.
    EXPECT_EQ(FileFilter::IndexMatching(QStringLiteral("Text|*.txt|Any|*.*"), QStringLiteral("a.txt")), 1);
    EXPECT_EQ(FileFilter::IndexMatching(QStringLiteral("Text|*.txt|Any|*.*"), QStringLiteral("a.dat")), 2);
    EXPECT_EQ(FileFilter::IndexMatching(QStringLiteral("Nothing||Text|*.txt"), QStringLiteral("a.txt")), 1);
}

TEST(FileFilter, QtFiltersNameEachPatternOnce)
{
    // A description that already shows its patterns is kept, a bare one gets them in parentheses
    // with spaces instead of ';', and *.* becomes *. A description that shows other patterns gets
    // the real ones added after it.
    EXPECT_EQ(FileFilter::QtNameFilters(FileFilter::Parse(
                  "Text files (*.TXT)|*.TXT|Any ASCII files (*.*)|*.*|Windows Bitmap|*.BMP|"
                  "Data (*.txt;*.dat)|*.txt;*.dat|Other (*.x)|*.y")),
              (QStringList{"Text files (*.TXT)", "Any ASCII files (*)", "Windows Bitmap (*.BMP)",
                           "Data (*.txt *.dat)", "Other (*.x) (*.y)"}));
}

} // namespace
