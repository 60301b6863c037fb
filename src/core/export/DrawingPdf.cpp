/*
 * Paints a drawing through a VectorCanvas into a PDF held in memory; if the painter cannot start,
 * the result is empty and the drawing callback is not run.
 */
#include "core/export/DrawingPdf.h"

#include "core/render/VectorCanvas.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace wallcalc
{

QByteArray DrawingPdf(QSize size, const QString &title, const std::function<void(Canvas &)> &draw)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(96);
        // At 96 px/in a 960 px side becomes 960 * 72 / 96 = 720 pt.
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        writer.setTitle(title);
        writer.setCreator(QString());
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        VectorCanvas canvas(painter, size);
        draw(canvas);
        painter.end();
    }
    return pdf;
}

} // namespace wallcalc
