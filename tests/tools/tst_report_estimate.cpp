// The report tool's house estimate end to end: a data folder with two walls, a house file, the
// process's output, files and exit status.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "support/SystemFacts.h"
#include "support/TestSupport.h"
#include "support/ToolRun.h"
#include "support/WorkbookCells.h"

using namespace wallcalc;

namespace
{

using Run = ToolRun;

// WALLCALC_REPORT comes from the build and must be a string literal, since QStringLiteral takes
// nothing else. Each call starts a new process, so no state passes between runs except through
// files.
Run RunTool(const QStringList &arguments)
{
    return RunProgram(QStringLiteral(WALLCALC_REPORT), arguments);
}

// Puts the UTF-8 byte order mark before the text. The input files are written with it, and the
// expected CSV output is compared with it too.
QByteArray Marked(const QString &text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace

// Runs the tool on one small house and checks its CSV, terminal, PDF and workbook output and its
// refusals. initTestCase() writes the shared input once, and the tests only read it, so each can
// run alone. The expected figures all follow from that input: a change to a price, size or reserve
// there changes the bill, the totals and the workbook cells together.
class ReportEstimateTest : public QObject
{
    Q_OBJECT

private:
    // The folder and everything the tool writes into it are removed when the test object goes.
    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    // Puts the extra options between --estimate and the house file, so the house stays the last
    // argument. A test without a house has to build its list by hand.
    QStringList estimate(const QStringList &more, const char *house) const
    {
        return QStringList{QStringLiteral("--data"), m_dir.path(), QStringLiteral("--estimate")} + more +
               QStringList{path(house)};
    }

private slots:
    // QTest runs this before the tests and skips them if a check here fails, so a file that could
    // not be written does not show up as wrong figures.
    void initTestCase()
    {
        // The catalogue of the core's worked house: Газоблок by the pallet, Вата by the pack,
        // Сетка by the roll, a work.
        QVERIFY(WriteBytes(path("materials.txt"),
                           Marked(QStringLiteral("Газоблок\t300\t0.1\t500\t0\t\t3000\tм³\t0.2\t5\t1.8\tподдон\r\n"
                                                 "Вата\t50,100\t0.04\t100\t0\t\t2000\tм³\t\t3\t0.288\tуп.\r\n"
                                                 "Сетка\t3\t0\t0\t1\t2\t50\tм²\t\t10\t50\tрулон\r\n"))));
        QVERIFY(WriteBytes(path("works.txt"), Marked(QStringLiteral("Монтаж\t100\r\n"))));
        // Вата stands here in two thicknesses, both offered by its single catalogue line, so the
        // bill must keep them as two rows with packs rounded up separately.
        QVERIFY(WriteBytes(path("Блок.txt"), Marked(QStringLiteral("Газоблок, 300 мм\r\nВата, 100 мм\r\nВата, 50 мм\r\n"
                                                                   "Сетка, 3 мм\r\nРабота: Монтаж\r\n"))));
        // 10 × 3 × 2 less three windows and a door: 51.81 м²; 15 м²; then a wall that is not there.
        const QString house = QStringLiteral("Стена\tЮг\tБлок\t10\t3\t2\r\nПроём\tОкно\t1,5\t1.4\t3\r\n"
                                             "Проём\tДверь\t0.9\t2.1\t1\r\nСтена\tСевер\tБлок\t5\t3\t1\r\n");
        // The openings are taken once from the area of both Юг walls: 1.5 × 1.4 × 3 + 0.9 × 2.1 =
        // 8.19, and 60 - 8.19 = 51.81. One width is written with a decimal comma and the others
        // with a point, so both spellings are read.
        QVERIFY(WriteBytes(path("Дом.house"), Marked(house)));
        // Same house plus a section whose wall Нет has no file, so its good sections must give the
        // same bill as Дом.house.
        QVERIFY(WriteBytes(path("Дача.house"), Marked(house + QStringLiteral("Стена\tГараж\tНет\t4\t2.5\t1\r\n"))));
        QVERIFY(WriteBytes(path("Кривой.house"), Marked(QStringLiteral("\r\nПроём\tОкно\t1\t1\t1\r\n"))));
    }

    void csv_theBillExactly()
    {
        const Run run = RunTool(estimate({QStringLiteral("--csv")}, "Дом.house"));
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // Газоблок traced: 66.81 m² × 0.3 m = 20.043 m³, with 5 % reserve 21.045, which is 11.7
        // pallets of 1.8 and so 12, and 12 × 1.8 × 3000 = 64800. Сетка is counted by area: 66.81 ×
        // 1.1 = 73.491, so 2 rolls of 50 m² at 50 each, 5000. The work has no reserve or packs,
        // and those fields stay empty.
        QCOMPARE(run.out, Marked(QStringLiteral("Наименование,Толщина мм,Количество,Ед.,Запас %,К закупке,Упаковок,"
                                                "Упаковка,Стоимость грн\r\n"
                                                "Газоблок,300,20.043,м³,5,21.045,12,поддон 1.8 м³,64800.00\r\n"
                                                "Вата,100,6.681,м³,3,6.881,24,уп. 0.288 м³,13824.00\r\n"
                                                "Вата,50,3.341,м³,3,3.441,12,уп. 0.288 м³,6912.00\r\n"
                                                "Сетка,3,66.810,м²,10,73.491,2,рулон 50 м²,5000.00\r\n"
                                                "Монтаж,,66.81,м²,,66.81,,,6681.00\r\n"
                                                "Итого,,,,,,,,97217.00\r\n")));
    }

    void terminal_sectionsBillTotalsAndHeat()
    {
        // The energy price is given with a comma here and with a point in the Ukrainian test; both
        // must lead to the same 2293.89.
        const Run run = RunTool(estimate({QStringLiteral("--degree-days"), QStringLiteral("3558"),
                                          QStringLiteral("--energy-price"), QStringLiteral("2,5")},
                                         "Дом.house"));
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // A square metre costs 900 + 200 + 100 + 50 + 100 = 1350, so 66.81 m² come to 90193.50;
        // the purchase is 7023.50 higher because of reserves and whole packs. The layers give 3 +
        // 2.5 + 1.25 = 6.75 of the R shown. Heat loss is 66.81 / 6.9085 = 9.67 W/K, and times 3558
        // × 24 / 1000 that is 825.8 kWh. The yearly cost equals 825.8 × 2.5 / 0.9. Column widths
        // are part of the comparison, so a longer name or figure shifts whole lines.
        QCOMPARE(QString::fromUtf8(run.out),
                 QStringLiteral(
                     "Смета: Дом\n"
                     "\n"
                     "Участок  Стена  Длина  Высота  Кол-во  Проёмы  Площадь        R     Цена  Стоимость    Масса\n"
                     "                    м       м              м²       м²  м²·К/Вт   грн/м²        грн       кг\n"
                     "-------  -----  -----  ------  ------  ------  -------  -------  -------  ---------  -------\n"
                     "Юг        Блок     10       3       2    8.19    51.81   6.9085  1350.00   69943.50  8652.27\n"
                     "Север     Блок      5       3       1    0.00    15.00   6.9085  1350.00   20250.00  2505.00\n"
                     "\n"
                     "Наименование  Толщина  Количество  Ед.  Запас  К закупке  Упаковок       Упаковка  Стоимость\n"
                     "                   мм                       %                                            грн\n"
                     "------------  -------  ----------  ---  -----  ---------  --------  -------------  ---------\n"
                     "Газоблок          300      20.043   м³      5     21.045        12  поддон 1.8 м³   64800.00\n"
                     "Вата              100       6.681   м³      3      6.881        24   уп. 0.288 м³   13824.00\n"
                     "Вата               50       3.341   м³      3      3.441        12   уп. 0.288 м³    6912.00\n"
                     "Сетка               3      66.810   м²     10     73.491         2    рулон 50 м²    5000.00\n"
                     "Монтаж              —       66.81   м²      —      66.81         —              —    6681.00\n"
                     "Итого               —           —    —      —          —         —              —   97217.00\n"
                     "\n"
                     "Площадь стен: 66.81 м²\n"
                     "Стоимость стен по площади: 90193.50 грн\n"
                     "Закупка: 97217.00 грн (разница +7023.50 грн: запас и целые упаковки)\n"
                     "Масса стен: 11157.27 кг\n"
                     "Коэффициент теплопотерь стен: 9.67 Вт/К\n"
                     "Теплопотери через стены: 825.8 кВт·ч/год, 2293.89 грн/год\n"));
    }

    void terminal_ukrainian()
    {
        // --lang goes before the arguments from estimate(), which leaves the house file last.
        QStringList arguments{QStringLiteral("--lang"), QStringLiteral("uk")};
        arguments += estimate({QStringLiteral("--degree-days"), QStringLiteral("3558"),
                               QStringLiteral("--energy-price"), QStringLiteral("2.5")},
                              "Дом.house");
        const Run run = RunTool(arguments);
        QCOMPARE(run.status, 0);
        const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("Кошторис: Дом"));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("Ділянка  Стіна  Довжина  Висота  К-сть")));
        // The output ends in a line break, so split() leaves an empty last entry and the last
        // printed line is the one before it.
        QCOMPARE(lines.at(lines.size() - 2),
                 QStringLiteral("Тепловтрати через стіни: 825.8 кВт·год/рік, 2293.89 грн/рік"));
        // The CSV stays as it is in either language.
        arguments.replace(arguments.indexOf(QStringLiteral("--degree-days")), QStringLiteral("--csv"));
        // --csv has taken the place of --degree-days, so the number after it and the energy price
        // pair must go as well. What remains is the plain CSV call with --lang uk in front.
        arguments.removeAt(arguments.indexOf(QStringLiteral("3558")));
        arguments.removeAt(arguments.indexOf(QStringLiteral("--energy-price")));
        arguments.removeAt(arguments.indexOf(QStringLiteral("2.5")));
        QCOMPARE(RunTool(arguments).out, RunTool(estimate({QStringLiteral("--csv")}, "Дом.house")).out);
    }

    // The rest is written, then each section in error is named on standard error; status 1.
    void sectionInError_everythingElseWritten_status1()
    {
        const Run run = RunTool(estimate({QStringLiteral("--csv")}, "Дача.house"));
        QCOMPARE(run.status, 1);
        // The total is the same as for Дом.house: the failed section adds nothing and does not
        // stop the bill.
        QVERIFY(run.out.endsWith(QStringLiteral("Итого,,,,,,,,97217.00\r\n").toUtf8()));
        // The wall name Нет becomes Нет.txt in the data folder. Both values go into one arg()
        // call, which fills them in a single pass, so a percent sign in the path cannot be taken
        // for a place marker.
        QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("Участок «Гараж»: Cannot open file \"%1\". %2.\n")
                                                 .arg(path("Нет.txt"), SystemReason(FileFailure::Missing)));
    }

    void houseFileError_status1WithTheLine()
    {
        const Run run = RunTool(estimate({}, "Кривой.house"));
        // An error in the house file itself leaves nothing to estimate: standard output stays
        // empty, unlike the run with one bad section.
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("Строка 2: проём до первой стены.\n"));
        // A missing house file is reported without a section name in front, since no section has
        // been read yet.
        const Run missing = RunTool(estimate({}, "Нет.house"));
        QCOMPARE(missing.status, 1);
        QCOMPARE(QString::fromUtf8(missing.err), QStringLiteral("Cannot open file \"%1\". %2.\n")
                                                     .arg(path("Нет.house"), SystemReason(FileFailure::Missing)));
    }

    void usage_refused_data()
    {
        // Each row is a full command line and the first line expected on standard error, without
        // the program's name. The rows use m_dir, which exists before any data function runs.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        const QString data = QStringLiteral("--data");
        QTest::newRow("no house") << QStringList{data, m_dir.path(), QStringLiteral("--estimate")}
                                  << QByteArray("no house file given");
        // The brackets are needed: without them the second path would go to the test row as a
        // column of its own and not into the argument list.
        QTest::newRow("two houses") << (estimate({}, "Дом.house") << path("Дача.house"))
                                    << QByteArray("give exactly one house file");
        // The message repeats the path as given, so the expected text is put together at run time
        // from the temporary folder.
        QTest::newRow("not a pdf") << estimate({QStringLiteral("-o"), path("x.png")}, "Дом.house")
                                   << ("the estimate is written as .pdf: " + path("x.png").toUtf8());
        QTest::newRow("price without degree-days")
            << estimate({QStringLiteral("--energy-price"), QStringLiteral("2")}, "Дом.house")
            << QByteArray("give --degree-days and --energy-price together");
        QTest::newRow("years are the summary's")
            << estimate({QStringLiteral("--years"), QStringLiteral("5")}, "Дом.house")
            << QByteArray("--years goes with --summary or --optimise");
        QTest::newRow("csv and xlsx") << estimate({QStringLiteral("--csv"), QStringLiteral("--xlsx"), path("x.xlsx")},
                                                  "Дом.house")
                                      << QByteArray("give --csv or --xlsx, not both");
    }
    void usage_refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const Run run = RunTool(arguments);
        // Wrong usage ends with 2, while errors in the data files end with 1, so a calling script
        // can tell them apart.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        // Only the first line is compared; whatever the tool prints after it is left open.
        QCOMPARE(run.err.left(run.err.indexOf('\n')), "wallcalc-report: " + message);
    }

    // Every output asked for is written: the printed estimate beside the CSV on standard output.
    void pdfAndCsv_bothWritten()
    {
        const QString pdf = path("Дом.pdf");
        const Run run = RunTool(estimate({QStringLiteral("--csv"), QStringLiteral("-o"), pdf}, "Дом.house"));
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.endsWith(QStringLiteral("Итого,,,,,,,,97217.00\r\n").toUtf8()));
        // The signature and the CSV are checked before the skip, so systems without pdftotext
        // still test that both outputs were written.
        QVERIFY(ReadBytes(pdf).startsWith("%PDF-"));
        if (!kLinuxTools)
            QSKIP("reads the PDF back with pdftotext, a Linux program");
        QProcess text;
        // -layout keeps a table row on one line, which the pattern for the total below relies on;
        // the final dash sends the text to standard output.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'));
        QCOMPARE(lines.first().trimmed(), QStringLiteral("Дом"));
        // Exactly one match means that the total is printed once, with nothing but spaces between
        // its label and the sum.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Итого +97217\\.00$"))).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("Закупка: 97217.00 грн")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("стр. 1 из 1")).size(), 1);
    }

    // Three sheets, figures as numbers; read back with unzip as the workbook tests read theirs.
    void workbook_threeSheets()
    {
        if (!kLinuxTools)
            QSKIP("reads the workbook back with unzip, a Linux program");
        const QString book = path("Дом.xlsx");
        const Run run =
            RunTool(estimate({QStringLiteral("--degree-days"), QStringLiteral("3558"), QStringLiteral("--energy-price"),
                              QStringLiteral("2.5"), QStringLiteral("--xlsx"), book},
                             "Дом.house"));
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // With --xlsx the workbook is the output, so nothing may appear on standard output.
        QCOMPARE(run.out, QByteArray());
        // Sheet names are looked up in the raw XML, because SheetCells() finds sheets by number
        // and would not notice a wrong name.
        const QByteArray workbook = WorkbookPart(book, QStringLiteral("xl/workbook.xml"));
        QVERIFY2(workbook.contains(QStringLiteral("<sheet name=\"Участки\"").toUtf8()) &&
                     workbook.contains(QStringLiteral("<sheet name=\"Закупка\"").toUtf8()) &&
                     workbook.contains(QStringLiteral("<sheet name=\"Тепло\"").toUtf8()),
                 workbook.constData());
        const QStringList sections = SheetCells(book, 1);
        // contains() needs the whole text of a cell to match: place, kind, value and number
        // format. On failure the entire sheet is printed, which shows where the value went.
        QVERIFY2(sections.contains(QStringLiteral("A2 s:Юг")), qPrintable(sections.join(QLatin1Char('\n'))));
        QVERIFY(sections.contains(QStringLiteral("G2 n:51.81 [0.00]")));
        // The stored value is the number 69943.5; the two decimals come from the cell's format, so
        // the text does not end in 50.
        QVERIFY(sections.contains(QStringLiteral("J2 n:69943.5 [0.00]")));
        const QStringList bill = SheetCells(book, 2);
        QVERIFY2(bill.contains(QStringLiteral("A1 s:Наименование bold")), qPrintable(bill.join(QLatin1Char('\n'))));
        QVERIFY(bill.contains(QStringLiteral("B1 s:Толщина, мм bold")));
        QVERIFY(bill.contains(QStringLiteral("B2 n:300 [0]")));
        QVERIFY(bill.contains(QStringLiteral("F2 n:21.045 [0.000]")));
        QVERIFY(bill.contains(QStringLiteral("H2 s:поддон 1.8 м³")));
        // Row 7 is the total: the heading, four material rows and the work come before it. Another
        // material in the wall would move it down.
        QVERIFY(bill.contains(QStringLiteral("I7 n:97217 [0.00]")));
        const QStringList heat = SheetCells(book, 3);
        QVERIFY2(heat.contains(QStringLiteral("A8 s:Теплопотери")), qPrintable(heat.join(QLatin1Char('\n'))));
        // The value is stored as 825.8, already rounded to the one decimal shown, and its unit
        // stands in the next cell as text.
        QVERIFY(heat.contains(QStringLiteral("B8 n:825.8 [0.0]")));
        QVERIFY(heat.contains(QStringLiteral("C8 s:кВт·ч/год")));
    }
};

// A main without a GUI is enough here, because pages are drawn in the tool's own process and this
// one only starts programs and reads files.
QTEST_GUILESS_MAIN(ReportEstimateTest)

#include "tst_report_estimate.moc"
