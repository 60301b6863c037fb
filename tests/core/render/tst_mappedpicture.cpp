// Pictures on memory mapped in one piece: laid out exactly as QImage lays out its own, and the
// letterhead read into one the same as Qt reads it.
#include "core/render/MappedPicture.h"
#include "core/render/Pictures.h"

#include <QTest>

using namespace wallcalc;

// The guiless main at the end starts a core application without a window system, which is enough
// here: the tests handle QImage memory and draw no text.
class MappedPictureTest : public QObject
{
    Q_OBJECT

private slots:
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
                // The cast keeps the low 8 bits. The two factors make neighbouring bytes and rows
                // differ: byte 1 of row 0 is 7 and byte 0 of row 1 is 13, so a row at a wrong
                // offset shows up in the comparisons.
                const auto value = static_cast<uchar>(x * 7 + y * 13);
                mapped.scanLine(y)[x] = value;
                plain.scanLine(y)[x] = value;
            }
        }
        QVERIFY(mapped == plain);
        // Comparing pictures with == leaves row padding out, so the raw blocks are compared as
        // well: 3 x 5 in RGB888 is 5 rows of 12 bytes, 60 bytes with 15 of padding.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(mapped.constBits()), mapped.sizeInBytes()),
                 QByteArray(reinterpret_cast<const char *>(plain.constBits()), plain.sizeInBytes()));
    }

    void newMappedPicture_noPixels_nullPicture()
    {
        // A zero side and a negative one must both end in a null picture, which callers can tell
        // by isNull().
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
};

QTEST_GUILESS_MAIN(MappedPictureTest)
#include "tst_mappedpicture.moc"
