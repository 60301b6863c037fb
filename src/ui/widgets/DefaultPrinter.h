#pragma once

#include "core/model/Errors.h"

#include <QPageSize>

#include <functional>
#include <optional>

class QPrinter;

namespace wallcalc
{

// Printing could not happen: no default printer, the job did not start, or the print server
// refused it. The message says which, and names the printer where there is one.
class PrintError : public WallError
{
public:
    explicit PrintError(QString message);
};

// Prints on the system's default printer as every printout of the program goes: no dialog, an
// empty document name, one copy, in colour, the printable area as large as the printer can
// reach (its own minimum margins), on `pageSize` when one is given (else the printer's own).
// `draw` paints the whole job on the printer, beginning and ending the painting, and returns
// false when the printer would not start painting. Throws PrintError when there is no default
// printer, the job cannot be started, or the print server does not take it (a queue that
// rejects jobs: the server's own reason is in the message).
void PrintOnDefaultPrinter(const std::function<bool(QPrinter &)> &draw,
                           const std::optional<QPageSize> &pageSize = std::nullopt);

} // namespace wallcalc
