// Pictures on memory mapped in one piece: laid out exactly as QImage lays out its own, and the
// letterhead read into one the same as Qt reads it; the heap faulted in at once.
#include "core/render/MappedPicture.h"
#include "core/render/Pictures.h"
#include "core/render/ProcessHeap.h"

#include <QTest>

#include <cstdlib>

#include <sys/resource.h>

using namespace wallcalc;

class MappedPictureTest : public QObject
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

    void newMappedPicture_laidOutAsQImage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("a whole sheet") << QSize(2100, 2970) << QImage::Format_RGB32;
        QTest::newRow("RGB888, 9-byte rows padded to 12") << QSize(3, 5) << QImage::Format_RGB888;
        QTest::newRow("Alpha8, one pixel") << QSize(1, 1) << QImage::Format_Alpha8;
        QTest::newRow("RGB16, 6-byte rows padded to 8") << QSize(3, 4) << QImage::Format_RGB16;
    }
    void newMappedPicture_laidOutAsQImage()
    {
        QFETCH(QSize, size);
        QFETCH(QImage::Format, format);
        QImage mapped = NewMappedPicture(size, format);
        QImage plain(size, format);
        QCOMPARE(mapped.size(), size);
        QCOMPARE(mapped.format(), format);
        QCOMPARE(mapped.bytesPerLine(), plain.bytesPerLine());
        // Every byte of every row written, padding included, through each picture's own rows.
        for (int y = 0; y < size.height(); ++y) {
            for (qsizetype x = 0; x < plain.bytesPerLine(); ++x) {
                const auto value = static_cast<uchar>(x * 7 + y * 13);
                mapped.scanLine(y)[x] = value;
                plain.scanLine(y)[x] = value;
            }
        }
        QVERIFY(mapped == plain);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(mapped.constBits()), mapped.sizeInBytes()),
                 QByteArray(reinterpret_cast<const char *>(plain.constBits()), plain.sizeInBytes()));
    }

    void newMappedPicture_noPixels_nullPicture()
    {
        QVERIFY(NewMappedPicture(QSize(0, 5), QImage::Format_RGB32).isNull());
        QVERIFY(NewMappedPicture(QSize(5, -1), QImage::Format_RGB32).isNull());
    }

    void letterheadBanner_asQtReadsIt()
    {
        const QImage banner = LetterheadBanner();
        QCOMPARE(banner.size(), QSize(2100, 400));
        QCOMPARE(banner.format(), QImage::Format_RGB32);
        QVERIFY(banner == QImage(QStringLiteral(":/banner.jpg")));
    }

private:
    static long minorFaults()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }
};

QTEST_GUILESS_MAIN(MappedPictureTest)
#include "tst_mappedpicture.moc"
