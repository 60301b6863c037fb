#pragma once

#include "core/report/ReportSheet.h"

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

// The report page as a PDF of one A4 page drawn as vectors: text as text with its fonts embedded
// (a reader finds and copies the words, and the page is sharp at any zoom), rules and bands as
// paths, the letterhead and logo as lossless pictures; its Title is the sheet's title. The page
// is set at 254 dpi, so the sheet's 2100 pixels span A4's 210 mm and every part stands where
// it stands on the sheet's picture.
QByteArray EncodeReportPdf(const ReportSheetInput &page);

// Writes that PDF to exactly `path`, replacing a file that is there; the file is complete or
// not written at all. Throws FileCreateError with the system's reason.
void SaveReportPdf(const QString &path, const ReportSheetInput &page);

// The report page as the picture export's JPEG, and as a PNG (see EncodeSheetPng, which names
// `path` in its errors): the same bytes as EncodeExportJpeg or EncodeSheetPng of
// RenderReportSheet(page), drawn band by band and compressed on a second thread as it is drawn.
QByteArray EncodeReportJpeg(const ReportSheetInput &page);
QByteArray EncodeReportPng(const ReportSheetInput &page, const QString &path);

} // namespace wallcalc
