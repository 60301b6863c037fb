/*
 * Applies ChooseDataFolder to the running program; applicationDirPath() needs a QCoreApplication
 * to exist first.
 */
#include "core/io/DataFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace wallcalc
{

DataFolderPlace ProgramDataFolder()
{
    return ChooseDataFolder(QCoreApplication::applicationDirPath(), qEnvironmentVariable("XDG_DATA_HOME"),
                            QDir::homePath());
}

} // namespace wallcalc
