/*
 * Checks the insulation search against a slow reference that writes out each one-board and
 * two-board variant as a whole wall and has CalculateWall work it out. Catalogue text lines become
 * Catalogues, which go with the same wall, target and varied line index both to BruteForce and to
 * SearchInsulation; the two ordered results are then compared field by field. Further cases pin
 * down the parsing of a typed target, the choice of the line to vary, exact output texts and the
 * moisture rule. The wall and catalogue constants are shared and never modified, so the test cases
 * do not depend on each other's order.
 */
#include "core/calc/InsulationSearch.h"
#include "core/calc/WallCalculation.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

using namespace wallcalc;

namespace
{

// The wall the searches vary: plaster, aerated concrete, the insulation line (the smallest
// λ > 0), a work, plaster.
const QStringList kWall{QStringLiteral("Штукатурка, 20 мм"), QStringLiteral("Газобетон, 300 мм"),
                        QStringLiteral("Минвата, 50 мм"), QStringLiteral("Работа: Кладка"),
                        QStringLiteral("Штукатурка, 20 мм")};
// The price unit decides how a layer is costed: per м² the price is taken once per layer, per м³
// it is multiplied by the thickness. For kWall that gives 2 × 85.5 for plaster, 0.3 × 1200 = 360
// for concrete and 0.05 × 1500 = 75 for wool; with 150 for the work the total is 756.00, the
// figure the exact-text test expects. Changing a number here moves the winners and texts in the
// tests below.
const QStringList kBase{QStringLiteral("Штукатурка\t20\t0.87\t1700\t0\t\t85.5\tм²"),
                        QStringLiteral("Газобетон\t300\t0.12\t500\t0\t\t1200\tм³"),
                        QStringLiteral("Минвата\t50\t0.045\t35\t0\t\t1500\tм³")};
// Adds a fixed 150 to each variant's cost, so it shifts totals but cannot change which variant is
// cheaper.
const QStringList kWorks{QStringLiteral("Кладка\t150")};

// The search done the long way: every variant written out as the lines of a whole wall and
// calculated by CalculateWall, the cheapest that meets the target kept per candidate.
struct Expected final {
    // BruteForce fills this struct by position, so the order of the members must match its append
    // call. The QString members from resistance to mass hold the texts CalculateWall produced,
    // which lets the test compare what is displayed and not just nearly equal doubles.
    QString material;
    // The label of the boards, "100" for one or "100+50" for two, without a unit.
    QString thickness;
    // The one or two wall lines that replace the varied line, not the whole wall.
    QStringList lines;
    QString resistance;
    QString cost;
    QString mass;
    // Thickness of the whole wall, not of the boards: 440 for kWall with 100 mm in place of the 50
    // mm wool.
    qint64 thickness_mm = 0;
    qint64 lifetimeCost = 0; // C_N in hundredths, given prices
};

// With prices, C_N (worked out from each variant's own calculation) comes before the cost.
QList<Expected> BruteForce(const QStringList &wall, const Catalogues &catalogues, double target, int varied,
                           int &failed, const HeatingPrices *heating = nullptr)
{
    QList<Expected> found;
    failed = 0;
    for (const Material &material : catalogues.materials) {
        // A material that offers no thickness gives no line to try, so it is skipped without being
        // counted as failed.
        const QStringList offered = ThicknessOptions(material);
        if (offered.isEmpty())
            continue;
        float lambda = 0;
        try {
            // λ is read here just to decide whether the material is a candidate; the calculation
            // itself takes it from the catalogue again.
            lambda = ParseSingle(material.lambda);
        } catch (const WallError &) {
            // Any positive value would do: it carries the material past the λ <= 0 filter, so that
            // the unreadable λ is met again in CalculateWall and counted in failed. Leaving 0 here
            // would drop the material silently.
            lambda = 1; // a candidate; its lines fail below
        }
        // Zero and negative λ are left out and not counted as failures, unlike a λ that cannot be
        // read.
        if (lambda <= 0)
            continue;
        struct Variant final {
            QStringList boards;
            QString label;
            WallCalculation calc;
            qint64 lifetime = 0;
        };
        // Stays empty when no variant reaches the target; that material then adds neither a result
        // nor a failure.
        std::optional<Variant> best;
        // The try covers all variants of one material, so a single bad thickness or price rejects
        // the material as a whole, even if an earlier variant had already become best.
        try {
            QList<Variant> variants;
            for (const QString &t : offered)
                variants.append({{MakeMaterialLine(material.name, t)}, t.trimmed(), {}});
            // Starting j at i includes the same board twice and yields each pair once. Offered 50,
            // 100 and 200 mm give three singles and six pairs, nine variants in all.
            for (int i = 0; i < offered.size(); ++i) {
                for (int j = i; j < offered.size(); ++j) {
                    int first = i;
                    int second = j;
                    // The thicker board goes first whatever the catalogue order, so 50 and 100
                    // give "100+50". Equal thicknesses are not swapped.
                    if (ParseNumber(offered[j]) > ParseNumber(offered[i]))
                        std::swap(first, second);
                    variants.append({{MakeMaterialLine(material.name, offered[first]),
                                      MakeMaterialLine(material.name, offered[second])},
                                     offered[first].trimmed() + QLatin1Char('+') + offered[second].trimmed(),
                                     {}});
                }
            }
            for (Variant &variant : variants) {
                // The boards take the exact place of the varied line, in order, so the layers and
                // the work line around them keep their sequence. For index 2 a pair ends up at 2
                // and 3, and the work moves from 3 to 4.
                QStringList lines = wall;
                lines.removeAt(varied);
                for (int k = 0; k < variant.boards.size(); ++k)
                    lines.insert(varied + k, variant.boards[k]);
                variant.calc = CalculateWall(lines, catalogues);
                // The target is inclusive: an R equal to it is kept. The test comes before the
                // comparison, so a cheaper variant below the target can never become best.
                if (variant.calc.resistanceValue < target)
                    continue;
                // Without prices lifetime stays 0 for each variant, which makes the first part of
                // the key a tie and leaves the decision to the cost.
                if (heating) {
                    variant.lifetime = HeatingFor(variant.calc.resistanceValue, variant.calc.totalCostValue, *heating)
                                           ->lifetimeCostWhole;
                }
                // Smaller is better, part by part: C_N, cost to build, wall thickness, then number
                // of boards. The last part settles 100 against 50+50 mm of one material priced per
                // м³, which tie on the first three.
                const auto key = [](const Variant &v) {
                    return std::make_tuple(v.lifetime, v.calc.totalCostValue, v.calc.totalThickness, v.boards.size());
                };
                // The strict comparison keeps the earlier variant when the whole key is equal, so
                // the order in which variants were appended matters.
                if (!best || key(variant) < key(*best))
                    best = variant;
            }
        } catch (const WallError &) {
            // Counts materials, not variants: the exception leaves the loop at the first variant
            // that cannot be worked out.
            ++failed;
            continue;
        }
        if (best) {
            found.append({material.name, best->label, best->boards, best->calc.resistance, best->calc.totalCost,
                          best->calc.totalMass, best->calc.totalThickness, best->lifetime});
        }
    }
    // The same order as within a material, except that names replace the number of boards as the
    // last resort. Being stable, the sort leaves materials that tie on everything, name included,
    // in catalogue order.
    std::stable_sort(found.begin(), found.end(), [&](const Expected &a, const Expected &b) {
        if (a.lifetimeCost != b.lifetimeCost)
            return a.lifetimeCost < b.lifetimeCost;
        // Costs are read back from their displayed text, so two walls shown with the same cost
        // count as equal here and go on to be compared by thickness.
        const double costA = ParseNumber(a.cost);
        const double costB = ParseNumber(b.cost);
        if (costA != costB)
            return costA < costB;
        if (a.thickness_mm != b.thickness_mm)
            return a.thickness_mm < b.thickness_mm;
        // Comparing UCS-4 gives plain code-point order, independent of locale: "Z" (U+005A) comes
        // before "Б" (U+0411), and "Б" before "б" (U+0431).
        return a.material.toUcs4() < b.material.toUcs4();
    });
    return found;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, whose rows it feeds in one by one. Renaming one of a pair without the other breaks that
// link.
class InsulationSearchTest : public QObject
{
    Q_OBJECT

private slots:
    // A target R as a user types it, in the insulation window or after --target.
    void parseTargetResistance_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected"); // 0: no target
        QTest::newRow("point") << QStringLiteral("3.3") << 3.3;
        QTest::newRow("comma") << QStringLiteral("3,3") << 3.3;
        QTest::newRow("whole number") << QStringLiteral("4") << 4.0;
        // Blanks are accepted around the number but not inside it; the "space inside" row is the
        // counterpart.
        QTest::newRow("spaces and a tab around") << QStringLiteral(" \t3,75 ") << 3.75;
        QTest::newRow("plus sign") << QStringLiteral("+2.5") << 2.5;
        QTest::newRow("exponent") << QStringLiteral("3.5e0") << 3.5;
        QTest::newRow("point with nothing before") << QStringLiteral(",5") << 0.5;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("only spaces") << QStringLiteral("   ") << 0.0;
        QTest::newRow("zero") << QStringLiteral("0,0") << 0.0;
        QTest::newRow("negative") << QStringLiteral("-3,3") << 0.0;
        // A comma stands for the decimal point, so this text has two of them and is rejected; it
        // is not read as a grouped number.
        QTest::newRow("two separators") << QStringLiteral("3,3.3") << 0.0;
        QTest::newRow("space inside") << QStringLiteral("3 ,3") << 0.0;
        QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
        QTest::newRow("unit after") << QStringLiteral("3.3 м²·К/Вт") << 0.0;
        // These last three rows guard against values a number parser might accept or overflow to:
        // a target must be finite, since no R could sensibly be compared with infinity or NaN.
        QTest::newRow("beyond the double range") << QStringLiteral("1e999") << 0.0;
        QTest::newRow("infinity") << QStringLiteral("inf") << 0.0;
        QTest::newRow("not a number") << QStringLiteral("nan") << 0.0;
    }
    void parseTargetResistance()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const std::optional<double> target = ParseTargetResistance(text);
        // Expected 0 is a marker for an empty result, which works because zero itself is not a
        // valid target. The value_or(0) below just builds the failure message.
        if (expected == 0) {
            QVERIFY2(!target, qPrintable(QString::number(target.value_or(0))));
        } else {
            QVERIFY(target.has_value());
            QCOMPARE(*target, expected);
        }
    }

    void search_equalsTheLongWay_data()
    {
        QTest::addColumn<QStringList>("candidates"); // added to the base catalogue
        QTest::addColumn<double>("target");
        QTest::addColumn<int>("choices");
        QTest::addColumn<QString>("top"); // the winner: material, thickness
        QTest::addColumn<int>("failed");
        // Without the varied layer kWall has an R of about 2.70. Here four materials can lift it
        // to 4.0: the two added ones, the wool as 50+50 and the concrete. Plaster cannot, even as
        // two boards.
        QTest::newRow("singles only") << QStringList{QStringLiteral("ПСБ-С 25\t100\t0.039\t25\t0\t\t1100\tм³"),
                                                     QStringLiteral("Пеноплекс\t80\t0.03\t30\t0\t\t3800\tм³")}
                                      << 4.0 << 4 << QStringLiteral("ПСБ-С 25 100") << 0;
        // The target needs about 3.30 more R. 100+50 mm at λ 0.036 adds 4.17 for 210, while the
        // 200 mm board costs 280 and the 250 mm one 750, so two thinner boards win.
        QTest::newRow("a pair wins over a thick board")
            << QStringList{QStringLiteral("Базальт\t50,100,200\t0.036\t100\t0\t\t1400\tм³"),
                           QStringLiteral("Базальт толстый\t250\t0.036\t100\t0\t\t3000\tм³")}
            << 6.0 << 3 << QStringLiteral("Базальт 100+50") << 0;
        // One 120 mm board adds 3.43 and reaches about 6.13, short of 7.0; two add 6.86 and pass.
        // The only offered thickness must therefore be paired with itself.
        QTest::newRow("the same board twice") << QStringList{QStringLiteral("Плита\t120\t0.035\t30\t0\t\t1300\tм³")}
                                              << 7.0 << 2 << QStringLiteral("Плита 120+120") << 0;
        // A single 100 mm panel reaches about 6.04, below 6.5. The pairs 60+60, 100+60 and 100+100
        // pass and each cost 2 × 250 = 500, so the smaller wall thickness decides for 60+60.
        QTest::newRow("a board priced per m²: a pair costs two prices")
            << QStringList{QStringLiteral("Панель\t60,100\t0.03\t\t1\t4\t250\tм²")} << 6.5 << 2
            << QStringLiteral("Панель 60+60") << 0;
        // The first three would be very cheap if they were let in, so the winner would show it.
        // None of them counts as failed. The current wall, at about 3.82, already meets this
        // target, and its own 50 mm of wool beats ППУ by 75 to 100.
        QTest::newRow("λ of 0 or below, no thickness offered: left out")
            << QStringList{QStringLiteral("Воздух\t100\t0\t1\t0\t\t1\tм³"),
                           QStringLiteral("Странный\t100\t-0.5\t1\t0\t\t1\tм³"),
                           QStringLiteral("Без толщины\t\t0.01\t1\t0\t\t1\tм³"),
                           QStringLiteral("ППУ\t50\t0.025\t40\t0\t\t2000\tм³")}
            << 3.0 << 3 << QStringLiteral("Минвата 50") << 0;
        // The three plates have the same figures, and their catalogue order is the reverse of the
        // expected one, so leaving them unsorted would fail the row.
        QTest::newRow("equal cost and thickness: names in code-point order")
            << QStringList{QStringLiteral("б плита\t100\t0.03\t30\t0\t\t1000\tм³"),
                           QStringLiteral("Б плита\t100\t0.03\t30\t0\t\t1000\tм³"),
                           QStringLiteral("Z plate\t100\t0.03\t30\t0\t\t1000\tм³")}
            << 4.0 << 5 << QStringLiteral("Z plate 100") << 0;
        QTest::newRow("target out of reach")
            << QStringList{QStringLiteral("ПСБ-С 25\t100\t0.039\t25\t0\t\t1100\tм³")} << 40.0 << 0 << QString() << 0;
        // "100,5x" offers a good thickness and an unreadable one, and the material is dropped
        // whole although 100 mm alone would calculate. The second material fails on its price,
        // which makes two failures.
        QTest::newRow("a candidate that does not calculate: counted, left out")
            << QStringList{QStringLiteral("Битая\t100,5x\t0.03\t30\t0\t\t1000\tм³"),
                           QStringLiteral("Без цены\t100\t0.03\t30\t0\t\tдорого\tм³"),
                           QStringLiteral("ПСБ-С 25\t100\t0.039\t25\t0\t\t1100\tм³")}
            << 4.0 << 3 << QStringLiteral("ПСБ-С 25 100") << 2;
    }
    void search_equalsTheLongWay()
    {
        QFETCH(QStringList, candidates);
        QFETCH(double, target);
        QFETCH(int, choices);
        QFETCH(QString, top);
        QFETCH(int, failed);
        const Catalogues catalogues = CataloguesFromLines(kBase + candidates, kWorks);
        // The index is found from the wall's own lines: wool at 0.045 has the smallest λ there,
        // and the added candidates do not matter because they are not in the wall.
        const int varied = DefaultVariedLine(kWall, catalogues);
        QCOMPARE(varied, 2);
        int bruteFailed = 0;
        const QList<Expected> expected = BruteForce(kWall, catalogues, target, varied, bruteFailed);
        const InsulationSearch search = SearchInsulation(kWall, catalogues, target, varied);

        const WallCalculation current = CalculateWall(kWall, catalogues);
        QCOMPARE(search.resistance, current.resistance);
        QCOMPARE(search.cost, current.totalCost);
        QCOMPARE(search.meets, current.resistanceValue >= target);
        QCOMPARE(search.failed, failed);
        QCOMPARE(bruteFailed, failed);
        // Compared before the loop because QCOMPARE leaves the test function on a mismatch, which
        // keeps the indexing below within both lists.
        QCOMPARE(search.choices.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const InsulationChoice &got = search.choices[i];
            const Expected &want = expected[i];
            QCOMPARE(got.material, want.material);
            QCOMPARE(got.thickness, want.thickness);
            QCOMPARE(got.lines, want.lines);
            QCOMPARE(got.pair, want.lines.size() == 2);
            QCOMPARE(got.resistance, want.resistance);
            QCOMPARE(got.cost, want.cost);
            QCOMPARE(got.mass, want.mass);
            QCOMPARE(got.totalThickness, want.thickness_mm);
            // The numeric fields must equal the displayed texts read back, so a caller that
            // compares values and one that reads the texts reach the same result.
            QCOMPARE(got.resistanceValue, ParseNumber(want.resistance));
            QCOMPARE(got.costValue, ParseNumber(want.cost));
            // The difference is rounded to whole hundredths before it is formatted: 791.00 −
            // 756.00 gives 3500 and then "+35.00". A plus is added for a positive difference
            // alone; zero gets no sign.
            const double difference = std::round((ParseNumber(want.cost) - current.totalCostValue) * 100.0);
            QCOMPARE(got.costDifference,
                     (difference > 0 ? QStringLiteral("+") : QString()) + FormatShifted(difference, 2));
        }
        QCOMPARE(search.choices.size(), choices);
        // The out-of-reach row has no choices, so first() must not be called for it.
        if (choices > 0)
            QCOMPARE(search.choices.first().material + QLatin1Char(' ') + search.choices.first().thickness, top);
    }

    // Given prices, the cheapest wall over the years: within a material and across them, C_N
    // first, then the order without prices. Checked against every variant calculated whole.
    void searchWithHeating_equalsTheLongWay_data()
    {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<double>("target");
        QTest::addColumn<int>("years");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("topWithoutPrices");
        // Both materials are offered in equal thicknesses, the first cheaper and the second
        // warmer. 100 mm of the first costs 60 and adds 2.22 to R; 150+150 mm costs 180 and adds
        // 6.67, while the same thickness of the second costs 450 and adds 10. The more years are
        // counted, the more the extra R is worth, so the winner moves along that list.
        const QStringList boards{QStringLiteral("Дешёвая\t50,100,150\t0.045\t25\t0\t\t600\tм³"),
                                 QStringLiteral("Хорошая\t50,100,150\t0.03\t30\t0\t\t1500\tм³")};
        QTest::newRow("one year: the cheapest to build")
            << boards << 4.0 << 1 << QStringLiteral("Дешёвая 100") << QStringLiteral("Дешёвая 100");
        QTest::newRow("twenty years: thicker boards")
            << boards << 4.0 << 20 << QStringLiteral("Дешёвая 150+150") << QStringLiteral("Дешёвая 100");
        QTest::newRow("a hundred years") << boards << 4.0 << 100 << QStringLiteral("Хорошая 150+150")
                                         << QStringLiteral("Дешёвая 100");
        // The two plates differ in name alone, and the one that must win is second in the
        // catalogue.
        QTest::newRow("equal C_N: names in code-point order")
            << QStringList{QStringLiteral("б плита\t100\t0.03\t30\t0\t\t1000\tм³"),
                           QStringLiteral("Б плита\t100\t0.03\t30\t0\t\t1000\tм³")}
            << 4.0 << 20 << QStringLiteral("Б плита 100+100") << QStringLiteral("Б плита 100");
    }
    void searchWithHeating_equalsTheLongWay()
    {
        QFETCH(QStringList, candidates);
        QFETCH(double, target);
        QFETCH(int, years);
        QFETCH(QString, top);
        QFETCH(QString, topWithoutPrices);
        HeatingPrices prices;
        prices.degreeDays = {3500, 0};
        prices.energyPrice = {264, 2};
        prices.years = years;
        const Catalogues catalogues = CataloguesFromLines(kBase + candidates, kWorks);
        int failed = 0;
        const QList<Expected> expected = BruteForce(kWall, catalogues, target, 2, failed, &prices);
        const InsulationSearch search = SearchInsulation(kWall, catalogues, target, 2, &prices);
        QVERIFY(search.heating.has_value());
        const WallCalculation current = CalculateWall(kWall, catalogues);
        // The current wall gets heating figures as well, so that the choices can be set against it
        // on the same terms.
        QCOMPARE(search.heating->lifetimeCostWhole,
                 HeatingFor(current.resistanceValue, current.totalCostValue, prices)->lifetimeCostWhole);
        QCOMPARE(search.choices.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const InsulationChoice &got = search.choices[i];
            QCOMPARE(got.material + QLatin1Char(' ') + got.thickness,
                     expected[i].material + QLatin1Char(' ') + expected[i].thickness);
            // The cost to build is still checked when C_N decides the order: the prices must not
            // alter it.
            QCOMPARE(got.cost, expected[i].cost);
            QVERIFY(got.heating.has_value());
            QCOMPARE(got.heating->lifetimeCostWhole, expected[i].lifetimeCost);
            QCOMPARE(got.heating->lifetimeCost, FormatShifted(double(expected[i].lifetimeCost), 2));
        }
        QCOMPARE(search.choices.first().material + QLatin1Char(' ') + search.choices.first().thickness, top);
        // The same search without prices shows that the prices are what changes the winner in the
        // long-term rows, and that heating figures are absent unless prices are given.
        const InsulationSearch plain = SearchInsulation(kWall, catalogues, target, 2);
        QCOMPARE(plain.choices.first().material + QLatin1Char(' ') + plain.choices.first().thickness, topWithoutPrices);
        QVERIFY(!plain.heating && !plain.choices.first().heating);
    }

    // Exact texts of the first choice and the failure report for one small case.
    void choice_textsAndFailureReport()
    {
        const Catalogues catalogues =
            CataloguesFromLines(kBase + QStringList{QStringLiteral("Без цены\t100\t0.03\t30\t0\t\tдорого\tм³"),
                                                    QStringLiteral("ПСБ-С 25\t50,100\t0.039\t25\t0\t\t1100\tм³")},
                                kWorks);
        const InsulationSearch search = SearchInsulation(kWall, catalogues, 4.0, 2);
        // The three base materials and the two added ones. A material that later fails still
        // counts as a candidate.
        QCOMPARE(search.candidates, 5);
        QCOMPARE(search.failed, 1);
        // The report names the material ahead of the parser's own message, so a user can find the
        // catalogue entry to correct.
        QCOMPARE(search.firstError, QStringLiteral("Без цены: 'дорого' is not a valid floating point value"));
        QCOMPARE(search.resistance, QStringLiteral("3.8156"));
        QCOMPARE(search.cost, QStringLiteral("756.00"));
        QVERIFY(!search.meets);
        // The added boards, the wool as 50+50 and the concrete reach 4.0. Plaster falls short, and
        // the material without a readable price has failed.
        QCOMPARE(search.choices.size(), 3);
        // 100 mm and 50 + 50 mm cost the same and are as thick: one board goes first.
        const InsulationChoice &first = search.choices.first();
        QCOMPARE(first.material, QStringLiteral("ПСБ-С 25"));
        QCOMPARE(first.thickness, QStringLiteral("100"));
        QCOMPARE(first.lines, QStringList{QStringLiteral("ПСБ-С 25, 100 мм")});
        // Replacing 50 mm at λ 0.045 (1.1111) by 100 mm at 0.039 (2.5641) adds 1.4530 to 3.8156.
        // The cost rises by 110 − 75 = 35.
        QCOMPARE(first.resistance, QStringLiteral("5.2686"));
        QCOMPARE(first.cost, QStringLiteral("791.00"));
        QCOMPARE(first.costDifference, QStringLiteral("+35.00"));
        // Plaster weighs 2 × 0.02 × 1700 = 68, concrete 0.3 × 500 = 150 and the new board 0.1 × 25
        // = 2.5.
        QCOMPARE(first.mass, QStringLiteral("220.50"));
        QCOMPARE(first.totalThickness, qint64(440));
        // The current material is a candidate too. One 50 mm board leaves the wall at 3.8156,
        // below the target, so it has to be doubled, for 75 more.
        QCOMPARE(search.choices[1].thickness, QStringLiteral("50+50"));
        QCOMPARE(search.choices[1].lines,
                 (QStringList{QStringLiteral("Минвата, 50 мм"), QStringLiteral("Минвата, 50 мм")}));
        QCOMPARE(search.choices[1].costDifference, QStringLiteral("+75.00"));
    }

    void defaultVariedLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("varied");
        QTest::newRow("the smallest λ > 0") << kWall << 2;
        // The expected index counts the work line at 0: it refers to the list of lines as given,
        // not to the material lines alone.
        QTest::newRow("of equal λ the first")
            << QStringList{QStringLiteral("Работа: Кладка"), QStringLiteral("Минвата, 50 мм"),
                           QStringLiteral("Минвата, 100 мм")}
            << 1;
        // A material missing from the catalogue and one with λ 0 both give no usable λ. The
        // fallback then takes the first line that is not a work, even though its material is
        // unknown.
        QTest::newRow("no λ > 0: the first material line")
            << QStringList{QStringLiteral("Работа: Кладка"), QStringLiteral("Нет такого, 10 мм"),
                           QStringLiteral("Пустой, 5 мм")}
            << 1;
        // With no material line there is nothing to vary, and -1 says so; it is not a usable
        // index.
        QTest::newRow("work lines only") << QStringList{QStringLiteral("Работа: Кладка")} << -1;
    }
    void defaultVariedLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, varied);
        const Catalogues catalogues =
            CataloguesFromLines(kBase + QStringList{QStringLiteral("Пустой\t5\t0\t1\t0\t\t1\tм³")}, kWorks);
        QCOMPARE(DefaultVariedLine(lines, catalogues), varied);
    }

    void moistureRule_leavesOutVariantsThatFailTheCheck()
    {
        // Inside first: drywall, the insulation, OSB outside. Wool under OSB gathers too much
        // water; a vapour-tight board does not; a board without μ cannot be checked.
        const Catalogues catalogues =
            CataloguesFromLines({QStringLiteral("Гипсокартон\t12.5\t0.21\t\t1\t8.5\t98\tм²\t0.075"),
                                 QStringLiteral("Вата\t100,150\t0.038\t35\t0\t\t1000\tм³\t0.3"),
                                 QStringLiteral("Плита\t100,150\t0.032\t35\t0\t\t3000\tм³\t0.004"),
                                 QStringLiteral("Без мю\t100,150\t0.03\t35\t0\t\t500\tм³"),
                                 QStringLiteral("OSB\t12\t0.13\t650\t0\t\t17500\tм³\t0.0144")},
                                {});
        const QStringList wall{QStringLiteral("Гипсокартон, 12.5 мм"), QStringLiteral("Вата, 100 мм"),
                               QStringLiteral("OSB, 12 мм")};
        const auto names = [](const InsulationSearch &search) {
            QStringList found;
            for (const InsulationChoice &choice : search.choices)
                found.append(choice.material + QLatin1Char(' ') + choice.thickness);
            return found;
        };
        // The baseline without the rule. 100 mm of wool stops just short of 3.0, at about 2.94, so
        // its cheapest passing variant is 150 mm. The costs of 50, 150 and 300 for the three
        // insulations give the order.
        const InsulationSearch plain = SearchInsulation(wall, catalogues, 3.0, 1);
        QCOMPARE(names(plain),
                 (QStringList{QStringLiteral("Без мю 100"), QStringLiteral("Вата 150"), QStringLiteral("Плита 100")}));
        QCOMPARE(plain.moistureFailed, 0);

        // The same construction is listed from either side. The flag and the line order must be
        // turned together; the insulation stays at index 1 because it is the middle of three
        // lines.
        for (const bool outsideFirst : {false, true}) {
            MoistureRule rule;
            rule.outsideFirst = outsideFirst;
            QStringList lines = wall;
            if (outsideFirst)
                std::reverse(lines.begin(), lines.end());
            const InsulationSearch dry = SearchInsulation(lines, catalogues, 3.0, 1, nullptr, &rule);
            QCOMPARE(names(dry), QStringList{QStringLiteral("Плита 100")});
            // Counts materials, not variants: the wool, which has no passing variant, and the one
            // without μ. Neither goes into failed, which is for materials that cannot be
            // calculated, and candidates does not shrink.
            QCOMPARE(dry.moistureFailed, 2);
            QCOMPARE(dry.failed, 0);
            QCOMPARE(dry.candidates, plain.candidates);
            // What it keeps passes the check, and what it left out does not.
            QStringList kept = lines;
            kept[1] = dry.choices[0].lines[0];
            QVERIFY(CheckWallMoisture(kept, catalogues, rule.climate, outsideFirst).passes());
            // This is the wall as given, with 100 mm of wool, so the starting construction itself
            // fails the check in both directions.
            QCOMPARE(CheckWallMoisture(lines, catalogues, rule.climate, outsideFirst).verdict,
                     MoistureVerdict::TooMuch);
        }
    }

    // A layer that stays in every variant has no μ: nothing can be checked, and the search says
    // which layer it is instead of counting every material as left out for moisture.
    void moistureRule_fixedLayerWithoutMu_namedNotCounted()
    {
        // The OSB entry ends at its price unit and so has no μ, while both insulations have one.
        // The obstacle is thus a layer the search does not replace.
        const Catalogues catalogues =
            CataloguesFromLines({QStringLiteral("Гипсокартон\t12.5\t0.21\t\t1\t8.5\t98\tм²\t0.075"),
                                 QStringLiteral("Вата\t100,150\t0.038\t35\t0\t\t1000\tм³\t0.3"),
                                 QStringLiteral("Плита\t100,150\t0.032\t35\t0\t\t3000\tм³\t0.004"),
                                 QStringLiteral("OSB\t12\t0.13\t650\t0\t\t17500\tм³")},
                                {});
        const QStringList wall{QStringLiteral("Гипсокартон, 12.5 мм"), QStringLiteral("Вата, 100 мм"),
                               QStringLiteral("OSB, 12 мм")};
        const MoistureRule rule;
        const InsulationSearch search = SearchInsulation(wall, catalogues, 3.0, 1, nullptr, &rule);
        QCOMPARE(search.choices.size(), 0);
        // An empty result with a zero count would look like an unreachable target, so the layer's
        // name, given without its thickness, is what tells the two apart.
        QCOMPARE(search.moistureFailed, 0);
        QCOMPARE(search.fixedLayerWithoutMu, QStringLiteral("OSB"));
        // The varied line itself without μ is the candidates' affair, not the wall's.
        const InsulationSearch varied = SearchInsulation(wall, catalogues, 3.0, 2, nullptr, &rule);
        // With index 2 the OSB line is the one replaced, and the layers that stay, drywall and
        // wool, both have μ.
        QCOMPARE(varied.fixedLayerWithoutMu, QString());
        // Without the moisture rule μ is not needed, so the layer is not named even though it
        // stays in each variant.
        QCOMPARE(SearchInsulation(wall, catalogues, 3.0, 1).fixedLayerWithoutMu, QString());
    }
};

// Builds a main that needs no GUI, which suits calculation tests. The moc include after it is
// required because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(InsulationSearchTest)
#include "tst_insulationsearch.moc"
