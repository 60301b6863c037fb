#pragma once

#include <QString>

namespace wallcalc
{

// The user's own settings: QSettings with this organisation and application name (on Linux
// ~/.config/wallcalc/wallcalc.conf). They keep the interface's language and the heating
// prices the insulation window was last given; never a catalogue or a wall.
inline QString UserSettingsName()
{
    return QStringLiteral("wallcalc");
}

} // namespace wallcalc
