#include "core/report/SheetBands.h"

#include "core/render/MappedPicture.h"
#include "core/report/SheetSize.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace wallcalc
{

namespace
{

// Three bands: one being drawn, one being taken, one ready in between, so that neither thread
// waits while the other is a little slower on one band.
constexpr int kBandCount = 3;
constexpr int kSheetBands = (kSheetHeight + kSheetBandRows - 1) / kSheetBandRows;

// What the two threads share; every member is read and written under `lock`.
struct Handover final {
    std::mutex lock;
    std::condition_variable changed;
    int drawn = 0;        // bands drawn so far
    int taken = 0;        // bands taken so far
    bool stopped = false; // the drawing thread gave up: the taking thread stops too
    std::exception_ptr failure;
};

} // namespace

void StreamReportSheet(const ReportSheetInput &input, const std::function<void(const QImage &band)> &take)
{
    // The bands lie one under another in one picture, mapped and faulted in at once: touched a
    // page at a time, 3 MB of fresh memory costs more than drawing the bands it holds.
    const QImage memory = NewMappedPicture(QSize(kSheetWidth, kBandCount * kSheetBandRows), QImage::Format_RGB32);
    std::array<QImage, kBandCount> bands;
    for (int band = 0; band < kBandCount; ++band) {
        bands[band] = QImage(const_cast<uchar *>(memory.constScanLine(band * kSheetBandRows)), kSheetWidth,
                             kSheetBandRows, memory.bytesPerLine(), QImage::Format_RGB32);
    }
    Handover handover;

    std::thread taker([&] {
        for (int index = 0; index < kSheetBands; ++index) {
            {
                std::unique_lock<std::mutex> locked(handover.lock);
                handover.changed.wait(locked, [&] { return handover.drawn > index || handover.stopped; });
                if (handover.drawn <= index)
                    return;
            }
            const QImage &band = bands[index % kBandCount];
            const int rows = std::min(kSheetBandRows, kSheetHeight - index * kSheetBandRows);
            try {
                // The last band as a picture of its own rows only, on the same memory.
                take(rows == kSheetBandRows
                         ? band
                         : QImage(band.constBits(), band.width(), rows, band.bytesPerLine(), band.format()));
            } catch (...) {
                const std::lock_guard<std::mutex> locked(handover.lock);
                handover.failure = std::current_exception();
                handover.changed.notify_all();
                return;
            }
            const std::lock_guard<std::mutex> locked(handover.lock);
            handover.taken = index + 1;
            handover.changed.notify_all();
        }
    });

    std::exception_ptr drawingFailure;
    try {
        for (int index = 0; index < kSheetBands; ++index) {
            {
                // A band's memory is drawn again only once the band before it there is taken.
                std::unique_lock<std::mutex> locked(handover.lock);
                handover.changed.wait(locked, [&] { return handover.taken > index - kBandCount || handover.failure; });
                if (handover.failure)
                    break;
            }
            DrawReportSheetBand(bands[index % kBandCount], index * kSheetBandRows, input);
            const std::lock_guard<std::mutex> locked(handover.lock);
            handover.drawn = index + 1;
            handover.changed.notify_all();
        }
    } catch (...) {
        drawingFailure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> locked(handover.lock);
        handover.stopped = true;
        handover.changed.notify_all();
    }
    taker.join();
    if (drawingFailure)
        std::rethrow_exception(drawingFailure);
    if (handover.failure)
        std::rethrow_exception(handover.failure);
}

} // namespace wallcalc
