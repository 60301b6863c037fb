// The insulation search: a 12-line wall, its insulation line varied over 1,000 candidate
// materials with 5 offered thicknesses each: 5 single boards and 15 pairs a candidate, 20,000
// walls of 12 lines in all. Target: 50 ms.
#include "BenchSupport.h"
#include "TwelveLineWall.h"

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

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksWithFonts(argc, argv);
}
