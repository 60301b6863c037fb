#pragma once

#include "core/model/Errors.h"

#include <QImage>

namespace wallcalc
{

// Printing could not happen: no default printer, the job did not start, or the print server
// refused it. The message says which, and names the printer where there is one.
class PrintError : public WallError
{
public:
    explicit PrintError(QString message);
};

// Prints the sheet on the system's default printer: no dialog, an empty document name, one
// page with the whole sheet stretched over the printable area (DrawSheetOnPage). Throws
// PrintError when there is no default printer, the job cannot be started, or the print server
// does not take it (a queue that rejects jobs: the server's own reason is in the message).
void PrintReportSheet(const QImage &sheet);

} // namespace wallcalc
