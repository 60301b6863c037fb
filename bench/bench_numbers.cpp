// FormatFixed and ParseNumber run for every cell of every row on every redraw.
#include "common/Numbers.h"

#include <benchmark/benchmark.h>

static void BM_FormatFixed(benchmark::State &state)
{
    double value = 1234.565;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFixed(value, 2));
        value += 0.01;
    }
}
BENCHMARK(BM_FormatFixed);

static void BM_ParseNumber(benchmark::State &state)
{
    const QString text = QStringLiteral(" 1234.56 ");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseNumber(text));
}
BENCHMARK(BM_ParseNumber);

BENCHMARK_MAIN();
