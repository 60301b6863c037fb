// FormatFixed and ParseNumber run for every cell of every row on every redraw.
#include "core/model/Numbers.h"

#include <benchmark/benchmark.h>

using namespace wallcalc;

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

// Every shown figure of the calculation: through single precision, rounded, written exactly.
static void BM_FormatRounded(benchmark::State &state)
{
    float value = 1234.565f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatRounded(value, 2, [&] { return NumberText(value); }));
        value += 0.01f;
    }
}
BENCHMARK(BM_FormatRounded);

BENCHMARK_MAIN();
