// A summary of 1,000 saved walls of 12 lines each, from the folder to the printed text:
// the catalogues, the folder listing, reading and calculating every wall, and the output.
// Target: well under a second (the tool's start-up comes on top).
#include "wall/WallCalculation.h"
#include "wall/WallFile.h"
#include "wall/WallSummary.h"

#include "catalogues/CatalogueFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWalls = 1000;
constexpr int kLinesPerWall = 12;

// A data folder like a builder's: 40 materials, 20 works, kWalls walls.
const QTemporaryDir &Folder()
{
    static const QTemporaryDir folder = [] {
        QTemporaryDir dir;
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
        const WallCatalogues catalogues = LoadWallCatalogues(folder);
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
