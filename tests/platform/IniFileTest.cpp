/*
 * Tests TIniFile against raw bytes on disk in the fixture's temporary folder. On the read side
 * they cover section and key lookup regardless of letter case, quoting, Windows-1252 text and
 * typed parsing. On the write side they cover changing only the lines touched, CRLF line ends,
 * UTF-8 when the text needs it, and leaving alone a file that could not be read. Writes sit in
 * inner blocks so the object is gone before the bytes on disk are compared.
 */
#include "platform/IniFile.h"

#include "platform/DataFolder.h"
#include "platform/FailedSave.h"
#include "platform/MessageDlg.h"

#include "DecimalCommaLocale.h"
#include "common/FailingDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    // Each helper defaults to the settings file in the fixture's folder; bytes returns a marker
    // when the file is missing.
    QString path(const QString &name = QStringLiteral("Nolix.INI")) const { return dir.filePath(name); }

    void writeBytes(const QByteArray &bytes, const QString &name = QStringLiteral("Nolix.INI"))
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray bytes(const QString &name = QStringLiteral("Nolix.INI")) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
};

TEST_F(IniFileTest, ReadsWithWindowsRules)
{
    // Mixes CR, LF and CRLF line ends, padded section and key names, and lines the reader has to
    // skip.
    writeBytes("; comment\r\n"
               "  [ Calc Settings ]  \n"
               "  Digits  =  15  \r"
               "digits=99\r\n"
               "Title=\"  quoted  \"\r\n"
               "Single='x'\r\n"
               "Half=\"x\r\n"
               "Mixed=\"x'\r\n"
               "Name=caf\xE9 \x80\r\n"
               "Empty=\r\n"
               "no equals sign here\r\n"
               "[calc settings]\r\n"
               "Hidden=1\r\n"
               "[Other]\r\n"
               "Digits=7\r\n");
    TIniFile ini(path());
    // Names match regardless of case and of surrounding spaces, and the first Digits wins over the
    // later digits=99.
    EXPECT_EQ(ini.ReadString("CALC SETTINGS", "DIGITS", "d"), QStringLiteral("15"));
    EXPECT_EQ(ini.ReadString("Calc Settings", "Title", "d"), QStringLiteral("  quoted  "));
    EXPECT_EQ(ini.ReadString("Calc Settings", "Single", "d"), QStringLiteral("x"));
    // Quotes are stripped only when the value starts and ends with the same quote character.
    EXPECT_EQ(ini.ReadString("Calc Settings", "Half", "d"), QStringLiteral("\"x"));
    EXPECT_EQ(ini.ReadString("Calc Settings", "Mixed", "d"), QStringLiteral("\"x'"));
    // The bytes beyond ASCII are read as Windows-1252, as the expected text shows.
    EXPECT_EQ(ini.ReadString("Calc Settings", "Name", "d"), QStringLiteral("café €"));
    EXPECT_EQ(ini.ReadString("Calc Settings", "Empty", "d"), QString(""));
    // A later section whose name matches an earlier one regardless of case is not merged, so its
    // keys are never found.
    EXPECT_EQ(ini.ReadString("Calc Settings", "Hidden", "d"), QStringLiteral("d")); // second section loses
    EXPECT_EQ(ini.ReadString("Calc Settings", "Missing", "d"), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString("Nowhere", "Digits", "d"), QStringLiteral("d"));
    EXPECT_EQ(ini.ReadString("Other", "Digits", "d"), QStringLiteral("7"));
    // ReadSection lists keys as first spelled and leaves out the line without '='.
    EXPECT_EQ(ini.ReadSection("calc settings"),
              (QStringList{"Digits", "Title", "Single", "Half", "Mixed", "Name", "Empty"}));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Calc Settings", "Other"}));
    EXPECT_EQ(ini.ReadSectionValues("Other"), QStringList{"Digits=7"});
    EXPECT_TRUE(ini.ValueExists("calc settings", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("calc settings", "no equals sign here"));
    EXPECT_TRUE(ini.SectionExists("OTHER"));
    EXPECT_FALSE(ini.SectionExists("Nowhere"));
}

TEST_F(IniFileTest, ReadsTypedValuesOrTheDefault)
{
    // Each value is parsed after trimming; the cases below show which forms each typed read
    // accepts.
    writeBytes("[S]\r\nInt= 42 \r\nNeg=-3\r\nHex=0x1F\r\nDollar=$10\r\nReal=1.5\r\nComma=1,5\r\n"
               "Text=abc\r\nZero=0\r\nBig=99999999999\r\nExp=2.5e-3\r\n");
    TIniFile ini(path());
    struct Case
    {
        const char *key;
        int32_t integer;
        bool boolean;
        double real;
    };
    // Defaults: integer -1, bool true, real 9.5.
    const Case cases[] = {
        {"Int", 42, true, 42},     {"Neg", -3, true, -3},      {"Hex", 31, true, 9.5},
        {"Dollar", 16, true, 9.5}, {"Real", -1, true, 1.5},    {"Comma", -1, true, 9.5},
        {"Text", -1, true, 9.5},   {"Zero", 0, false, 0},      {"Big", -1, true, 99999999999.0},
        {"Exp", -1, true, 0.0025}, {"Missing", -1, true, 9.5},
    };
    // ReadInteger takes decimal, 0x and $ hex and falls back on reals and on values beyond 32
    // bits. ReadBool follows the integer when one parses. ReadFloat takes only a point as the
    // decimal mark and no hex.
    for (const Case &c : cases) {
        EXPECT_EQ(ini.ReadInteger("S", c.key, -1), c.integer) << c.key;
        EXPECT_EQ(ini.ReadBool("S", c.key, true), c.boolean) << c.key;
        EXPECT_EQ(ini.ReadFloat("S", c.key, 9.5), c.real) << c.key;
    }
    // Text is not an integer, so ReadBool returns whichever default it is given.
    EXPECT_FALSE(ini.ReadBool("S", "Text", false));
}

TEST_F(IniFileTest, WritesOnlyWhatChangedAndKeepsTheRest)
{
    // The leading comment, the line without '=' and the blank line all have to survive the
    // rewrite.
    writeBytes("; keep me\n"
               "[Calc]\n"
               "  LEFT = 5 ; note\n"
               "odd line\n"
               "\n"
               "[Graphics]\n"
               "Title=f()\n");
    {
        TIniFile ini(path());
        // Section and key match regardless of case: the key keeps its old spelling LEFT, while its
        // padding and trailing note are dropped.
        ini.WriteInteger("calc", "Left", 10);
        // A new key goes after the section's last non-blank line, ahead of the blank line.
        ini.WriteInteger("Calc", "Top", 20);
        // A new section is appended at the end of the file.
        ini.WriteString("New Section", "Key", "v");
        EXPECT_EQ(bytes().left(9), QByteArray("; keep me")) << "written before close";
    }
    // Every line end in the output is CRLF, even where the input used LF.
    EXPECT_EQ(bytes(), QByteArray("; keep me\r\n"
                                  "[Calc]\r\n"
                                  "LEFT=10\r\n"
                                  "odd line\r\n"
                                  "Top=20\r\n"
                                  "\r\n"
                                  "[Graphics]\r\n"
                                  "Title=f()\r\n"
                                  "[New Section]\r\n"
                                  "Key=v\r\n"));
}

TEST_F(IniFileTest, AFileThatIsOnlyReadIsNeverRewritten)
{
    // The mixed CR and LF ends would come out as CRLF after any rewrite, so identical bytes show
    // the file was not written.
    const QByteArray original("[A]\nx=1\rother\n");
    writeBytes(original);
    {
        TIniFile ini(path());
        EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
        EXPECT_TRUE(ini.Close());
    }
    EXPECT_EQ(bytes(), original);
}

TEST_F(IniFileTest, TypedWritesRoundTripUnderADecimalCommaLocale)
{
    // Floats are written with a point whatever the locale, and they read back exactly.
    DecimalCommaLocale locale;
    {
        TIniFile ini(path());
        ini.WriteFloat("Print", "Units", 25.4);
        ini.WriteFloat("Print", "Tiny", 1e-300);
        ini.WriteBool("LOGO", "Owner LOGO", true);
        ini.WriteBool("LOGO", "System LOGO", false);
        ini.WriteInteger("Print", "Left", -25);
        ini.WriteString("Print", "Name", QStringLiteral("Zoë √"));
        // UpdateFile writes at once and reports success; bools come out as 1 and 0, and sections
        // appear in the order they were first written.
        EXPECT_TRUE(ini.UpdateFile());
    }
    // "√" has no Windows-1252 form: the file is UTF-8 rather than lose it.
    EXPECT_EQ(bytes(), QStringLiteral("[Print]\r\nUnits=25.4\r\nTiny=1e-300\r\nLeft=-25\r\nName=Zoë √\r\n"
                                      "[LOGO]\r\nOwner LOGO=1\r\nSystem LOGO=0\r\n")
                           .toUtf8());
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadString("Print", "Name", ""), QStringLiteral("Zoë √"));
    EXPECT_EQ(ini.ReadFloat("Print", "Units", 0), 25.4);
    EXPECT_EQ(ini.ReadFloat("Print", "Tiny", 0), 1e-300);
    EXPECT_TRUE(ini.ReadBool("LOGO", "Owner LOGO", false));
    EXPECT_FALSE(ini.ReadBool("LOGO", "System LOGO", true));
}

TEST_F(IniFileTest, LineBreaksInAValueCannotInjectLines)
{
    {
        TIniFile ini(path());
        // Each CR or LF in a section, key or value is written as a space, so CRLF becomes two
        // spaces and no [Calc] line appears.
        ini.WriteString("Graphics", "Title", QStringLiteral("a\r\n[Calc]\nLeft=1\rb"));
        ini.WriteString("Gra\nphics", "Ti\rtle", "x");
    }
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Graphics", "Gra phics"}));
    EXPECT_EQ(ini.ReadString("Graphics", "Title", "d"), QStringLiteral("a  [Calc] Left=1 b"));
    EXPECT_EQ(ini.ReadString("Gra phics", "Ti tle", "d"), QStringLiteral("x"));
    EXPECT_FALSE(ini.SectionExists("Calc"));
}

TEST_F(IniFileTest, ErasesSectionsAndDeletesKeys)
{
    writeBytes("[A]\r\nx=1\r\ny=2\r\nX=3\r\n[B]\r\nz=1\r\n[a]\r\nw=4\r\n");
    {
        TIniFile ini(path());
        // Every key in section A matching X regardless of case is removed, here both x and X.
        ini.DeleteKey("a", "X");
        EXPECT_EQ(ini.ReadSection("A"), QStringList{"y"});
        ini.EraseSection("B");
        // Erasing a missing section, or deleting a key in one, changes nothing.
        ini.EraseSection("Missing");
        ini.DeleteKey("Missing", "x");
        EXPECT_EQ(ini.ReadSections(), (QStringList{"A"}));
        // The final file holds only C, so erasing A also took the later [a] section.
        ini.EraseSection("A");
        EXPECT_FALSE(ini.SectionExists("A"));
        ini.WriteString("C", "k", "v");
    }
    EXPECT_EQ(bytes(), QByteArray("[C]\r\nk=v\r\n"));
}

TEST_F(IniFileTest, AFailedWriteLeavesTheOldFileAndReportsIt)
{
    const QString blocked = path(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    // A directory standing where the file should be: it can be neither read
    // nor replaced.
    TIniFile onDirectory(blocked);
    onDirectory.WriteString("S", "k", "v");
    // Close reports the failure as false and gives a reason in ErrorString.
    EXPECT_FALSE(onDirectory.Close());
    EXPECT_FALSE(onDirectory.ErrorString().isEmpty());

    // A file in a folder that does not exist cannot be created.
    TIniFile inMissingFolder(path(QStringLiteral("no/such/folder/x.ini")));
    inMissingFolder.WriteString("S", "k", "v");
    EXPECT_FALSE(inMissingFolder.UpdateFile());
    EXPECT_FALSE(inMissingFolder.ErrorString().isEmpty());
    EXPECT_FALSE(inMissingFolder.UpdateFile()) << "the change stays pending";
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNotOverwritten)
{
    const QByteArray original("[A]\r\nx=1\r\n");
    writeBytes(original);
    QFile::setPermissions(path(), QFile::WriteOwner);
    // With rights that read any file, the disk fails the read instead.
    std::optional<UnreadableDisk> failing;
    if (QFile f(path()); f.open(QIODevice::ReadOnly))
        failing.emplace();
    {
        TIniFile ini(path());
        EXPECT_TRUE(ini.ReadFailed());
        ini.WriteString("A", "y", "2");
        // The old contents are unknown, so the update is refused and the file stays byte for byte
        // as it was.
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_TRUE(ini.ErrorString().startsWith(QStringLiteral("The file ") + path() +
                                                 QStringLiteral(" was left unchanged: it could not be read.\n")))
            << ini.ErrorString().toStdString();
    }
    // The failing disk and the rights are restored before the bytes are read back.
    failing.reset();
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(bytes(), original);
}

// A device or a folder named as a settings file is refused at once, never
// read without end, never replaced; closing it says it was left unchanged.
TEST_F(IniFileTest, ADeviceOrAFolderAsTheFileIsLeftAsItIs)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    const struct
    {
        QString name;
        const char *why;
    } cases[] = {{QStringLiteral("/dev/zero"), "Not a regular file"}, {path(QStringLiteral("folder.ini")), "Is a directory"}};
    for (const auto &[name, why] : cases) {
        MessageDlgScript boxes;
        boxes.answerAlways(mrOk);
        TIniFile ini(name);
        EXPECT_TRUE(ini.ReadFailed()) << name.toStdString();
        EXPECT_EQ(ini.ReadString("A", "x", "default"), "default");
        ini.WriteString("A", "x", "1");
        // CloseSettingsFile reports the failure in exactly one warning box.
        EXPECT_FALSE(CloseSettingsFile(ini));
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].text, QStringLiteral("The file ") + name +
                                             QStringLiteral(" was left unchanged: it could not be read.\n") +
                                             QLatin1String(why));
        EXPECT_EQ(boxes.asked()[0].type, mtWarning);
    }
    // The device and the folder are still what they were before.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/zero")).isFile());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.ini"))).isDir());
}

TEST_F(IniFileTest, ANameWithoutFolderLivesInTheProgramDir)
{
    // A bare name goes into the program folder, which points at the fixture folder for this test
    // and is reset afterwards.
    DataFolder::SetProgramDir(dir.path());
    {
        TIniFile ini(QStringLiteral("Default.Ini"));
        EXPECT_EQ(ini.FileName(), path(QStringLiteral("Default.Ini")));
        ini.WriteInteger("Print", "Left", 25);
    }
    DataFolder::SetProgramDir(QString());
    EXPECT_EQ(bytes(QStringLiteral("Default.Ini")), QByteArray("[Print]\r\nLeft=25\r\n"));
}

} // namespace
