#include "core/render/MappedPicture.h"

#include <cstdint>

#include <sys/mman.h>

namespace wallcalc
{

namespace
{

// The size of a huge page on x86-64 (and the alignment that lets the kernel use them).
constexpr size_t kHugePage = size_t(2) << 20;

struct Mapping final {
    void *start = nullptr;
    size_t length = 0;
};

void Unmap(void *info)
{
    const auto *mapping = static_cast<const Mapping *>(info);
    ::munmap(mapping->start, mapping->length);
    delete mapping;
}

// `length` bytes of zeroed memory at a huge page boundary, or nullptr.
void *MapAligned(size_t length)
{
    void *area = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t start = (first + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    if (start > first)
        ::munmap(area, start - first);
    if (const size_t tail = first + kHugePage - start; tail > 0)
        ::munmap(reinterpret_cast<void *>(start + length), tail);
    return reinterpret_cast<void *>(start);
}

} // namespace

QImage NewMappedPicture(QSize size, QImage::Format format)
{
    const qsizetype bytesPerLine = MappedPictureRowBytes(size, format);
    if (bytesPerLine == 0)
        return QImage(size, format);
    const size_t length = (size_t(bytesPerLine) * size_t(size.height()) + kHugePage - 1) & ~(kHugePage - 1);
    void *start = MapAligned(length);
    if (start == nullptr)
        return QImage(size, format);
    // Both are hints: a kernel without huge pages or without bulk faulting (before Linux 5.14)
    // still gives working memory.
    ::madvise(start, length, MADV_HUGEPAGE);
    ::madvise(start, length, MADV_POPULATE_WRITE);
    QImage picture(static_cast<uchar *>(start), size.width(), size.height(), bytesPerLine, format, Unmap,
                   new Mapping{start, length});
    return picture;
}

} // namespace wallcalc
