// The summary of many walls: the figures of one row, the terminal table, the CSV and the
// walls a folder stands for.
#include "core/calc/WallCalculation.h"
#include "core/calc/WallSummary.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "support/SystemFacts.h"
#include "support/TestSupport.h"
#include "support/WorkedExample.h"

using namespace wallcalc;

namespace
{

// Puts a row's figures in the order the expected lists use, so that one comparison covers them
// all. The name and the norm are left out and are checked on their own where a test needs them.
QStringList Figures(const WallSummaryRow &row)
{
    return {row.thickness, row.cost, row.mass, row.resistance, row.transmittance, row.costPerResistance, row.error};
}

// The list must hold at least six texts in the order of Figures, since f[0] to f[5] are read
// without a check of its size. A seventh would be ignored. The norm and the error stay empty,
// which marks the row as a good wall.
WallSummaryRow Good(const char *name, std::initializer_list<const char *> figures)
{
    const QStringList f = Texts(figures);
    WallSummaryRow row;
    row.name = QString::fromUtf8(name);
    row.thickness = f[0];
    row.cost = f[1];
    row.mass = f[2];
    row.resistance = f[3];
    row.transmittance = f[4];
    row.costPerResistance = f[5];
    return row;
}

// The six figures stay empty strings, the state a wall takes when its calculation fails.
WallSummaryRow Failed(const char *name, const char *error)
{
    WallSummaryRow row;
    row.name = QString::fromUtf8(name);
    row.error = QString::fromUtf8(error);
    return row;
}

// The rows the table and CSV tests share: the worked example, a failing wall between two
// good ones, a wall whose R is not above 0, and a name that needs quoting in CSV.
QList<WallSummaryRow> MixedRows()
{
    return {
        Good("Пример", {"320", "640.50", "185.60", "2.6815", "0.373", "238.86"}),
        Failed("bad", "List index out of bounds (-1)"),
        Good("Минус", {"-300", "-360.00", "-150.00", "-2.3415", "", ""}),
        Good("Дом, \"новый\"", {"0", "150.00", "0.00", "0.1585", "6.309", "946.37"}),
    };
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without the ending, which then runs once per row. QFETCH finds a column by its
// name, so the names and types in both must agree. The tests share no members, so none depends on
// another having run.
class WallSummaryTest : public QObject
{
    Q_OBJECT

private slots:
    void row_figuresFromTheCalculation_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("figures"); // thickness, cost, mass, R, U, cost per R, error
        // U is 1 / 2.6815 = 0.373 and the cost per R is 640.50 / 2.6815 = 238.86.
        QTest::newRow("worked example") << Texts({"A, 300 мм", "B, 20 мм", "C, 0 мм", "Работа: W"})
                                        << Texts({"320", "640.50", "185.60", "2.6815", "0.373", "238.86", ""});
        // With no layers R is still 0.1585, so the divisions go ahead: U is 1 / 0.1585 = 6.309,
        // and the cost per R is 0.00 rather than empty.
        QTest::newRow("empty wall: the surface terms alone, thickness 0 not the scale's 1")
            << QStringList() << Texts({"0", "0.00", "0.00", "0.1585", "6.309", "0.00", ""});
        // The rounding is done per layer: 13 + 13 = 26, where rounding the sum would give 25. Cost
        // and mass still use the unrounded 25 mm. The cost per R is 30.00 / 0.3668 = 81.79.
        QTest::newRow("thickness as the calculation sums it: 12.5 counts 13")
            << Texts({"A, 12.5 мм", "A, 12.5 мм"}) << Texts({"26", "30.00", "12.50", "0.3668", "2.726", "81.79", ""});
        // Against the empty wall's 0.1585, 300 mm of A is worth 2.5 of R, so -300 mm gives 0.1585
        // - 2.5 = -2.3415. Negative sums are shown as they are; the two quotients are left empty.
        QTest::newRow("negative R: no U, no cost per R")
            << Texts({"A, -300 мм"}) << Texts({"-300", "-360.00", "-150.00", "-2.3415", "", "", ""});
        // The thickness is chosen to cancel the surface terms: -19.02 / 120 = -0.1585. This is the
        // edge where dividing by R would mean dividing by zero.
        QTest::newRow("R shown as 0.0000: no U, no cost per R")
            << Texts({"A, -19.02 мм"}) << Texts({"-19", "-22.82", "-9.51", "0.0000", "", "", ""});
    }
    void row_figuresFromTheCalculation()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, figures);
        const WallSummaryRow row = SummaryRowFor(QStringLiteral("Стена"), CalculateWall(lines, ExampleCatalogues()));
        QCOMPARE(row.name, QStringLiteral("Стена"));
        QCOMPARE(Figures(row), figures);
    }

    // The norm is judged on R as the row prints it: a target equal to the printed figure is met.
    void markNorm_judgesTheRowsR_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("norm");
        const QStringList example = Texts({"A, 300 мм", "B, 20 мм", "C, 0 мм", "Работа: W"}); // R = 2.6815
        // Together with the next row this fixes the comparison as "R not below the target": 2.6815
        // passes and 2.6816, one unit of the last printed digit higher, does not.
        QTest::newRow("target exactly the printed R") << example << 2.6815 << QStringLiteral("да");
        QTest::newRow("target just above it") << example << 2.6816 << QStringLiteral("нет");
        QTest::newRow("zone II") << example << 3.5 << QStringLiteral("нет");
        QTest::newRow("a low target") << example << 1.0 << QStringLiteral("да");
        QTest::newRow("negative R") << Texts({"A, -300 мм"}) << 0.0 << QStringLiteral("нет");
        // A zero R has no U, yet it is still judged: 0 is not below 0, so the answer is yes.
        QTest::newRow("R shown as 0.0000 meets 0") << Texts({"A, -19.02 мм"}) << 0.0 << QStringLiteral("да");
    }
    void markNorm_judgesTheRowsR()
    {
        QFETCH(QStringList, lines);
        QFETCH(double, target);
        QFETCH(QString, norm);
        // The failed wall comes after the good one, so the test also shows that marking a list
        // copes with a row without figures. MarkNorm writes into the rows themselves, hence the
        // list is not const.
        QList<WallSummaryRow> rows{SummaryRowFor(QStringLiteral("Стена"), CalculateWall(lines, ExampleCatalogues())),
                                   Failed("Плохая", "Range check error")};
        MarkNorm(rows, target);
        QCOMPARE(rows.at(0).norm, norm);
        QCOMPARE(rows.at(1).norm, QString()); // a failed wall has no R to judge
    }

    void summarizeWall_failureBecomesTheRowsError_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::addColumn<QString>("error");      // %1: the file's path
        // A byte order mark and CRLF line ends must not reach the first name or the lines' ends.
        // The literal is split after the mark because a hex escape takes in any hex digits that
        // follow, and the A would become part of \xBF.
        QTest::newRow("good wall") << QByteArray("\xEF\xBB\xBF"
                                                 "A, 300 мм\r\nРабота: W\r\n")
                                   << QString();
        // The first line is valid, so this also checks that a failure further down leaves no
        // partial figures in the row.
        QTest::newRow("unknown name") << QByteArray("A, 300 мм\nНет, 5 мм\n")
                                      << QStringLiteral("List index out of bounds (-1)");
        QTest::newRow("line without a comma") << QByteArray("A 300 мм\n") << QStringLiteral("Range check error.");
        QTest::newRow("bad thickness") << QByteArray("A, x5 мм\n")
                                       << QStringLiteral("'x5' is not a valid floating point value.");
        // The path is not known yet, as the temporary folder is made in the test itself, so %1
        // stays in the text until then.
        QTest::newRow("unreadable file") << QByteArray()
                                         << QStringLiteral("Cannot open file \"%1\". ") +
                                                SystemReason(FileFailure::Missing) + QLatin1Char('.');
    }
    void summarizeWall_failureBecomesTheRowsError()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // The comma and the non-ASCII sign are part of the file's name: the row must be named by
        // all of it except the .txt ending.
        const QString path = dir.filePath(QStringLiteral("Стена, №1.txt"));
        // A null array is not the same as an empty one: an empty array would create an empty file,
        // while null leaves the path without a file.
        if (!content.isNull())
            QVERIFY(WriteBytes(path, content));
        const WallSummaryRow row = SummarizeWall(path, ExampleCatalogues());
        QCOMPARE(row.name, QStringLiteral("Стена, №1"));
        // QString::arg warns when its text has no place marker, so the path is filled in only
        // where %1 stands.
        QCOMPARE(row.error, error.contains(QLatin1String("%1")) ? error.arg(path) : error);
        if (error.isEmpty())
            QCOMPARE(Figures(row), Texts({"300", "510.00", "150.00", "2.6585", "0.376", "191.84", ""}));
        else
            QCOMPARE(Figures(row), QStringList(6) + QStringList{row.error}); // no figures beside the error
    }

    void table_alignedColumnsErrorsAcross()
    {
        // The name column is 12 wide, the length of the longest name with its quotes, and the mass
        // column is 7 wide because of "-150.00". The error starts where the figures start and does
        // not widen a column. Missing quotients show as a dash.
        QCOMPARE(SummaryTable(MixedRows()),
                 QStringLiteral("Стена         Толщина  Стоимость    Масса        R          U    Стоимость/R\n"
                                "                   мм     грн/м²    кг/м²  м²·К/Вт  Вт/(м²·К)  грн/(м²·К/Вт)\n"
                                "------------  -------  ---------  -------  -------  ---------  -------------\n"
                                "Пример            320     640.50   185.60   2.6815      0.373         238.86\n"
                                "bad           List index out of bounds (-1)\n"
                                "Минус            -300    -360.00  -150.00  -2.3415          —              —\n"
                                "Дом, \"новый\"        0     150.00     0.00   0.1585      6.309         946.37\n"));
    }

    void table_widthsCountCharactersNotBytes()
    {
        // "й" written as и + combining breve takes one column, as on a terminal.
        const QString decomposed = QStringLiteral("Стройка") + QChar(0x0438) + QChar(0x0306);
        // Eight digits are one more than the heading "Толщина" has letters, so the figure sets the
        // column's width and the rule below gets 8 dashes.
        WallSummaryRow row = Good("", {"12345678", "1.00", "2.00", "0.1585", "6.309", "6.31"});
        // The name is 9 QChars long but takes 8 columns; counting QChars would make the rule a
        // dash too long and shift the next row.
        row.name = decomposed;
        const QStringList lines =
            SummaryTable({row, Good("Ёж", {"1", "1.00", "1.00", "0.1585", "6.309", "6.31"})}).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 6); // two header lines, rule, two rows, and the final break
        QCOMPARE(lines[2], QStringLiteral("--------  --------  ---------  -----  -------  ---------  -------------"));
        QCOMPARE(lines[3],
                 decomposed + QStringLiteral("  12345678       1.00   2.00   0.1585      6.309           6.31"));
        QCOMPARE(lines[4], QStringLiteral("Ёж               1       1.00   1.00   0.1585      6.309           6.31"));
    }

    void table_noWalls_headerOnly()
    {
        // Without rows the headings alone set the widths, so the mass column is 5 wide here
        // against 7 in the table of mixed rows.
        QCOMPARE(SummaryTable({}),
                 QStringLiteral("Стена  Толщина  Стоимость  Масса        R          U    Стоимость/R\n"
                                "            мм     грн/м²  кг/м²  м²·К/Вт  Вт/(м²·К)  грн/(м²·К/Вт)\n"
                                "-----  -------  ---------  -----  -------  ---------  -------------\n"));
    }

    void csv_quotedWhereNeeded_crlf_mark()
    {
        QList<WallSummaryRow> rows = MixedRows();
        // This error holds both a comma and quotes, and the name added next holds a line break:
        // with the quoted name among the mixed rows, these are the cases that force a field into
        // quotes.
        rows.append(Failed("missing", "Cannot open file \"/a,b/missing.txt\". No such file or directory."));
        rows.append(Good("two\nlines", {"1", "1.00", "1.00", "0.1585", "6.309", "6.31"}));
        // A failed row has seven commas before its error: one after the name and one after each of
        // six empty figures. A good row ends in a comma, as its error is empty. The line feed
        // inside the quoted name stays a bare \n, while records end in \r\n. Missing quotients are
        // empty here, not dashes.
        QCOMPARE(SummaryCsv(rows),
                 QByteArray("\xEF\xBB\xBF") +
                     QStringLiteral("Стена,\"Толщина, мм\",\"Стоимость, грн/м²\",\"Масса, кг/м²\",\"R, м²·К/Вт\","
                                    "\"U, Вт/(м²·К)\",\"Стоимость/R, грн/(м²·К/Вт)\",Ошибка\r\n"
                                    "Пример,320,640.50,185.60,2.6815,0.373,238.86,\r\n"
                                    "bad,,,,,,,List index out of bounds (-1)\r\n"
                                    "Минус,-300,-360.00,-150.00,-2.3415,,,\r\n"
                                    "\"Дом, \"\"новый\"\"\",0,150.00,0.00,0.1585,6.309,946.37,\r\n"
                                    "missing,,,,,,,\"Cannot open file \"\"/a,b/missing.txt\"\". No such file or "
                                    "directory.\"\r\n"
                                    "\"two\nlines\",1,1.00,1.00,0.1585,6.309,6.31,\r\n")
                         .toUtf8());
    }

    void wallFiles_foldersInNameOrderWithoutCatalogues()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        for (const char *name : {"b.txt", "a.txt", "Я.txt", "Б.txt", "materials.txt", "works.txt", ".txt", "notes.md",
                                 "upper.TXT", "works.txt.bak", "B.txt"})
            QVERIFY(WriteBytes(folder.filePath(QString::fromUtf8(name)), QByteArray()));
        // A folder whose name ends in .txt must not be listed as a wall, nor may the file inside
        // it show up when the parent is listed.
        QVERIFY(folder.mkdir(QStringLiteral("sub.txt")));
        const QString lone = dir.filePath(QStringLiteral("sub.txt/Одна.txt"));
        QVERIFY(WriteBytes(lone, QByteArray()));

        const auto inFolder = [&](std::initializer_list<const char *> names) {
            QStringList paths;
            for (const char *name : names)
                paths.append(folder.filePath(QString::fromUtf8(name)));
            return paths;
        };
        // Plain character order: Latin capitals, Latin small letters, then Cyrillic.
        QStringList expected = inFolder({".txt", "B.txt", "a.txt", "b.txt", "Б.txt", "Я.txt"});
        // Where letter case does not tell names apart, writing "B.txt" wrote "b.txt" again.
        if (kNamesIgnoreCase)
            expected.removeAt(1);
        // Left out are the two catalogues, the other endings, "upper.TXT" for its capitals, and
        // the folder. ".txt" stays, though it has no name before the ending and counts as hidden
        // on Unix.
        QCOMPARE(SummaryWallFiles({dir.path()}), expected);
        // Arguments keep their order; a file is taken as given, even a catalogue or a missing one.
        const QString missing = dir.filePath(QStringLiteral("нет.txt"));
        // The second argument is a folder and expands to the file already given first, so the path
        // comes twice: duplicates are kept.
        QCOMPARE(SummaryWallFiles({lone, dir.filePath(QStringLiteral("sub.txt")), missing,
                                   folder.filePath(QStringLiteral("works.txt"))}),
                 (QStringList{lone, lone, missing, folder.filePath(QStringLiteral("works.txt"))}));
        // No arguments give no walls; the current folder is not taken instead.
        QCOMPARE(SummaryWallFiles({}), QStringList());
    }
};

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(WallSummaryTest)
#include "tst_wallsummary.moc"
