// CalculateWall on a fuzzed materials catalogue, works catalogue and wall (three sections of
// one input, each decoded as a file would be): a result with one row per line, or one of the
// errors with its one-line text; never a crash, a hang or a sanitizer report.

#include "FuzzSupport.h"

#include "core/calc/WallCalculation.h"
#include "core/io/TextFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"

#include <QString>

using namespace wallcalc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> section = Sections(InputBytes(data, size), 3);
    const Catalogues catalogues = CataloguesFromLines(DecodeTextLines(section[0]), DecodeTextLines(section[1]));
    const QStringList lines = DecodeTextLines(section[2]);
    try {
        const WallCalculation calc = CalculateWall(lines, catalogues);
        FUZZ_CHECK(calc.rows.size() == lines.size());
        FUZZ_CHECK(calc.scaleBasis != 0); // no layer gives 1; a negative sum of thicknesses stays
        FUZZ_CHECK(calc.formula.startsWith(QStringLiteral("R = 0.115")));
        FUZZ_CHECK(calc.formula.endsWith(QStringLiteral(" + 0.0435")));
        FUZZ_CHECK(calc.result.startsWith(QStringLiteral("R = ")));
        FUZZ_CHECK(!calc.totalCost.isEmpty() && !calc.totalMass.isEmpty());
        FUZZ_CHECK(calc.section.lineCount == lines.size());
        FUZZ_CHECK(ParseNumber(calc.totalCost) == calc.totalCostValue);
        FUZZ_CHECK(ParseNumber(calc.resistance) == calc.resistanceValue);
        for (const ReportRow &row : calc.rows)
            FUZZ_CHECK(ParseNumber(row.cost) == row.costValue && ParseNumber(row.mass) == row.massValue);
    } catch (const WallError &error) {
        FUZZ_CHECK(!error.message().isEmpty() && !error.message().contains(QLatin1Char('\n')));
    }
    return 0;
}
