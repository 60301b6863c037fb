/*
 * Applies ChooseWindowsDataFolder to the running program; an unset LOCALAPPDATA arrives as an
 * empty string.
 */
#include "core/io/DataFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace wallcalc
{

DataFolderPlace ProgramDataFolder()
{
    return ChooseWindowsDataFolder(QCoreApplication::applicationDirPath(), qEnvironmentVariable("LOCALAPPDATA"),
                                   QDir::homePath());
}

} // namespace wallcalc
