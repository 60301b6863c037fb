// A summary of 1,000 saved walls of 12 lines each, from the folder to the printed text:
// the catalogues, the folder listing, reading and calculating every wall, and the output.
// Target: well under a second (the tool's start-up comes on top).
#include "core/calc/WallCalculation.h"
#include "core/calc/WallSummary.h"
#include "core/io/WallFile.h"

#include "core/io/CatalogueFile.h"

#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

using namespace wallcalc;

namespace
{

constexpr int kWalls = 1000;
constexpr int kLinesPerWall = 12;

// A data folder like a builder's: 40 materials, 20 works, kWalls walls.
const QTemporaryDir &Folder()
{
    static const QTemporaryDir folder = [] {
        QTemporaryDir dir;
        const QStringList materials = BenchMaterialLines();
        const QStringList works = BenchWorkLines();
        SaveCatalogueLines(dir.filePath(kMaterialsFileName), materials);
        SaveCatalogueLines(dir.filePath(kWorksFileName), works);
        for (int wall = 0; wall < kWalls; ++wall) {
            QStringList lines;
            for (int i = 0; i < kLinesPerWall; ++i) {
                if (i % 4 == 3)
                    lines << QStringLiteral("Работа: Работа номер %1").arg((wall + i) % 20);
                else
                    lines << QStringLiteral("Материал %1, %2 мм").arg((wall + i) % 40).arg(10 + (wall * i) % 300);
            }
            WriteWallFile(WallFilePath(dir.path(), QStringLiteral("Стена %1").arg(wall, 4, 10, QLatin1Char('0'))),
                          lines);
        }
        return dir;
    }();
    return folder;
}

void BM_Summary(benchmark::State &state)
{
    const QString folder = Folder().path();
    const bool csv = state.range(0) != 0;
    for (auto _ : state) {
        const Catalogues catalogues = LoadCatalogues(folder);
        QList<WallSummaryRow> rows;
        for (const QString &wall : SummaryWallFiles({folder}))
            rows.append(SummarizeWall(wall, catalogues));
        if (rows.size() != kWalls || !rows.back().error.isEmpty())
            state.SkipWithError("the walls did not all calculate");
        benchmark::DoNotOptimize(csv ? SummaryCsv(rows) : SummaryTable(rows).toUtf8());
    }
    state.SetItemsProcessed(state.iterations() * kWalls);
}

} // namespace

BENCHMARK(BM_Summary)->ArgName("csv")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
