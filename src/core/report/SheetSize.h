#pragma once

namespace wallcalc
{

// The report sheet: an upright A4 page at 254 pixels per inch (10 pixels per millimetre).
// Every picture of a whole sheet, every page frame and every viewer's full size is this size.
inline constexpr int kSheetWidth = 2100;
inline constexpr int kSheetHeight = 2970;
inline constexpr int kSheetDpi = 254;
inline constexpr int kSheetDotsPerMetre = 10000; // 254 dpi

} // namespace wallcalc
