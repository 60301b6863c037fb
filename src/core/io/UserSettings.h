#pragma once

#include <QSettings>
#include <QString>

namespace wallcalc
{

// The user's own settings: QSettings with this organisation and application name, in the format
// UserSettingsFormat gives. They keep the interface's language and the heating prices the
// insulation window was last given; never a catalogue or a wall.
inline QString UserSettingsName()
{
    return QStringLiteral("wallcalc");
}

// On Linux the system's own (~/.config/wallcalc/wallcalc.conf); on Windows an INI file,
// %APPDATA%\wallcalc\wallcalc.ini, which a user can read, copy and remove like the data folder
// (UserSettings_linux.cpp, UserSettings_windows.cpp).
QSettings::Format UserSettingsFormat();

// The user's settings, opened.
struct UserSettings final : QSettings {
    UserSettings()
        : QSettings(UserSettingsFormat(), QSettings::UserScope, UserSettingsName(), UserSettingsName())
    {
    }
};

} // namespace wallcalc
