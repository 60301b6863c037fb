#include "ui/widgets/DefaultPrinter.h"

#include "ui/widgets/PrintService.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace wallcalc
{

PrintError::PrintError(QString message)
    : WallError(std::move(message))
{
}

void PrintOnDefaultPrinter(const std::function<bool(QPrinter &)> &draw, const std::optional<QPageSize> &pageSize)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        throw PrintError(QStringLiteral("Cannot print: no default printer is set up"));
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(QString());
    printer.setCreator(QString());
    if (pageSize)
        printer.setPageSize(*pageSize);
    // The printable area is what the printer can reach: its own minimum margins, not the
    // toolkit's default of 10 points on every side.
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
    printer.setCopyCount(1);
    // A queue without a driver description would take the page as grey.
    printer.setColorMode(QPrinter::Color);
    if (!printer.isValid())
        throw PrintError(QStringLiteral("Cannot print: the printer \"%1\" is not available").arg(target.printerName()));
    if (!draw(printer))
        throw PrintError(
            QStringLiteral("Cannot print: the print job could not be started on \"%1\"").arg(target.printerName()));
    if (const QString refusal = RefusedPrintJob(); !refusal.isEmpty())
        throw PrintError(QStringLiteral("Cannot print on \"%1\": %2").arg(target.printerName(), refusal));
}

} // namespace wallcalc
