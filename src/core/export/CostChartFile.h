#pragma once

#include "core/calc/InsulationFront.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace wallcalc
{

// The chart of the insulation variants' cost against R (DrawCostChart) as a file.

// A PNG of `size` pixels, text at `fontPoints`. Throws FileCreateError naming `path` when
// encoding fails.
QByteArray EncodeCostChartPng(const InsulationFront &front, QSize size, int fontPoints, const QString &path);

// A one-page PDF drawn as vectors, the page the chart's size at 96 px/in, titled `title`.
QByteArray EncodeCostChartPdf(const InsulationFront &front, QSize size, int fontPoints, const QString &title);

} // namespace wallcalc
