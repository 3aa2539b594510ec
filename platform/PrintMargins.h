#pragma once

// The stored page margins of the print settings: section "Print" of a
// settings file, keys "Units" (25.4 when the margins are shown in
// millimetres, 1 in tenths of an inch) and "Left", "Top", "Right", "Bottom"
// (whole millimetres). Shared by everything that prints a page.

#include <QString>

#include <cstdint>

struct TPrintMargins
{
    int32_t Left = 25;
    int32_t Top = 10;
    int32_t Right = 20;
    int32_t Bottom = 10;
};

struct TPrintSettings
{
    double PrintUnits = 25.4;
    TPrintMargins Margins;
};

// The file that holds the section when no graph names one of its own.
QString DefaultPrintSettingsFile(); // "Default.Ini"

// Reads the section; missing keys give the defaults above. A stored "Units"
// text that is no number raises NumberText::EConvertError.
TPrintSettings ReadPrintSettings(const QString &iniFileName);
// Writes the section at once. A file that cannot be written is told in the
// error box (CloseSettingsFile) and keeps what it held; returns false then.
bool WritePrintSettings(const QString &iniFileName, const TPrintSettings &settings);
