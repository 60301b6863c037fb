#pragma once

#include <QRgb>
#include <QtGlobal>

#include <algorithm>
#include <cwchar>

namespace wallcalc
{

// Sets `count` pixels. Filling is most of the cost of a page (a sheet is 25 MB); where wchar_t
// is 32 bits wide the C library's wmemset does it about twice as fast as a plain loop.
inline void FillPixels(QRgb *first, qsizetype count, QRgb pixel)
{
    if constexpr (sizeof(wchar_t) == sizeof(QRgb))
        std::wmemset(reinterpret_cast<wchar_t *>(first), static_cast<wchar_t>(pixel), static_cast<size_t>(count));
    else
        std::fill_n(first, count, pixel);
}

} // namespace wallcalc
