/*
 * Selects Qt's native format, on Linux a plain text file, for the UserSettings constructor.
 */
#include "core/io/UserSettings.h"

namespace wallcalc
{

QSettings::Format UserSettingsFormat()
{
    return QSettings::NativeFormat;
}

} // namespace wallcalc
