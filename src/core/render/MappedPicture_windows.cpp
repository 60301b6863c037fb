// Windows: the picture's memory committed in one piece by VirtualAlloc, released with it.

#include "core/render/MappedPicture.h"

#include <windows.h>

namespace wallcalc
{

namespace
{

void Release(void *start)
{
    VirtualFree(start, 0, MEM_RELEASE);
}

} // namespace

QImage NewMappedPicture(QSize size, QImage::Format format)
{
    const qsizetype bytesPerLine = MappedPictureRowBytes(size, format);
    if (bytesPerLine == 0)
        return QImage(size, format);
    const size_t length = size_t(bytesPerLine) * size_t(size.height());
    void *start = VirtualAlloc(nullptr, length, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (start == nullptr)
        return QImage(size, format);
    return QImage(static_cast<uchar *>(start), size.width(), size.height(), bytesPerLine, format, Release, start);
}

} // namespace wallcalc
