/*
 * Hands PrintOnDefaultPrinter a callback that draws the given image on the printer's page.
 */
#include "ui/calculator/ReportPrinting.h"

#include "core/export/SheetPage.h"

#include <QPrinter>

namespace wallcalc
{

void PrintReportSheet(const QImage &sheet)
{
    PrintOnDefaultPrinter([&sheet](QPrinter &printer) { return DrawSheetOnPage(printer, sheet); });
}

} // namespace wallcalc
