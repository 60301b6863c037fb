#pragma once

#include "core/report/ReportSheet.h"

#include <QImage>

#include <functional>

namespace wallcalc
{

// How many sheet rows one band holds: small enough that a band stays in the processor's cache
// between its drawing and its compression, large enough that the per-band setup stays small.
inline constexpr int kSheetBandRows = 128;

// The sheet of `input` drawn band by band from the top on the calling thread, each band handed
// to `take` on a second thread as soon as it is drawn: a file encoder compresses one band while
// the next is drawn, and no picture of the whole sheet is made. `take` gets every band once, in
// order from the top: an RGB32 picture kSheetWidth wide of kSheetBandRows rows (the last one
// fewer), its pixels exactly those rows of RenderReportSheet(input), valid until `take`
// returns. An exception thrown by `take` stops the drawing and is thrown from here.
void StreamReportSheet(const ReportSheetInput &input, const std::function<void(const QImage &band)> &take);

} // namespace wallcalc
