/*
 * Reads and writes the print margins and units in one section of a settings file through TIniFile.
 * Each integer key falls back to the value TPrintSettings already holds, and the write's result is
 * whatever CloseSettingsFile reports.
 */
#include "platform/PrintMargins.h"

#include "platform/FailedSave.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"

namespace {
const QString Section = QStringLiteral("Print");
}

QString DefaultPrintSettingsFile()
{
    return QStringLiteral("Default.Ini");
}

TPrintSettings ReadPrintSettings(const QString &iniFileName)
{
    const TIniFile ini(iniFileName);
    TPrintSettings s;
    // Units is stored as text, not as an integer, so it is parsed by NumberText. Its fallback text
    // "25.4" matches the struct's own default.
    s.PrintUnits = NumberText::StrToFloat(ini.ReadString(Section, QStringLiteral("Units"), QStringLiteral("25.4")));
    s.Margins.Left = ini.ReadInteger(Section, QStringLiteral("Left"), s.Margins.Left);
    s.Margins.Right = ini.ReadInteger(Section, QStringLiteral("Right"), s.Margins.Right);
    s.Margins.Top = ini.ReadInteger(Section, QStringLiteral("Top"), s.Margins.Top);
    s.Margins.Bottom = ini.ReadInteger(Section, QStringLiteral("Bottom"), s.Margins.Bottom);
    return s;
}

bool WritePrintSettings(const QString &iniFileName, const TPrintSettings &settings)
{
    TIniFile ini(iniFileName);
    // Units is written through NumberText::realToText, the counterpart of the StrToFloat that
    // ReadPrintSettings applies to it.
    ini.WriteString(Section, QStringLiteral("Units"), NumberText::realToText(settings.PrintUnits));
    ini.WriteInteger(Section, QStringLiteral("Left"), settings.Margins.Left);
    ini.WriteInteger(Section, QStringLiteral("Right"), settings.Margins.Right);
    ini.WriteInteger(Section, QStringLiteral("Top"), settings.Margins.Top);
    ini.WriteInteger(Section, QStringLiteral("Bottom"), settings.Margins.Bottom);
    return CloseSettingsFile(ini);
}
