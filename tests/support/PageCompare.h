#pragma once

// Comparing a page rendered from a PDF with the picture it was made from.

#include <QImage>

#include <algorithm>

namespace wallcalc
{

// How many pixels of `page` lie outside the grey range of the 3 x 3 pixels of `expected` around
// them, by more than `tolerance`. Two scalers place and blend edges up to a pixel apart; a pixel
// that is really different (missing lines, a shifted or stretched picture) still counts. Both
// pictures have the same size; the outermost rows and columns are not compared.
inline qsizetype PixelsOffTheSheet(const QImage &page, const QImage &expected, int tolerance = 24)
{
    qsizetype off = 0;
    for (int y = 1; y + 1 < page.height(); ++y) {
        for (int x = 1; x + 1 < page.width(); ++x) {
            int low = 255;
            int high = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int grey = qGray(expected.pixel(x + dx, y + dy));
                    low = std::min(low, grey);
                    high = std::max(high, grey);
                }
            }
            const int grey = qGray(page.pixel(x, y));
            off += grey < low - tolerance || grey > high + tolerance;
        }
    }
    return off;
}

} // namespace wallcalc
