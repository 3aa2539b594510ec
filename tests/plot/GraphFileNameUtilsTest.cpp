/*
 * Checks the helpers that split a path into directory, file name and extension, over Windows and
 * Unix forms. Each test feeds literal paths and compares the result with the expected text,
 * showing how backslashes, drive prefixes, root slashes and dots inside directory names are
 * handled.
 */
#include "plot/GraphFileNameUtils.h"

#include <gtest/gtest.h>

namespace {

// Converts to std::string so that a failing EXPECT_EQ prints both values as readable text.
std::string s(const QString &text)
{
    return text.toStdString();
}

} // namespace

TEST(GraphFileNameUtils, PathWithoutExtension)
{
    struct Case
    {
        const char *path;
        const char *expected;
    } cases[] = {
        {"C:\\Prog\\app.exe", "C:\\Prog/app"},
        {"C:\\Prog\\readme", "C:\\Prog/readme"},
        {"C:\\a\\b.c.d", "C:\\a/b.c"},
        {"/usr/lib/nolix/nolix", "/usr/lib/nolix/nolix"},
        {"/opt/nolix/Nolix.bin", "/opt/nolix/Nolix"},
        {"C:app.exe", "C:app"},
        {"C:\\app.exe", "C:\\app"},
        {"/app.x", "/app"},
        {"app.exe", "app"},
        {"dir.d/app", "dir.d/app"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s(PathWithoutExtension(QString::fromLatin1(c.path))), c.expected) << c.path;
}

TEST(GraphFileNameUtils, Parts)
{
    EXPECT_EQ(s(ExtractFileNamePart("C:\\Prog\\app.exe")), "app.exe");
    EXPECT_EQ(s(ExtractFileNamePart("/home/u/plot.ini")), "plot.ini");
    EXPECT_EQ(s(ExtractFileNamePart("app.exe")), "app.exe");
    // A file name is cut to 255 characters, so 300 'a's give 255.
    EXPECT_EQ(ExtractFileNamePart(QString(300, 'a')).size(), 255);
    // Text before an embedded NUL is dropped, so "a", NUL, "b" yields "b".
    EXPECT_EQ(s(ExtractFileNamePart(QString("a") + QChar(0) + "b")), "b");

    EXPECT_EQ(s(ExtractDirPart("C:\\Prog\\app.exe")), "C:\\Prog");
    EXPECT_EQ(s(ExtractDirPart("C:app.exe")), "C:");
    EXPECT_EQ(s(ExtractDirPart("app.exe")), "");
    EXPECT_EQ(s(ExtractDirPart("/home/u/x")), "/home/u");
    // Repeated separators are trimmed along with the name, while a root keeps its slash, as in
    // "/x" giving "/".
    EXPECT_EQ(s(ExtractDirPart("/home//x")), "/home");
    EXPECT_EQ(s(ExtractDirPart("/x")), "/");
    EXPECT_EQ(s(ExtractDirPart("C:/x")), "C:/");

    EXPECT_EQ(s(AddTrailingBackslash("/home")), "/home/");
    EXPECT_EQ(s(AddTrailingBackslash("/home/")), "/home/");
    // No slash is added after a bare drive or to empty text.
    EXPECT_EQ(s(AddTrailingBackslash("C:")), "C:");
    EXPECT_EQ(s(AddTrailingBackslash("")), "");
}

TEST(GraphFileNameUtils, FindExtensionDot)
{
    int pos = -1;
    EXPECT_FALSE(FindExtensionDot("", pos));
    EXPECT_EQ(pos, 0);
    EXPECT_TRUE(FindExtensionDot("b.c.d", pos));
    EXPECT_EQ(pos, 4);
    EXPECT_FALSE(FindExtensionDot("readme", pos));
    EXPECT_EQ(pos, 0);
    // The dot at 4 is still reported in pos, but it lies in a directory name, so the result is
    // false.
    EXPECT_FALSE(FindExtensionDot("dir.d/app", pos));
    EXPECT_EQ(pos, 4);
    EXPECT_FALSE(FindExtensionDot("dir.d\\app", pos));
    EXPECT_TRUE(FindExtensionDot("x." + QString(70, 'a') + "/b", pos)); // only 64 characters are looked at
}
