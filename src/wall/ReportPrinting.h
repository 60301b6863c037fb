#pragma once

#include "common/Errors.h"

#include <QImage>

// Printing could not happen: no default printer, or the job did not start or end. The
// message says which, and names the printer where there is one.
class PrintError : public WallError
{
public:
    explicit PrintError(QString message);
};

// Prints the sheet on the system's default printer: no dialog, an empty document name, one
// page with the whole sheet stretched over the printable area (DrawSheetOnPage). Throws
// PrintError when there is no default printer or the job cannot be started.
void PrintReportSheet(const QImage &sheet);
