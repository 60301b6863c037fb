#include "core/process/ProcessHeap.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>

namespace wallcalc
{

namespace
{

constexpr std::size_t kSmallPage = 4096;

} // namespace

void TuneHeapForShortRun(std::size_t prefaultBytes)
{
    // The largest threshold glibc takes (32 MB on 64-bit systems); trimming only far above what
    // is faulted in here.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // A block taken and given back at once: the heap's top now reaches past it, and the next
    // allocations are carved from exactly these pages.
    void *block = std::malloc(prefaultBytes);
    if (block == nullptr)
        return;
    const auto first = (reinterpret_cast<std::uintptr_t>(block) + kSmallPage - 1) & ~std::uintptr_t(kSmallPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + prefaultBytes) & ~std::uintptr_t(kSmallPage - 1);
    if (end > first) {
        void *start = reinterpret_cast<void *>(first);
        ::madvise(start, end - first, MADV_HUGEPAGE);
        ::madvise(start, end - first, MADV_POPULATE_WRITE);
    }
    std::free(block);
}

} // namespace wallcalc
