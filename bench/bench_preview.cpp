// The calculator's preview redraw: two 12-line walls side by side, thermal block on, the
// picture the preview image receives. RenderPreview draws only the sheet pixels its scaled
// copy samples; RenderPreviewPlain renders two full sheets and stretches them.
#include "core/report/Preview.h"

#include "TwelveLineWall.h"
#include "support/SheetReferences.h"

#include <QGuiApplication>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

using namespace wallcalc;

namespace
{

PreviewInput TwoWalls()
{
    const ReportSheetInput wall = TwelveLineWall(kPageWhite);
    PreviewInput input;
    input.current = Wall{wall.title, TwelveLines()};
    input.comparison = Wall{QStringLiteral("Дом на улице Луговой"), TwelveLines()};
    input.thermal = true;
    input.catalogues = TwelveLineCatalogues();
    input.banner = wall.banner;
    return input;
}

template <QImage (*Render)(QSize, const PreviewInput &)> void BM_Preview(benchmark::State &state)
{
    const PreviewInput input = TwoWalls();
    const QSize size(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Render(size, input));
}

} // namespace

// 746 x 357: the preview image in the window's first layout; 1900 x 1000: a maximised window.
BENCHMARK(BM_Preview<RenderPreview>)
    ->Name("BM_RenderPreview")
    ->Args({746, 357})
    ->Args({1900, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview<RenderPreviewPlain>)
    ->Name("BM_RenderPreviewPlain")
    ->Args({746, 357})
    ->Args({1900, 1000})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarksWithFonts(argc, argv);
}
