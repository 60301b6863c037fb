#pragma once

#include "core/io/DataFolder.h"

#include <QString>

namespace wallcalc
{

// Makes sure the data folder `place` exists (an installed program seeds a folder it makes
// with the starter data) and returns its path. When the folder cannot be made it shows the
// error message and requests the end of the program; the caller goes on in every case (it
// then finds no catalogue and carries on with empty data).
QString EnsureDataFolder(const DataFolderPlace &place);

// The end-of-program request: it takes effect at the next turn of the event loop, so the
// running code and the rest of start-up still run.
void RequestProgramEnd();

} // namespace wallcalc
