// The viewer: a zoom step (a new image size, so a new scaled copy of the sheet, then the
// repaint) and a plain repaint at the same size, for an image of about 1000 x 1400 pixels.
// Target: each within 16 ms, one frame.
#include "core/render/Pictures.h"
#include "core/report/ReportSheet.h"
#include "ui/viewer/SheetViewer.h"
#include "ui/widgets/PictureBox.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace wallcalc;

namespace
{

ReportSheet Sheet()
{
    const Catalogues catalogues = CataloguesFromLines({QStringLiteral("Газобетон D500\t300\t0.12\t500\t0\t\t1200\tм³"),
                                                       QStringLiteral("Штукатурка\t20\t0.87\t1700\t0\t\t85.5\tм²")},
                                                      {QStringLiteral("Кладка\t150")});
    ReportSheetInput input;
    input.wall = CalculateWall({QStringLiteral("Штукатурка, 20 мм"), QStringLiteral("Газобетон D500, 300 мм"),
                                QStringLiteral("Работа: Кладка"), QStringLiteral("Штукатурка, 20 мм")},
                               catalogues);
    input.title = QStringLiteral("Дом на улице Садовой");
    input.thermal = true;
    input.banner = LetterheadBanner();
    return RenderReportSheet(input);
}

// Paints the whole image control, as a repaint after a zoom does for its visible part.
void Repaint(SheetViewer &viewer, QImage &screen)
{
    QPainter painter(&screen);
    viewer.image()->render(&painter);
}

// Zooming between `from` and `from` + 100 in turn: every step is a size not scaled before.
void ZoomSteps(benchmark::State &state, QSize from)
{
    SheetViewer viewer(nullptr);
    viewer.resize(600, 800);
    OpenViewer(viewer, QStringLiteral("Просмотр: "), Sheet());
    viewer.image()->resize(from);
    QImage screen(from + QSize(SheetViewer::kZoomStep, SheetViewer::kZoomStep), QImage::Format_RGB32);
    bool in = true;
    for (auto _ : state) {
        in ? viewer.zoomIn() : viewer.zoomOut();
        in = !in;
        Repaint(viewer, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// Around 1000 x 1400: 900 x 1300 and 1000 x 1400.
void BM_ZoomStep_1000x1400(benchmark::State &state)
{
    ZoomSteps(state, QSize(900, 1300));
}
BENCHMARK(BM_ZoomStep_1000x1400)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Near the full size, where no halved copy helps: 2000 x 2870 and 2100 x 2970.
void BM_ZoomStep_NearFullSize(benchmark::State &state)
{
    ZoomSteps(state, QSize(2000, 2870));
}
BENCHMARK(BM_ZoomStep_NearFullSize)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RepaintSameSize(benchmark::State &state)
{
    SheetViewer viewer(nullptr);
    viewer.resize(1000, 1400);
    OpenViewer(viewer, QStringLiteral("Просмотр: "), Sheet());
    QImage screen(1000, 1400, QImage::Format_RGB32);
    Repaint(viewer, screen);
    for (auto _ : state) {
        Repaint(viewer, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_RepaintSameSize)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
