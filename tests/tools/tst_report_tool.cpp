// The report tool end to end: a small data folder, a wall file, the process's output and
// exit status.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/PageCompare.h"
#include "support/SystemFacts.h"
#include "support/TestSupport.h"
#include "support/ToolRun.h"
#include "support/WorkbookCells.h"

#include <algorithm>

using namespace wallcalc;

namespace
{

// A wall named with a comma and, where names can hold one, a double quote, which CSV doubles.
const char *const kHouse = kReservedCharactersInNames ? "Дом, \"новый\"" : "Дом, «новый»";
// Has to stay kHouse plus ".txt": the tool takes a wall's name from its file name, and the
// summaries expect kHouse for this file.
const char *const kHouseFile = kReservedCharactersInNames ? "Дом, \"новый\".txt" : "Дом, «новый».txt";
// The comma alone forces quotes around the field, so both forms are quoted. In the first form the
// three quotes at the end are the doubled quote after новый and then the one that closes the
// field.
const char *const kHouseCsv = kReservedCharactersInNames ? "\"Дом, \"\"новый\"\"\"" : "\"Дом, «новый»\"";

} // namespace

namespace
{

using Run = ToolRun;

// The tests start the tool through here. By default it gets the test's own environment; the
// workbook test for a Ukrainian locale passes a changed copy instead.
Run RunTool(const QStringList &arguments,
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return RunProgram(QStringLiteral(WALLCALC_REPORT), arguments, environment);
}

} // namespace

// Each test starts the tool as a separate process and compares its exit status, standard output,
// standard error or written files with fixed expectations. Status 0 is success, 1 a failed
// calculation or file, 2 wrong usage. Tests on m_dir use the small data folder that initTestCase
// fills; tests on EXAMPLES_DIR use the starter data, so a changed price or layer there changes
// expected figures in many places here.
class ReportToolTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests and removed together with the object. Some tests add files and
    // subfolders of their own. summary_folder_wallsInNameOrderWithoutCatalogues expects exactly
    // four walls in it, so one more wall file at its top level means one more row there.
    QTemporaryDir m_dir;

    // Names are UTF-8 literals (Cyrillic file names among them).
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // Exit status 2, nothing on standard output, "wallcalc-report: <message>" and the usage text
    // on standard error.
    static void refusedAsWrongUsage(const QStringList &arguments, const QByteArray &message)
    {
        // A failed check returns from this helper only, not from the test that called it, so
        // callers make it their last statement. The message is compared with the whole first line
        // of the error output; what follows has to be an empty line and the usage text.
        const Run run = RunTool(arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err.left(run.err.indexOf('\n')), "wallcalc-report: " + message);
        QVERIFY(run.err.mid(run.err.indexOf('\n')).startsWith("\n\nUsage: wallcalc-report [--data DIR]"));
    }

private slots:
    // Qt Test runs this once before the other tests and does not run them if it fails. The files
    // differ in mark and line endings, so the tests that share them cover reading both forms as
    // well.
    void initTestCase()
    {
        // A catalogue written by another tool (no mark, LF) next to one the program wrote.
        QVERIFY(WriteBytes(path("materials.txt"), QStringLiteral("A\t300\t0.12\t500\t0\t\t1200\tм³\n"
                                                                 "B\t20\t0.87\t1700\t0\t\t85.5\tм²\n"
                                                                 "C\t0\t0\t\t1\t1.6\t45\tм²\n")
                                                      .toUtf8()));
        QVERIFY(WriteBytes(path("works.txt"), QByteArray("\xEF\xBB\xBF") + QStringLiteral("W\t150\r\n").toUtf8()));
        QVERIFY(WriteBytes(path("Пример.txt"),
                           QByteArray("\xEF\xBB\xBF") +
                               QStringLiteral("A, 300 мм\r\nB, 20 мм\r\nC, 0 мм\r\nРабота: W\r\n").toUtf8()));
        // The same wall as Пример.txt, only without the mark; the summary test expects equal
        // figures for the two.
        QVERIFY(WriteBytes(m_dir.filePath(QStringLiteral("Дача.txt")),
                           QStringLiteral("A, 300 мм\r\nB, 20 мм\r\nC, 0 мм\r\nРабота: W\r\n").toUtf8()));
        // The first line is good and the second names a material that the catalogue lacks. A tool
        // that printed rows as it went would leave part of a table behind, which the tests on this
        // file rule out by expecting empty output.
        QVERIFY(WriteBytes(path("bad.txt"), QStringLiteral("A, 300 мм\nНет такого, 5 мм\n").toUtf8()));
        // A wall of work alone, with no layers: its cost is the 150 of W, its thickness and mass
        // are 0, and its R is what the two surface terms give by themselves.
        QVERIFY(WriteBytes(path(kHouseFile), QStringLiteral("Работа: W\n").toUtf8()));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("broken/materials.txt"))); // a catalogue nobody can read
    }

    void table_workedExample()
    {
        // A: 0.30 × 1200 = 360.00 and 0.30 × 500 = 150.00 kg. B is priced per м², so its cost
        // stays 85.50 at any thickness, while its mass is 0.02 × 1700 = 34.00. C has thickness 0
        // and takes its mass, 1.60, from a catalogue field of its own. Totals: 360 + 85.50 + 45 +
        // 150 = 640.50 and 150 + 34 + 1.60 = 185.60.
        const Run run =
            RunTool({QStringLiteral("--data"), m_dir.path(), QStringLiteral("--table"), path("Пример.txt")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // The scale is the wall's thickness, 300 + 20 = 320. R is 0.115 + 2.5 + 0.02299 + 0.0435 =
        // 2.68149, printed as 2.6815. C and W add no term to the formula.
        QCOMPARE(QString::fromUtf8(run.out),
                 QStringLiteral("A\tм³\t0.30\t1200.00\t360.00\t150.00\n"
                                "B\tм²\t0.02\t85.50\t85.50\t34.00\n"
                                "C\tм²\t1.00\t45.00\t45.00\t1.60\n"
                                "W\tм²\t1.00\t150.00\t150.00\t0\n"
                                "total\t640.50\t185.60\n"
                                "scale\t320\n"
                                "formula\tR = 0.115 + 0.3000/0.1200 + 0.0200/0.8700 + 0.0435\n"
                                "result\tR = 2.6815\n"));
    }

    // Rows without --data are run on the shared folder; those that name a folder themselves keep
    // it. The messages end in a full stop only where the error itself is worded so, hence none
    // after "(-1)".
    void failures_messageAsTheErrorBoxShowsIt_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown material") << QStringList{QStringLiteral("--table"), path("bad.txt")}
                                          << QStringLiteral("List index out of bounds (-1)\n");
        QTest::newRow("missing wall file") << QStringList{QStringLiteral("--table"), path("none.txt")}
                                           << QStringLiteral("Cannot open file \"%1\". %2.\n")
                                                  .arg(path("none.txt"), SystemReason(FileFailure::Missing));
        // A catalogue that does not exist counts as an empty one, so the run fails only at the
        // lookup of the first material. The folder named materials.txt in the next row is a
        // different case: there is something to open, and opening it fails.
        QTest::newRow("empty data folder: no catalogue")
            << QStringList{QStringLiteral("--table"), QStringLiteral("--data"), path("nowhere"), path("Пример.txt")}
            << QStringLiteral("List index out of bounds (-1)\n");
        // A failing wall normally gets its error in its own row of the summary. A catalogue that
        // cannot be read concerns every wall, so it goes to standard error and no table is
        // started.
        QTest::newRow("summary: unreadable catalogue stops before any row")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("--data"), path("broken"), path("Пример.txt")}
            << QStringLiteral("Cannot open file \"%1/materials.txt\". %2.\n")
                   .arg(path("broken"), SystemReason(FileFailure::FolderAsFile));
    }
    void failures_messageAsTheErrorBoxShowsIt()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // The shared folder goes in front only if the row has not chosen one, so that --data is
        // not given twice.
        if (!arguments.contains(QStringLiteral("--data")))
            arguments = QStringList{QStringLiteral("--data"), m_dir.path()} + arguments;
        const Run run = RunTool(arguments);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err), message);
    }

    // The figures the tool prints are exact however large, or the run stops with the overflow.
    void extremeFigures_exactOrRefused_data()
    {
        QTest::addColumn<QByteArray>("material");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // 1e39 lies above the largest single-precision number, about 3.4e38. The run has to stop
        // with the overflow rather than print an infinite or a cut-off price, and nothing may
        // reach standard output.
        QTest::newRow("price 1e39") << QByteArray("A\t\t0.12\t500\t0\t\t1e39\t") << 1 << QString()
                                    << QStringLiteral("Floating point overflow (1e39)\n");
        // By hand the mass is 0.3 × 1e19 = 3e18. The expected figure is about 6e10 more, which
        // comes from the precision of the program's arithmetic, and the test pins each printed
        // digit of it. The resistance is not touched by the density: 0.115 + 2.5 + 0.0435 =
        // 2.6585.
        QTest::newRow("density 1e19") << QByteArray("A\t\t0.12\t1e19\t0\t\t1200\t") << 0
                                      << QStringLiteral("A\tм³\t0.30\t1200.00\t360.00\t3000000060122632028.16\n"
                                                        "total\t360.00\t3000000060122632028.16\n"
                                                        "scale\t300\n"
                                                        "formula\tR = 0.115 + 0.3000/0.1200 + 0.0435\n"
                                                        "result\tR = 2.6585\n")
                                      << QString();
    }
    // Uses a folder of its own, because each row brings another catalogue. There is no works.txt
    // in it, and the runs go through without one as long as the wall names no work.
    void extremeFigures_exactOrRefused()
    {
        QFETCH(QByteArray, material);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const QByteArray mark("\xEF\xBB\xBF");
        // The rows end in a tab, and the unit is added here as the last field. That keeps the row
        // data plain ASCII and gives both cases the same unit, priced by volume.
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("materials.txt")),
                           mark + material + QStringLiteral("м³\r\n").toUtf8()));
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("wall.txt")), mark + QStringLiteral("A, 300 мм\r\n").toUtf8()));
        const Run run = RunTool({QStringLiteral("--data"), dir.path(), QStringLiteral("--table"),
                                 dir.filePath(QStringLiteral("wall.txt"))});
        QCOMPARE(QString::fromUtf8(run.err), err);
        QCOMPARE(QString::fromUtf8(run.out), out);
        QCOMPARE(run.status, status);
    }

    // The walls named "a" and "b" are not expected to exist. Status 2 therefore also shows that
    // the arguments are judged before any file is opened, since a missing wall file would end in
    // status 1.
    void wrongUsage_exitsWithTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no wall file") << QStringList{QStringLiteral("--table")};
        QTest::newRow("two wall files") << QStringList{QStringLiteral("--table"), QStringLiteral("a"),
                                                       QStringLiteral("b")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--tabel"), QStringLiteral("a")};
        QTest::newRow("nothing to do") << QStringList{QStringLiteral("a")};
        QTest::newRow("option without its value") << QStringList{QStringLiteral("a"), QStringLiteral("--data")};
        // The refused name has to carry an extension the page cannot be written in; .png, .jpg and
        // .pdf are each accepted by the tests further down.
        QTest::newRow("page neither .png nor .jpg")
            << QStringList{QStringLiteral("-o"), QStringLiteral("page.bmp"), QStringLiteral("a")};
        QTest::newRow("summary of no walls") << QStringList{QStringLiteral("--summary")};
        QTest::newRow("csv without summary") << QStringList{QStringLiteral("--csv"), QStringLiteral("a")};
        QTest::newRow("xlsx without summary")
            << QStringList{QStringLiteral("--xlsx"), QStringLiteral("s.xlsx"), QStringLiteral("a")};
        QTest::newRow("xlsx without its file")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("a"), QStringLiteral("--xlsx")};
        QTest::newRow("summary as csv and xlsx")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("--csv"), QStringLiteral("--xlsx"),
                           QStringLiteral("s.xlsx"), QStringLiteral("a")};
        QTest::newRow("optimise as csv and xlsx")
            << QStringList{QStringLiteral("--optimise"), QStringLiteral("--csv"), QStringLiteral("--xlsx"),
                           QStringLiteral("s.xlsx"), QStringLiteral("a")};
        QTest::newRow("summary with a page option")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("--table"), QStringLiteral("a")};
        QTest::newRow("zone and target both")
            << QStringList{QStringLiteral("--optimise"), QStringLiteral("--zone"), QStringLiteral("II"),
                           QStringLiteral("--target"),   QStringLiteral("3"),      QStringLiteral("a")};
        QTest::newRow("zone III") << QStringList{QStringLiteral("--optimise"), QStringLiteral("--zone"),
                                                 QStringLiteral("III"), QStringLiteral("a")};
        QTest::newRow("target of 0") << QStringList{QStringLiteral("--optimise"), QStringLiteral("--target"),
                                                    QStringLiteral("0"), QStringLiteral("a")};
        QTest::newRow("layer 0") << QStringList{QStringLiteral("--optimise"), QStringLiteral("--layer"),
                                                QStringLiteral("0"), QStringLiteral("a")};
        // 0 is a valid value and lists all choices, as the tests with --top 0 show, so the limit
        // lies just below it.
        QTest::newRow("top below 0") << QStringList{QStringLiteral("--optimise"), QStringLiteral("--top"),
                                                    QStringLiteral("-1"), QStringLiteral("a")};
        QTest::newRow("optimise two walls")
            << QStringList{QStringLiteral("--optimise"), QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("top without optimise") << QStringList{QStringLiteral("--top"), QStringLiteral("3"),
                                                             QStringLiteral("--table"), QStringLiteral("a")};
        QTest::newRow("zone with a page") << QStringList{QStringLiteral("--zone"), QStringLiteral("I"),
                                                         QStringLiteral("--table"), QStringLiteral("a")};
    }
    // Only the status, the empty standard output and the presence of the usage text are checked
    // here. The wording of particular messages is the business of the tests that go through
    // refusedAsWrongUsage.
    void wrongUsage_exitsWithTwo()
    {
        QFETCH(QStringList, arguments);
        const Run run = RunTool(arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.contains("Usage: wallcalc-report [--data DIR]"), run.err.constData());
    }

    // The magic bytes are those that open a PNG or a JPEG file, so the check looks at the content
    // and not at the extension alone.
    void page_writtenToExactlyTheGivenFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("png") << QStringLiteral("page.png") << QByteArray("PNG") << QByteArray("\x89PNG\r\n");
        QTest::newRow("jpg, no second .jpg appended")
            << QStringLiteral("page.jpg") << QByteArray("JPEG") << QByteArray("\xFF\xD8\xFF");
    }
    void page_writtenToExactlyTheGivenFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, magic);
        QTemporaryDir out;
        const QString file = out.filePath(name);
        const Run run = RunTool({QStringLiteral("--data"), m_dir.path(), QStringLiteral("-o"), file,
                                 m_dir.filePath(QStringLiteral("Дача.txt"))});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QByteArray());
        // The folder was empty before the run, so this one comparison rules out both a
        // page.jpg.jpg and a temporary file left next to the page.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{name});
        QVERIFY(ReadBytes(file).startsWith(magic));
        // Naming the format makes QImage read the file as that format only; a PNG saved under a
        // .jpg name would give a null image and fail on the size. 2100 × 2970 pixels is an A4
        // sheet at ten pixels per millimetre.
        const QImage page(file, format.constData());
        QCOMPARE(page.size(), QSize(2100, 2970));
    }

    // Renders the same wall several times and compares regions of the pictures, so it depends on
    // where the sheet puts its parts: the title above y 1000, the resistance block from y 1850,
    // the margin at x 50. Moving any of these means new numbers here.
    void page_optionsChangeWhatIsDrawn()
    {
        QTemporaryDir out;
        // A failed run gives a null image. Converting to RGB32 puts the pictures in one pixel
        // format, so that comparisons and pixel() do not depend on how each file was stored.
        const auto page = [&](const QString &name, const QStringList &options) {
            const QString file = out.filePath(name);
            const Run run = RunTool(QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("-o"), file} +
                                    options + QStringList{m_dir.filePath(QStringLiteral("Дача.txt"))});
            return run.status == 0 ? QImage(file).convertToFormat(QImage::Format_RGB32) : QImage();
        };
        const QImage plain = page(QStringLiteral("plain.png"), {});
        // Needed before the comparisons: two null images are equal, so without this check a tool
        // that fails each time would pass the next one.
        QVERIFY(!plain.isNull());
        // The title defaults to the wall's name from its file name.
        QCOMPARE(page(QStringLiteral("named.png"), {QStringLiteral("--title"), QStringLiteral("Дача")}), plain);
        const QImage renamed = page(QStringLiteral("renamed.png"), {QStringLiteral("--title"), QStringLiteral("Дом")});
        QVERIFY(renamed != plain);
        // Starts at y 1000 and takes 1970 rows, down to the sheet's end at 2970. The title lies
        // above this region, so the rest has to match pixel for pixel.
        QCOMPARE(renamed.copy(0, 1000, 2100, 1970), plain.copy(0, 1000, 2100, 1970)); // only the title differs
        // The resistance block lies below the diagram (worked example: from sheet y 1850).
        const QImage thermal = page(QStringLiteral("thermal.png"), {QStringLiteral("--thermal")});
        // The top 1850 rows have to be the same with and without --thermal; the inequality after
        // it then shows that something was in fact drawn further down.
        QCOMPARE(thermal.copy(0, 0, 2100, 1850), plain.copy(0, 0, 2100, 1850));
        QVERIFY(thermal != plain);
        // The comparison page's grey in the margins; white without --grey.
        QCOMPARE(plain.pixel(50, 1500), qRgb(255, 255, 255));
        QCOMPARE(page(QStringLiteral("grey.png"), {QStringLiteral("--grey")}).pixel(50, 1500), qRgb(0xDD, 0xDD, 0xDD));
    }

    // The %1 in a message is filled with the output path by the test, since the fresh folder's
    // name is not known when the rows are made. The taken.* names match folders that the test
    // creates before the run.
    void page_failures_nothingWritten_data()
    {
        QTest::addColumn<QString>("wall");
        QTest::addColumn<QString>("output"); // relative to a fresh folder
        QTest::addColumn<QString>("message");
        QTest::newRow("calculation fails") << QStringLiteral("bad.txt") << QStringLiteral("page.png")
                                           << QStringLiteral("List index out of bounds (-1)\n");
        QTest::newRow("folder in the way of a .jpg")
            << QStringLiteral("Дача.txt") << QStringLiteral("taken.jpg")
            << QStringLiteral("Cannot create file \"%1\". ") + SystemReason(FileFailure::FolderInTheWay) +
                   QStringLiteral(".\n");
        QTest::newRow("folder in the way of a .png")
            << QStringLiteral("Дача.txt") << QStringLiteral("taken.png")
            << QStringLiteral("Cannot create file \"%1\". ") + SystemReason(FileFailure::FolderInTheWay) +
                   QStringLiteral(".\n");
        QTest::newRow("calculation fails, no .pdf") << QStringLiteral("bad.txt") << QStringLiteral("page.pdf")
                                                    << QStringLiteral("List index out of bounds (-1)\n");
        QTest::newRow("folder in the way of a .pdf")
            << QStringLiteral("Дача.txt") << QStringLiteral("taken.pdf")
            << QStringLiteral("Cannot create file \"%1\". ") + SystemReason(FileFailure::FolderInTheWay) +
                   QStringLiteral(".\n");
    }
    // All three folders are made for each row, not only the one the row needs, so the listing
    // expected at the end is the same for all: the three folders and no page.
    void page_failures_nothingWritten()
    {
        QFETCH(QString, wall);
        QFETCH(QString, output);
        QFETCH(QString, message);
        QTemporaryDir out;
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("taken.jpg")));
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("taken.png")));
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("taken.pdf")));
        const QString file = out.filePath(output);
        // --table is asked for together with the page, and still standard output has to stay
        // empty. A page that cannot be written must therefore be found out before the table is
        // printed.
        const Run run = RunTool({QStringLiteral("--data"), m_dir.path(), QStringLiteral("--table"),
                                 QStringLiteral("-o"), file, m_dir.filePath(wall)});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err), message.contains(QLatin1String("%1")) ? message.arg(file) : message);
        // entryList sorts by name by default, which gives jpg, pdf, png. Any partly written page
        // or temporary file would appear as a further entry.
        QCOMPARE(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 (QStringList{QStringLiteral("taken.jpg"), QStringLiteral("taken.pdf"), QStringLiteral("taken.png")}));
    }

    // The PDF page is drawn as vectors: its words are text in embedded fonts, its Title the
    // sheet's title, and rendered at 254 dpi every rule stands where it stands on the PNG.
    void page_pdf_vectorPage_textFontsAndRulesInPlace()
    {
        if (!kLinuxTools)
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "
                  "Linux's");
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("page.pdf"));
        const QString png = out.filePath(QStringLiteral("page.png"));
        // Both files come from the same wall and options, so the PNG can serve as the reference
        // for the rendered PDF at the end.
        for (const QString &file : {pdf, png}) {
            const Run run = RunTool({QStringLiteral("--data"), m_dir.path(), QStringLiteral("--thermal"),
                                     QStringLiteral("-o"), file, m_dir.filePath(QStringLiteral("Дача.txt"))});
            QCOMPARE(run.err, QByteArray());
            QCOMPARE(run.status, 0);
        }
        QVERIFY(ReadBytes(pdf).startsWith("%PDF-"));
        // Runs a program to its end and returns what it printed. A program that is absent or fails
        // gives an empty string, which the checks on the text then report. For pdftoppm the return
        // value is ignored and only the waiting matters, as its picture is read right afterwards.
        const auto output = [](const QString &program, const QStringList &arguments) {
            QProcess process;
            process.start(program, arguments);
            process.waitForFinished(60000);
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        const QString info = output(QStringLiteral("pdfinfo"), {pdf});
        // Multiline makes ^ and $ match at each line of pdfinfo's output, so "1" has to be the
        // whole page count and not the start of 10.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages: +1$"), QRegularExpression::MultilineOption)),
                 qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("^Title: +Дача$"), QRegularExpression::MultilineOption)),
            qPrintable(info));
        const QString text = output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Расчет стоимости, теплопроводности и массы 1 м² стены")),
                 qPrintable(text));
        // With -layout the cells of a row stay on one line with a varying number of spaces between
        // them, hence the " +" between the figures.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("A +м³ +0.30 +1200.00 +360.00 +150.00"))),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("R = 2.6815")), qPrintable(text));
        // Every font embedded: the "emb" column says yes on every row.
        const QStringList fonts =
            output(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // pdffonts prints two heading lines before its rows, so three lines mean at least one
        // font. Without this check a page with no fonts at all would pass the loop that skips the
        // two headings.
        QVERIFY2(fonts.size() >= 3, qPrintable(fonts.join(QLatin1Char('\n'))));
        // Anchored at the end of the line, since font names and types may hold spaces. Read
        // backwards, the columns are the object's two numbers, uni, sub and then emb, which is the
        // one that must say yes.
        for (const QString &font : fonts.mid(2))
            QVERIFY2(font.contains(QRegularExpression(QStringLiteral(" yes +(yes|no) +(yes|no) +\\d+ +\\d+$"))),
                     qPrintable(font));

        const QString prefix = out.filePath(QStringLiteral("rendered"));
        // -singlefile leaves the page number out of the name, so the result is exactly the prefix
        // plus .png. The two scale options force the PNG's own 2100 × 2970 pixels, which lets both
        // pictures be compared by coordinates.
        output(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
                QStringLiteral("2100"), QStringLiteral("-scale-to-y"), QStringLiteral("2970"), pdf, prefix});
        const QImage page = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        const QImage sheet = QImage(png).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(page.size(), sheet.size());
        // Rules: rows and columns with a dark run of 300 pixels or more.
        const auto rules = [](const QImage &picture, bool rows) {
            QList<int> found;
            const int lines = rows ? picture.height() : picture.width();
            const int length = rows ? picture.width() : picture.height();
            for (int line = 0; line < lines; ++line) {
                int run = 0;
                int longest = 0;
                for (int i = 0; i < length; ++i) {
                    const QRgb pixel = rows ? picture.pixel(i, line) : picture.pixel(line, i);
                    // A lighter pixel sets the run back to 0, so the dark pixels must be adjacent.
                    // A line of text with many separate strokes does not count, nor do 299 dark
                    // pixels, a gap and 200 more: the longest run there is 299.
                    run = qGray(pixel) < 96 ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
                if (longest >= 300)
                    found.append(line);
            }
            return found;
        };
        for (const bool rows : {true, false}) {
            const QList<int> expected = rules(sheet, rows);
            const QList<int> drawn = rules(page, rows);
            // With no rules found on the PNG the two loops would have little or nothing to
            // compare, and a blank pair of pages would pass.
            QVERIFY(!expected.isEmpty());
            // Allows one pixel either way, since a vector rule rounded to the pixel grid may land
            // on the neighbouring row or column.
            const auto near = [](const QList<int> &lines, int line) {
                return std::any_of(lines.cbegin(), lines.cend(),
                                   [line](int other) { return std::abs(other - line) <= 1; });
            };
            // Compared in both directions: this loop finds rules that the PDF lacks, the next one
            // rules that only the PDF has.
            for (const int line : expected)
                QVERIFY2(near(drawn, line), qPrintable(QStringLiteral("rule %1 missing from the PDF").arg(line)));
            for (const int line : drawn)
                QVERIFY2(near(expected, line), qPrintable(QStringLiteral("rule %1 not on the PNG").arg(line)));
        }
        // text blocks in place too: within a pixel, nothing but the edges of glyphs differs.
        const qsizetype off = PixelsOffTheSheet(page, sheet, 64);
        // The limit is one pixel in 2000 of the sheet: 2100 × 2970 / 2000 = 3118 pixels. A text
        // block out of place would go over it even though the rules match.
        QVERIFY2(off < page.width() * page.height() / 2000, qPrintable(QStringLiteral("%1 pixels off").arg(off)));
    }

    // The wall that fails stands in the middle, which shows that the run goes on after it and that
    // rows keep the order of the arguments. The status is 1 although two of the three walls are
    // good.
    void summary_failingWallBetweenGoodOnes_everyRowThenExitOne()
    {
        const Run run = RunTool({QStringLiteral("--data"), m_dir.path(), QStringLiteral("--summary"),
                                 path("Пример.txt"), path("bad.txt"), path("Дача.txt")});
        // Empty despite the failure: in a summary the reason belongs to the wall's own row, where
        // it runs on across the figure columns.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 1);
        // For the good walls U is 1 / 2.6815 = 0.373 and the last column is 640.50 / 2.6815 =
        // 238.86. With neither a zone nor a target given, there is no norm column.
        QCOMPARE(QString::fromUtf8(run.out),
                 QStringLiteral("Стена   Толщина  Стоимость   Масса        R          U    Стоимость/R\n"
                                "             мм     грн/м²   кг/м²  м²·К/Вт  Вт/(м²·К)  грн/(м²·К/Вт)\n"
                                "------  -------  ---------  ------  -------  ---------  -------------\n"
                                "Пример      320     640.50  185.60   2.6815      0.373         238.86\n"
                                "bad     List index out of bounds (-1)\n"
                                "Дача        320     640.50  185.60   2.6815      0.373         238.86\n"));
    }

    void summary_csv_nameWithCommaAndQuote()
    {
        const Run run = RunTool({QStringLiteral("--data"), m_dir.path(), QStringLiteral("--summary"),
                                 QStringLiteral("--csv"), path("Пример.txt"), path(kHouseFile)});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // The wall of work alone shows the limits: thickness 0, mass 0, R = 0.115 + 0.0435 =
        // 0.1585. From that come U = 1 / 0.1585 = 6.309 and 150 / 0.1585 = 946.37. Its name is put
        // in through %1, because its quoted form depends on what the system allows in file names.
        QCOMPARE(run.out, QByteArray("\xEF\xBB\xBF") +
                              QStringLiteral("Стена,\"Толщина, мм\",\"Стоимость, грн/м²\",\"Масса, кг/м²\","
                                             "\"R, м²·К/Вт\",\"U, Вт/(м²·К)\",\"Стоимость/R, грн/(м²·К/Вт)\",Ошибка\r\n"
                                             "Пример,320,640.50,185.60,2.6815,0.373,238.86,\r\n"
                                             "%1,0,150.00,0.00,0.1585,6.309,946.37,\r\n")
                                  .arg(QString::fromUtf8(kHouseCsv))
                                  .toUtf8());
    }

    // Giving a folder as the wall argument takes the walls in it. The data folder itself is used,
    // so materials.txt, works.txt and the subfolder broken lie beside the walls and must not show
    // up as rows.
    void summary_folder_wallsInNameOrderWithoutCatalogues()
    {
        const Run run = RunTool({QStringLiteral("--data"), m_dir.path(), QStringLiteral("--summary"), m_dir.path()});
        QCOMPARE(run.status, 1); // bad.txt is among them
        QStringList names;
        // The first three lines are the headings, the units and the dashes. A name ends at the
        // first double space; splitting at a single one would cut "Дом, ..." after the comma.
        for (const QString &line : QString::fromUtf8(run.out).split(QLatin1Char('\n')).mid(3))
            names.append(line.section(QStringLiteral("  "), 0, 0));
        // The empty name at the end comes from the line break that closes the output, after which
        // the split leaves one more, empty line.
        QCOMPARE(names, Texts({"bad", "Дача", kHouse, "Пример", ""}));
    }

    // The starter data: the wall of aerated concrete and mineral wool meets zone I; its wool
    // varied, the cheapest way is 50 mm of expanded polystyrene.
    void optimise_starterData_plainText()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const Run run =
            RunTool({QStringLiteral("--data"), examples, QStringLiteral("--optimise"), QStringLiteral("--top"),
                     QStringLiteral("3"), examples + QStringLiteral("/Газобетон и минвата.txt")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        // Choices are ranked by cost, and the difference is taken from the current wall: 3027.75 −
        // 3370.25 = −342.50, 3078.25 − 3370.25 = −292.00, 3155.25 − 3370.25 = −215.00. Each has an
        // R above 4.0, and each material appears with one thickness only.
        QCOMPARE(QString::fromUtf8(run.out),
                 QStringLiteral("Стена: Газобетон и минвата\n"
                                "Слой: строка 3, «Вата минеральная фасадная, 100 мм»\n"
                                "Сейчас: R = 6.2521 м²·К/Вт, стоимость 3370.25 грн/м²\n"
                                "Норма: R ≥ 4.0 м²·К/Вт (зона I) — выполняется\n"
                                "\n"
                                "Материал                         Толщина        R  Стоимость  Разница   Масса\n"
                                "                                      мм  м²·К/Вт     грн/м²   грн/м²   кг/м²\n"
                                "-------------------------------  -------  -------  ---------  -------  ------\n"
                                "Пенополистирол ПСБ-С-25               50   4.9025    3027.75  -342.50  176.25\n"
                                "Пенополистирол экструдированный       30   4.5580    3078.25  -292.00  176.55\n"
                                "Вата минеральная фасадная             50   4.9363    3155.25  -215.00  182.50\n"));
    }

    // Zone II lowers the norm to 3.5, and the smallest R in the list is 3.5141. --top 0 lifts the
    // limit on the number of choices, so each of the ten materials that can meet the norm has its
    // row.
    void optimise_csv_zoneTwo_pairsAndDifferences()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const Run run = RunTool({QStringLiteral("--data"), examples, QStringLiteral("--optimise"),
                                 QStringLiteral("--zone"), QStringLiteral("II"), QStringLiteral("--layer"),
                                 QStringLiteral("5"), QStringLiteral("--top"), QStringLiteral("0"),
                                 QStringLiteral("--csv"), examples + QStringLiteral("/Кирпич и пенопласт.txt")});
        QCOMPARE(run.status, 0);
        // Differences are from 3872.00: 3819.50 gives −52.50 and 3928.00 gives +56.00, with the
        // plus written out. A thickness such as 12.5+12.5 is two boards of one material, and 20+10
        // shows that the two may differ.
        QCOMPARE(run.out, QByteArray("\xEF\xBB\xBF") +
                              QStringLiteral("Материал,\"Толщина, мм\",\"R, м²·К/Вт\",\"Стоимость, грн/м²\","
                                             "\"Разница, грн/м²\",\"Масса, кг/м²\"\r\n")
                                  .toUtf8() +
                              QStringLiteral("Пенополистирол ПСБ-С-25,50,4.7105,3819.50,-52.50,729.25\r\n"
                                             "Пенополистирол экструдированный,30,4.3659,3870.00,-2.00,729.55\r\n"
                                             "Гипсокартон стеновой,12.5+12.5,3.5475,3928.00,+56.00,745.50\r\n"
                                             "Плита OSB-3,12,3.5207,3942.00,+70.00,736.30\r\n"
                                             "Вата минеральная фасадная,50,4.7442,3947.00,+75.00,735.50\r\n"
                                             "Штукатурка гипсовая,20+10,3.5141,4014.00,+142.00,758.50\r\n"
                                             "Кирпич силикатный,120,3.5863,4128.00,+256.00,944.50\r\n"
                                             "Кирпич керамический полнотелый,120,3.6427,4236.00,+364.00,944.50\r\n"
                                             "Газобетон D500,200,4.8570,4282.00,+410.00,828.50\r\n"
                                             "Газобетон D400,200,5.2466,4322.00,+450.00,808.50\r\n")
                                  .toUtf8());
    }

    void optimise_failures_exitOne_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("err");
        QTest::newRow("a work line") << QStringLiteral("6")
                                     << QStringLiteral("Line 6 of the wall is not a material line.\n");
        QTest::newRow("past the last line")
            << QStringLiteral("60") << QStringLiteral("Line 60 of the wall is not a material line.\n");
    }
    // These are failures of the calculation, not of usage: whether a line is a material can only
    // be told after the wall has been read. Hence status 1 and one message without the usage text,
    // while --layer 0 ends in status 2.
    void optimise_failures_exitOne()
    {
        QFETCH(QString, layer);
        QFETCH(QString, err);
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const Run run =
            RunTool({QStringLiteral("--data"), examples, QStringLiteral("--optimise"), QStringLiteral("--layer"), layer,
                     examples + QStringLiteral("/Газобетон и минвата.txt")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err), err);
    }

    // With every default: the starter wall is written from the inside, as the check reads it.
    void moisture_csv_starterWall_exactText()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const Run run = RunTool({QStringLiteral("--data"), examples, QStringLiteral("--moisture"),
                                 QStringLiteral("--csv"), examples + QStringLiteral("/Кирпич и пенопласт.txt")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        // Five layers have six boundaries, 0 to 5. Z adds up thickness over μ: the first layer
        // gives 0.020 / 0.09 = 0.2222. The vapour pressure p falls evenly with Z, about 69.9 Pa
        // per unit: 1168.5 − 69.9 × 3.6768 gives 911.4 at boundary 2. It stays below the
        // saturation pressure at each boundary, the closest being 328.7 against 414.8, so no
        // condensate is listed.
        QCOMPARE(run.out, QByteArray("\xEF\xBB\xBF") +
                              QStringLiteral("Граница,\"Z, м²·ч·Па/мг\",\"θ, °C\",\"pнас, Па\",\"p, Па\","
                                             "\"Конденсат, г/м²\"\r\n"
                                             "0,0.0000,19.16,2218.5,1168.5,0.0\r\n"
                                             "1,0.2222,19.01,2197.0,1152.9,0.0\r\n"
                                             "2,3.6768,14.06,1604.4,911.4,0.0\r\n"
                                             "3,12.0101,-4.61,414.8,328.7,0.0\r\n"
                                             "4,12.0795,-4.65,413.3,323.9,0.0\r\n"
                                             "5,12.1212,-4.68,412.2,320.9,0.0\r\n")
                                  .toUtf8());
    }

    void moisture_condensingWall_textDiagramAndMissingMu()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const QString wall = examples + QStringLiteral("/Кирпич и пенопласт.txt");
        const Run run = RunTool({QStringLiteral("--data"), examples, QStringLiteral("--moisture"), wall});
        QCOMPARE(run.status, 0);
        const QString text = QString::fromUtf8(run.out);
        // The layers are listed from the inside outwards, and the first line of the file is the
        // first layer shown, as the default reading order has it.
        QVERIFY2(text.startsWith(QStringLiteral("Стена: Кирпич и пенопласт\nСлои, изнутри наружу:\n"
                                                "  Штукатурка цементно-песчаная, 20 мм, λ 0.93, μ 0.09\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nВлага: ")), qPrintable(text));

        // The Cyrillic file names also check that the output path survives the way through the
        // arguments to the image and PDF writers.
        const QString png = path("диаграмма.png");
        const QString pdf = path("диаграмма.pdf");
        QCOMPARE(
            RunTool({QStringLiteral("--data"), examples, QStringLiteral("--moisture"), QStringLiteral("-o"), png, wall})
                .status,
            0);
        // The moisture diagram has its own size and is not the A4 page that -o writes in the page
        // mode.
        QCOMPARE(QImage(png).size(), QSize(1200, 700));
        QCOMPARE(
            RunTool({QStringLiteral("--data"), examples, QStringLiteral("--moisture"), QStringLiteral("-o"), pdf, wall})
                .status,
            0);
        QVERIFY(ReadBytes(pdf).startsWith("%PDF"));
        const Run jpeg = RunTool({QStringLiteral("--data"), examples, QStringLiteral("--moisture"),
                                  QStringLiteral("-o"), path("d.jpg"), wall});
        // Status 2 and not 1: a .jpg is fine for the page but is no format of the diagram, and
        // that is decided from the arguments.
        QCOMPARE(jpeg.status, 2);

        // Every output asked for is written: the diagram and the workbook, the diagram and the CSV.
        const QString both = path("оба.png");
        const QString book = path("оба.xlsx");
        const Run withBook = RunTool({QStringLiteral("--data"), examples, QStringLiteral("--moisture"),
                                      QStringLiteral("-o"), both, QStringLiteral("--xlsx"), book, wall});
        QCOMPARE(withBook.status, 0);
        // The workbook takes the place of the printed table, so nothing is left for standard
        // output even though the diagram is written as well.
        QCOMPARE(withBook.out, QByteArray());
        QCOMPARE(QImage(both).size(), QSize(1200, 700));
        // An .xlsx workbook is a ZIP archive, and those begin with the letters PK.
        QVERIFY(ReadBytes(book).startsWith("PK"));
        // Removed so that the picture checked after the next run can only be the one that run has
        // written.
        QVERIFY(QFile::remove(both));
        const Run withCsv = RunTool({QStringLiteral("--data"), examples, QStringLiteral("--moisture"),
                                     QStringLiteral("-o"), both, QStringLiteral("--csv"), wall});
        QCOMPARE(withCsv.status, 0);
        QCOMPARE(QImage(both).size(), QSize(1200, 700));
        // Compared with a run without -o: asking for the diagram must not change the CSV by a
        // byte.
        QCOMPARE(withCsv.out, RunTool({QStringLiteral("--data"), examples, QStringLiteral("--moisture"),
                                       QStringLiteral("--csv"), wall})
                                  .out);
        QVERIFY(withCsv.out.startsWith("\xEF\xBB\xBF"));

        // A catalogue without μ: the reason, no figures, exit 1.
        const QString data = path("без-мю");
        QVERIFY(QDir().mkpath(data));
        // The line has eight fields and stops at the unit, so the ninth, where the starter
        // catalogue keeps μ, is absent. The rest is complete, which means only the moisture check
        // has a reason to fail.
        QVERIFY(WriteBytes(data + QStringLiteral("/materials.txt"),
                           QStringLiteral("\uFEFFКирпич\t250\t0.56\t1800\t0\t\t4200\tм³\r\n").toUtf8()));
        QVERIFY(WriteBytes(data + QStringLiteral("/стена.txt"), QStringLiteral("\uFEFFКирпич, 250 мм\r\n").toUtf8()));
        const Run none = RunTool(
            {QStringLiteral("--data"), data, QStringLiteral("--moisture"), data + QStringLiteral("/стена.txt")});
        QCOMPARE(none.status, 1);
        QCOMPARE(none.out, QByteArray());
        QCOMPARE(QString::fromUtf8(none.err), QStringLiteral("Не задана паропроницаемость μ: «Кирпич».\n"));
    }

    // A data folder for the moisture columns: the starter catalogue and one material without μ;
    // a frame wall (board, wool, OSB from the inside: the OSB holds the vapour in), a wall with
    // the material without μ and one whose material is unknown. Returns the folder.
    QString moistureData()
    {
        // Four tests call this, and each call writes the same files into the same subfolder again,
        // so the tests do not depend on each other's order. The first failed step ends the chain
        // and returns a null string, which callers check before going on. The added material is
        // appended to the starter catalogue's bytes, so that file has to end in a line break.
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const QString data = path("влага");
        if (!QDir().mkpath(data) ||
            !WriteBytes(data + QStringLiteral("/materials.txt"),
                        ReadBytes(examples + QStringLiteral("/materials.txt")) +
                            QStringLiteral("Пенопласт без μ\t100\t0.04\t25\t0\t\t900\tм³\r\n").toUtf8()) ||
            !WriteBytes(data + QStringLiteral("/works.txt"), ReadBytes(examples + QStringLiteral("/works.txt"))) ||
            !WriteBytes(data + QStringLiteral("/Каркас.txt"),
                        QStringLiteral("\uFEFFГипсокартон стеновой, 12 мм\r\nВата минеральная фасадная, 150 мм\r\n"
                                       "Плита OSB-3, 12 мм\r\n")
                            .toUtf8()) ||
            !WriteBytes(data + QStringLiteral("/Без μ.txt"),
                        QStringLiteral("\uFEFFКирпич силикатный, 250 мм\r\nПенопласт без μ, 100 мм\r\n").toUtf8()) ||
            !WriteBytes(data + QStringLiteral("/Ошибка.txt"), QStringLiteral("\uFEFFСтекловата, 50 мм\r\n").toUtf8()))
            return QString();
        return data;
    }

    // --summary --moisture: the check's three columns after R's and before the heating's and
    // the norm's; the CSV keeps its Russian names and texts. The frame wall's figures were
    // worked out by hand (M_c 4.0526, M_ev 3.5562 kg/m²); the starter walls stay dry.
    void summary_moisture_csv_columnsAfterR()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const QString data = moistureData();
        QVERIFY(!data.isEmpty());
        // The expected bytes are the same for both passes; a heading, verdict or reason that
        // followed --lang would fail on the second.
        for (const char *lang : {"ru", "uk"}) {
            const Run run =
                RunTool({QStringLiteral("--data"), data, QStringLiteral("--lang"), QString::fromLatin1(lang),
                         QStringLiteral("--summary"), QStringLiteral("--target"), QStringLiteral("3.5"),
                         QStringLiteral("--moisture"), QStringLiteral("--degree-days"), QStringLiteral("3500"),
                         QStringLiteral("--energy-price"), QStringLiteral("2.64"), QStringLiteral("--csv"), examples,
                         data + QStringLiteral("/Каркас.txt"), data + QStringLiteral("/Без μ.txt"),
                         data + QStringLiteral("/Ошибка.txt")});
            // Only the wall with the unknown material causes this. The wall without μ lacks just
            // its moisture figures and does not count as failed; the terminal table test with the
            // same wall expects 0.
            QCOMPARE(run.status, 1); // a wall failed
            QCOMPARE(run.err, QByteArray());
            // Heating per year is 3500 × 24 / 1000 = 84, over R, times price over efficiency. With
            // no efficiency given the figures follow from 0.9: 84 / 6.2521 × 2.64 / 0.9 = 39.41.
            // With no years given, 20 are counted: 3370.25 + 20 × 39.41 = 4158.45. Without μ the
            // two masses stay empty, the reason takes the verdict's place, and the heating and
            // norm columns are still filled.
            QCOMPARE(
                run.out,
                QStringLiteral(
                    "\uFEFFСтена,\"Толщина, мм\",\"Стоимость, грн/м²\",\"Масса, кг/м²\",\"R, м²·К/Вт\","
                    "\"U, Вт/(м²·К)\",\"Стоимость/R, грн/(м²·К/Вт)\",\"Конденсат, кг/м²\",\"Высыхание, кг/м²\","
                    "Влага,\"Потери, кВт·ч/м²\",\"Отопление, грн/м²·год\",\"За 20 лет, грн/м²\","
                    "\"Норма, R ≥ 3.5\",Ошибка\r\n"
                    "Газобетон и минвата,498,3370.25,189.50,6.2521,0.160,539.06,0.000,0.000,нет конденсации,"
                    "13.4,39.41,4158.45,да,\r\n"
                    "Кирпич и пенопласт,508,3872.00,732.00,3.4327,0.291,1127.98,0.000,0.000,нет конденсации,"
                    "24.5,71.78,5307.60,нет,\r\n"
                    "Каркас,174,953.00,37.30,4.2553,0.235,223.96,4.053,3.556,\"конденсата больше 1,0 кг/м²\","
                    "19.7,57.90,2111.00,да,\r\n"
                    "Без μ,350,915.00,452.50,2.9874,0.335,306.29,,,Не задана паропроницаемость μ: «Пенопласт без μ»,"
                    "28.1,82.48,2564.60,нет,\r\n"
                    "Ошибка,,,,,,,,,,,,,,List index out of bounds (-1)\r\n")
                    .toUtf8());
        }
    }

    // The terminal table in either language: the check's columns translated with the rest, the
    // verdict and the reason too; "—" where no check was possible.
    void summary_moisture_table_inEitherLanguage_data()
    {
        // In the terminal the widest entry sets a column's width, and here that is the reason for
        // the missing check. The Ukrainian reason is shorter, so the two tables differ in spacing
        // as well as in words and cannot be derived from each other.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("table");
        QTest::newRow("ru") << QStringLiteral("ru")
                            << QStringLiteral(
                                   "Стена   Толщина  Стоимость   Масса        R          U    Стоимость/R  Конденсат  "
                                   "Высыхание                                             Влага\n"
                                   "             мм     грн/м²   кг/м²  м²·К/Вт  Вт/(м²·К)  грн/(м²·К/Вт)      кг/м²   "
                                   "   кг/м²                                                  \n"
                                   "------  -------  ---------  ------  -------  ---------  -------------  ---------  "
                                   "---------  ------------------------------------------------\n"
                                   "Каркас      174     953.00   37.30   4.2553      0.235         223.96      4.053   "
                                   "   3.556                       конденсата больше 1,0 кг/м²\n"
                                   "Без μ       350     915.00  452.50   2.9874      0.335         306.29          —   "
                                   "       —  Не задана паропроницаемость μ: «Пенопласт без μ»\n");
        QTest::newRow("uk") << QStringLiteral("uk")
                            << QStringLiteral("Стіна   Товщина  Вартість    Маса        R          U     Вартість/R  "
                                              "Конденсат  Висихання                                          Волога\n"
                                              "             мм    грн/м²   кг/м²  м²·К/Вт  Вт/(м²·К)  грн/(м²·К/Вт)    "
                                              "  кг/м²      кг/м²                                                \n"
                                              "------  -------  --------  ------  -------  ---------  -------------  "
                                              "---------  ---------  ----------------------------------------------\n"
                                              "Каркас      174    953.00   37.30   4.2553      0.235         223.96    "
                                              "  4.053      3.556                     конденсату більше 1,0 кг/м²\n"
                                              "Без μ       350    915.00  452.50   2.9874      0.335         306.29    "
                                              "      —          —  Не задано паропроникність μ: «Пенопласт без μ»\n");
    }
    // Uses the frame wall and the wall without μ, but not the one with an unknown material, so the
    // status has to be 0: a check that is impossible is reported in its row and is not an error.
    void summary_moisture_table_inEitherLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, table);
        const QString data = moistureData();
        QVERIFY(!data.isEmpty());
        const Run run = RunTool({QStringLiteral("--data"), data, QStringLiteral("--lang"), lang,
                                 QStringLiteral("--summary"), QStringLiteral("--moisture"),
                                 data + QStringLiteral("/Каркас.txt"), data + QStringLiteral("/Без μ.txt")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(QString::fromUtf8(run.out), table);
    }

    // --optimise --moisture: read from the inside, as the starter brick wall is written, every
    // choice stays dry and the list is the plain one. Read the wrong way round (--outside-first),
    // the insulation stands inside the brick, and the mineral wool there gathers water: it is
    // left out and counted.
    void optimise_moisture_leavesOutWetChoices_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("counted"); // the plain text's last line
        // No material is left out here, so the text has no closing count and its last line is
        // simply the last row of the table.
        QTest::newRow("inside first, the default")
            << QStringList{QStringLiteral("--moisture")}
            << QStringLiteral("\uFEFFМатериал,\"Толщина, мм\",\"R, м²·К/Вт\",\"Стоимость, грн/м²\",\"Разница, "
                              "грн/м²\",\"Масса, кг/м²\"\r\n"
                              "Пенополистирол ПСБ-С-25,80+50,4.2019,3924.50,+52.50,732.45\r\n"
                              "Пенополистирол экструдированный,80+30,4.3061,4203.00,+331.00,734.35\r\n"
                              "Вата минеральная фасадная,120,4.0265,4213.00,+341.00,747.30\r\n"
                              "Газобетон D400,375,4.2777,4803.25,+931.25,880.50\r\n"
                              "Газобетон D500,250+200,4.0829,4934.50,+1062.50,955.50\r\n")
            << QStringLiteral("Газобетон D500                   250+200   4.0829    4934.50  +1062.50  955.50\n");
        // The same list without the mineral wool, and the count says 1. The figures of the
        // remaining rows do not change, since the order in which the layers are read affects
        // neither R nor cost.
        QTest::newRow("outside first") << QStringList{QStringLiteral("--moisture"), QStringLiteral("--outside-first")}
                                       << QStringLiteral(
                                              "\uFEFFМатериал,\"Толщина, мм\",\"R, м²·К/Вт\",\"Стоимость, "
                                              "грн/м²\",\"Разница, грн/м²\",\"Масса, кг/м²\"\r\n"
                                              "Пенополистирол ПСБ-С-25,80+50,4.2019,3924.50,+52.50,732.45\r\n"
                                              "Пенополистирол экструдированный,80+30,4.3061,4203.00,+331.00,734.35\r\n"
                                              "Газобетон D400,375,4.2777,4803.25,+931.25,880.50\r\n"
                                              "Газобетон D500,250+200,4.0829,4934.50,+1062.50,955.50\r\n")
                                       << QStringLiteral("Отброшено материалов из-за влаги: 1\n");
    }
    // A layer that stays in every variant has no μ: the text names it; no material is counted
    // as left out for moisture.
    void optimise_moisture_fixedLayerWithoutMu_named()
    {
        const QString data = moistureData();
        QVERIFY(!data.isEmpty());
        const Run run =
            RunTool({QStringLiteral("--data"), data, QStringLiteral("--optimise"), QStringLiteral("--moisture"),
                     QStringLiteral("--layer"), QStringLiteral("1"), data + QStringLiteral("/Без μ.txt")});
        // Finding no variant is a valid answer, so the status is 0 although the list is empty.
        QCOMPARE(run.status, 0);
        const QString text = QString::fromUtf8(run.out);
        QVERIFY2(text.endsWith(QStringLiteral("Ни один вариант не выполняет норму.\n"
                                              "Влагу не проверить: у слоя «Пенопласт без μ» не задана "
                                              "паропроницаемость μ\n")),
                 qPrintable(text));
        // A count of left-out materials would blame the replacements for what is a gap in a fixed
        // layer.
        QVERIFY(!text.contains(QStringLiteral("Отброшено")));
    }

    // Three runs per row: the CSV for the choices, the plain text for the count in its last line,
    // and the CSV once more with the flags in another order.
    void optimise_moisture_leavesOutWetChoices()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, choices);
        QFETCH(QString, counted);
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const QStringList common{QStringLiteral("--data"), examples, QStringLiteral("--optimise")};
        const QString wall = examples + QStringLiteral("/Кирпич и пенопласт.txt");
        const Run csv = RunTool(common + options + QStringList{QStringLiteral("--csv"), wall});
        QCOMPARE(csv.status, 0);
        QCOMPARE(csv.err, QByteArray());
        QCOMPARE(csv.out, choices.toUtf8());
        const Run text = RunTool(common + options + QStringList{wall});
        QCOMPARE(text.status, 0);
        const QString shown = QString::fromUtf8(text.out);
        // Searching back from the second-last character passes over the line break that ends the
        // text. For "a\nb\n" it finds the break at index 1 and takes "b\n", the last line together
        // with its own break.
        QCOMPARE(shown.mid(shown.lastIndexOf(QLatin1Char('\n'), -2) + 1), counted);
        // The flags in either order: the optimiser is done, with the rule.
        const Run reversed = RunTool(QStringList{QStringLiteral("--data"), examples} + options +
                                     QStringList{QStringLiteral("--optimise"), QStringLiteral("--csv"), wall});
        // --moisture stands before --optimise in this run. If the first mode named won, the output
        // would be the moisture check's table instead of the choices.
        QCOMPARE(reversed.out, choices.toUtf8());
    }

    // --target sets the norm directly, and the column's heading shows the number given. At 3.5 the
    // second wall fails with 3.4327. A wall below the norm is a result and not an error, so the
    // status stays 0 and the error column stays empty.
    void summary_zone_addsTheNormColumn()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const Run run = RunTool({QStringLiteral("--data"), examples, QStringLiteral("--summary"),
                                 QStringLiteral("--target"), QStringLiteral("3.5"), QStringLiteral("--csv"), examples});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out,
                 QByteArray("\xEF\xBB\xBF") +
                     QStringLiteral("Стена,\"Толщина, мм\",\"Стоимость, грн/м²\",\"Масса, кг/м²\",\"R, м²·К/Вт\","
                                    "\"U, Вт/(м²·К)\",\"Стоимость/R, грн/(м²·К/Вт)\",\"Норма, R ≥ 3.5\",Ошибка\r\n"
                                    "Газобетон и минвата,498,3370.25,189.50,6.2521,0.160,539.06,да,\r\n"
                                    "Кирпич и пенопласт,508,3872.00,732.00,3.4327,0.291,1127.98,нет,\r\n")
                         .toUtf8());
    }

    // The workbook holds the CSV's table with numbers a spreadsheet calculates with, in any locale
    // (the numbers of its XML are written with a point under a decimal comma too).
    void summary_xlsx_starterData_figuresAsNumbers_data()
    {
        QTest::addColumn<QString>("locale"); // empty: the suite's C.UTF-8
        QTest::newRow("C locale") << QString();
        QTest::newRow("Ukrainian locale, decimal comma") << QStringLiteral("uk_UA.UTF-8");
    }
    // The expected cells use a short notation: s marks text and n a number, with the number format
    // in brackets and bold after the headings. For a number the stored value is compared and not
    // how it looks, so 189.5 stands beside the format 0.00.
    void summary_xlsx_starterData_figuresAsNumbers()
    {
        if (!kLinuxTools)
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "
                  "Linux's");
        QFETCH(QString, locale);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QTemporaryDir locales;
        if (!locale.isEmpty()) {
            // Compiled here, since a machine has few locales built.
            QProcess localedef;
            // Builds the locale into a temporary folder under its own name. LOCPATH then makes the
            // C library look for locales there, without any change to the system.
            localedef.start(QStringLiteral("localedef"),
                            {QStringLiteral("-i"), QStringLiteral("uk_UA"), QStringLiteral("-f"),
                             QStringLiteral("UTF-8"), locales.filePath(locale)});
            // Covers both a missing localedef and one that lacks the source files. The case is
            // skipped then, because a locale that does not exist would leave the tool in the C
            // locale and the check on the decimal comma would mean nothing.
            if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
                QSKIP("localedef cannot build uk_UA.UTF-8 here (Debian's locales package)");
            environment.insert(QStringLiteral("LOCPATH"), locales.path());
            // LC_ALL outranks the other locale variables, so whatever the test run has set cannot
            // mix into the result. It also switches number formatting, which LANG would not do
            // while an LC_NUMERIC is set.
            environment.insert(QStringLiteral("LC_ALL"), locale);
        }
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("Стены.xlsx"));
        const Run run =
            RunTool({QStringLiteral("--data"), examples, QStringLiteral("--summary"), QStringLiteral("--target"),
                     QStringLiteral("3.5"), QStringLiteral("--xlsx"), file, examples},
                    environment);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QByteArray());
        // Hidden entries are listed too, so a temporary file left from writing the workbook would
        // be noticed.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Стены.xlsx")});
        // The header and the norm's words follow the locale's language; names and figures are the same.
        const bool uk = !locale.isEmpty();
        // Picks the wording for the row's locale, which lets one list of cells serve both. Entries
        // without it must be the same in either language, among them all figures.
        const auto shown = [uk](const char *russian, const char *ukrainian) { return uk ? ukrainian : russian; };
        // There are no cells I2 and I3: neither wall has an error, and an empty field makes no
        // cell at all.
        QCOMPARE(SheetCells(file),
                 Texts({shown("A1 s:Стена bold", "A1 s:Стіна bold"),
                        shown("B1 s:Толщина, мм bold", "B1 s:Товщина, мм bold"),
                        shown("C1 s:Стоимость, грн/м² bold", "C1 s:Вартість, грн/м² bold"),
                        shown("D1 s:Масса, кг/м² bold", "D1 s:Маса, кг/м² bold"),
                        "E1 s:R, м²·К/Вт bold",
                        "F1 s:U, Вт/(м²·К) bold",
                        shown("G1 s:Стоимость/R, грн/(м²·К/Вт) bold", "G1 s:Вартість/R, грн/(м²·К/Вт) bold"),
                        "H1 s:Норма, R ≥ 3.5 bold",
                        shown("I1 s:Ошибка bold", "I1 s:Помилка bold"),
                        "A2 s:Газобетон и минвата",
                        "B2 n:498 [0]",
                        "C2 n:3370.25 [0.00]",
                        "D2 n:189.5 [0.00]",
                        "E2 n:6.2521 [0.0000]",
                        "F2 n:0.16 [0.000]",
                        "G2 n:539.06 [0.00]",
                        shown("H2 s:да", "H2 s:так"),
                        "A3 s:Кирпич и пенопласт",
                        "B3 n:508 [0]",
                        "C3 n:3872 [0.00]",
                        "D3 n:732 [0.00]",
                        "E3 n:3.4327 [0.0000]",
                        "F3 n:0.291 [0.000]",
                        "G3 n:1127.98 [0.00]",
                        shown("H3 s:нет", "H3 s:ні")}));
    }

    // The workbook's check columns: the masses as numbers, the verdict and the reason as text,
    // in the language asked for.
    void summary_xlsx_moisture_columnsAfterR()
    {
        if (!kLinuxTools)
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "
                  "Linux's");
        const QString data = moistureData();
        QVERIFY(!data.isEmpty());
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("s.xlsx"));
        const Run run = RunTool({QStringLiteral("--data"), data, QStringLiteral("--lang"), QStringLiteral("uk"),
                                 QStringLiteral("--summary"), QStringLiteral("--moisture"), QStringLiteral("--xlsx"),
                                 file, data + QStringLiteral("/Каркас.txt"), data + QStringLiteral("/Без μ.txt")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        const QStringList cells = SheetCells(file);
        // The heading row has eleven cells, A to K, so index 7 is column H, the first of the
        // check's columns.
        QCOMPARE(cells.mid(7, 4), Texts({"H1 s:Конденсат, кг/м² bold", "I1 s:Висихання, кг/м² bold", "J1 s:Волога bold",
                                         "K1 s:Помилка bold"}));
        // Row 2 starts at index 11. It has no error cell, so it runs from A to J, and index 18 is
        // H2.
        QCOMPARE(cells.mid(18, 3),
                 Texts({"H2 n:4.053 [0.000]", "I2 n:3.556 [0.000]", "J2 s:конденсату більше 1,0 кг/м²"}));
        // Row 3 starts at index 21, and index 27 is G3. The list then goes straight to J3: where
        // no check was possible the two masses get no cell, rather than a 0 that would read as a
        // dry wall.
        QCOMPARE(cells.mid(27), Texts({"G3 n:306.29 [0.00]", "J3 s:Не задано паропроникність μ: «Пенопласт без μ»"}));
    }

    // The workbook is written even though a wall fails, and the status tells of the failure. As in
    // the printed summary, standard error stays empty because the reason stands in the table.
    void summary_xlsx_failingWall_errorInItsRowExitOne()
    {
        if (!kLinuxTools)
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "
                  "Linux's");
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("s.xlsx"));
        const Run run = RunTool({QStringLiteral("--data"), m_dir.path(), QStringLiteral("--summary"),
                                 QStringLiteral("--xlsx"), file, path("bad.txt"), path(kHouseFile)});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QByteArray());
        // The eight headings are skipped. The failed wall has only its name and, in the error
        // column H, the reason. The std::string made for A3 lives until the whole comparison
        // expression ends, so the pointer from c_str() still holds while Texts reads it.
        QCOMPARE(SheetCells(file).mid(8),
                 Texts({"A2 s:bad", "H2 s:List index out of bounds (-1)", (std::string("A3 s:") + kHouse).c_str(),
                        "B3 n:0 [0]", "C3 n:150 [0.00]", "D3 n:0 [0.00]", "E3 n:0.1585 [0.0000]", "F3 n:6.309 [0.000]",
                        "G3 n:946.37 [0.00]"}));
    }

    // A pair of boards is no number and stays text; a difference keeps its sign.
    void optimise_xlsx_starterData_pairsAsText()
    {
        if (!kLinuxTools)
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "
                  "Linux's");
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("choices.xlsx"));
        // The same choices as in the CSV test for zone II, so the two lists can be checked against
        // each other by eye.
        const Run run = RunTool({QStringLiteral("--data"), examples, QStringLiteral("--optimise"),
                                 QStringLiteral("--zone"), QStringLiteral("II"), QStringLiteral("--layer"),
                                 QStringLiteral("5"), QStringLiteral("--top"), QStringLiteral("0"),
                                 QStringLiteral("--xlsx"), file, examples + QStringLiteral("/Кирпич и пенопласт.txt")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QByteArray());
        const QStringList cells = SheetCells(file);
        QCOMPARE(cells.size(), 6 * 11); // the header and the ten choices, every cell filled
        QCOMPARE(
            cells.mid(0, 12),
            Texts({"A1 s:Материал bold", "B1 s:Толщина, мм bold", "C1 s:R, м²·К/Вт bold", "D1 s:Стоимость, грн/м² bold",
                   "E1 s:Разница, грн/м² bold", "F1 s:Масса, кг/м² bold", "A2 s:Пенополистирол ПСБ-С-25", "B2 n:50 [0]",
                   "C2 n:4.7105 [0.0000]", "D2 n:3819.5 [0.00]", "E2 n:-52.5 [0.00]", "F2 n:729.25 [0.00]"}));
        // Six cells to a row put row 4 at index 18. B4 is text because 12.5+12.5 is no number,
        // while a single board such as the 50 in B2 is one. A positive difference is stored as
        // plain 56, and its format adds the plus sign that the CSV writes out.
        QCOMPARE(cells.mid(18, 6), Texts({"A4 s:Гипсокартон стеновой", "B4 s:12.5+12.5", "C4 n:3.5475 [0.0000]",
                                          "D4 n:3928 [0.00]", "E4 n:56 [+0.00;-0.00;0.00]", "F4 n:745.5 [0.00]"}));
    }

    // A workbook that cannot be saved, or a run that fails before it, leaves the folder as it was.
    void xlsx_failures_exitOneFolderAsItWas_data()
    {
        // The last row fails in the calculation and names an existing file as its output, the
        // others fail at saving. Together they cover both moments at which a run may stop with the
        // folder still to be left alone.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message"); // %1: the output's path
        const QString missing = QStringLiteral("Cannot create file \"%1\". ") +
                                SystemReason(FileFailure::MissingFolder) + QStringLiteral(".\n");
        const QString folder = QStringLiteral("Cannot create file \"%1\". ") +
                               SystemReason(FileFailure::FolderInTheWay) + QStringLiteral(".\n");
        const QStringList summary{QStringLiteral("--summary")};
        const QStringList optimise{QStringLiteral("--optimise")};
        QTest::newRow("summary into a missing folder") << summary << QStringLiteral("missing/s.xlsx") << missing;
        QTest::newRow("summary, a folder in the way") << summary << QStringLiteral("taken.xlsx") << folder;
        QTest::newRow("optimise into a missing folder") << optimise << QStringLiteral("missing/s.xlsx") << missing;
        QTest::newRow("optimise, a folder in the way") << optimise << QStringLiteral("taken.xlsx") << folder;
        QTest::newRow("optimise of a work line, over an old workbook")
            << QStringList{QStringLiteral("--optimise"), QStringLiteral("--layer"), QStringLiteral("6")}
            << QStringLiteral("old.xlsx") << QStringLiteral("Line 6 of the wall is not a material line.\n");
    }
    // Each run starts from a folder named taken.xlsx and a file old.xlsx, whichever of them the
    // row needs, so one expected listing fits all rows. It also shows that the folder "missing" is
    // not created on the way.
    void xlsx_failures_exitOneFolderAsItWas()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, output);
        QFETCH(QString, message);
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        QTemporaryDir out;
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("taken.xlsx")));
        QVERIFY(WriteBytes(out.filePath(QStringLiteral("old.xlsx")), "old"));
        const QString file = out.filePath(output);
        const Run run =
            RunTool(QStringList{QStringLiteral("--data"), examples} + options +
                    QStringList{QStringLiteral("--xlsx"), file, examples + QStringLiteral("/Газобетон и минвата.txt")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err), message.contains(QLatin1String("%1")) ? message.arg(file) : message);
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("old.xlsx"), QStringLiteral("taken.xlsx")}));
        // The listing alone would miss an old workbook that was emptied or overwritten before the
        // calculation failed, so its content is compared too.
        QCOMPARE(ReadBytes(out.filePath(QStringLiteral("old.xlsx"))), QByteArray("old"));
    }

    // Each mode refuses an option that belongs to another with the words it always used.
    void misplacedOption_refusedPerMode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        // Two rows share this text: one with an option of the page, one with --summary as well. It
        // lists the options that --optimise accepts, so a new one has to be added here too.
        const QByteArray optimiseTakes = "--optimise takes only --data, --zone, --target, --layer, --top, --moisture, "
                                         "--outside-first, --degree-days, --town, --indoor, --energy-price, "
                                         "--efficiency, --years, --pareto, --csv, --xlsx and -o";
        QTest::newRow("page: --top") << QStringList{QStringLiteral("--table"), QStringLiteral("--top"),
                                                    QStringLiteral("3"), QStringLiteral("a")}
                                     << QByteArray("--layer and --top go with --optimise");
        QTest::newRow("page: --zone") << QStringList{QStringLiteral("--table"), QStringLiteral("--zone"),
                                                     QStringLiteral("I"), QStringLiteral("a")}
                                      << QByteArray("--zone and --target go with --summary or --optimise");
        QTest::newRow("page: --csv")
            << QStringList{QStringLiteral("--table"), QStringLiteral("--csv"), QStringLiteral("a")}
            << QByteArray("--csv and --xlsx go with --moisture, --summary, --optimise, --estimate or --towns");
        // --zone comes first on the command line and is just as misplaced, yet the message is
        // about --layer. The checks run in a fixed order of their own, not in the order of the
        // arguments.
        QTest::newRow("page: --layer named before --zone")
            << QStringList{QStringLiteral("--zone"), QStringLiteral("I"),       QStringLiteral("--layer"),
                           QStringLiteral("1"),      QStringLiteral("--table"), QStringLiteral("a")}
            << QByteArray("--layer and --top go with --optimise");
        QTest::newRow("summary: a page option")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("--grey"), QStringLiteral("a")}
            << QByteArray("--summary takes only --data, --zone, --target, --moisture, --outside-first, --degree-days, "
                          "--town, --indoor, --energy-price, --efficiency, --years, --csv and --xlsx");
        QTest::newRow("summary: --layer") << QStringList{QStringLiteral("--summary"), QStringLiteral("--layer"),
                                                         QStringLiteral("2"), QStringLiteral("a")}
                                          << QByteArray("--layer and --top go with --optimise");
        QTest::newRow("optimise: a page option")
            << QStringList{QStringLiteral("--optimise"), QStringLiteral("--grey"), QStringLiteral("a")}
            << optimiseTakes;
        QTest::newRow("page: --outside-first")
            << QStringList{QStringLiteral("--table"), QStringLiteral("--outside-first"), QStringLiteral("a")}
            << QByteArray("--moisture and --outside-first go with --moisture, --summary or --optimise");
        QTest::newRow("moisture: --zone") << QStringList{QStringLiteral("--moisture"), QStringLiteral("--zone"),
                                                         QStringLiteral("I"), QStringLiteral("a")}
                                          << QByteArray("--zone and --target go with --summary or --optimise");
        // With both flags given the run counts as a summary with moisture columns, and --top is
        // refused there in the same words as on the page.
        QTest::newRow("moisture, summary: --top")
            << QStringList{QStringLiteral("--moisture"), QStringLiteral("--summary"), QStringLiteral("--top"),
                           QStringLiteral("3"), QStringLiteral("a")}
            << QByteArray("--layer and --top go with --optimise");
        // --optimise decides the mode even when --summary is named before it; --summary is then
        // just one more option that the optimiser does not take.
        QTest::newRow("optimise: --summary too")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("--optimise"), QStringLiteral("a")}
            << optimiseTakes;
    }
    void misplacedOption_refusedPerMode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        refusedAsWrongUsage(arguments, message);
    }

    // A target R is read as the insulation window reads it: a comma is a point too.
    void optimise_targetWithComma_asWithPoint()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const QString wall = examples + QStringLiteral("/Газобетон и минвата.txt");
        const Run comma = RunTool({QStringLiteral("--data"), examples, QStringLiteral("--optimise"),
                                   QStringLiteral("--target"), QStringLiteral("3,3"), QStringLiteral("--csv"), wall});
        const Run point = RunTool({QStringLiteral("--data"), examples, QStringLiteral("--optimise"),
                                   QStringLiteral("--target"), QStringLiteral("3.3"), QStringLiteral("--csv"), wall});
        QCOMPARE(comma.status, 0);
        QCOMPARE(comma.err, QByteArray());
        QVERIFY(comma.out.startsWith("\xEF\xBB\xBFМатериал,\"Толщина, мм\",\"R, м²·К/Вт\""));
        // This row would be missing if "3,3" were ignored: its R of 3.6312 meets 3.3 but not the
        // default norm of 4.0. The difference is 3014.25 − 3370.25 = −356.00.
        QVERIFY(comma.out.contains("\r\nШтукатурка цементно-песчаная,10,3.6312,3014.25,-356.00,193.50\r\n"));
        // The row checked above shows that the target took effect, and this comparison shows that
        // both spellings mean the same number.
        QCOMPARE(comma.out, point.out);
    }

    // What heating costs, on the starter data: the three columns between R's and the norm's.
    void summary_heating_starterData_exactCsv()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        // The energy price is given with a comma and the efficiency with a point, so both
        // spellings are read within one run. The number of years goes into the heading "За 25
        // лет".
        const Run run = RunTool(
            {QStringLiteral("--data"), examples, QStringLiteral("--summary"), QStringLiteral("--csv"),
             QStringLiteral("--zone"), QStringLiteral("I"), QStringLiteral("--degree-days"), QStringLiteral("3500"),
             QStringLiteral("--energy-price"), QStringLiteral("2,64"), QStringLiteral("--efficiency"),
             QStringLiteral("0.85"), QStringLiteral("--years"), QStringLiteral("25"), examples});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        // 84 / 6.2521 = 13.4355 kWh; × 2.64 / 0.85 = 41.73; 3370.25 + 25 × 41.73 = 4413.50.
        QCOMPARE(run.out, QStringLiteral(
                              "\uFEFFСтена,\"Толщина, мм\",\"Стоимость, грн/м²\",\"Масса, кг/м²\",\"R, м²·К/Вт\","
                              "\"U, Вт/(м²·К)\",\"Стоимость/R, грн/(м²·К/Вт)\",\"Потери, кВт·ч/м²\","
                              "\"Отопление, грн/м²·год\",\"За 25 лет, грн/м²\",\"Норма, R ≥ 4.0\",Ошибка\r\n"
                              "Газобетон и минвата,498,3370.25,189.50,6.2521,0.160,539.06,13.4,41.73,4413.50,да,\r\n"
                              "Кирпич и пенопласт,508,3872.00,732.00,3.4327,0.291,1127.98,24.5,76.00,5772.00,нет,\r\n")
                              .toUtf8());
    }

    // Over 30 years thicker boards win, ranked by the cost with heating; the payback of the
    // first against the current wall, which meets the norm.
    void optimise_heating_starterData_rankedOverTheYears()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        // Shared by both runs, so the text and the CSV describe the same calculation and differ
        // only by --csv.
        const QStringList options{QStringLiteral("--data"),     examples,
                                  QStringLiteral("--optimise"), QStringLiteral("--top"),
                                  QStringLiteral("2"),          QStringLiteral("--degree-days"),
                                  QStringLiteral("3500"),       QStringLiteral("--energy-price"),
                                  QStringLiteral("2.64"),       QStringLiteral("--years"),
                                  QStringLiteral("30"),         examples + QStringLiteral("/Газобетон и минвата.txt")};
        const Run csv = RunTool(options + QStringList{QStringLiteral("--csv")});
        QCOMPARE(csv.status, 0);
        // Ranked by 3412.75 + 30 × 23.37 = 4113.85. The 50 mm board that leads the list without
        // heating costs only 3027.75 to build, but its R of 4.9025 means about 50.26 a year and
        // some 4535 over 30 years, so it drops behind.
        QCOMPARE(
            csv.out,
            QStringLiteral("\uFEFFМатериал,\"Толщина, мм\",\"R, м²·К/Вт\",\"Стоимость, грн/м²\",\"Разница, грн/м²\","
                           "\"Масса, кг/м²\",\"Потери, кВт·ч/м²\",\"Отопление, грн/м²·год\",\"За 30 лет, грн/м²\"\r\n"
                           "Пенополистирол ПСБ-С-25,150+120,10.5436,3412.75,+42.50,179.55,8.0,23.37,4113.85\r\n"
                           "Пенополистирол экструдированный,80+30,7.0580,3446.25,+76.00,179.35,11.9,34.91,4493.55\r\n")
                .toUtf8());
        const Run text = RunTool(options);
        QCOMPARE(text.status, 0);
        const QString out = QString::fromUtf8(text.out);
        // The current wall is counted the same way as the choices: 3370.25 + 30 × 39.41 = 4552.55.
        // The efficiency is the default again, as none is given.
        QVERIFY2(out.contains(QStringLiteral("\nОтопление сейчас: 13.4 кВт·ч/м² за сезон, 39.41 грн/м² в год, "
                                             "за 30 лет: 4552.55 грн/м²\n")),
                 text.out.constData());
        // 42.50 more to build, 39.41 − 23.37 = 16.04 a year less: 2.6 years.
        QVERIFY2(out.endsWith(QStringLiteral("\nОкупаемость первого варианта против текущей стены: 2.6 года\n")),
                 text.out.constData());
    }

    // --pareto: every variant and the front of those no other beats, by R whatever the norm; as
    // CSV exactly the optimiser's columns. The brick wall's render varied, as above in zone II.
    void optimise_pareto_csv_starterData_sameForEveryNorm()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const QString wall = examples + QStringLiteral("/Кирпич и пенопласт.txt");
        // The norm is left out of the shared options, because it is the one thing that differs
        // between the two runs.
        const QStringList options{QStringLiteral("--data"),     examples,
                                  QStringLiteral("--optimise"), QStringLiteral("--pareto"),
                                  QStringLiteral("--layer"),    QStringLiteral("5"),
                                  QStringLiteral("--csv")};
        const Run run = RunTool(options + QStringList{QStringLiteral("--zone"), QStringLiteral("II"), wall});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        // Read downwards, both cost and R rise from row to row: a dearer variant stays only if it
        // is warmer than all cheaper ones. The first row's 3.4392 lies below zone II's 3.5 and is
        // listed all the same. One material may have many rows here, unlike in the ranked list. A
        // difference of zero is written without a sign.
        QCOMPARE(run.out, QByteArray("\xEF\xBB\xBF") +
                              QStringLiteral("Материал,\"Толщина, мм\",\"R, м²·К/Вт\",\"Стоимость, грн/м²\","
                                             "\"Разница, грн/м²\",\"Масса, кг/м²\"\r\n"
                                             "Штукатурка цементно-песчаная,10,3.4392,3806.00,-66.00,746.50\r\n"
                                             "Пенополистирол ПСБ-С-25,50,4.7105,3819.50,-52.50,729.25\r\n"
                                             "Пенополистирол ПСБ-С-25,80,5.4797,3872.00,0.00,729.70\r\n"
                                             "Пенополистирол ПСБ-С-25,100,5.9925,3907.00,+35.00,730.00\r\n"
                                             "Пенополистирол ПСБ-С-25,120,6.5053,3942.00,+70.00,730.30\r\n"
                                             "Пенополистирол ПСБ-С-25,80+50,6.7618,3959.50,+87.50,730.45\r\n"
                                             "Пенополистирол ПСБ-С-25,150,7.2746,3994.50,+122.50,730.75\r\n"
                                             "Пенополистирол ПСБ-С-25,80+80,7.5310,4012.00,+140.00,730.90\r\n"
                                             "Пенополистирол ПСБ-С-25,120+50,7.7874,4029.50,+157.50,731.05\r\n"
                                             "Пенополистирол ПСБ-С-25,100+80,8.0438,4047.00,+175.00,731.20\r\n"
                                             "Пенополистирол ПСБ-С-25,150+50,8.5566,4082.00,+210.00,731.50\r\n"
                                             "Пенополистирол ПСБ-С-25,120+100,9.0695,4117.00,+245.00,731.80\r\n"
                                             "Пенополистирол ПСБ-С-25,150+80,9.3259,4134.50,+262.50,731.95\r\n"
                                             "Пенополистирол ПСБ-С-25,120+120,9.5823,4152.00,+280.00,732.10\r\n"
                                             "Пенополистирол ПСБ-С-25,150+100,9.8387,4169.50,+297.50,732.25\r\n"
                                             "Пенополистирол ПСБ-С-25,150+120,10.3515,4204.50,+332.50,732.55\r\n"
                                             "Пенополистирол ПСБ-С-25,150+150,11.1207,4257.00,+385.00,733.00\r\n"
                                             "Вата минеральная фасадная,150+150,11.3232,5022.00,+1150.00,770.50\r\n")
                                  .toUtf8());
        const Run higher = RunTool(options + QStringList{QStringLiteral("--target"), QStringLiteral("9"), wall});
        QCOMPARE(higher.status, 0);
        // A target of 9 would leave only the warmest rows if the norm filtered the front. Equal
        // bytes show that it does not.
        QCOMPARE(higher.out, run.out);
    }

    // Given prices, the front weighs the cost with N years of heating: over 30 years the
    // thickest boards of EPS are the cheapest of all, and only mineral wool is warmer.
    void optimise_pareto_heating_textAndCsv()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const QStringList options{QStringLiteral("--data"),
                                  examples,
                                  QStringLiteral("--optimise"),
                                  QStringLiteral("--pareto"),
                                  QStringLiteral("--degree-days"),
                                  QStringLiteral("3500"),
                                  QStringLiteral("--energy-price"),
                                  QStringLiteral("2.64"),
                                  QStringLiteral("--years"),
                                  QStringLiteral("30"),
                                  examples + QStringLiteral("/Кирпич и пенопласт.txt")};
        const Run csv = RunTool(options + QStringList{QStringLiteral("--csv")});
        QCOMPARE(csv.status, 0);
        // Only two variants remain. 4222.00 + 30 × 28.78 = 5085.40 is the lowest cost over the
        // years, and a variant with a lower R that also costs more is beaten by it. The wool costs
        // 4987.00 + 30 × 28.12 = 5830.60 but is warmer, 8.7633 against 8.5609, so it stays.
        QCOMPARE(
            csv.out,
            QStringLiteral("\uFEFFМатериал,\"Толщина, мм\",\"R, м²·К/Вт\",\"Стоимость, грн/м²\",\"Разница, грн/м²\","
                           "\"Масса, кг/м²\",\"Потери, кВт·ч/м²\",\"Отопление, грн/м²·год\",\"За 30 лет, грн/м²\"\r\n"
                           "Пенополистирол ПСБ-С-25,150+150,8.5609,4222.00,+350.00,735.00,9.8,28.78,5085.40\r\n"
                           "Вата минеральная фасадная,150+150,8.7633,4987.00,+1115.00,772.50,9.6,28.12,5830.60\r\n")
                .toUtf8());
        const Run text = RunTool(options);
        QCOMPARE(text.status, 0);
        QCOMPARE(text.err, QByteArray());
        // The current wall comes to 3872.00 + 30 × 71.78 = 6025.40. The text counts all variants,
        // 155, next to the two on the front; the CSV has no place for that number. No payback line
        // follows the table, since the front is not a ranking with a first choice.
        QCOMPARE(QString::fromUtf8(text.out),
                 QStringLiteral("Стена: Кирпич и пенопласт\n"
                                "Слой: строка 3, «Пенополистирол ПСБ-С-25, 100 мм»\n"
                                "Сейчас: R = 3.4327 м²·К/Вт, стоимость 3872.00 грн/м²\n"
                                "Норма: R ≥ 4.0 м²·К/Вт (зона I) — не выполняется\n"
                                "Отопление сейчас: 24.5 кВт·ч/м² за сезон, 71.78 грн/м² в год, "
                                "за 30 лет: 6025.40 грн/м²\n"
                                "\n"
                                "Вариантов: 155, из них на границе Парето: 2\n"
                                "Материал                   Толщина        R  Стоимость   Разница   Масса    Потери"
                                "   Отопление  За 30 лет\n"
                                "                                мм  м²·К/Вт     грн/м²    грн/м²   кг/м²  кВт·ч/м²"
                                "  грн/м²·год     грн/м²\n"
                                "-------------------------  -------  -------  ---------  --------  ------  --------"
                                "  ----------  ---------\n"
                                "Пенополистирол ПСБ-С-25    150+150   8.5609    4222.00   +350.00  735.00       9.8"
                                "       28.78    5085.40\n"
                                "Вата минеральная фасадная  150+150   8.7633    4987.00  +1115.00  772.50       9.6"
                                "       28.12    5830.60\n"));
    }

    // -o FILE draws the chart, .png or .pdf, beside whatever else is asked for: the CSV on
    // standard output, the workbook.
    void optimise_pareto_chart_writtenBesideTheTables()
    {
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        const QString wall = examples + QStringLiteral("/Газобетон и минвата.txt");
        const QStringList options{QStringLiteral("--data"), examples, QStringLiteral("--optimise"),
                                  QStringLiteral("--pareto")};
        QTemporaryDir out;
        const QString png = out.filePath(QStringLiteral("граница.png"));
        // With the chart as the only output asked for, the text is not printed either.
        const Run alone = RunTool(options + QStringList{QStringLiteral("-o"), png, wall});
        QCOMPARE(alone.err, QByteArray());
        QCOMPARE(alone.status, 0);
        QCOMPARE(alone.out, QByteArray());
        QCOMPARE(QImage(png).size(), QSize(1200, 700));
        // The same path is used again for the run with --csv, and without the removal this first
        // picture would satisfy that check.
        QVERIFY(QFile::remove(png));

        const Run csv = RunTool(options + QStringList{QStringLiteral("--csv"), wall});
        QVERIFY(csv.out.startsWith("\xEF\xBB\xBF"));
        // One row of the front as a sample: 3465.25 − 3370.25 = +95.00. The whole output then
        // serves as the reference for the run that also draws the chart.
        QVERIFY(csv.out.contains("\r\nПенополистирол ПСБ-С-25,150+150,11.3128,3465.25,+95.00,180.00\r\n"));
        const Run withCsv = RunTool(options + QStringList{QStringLiteral("-o"), png, QStringLiteral("--csv"), wall});
        QCOMPARE(withCsv.status, 0);
        QCOMPARE(withCsv.out, csv.out);
        QCOMPARE(QImage(png).size(), QSize(1200, 700));

        const QString pdf = out.filePath(QStringLiteral("граница.pdf"));
        const QString book = out.filePath(QStringLiteral("граница.xlsx"));
        // The chart is a PDF this time and the table a workbook, so both formats of the chart are
        // tried beside another output.
        const Run withBook =
            RunTool(options + QStringList{QStringLiteral("-o"), pdf, QStringLiteral("--xlsx"), book, wall});
        QCOMPARE(withBook.status, 0);
        QCOMPARE(withBook.out, QByteArray());
        QVERIFY(ReadBytes(pdf).startsWith("%PDF-"));
        QVERIFY(ReadBytes(book).startsWith("PK"));
    }

    // The chart's PDF is drawn as vectors: its axes' titles, the norm's label and the legend are
    // text, in the tool's language; the cost over the years when prices are given.
    void optimise_pareto_chartPdf_textInEitherLanguage_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Russian") << QStringList{QStringLiteral("--lang"), QStringLiteral("ru")}
                                 << QStringList{QStringLiteral("Стоимость, грн/м²"), QStringLiteral("R, м²·К/Вт"),
                                                QStringLiteral("R = 4.0 (норма)"),   QStringLiteral("варианты"),
                                                QStringLiteral("граница Парето"),    QStringLiteral("текущая стена")};
        QTest::newRow("Ukrainian") << QStringList{QStringLiteral("--lang"), QStringLiteral("uk")}
                                   << QStringList{QStringLiteral("Вартість, грн/м²"), QStringLiteral("R, м²·К/Вт"),
                                                  QStringLiteral("R = 4.0 (норма)"),  QStringLiteral("варіанти"),
                                                  QStringLiteral("межа Парето"),      QStringLiteral("поточна стіна")};
        // 21 takes the singular, "21 год", where the other tests have "30 лет", so the row also
        // covers the choice of the word's form. With prices given the axis names the cost with
        // heating, and zone II moves the norm's line to 3.5.
        QTest::newRow("over the years, zone II")
            << QStringList{QStringLiteral("--lang"),         QStringLiteral("ru"),
                           QStringLiteral("--zone"),         QStringLiteral("II"),
                           QStringLiteral("--degree-days"),  QStringLiteral("3500"),
                           QStringLiteral("--energy-price"), QStringLiteral("2.64"),
                           QStringLiteral("--years"),        QStringLiteral("21")}
            << QStringList{QStringLiteral("Стоимость с отоплением за 21 год, грн/м²"),
                           QStringLiteral("R = 3.5 (норма)")};
    }
    void optimise_pareto_chartPdf_textInEitherLanguage()
    {
        if (!kLinuxTools)
            QSKIP("reads the file back with a Linux program");
        QFETCH(QStringList, options);
        QFETCH(QStringList, texts);
        const QString examples = QStringLiteral(EXAMPLES_DIR);
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("chart.pdf"));
        // The row's options come after the fixed ones and before the wall, which is the last
        // argument.
        const Run run = RunTool(QStringList{QStringLiteral("--data"), examples, QStringLiteral("--optimise"),
                                            QStringLiteral("--pareto"), QStringLiteral("-o"), pdf} +
                                options + QStringList{examples + QStringLiteral("/Газобетон и минвата.txt")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(60000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        // as_const keeps the loop from detaching the list: QFETCH makes a non-const variable, and
        // a range-for over it would call the non-const begin().
        for (const QString &expected : std::as_const(texts))
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in\n") + text));
    }

    // The rows name the walls only as "a", since these errors have to be found before any file is
    // read. The chart's refusal repeats the file name, so that message depends on the argument in
    // its row.
    void optimise_pareto_wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("-o without --pareto") << QStringList{QStringLiteral("--optimise"), QStringLiteral("-o"),
                                                            QStringLiteral("c.png"), QStringLiteral("a")}
                                             << QByteArray("-o goes with --pareto");
        QTest::newRow("--top with --pareto")
            << QStringList{QStringLiteral("--optimise"), QStringLiteral("--pareto"), QStringLiteral("--top"),
                           QStringLiteral("3"), QStringLiteral("a")}
            << QByteArray("give --top or --pareto, not both");
        // A .jpg is accepted for the page, so the formats are judged per mode; the moisture
        // diagram refuses it as well.
        QTest::newRow("a chart as .jpg") << QStringList{QStringLiteral("--optimise"), QStringLiteral("--pareto"),
                                                        QStringLiteral("-o"), QStringLiteral("c.jpg"),
                                                        QStringLiteral("a")}
                                         << QByteArray("the chart is written as .png or .pdf: c.jpg");
        QTest::newRow("--pareto with --summary")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("--pareto"), QStringLiteral("a")}
            << QByteArray("--pareto goes with --optimise");
    }
    void optimise_pareto_wrongUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        refusedAsWrongUsage(arguments, message);
    }

    void heating_wrongValues_usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        // Puts --summary in front and a wall behind, so a row shows only the options that matter.
        // The last row needs another mode and builds its arguments itself.
        const auto with = [](std::initializer_list<const char *> items) {
            QStringList list{QStringLiteral("--summary")};
            for (const char *item : items)
                list.append(QString::fromUtf8(item));
            return list << QStringLiteral("a");
        };
        // Zero is outside the range, since the bounds are "above 0 and below 1000000". The message
        // ends with the value as it was typed.
        QTest::newRow("degree-days of 0") << with({"--degree-days", "0", "--energy-price", "2"})
                                          << QByteArray("--degree-days takes a number above 0 and below 1000000: 0");
        QTest::newRow("price not a number")
            << with({"--degree-days", "3500", "--energy-price", "abc"})
            << QByteArray("--energy-price takes a number above 0 and below 1000000: abc");
        // Here the upper bound belongs to the range: an efficiency of exactly 1 is allowed, and
        // anything above it is not.
        QTest::newRow("efficiency above 1")
            << with({"--degree-days", "3500", "--energy-price", "2", "--efficiency", "1.5"})
            << QByteArray("--efficiency takes a number above 0 up to 1: 1.5");
        QTest::newRow("years of 0") << with({"--degree-days", "3500", "--energy-price", "2", "--years", "0"})
                                    << QByteArray("--years takes a whole number from 1 to 1000: 0");
        // A fraction is refused and not rounded, because the years are counted in whole numbers.
        QTest::newRow("years a fraction") << with({"--degree-days", "3500", "--energy-price", "2", "--years", "2.5"})
                                          << QByteArray("--years takes a whole number from 1 to 1000: 2.5");
        // Without a price the degree-days give no cost, so one of the pair is an error on its own.
        // The next row shows the same rule for the two options that only refine the calculation.
        QTest::newRow("degree-days alone")
            << with({"--degree-days", "3500"}) << QByteArray("give --degree-days and --energy-price together");
        QTest::newRow("years alone") << with({"--years", "10"})
                                     << QByteArray("--efficiency and --years need --degree-days and --energy-price");
        QTest::newRow("with a page") << QStringList{QStringLiteral("--table"), QStringLiteral("--degree-days"),
                                                    QStringLiteral("3500"), QStringLiteral("a")}
                                     << QByteArray("--degree-days goes with --summary, --optimise or --estimate");
    }
    void heating_wrongValues_usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        refusedAsWrongUsage(arguments, message);
    }

    // --help and the manual page name the same options, mode by mode in the synopsis and all
    // of them in the list.
    void help_andManualPage_nameTheSameOptions()
    {
        const Run run = RunTool({QStringLiteral("--help")});
        QCOMPARE(run.status, 0);
        const QString help = QString::fromUtf8(run.out);
        // The usage runs up to the first empty line; the options are described after it.
        const QString usage = help.left(help.indexOf(QLatin1String("\n\n")));
        // The look-behind keeps a match from starting inside a word, so the "-days" of
        // "--degree-days" is not taken for an option. The pattern allows one inner hyphen: a name
        // with two, such as --a-b-c, would be cut to --a-b here and in the manual's pattern alike.
        const QRegularExpression helpOption(QStringLiteral("(?<![\\w-])--?[a-z]+(-[a-z]+)?"));
        // Returns each name once, sorted, so the order within a mode does not matter. Removing the
        // backslashes turns the manual's \-\-data into --data, which makes the names from both
        // sources comparable.
        const auto namesIn = [](const QString &text, const QRegularExpression &pattern) {
            QStringList names;
            for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
                QString name = match.captured(0);
                name.remove(QLatin1Char('\\'));
                if (!names.contains(name))
                    names.append(name);
            }
            std::sort(names.begin(), names.end());
            return names;
        };
        QList<QStringList> helpModes;
        // Each mode's line starts with the program's name. Splitting there leaves "Usage: " as the
        // first piece, which mid(1) drops.
        for (const QString &mode : usage.split(QStringLiteral("wallcalc-report "), Qt::SkipEmptyParts).mid(1))
            helpModes.append(namesIn(mode, helpOption));
        QStringList helpListed;
        for (const QString &line : help.split(QLatin1Char('\n'))) {
            // The option and its value's name: "--data DIR", "-h, --help", "--outside-first".
            if (line.startsWith(QLatin1String("  -")))
                helpListed += namesIn(line.trimmed().section(QLatin1Char(' '), 0, 1), helpOption);
        }
        std::sort(helpListed.begin(), helpListed.end());

        QFile file(QStringLiteral(MAN_PAGE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString man = QString::fromUtf8(file.readAll());
        // The manual's source writes each hyphen of an option as \-, so the pattern looks for one
        // or two such pairs and one more inside the name.
        const QRegularExpression manOption(QStringLiteral("(?<![\\w-])(\\\\-){1,2}[a-z]+(\\\\-[a-z]+)?"));
        const qsizetype synopsis = man.indexOf(QLatin1String(".SH SYNOPSIS"));
        const QString manSynopsis = man.mid(synopsis, man.indexOf(QLatin1String(".SH DESCRIPTION")) - synopsis);
        QList<QStringList> manModes;
        // The modes are separated by .br on a line of its own. The first piece also holds the
        // section's heading, which contains no option, so nothing has to be skipped.
        for (const QString &mode : manSynopsis.split(QStringLiteral("\n.br\n")))
            manModes.append(namesIn(mode, manOption));
        const qsizetype options = man.indexOf(QLatin1String(".SH OPTIONS"));
        const QStringList manLines =
            man.mid(options, man.indexOf(QLatin1String(".SH EXIT STATUS")) - options).split(QLatin1Char('\n'));
        QStringList manListed;
        // In the manual an entry's options stand on the line right after .TP. The loop looks back
        // one line and therefore starts at 1.
        for (qsizetype i = 1; i < manLines.size(); ++i) {
            if (manLines[i - 1] == QLatin1String(".TP"))
                manListed += namesIn(manLines[i], manOption);
        }
        std::sort(manListed.begin(), manListed.end());

        // The counts keep the comparisons from passing on two empty lists, as would happen if a
        // heading or separator changed. A new mode or option changes them: short and long forms
        // count separately among the 28. Modes are compared in order, so both texts have to list
        // them alike.
        QCOMPARE(helpModes.size(), 6);
        QCOMPARE(manModes, helpModes);
        QCOMPARE(helpListed.size(), 28);
        QCOMPARE(manListed, helpListed);
    }

    void help_printsTheUsage()
    {
        const Run run = RunTool({QStringLiteral("--help")});
        QCOMPARE(run.status, 0);
        // Pins the first line in full. The tests for wrong usage look for the start of the same
        // text on standard error, while here it is an answer to a request and goes to standard
        // output with status 0.
        QVERIFY(run.out.startsWith("Usage: wallcalc-report [--data DIR] [--lang ru|uk] [--table] [--title TEXT] "
                                   "[--thermal] [--grey]\n"));
        QVERIFY(run.out.contains("  --xlsx FILE    write the summary or the choices to FILE as an Excel workbook "
                                 "instead\n"));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed; QImage, unlike QPixmap, reads
// pictures without a GUI application. The .moc file has to be included here because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ReportToolTest)
#include "tst_report_tool.moc"
