#pragma once

// What the benchmark programs share: a builder-sized catalogue and a main that has fonts.
#include <QGuiApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace wallcalc
{

// 40 materials (every other one priced per m²) and 20 works, as catalogue lines.
inline QStringList BenchMaterialLines()
{
    QStringList materials;
    for (int i = 0; i < 40; ++i)
        materials << QStringLiteral("Материал %1\t100,200\t0.%2\t%3\t0\t\t%4.5\t%5")
                         .arg(i)
                         .arg(10 + i)
                         .arg(400 + 10 * i)
                         .arg(100 + i)
                         .arg(i % 2 ? QStringLiteral("м²") : QStringLiteral("м³"));
    return materials;
}

inline QStringList BenchWorkLines()
{
    QStringList works;
    for (int i = 0; i < 20; ++i)
        works << QStringLiteral("Работа номер %1\t%2.25").arg(i).arg(50 + i);
    return works;
}

// Runs the registered benchmarks with an application object, which text drawing needs.
inline int RunBenchmarksWithFonts(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace wallcalc
