// The report tool's heap on Linux: after the tuning, large buffers come from pages faulted in at
// once.
#include "core/render/ProcessHeap.h"

#include <QTest>

#include <cstdlib>

#include <sys/resource.h>

using namespace wallcalc;

class ProcessHeapTest : public QObject
{
    Q_OBJECT

private slots:
    // After TuneHeapForShortRun, a large buffer comes from the heap's faulted-in pages: filling it takes
    // no page fault, where the same buffer before took one for each of its 4 KB pages. (First, in a
    // process that has not yet freed a large buffer.)
    void prefaultedHeap_largeBuffersTakeNoPageFault()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's allocator takes no mallopt tuning and maps large blocks afresh");
#endif
        constexpr size_t kBuffer = size_t(2) << 20;
        const auto faultsFilling = [] {
            const long before = minorFaults();
            void *buffer = std::malloc(kBuffer);
            // Written through volatile, so that the writes are not optimised away.
            volatile char *bytes = static_cast<char *>(buffer);
            for (size_t i = 0; i < kBuffer; i += 1024)
                bytes[i] = 1;
            const long faults = minorFaults() - before;
            std::free(buffer);
            return faults;
        };
        QVERIFY2(faultsFilling() >= long(kBuffer / 4096), "a fresh buffer faults page by page");
        TuneHeapForShortRun(size_t(8) << 20);
        QCOMPARE(faultsFilling(), 0L);
    }

private:
    static long minorFaults()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }
};

QTEST_GUILESS_MAIN(ProcessHeapTest)
#include "tst_processheap.moc"
