#pragma once

// What the benchmarks of windows share: a main with the program's own application settings.
#include "ui/widgets/ProgramWindows.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace wallcalc
{

// Runs the registered benchmarks offscreen (unless a platform is set) with an application set
// up as the program's, so windows have its font and sizes.
inline int RunWindowBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpApplication(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace wallcalc
