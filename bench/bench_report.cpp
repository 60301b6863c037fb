// The report page as the preview, the export and the viewers draw it.
//
// The preview redraws one or two sheets after every change and on every resize, and shows
// only the rows its nearest-pixel copy samples; the export encodes a full sheet once.
#include "core/export/JpegExport.h"
#include "core/export/PngExport.h"
#include "core/export/SheetPage.h"
#include "core/render/ImageCanvas.h"
#include "core/render/Pictures.h"
#include "core/report/ReportSheet.h"

#include "TwelveLineWall.h"
#include "support/SheetReferences.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

using namespace wallcalc;

namespace
{

// The preview's copy at the window's first size: 221 x 314 pixels of each sheet.
constexpr int kPreviewWidth = 221;
constexpr int kPreviewHeight = 314;

} // namespace

// What one-shot callers (export, print, viewers) pay: a new sheet every time.
static void BM_RenderReportSheet_NewPicture(benchmark::State &state)
{
    const ReportSheetInput input = TwelveLineWall(kPageWhite);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderReportSheet(input));
}
BENCHMARK(BM_RenderReportSheet_NewPicture)->Unit(benchmark::kMillisecond);

// The page put together as it is laid out: a working page and a diagram picture of their own.
static void BM_DrawReportSheet_InSteps(benchmark::State &state)
{
    const ReportSheetInput input = TwelveLineWall(kPageWhite);
    ReportSheet sheet;
    for (auto _ : state)
        DrawReportSheetInSteps(sheet, input);
}
BENCHMARK(BM_DrawReportSheet_InSteps)->Unit(benchmark::kMillisecond);

// Redrawn into the same picture, as the preview does: every pixel drawn anew each time (the
// wall comes calculated, as in the sheet's input).
static void BM_DrawReportSheet_Reused(benchmark::State &state)
{
    const ReportSheetInput input = TwelveLineWall(kPageWhite);
    ReportSheet sheet;
    for (auto _ : state) {
        DrawReportSheet(sheet, input);
        benchmark::DoNotOptimize(sheet.constBits());
    }
}
BENCHMARK(BM_DrawReportSheet_Reused)->Unit(benchmark::kMillisecond);

// The preview's whole redraw: two sheets, only the rows the copy samples, and the copy.
static void BM_PreviewTwoSheetsClipped(benchmark::State &state)
{
    const ReportSheetInput current = TwelveLineWall(kPageWhite);
    const ReportSheetInput compared = TwelveLineWall(kCompareGrey);
    const RowSet rows = SampledRows(kSheetHeight, kPreviewHeight);
    ReportSheet first;
    ReportSheet second;
    QImage preview(746, 357, QImage::Format_RGB32);
    for (auto _ : state) {
        DrawReportSheetRows(first, current, rows);
        DrawReportSheetRows(second, compared, rows);
        ImageCanvas canvas(preview);
        canvas.stretchDraw(100, 21, 100 + kPreviewWidth, 21 + kPreviewHeight, first);
        canvas.stretchDraw(423, 21, 423 + kPreviewWidth, 21 + kPreviewHeight, second);
        benchmark::DoNotOptimize(preview.constBits());
    }
}
BENCHMARK(BM_PreviewTwoSheetsClipped)->Unit(benchmark::kMillisecond);

static void BM_EncodeExportJpeg(benchmark::State &state)
{
    const ReportSheet sheet = RenderReportSheet(TwelveLineWall(kPageWhite));
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeExportJpeg(sheet));
}
BENCHMARK(BM_EncodeExportJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// The report tool's page files: the sheet drawn whole and then encoded, against drawn in bands
// and encoded on a second thread as it is drawn.
static void BM_PageJpeg_WholeSheetThenEncode(benchmark::State &state)
{
    const ReportSheetInput input = TwelveLineWall(kPageWhite);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeExportJpeg(RenderReportSheet(input)));
}
BENCHMARK(BM_PageJpeg_WholeSheetThenEncode)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PageJpeg_Banded(benchmark::State &state)
{
    const ReportSheetInput input = TwelveLineWall(kPageWhite);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeReportJpeg(input));
}
BENCHMARK(BM_PageJpeg_Banded)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PagePng_WholeSheetThenEncode(benchmark::State &state)
{
    const ReportSheetInput input = TwelveLineWall(kPageWhite);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeSheetPng(RenderReportSheet(input), QStringLiteral("page.png")));
}
BENCHMARK(BM_PagePng_WholeSheetThenEncode)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PagePng_Banded(benchmark::State &state)
{
    const ReportSheetInput input = TwelveLineWall(kPageWhite);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeReportPng(input, QStringLiteral("page.png")));
}
BENCHMARK(BM_PagePng_Banded)->Unit(benchmark::kMillisecond)->UseRealTime();

// libjpeg's own cjpeg on the same pixels and settings, for comparison (process start included).
static void BM_Cjpeg(benchmark::State &state)
{
    const QString cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
    if (cjpeg.isEmpty()) {
        state.SkipWithError("cjpeg is not installed (libjpeg-turbo-progs)");
        return;
    }
    QTemporaryDir dir;
    const QString ppm = dir.filePath(QStringLiteral("sheet.ppm"));
    RenderReportSheet(TwelveLineWall(kPageWhite)).convertToFormat(QImage::Format_RGB888).save(ppm, "PPM");
    const QStringList arguments = {QStringLiteral("-quality"),
                                   QStringLiteral("100"),
                                   QStringLiteral("-baseline"),
                                   QStringLiteral("-dct"),
                                   QStringLiteral("float"),
                                   QStringLiteral("-outfile"),
                                   dir.filePath(QStringLiteral("sheet.jpg")),
                                   ppm};
    for (auto _ : state) {
        QProcess process;
        process.start(cjpeg, arguments);
        process.waitForFinished(-1);
        if (process.exitCode() != 0)
            state.SkipWithError("cjpeg failed");
    }
}
BENCHMARK(BM_Cjpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return RunBenchmarksWithFonts(argc, argv);
}
