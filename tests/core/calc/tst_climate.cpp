// The town list: the heating period's days, the degree-days worked out by hand, the indoor
// temperature as typed, the stations' file read, the towns found by what is typed, the table.
#include "core/calc/Climate.h"
#include "core/lang/Language.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

using namespace wallcalc;

// Test columns are stored and fetched by meta-type, so both types are declared here, at global
// scope, before addColumn and QFETCH use them: CalendarDay in the period rows, ExactDecimal in the
// rows of temperature texts.
Q_DECLARE_METATYPE(CalendarDay)
Q_DECLARE_METATYPE(ExactDecimal)

namespace
{

// Turns the found towns into their names in the same order, so that one comparison of string lists
// checks which towns were found, how many and how they are sorted. The pointers must not be null.
QStringList Names(const QList<const ClimateTown *> &towns)
{
    QStringList names;
    for (const ClimateTown *town : towns)
        names.append(town->name);
    return names;
}

// Finds a town for tests that cannot go on without it. A missing name ends the whole run through
// qFatal, because a helper that returns a reference has nothing to give back then. Tests where a
// missing town is a plain failure call TownNamed themselves.
const ClimateTown &Town(const char *name)
{
    const ClimateTown *town = TownNamed(QString::fromUtf8(name));
    if (town == nullptr)
        qFatal("no town %s", name);
    return *town;
}

// Puts a header before the given lines, which bring their own line ends. The fields are name,
// temperature, region, last day, first day and one column more, so the end of the period stands
// before its start: in "А;-12.25;Б;1.1;31.12;0" the period runs from 31 December to 1 January.
QByteArray Stations(const char *lines)
{
    return QByteArray("Місто;t_оп_8;Область;кінець_8;початок_8;Січ\n") + lines;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot that has a twin ending
// in _data once for each row the twin adds. The installed language is shared by all of them, so
// the test that changes it also puts it back.
class ClimateTest : public QObject
{
    Q_OBJECT

private slots:
    // Both end days count, and a first day later than the last means a period over the new year.
    // To work out a row, number the days in a year of 365 and take last − first + 1, plus 365 if
    // that is below 1: 17 October is day 290 and 11 April day 101, so 101 − 290 + 1 + 365 = 177.
    void periodDays_data()
    {
        QTest::addColumn<CalendarDay>("first");
        QTest::addColumn<CalendarDay>("last");
        QTest::addColumn<int>("days");
        // 17–31 October 15, November to March 30 + 31 + 31 + 28 + 31, 1–11 April 11.
        QTest::newRow("Kyiv over the new year") << CalendarDay{17, 10} << CalendarDay{11, 4} << 177;
        // 25–30 November 6, December to February 90, March 31.
        QTest::newRow("Yalta, ending on the last of March") << CalendarDay{25, 11} << CalendarDay{31, 3} << 127;
        QTest::newRow("the new year's eve and day") << CalendarDay{31, 12} << CalendarDay{1, 1} << 2;
        // Day 59 to day 60 gives 60 − 59 + 1 = 2; in a leap year it would be 3.
        QTest::newRow("no 29 February") << CalendarDay{28, 2} << CalendarDay{1, 3} << 2;
        // The longest period that crosses the new year: 59 − 60 + 1 + 365 = 365, each day counted
        // once.
        QTest::newRow("over the new year, February in it") << CalendarDay{1, 3} << CalendarDay{28, 2} << 365;
        QTest::newRow("within a year") << CalendarDay{1, 1} << CalendarDay{31, 1} << 31;
        QTest::newRow("the whole year") << CalendarDay{1, 1} << CalendarDay{31, 12} << 365;
        // Equal days mean a single day, neither none nor a full turn of the year: 290 − 290 + 1 =
        // 1.
        QTest::newRow("a day to itself") << CalendarDay{17, 10} << CalendarDay{17, 10} << 1;
        // 288 − 290 + 1 + 365 = 364: 16 October alone is left out.
        QTest::newRow("one day short of a year") << CalendarDay{17, 10} << CalendarDay{15, 10} << 364;
    }
    void periodDays()
    {
        QFETCH(CalendarDay, first);
        QFETCH(CalendarDay, last);
        QFETCH(int, days);
        QCOMPARE(PeriodDays(first, last), days);
    }

    // D = (θi − t_оп) · z, rounded half up once.
    void degreeDays_data()
    {
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("indoor");
        // The period has its own column, so a failure shows whether the dates went wrong or the
        // temperature and the rounding did.
        QTest::addColumn<int>("days");
        QTest::addColumn<qint64>("degreeDays");
        // (20 − (−0.1)) · 177 = 3557.7.
        QTest::newRow("Київ") << QStringLiteral("Київ") << QStringLiteral("20") << 177 << qint64(3558);
        // 16–31 October 16, November to March 151, 1–10 April 10; (20 − (−0.5)) · 177 = 3628.5.
        QTest::newRow("Донецьк: an exact half goes up")
            << QStringLiteral("Донецьк") << QStringLiteral("20") << 177 << qint64(3629);
        // (20 − 1.7) · 155 = 2836.5.
        QTest::newRow("Хуст: an exact half goes up")
            << QStringLiteral("Хуст") << QStringLiteral("20") << 155 << qint64(2837);
        // (20 − 5.3) · 127 = 1866.9.
        QTest::newRow("Ялта") << QStringLiteral("Ялта") << QStringLiteral("20") << 127 << qint64(1867);
        // 14–31 October 18, 151, 1–11 April 11; (20 − (−1)) · 180 = 3780 exactly.
        QTest::newRow("Харків: a whole figure")
            << QStringLiteral("Харків") << QStringLiteral("20") << 180 << qint64(3780);
        // (18 − (−0.1)) · 177 = 3203.7.
        QTest::newRow("Київ at 18 °C") << QStringLiteral("Київ") << QStringLiteral("18") << 177 << qint64(3204);
        // (16.4 − (−0.1)) · 177 = 2920.5.
        QTest::newRow("Київ at 16.4 °C: an exact half goes up")
            << QStringLiteral("Київ") << QStringLiteral("16,4") << 177 << qint64(2921);
        // 3–30 November 28, December to March 121, 1–10 April 10; (22.5 − 2) · 159 = 3259.5.
        QTest::newRow("Одеса at 22.5 °C") << QStringLiteral("Одеса") << QStringLiteral("22.5") << 159 << qint64(3260);
        // 10–31 October 22, 151, 1–15 April 15; (25 − (−1.4)) · 188 = 4963.2.
        QTest::newRow("Суми at 25 °C") << QStringLiteral("Суми") << QStringLiteral("25") << 188 << qint64(4963);
        // (16 − (−0.1)) · 177 = 2849.7.
        QTest::newRow("Київ at 16 °C") << QStringLiteral("Київ") << QStringLiteral("16") << 177 << qint64(2850);
    }
    void degreeDays()
    {
        QFETCH(QString, town);
        QFETCH(QString, indoor);
        QFETCH(int, days);
        QFETCH(qint64, degreeDays);
        const ClimateTown *found = TownNamed(town);
        // Has to come before the pointer is used: a failed QVERIFY leaves the test at once.
        QVERIFY(found != nullptr);
        QCOMPARE(found->periodDays, days);
        // value() throws if the text is refused, so the rows must keep the indoor temperature from
        // 16 to 25 with one decimal at most.
        const ExactDecimal d = DegreeDaysOf(*found, ParseIndoorTemperature(indoor).value());
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments. An ExactDecimal is written as units and number of decimals: {3558, 0} is
        // 3558, {-1, 1} is −0.1.
        QCOMPARE(d, (ExactDecimal{degreeDays, 0}));
    }

    // With no second argument the indoor temperature is 20 °C, so Kyiv gives the 3558 of the row
    // where 20 is typed.
    void degreeDays_at20ByDefault_andAsHeatingPricesTakeThem()
    {
        QCOMPARE(DegreeDaysOf(Town("Київ")), (ExactDecimal{3558, 0}));
        // The figure the user would type gives the same prices.
        HeatingPrices typed;
        typed.degreeDays = ParseDegreeDays(QStringLiteral("3558")).value();
        QCOMPARE(DegreeDaysOf(Town("Київ")), typed.degreeDays);
    }

    // A period far below zero, a fraction of hundredths and a half below zero, from a file.
    void degreeDays_ofOddStations_data()
    {
        // The lines follow the field order of Stations. Half up means the floor of x + 0.5 on both
        // sides of zero: −0.5 gives 0 and −0.6 gives −1, while rounding halves away from zero
        // would give −1 for both.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("indoor");
        QTest::addColumn<qint64>("degreeDays");
        // (20 − 0.5) · 1 = 19.5.
        QTest::newRow("a half up from one day")
            << QByteArray("А;0.5;Б;1.1;1.1;0\n") << QStringLiteral("20") << qint64(20);
        // (20 − (−12.25)) · 2 = 64.5.
        QTest::newRow("hundredths") << QByteArray("А;-12.25;Б;1.1;31.12;0\n") << QStringLiteral("20") << qint64(65);
        // (16 − 16.5) · 1 = −0.5: half up is towards zero here.
        QTest::newRow("a half below zero") << QByteArray("А;16.5;Б;1.1;1.1;0\n") << QStringLiteral("16") << qint64(0);
        // (16 − 16.6) · 1 = −0.6.
        QTest::newRow("below zero") << QByteArray("А;16.6;Б;1.1;1.1;0\n") << QStringLiteral("16") << qint64(-1);
    }
    void degreeDays_ofOddStations()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, indoor);
        QFETCH(qint64, degreeDays);
        const ClimateStations stations = ParseClimateStations(Stations(line.constData()));
        // Compared first, so that a line that does not read fails with the reader's own message.
        // The size check after it keeps first() off an empty list.
        QCOMPARE(stations.problem, QString());
        QCOMPARE(stations.towns.size(), 1);
        QCOMPARE(DegreeDaysOf(stations.towns.first(), ParseIndoorTemperature(indoor).value()),
                 (ExactDecimal{degreeDays, 0}));
    }

    // Taken are 16 to 25 with both ends, a point or a comma, one decimal at most and spaces
    // around. In the refused rows units and scale are fillers that the test does not compare.
    void indoorTemperature_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("scale");
        QTest::newRow("20") << QStringLiteral("20") << true << qint64(20) << 0;
        QTest::newRow("the lowest") << QStringLiteral("16") << true << qint64(16) << 0;
        QTest::newRow("the highest") << QStringLiteral("25") << true << qint64(25) << 0;
        // The typed decimal is kept: 25.0 becomes 250 tenths, not 25 wholes, and still counts as
        // the upper limit.
        QTest::newRow("the highest with a decimal") << QStringLiteral("25.0") << true << qint64(250) << 1;
        QTest::newRow("a point") << QStringLiteral("18.5") << true << qint64(185) << 1;
        QTest::newRow("a comma") << QStringLiteral("18,5") << true << qint64(185) << 1;
        QTest::newRow("spaces around") << QStringLiteral(" 21 ") << true << qint64(21) << 0;
        QTest::newRow("just below") << QStringLiteral("15.9") << false << qint64(0) << 0;
        QTest::newRow("just above") << QStringLiteral("25.1") << false << qint64(0) << 0;
        // The value lies within the limits, so it is the second decimal that is refused.
        QTest::newRow("two decimals") << QStringLiteral("20.25") << false << qint64(0) << 0;
        QTest::newRow("a point without decimals") << QStringLiteral("20.") << false << qint64(0) << 0;
        QTest::newRow("no whole part") << QStringLiteral(".5") << false << qint64(0) << 0;
        // Here too the number itself would be in range; the sign is what is refused, as the extra
        // zero is in "020".
        QTest::newRow("a sign") << QStringLiteral("+20") << false << qint64(0) << 0;
        QTest::newRow("negative") << QStringLiteral("-20") << false << qint64(0) << 0;
        QTest::newRow("a leading zero") << QStringLiteral("020") << false << qint64(0) << 0;
        QTest::newRow("two points") << QStringLiteral("20.1.1") << false << qint64(0) << 0;
        QTest::newRow("a unit") << QStringLiteral("20 °C") << false << qint64(0) << 0;
        QTest::newRow("empty") << QString() << false << qint64(0) << 0;
    }
    void indoorTemperature()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        QFETCH(int, scale);
        const std::optional<ExactDecimal> parsed = ParseIndoorTemperature(text);
        // Whether there is a value is compared first, so the value is read just where one is
        // expected and present.
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, (ExactDecimal{units, scale}));
    }

    // Columns found by name wherever they stand, a mark, CR LF and a last line without one.
    void stations_read()
    {
        // The three bytes in front are the UTF-8 byte order mark; left in place they would become
        // part of the first column's name, and Місто would not be found. The last day stands
        // before the first in these lines: taken by position as start and end, 11.4 to 17.10 would
        // make 190 days instead of 177.
        const ClimateStations stations = ParseClimateStations(
            "\xEF\xBB\xBF" + Stations("Мала;-0.1;Перша область;11.4;17.10;-4.7\r\nВелика;2;Друга;31.3;25.11;1"));
        QCOMPARE(stations.problem, QString());
        QCOMPARE(stations.towns.size(), 2);
        const ClimateTown &first = stations.towns[0];
        QCOMPARE(first.name, QStringLiteral("Мала"));
        QCOMPARE(first.region, QStringLiteral("Перша область"));
        QCOMPARE(first.periodTemperature, (ExactDecimal{-1, 1}));
        QCOMPARE(first.periodStart, (CalendarDay{17, 10}));
        QCOMPARE(first.periodEnd, (CalendarDay{11, 4}));
        QCOMPARE(first.periodDays, 177);
        // A figure without a point keeps scale 0, so "2" is {2, 0} and not {20, 1}.
        QCOMPARE(stations.towns[1].periodTemperature, (ExactDecimal{2, 0}));
        QCOMPARE(stations.towns[1].periodDays, 127);
    }

    void stations_brokenLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a missing column") << QByteArray("Місто;t_оп_8;Область;кінець_8\nА;1;Б;1.1\n")
                                          << QStringLiteral("line 1: no column початок_8");
        QTest::newRow("a missing field") << Stations("А;1;Б;1.1;1.1;0\nВ;1;Г;1.1;1.1\n")
                                         << QStringLiteral("line 3: 5 fields, the header has 6");
        QTest::newRow("no name") << Stations("; 1;Б;1.1;1.1;0\n") << QStringLiteral("line 2: no region or town");
        // A file must use the point, although ParseIndoorTemperature takes a comma from the user.
        QTest::newRow("a comma for the point")
            << Stations("А;-0,1;Б;1.1;1.1;0\n") << QStringLiteral("line 2: t_оп_8 \"-0,1\" is not a decimal");
        QTest::newRow("no temperature") << Stations("А;;Б;1.1;1.1;0\n")
                                        << QStringLiteral("line 2: t_оп_8 \"\" is not a decimal");
        // The day is refused because the periods are counted in a year of 365 days, where 29
        // February has no place.
        QTest::newRow("29 February") << Stations("А;1;Б;29.2;1.10;0\n")
                                     << QStringLiteral("line 2: кінець_8 \"29.2\" is not a day.month of a year of "
                                                       "365 days");
        QTest::newRow("a month 13") << Stations("А;1;Б;1.1;1.13;0\n")
                                    << QStringLiteral("line 2: початок_8 \"1.13\" is not a day.month of a year of "
                                                      "365 days");
        QTest::newRow("a year") << Stations("А;1;Б;1.1.2010;1.10;0\n")
                                << QStringLiteral("line 2: кінець_8 \"1.1.2010\" is not a day.month of a year of "
                                                  "365 days");
    }
    void stations_brokenLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        const ClimateStations stations = ParseClimateStations(file);
        QCOMPARE(stations.problem, problem);
        QVERIFY(stations.towns.isEmpty());
    }

    // The program carries the standard's figures as they came, byte for byte.
    void programList_isTheFileUnchanged()
    {
        // The colon path is a Qt resource, built into the program. It is opened without text mode,
        // so line ends reach the hash as they are stored.
        QFile file(QStringLiteral(":/climate/ua-stations.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The size fails first and with a readable number; the hash then catches a change that
        // keeps the length. A deliberate change of the data needs both figures renewed.
        QCOMPARE(bytes.size(), 7972);
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
                 QByteArray("a2b8c0192449a75df31c6c28a9d68f2c1c4aa0757e9b442922d88459488f207f"));
    }

    void programList_hasEveryOblastCentreAndDifferentNames()
    {
        const QList<ClimateTown> &towns = ClimateTowns();
        QCOMPARE(towns.size(), 57);
        // The list has an order of its own: it ends with Чернігів, while the alphabetical one from
        // TownsStartingWith ends with Ялта.
        QCOMPARE(towns.first().name, QStringLiteral("Ай-Петрі"));
        QCOMPARE(towns.last().name, QStringLiteral("Чернігів"));
        QSet<QString> regions;
        QSet<QString> names;
        for (const ClimateTown &town : towns) {
            regions.insert(town.region);
            // A name that repeated would need its region to be told apart (the tool takes a name).
            QVERIFY2(!names.contains(town.name.toCaseFolded()), qPrintable(town.name));
            // Names are folded because TownNamed ignores letter case: two names that differ by
            // case alone would be one name to it.
            names.insert(town.name.toCaseFolded());
            // A wide bound for the whole list, against a period read as a few days or as most of a
            // year; exact periods are compared in the tests of single towns.
            QVERIFY(town.periodDays > 100 && town.periodDays < 300);
        }
        QCOMPARE(regions.size(), 25);
        // As many centres as there are regions, 25. The names are plain char pointers, so that
        // QVERIFY2 can print the missing one as it is.
        for (const char *centre :
             {"Вінниця",          "Луцьк",         "Дніпро",   "Донецьк",    "Житомир", "Ужгород",  "Запоріжжя",
              "Івано-Франківськ", "Кропивницький", "Київ",     "Луганськ",   "Львів",   "Миколаїв", "Одеса",
              "Полтава",          "Рівне",         "Суми",     "Тернопіль",  "Харків",  "Херсон",   "Хмельницький",
              "Черкаси",          "Чернівці",      "Чернігів", "Сімферополь"})
            QVERIFY2(TownNamed(QString::fromUtf8(centre)) != nullptr, centre);
    }

    // A town matches if its name begins with the typed text, whatever the letter case and the kind
    // of apostrophe, and the result is in Ukrainian alphabetical order. Sorting by character codes
    // would not give that: р has a lower code than ї, so Кирилівка would come before Київ.
    void townsStartingWith_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("towns");
        // Ukrainian order: ї before р.
        QTest::newRow("small letters") << QStringLiteral("ки")
                                       << QStringList{QStringLiteral("Київ"), QStringLiteral("Кирилівка")};
        QTest::newRow("capitals") << QStringLiteral("КИ")
                                  << QStringList{QStringLiteral("Київ"), QStringLiteral("Кирилівка")};
        QTest::newRow("the whole name") << QStringLiteral("київ") << QStringList{QStringLiteral("Київ")};
        // The third letter rules out Кирилівка, and Ї has to match the small ї of the list.
        QTest::newRow("і and ї in capitals") << QStringLiteral("КИЇ") << QStringList{QStringLiteral("Київ")};
        QTest::newRow("и, then і") << QStringLiteral("м")
                                   << QStringList{QStringLiteral("Миколаїв"), QStringLiteral("Миронівка"),
                                                  QStringLiteral("Міжгір'я")};
        QTest::newRow("Ukrainian і first")
            << QStringLiteral("і") << QStringList{QStringLiteral("Івано-Франківськ"), QStringLiteral("Ізмаїл")};
        QTest::newRow("a space in a name") << QStringLiteral("кривий р") << QStringList{QStringLiteral("Кривий Ріг")};
        QTest::newRow("a hyphen in a name")
            << QStringLiteral("асканія-") << QStringList{QStringLiteral("Асканія-Нова")};
        // The list writes these names with a straight apostrophe. This row types the curly one and
        // the next row the modifier letter, which are different characters, so a plain comparison
        // would find nothing.
        QTest::newRow("a typographic apostrophe")
            << QStringLiteral("Знам’") << QStringList{QStringLiteral("Знам'янка")};
        QTest::newRow("the letter apostrophe") << QStringLiteral("МІЖГІРʼЯ") << QStringList{QStringLiteral("Міжгір'я")};
        // Івано-Франківськ has this word after its hyphen, but the match starts at the beginning
        // of the whole name.
        QTest::newRow("the middle of a name") << QStringLiteral("Франківськ") << QStringList{};
        QTest::newRow("Russian spelling") << QStringLiteral("Киев") << QStringList{};
        // The Latin K looks like the Cyrillic К but is another character, and names are not
        // transliterated.
        QTest::newRow("Latin letters") << QStringLiteral("Kyiv") << QStringList{};
    }
    void townsStartingWith()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, towns);
        QCOMPARE(Names(TownsStartingWith(typed)), towns);
    }

    void townsStartingWith_nothing_isEveryTownAlphabetically()
    {
        // An empty text is the beginning of any name, so nothing is filtered out and the order
        // alone is tested.
        const QStringList names = Names(TownsStartingWith(QString()));
        QCOMPARE(names.size(), 57);
        QCOMPARE(names.mid(0, 3),
                 (QStringList{QStringLiteral("Ай-Петрі"), QStringLiteral("Асканія-Нова"), QStringLiteral("Берегове")}));
        // З, И, І, Ї, Й, К in the Ukrainian alphabet (no town begins with И, Ї or Й).
        const qsizetype after = names.indexOf(QStringLiteral("Золотоноша"));
        // By character codes І (U+0406) stands before А (U+0410), which would put Івано-Франківськ
        // at the very front of the list instead of after Золотоноша.
        QCOMPARE(names.mid(after, 4), (QStringList{QStringLiteral("Золотоноша"), QStringLiteral("Івано-Франківськ"),
                                                   QStringLiteral("Ізмаїл"), QStringLiteral("Київ")}));
        QCOMPARE(names.last(), QStringLiteral("Ялта"));
    }

    // Here the whole name is needed; letter case, spaces around it and the kind of apostrophe make
    // no difference.
    void townNamed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("town"); // empty: none
        QTest::newRow("as written") << QStringLiteral("Київ") << QStringLiteral("Київ");
        QTest::newRow("small letters") << QStringLiteral("київ") << QStringLiteral("Київ");
        QTest::newRow("capitals") << QStringLiteral("КИЇВ") << QStringLiteral("Київ");
        QTest::newRow("spaces around") << QStringLiteral("  Кривий Ріг ") << QStringLiteral("Кривий Ріг");
        QTest::newRow("another apostrophe") << QStringLiteral("знам’янка") << QStringLiteral("Знам'янка");
        // TownsStartingWith finds Київ by this beginning, but a half-typed name must not choose a
        // town.
        QTest::newRow("a beginning only") << QStringLiteral("Киї") << QString();
        QTest::newRow("with its region") << QStringLiteral("Київ (Київська область)") << QString();
        QTest::newRow("Russian spelling") << QStringLiteral("Киев") << QString();
        // The empty text, which lists every town in TownsStartingWith, names none here.
        QTest::newRow("empty") << QString() << QString();
    }
    void townNamed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, town);
        const ClimateTown *found = TownNamed(typed);
        // No town and an empty name would look alike in this comparison. They cannot be confused,
        // because the reader refuses a station without a name.
        QCOMPARE(found == nullptr ? QString() : found->name, town);
    }

    // At least one decimal is shown, and more where the figure has them, so 2 becomes "2.0" while
    // −12.25 is not cut to tenths.
    void temperatureText_data()
    {
        QTest::addColumn<ExactDecimal>("temperature");
        QTest::addColumn<QString>("text");
        // In integers −1 / 10 is 0 and has no sign, so a text put together from wholes and tenths
        // would lose the minus; this row guards it.
        QTest::newRow("below zero") << ExactDecimal{-1, 1} << QStringLiteral("-0.1");
        QTest::newRow("zero") << ExactDecimal{0, 0} << QStringLiteral("0.0");
        QTest::newRow("whole") << ExactDecimal{2, 0} << QStringLiteral("2.0");
        QTest::newRow("tenths") << ExactDecimal{53, 1} << QStringLiteral("5.3");
        QTest::newRow("hundredths") << ExactDecimal{-1225, 2} << QStringLiteral("-12.25");
    }
    void temperatureText()
    {
        QFETCH(ExactDecimal, temperature);
        QFETCH(QString, text);
        QCOMPARE(TemperatureText(temperature), text);
    }

    // The headings are expected in Russian, so this test relies on that language being in force.
    // The names of towns and regions stay Ukrainian, as the file has them.
    void townsTable_namesForTheCsvAndKyivsRow()
    {
        const ClimateTable table = TownsTable(false);
        QCOMPARE(table.nameTitle, QStringLiteral("Город"));
        QStringList headings;
        for (const FigureColumn &column : table.columns)
            headings.append(FigureHeading(column));
        QCOMPARE(headings, (QStringList{QStringLiteral("Область"), QStringLiteral("t_оп °C"), QStringLiteral("z сут"),
                                        QStringLiteral("D К·сут")}));
        QCOMPARE(table.rows.size(), 57);
        const auto kyiv = std::find_if(table.rows.cbegin(), table.rows.cend(),
                                       [](const FigureRow &row) { return row.name == QStringLiteral("Київ"); });
        // Must hold before the iterator is used: with no such row it would point past the end.
        QVERIFY(kyiv != table.rows.cend());
        // The figures follow the order of the columns; the town's name is not among them, as the
        // row holds it apart.
        QCOMPARE(kyiv->figures, (QStringList{QStringLiteral("Київська область"), QStringLiteral("-0.1"),
                                             QStringLiteral("177"), QStringLiteral("3558")}));
        // The first row is Ай-Петрі: (20 − 0.8) · 211 = 4051.2, shown as 4051.
        QCOMPARE(table.rows.first().figures,
                 (QStringList{QStringLiteral("Автономна Республіка Крим"), QStringLiteral("0.8"), QStringLiteral("211"),
                              QStringLiteral("4051")}));
    }

    void townsTable_inUkrainian_headingsTranslatedNamesAsTheyAre()
    {
        // The table and the notes are both built between the two InstallLanguage calls, so that
        // they take their texts in Ukrainian.
        InstallLanguage(Language::Ukrainian);
        const ClimateTable table = TownsTable(true);
        const QStringList notes = TownsTableNotes();
        // Russian is put back before the first comparison. A failed QCOMPARE leaves the test at
        // once, and the language would otherwise stay Ukrainian for whatever runs after it.
        InstallLanguage(Language::Russian);
        QCOMPARE(table.nameTitle, QStringLiteral("Місто"));
        QCOMPARE(table.columns[2].title, QStringLiteral("z"));
        QCOMPARE(table.columns[2].unit, QStringLiteral("діб"));
        QCOMPARE(table.columns[3].unit, QStringLiteral("К·діб"));
        QCOMPARE(table.rows.first().name, QStringLiteral("Ай-Петрі"));
        QCOMPARE(notes.last(),
                 QStringLiteral("за ДСТУ-Н Б В.1.1-27:2010; D = (20 − t_оп) · z — градусо-доби при 20 °C усередині"));
    }
};

// A main function without a graphical application, as nothing here needs a window. The moc include
// below it is needed because the class with Q_OBJECT is defined in a .cpp.
QTEST_GUILESS_MAIN(ClimateTest)
#include "tst_climate.moc"
