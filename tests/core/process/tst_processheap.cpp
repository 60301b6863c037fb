// The report tool's heap on Linux: after the tuning, large buffers come from memory the heap keeps,
// faulted in at once.
#include "core/process/ProcessHeap.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace wallcalc;

class ProcessHeapTest : public QObject
{
    Q_OBJECT

private slots:
    // After TuneHeapForShortRun, a large buffer comes from the heap's faulted-in pages: every page of
    // it is in memory before it is written, and getting and filling it takes no page fault. Before
    // the tuning (in a process that has not yet freed a large buffer) the same buffer is fresh
    // memory, faulted in as it is written. How many faults that takes depends on the pages the
    // kernel hands out (one per 4 KB page; with transparent huge pages "always" one per 64 KB to
    // 2 MB), so only that it takes some is asked.
    void prefaultedHeap_largeBuffersTakeNoPageFault()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's allocator takes no mallopt tuning and maps large blocks afresh");
#endif
        QVERIFY2(fillFreshBuffer().faults > 0, "a fresh buffer is faulted in as it is written");
        TuneHeapForShortRun(size_t(8) << 20);
        const Filling tuned = fillFreshBuffer();
        QCOMPARE(tuned.residentPagesBefore, tuned.pages);
        QCOMPARE(tuned.faults, 0L);
    }

private:
    static constexpr size_t kBuffer = size_t(2) << 20;

    struct Filling final {
        long faults = 0;                // minor faults taken to allocate and fill the buffer
        size_t pages = 0;               // the buffer's whole pages
        size_t residentPagesBefore = 0; // of them, those in memory before the first write
    };

    // Allocates kBuffer bytes, counts which of its pages are already in memory, writes into
    // every 1 KB of it and frees it again.
    static Filling fillFreshBuffer()
    {
        // Made and written before counting, so that nothing but the buffer faults while counting.
        std::vector<unsigned char> resident(kBuffer / 4096 + 1, 0);
        Filling filling;
        const long before = minorFaults();
        void *buffer = std::malloc(kBuffer);
        const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto first = (reinterpret_cast<std::uintptr_t>(buffer) + pageSize - 1) & ~(pageSize - 1);
        const auto end = (reinterpret_cast<std::uintptr_t>(buffer) + kBuffer) & ~(pageSize - 1);
        filling.pages = (end - first) / pageSize;
        if (::mincore(reinterpret_cast<void *>(first), end - first, resident.data()) == 0)
            filling.residentPagesBefore =
                size_t(std::count_if(resident.begin(), resident.begin() + qsizetype(filling.pages),
                                     [](unsigned char page) { return (page & 1) != 0; }));
        // Written through volatile, so that the writes are not optimised away.
        volatile char *bytes = static_cast<char *>(buffer);
        for (size_t i = 0; i < kBuffer; i += 1024)
            bytes[i] = 1;
        filling.faults = minorFaults() - before;
        std::free(buffer);
        return filling;
    }

    static long minorFaults()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }
};

QTEST_GUILESS_MAIN(ProcessHeapTest)
#include "tst_processheap.moc"
