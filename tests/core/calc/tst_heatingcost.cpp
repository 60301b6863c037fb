// What heating through a wall costs: the figures worked out by hand, the inputs as typed, the
// payback and the columns' headings.
#include "core/calc/HeatingCost.h"
#include "core/lang/Language.h"

#include <QTest>

using namespace wallcalc;

// Checks the heating cost code from typed text to printed text. Most tests are a pair of slots:
// the one ending in _data fills a table, and Qt Test runs its partner once for each row, matching
// columns by name and type. Typed numbers go through the parsers into HeatingPrices, HeatingFor
// turns those with a resistance and a cost into figures, and the results are compared as strings,
// so decimals and trailing zeros count. The installed language is state shared by the whole run: a
// test that switches it puts Russian back before its first comparison, because a failed comparison
// leaves the slot at once.
class HeatingCostTest : public QObject
{
    Q_OBJECT

private slots:
    // Q = 0.024·D/R (1 decimal), C_h = Q·P/E from the unrounded Q (2), C_N = cost + N·C_h
    // (the rounded C_h), every rounding half up.
    void figures_data()
    {
        // The columns are declared before the rows, and each row streams its values in this order.
        // The explicit qint64 in the rows must match the column type. In the starter wall 62521
        // stands for R = 6.2521 and 337025 for 3370.25.
        QTest::addColumn<qint64>("resistance"); // ten-thousandths of m²·K/W, as printed
        QTest::addColumn<qint64>("cost");       // hundredths, as printed
        QTest::addColumn<QString>("degreeDays");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("efficiency");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("loss");
        QTest::addColumn<QString>("heating");
        QTest::addColumn<QString>("lifetime");
        // 84 / 6.2521 = 13.4355 kWh; × 2.64 / 0.9 = 39.4107; 3370.25 + 20 × 39.41.
        QTest::newRow("the starter wall")
            << qint64(62521) << qint64(337025) << QStringLiteral("3500") << QStringLiteral("2.64")
            << QStringLiteral("0.9") << 20 << QStringLiteral("13.4") << QStringLiteral("39.41")
            << QStringLiteral("4158.45");
        // 84 / 3.5 = 24 kWh exactly; × 2.64 / 0.9 = 70.40.
        QTest::newRow("a round R") << qint64(35000) << qint64(250000) << QStringLiteral("3500")
                                   << QStringLiteral("2,64") << QStringLiteral("0,9") << 20 << QStringLiteral("24.0")
                                   << QStringLiteral("70.40") << QStringLiteral("3908.00");
        // 0.024 / 0.48 = 0.05 kWh: an exact half of a tenth goes up; E = 1 and N = 1.
        QTest::newRow("Q of an exact half rounds up, E = 1, N = 1")
            << qint64(4800) << qint64(0) << QStringLiteral("1") << QStringLiteral("1") << QStringLiteral("1") << 1
            << QStringLiteral("0.1") << QStringLiteral("0.05") << QStringLiteral("0.05");
        // 0.05 × 0.1 = 0.005: an exact half of a kopeck goes up.
        QTest::newRow("C_h of an exact half rounds up")
            << qint64(4800) << qint64(10000) << QStringLiteral("1") << QStringLiteral("0.1") << QStringLiteral("1") << 1
            << QStringLiteral("0.1") << QStringLiteral("0.01") << QStringLiteral("100.01");
        // N × the rounded C_h (3 × 0.01), not the rounded N × C_h (0.015 → 0.02).
        QTest::newRow("C_N adds the rounded C_h")
            << qint64(4800) << qint64(0) << QStringLiteral("1") << QStringLiteral("0.1") << QStringLiteral("1") << 3
            << QStringLiteral("0.1") << QStringLiteral("0.01") << QStringLiteral("0.03");
        // Q = 72 / 2.9 = 24.8276; C_h from it 124.14, not 24.8 × 5 = 124.00.
        QTest::newRow("C_h from the unrounded Q")
            << qint64(29000) << qint64(100000) << QStringLiteral("3000") << QStringLiteral("5") << QStringLiteral("1")
            << 1 << QStringLiteral("24.8") << QStringLiteral("124.14") << QStringLiteral("1124.14");
        // A negative cost (a line priced below zero) is carried as it is.
        QTest::newRow("a negative cost") << qint64(10000) << qint64(-5000) << QStringLiteral("1000")
                                         << QStringLiteral("1") << QStringLiteral("1") << 2 << QStringLiteral("24.0")
                                         << QStringLiteral("24.00") << QStringLiteral("-2.00");
    }
    // Works each row through both forms of HeatingFor: integers scaled as the figures are printed,
    // then plain doubles.
    void figures()
    {
        QFETCH(qint64, resistance);
        QFETCH(qint64, cost);
        QFETCH(QString, degreeDays);
        QFETCH(QString, price);
        QFETCH(QString, efficiency);
        QFETCH(int, years);
        QFETCH(QString, loss);
        QFETCH(QString, heating);
        QFETCH(QString, lifetime);
        HeatingPrices prices;
        // value() throws when a parser refuses the text, so rows of this table may hold acceptable
        // inputs only. Refusals are covered by inputs().
        prices.degreeDays = ParseDegreeDays(degreeDays).value();
        prices.energyPrice = ParseEnergyPrice(price).value();
        prices.efficiency = ParseEfficiency(efficiency).value();
        prices.years = years;
        const std::optional<HeatingFigures> figures = HeatingFor(resistance, cost, prices);
        // The result is checked before it is dereferenced, since HeatingFor gives none when it
        // cannot work the figures out.
        QVERIFY(figures.has_value());
        // Text is compared, not numbers: 24 kWh has to read "24.0" and 70.4 has to read "70.40".
        QCOMPARE(figures->heatLoss, loss);
        QCOMPARE(figures->heatingCost, heating);
        QCOMPARE(figures->lifetimeCost, lifetime);
        // The values the calculation carries give the same figures.
        const std::optional<HeatingFigures> fromValues = HeatingFor(resistance / 10000.0, cost / 100.0, prices);
        // 62521 / 10000.0 = 6.2521 and 337025 / 100.0 = 3370.25 have to lead to the same 4158.45.
        // The lifetime cost is the last figure in the chain, built on the rounded yearly cost, so
        // a yearly cost off by one hundredth would show up here multiplied by the years.
        QVERIFY(fromValues.has_value());
        QCOMPARE(fromValues->lifetimeCost, lifetime);
    }

    // The cases where HeatingFor has to return nothing instead of a number.
    void figures_noneWithoutHeatFlowOrBeyondWhatIsShown()
    {
        HeatingPrices prices;
        // An ExactDecimal is units and a count of decimals: {3500, 0} is 3500 and {264, 2} is
        // 2.64. Ordinary prices are set here so that the resistance is the reason for the refusals
        // below.
        prices.degreeDays = {3500, 0};
        prices.energyPrice = {264, 2};
        // The casts choose the form that takes scaled integers; a plain int would convert to
        // qint64 and to double equally well, and the call would be ambiguous. A zero resistance
        // would also be a division by zero.
        QVERIFY(!HeatingFor(qint64(0), qint64(100), prices));
        // -10 is R = -0.0010: a negative resistance is refused as well and does not produce a
        // negative cost.
        QVERIFY(!HeatingFor(qint64(-10), qint64(100), prices));
        // The largest inputs over the smallest R: far beyond any price, refused, not wrapped.
        prices.degreeDays = ParseDegreeDays(QStringLiteral("999999.999999")).value();
        // With R = 0.0001 the loss is about 0.024 × 1000000 / 0.0001 = 2.4e8 kWh. Multiplied by a
        // price near 1000000 and divided by 0.000001 it becomes about 2.4e20 a year, or 2.4e22
        // hundredths, while a qint64 ends near 9.2e18.
        prices.energyPrice = ParseEnergyPrice(QStringLiteral("999999.999999")).value();
        prices.efficiency = ParseEfficiency(QStringLiteral("0.000001")).value();
        prices.years = kMaxYears;
        QVERIFY(!HeatingFor(qint64(1), qint64(0), prices));
    }

    // The inputs as typed: a point or a comma, at most six decimals, each within its range.
    void inputs_data()
    {
        // The letter selects the parser in inputs(): D for degree-days, P for the energy price, E
        // for the efficiency and N for the years.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // The expected text shows how the number is held, not just its value: "264/2" is 264 units
        // with two decimals, that is 2.64.
        QTest::addColumn<QString>("read"); // units/scale, or empty for none
        QTest::newRow("whole degree-days") << QStringLiteral("D") << QStringLiteral("3500") << QStringLiteral("3500/0");
        QTest::newRow("comma") << QStringLiteral("P") << QStringLiteral("2,64") << QStringLiteral("264/2");
        // A space before and a tab after are dropped.
        QTest::newRow("spaces around") << QStringLiteral("P") << QStringLiteral(" 2.64\t") << QStringLiteral("264/2");
        // The largest value taken: all twelve digits are kept exactly, as 999999999999 units at
        // scale 6.
        QTest::newRow("six decimals") << QStringLiteral("D") << QStringLiteral("999999.999999")
                                      << QStringLiteral("999999999999/6");
        // A seventh decimal makes the input invalid; it is not rounded away.
        QTest::newRow("seven decimals") << QStringLiteral("D") << QStringLiteral("1.1234567") << QString();
        // The upper limit is exclusive: 999999.999999 above is read, 1000000 is not.
        QTest::newRow("a million") << QStringLiteral("D") << QStringLiteral("1000000") << QString();
        // Zero is refused however many decimals it is written with.
        QTest::newRow("zero") << QStringLiteral("D") << QStringLiteral("0.000") << QString();
        QTest::newRow("negative") << QStringLiteral("P") << QStringLiteral("-2") << QString();
        QTest::newRow("plus sign") << QStringLiteral("P") << QStringLiteral("+2") << QString();
        // Signs and exponents are refused even where the value would be in range: 3e3 would be
        // 3000.
        QTest::newRow("exponent") << QStringLiteral("D") << QStringLiteral("3e3") << QString();
        QTest::newRow("two points") << QStringLiteral("P") << QStringLiteral("2.6.4") << QString();
        QTest::newRow("only a point") << QStringLiteral("P") << QStringLiteral(".") << QString();
        QTest::newRow("empty") << QStringLiteral("D") << QString() << QString();
        // Digits before the separator may be left out, so ",5" is 5 units at scale 1, or 0.5. A
        // separator with no digits at all, as in the row of a lone point, is refused.
        QTest::newRow("point first") << QStringLiteral("P") << QStringLiteral(",5") << QStringLiteral("5/1");
        QTest::newRow("efficiency of 1") << QStringLiteral("E") << QStringLiteral("1") << QStringLiteral("1/0");
        // Trailing zeros stay in the scale: 1.000 is 1000/3, not 1/0. The limit of 1 therefore has
        // to hold by value whatever the scale is.
        QTest::newRow("efficiency of 1.000")
            << QStringLiteral("E") << QStringLiteral("1.000") << QStringLiteral("1000/3");
        // The smallest step above 1 that six decimals can express, which pins the efficiency's
        // limit as exactly 1, inclusive.
        QTest::newRow("efficiency above 1") << QStringLiteral("E") << QStringLiteral("1.000001") << QString();
        QTest::newRow("efficiency of 0") << QStringLiteral("E") << QStringLiteral("0") << QString();
        QTest::newRow("years 1") << QStringLiteral("N") << QStringLiteral("1") << QStringLiteral("1/0");
        // The years run from 1 to 1000, both ends included; the rows for 1001 and 0 sit just
        // outside.
        QTest::newRow("years 1000") << QStringLiteral("N") << QStringLiteral("1000") << QStringLiteral("1000/0");
        QTest::newRow("years 1001") << QStringLiteral("N") << QStringLiteral("1001") << QString();
        QTest::newRow("years 0") << QStringLiteral("N") << QStringLiteral("0") << QString();
        // Years are a whole number as typed: "20.0" is refused although its value is whole.
        QTest::newRow("years with a point") << QStringLiteral("N") << QStringLiteral("20.0") << QString();
        QTest::newRow("years a fraction") << QStringLiteral("N") << QStringLiteral("2,5") << QString();
    }
    // Reads the text with the parser its kind names and writes the result as units/scale. A
    // refusal leaves the string empty, which compares equal to the empty expectation.
    void inputs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, read);
        QString got;
        if (kind == QLatin1String("N")) {
            // ParseYears gives an int and not an ExactDecimal, so "/0" is added to make it
            // comparable with the same column.
            if (const std::optional<int> years = ParseYears(text))
                got = QString::number(*years) + QStringLiteral("/0");
        } else {
            // Any letter other than N, D and P ends up at ParseEfficiency, so a new kind needs its
            // own branch here.
            const std::optional<ExactDecimal> number = kind == QLatin1String("D")   ? ParseDegreeDays(text)
                                                       : kind == QLatin1String("P") ? ParseEnergyPrice(text)
                                                                                    : ParseEfficiency(text);
            if (number)
                got = QString::number(number->units) + QLatin1Char('/') + QString::number(number->scale);
        }
        QCOMPARE(got, read);
    }

    void payback_data()
    {
        // All four amounts are hundredths. The wall under question comes first and the current
        // wall second; the heating amounts are per year.
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<qint64>("heating");
        QTest::addColumn<qint64>("currentCost");
        QTest::addColumn<qint64>("currentHeating");
        QTest::addColumn<QString>("years");
        // 42.50 more to build, 16.04 a year less: 2.65 years.
        QTest::newRow("pays back") << qint64(341275) << qint64(2337) << qint64(337025) << qint64(3941)
                                   << QStringLiteral("2.6 года");
        // 25 more to build, 100 a year less: 0.25 years, shown as 0.3. In the row above, 4250 /
        // 1604 = 2.6496 gives 2.6; rounding it to 2.65 first would have given 2.7.
        QTest::newRow("an exact half of a tenth rounds up")
            << qint64(125) << qint64(0) << qint64(100) << qint64(100) << QStringLiteral("0.3 года");
        // A wall that costs less has nothing to pay back, even though it loses 10 a year more.
        QTest::newRow("cheaper to build")
            << qint64(100) << qint64(50) << qint64(200) << qint64(40) << QStringLiteral("0.0 года");
        // Equal costs count as paid back at once. The extra cost decides before the saving does,
        // since the saving here is negative too.
        QTest::newRow("as dear to build")
            << qint64(200) << qint64(50) << qint64(200) << qint64(40) << QStringLiteral("0.0 года");
        // 100 more to build and a saving of 0: this has to end as words, not as a division by
        // zero.
        QTest::newRow("dearer, saves nothing")
            << qint64(300) << qint64(40) << qint64(200) << qint64(40) << QStringLiteral("не окупается");
        // Here the saving is -10; dividing would give -10 years, so a negative saving is treated
        // like none.
        QTest::newRow("dearer, loses more")
            << qint64(300) << qint64(50) << qint64(200) << qint64(40) << QStringLiteral("не окупается");
    }
    // Runs the calculation and its wording together. The expected words are Russian, so this
    // relies on Russian being the installed language.
    void payback()
    {
        QFETCH(qint64, cost);
        QFETCH(qint64, heating);
        QFETCH(qint64, currentCost);
        QFETCH(qint64, currentHeating);
        QFETCH(QString, years);
        QCOMPARE(PaybackText(PaybackOf(cost, heating, currentCost, currentHeating)), years);
    }

    void columns_yearsInTheHeading_data()
    {
        // The Russian form depends on the last digit, except that 11 to 14 at the end take "лет":
        // 21 gives "год" but 11 does not, 22 gives "года" but 12 does not, and 111 follows 11.
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("heading");
        QTest::newRow("1") << 1 << QStringLiteral("За 1 год");
        QTest::newRow("2") << 2 << QStringLiteral("За 2 года");
        QTest::newRow("4") << 4 << QStringLiteral("За 4 года");
        QTest::newRow("5") << 5 << QStringLiteral("За 5 лет");
        QTest::newRow("11") << 11 << QStringLiteral("За 11 лет");
        QTest::newRow("12") << 12 << QStringLiteral("За 12 лет");
        QTest::newRow("20") << 20 << QStringLiteral("За 20 лет");
        QTest::newRow("21") << 21 << QStringLiteral("За 21 год");
        QTest::newRow("22") << 22 << QStringLiteral("За 22 года");
        QTest::newRow("111") << 111 << QStringLiteral("За 111 лет");
    }
    // The CSV's heading keeps the Russian forms whatever language is installed.
    void columns_yearsInTheHeading()
    {
        QFETCH(int, years);
        QFETCH(QString, heading);
        // Ukrainian is installed just while the columns are built, to show that HeatingColumns
        // with one argument does not follow the language.
        InstallLanguage(Language::Ukrainian);
        const QList<FigureColumn> columns = HeatingColumns(years);
        InstallLanguage(Language::Russian);
        // The size is compared before the indexing below, which must not go past the end of the
        // list.
        QCOMPARE(columns.size(), 3);
        QCOMPARE(columns[0].title + QStringLiteral(", ") + columns[0].unit, QStringLiteral("Потери, кВт·ч/м²"));
        QCOMPARE(columns[1].title + QStringLiteral(", ") + columns[1].unit, QStringLiteral("Отопление, грн/м²·год"));
        QCOMPARE(columns[2].title + QStringLiteral(", ") + columns[2].unit, heading + QStringLiteral(", грн/м²"));
    }

    // Each language's own plural forms, Ukrainian's too, and the same words inside a sentence.
    void yearsInWords_eachLanguagesForms_data()
    {
        // The language travels through the table as an int, a type Qt Test knows already, and is
        // cast back in the test.
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("words");
        const auto ru = int(Language::Russian);
        const auto uk = int(Language::Ukrainian);
        QTest::newRow("ru 1") << ru << 1 << QStringLiteral("За 1 год") << QStringLiteral("за 1 год");
        QTest::newRow("ru 3") << ru << 3 << QStringLiteral("За 3 года") << QStringLiteral("за 3 года");
        QTest::newRow("ru 11") << ru << 11 << QStringLiteral("За 11 лет") << QStringLiteral("за 11 лет");
        QTest::newRow("ru 21") << ru << 21 << QStringLiteral("За 21 год") << QStringLiteral("за 21 год");
        QTest::newRow("uk 1") << uk << 1 << QStringLiteral("За 1 рік") << QStringLiteral("за 1 рік");
        QTest::newRow("uk 2") << uk << 2 << QStringLiteral("За 2 роки") << QStringLiteral("за 2 роки");
        QTest::newRow("uk 5") << uk << 5 << QStringLiteral("За 5 років") << QStringLiteral("за 5 років");
        QTest::newRow("uk 12") << uk << 12 << QStringLiteral("За 12 років") << QStringLiteral("за 12 років");
        QTest::newRow("uk 22") << uk << 22 << QStringLiteral("За 22 роки") << QStringLiteral("за 22 роки");
    }
    void yearsInWords_eachLanguagesForms()
    {
        QFETCH(int, language);
        QFETCH(int, years);
        QFETCH(QString, heading);
        QFETCH(QString, words);
        InstallLanguage(Language(language));
        // With true as the second argument the heading follows the installed language, unlike the
        // one-argument call in the test above. The years are in the last column.
        const QString shown = HeatingColumns(years, true).last().title;
        const QString inWords = OverYearsText(years);
        // A default Payback stands for a wall that does not pay back. All three texts are taken
        // while the row's language is installed, and Russian returns before they are compared.
        const QString never = PaybackText(Payback{});
        InstallLanguage(Language::Russian);
        QCOMPARE(shown, heading);
        QCOMPARE(inWords, words);
        // The two expected texts differ in one letter, Russian "е" against Ukrainian "є".
        QCOMPARE(never,
                 language == int(Language::Russian) ? QStringLiteral("не окупается") : QStringLiteral("не окупається"));
    }
};

// Supplies main() with a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(HeatingCostTest)
#include "tst_heatingcost.moc"
