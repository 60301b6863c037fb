#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QPagedPaintDevice;

namespace wallcalc
{

// Puts a whole sheet on one page of a paged device (a printer or a PDF writer): stretched over
// the device's printable area independently in width and height, its proportions not kept, as
// a plain copy of the pixels (no smoothing). Begins and ends painting on the device, so for a
// printer this is the whole job of one page. Returns false when the device would not start
// painting; nothing was drawn then.
[[nodiscard]] bool DrawSheetOnPage(QPagedPaintDevice &device, const QImage &sheet);

// A PDF document of one A4 page, upright and without margins, that holds the sheet as
// DrawSheetOnPage puts it on paper.
QByteArray EncodeSheetPdf(const QImage &sheet);

// Writes that PDF to exactly `path`, replacing a file that is there; the file is complete or
// not written at all. Throws FileCreateError with the system's reason.
void SaveSheetPdf(const QString &path, const QImage &sheet);

} // namespace wallcalc
