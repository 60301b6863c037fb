// The estimate window's recompute, as at every key typed into its tables: the walls and both
// catalogues read from their files, the estimate worked out and the tables and totals shown again.
// A 200-section house over 20 walls and a 10,000-material catalogue. Target: under 50 ms.
#include "BenchSupport.h"
#include "TwelveLineWall.h"
#include "WindowBenchSupport.h"

#include "core/io/CatalogueFile.h"
#include "core/io/TextFile.h"
#include "core/io/WallFile.h"
#include "ui/estimate/EstimateWindow.h"

#include <QTemporaryDir>

using namespace wallcalc;

namespace
{

void BM_EstimateWindow_Recompute_200Sections_10000Materials(benchmark::State &state)
{
    QTemporaryDir dir;
    QStringList materials = LargeMaterialLines(10000);
    for (const Material &material : TwelveLineCatalogues().materials) {
        Material bought = material;
        bought.waste = QStringLiteral("5");
        bought.packSize = QStringLiteral("0.288");
        materials.append(bought.toLine());
    }
    QStringList works;
    for (const Work &work : TwelveLineCatalogues().works)
        works.append(work.toLine());
    WriteTextLines(dir.filePath(QString(kMaterialsFileName)), materials);
    WriteTextLines(dir.filePath(QString(kWorksFileName)), works);
    House house;
    for (int i = 0; i < 20; ++i) {
        QStringList lines = TwelveLines();
        lines[9] = QStringLiteral("Материал %1, 50 мм").arg(i * 37 % 10000, 5, 10, QLatin1Char('0'));
        WriteWallFile(WallFilePath(dir.path(), QStringLiteral("Стена %1").arg(i)), lines);
    }
    for (int i = 0; i < 200; ++i) {
        house.sections.append(
            {QStringLiteral("Участок %1").arg(i),
             QStringLiteral("Стена %1").arg(i % 20),
             QStringLiteral("%1.25").arg(3 + i % 9),
             QStringLiteral("2.75"),
             QStringLiteral("1"),
             {{QStringLiteral("Окно"), QStringLiteral("1.2"), QStringLiteral("1.4"), QStringLiteral("2")}}});
    }
    EstimateWindow window(nullptr, DataFolderPlace{dir.path(), QString()});
    window.show();
    window.setHouse(QStringLiteral("Дом"), house);
    if (window.estimate().failedSections != 0)
        state.SkipWithError("a section failed");
    for (auto _ : state) {
        window.recompute();
        benchmark::DoNotOptimize(window.estimate().billCost.size());
    }
}
BENCHMARK(BM_EstimateWindow_Recompute_200Sections_10000Materials)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
