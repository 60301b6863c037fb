// Throwaway stand-in until the real workbook lands on main: not a workbook.
#include "core/export/EstimateWorkbook.h"

#include "core/io/TextFile.h"

namespace wallcalc
{

void SaveEstimateWorkbook(const QString &path, const House &, const HouseEstimate &estimate)
{
    WriteFileAtomically(path, estimate.sectionsCost.toUtf8());
}

} // namespace wallcalc
