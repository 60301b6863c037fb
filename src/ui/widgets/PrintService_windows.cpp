#include "ui/widgets/PrintService.h"

namespace wallcalc
{

QString RefusedPrintJob()
{
    // The spooler's refusals reach the toolkit as a failed start or end of the document, which
    // the painter reports already.
    return {};
}

} // namespace wallcalc
