/*
 * Checks the cost chart of insulation variants by its pixels and by the figures behind them. A
 * test finds the front for a small wall, lays the chart out, draws it at the same size, and then
 * looks for colours at the places the layout gives. Layout and picture are separate calls, so they
 * agree only if both get the same front and size. Pointing at marks and the text of a variant are
 * tested on the same front. The texts depend on the installed language, which the tests share as
 * global state.
 */
#include "core/calc/InsulationFront.h"
#include "core/lang/Language.h"
#include "core/report/CostChart.h"

#include <QTest>

#include <cmath>

using namespace wallcalc;

namespace
{

const QStringList kWall{QStringLiteral("Штукатурка, 20 мм"), QStringLiteral("Газобетон, 300 мм"),
                        QStringLiteral("Минвата, 50 мм"), QStringLiteral("Работа: Кладка"),
                        QStringLiteral("Штукатурка, 20 мм")};

// Fields are separated by tabs, among them the name, the thicknesses in mm, the conductivity, the
// density, the price and its unit. A price per м³ is multiplied by the thickness, so 300 mm of
// aerated concrete cost 1200 · 0.3 = 360 per м², while the plaster's 85.5 per м² is taken as it
// is. Several thicknesses after one name give several variants, and two of them can be combined,
// as in 100+50.
Catalogues Fixture()
{
    return CataloguesFromLines({QStringLiteral("Штукатурка\t20\t0.87\t1700\t0\t\t85.5\tм²"),
                                QStringLiteral("Газобетон\t300\t0.12\t500\t0\t\t1200\tм³"),
                                QStringLiteral("Минвата\t50\t0.045\t35\t0\t\t1500\tм³"),
                                QStringLiteral("ПСБ-С 25\t50,100\t0.039\t25\t0\t\t1100\tм³"),
                                QStringLiteral("Базальт\t50,100,200\t0.036\t100\t0\t\t1400\tм³")},
                               {QStringLiteral("Кладка\t150")});
}

const QSize kSize(900, 500);

// The mask drops the alpha byte, so only red, green and blue have to match. The match is exact: a
// pixel blended at the edge of a smoothed line does not count.
bool Is(const QImage &picture, QPoint at, ColorValue color)
{
    return (picture.pixel(at) & 0xFFFFFF) == (RgbFromValue(color) & 0xFFFFFF);
}

// Whether `color` is within `reach` pixels of `at`.
bool Near(const QImage &picture, QPoint at, ColorValue color, int reach)
{
    // The search covers a square, not a circle: reach 1 looks at 9 pixels and reach 2 at 25. This
    // absorbs rounding and blended edges where the exact pixel is not known.
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (Is(picture, at + QPoint(dx, dy), color))
                return true;
        }
    }
    return false;
}

// Both `top` and `bottom` are counted, so an unbroken line gives bottom - top + 1.
int CountInColumn(const QImage &picture, int x, int top, int bottom, ColorValue color)
{
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        count += Is(picture, QPoint(x, y), color);
    return count;
}

int Count(const QImage &picture, ColorValue color)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += Is(picture, QPoint(x, y), color);
    }
    return count;
}

// The cost is the weighed one, the figure the chart sets on its upright axis, so a test finds a
// mark without repeating the scaling.
QPoint At(const CostChartLayout &layout, const FrontVariant &variant)
{
    return layout.position(variant.resistance(), variant.weighedCost());
}

// A step of 1, 2 or 5 times a power of ten, and a value a whole number of steps.
bool RoundStep(double step)
{
    // The power of ten is the largest not above the step: 0.5 gives 0.1 and a factor of 5, 200
    // gives 100 and a factor of 2. The small addition matters for exact powers: should the
    // logarithm of 1000 come out just under 3, the floor would be 2 and the factor 10, which is
    // refused. The step must be above zero.
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double factor = step / power;
    return std::abs(factor - 1) < 1e-9 || std::abs(factor - 2) < 1e-9 || std::abs(factor - 5) < 1e-9;
}

// The quotient is compared with a tolerance because decimal steps are not exact in binary: 0.3 /
// 0.1 comes out just below 3.
bool OnStep(double value, double step)
{
    const double steps = value / step;
    return std::abs(steps - std::round(steps)) < 1e-9;
}

} // namespace

// The Russian installed at the start stays in force for the whole run, so a test that installs
// another language must put Russian back.
class CostChartTest : public QObject
{
    Q_OBJECT

private slots:
    // Russian too: its plural forms come from a translation of its own.
    void initTestCase() { InstallLanguage(Language::Russian); }

    // The axes run from a round number to a round number, and a figure lands where its share of
    // the axis puts it.
    void layout_roundAxes_positionsProportional()
    {
        const InsulationFront front = FindInsulationFront(kWall, Fixture(), 4.0, 2);
        const CostChartLayout layout = LayOutCostChart(front, kSize);
        QVERIFY(layout.drawn());
        // The plot must leave a margin on all four sides of the picture.
        QVERIFY(layout.left > 0 && layout.right < kSize.width() && layout.top > 0 && layout.bottom < kSize.height());
        QVERIFY(RoundStep(layout.resistanceStep));
        QVERIFY(RoundStep(layout.costStep));
        QVERIFY(OnStep(layout.resistanceFrom, layout.resistanceStep));
        QVERIFY(OnStep(layout.resistanceTo, layout.resistanceStep));
        QVERIFY(OnStep(layout.costFrom, layout.costStep));
        QVERIFY(OnStep(layout.costTo, layout.costStep));
        // The extremes are found on the whole-number form of R, so the order does not hang on
        // floating-point rounding.
        const auto [lowR, highR] = std::minmax_element(
            front.variants.cbegin(), front.variants.cend(),
            [](const FrontVariant &a, const FrontVariant &b) { return a.resistanceWhole < b.resistanceWhole; });
        // Strict on both sides: no variant may lie on the edge of the plot.
        QVERIFY(layout.resistanceFrom < lowR->resistance() && highR->resistance() < layout.resistanceTo);
        // Pixel rows grow downwards, so the lowest cost belongs to `bottom` and the highest to
        // `top`.
        QCOMPARE(layout.position(layout.resistanceFrom, layout.costFrom), QPoint(layout.left, layout.bottom));
        QCOMPARE(layout.position(layout.resistanceTo, layout.costTo), QPoint(layout.right, layout.top));
        // A point three quarters along R and one quarter up the cost. The two shares differ, so
        // mixed-up axes or a cost axis upside down would fail. With left 100 and right 900, say,
        // the column is (100 + 2700) / 4 = 700.
        const double r = (layout.resistanceFrom + 3 * layout.resistanceTo) / 4;
        const double cost = (3 * layout.costFrom + layout.costTo) / 4;
        QCOMPARE(layout.position(r, cost), QPoint(int(std::lround((layout.left + 3.0 * layout.right) / 4)),
                                                  int(std::lround((3.0 * layout.bottom + layout.top) / 4))));
    }

    // The target's upright line stands on the pixel column of its R, two pixels wide, from the
    // plot's top to its bottom; only the front's line and marks may cross it.
    void targetLine_atItsColumn_data()
    {
        QTest::addColumn<double>("target");
        QTest::newRow("4.0") << 4.0;
        QTest::newRow("6.5") << 6.5;
        QTest::newRow("3.3") << 3.3;
    }
    void targetLine_atItsColumn()
    {
        QFETCH(double, target);
        const InsulationFront front = FindInsulationFront(kWall, Fixture(), target, 2);
        const QImage picture = CostChartPicture(front, kSize);
        QCOMPARE(picture.size(), kSize);
        const CostChartLayout layout = LayOutCostChart(front, kSize);
        // The column depends on R alone; the cost is passed because a position needs both. The
        // share below works the column out again without position().
        const int x = layout.position(target, layout.costFrom).x();
        const double share = (target - layout.resistanceFrom) / (layout.resistanceTo - layout.resistanceFrom);
        QCOMPARE(x, int(std::lround(layout.left + share * (layout.right - layout.left))));
        // One more than the difference, as the top and bottom rows both belong to the line.
        const int rows = layout.bottom - layout.top + 1;
        for (const int column : {x - 1, x})
            QVERIFY2(CountInColumn(picture, column, layout.top, layout.bottom, kTargetLineColor) >= rows - 12,
                     qPrintable(QString::number(column)));
        // The columns on either side hold none of the exact colour, which fixes the width at two
        // pixels and the place at x - 1 and x.
        for (const int column : {x - 2, x + 1})
            QCOMPARE(CountInColumn(picture, column, layout.top, layout.bottom, kTargetLineColor), 0);
    }

    // The front's points, each a disc at its place, from the lowest R to the highest, the cost
    // rising with R, joined by a line; every other variant a grey point of its own.
    void frontPoints_inROrder_joined_otherVariantsGrey()
    {
        const InsulationFront front = FindInsulationFront(kWall, Fixture(), 4.0, 2);
        // Five points give at least four neighbouring pairs for the checks of order and joining
        // below.
        QVERIFY(front.front.size() >= 5);
        const QImage picture = CostChartPicture(front, kSize);
        const CostChartLayout layout = LayOutCostChart(front, kSize);
        QPoint previous;
        for (qsizetype i = 0; i < front.front.size(); ++i) {
            // A front point holds the index of its variant, not a copy, so the place comes from
            // the list of variants.
            const QPoint at = At(layout, front.variants[size_t(front.front[i].variant)]);
            // The centre and four pixels two away must be full colour: the mark is a solid disc,
            // not a ring or a single dot.
            for (const QPoint offset : {QPoint(0, 0), QPoint(-2, 0), QPoint(2, 0), QPoint(0, -2), QPoint(0, 2)})
                QVERIFY2(Is(picture, at + offset, kFrontColor), qPrintable(front.front[i].choice.material));
            if (i > 0) {
                // Further right is a higher R, and a smaller y is a higher cost, because rows are
                // counted from the top.
                QVERIFY(at.x() > previous.x());
                QVERIFY(at.y() < previous.y());
                // Halfway between two discs lies the joining line. The midpoint is rounded to a
                // whole pixel, hence the reach of 1.
                QVERIFY(Near(picture, (at + previous) / 2, kFrontColor, 1));
            }
            previous = at;
        }
        // Every other variant is a grey point, unless the front's line or marks, the target's line or
        // the current wall's cross lie over it.
        int grey = 0;
        for (const FrontVariant &variant : front.variants) {
            const QPoint at = At(layout, variant);
            // A variant on the front must show its disc, not the grey point beneath or beside it.
            if (variant.onFront) {
                QVERIFY(!Is(picture, at, kVariantPointColor));
                continue;
            }
            if (Is(picture, at, kVariantPointColor))
                ++grey;
            else
                QVERIFY(Near(picture, at, kFrontColor, 2) || Near(picture, at, kTargetLineColor, 2) ||
                        Near(picture, at, kCurrentWallColor, 2));
        }
        // Without this count the loop would also pass with each grey point hidden under something
        // else.
        QVERIFY(grey >= 3);
    }

    // The current wall: a red cross centred on its R and cost; over the years on its C_N.
    void currentWall_crossAtItsPlace_data()
    {
        QTest::addColumn<int>("years");
        QTest::newRow("the cost to build") << 0;
        QTest::newRow("the cost with 30 years of heating") << 30;
    }
    void currentWall_crossAtItsPlace()
    {
        QFETCH(int, years);
        HeatingPrices prices;
        // A figure is a whole number and its count of decimals: {264, 2} is 2.64 and {3500, 0} is
        // 3500.
        prices.degreeDays = {3500, 0};
        prices.energyPrice = {264, 2};
        prices.years = years;
        // Zero years means no prices are passed, and the weighed cost is then the cost to build.
        // `front.heating` is read below only when prices were given.
        const InsulationFront front = FindInsulationFront(kWall, Fixture(), 4.0, 2, years > 0 ? &prices : nullptr);
        const QImage picture = CostChartPicture(front, kSize);
        const CostChartLayout layout = LayOutCostChart(front, kSize);
        // The lifetime cost is kept in hundredths, so it is divided by 100 to compare with the
        // axis.
        const double cost = years > 0 ? front.heating->lifetimeCostWhole / 100.0 : front.costValue;
        QCOMPARE(front.currentWeighedCost(), std::optional<double>(cost));
        const QPoint at = layout.position(front.resistanceValue, cost);
        QVERIFY(Is(picture, at, kCurrentWallColor));
        for (const QPoint arm : {QPoint(-4, -4), QPoint(4, 4), QPoint(-4, 4), QPoint(4, -4)})
            QVERIFY(Near(picture, at + arm, kCurrentWallColor, 1));
        // Straight below and to the right of the centre there must be no red, which tells a
        // slanting cross from an upright one or from a filled mark.
        QVERIFY(!Near(picture, at + QPoint(0, 5), kCurrentWallColor, 1));
        QVERIFY(!Near(picture, at + QPoint(5, 0), kCurrentWallColor, 1));
    }

    // Pointing at a mark finds its variant, a front point before the grey ones around it;
    // pointing at nothing finds nothing.
    void variantAt_findsTheMarkUnderThePointer()
    {
        const InsulationFront front = FindInsulationFront(kWall, Fixture(), 4.0, 2);
        const CostChartLayout layout = LayOutCostChart(front, kSize);
        for (const FrontPoint &point : front.front) {
            const QPoint at = At(layout, front.variants[size_t(point.variant)]);
            QCOMPARE(CostChartVariantAt(front, layout, at), std::optional<qsizetype>(point.variant));
            // Three pixels off both ways, about 4.2 from the centre, still counts as pointing at
            // the mark, and a grey neighbour must not win.
            QCOMPARE(CostChartVariantAt(front, layout, at + QPoint(3, -3)), std::optional<qsizetype>(point.variant));
        }
        // The dearest variant stands alone at the top.
        const auto dearest =
            std::max_element(front.variants.cbegin(), front.variants.cend(),
                             [](const auto &a, const auto &b) { return a.weighedCostWhole < b.weighedCostWhole; });
        // The distance from the start of the list is the index that CostChartVariantAt returns.
        const qsizetype index = dearest - front.variants.cbegin();
        // Were the dearest variant on the front, the next check would repeat the loop above and
        // say nothing about grey points.
        QVERIFY(!dearest->onFront);
        QCOMPARE(CostChartVariantAt(front, layout, At(layout, *dearest) + QPoint(1, 1)),
                 std::optional<qsizetype>(index));
        QCOMPARE(CostChartVariantAt(front, layout, QPoint(layout.right - 2, layout.top + 2)), std::nullopt);
        QCOMPARE(CostChartVariantAt(front, layout, QPoint(-100, -100)), std::nullopt);
        // No prices were passed, so the text ends after the cost and has no line about heating.
        QCOMPARE(CostChartVariantText(front, index),
                 VariantChoice(front, index).material + QStringLiteral(", ") + VariantChoice(front, index).thickness +
                     QStringLiteral(" мм\nR = ") + VariantChoice(front, index).resistance +
                     QStringLiteral(" м²·К/Вт, стоимость ") + VariantChoice(front, index).cost +
                     QStringLiteral(" грн/м²"));
    }

    void variantText_exact_data()
    {
        QTest::addColumn<int>("language");
        // The 846.00 is the work 150, two plasters at 85.5, the aerated concrete 360 and the
        // insulation 1100 · 0.15 = 165. The yearly cost is rounded before it is multiplied: 21 ·
        // 37.61 = 789.81 gives 1635.81, where the unrounded 37.6149 would give 1635.91. 21 years
        // also tests the plural forms, since the number takes the singular word in both languages.
        QTest::addColumn<QString>("text");
        // R = 2.7046 + 0.15 / 0.039; Q = 0.024 · 3500 / 6.5506 = 12.8233 kWh, C_h = Q · 2.64 / 0.9 =
        // 37.6149, 37.61 a year; C_21 = 846.00 + 21 · 37.61.
        QTest::newRow("Russian") << int(Language::Russian)
                                 << QStringLiteral("ПСБ-С 25, 100+50 мм\nR = 6.5506 м²·К/Вт, стоимость 846.00 грн/м²\n"
                                                   "с отоплением за 21 год: 1635.81 грн/м²");
        QTest::newRow("Ukrainian") << int(Language::Ukrainian)
                                   << QStringLiteral("ПСБ-С 25, 100+50 мм\nR = 6.5506 м²·К/Вт, вартість 846.00 грн/м²\n"
                                                     "з опаленням за 21 рік: 1635.81 грн/м²");
    }
    void variantText_exact()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        HeatingPrices prices;
        prices.degreeDays = {3500, 0};
        prices.energyPrice = {264, 2};
        prices.years = 21;
        const InsulationFront front = FindInsulationFront(kWall, Fixture(), 4.0, 2, &prices);
        // Looks for the variant of two different thicknesses, 100+50; equal pairs such as 50+50
        // are passed over. If none is found, the -1 stops the test before it is used as an index.
        qsizetype pair = -1;
        for (size_t i = 0; i < front.variants.size(); ++i) {
            if (front.candidateMaterials[front.variants[i].candidate].material == QStringLiteral("ПСБ-С 25") &&
                front.variants[i].second >= 0 && front.variants[i].first != front.variants[i].second)
                pair = qsizetype(i);
        }
        QVERIFY(pair >= 0);
        InstallLanguage(Language(language));
        const QString got = CostChartVariantText(front, pair);
        // Russian is put back before the comparison, because a failing QCOMPARE leaves the
        // function at once and later tests would run in the wrong language.
        InstallLanguage(Language::Russian);
        QCOMPARE(got, text);
    }

    // Nothing to show: the axes, the target and the current wall, and no front.
    void noVariants_axesTargetAndCurrentWall()
    {
        const Catalogues catalogues = CataloguesFromLines({QStringLiteral("Кирпич\t250\t0\t1800\t0\t\t4200\tм³")}, {});
        const QStringList wall{QStringLiteral("Кирпич, 250 мм")};
        const InsulationFront front = FindInsulationFront(wall, catalogues, 4.0, 0);
        QCOMPARE(front.variants.size(), size_t(0));
        const QImage picture = CostChartPicture(front, kSize);
        const CostChartLayout layout = LayOutCostChart(front, kSize);
        QVERIFY(layout.drawn());
        QVERIFY(Is(picture, layout.position(front.resistanceValue, front.costValue), kCurrentWallColor));
        const int x = layout.position(4.0, layout.costFrom).x();
        QVERIFY(CountInColumn(picture, x, layout.top, layout.bottom, kTargetLineColor) > 0);
        // The legend's sample is the only blue.
        const int blue = Count(picture, kFrontColor);
        // A joined front would add far more than 80 blue pixels to the legend's sample.
        QVERIFY(blue > 0 && blue < 80);
    }

    // When the layout reports that nothing can be drawn, the picture still has its full size, with
    // all 2400 pixels white.
    void tooSmall_drawsOnlyWhite()
    {
        const InsulationFront front = FindInsulationFront(kWall, Fixture(), 4.0, 2);
        const QImage picture = CostChartPicture(front, QSize(60, 40));
        QVERIFY(!LayOutCostChart(front, QSize(60, 40)).drawn());
        QCOMPARE(Count(picture, 0xFFFFFF), 60 * 40);
    }
};

// Text drawn on a QImage needs a GUI application for its fonts, so the guiless main would not do
// here.
QTEST_MAIN(CostChartTest)
#include "tst_costchart.moc"
