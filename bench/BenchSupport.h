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

// `count` materials as a supplier's price list holds them: distinct names in sorted order,
// three thicknesses, λ, a density or a mass, a price per m² or per m³.
inline QStringList LargeMaterialLines(int count)
{
    QStringList materials;
    materials.reserve(count);
    for (int i = 0; i < count; ++i)
        materials << QStringLiteral("Материал %1\t50,100,150\t0.%2\t%3\t%4\t%5\t%6.50\t%7")
                         .arg(i, 5, 10, QLatin1Char('0'))
                         .arg(30 + i % 60)
                         .arg(i % 3 ? QString::number(400 + i % 900) : QString())
                         .arg(i % 3 ? 0 : 1)
                         .arg(i % 3 ? QString() : QStringLiteral("36.5"))
                         .arg(100 + i % 4000)
                         .arg(i % 2 ? QStringLiteral("м²") : QStringLiteral("м³"));
    return materials;
}

inline QStringList LargeWorkLines(int count)
{
    QStringList works;
    works.reserve(count);
    for (int i = 0; i < count; ++i)
        works << QStringLiteral("Работа %1\t%2.25").arg(i, 5, 10, QLatin1Char('0')).arg(50 + i % 500);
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
