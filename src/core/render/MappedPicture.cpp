#include "core/render/MappedPicture.h"

#include <QPixelFormat>

#include <limits>

namespace wallcalc
{

qsizetype MappedPictureRowBytes(QSize size, QImage::Format format)
{
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty() || bitsPerPixel == 0)
        return 0;
    // Rows padded to 32 bits, as QImage lays out its own.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * bitsPerPixel + 31) / 32 * 4;
    if (bytesPerLine > std::numeric_limits<qsizetype>::max() / 2 / size.height())
        return 0;
    return bytesPerLine;
}

} // namespace wallcalc
