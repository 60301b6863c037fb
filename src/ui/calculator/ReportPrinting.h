#pragma once

#include "ui/widgets/DefaultPrinter.h"

#include <QImage>

namespace wallcalc
{

// Prints the sheet on the system's default printer (PrintOnDefaultPrinter): one page with the
// whole sheet stretched over the printable area (DrawSheetOnPage). Throws PrintError.
void PrintReportSheet(const QImage &sheet);

} // namespace wallcalc
