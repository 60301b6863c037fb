// CalculateWall runs on every redraw of the preview; its time must grow linearly with the
// number of lines (10 times the lines, at most 12 times the time). A wall of 200,000 lines,
// as a generated file may hold, takes about a second, not minutes.
#include "core/calc/WallCalculation.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

using namespace wallcalc;

namespace
{

Catalogues BenchCatalogues()
{
    return CataloguesFromLines(BenchMaterialLines(), BenchWorkLines());
}

QStringList Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        if (i % 4 == 3)
            lines << QStringLiteral("Работа: Работа номер %1").arg(i % 20);
        else
            lines << QStringLiteral("Материал %1, %2 мм").arg(i % 40).arg(10 + i % 300);
    }
    return lines;
}

void BM_CalculateWall(benchmark::State &state)
{
    const Catalogues catalogues = BenchCatalogues();
    const QStringList lines = Lines(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateWall(lines, catalogues));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_CalculateWall)->Arg(100)->Arg(1000)->Arg(10000)->Arg(200000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
