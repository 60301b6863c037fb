// The house estimate: 200 sections over a 10,000-material catalogue. Target: the computation
// (the walls already read) under 10 ms. Two houses: 200 sections over 20 walls (a house's
// storeys and sides share their walls), and 200 sections each with a wall of its own.
#include "BenchSupport.h"
#include "TwelveLineWall.h"

#include "core/calc/HouseEstimate.h"

using namespace wallcalc;

namespace
{

// The large catalogue with the twelve-line wall's materials last, so every look-up of theirs
// passes every other name, and packs and waste on every material.
Catalogues LargeCatalogues()
{
    Catalogues catalogues = LargeCataloguesWithTwelveLineWalls(10000);
    for (Material &material : catalogues.materials) {
        material.waste = QStringLiteral("5");
        material.packSize = QStringLiteral("0.288");
    }
    return catalogues;
}

// `walls` walls: the twelve-line wall with one of its layers taken from the large catalogue.
HouseWalls Walls(int walls, const Catalogues &catalogues)
{
    HouseWalls all;
    for (int i = 0; i < walls; ++i) {
        QStringList lines = TwelveLines();
        lines[9] = catalogues.materials[i * 37 % 10000].name + QStringLiteral(", 50 мм");
        all.insert(QStringLiteral("Стена %1").arg(i), {lines, {}});
    }
    return all;
}

House Sections(int sections, int walls)
{
    House house;
    for (int i = 0; i < sections; ++i) {
        house.sections.append(
            {QStringLiteral("Участок %1").arg(i),
             QStringLiteral("Стена %1").arg(i % walls),
             QStringLiteral("%1.25").arg(3 + i % 9),
             QStringLiteral("2.75"),
             QStringLiteral("%1").arg(1 + i % 3),
             {{QStringLiteral("Окно"), QStringLiteral("1.2"), QStringLiteral("1.4"), QStringLiteral("2")},
              {QStringLiteral("Дверь"), QStringLiteral("0.9"), QStringLiteral("2.1"), QStringLiteral("1")}}});
    }
    return house;
}

void EstimateOf(benchmark::State &state, int walls)
{
    const Catalogues catalogues = LargeCatalogues();
    const HouseWalls wallLines = Walls(walls, catalogues);
    const House house = Sections(200, walls);
    const HeatingPrices prices{{3558, 0}, {264, 2}, {9, 1}, 20};
    for (auto _ : state) {
        const HouseEstimate estimate = EstimateHouse(house, wallLines, catalogues, &prices);
        benchmark::DoNotOptimize(estimate.billCost.size());
        if (estimate.failedSections != 0)
            state.SkipWithError("a section failed");
    }
}

void BM_Estimate_200Sections_20Walls_10000Materials(benchmark::State &state)
{
    EstimateOf(state, 20);
}
BENCHMARK(BM_Estimate_200Sections_20Walls_10000Materials)->Unit(benchmark::kMillisecond);

void BM_Estimate_200Sections_200Walls_10000Materials(benchmark::State &state)
{
    EstimateOf(state, 200);
}
BENCHMARK(BM_Estimate_200Sections_200Walls_10000Materials)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksWithFonts(argc, argv);
}
