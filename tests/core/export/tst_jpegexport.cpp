// The picture export: the JPEG's settings as a decoder sees them, the same bytes as libjpeg's
// own cjpeg with those settings, the picture it holds, its file name and its failures.
#include "core/export/JpegExport.h"
#include "core/model/Errors.h"
#include "core/render/Pictures.h"
#include "core/report/ReportSheet.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "support/SystemFacts.h"
#include "support/TestSupport.h"

using namespace wallcalc;

namespace
{

// The header fields the export fixes, read back with libjpeg.
struct JpegHeader final {
    // Every default differs from what the export must have, so a header that could not be read
    // fails the comparisons instead of passing by chance.
    int width = 0;
    int height = 0;
    int components = 0;
    J_COLOR_SPACE colorSpace = JCS_UNKNOWN;
    QList<QPair<int, int>> sampling; // h, v per component
    // An entry of 1 divides a coefficient by 1, so quantisation costs no more than rounding.
    bool everyQuantisationEntryOne = false;
    int quantisationTables = 0;
    bool progressive = true;
    bool arithmetic = true;
    unsigned restartInterval = 1;
    bool jfif = false;
    int jfifMajor = 0;
    int jfifMinor = 0;
    // JFIF allows 0, 1 and 2 here; -1 stands for not read.
    int densityUnit = -1;
    int xDensity = 0;
    int yDensity = 0;
};

// The manager must stay the first member: libjpeg only knows the address of the manager, and
// DecoderFailed casts it back to the whole struct to find the jump buffer.
struct DecoderErrors final {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that its error handler does not return, and the default one ends the program.
// This one jumps back into ReadHeader, which must still be running at that moment.
[[noreturn]] void DecoderFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<DecoderErrors *>(info->err)->jump, 1);
}

// Takes pointers and keeps no object with a destructor alive across the libjpeg calls, because a
// longjmp past such an object is undefined behaviour. The caller owns everything, sets info->err
// beforehand and destroys info afterwards, whatever the result.
bool ReadHeader(jpeg_decompress_struct *info, DecoderErrors *errors, const QByteArray *bytes, JpegHeader *header)
{
    // Must come before the first libjpeg call, since creating the decoder can already fail. It
    // returns 0 when set and 1 when DecoderFailed jumps here.
    if (setjmp(errors->jump) != 0)
        return false;
    jpeg_create_decompress(info);
    // libjpeg reads straight from this memory without copying it, so the bytes must outlive the
    // decoder's use of them.
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(bytes->constData()),
                 static_cast<unsigned long>(bytes->size()));
    // TRUE makes a stream with tables but no picture an error.
    jpeg_read_header(info, TRUE);
    header->width = static_cast<int>(info->image_width);
    header->height = static_cast<int>(info->image_height);
    header->components = info->num_components;
    header->colorSpace = info->jpeg_color_space;
    for (int c = 0; c < info->num_components; ++c)
        header->sampling.append({info->comp_info[c].h_samp_factor, info->comp_info[c].v_samp_factor});
    // This would stay true for a file without any table, so the test compares the number of tables
    // as well.
    header->everyQuantisationEntryOne = true;
    // The array has a fixed number of slots; those the file did not define are null.
    for (JQUANT_TBL *table : info->quant_tbl_ptrs) {
        if (table == nullptr)
            continue;
        ++header->quantisationTables;
        for (const UINT16 entry : table->quantval)
            header->everyQuantisationEntryOne = header->everyQuantisationEntryOne && entry == 1;
    }
    header->progressive = info->progressive_mode;
    header->arithmetic = info->arith_code;
    header->restartInterval = info->restart_interval;
    header->jfif = info->saw_JFIF_marker;
    header->jfifMajor = info->JFIF_major_version;
    header->jfifMinor = info->JFIF_minor_version;
    header->densityUnit = info->density_unit;
    header->xDensity = info->X_density;
    header->yDensity = info->Y_density;
    return true;
}

JpegHeader Header(const QByteArray &bytes)
{
    jpeg_decompress_struct info{};
    DecoderErrors errors{};
    // jpeg_std_error fills in all the default handlers, so error_exit can only be replaced after
    // it.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = DecoderFailed;
    JpegHeader header;
    const bool read = ReadHeader(&info, &errors, &bytes, &header);
    // Runs after a failure too, as ReadHeader leaves the decoder's memory for the caller to
    // release.
    jpeg_destroy_decompress(&info);
    // The header returned then still holds its defaults, and the comparisons in the test report
    // the failure.
    if (!read)
        qWarning("not a JPEG header");
    return header;
}

// The wall's lines refer to the catalogues by name, and their thicknesses repeat the second field
// of the catalogue lines: 300, 20 and 0. The names must match if either list is changed.
ReportSheetInput WorkedExampleInput()
{
    const Catalogues catalogues = CataloguesFromLines({QStringLiteral("A\t300\t0.12\t500\t0\t\t1200\tм³"),
                                                       QStringLiteral("B\t20\t0.87\t1700\t0\t\t85.5\tм²"),
                                                       QStringLiteral("C\t0\t0\t\t1\t1.6\t45\tм²")},
                                                      {QStringLiteral("W\t150")});
    ReportSheetInput input;
    input.wall = CalculateWall(Texts({"A, 300 мм", "B, 20 мм", "C, 0 мм", "Работа: W"}), catalogues);
    input.title = QStringLiteral("Пример");
    input.thermal = true;
    input.banner = LetterheadBanner();
    return input;
}

} // namespace

class JpegExportTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests, which therefore use different file names in it. The sheet is rendered
    // once and only read afterwards.
    QTemporaryDir m_dir;
    ReportSheet m_sheet;

private slots:
    // Qt Test runs this before the other tests and their data slots, so the data slot that puts
    // m_sheet in its table finds it rendered. A failure here stops the whole run.
    void initTestCase()
    {
        m_sheet = RenderReportSheet(WorkedExampleInput());
        QCOMPARE(m_sheet.size(), QSize(2100, 2970));
        QVERIFY(!LetterheadBanner().isNull());
    }

    void savedFile_hasTheExportSettings()
    {
        const QString path = m_dir.filePath(QStringLiteral("plan.jpg"));
        SaveExportJpeg(path, m_sheet);
        const QByteArray bytes = ReadBytes(path);
        const JpegHeader header = Header(bytes);
        QCOMPARE(header.width, 2100);
        QCOMPARE(header.height, 2970);
        QCOMPARE(header.components, 3);
        QCOMPARE(header.colorSpace, JCS_YCbCr);
        // Brightness comes first at 2 x 2 and the two colour components follow at 1 x 1, so colour
        // is stored at half the width and half the height.
        QCOMPARE(header.sampling, (QList<QPair<int, int>>{{2, 2}, {1, 1}, {1, 1}}));
        QCOMPARE(header.quantisationTables, 2);
        QVERIFY(header.everyQuantisationEntryOne);
        QVERIFY(!header.progressive);
        QVERIFY(!header.arithmetic);
        QCOMPARE(header.restartInterval, 0u);
        QVERIFY(header.jfif);
        QCOMPARE(header.jfifMajor, 1);
        QCOMPARE(header.jfifMinor, 1);
        // Unit 0 with 1 by 1 states only that the pixels are square; the file claims no
        // resolution.
        QCOMPARE(header.densityUnit, 0);
        QCOMPARE(header.xDensity, 1);
        QCOMPARE(header.yDensity, 1);
        // Baseline: the frame is SOF0 (FF C0), not extended (C1) or progressive (C2).
        QVERIFY(bytes.contains(QByteArray("\xFF\xC0", 2)));
        // Inside the compressed data an FF byte is followed by a stuffed 00, so picture content
        // cannot look like one of these markers.
        QVERIFY(!bytes.contains(QByteArray("\xFF\xC1", 2)));
        QVERIFY(!bytes.contains(QByteArray("\xFF\xC2", 2)));
    }

    void encoding_sameBytesAsCjpegWithTheSameSettings_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<qsizetype>("atLeast"); // bytes
        QTest::newRow("a sheet") << m_sheet << qsizetype(500 * 1024);
        // Noise at quality 100 takes several bytes a pixel: the output outgrows its first
        // buffer (a quarter of a byte a pixel, at least 64 KB) twice.
        QImage noise(400, 300, QImage::Format_RGB32);
        // A fixed seed gives the same noise in every run, so a failure can be repeated.
        QRandomGenerator random(11);
        for (int y = 0; y < noise.height(); ++y) {
            // The top byte is the opaque alpha; the random bits fill only red, green and blue.
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
        }
        // 400 x 300 is 120,000 pixels, and a quarter of a byte for each is 30,000 bytes, so the 64
        // KB minimum applies. The size asked for here is twice that.
        QTest::newRow("noise, output grown") << noise << qsizetype(2 * 64 * 1024);
    }
    void encoding_sameBytesAsCjpegWithTheSameSettings()
    {
        if (!kLinuxTools)
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "
                  "Linux's");
        QFETCH(QImage, picture);
        QFETCH(qsizetype, atLeast);
        // Standard Huffman tables and the floating-point DCT leave no trace in the header;
        // libjpeg's own tool with the same settings shows them.
        const QString cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
        if (cjpeg.isEmpty())
            QSKIP("cjpeg (libjpeg-turbo-progs) is not installed");
        // PPM stores the pixels without loss, so cjpeg starts from the same colours as the export.
        // Both files are overwritten for each row of the table.
        const QString ppm = m_dir.filePath(QStringLiteral("sheet.ppm"));
        const QString theirs = m_dir.filePath(QStringLiteral("cjpeg.jpg"));
        QVERIFY(picture.convertToFormat(QImage::Format_RGB888).save(ppm, "PPM"));
        // The result is the program's exit code, or a negative number if it did not start or
        // crashed, so 0 also proves that it ran.
        QCOMPARE(QProcess::execute(cjpeg, {QStringLiteral("-quality"), QStringLiteral("100"),
                                           QStringLiteral("-baseline"), QStringLiteral("-dct"), QStringLiteral("float"),
                                           QStringLiteral("-outfile"), theirs, ppm}),
                 0);
        const QByteArray ours = EncodeExportJpeg(picture);
        // Checked before the comparison so that the noise row cannot pass without having outgrown
        // the buffer it is meant to outgrow.
        QVERIFY2(ours.size() >= atLeast, qPrintable(QString::number(ours.size())));
        QVERIFY(ours == ReadBytes(theirs));
    }

    // Rows handed over in bands of any height make the same file as the whole picture.
    void rowEncoder_sameBytesAsTheWholePicture()
    {
        const QByteArray whole = EncodeExportJpeg(m_sheet);
        JpegRowEncoder encoder(m_sheet.size());
        int top = 0;
        // The heights add up to 2970, the height of the sheet. With 2 x 2 colour sampling libjpeg
        // works in blocks of 16 rows, and these bands start and end inside such blocks: the first
        // three end after rows 1, 8 and 24.
        for (const int rows : {1, 7, 16, 100, 1000, 1846}) {
            encoder.write(m_sheet.copy(0, top, m_sheet.width(), rows));
            top += rows;
        }
        // Guards the list above: a wrong sum would leave rows out or copy rows from beyond the
        // sheet.
        QCOMPARE(top, m_sheet.height());
        QVERIFY(encoder.finish() == whole);
    }

    void rowEncoder_libjpegFailureBecomesAnException()
    {
        try {
            // Neither write nor finish is called, so the constructor itself has to throw. The text
            // expected below is libjpeg's own message.
            JpegRowEncoder encoder(QSize(0, 0));
            QFAIL("no error");
        } catch (const WallError &error) {
            QCOMPARE(error.message(), QStringLiteral("Empty JPEG image (DNL not supported)"));
        }
    }

    void decodedPicture_closeToTheSheet()
    {
        QImage decoded;
        // Naming the format makes Qt read the bytes as JPEG instead of guessing.
        QVERIFY(decoded.loadFromData(EncodeExportJpeg(m_sheet), "JPEG"));
        decoded.convertTo(QImage::Format_RGB32);
        QCOMPARE(decoded.size(), m_sheet.size());
        // Needs 64 bits: 2100 x 2970 pixels with up to 765 each could reach about 4.8 thousand
        // million, more than an int holds.
        qint64 difference = 0;
        for (int y = 0; y < decoded.height(); ++y) {
            for (int x = 0; x < decoded.width(); ++x) {
                const QRgb a = decoded.pixel(x, y);
                const QRgb b = m_sheet.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            }
        }
        // Quality 100 loses next to nothing but the colour detail that 2 x 2 chroma drops at
        // sharp colour edges.
        const double mean = double(difference) / (3.0 * decoded.width() * decoded.height());
        // The mean is per colour channel on the scale of 0 to 255. Over 18,711,000 samples the
        // differences must add up to less than 9,355,500.
        QVERIFY2(mean < 0.5, qPrintable(QString::number(mean)));
        QCOMPARE(decoded.pixel(1000, 2900), qRgb(255, 255, 255)); // the white page stays white
    }

    void existingFile_replaced()
    {
        const QString path = m_dir.filePath(QStringLiteral("replaced.jpg"));
        QVERIFY(WriteBytes(path, QByteArrayLiteral("an older, longer file than a JPEG header would be")));
        // Eight rows are only half of a 16-row block, so this also covers a picture whose last
        // block is not full.
        QImage small(16, 8, QImage::Format_RGB32);
        small.fill(Qt::red);
        SaveExportJpeg(path, small);
        // Comparing the whole file would reveal any bytes left over from the old contents.
        QCOMPARE(ReadBytes(path), EncodeExportJpeg(small));
    }

    void unwritablePath_cannotCreateFileAndNothingLeftBehind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder where the file must go")
            << QStringLiteral("folder.jpg") << SystemReason(FileFailure::FolderInTheWay);
        // Here "file" is an ordinary file, so nothing can be created below it.
        QTest::newRow("a file where a folder must be")
            << QStringLiteral("file/plan.jpg") << SystemReason(FileFailure::FileAsFolder);
        QTest::newRow("a missing folder")
            << QStringLiteral("missing/plan.jpg") << SystemReason(FileFailure::MissingFolder);
    }
    void unwritablePath_cannotCreateFileAndNothingLeftBehind()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Both obstacles exist for every row, so the listing at the end is the same whichever path
        // was refused.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("file")), QByteArrayLiteral("x")));
        const QString path = dir.filePath(name);
        try {
            SaveExportJpeg(path, m_sheet);
            QFAIL("no error");
        } catch (const FileCreateError &error) {
            // The start of the message is fixed, while the system's reason may stand anywhere
            // after it and in either case.
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(reason, Qt::CaseInsensitive), qPrintable(error.message()));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 (QStringList{QStringLiteral("file"), QStringLiteral("folder.jpg")}));
        // The folder that blocked the save must not have received anything either.
        QVERIFY(QDir(dir.filePath(QStringLiteral("folder.jpg"))).isEmpty());
    }

    void libjpegFailure_becomesAnException()
    {
        // libjpeg refuses an empty picture; its error must come back as an exception, not end
        // the program.
        try {
            // A null QImage has a width and height of 0, which is what libjpeg refuses.
            EncodeExportJpeg(QImage());
            QFAIL("no error");
        } catch (const WallError &error) {
            QCOMPARE(error.message(), QStringLiteral("Empty JPEG image (DNL not supported)"));
        }
        QVERIFY(!EncodeExportJpeg(m_sheet).isEmpty()); // and the next one works
    }

    // The ending is added without looking at the name, so one that already ends in .jpg gets a
    // second.
    void exportFileName_jpgAppendedInEveryCase_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain name") << QStringLiteral("/home/anna/plan") << QStringLiteral("/home/anna/plan.jpg");
        QTest::newRow("already .jpg") << QStringLiteral("/home/anna/plan.jpg")
                                      << QStringLiteral("/home/anna/plan.jpg.jpg");
        QTest::newRow("another extension") << QStringLiteral("стена.png") << QStringLiteral("стена.png.jpg");
        QTest::newRow("upper-case .JPG") << QStringLiteral("PLAN.JPG") << QStringLiteral("PLAN.JPG.jpg");
    }
    void exportFileName_jpgAppendedInEveryCase()
    {
        QFETCH(QString, chosen);
        // QTEST compares the result with the "written" column of the current row, which is why
        // only "chosen" is fetched.
        QTEST(JpegPathFor(chosen), "written");
    }
};

// Starts a GUI application where the workbook test does without one, since Qt needs it before text
// can be painted on a picture.
QTEST_MAIN(JpegExportTest)
#include "tst_jpegexport.moc"
