// The platform's INI reader on any file: every read the program makes, a
// change written back through the temporary file, and the file read again.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "FuzzSupport.h"
#include "platform/IniFile.h"

namespace {

// One file per process, in the system's temporary folder and named with the process id, so that
// fuzz processes running side by side never share it; LLVMFuzzerInitialize sets it before any
// input arrives.
QString FileName;

void WriteInput(const uint8_t *data, std::size_t size)
{
    QFile file(FileName);
    // Truncate makes each input replace the whole file, so no bytes of an earlier, longer input
    // are left at its end.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fuzz::Fail("the input file can be written", "");
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
}

std::string Utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const std::string name = (std::filesystem::temp_directory_path() /
                              ("nolix_fuzz_" + std::to_string(getpid()) + ".INI"))
                                 .string();
    FileName = QString::fromStdString(name);
    // The lambda captures nothing, so it converts to the plain function pointer atexit takes;
    // std::abort runs no atexit handlers, so an input that breaks a rule leaves its file in place.
    std::atexit([] { QFile::remove(FileName); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    WriteInput(data, size);
    const QString written = QStringLiteral("written value");
    {
        // The inner scope destroys this reader before the file is opened again below.
        TIniFile ini(FileName);
        const QStringList sections = ini.ReadSections();
        for (const QString &section : sections) {
            const QStringList keys = ini.ReadSection(section);
            const QStringList values = ini.ReadSectionValues(section);
            Fuzz::Require(keys.size() == values.size(), "a value for each key", Utf8(section));
            // A section header with no keys under it must count as absent.
            Fuzz::Require(ini.SectionExists(section) == !keys.isEmpty(),
                          "a section exists when it has keys", Utf8(section));
            for (const QString &key : keys) {
                Fuzz::Require(ini.ValueExists(section, key), "a listed key exists", Utf8(key));
                (void)ini.ReadString(section, key, QString());
                (void)ini.ReadInteger(section, key, -7);
                (void)ini.ReadBool(section, key, true);
                (void)ini.ReadFloat(section, key, 0.5);
            }
        }
        // Changes in the file's own sections and keys, and in a section of
        // our own.
        if (!sections.isEmpty()) {
            const QString &first = sections.front();
            const QStringList keys = ini.ReadSection(first);
            if (!keys.isEmpty()) {
                ini.WriteString(first, keys.front(), written);
                Fuzz::Require(ini.ReadString(first, keys.front(), QString()) == written,
                              "a written key reads back", Utf8(keys.front()));
                // With a single key this deletes the key just written.
                ini.DeleteKey(first, keys.back());
            }
            // Only with two or more sections, so the first section, changed just above, is never
            // the one erased.
            if (sections.size() > 1)
                ini.EraseSection(sections.back());
        }
        ini.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Written"), written);
        ini.WriteInteger(QStringLiteral("Fuzz"), QStringLiteral("Number"), -12345);
        ini.WriteFloat(QStringLiteral("Fuzz"), QStringLiteral("Real"), 0.25);
        Fuzz::Require(ini.Close(), "the changed file is written", Utf8(ini.ErrorString()));
    }
    TIniFile again(FileName);
    Fuzz::Require(again.ReadString(QStringLiteral("Fuzz"), QStringLiteral("Written"), QString()) ==
                      written,
                  "a written key reads back from the file", "");
    // The section and key are spelled in another case than when written, so lookups must ignore
    // case.
    Fuzz::Require(again.ReadInteger(QStringLiteral("fuzz"), QStringLiteral("number"), 0) == -12345,
                  "a written integer reads back from the file", "");
    // 0.25 is exact in binary, so an exact comparison holds after a text round trip.
    Fuzz::Require(again.ReadFloat(QStringLiteral("FUZZ"), QStringLiteral("Real"), 0) == 0.25,
                  "a written real reads back from the file", "");
    again.Close();
    return 0;
}
