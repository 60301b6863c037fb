/*
 * Encodes the insulation cost chart as PNG or PDF bytes in memory, both from the same front and
 * font size.
 */
#include "core/export/CostChartFile.h"

#include "core/export/DrawingPdf.h"
#include "core/export/PngExport.h"
#include "core/report/CostChart.h"

namespace wallcalc
{

QByteArray EncodeCostChartPng(const InsulationFront &front, QSize size, int fontPoints, const QString &path)
{
    PngRowEncoder encoder(size.expandedTo(QSize(1, 1)), path);
    encoder.write(CostChartPicture(front, size, fontPoints));
    return encoder.finish();
}

QByteArray EncodeCostChartPdf(const InsulationFront &front, QSize size, int fontPoints, const QString &title)
{
    // Capturing front by reference works because DrawingPdf runs the callback before it returns.
    return DrawingPdf(size, title, [&front, fontPoints](Canvas &canvas) { DrawCostChart(canvas, front, fontPoints); });
}

} // namespace wallcalc
