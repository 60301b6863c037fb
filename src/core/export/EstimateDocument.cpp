// Throwaway stand-in until the real document lands on main.
#include "core/export/EstimateDocument.h"

#include "core/io/TextFile.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace wallcalc
{

bool DrawEstimateDocument(QPagedPaintDevice &device, const EstimateDocumentInput &input)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.drawText(100, 100, input.houseName + QLatin1Char(' ') + input.date);
    int y = 300;
    for (const QString &line : EstimateTotalsLines(input.estimate)) {
        painter.drawText(100, y, line);
        y += 200;
    }
    return painter.end();
}

QByteArray EncodeEstimatePdf(const EstimateDocumentInput &input)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(input.houseName);
        writer.setPageSize(QPageSize(QPageSize::A4));
        (void)DrawEstimateDocument(writer, input);
    }
    return bytes;
}

void SaveEstimatePdf(const QString &path, const EstimateDocumentInput &input)
{
    WriteFileAtomically(path, EncodeEstimatePdf(input));
}

} // namespace wallcalc
