/*
 * Encodes a moisture check's diagram in memory, as PNG from a finished picture or as PDF through a
 * drawing callback.
 */
#include "core/export/MoistureDiagramFile.h"

#include "core/export/DrawingPdf.h"
#include "core/export/PngExport.h"
#include "core/report/MoistureDiagram.h"

namespace wallcalc
{

QByteArray EncodeMoistureDiagramPng(const MoistureCheck &check, QSize size, const QString &path)
{
    // libpng refuses a zero width or height, so 0 x 300 is declared as 1 x 300.
    PngRowEncoder encoder(size.expandedTo(QSize(1, 1)), path);
    encoder.write(MoistureDiagramPicture(check, size));
    return encoder.finish();
}

QByteArray EncodeMoistureDiagramPdf(const MoistureCheck &check, QSize size, const QString &title)
{
    // The callback borrows `check`, so it must not outlive it.
    return DrawingPdf(size, title, [&check](Canvas &canvas) { DrawMoistureDiagram(canvas, check); });
}

} // namespace wallcalc
