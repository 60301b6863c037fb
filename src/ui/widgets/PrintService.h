#pragma once

#include <QString>

namespace wallcalc
{

// Why the system's print service refused the job this thread just finished sending, or empty
// when it took it (PrintService_linux.cpp, PrintService_windows.cpp).
QString RefusedPrintJob();

} // namespace wallcalc
