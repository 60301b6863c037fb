#include "core/export/MoistureDiagramFile.h"

#include "core/export/PngExport.h"
#include "core/render/VectorCanvas.h"
#include "core/report/MoistureDiagram.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace wallcalc
{

QByteArray EncodeMoistureDiagramPng(const MoistureCheck &check, QSize size, const QString &path)
{
    PngRowEncoder encoder(size.expandedTo(QSize(1, 1)), path);
    encoder.write(MoistureDiagramPicture(check, size));
    return encoder.finish();
}

QByteArray EncodeMoistureDiagramPdf(const MoistureCheck &check, QSize size, const QString &title)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(96);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setTitle(title);
        writer.setCreator(QString());
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        VectorCanvas canvas(painter, size);
        DrawMoistureDiagram(canvas, check);
        painter.end();
    }
    return pdf;
}

} // namespace wallcalc
