/*
 * Encodes generated pictures to PNG in memory and checks the bytes two ways: by reading the header
 * directly and by decoding the file again with Qt. The whole-picture call then serves as the
 * reference for the row encoder, which takes the same pixels in bands from top to bottom and gives
 * up the file at the end. Picture sizes and seeds are fixed, so a failure repeats on the next run.
 */
#include "core/export/PngExport.h"
#include "core/model/Errors.h"

#include <QRandomGenerator>
#include <QTest>

using namespace wallcalc;

class PngExportTest : public QObject
{
    Q_OBJECT

private slots:
    // Whatever the picture's format, the file decodes to its pixels, at the sheet's 254 dpi.
    void encoded_decodesToTheSamePixels_data()
    {
        QTest::addColumn<QImage>("picture");
        QRandomGenerator random(7);
        const auto noise = [&](QSize size, QImage::Format format) {
            QImage picture(size, QImage::Format_RGB32);
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x)
                    picture.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
            }
            return picture.convertToFormat(format);
        };
        QTest::newRow("RGB32, odd width") << noise({3, 2}, QImage::Format_RGB32);
        // A row here is 17 * 3 = 51 bytes, which QImage pads to 52; the padding byte must not
        // reach the file.
        QTest::newRow("RGB888, converted first") << noise({17, 5}, QImage::Format_RGB888);
        QImage page(2100, 40, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setPixel(2099, 39, qRgb(1, 2, 3));
        page.setDotsPerMeterX(3780); // 96 dpi, as the toolkit makes pictures
        page.setDotsPerMeterY(3780);
        QTest::newRow("a white page strip with one dark pixel") << page;
    }
    void encoded_decodesToTheSamePixels()
    {
        QFETCH(QImage, picture);
        const QByteArray png = EncodeSheetPng(picture, QStringLiteral("page.png"));
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        // IHDR: 8 bits per channel, colour type 2 (RGB), no interlacing.
        QCOMPARE(png.mid(24, 2), QByteArray("\x08\x02", 2));
        // The signature takes 8 bytes and the chunk's length and type 8 more, so IHDR data starts
        // at 16: width, height, then depth at 24 and interlacing at 28.
        QCOMPARE(png.at(28), '\0');
        QImage decoded;
        QVERIFY(decoded.loadFromData(png, "PNG"));
        QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
        // 254 dots per inch / 0.0254 m = 10000 dots per metre, even for the strip that came in
        // with 3780.
        QCOMPARE(decoded.dotsPerMeterX(), 10000);
        QCOMPARE(decoded.dotsPerMeterY(), 10000);
    }

    // Rows handed over in bands of any height make the same file as the whole picture.
    void rowEncoder_sameBytesAsTheWholePicture()
    {
        QRandomGenerator random(11);
        QImage picture(301, 100, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, 0xff000000u | (random.generate() & 0x0f0f0fu));
        }
        const QByteArray whole = EncodeSheetPng(picture, QStringLiteral("page.png"));
        PngRowEncoder encoder(picture.size(), QStringLiteral("page.png"));
        int top = 0;
        // The bands start at rows 0, 1, 17 and 50 and add up to the picture's 100 rows.
        for (const int rows : {1, 16, 33, 50}) {
            encoder.write(picture.copy(0, top, picture.width(), rows));
            top += rows;
        }
        QCOMPARE(encoder.finish(), whole);
    }

    void rowEncoder_failureNamesThePath()
    {
        try {
            // A width of zero has to throw from the constructor, before a row is written.
            PngRowEncoder encoder(QSize(0, 10), QStringLiteral("/tmp/page.png"));
            QFAIL("no error");
        } catch (const FileCreateError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("/tmp/page.png")), qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(PngExportTest)
#include "tst_pngexport.moc"
