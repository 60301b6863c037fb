// The report tool's language: --lang, else the locale's; the page and the terminal tables
// translated, the CSV the same bytes in either language.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "support/SystemFacts.h"

namespace
{

// A status of -1 marks a result that was never filled in.
struct Run final {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The tool with the suite's C.UTF-8, or with only `lang` as the locale (LANG, nothing else set).
Run RunTool(const QStringList &arguments, const QString &lang = QString())
{
    // With an empty lang the environment goes over unchanged. Otherwise LC_ALL, LC_MESSAGES and
    // LANGUAGE are removed first, since each of them outranks LANG when the language of messages
    // is chosen and would hide the value under test.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!lang.isEmpty()) {
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("LANG"), lang);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(WALLCALC_REPORT), arguments);
    process.waitForFinished(60000);
    return Run{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

const QString kExamples = QStringLiteral(EXAMPLES_DIR);

QStringList Summary(const QStringList &more)
{
    return QStringList{QStringLiteral("--data"), kExamples, QStringLiteral("--summary"), QStringLiteral("--zone"),
                       QStringLiteral("I")} +
           more + QStringList{kExamples};
}

// U is 1/R and the next column cost over R: 1 / 6.2521 = 0.160 and 3370.25 / 6.2521 = 539.06. The
// second wall's 3.4327 is below 4.0, hence нет.
const QByteArray kRussianSummary =
    "Стена                Толщина  Стоимость   Масса        R          U    Стоимость/R    Норма\n"
    "                          мм     грн/м²   кг/м²  м²·К/Вт  Вт/(м²·К)  грн/(м²·К/Вт)  R ≥ 4.0\n"
    "-------------------  -------  ---------  ------  -------  ---------  -------------  -------\n"
    "Газобетон и минвата      498    3370.25  189.50   6.2521      0.160         539.06       да\n"
    "Кирпич и пенопласт       508    3872.00  732.00   3.4327      0.291        1127.98      нет\n";

// Same figures, but not the Russian table with words swapped: a column is as wide as its widest
// entry, so Вартість takes 8 characters where Стоимость takes 9. The walls' names come from file
// names and stay as they are.
const QByteArray kUkrainianSummary =
    "Стіна                Товщина  Вартість    Маса        R          U     Вартість/R    Норма\n"
    "                          мм    грн/м²   кг/м²  м²·К/Вт  Вт/(м²·К)  грн/(м²·К/Вт)  R ≥ 4.0\n"
    "-------------------  -------  --------  ------  -------  ---------  -------------  -------\n"
    "Газобетон и минвата      498   3370.25  189.50   6.2521      0.160         539.06      так\n"
    "Кирпич и пенопласт       508   3872.00  732.00   3.4327      0.291        1127.98       ні\n";

// Fields that hold a comma are quoted. The last column is for an error and is empty here, so each
// wall's line ends in a comma.
const QByteArray kCsv = "\xEF\xBB\xBF"
                        "Стена,\"Толщина, мм\",\"Стоимость, грн/м²\",\"Масса, кг/м²\",\"R, м²·К/Вт\",\"U, Вт/(м²·К)\","
                        "\"Стоимость/R, грн/(м²·К/Вт)\",\"Норма, R ≥ 4.0\",Ошибка\r\n"
                        "Газобетон и минвата,498,3370.25,189.50,6.2521,0.160,539.06,да,\r\n"
                        "Кирпич и пенопласт,508,3872.00,732.00,3.4327,0.291,1127.98,нет,\r\n";

} // namespace

// Each test runs the tool as a process and compares its bytes. The language reaches it either
// through --lang in the arguments or through LANG in the environment that RunTool prepares.
class ReportLanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void summary_followsTheLanguage_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("lang"); // the locale; empty: the suite's C.UTF-8
        QTest::addColumn<QByteArray>("table");
        QTest::newRow("C locale") << QStringList() << QString() << kRussianSummary;
        QTest::newRow("--lang uk") << QStringList{QStringLiteral("--lang"), QStringLiteral("uk")} << QString()
                                   << kUkrainianSummary;
        QTest::newRow("Ukrainian locale") << QStringList() << QStringLiteral("uk_UA.UTF-8") << kUkrainianSummary;
        QTest::newRow("Russian locale") << QStringList() << QStringLiteral("ru_UA.UTF-8") << kRussianSummary;
        // Option and locale disagree here, so this row shows which of them wins.
        QTest::newRow("--lang ru over a Ukrainian locale")
            << QStringList{QStringLiteral("--lang"), QStringLiteral("ru")} << QStringLiteral("uk_UA.UTF-8")
            << kRussianSummary;
    }

    // The terminal table speaks the language; the CSV is the same bytes in every one.
    void summary_followsTheLanguage()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, lang);
        QFETCH(QByteArray, table);
        const Run run = RunTool(Summary(options), lang);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, table);
        // Same options and locale as the first run, with only --csv added, so a header that
        // followed the language would show up here.
        const Run csv = RunTool(Summary(options + QStringList{QStringLiteral("--csv")}), lang);
        QCOMPARE(csv.status, 0);
        QCOMPARE(csv.out, kCsv);
    }

    void optimise_inUkrainian()
    {
        const Run run = RunTool({QStringLiteral("--data"), kExamples, QStringLiteral("--lang"), QStringLiteral("uk"),
                                 QStringLiteral("--optimise"), QStringLiteral("--top"), QStringLiteral("1"),
                                 kExamples + QStringLiteral("/Газобетон и минвата.txt")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // The difference is taken from the current wall: 3027.75 − 3370.25 = −342.50. The material
        // names come from the catalogue and stay Russian inside the Ukrainian text.
        QCOMPARE(QString::fromUtf8(run.out),
                 QStringLiteral("Стіна: Газобетон и минвата\n"
                                "Шар: рядок 3, «Вата минеральная фасадная, 100 мм»\n"
                                "Зараз: R = 6.2521 м²·К/Вт, вартість 3370.25 грн/м²\n"
                                "Норма: R ≥ 4.0 м²·К/Вт (зона I) — виконується\n"
                                "\n"
                                "Матеріал                 Товщина        R  Вартість  Різниця    Маса\n"
                                "                              мм  м²·К/Вт    грн/м²   грн/м²   кг/м²\n"
                                "-----------------------  -------  -------  --------  -------  ------\n"
                                "Пенополистирол ПСБ-С-25       50   4.9025   3027.75  -342.50  176.25\n"));
        const Run csv = RunTool({QStringLiteral("--data"), kExamples, QStringLiteral("--lang"), QStringLiteral("uk"),
                                 QStringLiteral("--optimise"), QStringLiteral("--top"), QStringLiteral("1"),
                                 QStringLiteral("--csv"), kExamples + QStringLiteral("/Газобетон и минвата.txt")});
        // Even with --lang uk the header has to start in Russian, as the summary's CSV does.
        QVERIFY2(csv.out.startsWith("\xEF\xBB\xBFМатериал,\"Толщина, мм\",\"R, м²·К/Вт\",\"Стоимость, грн/м²\","
                                    "\"Разница, грн/м²\",\"Масса, кг/м²\"\r\n"),
                 csv.out.constData());
    }

    // The vector page's words in Ukrainian, the wall's own name and figures as they are.
    void pdfPage_inUkrainian()
    {
        if (!wallcalc::kLinuxTools)
            QSKIP("reads the file back with a Linux program; scripts/windows-installed-check.sh compares it with "
                  "Linux's");
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("page.pdf"));
        const Run run = RunTool({QStringLiteral("--data"), kExamples, QStringLiteral("--lang"), QStringLiteral("uk"),
                                 QStringLiteral("--thermal"), QStringLiteral("-o"), pdf,
                                 kExamples + QStringLiteral("/Кирпич и пенопласт.txt")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QProcess pdftotext;
        // The final "-" makes pdftotext write to standard output, and -layout keeps the cells of a
        // table row on one line.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(60000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const char *expected :
             {"Розрахунок вартості, теплопровідності та маси 1 м² стіни", "Кирпич и пенопласт", "Тип", "Од.вим.",
              "К-сть/м²", "Од.варт.", "Вартість", "Маса", "3872.00", "732.00", "R = 3.4327"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + text));
        // The first list alone would pass on a page with both languages, so the Russian headings
        // must also be absent. Маса and Масса do not contain each other, so the two lists cannot
        // clash.
        for (const char *russian : {"Расчет", "Ед.изм.", "Кол-во", "Ед.стоим.", "Стоимость", "Масса"})
            QVERIFY2(!text.contains(QString::fromUtf8(russian)), qPrintable(QString::fromUtf8(russian) + text));
    }

    void lang_notRuOrUk_isWrongUsage_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("another language") << QStringLiteral("en");
        // Accepted as a locale through LANG, yet refused here: the option takes only the two bare
        // codes, in lower case.
        QTest::newRow("a locale's name") << QStringLiteral("uk_UA");
        QTest::newRow("capitals") << QStringLiteral("UK");
        QTest::newRow("empty") << QString();
    }

    void lang_notRuOrUk_isWrongUsage()
    {
        QFETCH(QString, value);
        const Run run = RunTool(Summary({QStringLiteral("--lang"), value}));
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        // The message repeats the value as given, so for the empty value the line ends right after
        // the colon and the space.
        QVERIFY2(run.err.startsWith("wallcalc-report: --lang is ru or uk: " + value.toUtf8() + "\n\nUsage: "),
                 run.err.constData());
    }
};

QTEST_GUILESS_MAIN(ReportLanguageTest)
#include "tst_report_language.moc"
