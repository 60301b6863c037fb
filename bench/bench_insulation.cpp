// The insulation search: a 12-line wall, its insulation line varied over 1,000 candidate
// materials with 5 offered thicknesses each: 5 single boards and 15 pairs a candidate, 20,000
// walls of 12 lines in all. Target: 50 ms. With the moisture rule (every material given a μ, so
// every variant can be checked) the search should stay within twice that time; the check of one
// 12-line wall alone is measured too.
#include "BenchSupport.h"
#include "TwelveLineWall.h"

#include "core/calc/Condensation.h"
#include "core/calc/InsulationSearch.h"

using namespace wallcalc;

namespace
{

Catalogues ThousandCandidates()
{
    QStringList materials = LargeMaterialLines(1000);
    for (QString &line : materials) // five thicknesses each
        line.replace(QStringLiteral("\t50,100,150\t"), QStringLiteral("\t30,50,80,100,150\t"));
    const Catalogues base = TwelveLineCatalogues();
    for (const Material &material : base.materials)
        materials.append(material.toLine());
    QStringList works;
    for (const Work &work : base.works)
        works.append(work.toLine());
    return CataloguesFromLines(materials, works);
}

// The same catalogue with a μ for every material: a vapour-open one for most, a tight one for
// every seventh, so that some variants fail the check.
Catalogues ThousandCandidatesWithMu()
{
    Catalogues catalogues = ThousandCandidates();
    for (qsizetype i = 0; i < catalogues.materials.size(); ++i)
        catalogues.materials[i].mu = i % 7 == 0 ? QStringLiteral("0.004") : QStringLiteral("0.%1").arg(10 + i % 50);
    return catalogues;
}

void BM_InsulationSearch_1000x5(benchmark::State &state)
{
    const Catalogues catalogues = ThousandCandidates();
    const QStringList lines = TwelveLines();
    const int varied = DefaultVariedLine(lines, catalogues);
    for (auto _ : state) {
        const InsulationSearch search = SearchInsulation(lines, catalogues, NormResistance(ThermalZone::I), varied);
        benchmark::DoNotOptimize(search.choices.size());
    }
}
BENCHMARK(BM_InsulationSearch_1000x5)->Unit(benchmark::kMillisecond);

// The same search without and with the moisture rule, on the catalogue with μ.
void BM_InsulationSearch_1000x5_WithMu(benchmark::State &state)
{
    const Catalogues catalogues = ThousandCandidatesWithMu();
    const QStringList lines = TwelveLines();
    const int varied = DefaultVariedLine(lines, catalogues);
    for (auto _ : state) {
        const InsulationSearch search = SearchInsulation(lines, catalogues, NormResistance(ThermalZone::I), varied);
        benchmark::DoNotOptimize(search.choices.size());
    }
}
BENCHMARK(BM_InsulationSearch_1000x5_WithMu)->Unit(benchmark::kMillisecond);

void BM_InsulationSearch_1000x5_MoistureRule(benchmark::State &state)
{
    const Catalogues catalogues = ThousandCandidatesWithMu();
    const QStringList lines = TwelveLines();
    const int varied = DefaultVariedLine(lines, catalogues);
    const MoistureRule rule;
    int left = 0;
    for (auto _ : state) {
        const InsulationSearch search =
            SearchInsulation(lines, catalogues, NormResistance(ThermalZone::I), varied, nullptr, &rule);
        left = search.moistureFailed;
        benchmark::DoNotOptimize(search.choices.size());
    }
    state.counters["moistureFailed"] = left;
}
BENCHMARK(BM_InsulationSearch_1000x5_MoistureRule)->Unit(benchmark::kMillisecond);

// One check of the 12-line wall: its lines read, then Glaser's method on its eight layers.
void BM_MoistureCheck_TwelveLines(benchmark::State &state)
{
    const Catalogues catalogues = ThousandCandidatesWithMu();
    const QStringList lines = TwelveLines();
    for (auto _ : state) {
        const MoistureCheck check = CheckWallMoisture(lines, catalogues, MoistureClimate(), false);
        benchmark::DoNotOptimize(check.condensedMass);
    }
}
BENCHMARK(BM_MoistureCheck_TwelveLines)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksWithFonts(argc, argv);
}
