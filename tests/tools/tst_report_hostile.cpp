// Hostile files through the report tool: every generated catalogue or wall ends in exit 0
// with a well-formed table or exit 1 with one message line, never a signal or a hang.

#include <QDir>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include "support/SystemFacts.h"
#include "support/TestSupport.h"

using namespace wallcalc;

namespace
{

// What a case must end in. Either: the number rules decide between a table and an error.
enum class Outcome { Table, Error, Either };

// A hang guard, not a speed target: the slowest case takes seconds.
constexpr int kTimeLimitMs = 180000;

// The length comes from the terminating NUL, so text with a NUL inside cannot pass through here;
// such cases splice in a separate byte array.
QByteArray Utf8(const char *text)
{
    return QByteArray(text);
}

// Copies the string's UTF-16 units as they lie in memory, two bytes each, without a mark or a
// terminator. The result is little-endian only where the host is.
QByteArray Utf16Le(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// The catalogue the walls are calculated against unless a case brings its own.
const QByteArray kMaterials = Utf8("A\t300\t0.12\t500\t0\t\t1200\tм³\nB\t20\t0.87\t1700\t0\t\t85.5\tм²\n");
const QByteArray kWorks = Utf8("W\t150\n");

// A material that every number field of which holds `number`, and a wall of it.
QByteArray NumberMaterials(const QByteArray &number)
{
    // The number goes into the third, fourth, sixth and seventh fields, while the second stays 1
    // and the fifth 0. The usual catalogue follows, so A and B can still be found.
    return "N\t1\t" + number + "\t" + number + "\t0\t" + number + "\t" + number + "\tм³\n" + kMaterials;
}

QString ConversionMessage(const QByteArray &number)
{
    return QStringLiteral("'") + QString::fromUtf8(number) + QStringLiteral("' is not a valid floating point value.\n");
}

} // namespace

// One data-driven test: the _data slot describes each case as file contents and an expected
// ending, and Qt Test runs the slot of the same name once per row, each time with a fresh folder
// and a fresh process.
class ReportHostileTest : public QObject
{
    Q_OBJECT

private slots:
    void hostileFile_endsInTableOrOneMessage_data()
    {
        QTest::addColumn<QByteArray>("materials"); // "<folder>" puts a folder in the file's place
        QTest::addColumn<QByteArray>("works");
        QTest::addColumn<QByteArray>("wall");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("rows");        // of a table
        QTest::addColumn<QString>("message"); // of an error; %1 stands for the folder of the case

        // Cases made by this helper and the next share kWorks; a case that needs its own works
        // file builds its row by hand.
        const auto table = [](const char *name, const QByteArray &materials, const QByteArray &wall, int rows) {
            QTest::newRow(name) << materials << kWorks << wall << int(Outcome::Table) << rows << QString();
        };
        const auto error = [](const char *name, const QByteArray &materials, const QByteArray &wall,
                              const QString &message) {
            QTest::newRow(name) << materials << kWorks << wall << int(Outcome::Error) << 0 << message;
        };
        // Expected where the name in a wall line matches nothing in the catalogue. A line with no
        // comma at all gives the range check message instead.
        const QString notFound = QStringLiteral("List index out of bounds (-1)\n");
        const QString rangeCheck = QStringLiteral("Range check error.\n"); // the error box adds the full stop
        const QByteArray tenMegabytes(10 * 1024 * 1024, 'x');

        error("10 MB line in the wall", kMaterials, tenMegabytes + ", 100 мм\n", notFound);
        error("10 MB line without comma", kMaterials, tenMegabytes, rangeCheck);
        table("10 MB name in the catalogue", tenMegabytes + "\t\t1\t1\t0\t\t1\tм²\n" + kMaterials,
              Utf8("A, 300 мм\r\n") + tenMegabytes + ", 7 мм\r\n", 2);

        // Each pass adds a material line and a work line, so 100,000 passes make 200,000 rows.
        QByteArray manyLines;
        for (int i = 0; i < 100000; ++i)
            manyLines += "A, 300 мм\r\nРабота: W\r\n";
        table("wall of 200,000 lines", kMaterials, manyLines, 200000);
        QByteArray bigCatalogue;
        for (int i = 0; i < 200000; ++i)
            bigCatalogue += "M" + QByteArray::number(i) + "\t1\t0.5\t100\t0\t\t10\tм²\n";
        // The name sought stands last, so a scan from the top would pass 200,000 names for each of
        // the 1000 wall lines, 200 million in all, inside the time limit.
        table("catalogue of 200,000 lines, wall names its last", bigCatalogue,
              QByteArray("M199999, 10 мм\n").repeated(1000), 1000);

        // Built by count, since a string literal converted to a QByteArray would end at the NUL.
        const QByteArray nul(1, '\0');
        table("NUL mid-line ends the wall", kMaterials, "A, 3" + nul + Utf8("00 мм\r\nB, 20 мм\r\n"), 1);
        const QByteArray cutCatalogue = "A\t300\t0.12\t5" + nul + Utf8("00\t0\t\t1200\tм³\nB\t1\n");
        table("NUL in the catalogue ends it", cutCatalogue, Utf8("A, 300 мм\n"), 1);
        error("NUL cuts the catalogue short", cutCatalogue, Utf8("B, 20 мм\n"), notFound);
        // C0 and C1 cannot occur in valid UTF-8; in Windows-1251 they are АБ. The catalogue spells
        // the same name in valid UTF-8, so each file has to be decoded on its own for the lookup
        // to succeed.
        table("invalid UTF-8 read as Windows-1251", Utf8("АБ\t\t0.5\t100\t0\t\t10\tм²\n"),
              QByteArray("\xC0\xC1, 20 \xEC\xEC\r\n"), 1);
        // D800 is half of a surrogate pair, and the last byte makes the length odd: 2 + 2 + 2 + 16
        // + 1 = 23 bytes. The array that starts with a zero byte needs its length given.
        error("invalid UTF-16: lone surrogate, odd length", kMaterials,
              QByteArray("\xFF\xFE") + Utf16Le(QStringLiteral("A")) + QByteArray("\x00\xD8", 2) +
                  Utf16Le(QStringLiteral(", 300 мм")) + "\x41",
              notFound);
        table("UTF-16 BE with a mark, lone CR", kMaterials,
              QByteArray("\xFE\xFF") +
                  QStringEncoder(QStringConverter::Utf16BE).encode(QStringLiteral("A, 2 мм\rB, 3 мм")),
              2);
        // A mark with nothing after it holds no lines, hence 0 rows. Bare line breaks, further
        // down, make blank lines without a comma and fail.
        table("mark alone", kMaterials, QByteArray("\xEF\xBB\xBF"), 0);
        table("empty wall file", kMaterials, QByteArray(), 0);
        error("only tabs", kMaterials, QByteArray("\t\t\t\t\t\t\t\t"), rangeCheck);
        // Seven tabs separate eight empty fields, so this catalogue holds one material with an
        // empty name, and the wall line, empty before its comma, finds it.
        table("catalogue of only tabs, wall of its empty name", QByteArray("\t\t\t\t\t\t\t\r\n"), Utf8(", 0 мм\n"), 1);
        error("only commas", kMaterials, QByteArray(",,,,,,,,"), notFound);
        error("only line breaks", kMaterials, QByteArray("\r\n\n\r\r"), rangeCheck);
        const QByteArray longName = QString(100000, QChar(0x042F)).toUtf8();
        QTest::newRow("100,000-character names")
            << longName + "\t1\t0.5\t800\t0\t\t10\tм³\n" + kMaterials << longName + "\t12.5\n"
            << longName + ", 250 мм\nРабота: " + longName << int(Outcome::Table) << 2 << QString();

        const QByteArray manyDigits(5000, '7');
        const QByteArray tinyDigits = "0." + QByteArray(5000, '0') + "1";
        // Row names keep the first 20 characters of a number, which still tells the two 5000-digit
        // ones apart.
        for (const QByteArray &number : {QByteArray("1e39"), QByteArray("1e-400"), QByteArray("3.4e38"), manyDigits,
                                         tinyDigits, QByteArray("1e308")}) {
            QTest::addRow("thickness %s", number.left(20).constData())
                << kMaterials << kWorks << "A, " + number + " мм\n"
                << int(Outcome::Either) << 1 << QString();
            QTest::addRow("catalogue fields %s", number.left(20).constData())
                << NumberMaterials(number) << kWorks << Utf8("N, 300 мм\n") << int(Outcome::Either) << 1 << QString();
            QTest::addRow("work price %s", number.left(20).constData())
                << kMaterials << "W\t" + number + "\n"
                << Utf8("Работа: W\nРабота: W\n") << int(Outcome::Either) << 2 << QString();
        }
        table("thickness -0", kMaterials, Utf8("A, -0 мм\n"), 1);
        table("catalogue fields -0", NumberMaterials("-0"), Utf8("N, 300 мм\n"), 1);
        for (const QByteArray &number : {QByteArray("nan"), QByteArray("inf"), QByteArray("-inf"), QByteArray("0x10"),
                                         Utf8("١٢"), QByteArray("1.5.5"), QByteArray("1e"), QByteArray("- 1")}) {
            QTest::addRow("thickness %s", number.constData()) << kMaterials << kWorks << "A, " + number + " мм\n"
                                                              << int(Outcome::Error) << 0 << ConversionMessage(number);
            QTest::addRow("catalogue fields %s", number.constData())
                << NumberMaterials(number) << kWorks << Utf8("N, 300 мм\n") << int(Outcome::Error) << 0
                << ConversionMessage(number);
        }
        // The last comma ends the name, so the name looked up is "A, 1", which the catalogue
        // lacks.
        error("thickness 1,5 splits the name", kMaterials, Utf8("A, 1,5 мм\n"), notFound);
        error("catalogue field 1,5", NumberMaterials("1,5"), Utf8("N, 300 мм\n"), ConversionMessage("1,5"));

        error("wall that is a folder", kMaterials, QByteArray("<folder>"),
              QStringLiteral("Cannot open file \"%1/wall.txt\". ") + SystemReason(FileFailure::FolderAsFile) +
                  QStringLiteral(".\n"));
        error("catalogue that is a folder", QByteArray("<folder>"), Utf8("A, 300 мм\n"),
              QStringLiteral("Cannot open file \"%1/materials.txt\". ") + SystemReason(FileFailure::FolderAsFile) +
                  QStringLiteral(".\n"));
    }
    void hostileFile_endsInTableOrOneMessage()
    {
        QFETCH(QByteArray, materials);
        QFETCH(QByteArray, works);
        QFETCH(QByteArray, wall);
        QFETCH(int, outcome);
        QFETCH(int, rows);
        QFETCH(QString, message);

        QTemporaryDir dir;
        // The marker is compared with the whole content; a folder then stands under the file's
        // name, so opening it as a file has to fail.
        const auto place = [&dir](const char *name, const QByteArray &bytes) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            return bytes == "<folder>" ? QDir().mkdir(path) : WriteBytes(path, bytes);
        };
        QVERIFY(place("materials.txt", materials));
        QVERIFY(place("works.txt", works));
        QVERIFY(place("wall.txt", wall));

        QProcess tool;
        tool.start(QStringLiteral(WALLCALC_REPORT), {QStringLiteral("--data"), dir.path(), QStringLiteral("--table"),
                                                     dir.filePath(QStringLiteral("wall.txt"))});
        // False also when the tool could not be started. After kill, the second wait lets the
        // process end before the QProcess is destroyed.
        if (!tool.waitForFinished(kTimeLimitMs)) {
            tool.kill();
            tool.waitForFinished();
            QFAIL("the tool did not finish");
        }
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit); // no signal
        const QByteArray out = tool.readAllStandardOutput();
        const QByteArray err = tool.readAllStandardError();

        // An Either case passes on both branches and has only its form checked: here one line
        // ending in a line break and nothing on standard output.
        if (tool.exitCode() == 1) {
            QVERIFY2(outcome != int(Outcome::Table), err.left(300).constData());
            QCOMPARE(out, QByteArray());
            QVERIFY2(err.endsWith('\n') && err.count('\n') == 1, err.left(300).constData());
            if (outcome == int(Outcome::Error))
                QCOMPARE(QString::fromUtf8(err),
                         message.contains(QStringLiteral("%1")) ? message.arg(dir.path()) : message);
            return;
        }
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY2(outcome != int(Outcome::Error), out.left(300).constData());
        QCOMPARE(err, QByteArray());

        // The table: one line of six cells per row, then the totals, scale, formula and result.
        QVERIFY(out.endsWith('\n'));
        // Without the last line break the split yields no empty element at the end, so a wall of 0
        // rows gives exactly the four closing lines.
        const QList<QByteArray> lines = out.chopped(1).split('\n');
        QCOMPARE(lines.size(), rows + 4);
        for (int i = 0; i < rows; ++i)
            QVERIFY2(lines.at(i).count('\t') == 5, lines.at(i).left(300).constData());
        QVERIFY(lines.at(rows).startsWith("total\t") && lines.at(rows).count('\t') == 2);
        QVERIFY(lines.at(rows + 1).startsWith("scale\t"));
        bool isNumber = false;
        // Skips "scale" and its tab, six bytes; the rest has to be a whole number.
        lines.at(rows + 1).mid(6).toInt(&isNumber);
        QVERIFY(isNumber);
        QVERIFY(lines.at(rows + 2).startsWith("formula\tR = 0.115") && lines.at(rows + 2).endsWith(" + 0.0435"));
        QVERIFY(lines.at(rows + 3).startsWith("result\tR = "));
    }
};

QTEST_GUILESS_MAIN(ReportHostileTest)

#include "tst_report_hostile.moc"
