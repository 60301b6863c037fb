#include "core/calc/InsulationFront.h"
#include "core/calc/WallCalculation.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace wallcalc;

namespace
{

// The insulation search's wall: plaster, aerated concrete, the insulation line, a work, plaster.
const QStringList kWall{QStringLiteral("Штукатурка, 20 мм"), QStringLiteral("Газобетон, 300 мм"),
                        QStringLiteral("Минвата, 50 мм"), QStringLiteral("Работа: Кладка"),
                        QStringLiteral("Штукатурка, 20 мм")};
const QStringList kBase{QStringLiteral("Штукатурка\t20\t0.87\t1700\t0\t\t85.5\tм²\t0.09"),
                        QStringLiteral("Газобетон\t300\t0.12\t500\t0\t\t1200\tм³\t0.23"),
                        QStringLiteral("Минвата\t50\t0.045\t35\t0\t\t1500\tм³\t0.3")};
const QStringList kWorks{QStringLiteral("Кладка\t150")};

// A frame wall, inside first: drywall, the insulation, OSB outside. Wool under the OSB gathers
// too much water; a vapour-tight board does not.
const QStringList kFrame{QStringLiteral("Гипсокартон, 12.5 мм"), QStringLiteral("Вата, 100 мм"),
                         QStringLiteral("OSB, 12 мм")};
const QStringList kFrameMaterials{QStringLiteral("Гипсокартон\t12.5\t0.21\t\t1\t8.5\t98\tм²\t0.075"),
                                  QStringLiteral("Вата\t100,150\t0.038\t35\t0\t\t1000\tм³\t0.3"),
                                  QStringLiteral("Плита\t100,150\t0.032\t35\t0\t\t3000\tм³\t0.004"),
                                  QStringLiteral("OSB\t12\t0.13\t650\t0\t\t17500\tм³\t0.0144")};

// A variant worked out the long way: the whole wall written out and calculated by CalculateWall.
struct LongVariant final {
    QString label; // "Материал 100+50"
    WallCalculation calc;
    qint64 weighed = 0; // hundredths: C_N given prices, else the cost to build
};

struct LongWay final {
    QList<LongVariant> variants; // in the search's order
    QStringList front;           // labels, by R ascending
    int failed = 0;
    int wet = 0;
};

qint64 Hundredths(double value)
{
    return std::llround(value * 100.0);
}

qint64 TenThousandths(double value)
{
    return std::llround(value * 10000.0);
}

// Every variant the search tries, each wall calculated whole, then the front by its definition:
// no other variant has an R at least as high and a cost at least as low, one of them strictly,
// and no variant before it in the search's order has the same R and the same cost.
LongWay TheLongWay(const QStringList &wall, const Catalogues &catalogues, int varied, const HeatingPrices *heating,
                   const MoistureRule *moisture)
{
    LongWay result;
    for (const Material &material : catalogues.materials) {
        const QStringList offered = ThicknessOptions(material);
        if (offered.isEmpty())
            continue;
        float lambda = 1; // a λ that does not read: a candidate whose lines fail
        try {
            lambda = ParseSingle(material.lambda);
        } catch (const WallError &) {
        }
        if (lambda <= 0)
            continue;
        QList<QPair<QStringList, QString>> boards; // the lines and the label
        for (const QString &t : offered)
            boards.append({{MakeMaterialLine(material.name, t)}, t.trimmed()});
        for (int i = 0; i < offered.size(); ++i) {
            for (int j = i; j < offered.size(); ++j) {
                int first = i;
                int second = j;
                if (ParseNumber(offered[j]) > ParseNumber(offered[i]))
                    std::swap(first, second);
                boards.append({{MakeMaterialLine(material.name, offered[first]),
                                MakeMaterialLine(material.name, offered[second])},
                               offered[first].trimmed() + QLatin1Char('+') + offered[second].trimmed()});
            }
        }
        QList<LongVariant> found;
        int wet = 0;
        try {
            for (const auto &[lines, label] : boards) {
                QStringList whole = wall;
                whole.removeAt(varied);
                for (int k = 0; k < lines.size(); ++k)
                    whole.insert(varied + k, lines[k]);
                LongVariant variant{material.name + QLatin1Char(' ') + label, CalculateWall(whole, catalogues), 0};
                variant.weighed = Hundredths(variant.calc.totalCostValue);
                if (heating) {
                    const std::optional<HeatingFigures> figures =
                        HeatingFor(variant.calc.resistanceValue, variant.calc.totalCostValue, *heating);
                    if (!figures)
                        continue;
                    variant.weighed = figures->lifetimeCostWhole;
                }
                if (moisture &&
                    !CheckWallMoisture(whole, catalogues, moisture->climate, moisture->outsideFirst).passes()) {
                    ++wet;
                    continue;
                }
                found.append(variant);
            }
        } catch (const WallError &) {
            ++result.failed;
            continue;
        }
        result.variants += found;
        result.wet += wet;
    }
    QList<const LongVariant *> front;
    for (qsizetype v = 0; v < result.variants.size(); ++v) {
        const LongVariant &a = result.variants[v];
        bool beaten = false;
        for (qsizetype u = 0; u < result.variants.size() && !beaten; ++u) {
            const LongVariant &b = result.variants[u];
            const qint64 ra = TenThousandths(a.calc.resistanceValue);
            const qint64 rb = TenThousandths(b.calc.resistanceValue);
            if (u == v || rb < ra || b.weighed > a.weighed)
                continue;
            beaten = rb > ra || b.weighed < a.weighed || u < v;
        }
        if (!beaten)
            front.append(&a);
    }
    std::sort(front.begin(), front.end(), [](const LongVariant *a, const LongVariant *b) {
        return a->calc.resistanceValue < b->calc.resistanceValue;
    });
    for (const LongVariant *variant : front)
        result.front.append(variant->label);
    return result;
}

QString Label(const InsulationChoice &choice)
{
    return choice.material + QLatin1Char(' ') + choice.thickness;
}

HeatingPrices Prices(int years)
{
    HeatingPrices prices;
    prices.degreeDays = {3500, 0};
    prices.energyPrice = {264, 2};
    prices.years = years;
    return prices;
}

} // namespace

class InsulationFrontTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a case where one part of the rule decides: `present` must be on the front,
    // `absent` must be variants that are not.
    void front_equalsTheLongWay_data()
    {
        QTest::addColumn<QStringList>("wall");
        QTest::addColumn<QStringList>("materials");
        QTest::addColumn<int>("varied");
        QTest::addColumn<int>("years"); // 0: no prices, the cost to build
        QTest::addColumn<bool>("moisture");
        QTest::addColumn<double>("target");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<int>("failed");

        // "Б плита" comes first in the catalogue and ties "А плита" board for board; its 100 mm
        // and 50 + 50 mm are as warm and cost the same, and one board comes before two.
        QTest::newRow("ties: the first in the search's order stays")
            << kWall
            << kBase + QStringList{QStringLiteral("Б плита\t50,100\t0.03\t30\t0\t\t1000\tм³"),
                                   QStringLiteral("А плита\t50,100\t0.03\t30\t0\t\t1000\tм³"),
                                   QStringLiteral("Без цены\t100\t0.03\t30\t0\t\tдорого\tм³")}
            << 2 << 0 << false << 6.0 << QStringList{QStringLiteral("Б плита 100"), QStringLiteral("Б плита 100+100")}
            << QStringList{QStringLiteral("А плита 100"), QStringLiteral("Б плита 50+50"),
                           QStringLiteral("А плита 100+100")}
            << 1;
        QTest::newRow("two boards on the front")
            << kWall << kBase + QStringList{QStringLiteral("Базальт\t50,100,200\t0.036\t100\t0\t\t1400\tм³")} << 2 << 0
            << false << 6.0
            << QStringList{QStringLiteral("Базальт 200+100"), QStringLiteral("Базальт 200+200"),
                           QStringLiteral("Базальт 100+50")}
            << QStringList{QStringLiteral("Базальт 100+100"), QStringLiteral("Минвата 50+50")} << 0;
        // Over 20 years the thin boards cost more than thicker ones: the front loses them.
        QTest::newRow("the years") << kWall
                                   << kBase +
                                          QStringList{QStringLiteral("Базальт\t50,100,200\t0.036\t100\t0\t\t1400\tм³")}
                                   << 2 << 20 << false << 12.0 << QStringList{QStringLiteral("Базальт 200+200")}
                                   << QStringList{QStringLiteral("Базальт 50"), QStringLiteral("Штукатурка 20")} << 0;
        QTest::newRow("the years, one year: as to build")
            << kWall << kBase + QStringList{QStringLiteral("Базальт\t50,100,200\t0.036\t100\t0\t\t1400\tм³")} << 2 << 1
            << false << 6.0 << QStringList{QStringLiteral("Базальт 100+50"), QStringLiteral("Базальт 200+200")}
            << QStringList{QStringLiteral("Базальт 100+100")} << 0;
        QTest::newRow("without the moisture rule: wool on the front")
            << kFrame << kFrameMaterials << 1 << 0 << false << 3.0 << QStringList{QStringLiteral("Вата 150+150")}
            << QStringList{QStringLiteral("Гипсокартон 12.5+12.5"), QStringLiteral("Плита 100")} << 0;
        // The wet wool gone, what it beat comes forward.
        QTest::newRow("the moisture rule: no wool")
            << kFrame << kFrameMaterials << 1 << 0 << true << 3.0
            << QStringList{QStringLiteral("Гипсокартон 12.5+12.5"), QStringLiteral("Плита 100")} << QStringList() << 0;
    }
    void front_equalsTheLongWay()
    {
        QFETCH(QStringList, wall);
        QFETCH(QStringList, materials);
        QFETCH(int, varied);
        QFETCH(int, years);
        QFETCH(bool, moisture);
        QFETCH(double, target);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(int, failed);
        const Catalogues catalogues = CataloguesFromLines(materials, kWorks);
        const HeatingPrices prices = Prices(years);
        const HeatingPrices *heating = years > 0 ? &prices : nullptr;
        const MoistureRule rule;
        const MoistureRule *wet = moisture ? &rule : nullptr;

        const LongWay expected = TheLongWay(wall, catalogues, varied, heating, wet);
        const InsulationFront front = FindInsulationFront(wall, catalogues, target, varied, heating, wet);

        QCOMPARE(front.failed, failed);
        QCOMPARE(expected.failed, failed);
        QCOMPARE(front.moistureFailed, expected.wet);
        QCOMPARE(front.moistureFailed > 0, moisture);
        QCOMPARE(front.overYears, heating != nullptr);
        // Every variant in the search's order, with the figures its own sheet shows.
        QCOMPARE(qsizetype(front.variants.size()), expected.variants.size());
        for (size_t i = 0; i < front.variants.size(); ++i) {
            const InsulationChoice choice = VariantChoice(front, qsizetype(i));
            const LongVariant &want = expected.variants[qsizetype(i)];
            QCOMPARE(Label(choice), want.label);
            QCOMPARE(choice.resistance, want.calc.resistance);
            QCOMPARE(choice.cost, want.calc.totalCost);
            QCOMPARE(choice.mass, want.calc.totalMass);
            QCOMPARE(choice.totalThickness, want.calc.totalThickness);
            QCOMPARE(front.variants[i].weighedCostWhole, want.weighed);
            QCOMPARE(front.variants[i].onFront, expected.front.contains(want.label));
        }
        // The front by R ascending, each point the variant's row and whether it meets the target.
        QStringList got;
        for (const FrontPoint &point : front.front) {
            got.append(Label(point.choice));
            QCOMPARE(point.meets, point.choice.resistanceValue >= target);
            QCOMPARE(point.choice.heating.has_value(), heating != nullptr);
            QVERIFY(front.variants[size_t(point.variant)].onFront);
        }
        QCOMPARE(got, expected.front);
        for (qsizetype i = 1; i < front.front.size(); ++i) {
            const FrontVariant &before = front.variants[size_t(front.front[i - 1].variant)];
            const FrontVariant &after = front.variants[size_t(front.front[i].variant)];
            QVERIFY(after.resistanceWhole > before.resistanceWhole);
            QVERIFY(after.weighedCostWhole > before.weighedCostWhole);
        }
        // The target leaves nothing out: variants below it are there, and on the front too.
        QVERIFY(std::any_of(front.front.cbegin(), front.front.cend(), [](const FrontPoint &p) { return !p.meets; }));
        for (const QString &label : std::as_const(present))
            QVERIFY2(got.contains(label), qPrintable(label + QStringLiteral(" not in ") + got.join(QLatin1Char(','))));
        QStringList all;
        for (const LongVariant &variant : expected.variants)
            all.append(variant.label);
        for (const QString &label : std::as_const(absent)) {
            QVERIFY2(all.contains(label), qPrintable(label));
            QVERIFY2(!got.contains(label), qPrintable(label));
        }
    }

    // The current wall as the search gives it, its weighed cost, and the heating figures added
    // afterwards without changing what is weighed.
    void currentWall_andHeatingAdded()
    {
        const Catalogues catalogues = CataloguesFromLines(
            kBase + QStringList{QStringLiteral("ПСБ-С 25\t50,100\t0.039\t25\t0\t\t1100\tм³")}, kWorks);
        InsulationFront front = FindInsulationFront(kWall, catalogues, 4.0, 2);
        const InsulationSearch search = SearchInsulation(kWall, catalogues, 4.0, 2);
        QCOMPARE(front.resistance, QStringLiteral("3.8156"));
        QCOMPARE(front.cost, QStringLiteral("756.00"));
        QVERIFY(!front.meets);
        QCOMPARE(front.candidates, search.candidates);
        QCOMPARE(front.currentWeighedCost(), std::optional<double>(756.0));
        QVERIFY(!front.front.first().choice.heating);
        const std::vector<FrontVariant> before = front.variants;

        const HeatingPrices prices = Prices(20);
        AddHeating(front, prices);
        QVERIFY(!front.overYears);
        QCOMPARE(front.currentWeighedCost(), std::optional<double>(756.0));
        QCOMPARE(front.heating->lifetimeCost,
                 HeatingFor(search.resistanceValue, search.costValue, prices)->lifetimeCost);
        for (const FrontPoint &point : std::as_const(front.front)) {
            QVERIFY(point.choice.heating.has_value());
            QCOMPARE(point.choice.heating->lifetimeCost,
                     HeatingFor(point.choice.resistanceValue, point.choice.costValue, prices)->lifetimeCost);
            QCOMPARE(VariantChoice(front, point.variant).heating->lifetimeCost, point.choice.heating->lifetimeCost);
        }
        QCOMPARE(front.variants.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            QCOMPARE(front.variants[i].onFront, before[i].onFront);

        // Weighed over the years: the current wall's C_N.
        const InsulationFront overYears = FindInsulationFront(kWall, catalogues, 4.0, 2, &prices);
        QCOMPARE(overYears.currentWeighedCost(), std::optional<double>(front.heating->lifetimeCostWhole / 100.0));
    }

    // The cheapest choice of each material that meets the target is as cheap as the front allows:
    // no variant of the front that meets the target is beaten by the search's first choice.
    void front_holdsTheSearchesCheapestChoice()
    {
        const Catalogues catalogues =
            CataloguesFromLines(kBase + QStringList{QStringLiteral("Базальт\t50,100,200\t0.036\t100\t0\t\t1400\tм³"),
                                                    QStringLiteral("ПСБ-С 25\t50,100\t0.039\t25\t0\t\t1100\tм³")},
                                kWorks);
        const InsulationSearch search = SearchInsulation(kWall, catalogues, 4.0, 2);
        const InsulationFront front = FindInsulationFront(kWall, catalogues, 4.0, 2);
        const auto first =
            std::find_if(front.front.cbegin(), front.front.cend(), [](const FrontPoint &point) { return point.meets; });
        QVERIFY(first != front.front.cend());
        QCOMPARE(Label(first->choice), Label(search.choices.first()));
        QCOMPARE(first->choice.costDifference, search.choices.first().costDifference);
    }

    // A layer that stays in every variant has no μ: no variant can be checked, none is kept, and
    // the layer is named instead of every variant being counted.
    void moistureRule_fixedLayerWithoutMu_noVariants()
    {
        QStringList materials = kFrameMaterials;
        materials.last() = QStringLiteral("OSB\t12\t0.13\t650\t0\t\t17500\tм³");
        const Catalogues catalogues = CataloguesFromLines(materials, {});
        const MoistureRule rule;
        const InsulationFront front = FindInsulationFront(kFrame, catalogues, 3.0, 1, nullptr, &rule);
        QCOMPARE(front.fixedLayerWithoutMu, QStringLiteral("OSB"));
        QCOMPARE(front.variants.size(), size_t(0));
        QCOMPARE(front.front.size(), 0);
        QCOMPARE(front.moistureFailed, 0);
    }
};

QTEST_GUILESS_MAIN(InsulationFrontTest)
#include "tst_insulationfront.moc"
