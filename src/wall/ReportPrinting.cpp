#include "wall/ReportPrinting.h"

#include "wall/SheetPage.h"

#include <QPrinter>
#include <QPrinterInfo>

PrintError::PrintError(QString message)
    : WallError(std::move(message))
{
}

void PrintReportSheet(const QImage &sheet)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        throw PrintError(QStringLiteral("Cannot print: no default printer is set up"));
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(QString());
    printer.setCreator(QString());
    // The printable area is what the printer can reach: its own minimum margins, not the
    // toolkit's default of 10 points on every side.
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    printer.setCopyCount(1);
    if (!printer.isValid())
        throw PrintError(QStringLiteral("Cannot print: the printer \"%1\" is not available").arg(target.printerName()));
    if (!DrawSheetOnPage(printer, sheet))
        throw PrintError(
            QStringLiteral("Cannot print: the print job could not be started on \"%1\"").arg(target.printerName()));
}
