#pragma once

#include <QString>

namespace wallcalc
{

// The folder "data" beside the executable: catalogues and saved walls live there.
// Paths use "/" throughout.
QString DataFolder();

// Makes `folder` exist (one level; its parent must exist). True when it is a folder now.
bool CreateDataFolder(const QString &folder);

// Tests point the windows at a folder of their own; an empty path restores the default.
void SetDataFolderForTesting(const QString &folder);

} // namespace wallcalc
