// The report tool's town list: --towns as a table, CSV and workbook, --town in place of
// --degree-days in every mode that takes it, --indoor, and every wrong use of them.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/SystemFacts.h"
#include "support/ToolRun.h"
#include "support/WorkbookCells.h"

using namespace wallcalc;

namespace
{

using Run = ToolRun;

// WALLCALC_REPORT must expand to a string literal, since QStringLiteral accepts nothing else, so
// the path of the tested program is fixed when the test is built. The arguments go on unchanged; a
// test that needs the example data wraps them in Examples() first.
Run RunTool(const QStringList &arguments)
{
    return RunProgram(QStringLiteral(WALLCALC_REPORT), arguments);
}

const QString kExamples = QStringLiteral(EXAMPLES_DIR);

// Puts --data with the examples folder ahead of the caller's arguments, so an operand the caller
// places last stays last. The plain --towns tests call RunTool without it, which also shows that
// the list needs no --data.
QStringList Examples(const QStringList &arguments)
{
    return QStringList{QStringLiteral("--data"), kExamples} + arguments;
}

// A single wall file, for the cases that pass one file as operand; the summary cases pass the
// whole folder instead.
QString Wall()
{
    return kExamples + QStringLiteral("/Газобетон и минвата.txt");
}

// Splits at line feeds alone and keeps empty parts, so output ending in a line feed gives one last
// empty string. Line counts and mid() comparisons in the tests include that element, and a
// carriage return would stay on its line and fail the comparison.
QStringList Lines(const QByteArray &out)
{
    return QString::fromUtf8(out).split(QLatin1Char('\n'));
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot named like another plus _data fills
// the table of rows for it. Both halves of such a pair must agree on column names and types,
// because QFETCH looks them up by name at run time.
class ReportTownsTest : public QObject
{
    Q_OBJECT

private slots:
    void towns_terminalTable()
    {
        const Run run = RunTool({QStringLiteral("--towns")});
        // Standard error is compared before the status because QCOMPARE leaves the test at the
        // first mismatch: a failing run then reports the tool's own message rather than a bare
        // number.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        const QStringList lines = Lines(run.out);
        // 3 heading lines, 57 towns, a blank line, 2 notes and the last line's end.
        QCOMPARE(lines.size(), 64);
        // The columns are padded to a fixed width, so the spaces count. D comes from the printed
        // figures: (20 − 0.8) · 211 = 4051.2 → 4051 and (20 − 2.2) · 158 = 2812.4 → 2812.
        QCOMPARE(lines.mid(0, 5), (QStringList{
                                      QStringLiteral("Город                               Область  t_оп    z      D"),
                                      QStringLiteral("                                               °C  сут  К·сут"),
                                      QStringLiteral("----------------  -------------------------  ----  ---  -----"),
                                      QStringLiteral("Ай-Петрі          Автономна Республіка Крим   0.8  211   4051"),
                                      QStringLiteral("Клепиніне         Автономна Республіка Крим   2.2  158   2812"),
                                  }));
        // Index 31 is the 29th town, after three heading lines. The negative temperature adds to
        // the difference: (20 + 0.1) · 177 = 3557.7 → 3558. Adding a town above this row, or
        // another heading line, moves the index here and in the Ukrainian test.
        QCOMPARE(lines[31], QStringLiteral("Київ                       Київська область  -0.1  177   3558"));
        // The 57th and last town: 3 + 56 = 59. The blank line and the notes follow from index 60.
        QCOMPARE(lines[59], QStringLiteral("Чернігів               Чернігівська область  -0.9  188   3929"));
        QCOMPARE(lines.mid(60),
                 (QStringList{QString(),
                              QStringLiteral("t_оп и z — средняя температура и число суток периода со "
                                             "среднесуточной температурой ≤ 8 °C"),
                              QStringLiteral("по ДСТУ-Н Б В.1.1-27:2010; D = (20 − t_оп) · z — градусо-сутки при "
                                             "20 °C внутри"),
                              QString()}));
    }

    void towns_inUkrainian_headingsAndNotesTranslated()
    {
        const Run run = RunTool({QStringLiteral("--lang"), QStringLiteral("uk"), QStringLiteral("--towns")});
        QCOMPARE(run.status, 0);
        const QStringList lines = Lines(run.out);
        QCOMPARE(lines.mid(0, 2),
                 (QStringList{QStringLiteral("Місто                               Область  t_оп    z      D"),
                              QStringLiteral("                                               °C  діб  К·діб")}));
        // The town rows are the same in both languages, since the names are Ukrainian in either;
        // the headings, units and notes are what changes.
        QCOMPARE(lines[31], QStringLiteral("Київ                       Київська область  -0.1  177   3558"));
        // Three headings, 57 towns and a blank line put the first note at index 61 and this second
        // one at 62.
        QCOMPARE(lines[62], QStringLiteral("за ДСТУ-Н Б В.1.1-27:2010; D = (20 − t_оп) · z — градусо-доби при "
                                           "20 °C усередині"));
    }

    void towns_csv_sameInEitherLanguage()
    {
        const Run run = RunTool({QStringLiteral("--towns"), QStringLiteral("--csv")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // The file starts with a byte order mark: \xFEFF is one UTF-16 unit here and becomes the
        // bytes EF BB BF in UTF-8. A hex escape runs on through every hex digit after it, so it
        // ends properly because the next character is a Cyrillic letter; a heading starting with a
        // Latin A to F would be swallowed.
        const QByteArray header = QStringLiteral("\xFEFFГород,Область,t_оп °C,z сут,D К·сут\r\n").toUtf8();
        QVERIFY(run.out.startsWith(header + QStringLiteral("Ай-Петрі,Автономна Республіка Крим,0.8,211,4051\r\n"
                                                           "Клепиніне,Автономна Республіка Крим,2.2,158,2812\r\n")
                                                .toUtf8()));
        QVERIFY(run.out.contains(QStringLiteral("\r\nКиїв,Київська область,-0.1,177,3558\r\n").toUtf8()));
        // Matching at the very end proves that the last row is terminated too and that no notes
        // follow it, unlike in the terminal table.
        QVERIFY(run.out.endsWith(QStringLiteral("\r\nЧернігів,Чернігівська область,-0.9,188,3929\r\n").toUtf8()));
        // One heading row and 57 towns, each ended by a carriage return and line feed.
        QCOMPARE(run.out.count("\r\n"), 58);
        const Run ukrainian = RunTool(
            {QStringLiteral("--lang"), QStringLiteral("uk"), QStringLiteral("--towns"), QStringLiteral("--csv")});
        // The whole output is compared byte by byte, headings included, so --lang uk must leave
        // even the Russian headings of the CSV alone.
        QCOMPARE(ukrainian.out, run.out);
    }

    void towns_workbook()
    {
        if (!kLinuxTools)
            QSKIP("the workbook is read back with unzip");
        // The folder and the workbook in it are removed when the test returns, also after a failed
        // check. The Cyrillic file name below makes the tool handle a path outside ASCII.
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("Города.xlsx"));
        const Run run = RunTool({QStringLiteral("--towns"), QStringLiteral("--xlsx"), book});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // With --xlsx the table goes to the file and standard output stays empty.
        QCOMPARE(run.out, QByteArray());
        const QStringList cells = SheetCells(book);
        // Each expected string holds the cell's reference, s for text or n for a number, the
        // value, and then bold or the number format. There is one heading row, so the 29th town is
        // in row 30 and the 57th in row 58. The figures must be stored as numbers, with one
        // decimal for the temperature and none for the days and degree-days.
        for (const char *cell :
             {"A1 s:Город bold", "B1 s:Область bold", "C1 s:t_оп, °C bold", "E1 s:D, К·сут bold", "A30 s:Київ",
              "B30 s:Київська область", "C30 n:-0.1 [0.0]", "D30 n:177 [0]", "E30 n:3558 [0]", "A58 s:Чернігів"})
            QVERIFY2(cells.contains(QString::fromUtf8(cell)), qPrintable(cells.join(QLatin1Char('\n'))));
        QVERIFY(!cells.contains(QStringLiteral("A59")));
    }

    // Kyiv's degree-days at 20 °C are 3558: a mode given the town prints what it prints for 3558.
    void town_sameAsItsDegreeDays_data()
    {
        // The arguments are built as before, then the town or degree-days, then the price, then
        // after. That keeps the operand last while the mode's own options come first.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("heat"); // 0.024 · 3558 / 6.2521 = 13.658 kWh; for the house 1432.8
        // The spaces around 13.7 belong to the match, as the commas do in the CSV row: they tie it
        // to a whole column value, so that 113.7 would not pass.
        QTest::newRow("summary") << QStringList{QStringLiteral("--summary")} << QStringList{kExamples}
                                 << QStringLiteral("  13.7  ");
        QTest::newRow("summary as CSV") << QStringList{QStringLiteral("--summary"), QStringLiteral("--csv")}
                                        << QStringList{kExamples} << QStringLiteral(",13.7,");
        QTest::newRow("optimise") << QStringList{QStringLiteral("--optimise"), QStringLiteral("--top"),
                                                 QStringLiteral("2"), QStringLiteral("--years"), QStringLiteral("30")}
                                  << QStringList{Wall()} << QStringLiteral("Отопление сейчас: 13.7 кВт·ч/м²");
        QTest::newRow("estimate") << QStringList{QStringLiteral("--estimate"), QStringLiteral("--efficiency"),
                                                 QStringLiteral("0.8")}
                                  << QStringList{kExamples + QStringLiteral("/Дом.house")}
                                  << QStringLiteral("Теплопотери через стены: 1432.8 кВт·ч/год");
    }
    void town_sameAsItsDegreeDays()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, heat);
        // The price is given in both runs because the tool refuses --town without --energy-price,
        // as a case in wrongUsage_data shows.
        const QStringList price{QStringLiteral("--energy-price"), QStringLiteral("2.64")};
        const Run figure = RunTool(
            Examples(before + QStringList{QStringLiteral("--degree-days"), QStringLiteral("3558")} + price + after));
        QCOMPARE(figure.err, QByteArray());
        QCOMPARE(figure.status, 0);
        // Checks the reference run against a figure worked out by hand. Without it, two runs that
        // were wrong in the same way would still compare equal below.
        QVERIFY2(figure.out.contains(heat.toUtf8()), figure.out.constData());
        // The name is matched without regard to case or to spaces at either end. The padded name
        // reaches the tool as one argument, since no shell splits it.
        for (const QString &name : {QStringLiteral("Київ"), QStringLiteral("київ"), QStringLiteral(" КИЇВ ")}) {
            const Run town = RunTool(Examples(before + QStringList{QStringLiteral("--town"), name} + price + after));
            QCOMPARE(town.err, QByteArray());
            QCOMPARE(town.status, 0);
            QCOMPARE(town.out, figure.out);
        }
    }

    // (18 − (−0.1)) · 177 = 3203.7 → 3204; (18.5 − (−0.1)) · 177 = 3292.2 → 3292.
    void indoor_changesTheDegreeDays_data()
    {
        QTest::addColumn<QString>("indoor");
        QTest::addColumn<QString>("degreeDays");
        QTest::newRow("18") << QStringLiteral("18") << QStringLiteral("3204");
        // A decimal comma is accepted as well as a point.
        QTest::newRow("18,5") << QStringLiteral("18,5") << QStringLiteral("3292");
        // Giving 20 explicitly must equal leaving --indoor out, which the test above ties to the
        // same 3558.
        QTest::newRow("20 said") << QStringLiteral("20") << QStringLiteral("3558");
    }
    void indoor_changesTheDegreeDays()
    {
        QFETCH(QString, indoor);
        QFETCH(QString, degreeDays);
        const QStringList price{QStringLiteral("--energy-price"), QStringLiteral("2.64"), QStringLiteral("--csv")};
        const Run figure =
            RunTool(Examples(QStringList{QStringLiteral("--summary"), QStringLiteral("--degree-days"), degreeDays} +
                             price + QStringList{kExamples}));
        const Run town = RunTool(Examples(QStringList{QStringLiteral("--summary"), QStringLiteral("--town"),
                                                      QStringLiteral("Київ"), QStringLiteral("--indoor"), indoor} +
                                          price + QStringList{kExamples}));
        QCOMPARE(town.err, QByteArray());
        QCOMPARE(town.status, 0);
        // The three rows can be told apart at the printed precision: 3204, 3292 and 3558
        // degree-days give 12.3, 12.6 and 13.7 kWh. A run that ignored --indoor would therefore
        // fail the first two.
        QCOMPARE(town.out, figure.out);
        // 0.024 · 3204 / 6.2521 = 12.299…, against 13.658… at 3558.
        if (indoor == QLatin1String("18"))
            QVERIFY2(town.out.contains(",12.3,"), town.out.constData());
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The first line of standard error without the program's name, which wrongUsage() puts in
        // front.
        QTest::addColumn<QByteArray>("problem");
        const QString price = QStringLiteral("--energy-price=2");
        QTest::newRow("a town and degree-days") << QStringList{QStringLiteral("--summary"),
                                                               QStringLiteral("--town"),
                                                               QStringLiteral("Київ"),
                                                               QStringLiteral("--degree-days"),
                                                               QStringLiteral("3558"),
                                                               price,
                                                               kExamples}
                                                << QByteArray("give --town or --degree-days, not both");
        // Neither a price nor degree-days are given here, yet the message must be about --indoor.
        QTest::newRow("indoor without a town")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("--indoor"), QStringLiteral("18"), kExamples}
            << QByteArray("--indoor goes with --town");
        QTest::newRow("indoor with degree-days") << QStringList{QStringLiteral("--estimate"),
                                                                QStringLiteral("--degree-days"),
                                                                QStringLiteral("3558"),
                                                                QStringLiteral("--indoor"),
                                                                QStringLiteral("18"),
                                                                price,
                                                                kExamples + QStringLiteral("/Дом.house")}
                                                 << QByteArray("--indoor goes with --town");
        QTest::newRow("a town without a price")
            << QStringList{QStringLiteral("--optimise"), QStringLiteral("--town"), QStringLiteral("Київ"), Wall()}
            << QByteArray("give --town and --energy-price together");
        // The hint uses the longest beginning of the given name that some town shares. No town
        // starts with "Кие", so it falls back to "Ки", which two towns share.
        QTest::newRow("a Russian name")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("--town"), QStringLiteral("Киев"), price,
                           kExamples}
            << QStringLiteral("unknown town: Киев (towns starting \"Ки\": Київ, Кирилівка)").toUtf8();
        QTest::newRow("a name starting like one")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("--town"), QStringLiteral("Харьков"), price,
                           kExamples}
            << QStringLiteral("unknown town: Харьков (towns starting \"Хар\": Харків)").toUtf8();
        // Seven towns start with "К": five are named and the rest counted. Their order is not the
        // table's, where Клепиніне is second and Київ 29th.
        QTest::newRow("more than five start so")
            << QStringList{QStringLiteral("--summary"), QStringLiteral("--town"), QStringLiteral("Кзз"), price,
                           kExamples}
            << QStringLiteral("unknown town: Кзз (towns starting \"К\": Київ, Кирилівка, Клепиніне, Ковель, "
                              "Комісарівка and 2 more)")
                   .toUtf8();
        // The Latin K is a different character from the Cyrillic К, so not even one letter is
        // shared and the message points to --towns instead.
        QTest::newRow("none starts so") << QStringList{QStringLiteral("--summary"), QStringLiteral("--town"),
                                                       QStringLiteral("Kyiv"), price, kExamples}
                                        << QByteArray("unknown town: Kyiv (--towns lists every town)");
        // The form with an equals sign passes an empty value, which gets its own message rather
        // than an unknown town with a hint.
        QTest::newRow("an empty name") << QStringList{QStringLiteral("--summary"), QStringLiteral("--town="), price,
                                                      kExamples}
                                       << QByteArray("--town takes a town's name (--towns lists every town)");
        // One decimal is allowed, so 25.1 fails by range alone, just past the upper end.
        QTest::newRow("too warm inside") << QStringList{QStringLiteral("--summary"),
                                                        QStringLiteral("--town"),
                                                        QStringLiteral("Київ"),
                                                        QStringLiteral("--indoor"),
                                                        QStringLiteral("25.1"),
                                                        price,
                                                        kExamples}
                                         << QByteArray(
                                                "--indoor takes 16 to 25 degrees C with at most one decimal: 25.1");
        // 18.25 lies within the range, so the second decimal alone is what fails.
        QTest::newRow("two decimals inside")
            << QStringList{QStringLiteral("--summary"),
                           QStringLiteral("--town"),
                           QStringLiteral("Київ"),
                           QStringLiteral("--indoor"),
                           QStringLiteral("18.25"),
                           price,
                           kExamples}
            << QByteArray("--indoor takes 16 to 25 degrees C with at most one decimal: 18.25");
        QTest::newRow("a town for the page") << QStringList{QStringLiteral("--town"), QStringLiteral("Київ"), Wall()}
                                             << QByteArray("--town goes with --summary, --optimise or --estimate");
        QTest::newRow("a town for the list")
            << QStringList{QStringLiteral("--towns"), QStringLiteral("--town"), QStringLiteral("Київ")}
            << QByteArray("--town goes with --summary, --optimise or --estimate");
        // There is no --town here either, but the expected message names the modes: that check
        // comes before the one that pairs --indoor with --town.
        QTest::newRow("indoor for the list")
            << QStringList{QStringLiteral("--towns"), QStringLiteral("--indoor"), QStringLiteral("18")}
            << QByteArray("--indoor goes with --summary, --optimise or --estimate");
        // The message repeats the operand, whose path depends on the build, so the expected text
        // is put together here and encoded as UTF-8 like the tool's output.
        QTest::newRow("an operand for the list") << QStringList{QStringLiteral("--towns"), kExamples}
                                                 << (QStringLiteral("--towns takes no operand: ") + kExamples).toUtf8();
        QTest::newRow("the list as CSV and workbook") << QStringList{QStringLiteral("--towns"), QStringLiteral("--csv"),
                                                                     QStringLiteral("--xlsx"), QStringLiteral("x.xlsx")}
                                                      << QByteArray("give --csv or --xlsx, not both");
    }
    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, problem);
        // Every case gets --data in front, the --towns ones too, so it must not count as an
        // operand or cause a complaint of its own.
        const Run run = RunTool(Examples(arguments));
        // Wrong usage means status 2, nothing on standard output, the problem on the first line of
        // standard error, and the usage text starting on a later line.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err.left(run.err.indexOf('\n')), QByteArray("wallcalc-report: ") + problem);
        QVERIFY(run.err.contains("\nUsage: wallcalc-report "));
    }
};

// The test creates no windows, so it runs on a core application and needs no display.
QTEST_GUILESS_MAIN(ReportTownsTest)

#include "tst_report_towns.moc"
