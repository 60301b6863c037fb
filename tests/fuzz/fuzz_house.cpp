// A fuzzed house file, with a fuzzed catalogue and one fuzzed wall that every section's wall name
// stands for (four sections of one input, each decoded as a file would be): the reader gives a
// house or an error naming one of its lines; a house written and read again is the same house;
// the estimate of it never throws, keeps one row per section and counts its errors.

#include "FuzzSupport.h"

#include "core/calc/HouseEstimate.h"
#include "core/io/HouseFile.h"
#include "core/io/TextFile.h"
#include "core/model/Errors.h"

#include <QRegularExpression>
#include <QString>

using namespace wallcalc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> section = Sections(InputBytes(data, size), 4);
    const QStringList lines = DecodeTextLines(section[0]);
    House house;
    try {
        house = HouseFromLines(lines);
    } catch (const HouseFileError &error) {
        FUZZ_CHECK(error.line() >= 1 && error.line() <= lines.size());
        FUZZ_CHECK(error.message().startsWith(QStringLiteral("Строка %1: ").arg(error.line())));
        return 0;
    }
    const QStringList written = HouseToLines(house);
    const House again = HouseFromLines(written);
    FUZZ_CHECK(HouseToLines(again) == written);
    FUZZ_CHECK(again.sections.size() == house.sections.size());

    const Catalogues catalogues = CataloguesFromLines(DecodeTextLines(section[1]), DecodeTextLines(section[2]));
    HouseWalls walls;
    for (const HouseSection &part : house.sections)
        walls.insert(part.wall, {DecodeTextLines(section[3]), {}});
    HeatingPrices prices;
    prices.degreeDays = {3558, 0};
    prices.energyPrice = {264, 2};
    const HouseEstimate estimate = EstimateHouse(house, walls, catalogues, &prices);
    FUZZ_CHECK(estimate.sections.size() == house.sections.size());
    int failed = 0;
    for (const SectionEstimate &row : estimate.sections)
        failed += row.error.isEmpty() ? 0 : 1;
    FUZZ_CHECK(failed == estimate.failedSections);
    static const QRegularExpression money(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    FUZZ_CHECK(money.match(estimate.billCost).hasMatch() && money.match(estimate.sectionsCost).hasMatch());
    return 0;
}
