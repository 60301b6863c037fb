// Every kind of save on a file system that cannot take it: a nearly full one (the disk fills in
// the middle of the write) and a read-only one, mounted by the test (root only), and names
// around the 255-byte limit. A failed save names the system's reason, leaves the old file as
// it was and nothing else behind.
#include "core/calc/WallCalculation.h"
#include "core/export/EstimateDocument.h"
#include "core/export/FigureWorkbook.h"
#include "core/export/JpegExport.h"
#include "core/export/SheetPage.h"
#include "core/io/CatalogueFile.h"
#include "core/io/TextFile.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/render/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>

#include "support/TestSupport.h"

using namespace wallcalc;

namespace
{

// A save of one kind to `path`; throws what the save throws.
using Save = void (*)(const QString &path);

// Lines that take about 400 KB: more than the small file system holds.
QStringList ManyLines()
{
    QStringList lines;
    for (int i = 0; i < 8000; ++i)
        lines.append(QStringLiteral("Материал %1\t100,150\t0.04\t35\t0\t\t1200\tм³").arg(i));
    return lines;
}

// A picture that no encoder squeezes below the file system's size.
QImage Noise()
{
    QImage picture(700, 700, QImage::Format_RGB32);
    // The fixed seed gives the same picture, and so the same load on the disk, in each run.
    QRandomGenerator random(7);
    for (int y = 0; y < picture.height(); ++y) {
        // RGB32 stores a pixel as one 32-bit word, so a line can be filled as an array of them.
        // The format wants the top byte at 0xFF; the other three are random.
        auto *row = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
    return picture;
}

// This wrapper and those below bring savers with different parameters to the single signature of
// Save, so that one table can hold them.
void SaveCatalogue(const QString &path)
{
    SaveCatalogueLines(path, ManyLines());
}
void SaveWall(const QString &path)
{
    WriteWallFile(path, ManyLines());
}
void SaveJpeg(const QString &path)
{
    SaveExportJpeg(path, Noise());
}
// Figures no zip squeezes below the file system's size either.
void SaveWorkbook(const QString &path)
{
    // Random digits are what keeps the zipped sheet large; a regular series of figures would
    // shrink far more. The seed is fixed so that runs agree.
    QRandomGenerator random(7);
    QList<FigureRow> rows;
    for (int i = 0; i < 20000; ++i) {
        rows.append({QStringLiteral("Стена %1").arg(i),
                     {FormatFixed(random.bounded(100000.0), 2), FormatFixed(random.bounded(10.0), 4)},
                     {}});
    }
    // Two column heads, matching the two figures in each row above.
    SaveFigureWorkbook(
        path, QStringLiteral("Стена"),
        {{QStringLiteral("Стоимость"), QStringLiteral("грн/м²")}, {QStringLiteral("R"), QStringLiteral("м²·К/Вт")}},
        rows);
}
void SavePdf(const QString &path)
{
    // The wall is calculated from empty input, so the page needs no materials. Its PDF must still
    // outgrow the room the test leaves, or the row that fills the disk would see the save succeed.
    SaveReportPdf(
        path, ReportSheetInput{CalculateWall({}, {}), kPageWhite, QStringLiteral("Стена"), true, LetterheadBanner()});
}

// A house estimate whose bill runs over about 60 pages.
void SaveEstimate(const QString &path)
{
    const House house;
    HouseEstimate estimate;
    // The bill rows are made up directly instead of being calculated from a house. Row 3, for
    // instance, has the quantity 3.375 and the cost 112.35.
    for (int i = 0; i < 3000; ++i) {
        BillRow row;
        row.name = QStringLiteral("Материал %1").arg(i);
        row.thickness = QString::number(i);
        row.unit = QStringLiteral("м³");
        row.quantity = row.toBuy = FormatFixed(i * 1.125, 3);
        row.cost = FormatFixed(i * 37.45, 2);
        estimate.materials.append(row);
    }
    SaveEstimatePdf(path, {QStringLiteral("Дом"), QStringLiteral("18.12.2026"), house, estimate});
}

// Hidden and system entries are listed too, since a temporary file left behind may have a name
// starting with a dot. Sorting by name lets callers compare with a fixed list.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class SaveFailuresTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the whole run: the folder holds the mount point, and the tests that mount put
    // their file system over it one after another.
    QTemporaryDir m_dir;
    QString m_mount;

private slots:
    void initTestCase()
    {
        m_mount = m_dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(m_mount));
    }

    // Runs after each row, also when a check or a skip has left the test early. Otherwise the next
    // mount would be stacked on the last one and the folder could not be removed at the end. The
    // result is ignored because rows that mounted nothing have nothing to unmount.
    void cleanup()
    {
        if (!m_mount.isEmpty())
            ::umount(QFile::encodeName(m_mount).constData());
    }

    void saveOnASmallFileSystem_namesTheReasonAndKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("fileName");
        // The function pointer travels as void *, a type Qt can already store in a test column,
        // and the test casts it back to Save before the call.
        QTest::addColumn<void *>("save");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        // The system's own texts for ENOSPC and EROFS, which the error message has to pass on
        // unchanged.
        const QString full = QStringLiteral("No space left on device");
        const QString readOnly = QStringLiteral("Read-only file system");
        struct Kind {
            const char *name;
            const char *fileName;
            Save save;
        };
        // Each kind of save gives two rows, one for the full disk and one for the read-only one.
        for (const Kind &kind :
             {Kind{"catalogue", "materials.txt", SaveCatalogue}, Kind{"wall", "Стена.txt", SaveWall},
              Kind{"jpeg export", "Стена.jpg", SaveJpeg}, Kind{"pdf page", "Стена.pdf", SavePdf},
              Kind{"estimate pdf", "Дом.pdf", SaveEstimate}, Kind{"xlsx workbook", "Стены.xlsx", SaveWorkbook}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, disk fills mid-write").arg(QLatin1String(kind.name))))
                << QString::fromUtf8(kind.fileName) << reinterpret_cast<void *>(kind.save) << false << full;
            QTest::newRow(qPrintable(QStringLiteral("%1, read-only").arg(QLatin1String(kind.name))))
                << QString::fromUtf8(kind.fileName) << reinterpret_cast<void *>(kind.save) << true << readOnly;
        }
    }
    void saveOnASmallFileSystem_namesTheReasonAndKeepsTheOldFile()
    {
        QFETCH(QString, fileName);
        QFETCH(void *, save);
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        const QByteArray where = QFile::encodeName(m_mount);
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=300k") != 0)
            QSKIP("cannot mount a small tmpfs here (needs root in a system that allows mounting)");
        const QString path = m_mount + QLatin1Char('/') + fileName;
        // 3 + 1000 × 5 = 5003 bytes. With 4 KB pages, 300 KB make 75 pages; this file takes 2 and
        // the filler 48, which leaves 25 pages, or 100 KB.
        const QByteArray old = QByteArray("\xEF\xBB\xBF") + QByteArray("old\r\n").repeated(1000);
        QVERIFY(WriteBytes(path, old));
        // About 100 KB left: the save starts and runs out of room on the way.
        QVERIFY(WriteBytes(m_mount + QStringLiteral("/filler"), QByteArray(190 * 1024, 'f')));
        // The remount comes after the old file and the filler are in place, since neither could be
        // written afterwards.
        if (readOnly)
            QCOMPARE(::mount("tmpfs", where.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=300k"), 0);
        try {
            reinterpret_cast<Save>(save)(path);
            QFAIL("no error raised");
        } catch (const FileCreateError &error) {
            // The message must name the path the caller gave, not that of a temporary file. Other
            // exception types are not caught and fail the row.
            QCOMPARE(error.message(), QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
        }
        QCOMPARE(ReadBytes(path), old);
        // A temporary file cut off by the full disk would show up here as a third entry.
        QCOMPARE(Entries(m_mount), (QStringList{QStringLiteral("filler"), fileName}));
    }

    void reportToolPageOnAFullFileSystem_namesTheReason_data()
    {
        QTest::addColumn<QString>("fileName");
        // The rows run the same command and differ in the extension of the output file alone.
        QTest::newRow("png") << QStringLiteral("p.png");
        QTest::newRow("jpeg") << QStringLiteral("p.jpg");
        QTest::newRow("pdf") << QStringLiteral("p.pdf");
    }
    void reportToolPageOnAFullFileSystem_namesTheReason()
    {
        QFETCH(QString, fileName);
        const QByteArray where = QFile::encodeName(m_mount);
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=300k") != 0)
            QSKIP("cannot mount a small tmpfs here (needs root in a system that allows mounting)");
        // Leaves about 40 KB, less than in the test above, and there is no old file here: the
        // failed page must leave nothing but the filler.
        QVERIFY(WriteBytes(m_mount + QStringLiteral("/filler"), QByteArray(260 * 1024, 'f')));
        const QString path = m_mount + QLatin1Char('/') + fileName;
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        QProcess tool;
        tool.start(QStringLiteral(WALLCALC_REPORT),
                   {QStringLiteral("--data"), examples, QStringLiteral("--thermal"), QStringLiteral("-o"), path,
                    examples + QStringLiteral("/Газобетон и минвата.txt")});
        // Also false when the tool could not be started, so the checks below do not run on an
        // empty result.
        QVERIFY(tool.waitForFinished(60000));
        // Standard error is compared as a whole, so a stray warning fails the row too. The tool
        // ends the message with a full stop, which the exception's own text does not have.
        QCOMPARE(QString::fromUtf8(tool.readAllStandardError()),
                 QStringLiteral("Cannot create file \"%1\". No space left on device.\n").arg(path));
        QCOMPARE(tool.exitCode(), 1);
        QCOMPARE(Entries(m_mount), QStringList{QStringLiteral("filler")});
    }

    // The report tool's workbook on a file system that went read-only: the reason, and the old
    // workbook as it was.
    void reportToolWorkbookOnAReadOnlyFileSystem_keepsTheOldFile()
    {
        const QByteArray where = QFile::encodeName(m_mount);
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=300k") != 0)
            QSKIP("cannot mount a small tmpfs here (needs root in a system that allows mounting)");
        const QString path = m_mount + QStringLiteral("/Стены.xlsx");
        // Three plain bytes are enough for the old workbook, as they only have to come back
        // unchanged. They must be written before the remount.
        QVERIFY(WriteBytes(path, "old"));
        QCOMPARE(::mount("tmpfs", where.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=300k"), 0);
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        QProcess tool;
        // The examples folder is passed twice, once as the value of --data and once as the last
        // argument.
        tool.start(QStringLiteral(WALLCALC_REPORT), {QStringLiteral("--data"), examples, QStringLiteral("--summary"),
                                                     QStringLiteral("--xlsx"), path, examples});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(tool.readAllStandardError()),
                 QStringLiteral("Cannot create file \"%1\". Read-only file system.\n").arg(path));
        QCOMPARE(tool.exitCode(), 1);
        QCOMPARE(ReadBytes(path), QByteArray("old"));
        QCOMPARE(Entries(m_mount), QStringList{QStringLiteral("Стены.xlsx")});
    }

    void namesAroundTheLimit_saveAgainAndAgainOrNameTheReason_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("reason"); // empty: saved
        // The number is the length of the whole name: 246 bytes of letters and 4 of extension make
        // 250.
        QTest::newRow("246 bytes, 123 Cyrillic letters, and .txt") << 250 << QString();
        QTest::newRow("exactly 255 bytes") << 255 << QString();
        QTest::newRow("256 bytes") << 256 << QStringLiteral("File name too long");
    }
    void namesAroundTheLimit_saveAgainAndAgainOrNameTheReason()
    {
        QFETCH(int, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Two-byte letters, a one-byte letter where the count is odd, and ".txt".
        QString name = QStringLiteral("Ж").repeated((bytes - 4) / 2);
        // For 255 bytes: 251 / 2 gives 125 letters, or 250 bytes, and the one-byte letter and the
        // extension bring it to 255. For 256 the 126 letters come out even.
        if ((bytes - 4) % 2 != 0)
            name += QLatin1Char('a');
        name += QStringLiteral(".txt");
        QCOMPARE(name.toUtf8().size(), bytes);
        const QString path = dir.filePath(name);
        // The first save creates the file and the second replaces it. A temporary name made by
        // adding to the full name would pass the limit in the 255-byte row and fail a save that
        // has to work.
        for (const char *content : {"first", "second"}) {
            try {
                WriteWallFile(path, {QString::fromLatin1(content)});
                QVERIFY2(reason.isEmpty(), "saved a name the file system refuses");
                QCOMPARE(ReadBytes(path), QByteArray("\xEF\xBB\xBF") + content + "\r\n");
            } catch (const FileCreateError &error) {
                // Rows that expect a save have an empty reason, so an error carrying a real reason
                // does not match here and fails them.
                QCOMPARE(error.message(), QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
            }
        }
        QCOMPARE(Entries(dir.path()), reason.isEmpty() ? QStringList{name} : QStringList{});
    }

    // A save replaces the file the user had: its permissions stay, and through a link the
    // file it points to is replaced while the link stays a link.
    void replacing_keepsPermissionsAndLinks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("materials.txt"));
        QVERIFY(WriteBytes(path, "old"));
        // Differs from the 0644 that a new file gets at the end of this test, so permissions that
        // were not carried over would show.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        QVERIFY(QFile::link(path, link));
        // Saves through the link. Renaming a temporary file onto the link itself would turn it
        // into a plain file and leave the old bytes in its target.
        WriteTextLines(link, {QStringLiteral("new")});
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadBytes(path), QByteArray("\xEF\xBB\xBF"
                                             "new\r\n"));
        struct stat info {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The mask drops the file type bits, which st_mode holds as well.
        QCOMPARE(info.st_mode & 0777, mode_t(0640));
        QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("link.txt"), QStringLiteral("materials.txt")}));

        // A new file gets what any new file of the user's gets.
        const mode_t mask = ::umask(022);
        // The umask belongs to the whole process, so the guard puts it back even when a comparison
        // below returns early. With 022 a new file gets 0666 less the write bits of group and
        // others, which is 0644.
        const auto restore = qScopeGuard([mask] { ::umask(mask); });
        const QString fresh = dir.filePath(QStringLiteral("works.txt"));
        WriteTextLines(fresh, {QStringLiteral("W\t1")});
        QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0644));
    }

    // The same for a workbook, which libxlsxwriter writes into the temporary file by its name.
    void replacingWorkbook_keepsPermissionsAndLinks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Стены.xlsx"));
        QVERIFY(WriteBytes(path, "old"));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        const QString link = dir.filePath(QStringLiteral("link.xlsx"));
        QVERIFY(QFile::link(path, link));
        SaveFigureWorkbook(link, QStringLiteral("Стена"), {}, {});
        QVERIFY(QFileInfo(link).isSymLink());
        // An xlsx file is a zip archive and starts with this signature; finding it in the target
        // shows that the save went through the link and replaced the old bytes.
        QVERIFY(ReadBytes(path).startsWith("PK\x03\x04"));
        struct stat info {
        };
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0640));
        // Two entries, so the temporary file is gone after a successful save as well.
        QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("link.xlsx"), QStringLiteral("Стены.xlsx")}));
    }
};

QTEST_MAIN(SaveFailuresTest) // a PDF page sets text: fonts need a GUI application
#include "tst_savefailures.moc"
