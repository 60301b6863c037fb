// The insulation front and its chart for a catalogue of 10,000 materials with three offered
// thicknesses each (3 single boards and 6 pairs a material: 90,000 walls of 12 lines), the
// 12-line wall's insulation varied. Target: the front found and the chart drawn in 100 ms.
#include "BenchSupport.h"
#include "TwelveLineWall.h"

#include "core/calc/InsulationFront.h"
#include "core/report/CostChart.h"

using namespace wallcalc;

namespace
{

Catalogues TenThousandCandidates()
{
    return LargeCataloguesWithTwelveLineWalls(10000);
}

const QSize kFileSize(1200, 700);  // the report tool's picture
const QSize kWindowSize(640, 420); // about what the insulation window shows

void BM_InsulationFront_10000(benchmark::State &state)
{
    const Catalogues catalogues = TenThousandCandidates();
    const QStringList lines = TwelveLines();
    const int varied = DefaultVariedLine(lines, catalogues);
    size_t variants = 0;
    for (auto _ : state) {
        const InsulationFront front = FindInsulationFront(lines, catalogues, NormResistance(ThermalZone::I), varied);
        variants = front.variants.size();
        benchmark::DoNotOptimize(front.front.size());
    }
    state.counters["variants"] = double(variants);
}
BENCHMARK(BM_InsulationFront_10000)->Unit(benchmark::kMillisecond);

// The same with the moisture rule, every material given a μ (a tight one for every seventh): every
// variant is checked, since every one is drawn.
void BM_InsulationFront_10000_MoistureRule(benchmark::State &state)
{
    Catalogues catalogues = TenThousandCandidates();
    for (qsizetype i = 0; i < catalogues.materials.size(); ++i)
        catalogues.materials[i].mu = i % 7 == 0 ? QStringLiteral("0.004") : QStringLiteral("0.%1").arg(10 + i % 50);
    const QStringList lines = TwelveLines();
    const int varied = DefaultVariedLine(lines, catalogues);
    const MoistureRule rule;
    int wet = 0;
    for (auto _ : state) {
        const InsulationFront front =
            FindInsulationFront(lines, catalogues, NormResistance(ThermalZone::I), varied, nullptr, &rule);
        wet = front.moistureFailed;
        benchmark::DoNotOptimize(front.front.size());
    }
    state.counters["moistureFailed"] = wet;
}
BENCHMARK(BM_InsulationFront_10000_MoistureRule)->Unit(benchmark::kMillisecond);

// The chart of a front already found, at the tool's size and at the window's.
void BM_CostChart_10000_Draw(benchmark::State &state)
{
    const Catalogues catalogues = TenThousandCandidates();
    const QStringList lines = TwelveLines();
    const InsulationFront front =
        FindInsulationFront(lines, catalogues, NormResistance(ThermalZone::I), DefaultVariedLine(lines, catalogues));
    const QSize size = state.range(0) == 0 ? kFileSize : kWindowSize;
    for (auto _ : state) {
        const QImage picture = CostChartPicture(front, size);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["front"] = double(front.front.size());
}
BENCHMARK(BM_CostChart_10000_Draw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a change of the wall costs the window: the front found, then its chart drawn.
void BM_CostChart_10000_FrontAndChart(benchmark::State &state)
{
    const Catalogues catalogues = TenThousandCandidates();
    const QStringList lines = TwelveLines();
    const int varied = DefaultVariedLine(lines, catalogues);
    for (auto _ : state) {
        const InsulationFront front = FindInsulationFront(lines, catalogues, NormResistance(ThermalZone::I), varied);
        const QImage picture = CostChartPicture(front, kWindowSize);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_CostChart_10000_FrontAndChart)->Unit(benchmark::kMillisecond);

// Pointing at the chart: the variant under the pointer, found among all 90,000.
void BM_CostChart_10000_VariantAt(benchmark::State &state)
{
    const Catalogues catalogues = TenThousandCandidates();
    const QStringList lines = TwelveLines();
    const InsulationFront front =
        FindInsulationFront(lines, catalogues, NormResistance(ThermalZone::I), DefaultVariedLine(lines, catalogues));
    const CostChartLayout layout = LayOutCostChart(front, kWindowSize);
    int x = layout.left;
    for (auto _ : state) {
        x = x < layout.right ? x + 1 : layout.left;
        benchmark::DoNotOptimize(CostChartVariantAt(front, layout, QPoint(x, (layout.top + layout.bottom) / 2)));
    }
}
BENCHMARK(BM_CostChart_10000_VariantAt)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksWithFonts(argc, argv);
}
