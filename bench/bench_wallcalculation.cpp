// CalculateWall runs on every redraw of the preview; its time must grow linearly with the
// number of lines (10 times the lines, at most 12 times the time). A wall of 200,000 lines,
// as a generated file may hold, takes about a second, not minutes.
#include "wall/WallCalculation.h"

#include <benchmark/benchmark.h>

namespace {

WallCatalogues Catalogues()
{
    QStringList materials;
    for (int i = 0; i < 40; ++i)
        materials << QStringLiteral("Материал %1\t100,200\t0.%2\t%3\t0\t\t%4.5\t%5")
                         .arg(i)
                         .arg(10 + i)
                         .arg(400 + 10 * i)
                         .arg(100 + i)
                         .arg(i % 2 ? QStringLiteral("м²") : QStringLiteral("м³"));
    QStringList works;
    for (int i = 0; i < 20; ++i)
        works << QStringLiteral("Работа номер %1\t%2.25").arg(i).arg(50 + i);
    return MakeWallCatalogues(materials, works);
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
    const WallCatalogues catalogues = Catalogues();
    const QStringList lines = Lines(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculateWall(lines, catalogues));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_CalculateWall)->Arg(100)->Arg(1000)->Arg(10000)->Arg(200000)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
