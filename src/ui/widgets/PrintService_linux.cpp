#include "ui/widgets/PrintService.h"

#include <cups/cups.h>

namespace wallcalc
{

QString RefusedPrintJob()
{
    // The toolkit hands the finished page to CUPS on this thread as painting ends and keeps the
    // answer to itself; CUPS keeps it for the thread. A queue that refuses the job (rejecting,
    // removed, the server gone) would otherwise pass as printed.
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString::fromUtf8(cupsLastErrorString());
    return {};
}

} // namespace wallcalc
