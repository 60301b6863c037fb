#include "core/export/SheetPage.h"

#include "core/export/JpegExport.h"
#include "core/export/PngExport.h"
#include "core/io/TextFile.h"
#include "core/render/VectorCanvas.h"
#include "core/report/SheetBands.h"
#include "core/report/SheetSize.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace wallcalc
{

bool DrawSheetOnPage(QPagedPaintDevice &device, const QImage &sheet)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The device's own pixels are the printable area; no smooth transform: a plain stretch.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The page carries the sheet's own pixels: without this hint the PDF behind a print job
    // holds a JPEG of the sheet, with specks around small text.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(QRect(0, 0, device.width(), device.height()), sheet, sheet.rect());
    return painter.end();
}

QByteArray EncodeReportPdf(const ReportSheetInput &page)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(kSheetDpi);
        writer.setTitle(page.title);
        writer.setCreator(QString());
        QPainter painter;
        // Writing into memory cannot fail to start.
        if (!painter.begin(&writer))
            return {};
        VectorCanvas canvas(painter, QSize(kSheetWidth, kSheetHeight));
        DrawReportSheet(canvas, page);
        painter.end();
    }
    return pdf;
}

void SaveReportPdf(const QString &path, const ReportSheetInput &page)
{
    WriteFileAtomically(path, EncodeReportPdf(page));
}

QByteArray EncodeReportJpeg(const ReportSheetInput &page)
{
    JpegRowEncoder encoder(QSize(kSheetWidth, kSheetHeight));
    StreamReportSheet(page, [&encoder](const QImage &band) { encoder.write(band); });
    return encoder.finish();
}

QByteArray EncodeReportPng(const ReportSheetInput &page, const QString &path)
{
    PngRowEncoder encoder(QSize(kSheetWidth, kSheetHeight), path);
    StreamReportSheet(page, [&encoder](const QImage &band) { encoder.write(band); });
    return encoder.finish();
}

} // namespace wallcalc
