#pragma once

#include "core/calc/HouseEstimate.h"

#include <QString>

namespace wallcalc
{

// The house estimate as an Excel workbook of three sheets, figures as numbers: the sections
// (SectionsTable), the bill (BillTable) and the heat (the totals and, with prices, the heat's
// figures), in the interface's language. Written as SaveFigureWorkbook writes: complete or not
// at all; throws FileCreateError naming `path`.
void SaveEstimateWorkbook(const QString &path, const House &house, const HouseEstimate &estimate);

} // namespace wallcalc
