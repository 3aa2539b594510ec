// A window's position and size in the program's settings file.

#include "platform/WindowPlacement.h"

#include <QWidget>

#include <algorithm>

#include "platform/DataFolder.h"
#include "platform/IniFile.h"
#include "platform/FailedSave.h"
#include "platform/ScreenFit.h"

namespace WindowPlacement {

namespace {

constexpr int MinimumWidth = 320;
constexpr int MinimumHeight = 240;

QString SettingsFileName()
{
    // The settings file's name is the base from DataFolder with ".INI" appended.
    return DataFolder::SettingsBase() + QStringLiteral(".INI");
}

} // namespace

void LoadWindowPlacement(QWidget &window)
{
    const TIniFile ini(SettingsFileName());
    const QString section = window.objectName();
    // A hand-edited file may hold any size: the window stays usable.
    const int width = std::max(MinimumWidth, ini.ReadInteger(section, QStringLiteral("Width"), 640));
    const int height = std::max(MinimumHeight, ini.ReadInteger(section, QStringLiteral("Height"), 480));
    const QPoint wanted(ini.ReadInteger(section, QStringLiteral("Left"), 0),
                        ini.ReadInteger(section, QStringLiteral("Top"), 0));
    window.resize(width, height);
    // The stored position may lie off every screen; ScreenFit::Position gets it together with the
    // size just set.
    window.move(ScreenFit::Position(wanted, QSize(width, height)));
}

void SaveWindowPlacement(const QWidget &window)
{
    // Not const, unlike the loader, because the four values are written into it.
    TIniFile ini(SettingsFileName());
    const QString section = window.objectName();
    ini.WriteInteger(section, QStringLiteral("Left"), window.x());
    ini.WriteInteger(section, QStringLiteral("Top"), window.y());
    ini.WriteInteger(section, QStringLiteral("Width"), window.width());
    ini.WriteInteger(section, QStringLiteral("Height"), window.height());
    CloseSettingsFile(ini);
}

} // namespace WindowPlacement
