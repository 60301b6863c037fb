/*
 * Runs CalculateWall on wall lines and small catalogues written as text, and compares the texts,
 * values and errors that come back. Most tests are tables: a _data slot gives catalogue lines,
 * wall lines and the expected outcome, and its partner builds the catalogues, calculates and
 * compares. Cells and Row put an actual and an expected report row into the same order of six
 * texts. The expected digits pin down single-precision arithmetic and the rounding rules, so a
 * change of number type or of the order of operations shows up here. Later tests cover the
 * diagram's section, empty catalogues, malformed lines and long walls.
 */
#include "core/calc/WallCalculation.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"

#include <QTest>

#include <bit>

#include "support/TestSupport.h"
#include "support/WorkedExample.h"

using namespace wallcalc;

namespace
{

// Takes only the texts of a row, in the order Row uses; the two must change together. The numeric
// values beside the texts are compared in figureValues_areTheNumbersTheTextsShow.
QStringList Cells(const ReportRow &row)
{
    return {row.name, row.unit, row.quantity, row.unitPrice, row.cost, row.mass};
}

// Plain char literals keep the tables short. They go through fromUtf8 because names and units are
// Cyrillic, so this source has to stay UTF-8.
QStringList Row(const char *name, const char *unit, const char *quantity, const char *unitPrice, const char *cost,
                const char *mass)
{
    return {QString::fromUtf8(name),      QString::fromUtf8(unit), QString::fromUtf8(quantity),
            QString::fromUtf8(unitPrice), QString::fromUtf8(cost), QString::fromUtf8(mass)};
}

} // namespace

class WallCalculationTest : public QObject
{
    Q_OBJECT

private slots:
    void workedExample_everyCellAndTotal()
    {
        // One line of each kind: a layer priced by volume, one priced by area, one of zero
        // thickness and a work.
        const WallCalculation calc = CalculateWall({QStringLiteral("A, 300 мм"), QStringLiteral("B, 20 мм"),
                                                    QStringLiteral("C, 0 мм"), QStringLiteral("Работа: W")},
                                                   ExampleCatalogues());
        QCOMPARE(calc.rows.size(), 4);
        // 300 mm over one square metre is 0.30 m³, so the cost is 0.30 × 1200 = 360.00.
        QCOMPARE(Cells(calc.rows[0]), Row("A", "м³", "0.30", "1200.00", "360.00", "150.00"));
        // A layer priced by area shows its thickness in metres as the quantity, but its cost is
        // not multiplied by it.
        QCOMPARE(Cells(calc.rows[1]), Row("B", "м²", "0.02", "85.50", "85.50", "34.00"));
        QCOMPARE(Cells(calc.rows[2]), Row("C", "м²", "1.00", "45.00", "45.00", "1.60"));
        QCOMPARE(Cells(calc.rows[3]), Row("W", "м²", "1.00", "150.00", "150.00", "0"));
        // The sum of the four costs: 360.00 + 85.50 + 45.00 + 150.00.
        QCOMPARE(calc.totalCost, QStringLiteral("640.50"));
        QCOMPARE(calc.totalMass, QStringLiteral("185.60"));
        // Millimetres, 300 + 20 + 0; the work adds nothing. The basis equals the total thickness
        // here, but edgeCases shows it at 1 when the thicknesses sum to 0.
        QCOMPARE(calc.scaleBasis, 320);
        QCOMPARE(calc.totalThickness, qint64(320));
        // Thicknesses are in metres with four decimals, between the two surface terms. C and the
        // work add no term: 0.115 + 2.5 + 0.0230 + 0.0435 = 2.6815.
        QCOMPARE(calc.formula, QStringLiteral("R = 0.115 + 0.3000/0.1200 + 0.0200/0.8700 + 0.0435"));
        QCOMPARE(calc.result, QStringLiteral("R = 2.6815"));
        QCOMPARE(calc.resistance, QStringLiteral("2.6815"));
    }

    void edgeCases_data()
    {
        QTest::addColumn<QStringList>("materials");
        QTest::addColumn<QStringList>("works");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("lastRow");
        QTest::addColumn<QStringList>("totals"); // cost, mass, scale, formula, result

        // The tab-separated fields are name, offered thicknesses, λ, density, mass flag, given
        // mass, price and unit. A blank field still needs its tab, or the later ones shift.
        const QStringList example{QStringLiteral("A\t300\t0.12\t500\t0\t\t1200\tм³")};
        const QStringList works{QStringLiteral("W\t150"), QStringLiteral("Без цены"), QStringLiteral("Дробь\t12.5")};

        // With no layers only the surface terms are left, 0.115 + 0.0435 = 0.1585, and the scale
        // basis is 1, not 0.
        QTest::newRow("empty wall") << example << works << QStringList() << QStringList()
                                    << Texts({"0.00", "0.00", "1", "R = 0.115 + 0.0435", "R = 0.1585"});
        // "дробь" finds "Дробь", so the lookup ignores case, and the row keeps the spelling of the
        // wall line. Two works at 12.5 make 25.00.
        QTest::newRow("works only, scale 1, price unrounded into the total")
            << example << works << QStringList{QStringLiteral("Работа: Дробь"), QStringLiteral("Работа: дробь")}
            << Row("дробь", "м²", "1.00", "12.50", "12.50", "0")
            << Texts({"25.00", "0.00", "1", "R = 0.115 + 0.0435", "R = 0.1585"});
        QTest::newRow("work without a price costs 0.00")
            << example << works << QStringList{QStringLiteral("Работа: Без цены")}
            << Row("Без цены", "м²", "1.00", "0.00", "0.00", "0")
            << Texts({"0.00", "0.00", "1", "R = 0.115 + 0.0435", "R = 0.1585"});
        // Having a λ is what puts a term into the formula, even one that adds nothing. With
        // quantity 1 the price and the density pass through unmultiplied.
        QTest::newRow("thickness 0 with λ: term 0.0000, quantity 1, costs the m³ price, weighs ρ")
            << example << works << QStringList{QStringLiteral("A, 0 мм")}
            << Row("A", "м³", "1.00", "1200.00", "1200.00", "500.00")
            << Texts({"1200.00", "500.00", "1", "R = 0.115 + 0.0000/0.1200 + 0.0435", "R = 0.1585"});
        // The mass does use the thickness although the cost does not: 1700 × 0.02 = 34.00.
        QTest::newRow("m² layer of 20 mm shows 0.02 and costs its unit price")
            << QStringList{QStringLiteral("B\t20\t0.87\t1700\t0\t\t85.5\tм²")} << works
            << QStringList{QStringLiteral("B, 20 мм")} << Row("B", "м²", "0.02", "85.50", "85.50", "34.00")
            << Texts({"85.50", "34.00", "20", "R = 0.115 + 0.0200/0.8700 + 0.0435", "R = 0.1815"});
        // The density of 900 would give 450.00 at 500 mm. The flag makes the given 12.345 win,
        // shown as 12.35, and the empty λ leaves the formula without a term.
        QTest::newRow("mass flag 1 takes the given mass whatever the thickness")
            << QStringList{QStringLiteral("M\t\t\t900\t1\t12.345\t10\tм²")} << works
            << QStringList{QStringLiteral("M, 500 мм")} << Row("M", "м²", "0.50", "10.00", "10.00", "12.35")
            << Texts({"10.00", "12.35", "500", "R = 0.115 + 0.0435", "R = 0.1585"});
        QTest::newRow("mass flag other than 1 uses the density")
            << QStringList{QStringLiteral("M\t\t\t900\t2\t12\t10\tм²")} << works
            << QStringList{QStringLiteral("M, 500 мм")} << Row("M", "м²", "0.50", "10.00", "10.00", "450.00")
            << Texts({"10.00", "450.00", "500", "R = 0.115 + 0.0435", "R = 0.1585"});
        // The fraction of the density is cut off, not rounded: 450 × 0.1 = 45.00, where 451 would
        // give 45.10.
        QTest::newRow("density 450.7 counts as 450")
            << QStringList{QStringLiteral("D\t\t0.2\t450.7\t0\t\t0\tм³")} << works
            << QStringList{QStringLiteral("D, 100 мм")} << Row("D", "м³", "0.10", "0.00", "0.00", "45.00")
            << Texts({"0.00", "45.00", "100", "R = 0.115 + 0.1000/0.2000 + 0.0435", "R = 0.6585"});
        // A record may stop early: fields past its end read as empty, and empty numbers count as
        // 0.
        QTest::newRow("record of a name alone: everything empty, unit empty, no cost rule")
            << QStringList{QStringLiteral("Кирпич")} << works << QStringList{QStringLiteral("кирпич, 120 мм")}
            << Row("кирпич", "", "0.12", "0.00", "0.00", "0.00")
            << Texts({"0.00", "0.00", "120", "R = 0.115 + 0.0435", "R = 0.1585"});
        // Only м³ and м² have a cost rule. With another unit the row shows 7.50 while the total
        // stays 0.00, so the total is not always the sum of the cells.
        QTest::newRow("another unit shows the unit price and adds nothing")
            << QStringList{QStringLiteral("Сетка\t\t\t\t0\t\t7.5\tшт")} << works
            << QStringList{QStringLiteral("Сетка, 0 мм")} << Row("Сетка", "шт", "1.00", "7.50", "7.50", "0.00")
            << Texts({"0.00", "0.00", "1", "R = 0.115 + 0.0435", "R = 0.1585"});
        // The half goes up, where rounding to even would give 12. The quantity is rounded only for
        // display: the mass is 0.0125 × 100 = 1.25, not 1.00.
        QTest::newRow("thickness rounding: 12.5 mm counts 13 in the scale")
            << QStringList{QStringLiteral("P\t\t0.05\t100\t0\t\t1\tм³")} << works
            << QStringList{QStringLiteral("P, 12.5 мм")} << Row("P", "м³", "0.01", "1.00", "0.01", "1.25")
            << Texts({"0.01", "1.25", "13", "R = 0.115 + 0.0125/0.0500 + 0.0435", "R = 0.4085"});
        // A float holds only whole numbers at this size, so the unit price becomes 12345679. The
        // cost goes through hundredths, where floats are 128 apart: the nearest to 1234567891 is
        // 1234567936, hence 12345679.36. The total is twice that.
        QTest::newRow("total beyond seven digits loses its last digits")
            << QStringList{QStringLiteral("X\t\t\t\t0\t\t12345678.91\tм²")} << works
            << QStringList{QStringLiteral("X, 1 мм"), QStringLiteral("X, 1 мм")}
            << Row("X", "м²", "0.00", "12345679.00", "12345679.36", "0.00")
            << Texts({"24691358.72", "0.00", "2", "R = 0.115 + 0.0435", "R = 0.1585"});
    }
    void edgeCases()
    {
        QFETCH(QStringList, materials);
        QFETCH(QStringList, works);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, lastRow);
        QFETCH(QStringList, totals);
        const WallCalculation calc = CalculateWall(lines, CataloguesFromLines(materials, works));
        QCOMPARE(calc.rows.size(), lines.size());
        // The empty wall has no rows, and back() on an empty list is undefined.
        if (!lines.isEmpty())
            QCOMPARE(Cells(calc.rows.back()), lastRow);
        QCOMPARE(
            (QStringList{calc.totalCost, calc.totalMass, QString::number(calc.scaleBasis), calc.formula, calc.result}),
            totals);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        // The -1 in the message is the index of a name that was not found. The known layer before
        // it does not rescue the wall: one bad line fails the whole calculation.
        QTest::newRow("unknown material") << QStringList{QStringLiteral("A, 300 мм"), QStringLiteral("Z, 10 мм")}
                                          << QStringLiteral("List index out of bounds (-1)");
        // An empty name is looked up like any other and fails because these catalogues have no
        // record with an empty name; hostileLines_endInAResultOrAnError adds one and gets a
        // result.
        QTest::newRow("empty material name")
            << QStringList{QStringLiteral(", 0 мм")} << QStringLiteral("List index out of bounds (-1)");
        QTest::newRow("unknown work") << QStringList{QStringLiteral("Работа: ")}
                                      << QStringLiteral("List index out of bounds (-1)");
        QTest::newRow("no comma") << QStringList{QStringLiteral("A 300 мм")} << QStringLiteral("Range check error");
        QTest::newRow("empty line") << QStringList{QString()} << QStringLiteral("Range check error");
        // Z is unknown as well, so the message shows which check ran first. Looking the name up
        // before reading the thickness would give the index error instead.
        QTest::newRow("thickness read before the name is looked up")
            << QStringList{QStringLiteral("Z, 1x мм")} << QStringLiteral("'1x' is not a valid floating point value");
        // Numbers take a decimal point, not a comma, whatever the language of the data. The record
        // Bad is added in failures().
        QTest::newRow("bad number in the catalogue")
            << QStringList{QStringLiteral("Bad, 10 мм")} << QStringLiteral("'0,5' is not a valid floating point value");
    }
    void failures()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        Catalogues catalogues = ExampleCatalogues();
        // The bad record sits in the catalogues for every row, yet the other rows keep their own
        // messages: its λ is reported only when a wall uses it.
        catalogues.materials.append(Material::fromLine(QStringLiteral("Bad\t\t0,5")));
        try {
            CalculateWall(lines, catalogues);
            // QFAIL returns from the slot, so a calculation that ends without an error cannot
            // pass. An exception of another type is not caught here either.
            QFAIL("no error raised");
        } catch (const WallError &error) {
            QCOMPARE(error.message(), message);
        }
    }

    // Extreme figures: a figure single precision holds is written with its exact digits
    // however large; one it cannot hold stops the calculation, naming it.
    void extremeFigures_data()
    {
        QTest::addColumn<QString>("material"); // the one catalogue line of A
        QTest::addColumn<QString>("work");     // the one catalogue line of W
        QTest::addColumn<QStringList>("lines");
        // A success gives ten texts and a failure a single message, so one column can hold both
        // outcomes.
        QTest::addColumn<QStringList>("outcome"); // last row + cost, mass, formula, result; or the error

        const QString plain = QStringLiteral("A\t\t0.12\t500\t0\t\t1200\tм³");
        const QString work = QStringLiteral("W\t150");
        const QStringList layer{QStringLiteral("A, 300 мм")};
        // The name and an empty thickness list are put in front, so the fields passed in start at
        // λ.
        const auto material = [](const char *fields) { return QStringLiteral("A\t\t") + QString::fromUtf8(fields); };

        QTest::newRow("price 1e39 beyond single")
            << material("0.12\t500\t0\t\t1e39\tм³") << work << layer << Texts({"Floating point overflow (1e39)"});
        // Each price fits in single precision, whose limit is about 3.4e38, but 6e38 does not. The
        // message names the sum, so the works are added before the total is turned into
        // hundredths; the next row reaches that later step.
        QTest::newRow("two works of 3e38: the sum overflows")
            << plain << QStringLiteral("W\t3e38") << Texts({"Работа: W", "Работа: W"})
            << Texts({"Floating point overflow (3e38 + 3e38)"});
        QTest::newRow("one work of 3e38: its hundredths for the total overflow")
            << plain << QStringLiteral("W\t3e38") << Texts({"Работа: W"})
            << Texts({"Floating point overflow (3e38 * 100)"});
        QTest::newRow("thickness 1e39 beyond single")
            << plain << work << Texts({"A, 1e39 мм"}) << Texts({"Floating point overflow (1e39)"});
        // The text is beyond even a double, yet the error is the same overflow, quoting the number
        // as it was written.
        QTest::newRow("thickness beyond the double range")
            << plain << work << Texts({"A, 1e999 мм"}) << Texts({"Floating point overflow (1e999)"});
        // The first operand, 0.1585, is both surface terms together: they are in the sum before
        // the first layer is added.
        QTest::newRow("λ 1e-45: R is infinite") << material("1e-45\t500\t0\t\t1200\tм³") << work << layer
                                                << Texts({"Floating point overflow (0.1585 + 300 * 0.001 / 1e-45)"});
        // λ itself fits; writing it in the formula with four decimals needs 1e40, which does not.
        QTest::newRow("λ 1e36: its four decimals overflow") << material("1e36\t500\t0\t\t1200\tм³") << work << layer
                                                            << Texts({"Floating point overflow (1e36 * 10000)"});
        QTest::newRow("R about 1e36 holds, its four decimals do not")
            << material("1e-37\t500\t0\t\t1200\tм³") << work << Texts({"A, 100 мм"})
            << Texts({"Floating point overflow (1.00000004e36 * 10000)"});
        // The density may exceed the single range while it is read, since the error names the
        // product and not 1e300 alone. The product, 1e299, is what cannot be held.
        QTest::newRow("density 1e300 times the quantity overflows")
            << material("0\t1e300\t0\t\t1200\tм³") << work << Texts({"A, 100 мм"})
            << Texts({"Floating point overflow (1e300 * 0.1)"});
        // The mass is about 1e18 and its hundredths about 1e20, above the 64-bit limit of 1.8e19.
        // The nearest float to 1e20 is 100000002004087734272, which gives the digits expected
        // here, so the text cannot be made through a 64-bit integer.
        QTest::newRow("density 1e19 beyond 64 bits, mass written exactly")
            << material("0.12\t1e19\t0\t\t1200\tм³") << work << Texts({"A, 100 мм"})
            << Texts({"A", "м³", "0.10", "1200.00", "120.00", "1000000020040877342.72", "120.00",
                      "1000000020040877342.72", "R = 0.115 + 0.1000/0.1200 + 0.0435", "R = 0.9918"});
        // A λ of 0 leaves the layer out of the formula instead of dividing by it, so R stays at
        // the surface terms however thick the layer is.
        QTest::newRow("thickness 1e19, quantity written exactly")
            << material("0\t500\t0\t\t1200\tм³") << work << Texts({"A, 1e19 мм"})
            << Texts({"A", "м³", "10000000530262261.76", "1200.00", "12000000240490528112.64", "5000000100204386713.60",
                      "12000000240490528112.64", "5000000100204386713.60", "R = 0.115 + 0.0435", "R = 0.1585"});
        // The outcome of a layer of 0 mm, shared by the two rows below: a figure too small to hold
        // becomes 0 without an error, unlike one too large.
        const QStringList zeroLayer{Texts({"A", "м³", "1.00", "1200.00", "1200.00", "500.00", "1200.00", "500.00",
                                           "R = 0.115 + 0.0000/0.1200 + 0.0435", "R = 0.1585"})};
        QTest::newRow("thickness 1e-400 below the double range reads as 0")
            << plain << work << Texts({"A, 1e-400 мм"}) << zeroLayer;
        QTest::newRow("thickness 0. with 2,999 zeros and 1 reads as 0")
            << plain << work
            << QStringList{QStringLiteral("A, 0.") + QString(2999, QLatin1Char('0')) + QStringLiteral("1 мм")}
            << zeroLayer;
        // This is the largest finite float written out in full. Its hundredths would overflow, but
        // a unit without a cost rule shows the price as it stands and adds nothing to the total.
        QTest::newRow("largest single price, no cost rule: every digit")
            << material("0\t0\t0\t\t340282346638528859811704183484516925440\tшт") << work << Texts({"A, 0 мм"})
            << Texts({"A", "шт", "1.00", "340282346638528859811704183484516925440.00",
                      "340282346638528859811704183484516925440.00", "0.00", "0.00", "0.00", "R = 0.115 + 0.0435",
                      "R = 0.1585"});
        // The largest float is about 3.4028235e38; this text lies far enough past it to round to
        // infinity.
        QTest::newRow("price just beyond the single range")
            << material("0\t0\t0\t\t3.4028236e38\tшт") << work << Texts({"A, 0 мм"})
            << Texts({"Floating point overflow (3.4028236e38)"});
        // The unit price is the float itself, while the cost is made from hundredths rounded to a
        // float again, so the two texts part after the eighth digit.
        QTest::newRow("m² price 3.4e36 just inside: cost and total written exactly")
            << material("0\t0\t0\t\t3.4e36\tм²") << work << Texts({"A, 0 мм"})
            << Texts({"A", "м²", "1.00", "3399999901438340239948148078125514752.00",
                      "3399999952144364249077324137993642967.04", "0.00", "3399999952144364249077324137993642967.04",
                      "0.00", "R = 0.115 + 0.0435", "R = 0.1585"});
        // 3.5e36 × 100 = 3.5e38 is above the single limit of about 3.4028e38, where 3.4e38 in the
        // row above still fits.
        QTest::newRow("m² price 3.5e36: its hundredths just outside")
            << material("0\t0\t0\t\t3.5e36\tм²") << work << Texts({"A, 0 мм"})
            << Texts({"Floating point overflow (3.5e36 * 100)"});
    }
    void extremeFigures()
    {
        QFETCH(QString, material);
        QFETCH(QString, work);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, outcome);
        // Filled by either path, so an unexpected error appears in the comparison as its message
        // beside the expected cells.
        QStringList actual;
        try {
            const WallCalculation calc = CalculateWall(lines, CataloguesFromLines({material}, {work}));
            actual = Cells(calc.rows.back()) + QStringList{calc.totalCost, calc.totalMass, calc.formula, calc.result};
        } catch (const WallError &error) {
            actual = QStringList{error.message()};
        }
        QCOMPARE(actual, outcome);
    }

    // Every figure's value is the number its text shows, bit for bit, whatever the rounding
    // that made the text: half-way cases of both rules, zeros from negative and tiny figures,
    // and figures beyond the digits a float holds.
    void figureValues_areTheNumbersTheTextsShow_data()
    {
        QTest::addColumn<QString>("material"); // the one catalogue line of A
        QTest::addColumn<QString>("work");     // the one catalogue line of W
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("texts"); // last row's quantity, unit price, cost, mass; total cost, mass, R
        // In the same order as texts: four figures of the last row, then total cost, total mass
        // and R.
        QTest::addColumn<QList<double>>("values");

        const QString plain = QStringLiteral("A\t\t0.12\t500\t0\t\t1200\tм³");
        const QString work = QStringLiteral("W\t150");
        const auto material = [](const char *fields) { return QStringLiteral("A\t\t") + QString::fromUtf8(fields); };

        // The cost comes from the unrounded quantity: 0.005 × 1200 = 6.00, where the shown 0.01
        // would give 12.00.
        QTest::newRow("5 mm: the quantity's half hundredth rounds up to 0.01")
            << plain << work << Texts({"A, 5 мм"})
            << Texts({"0.01", "1200.00", "6.00", "2.50", "6.00", "2.50", "0.2002"})
            << QList<double>{0.01, 1200, 6, 2.5, 6, 2.5, 0.2002};
        // 0.125 is exact in binary, so this is a true half and shows the rounding rule, not a
        // representation error.
        QTest::newRow("price 0.125: the cell rounds the half away from zero, the total up")
            << plain << QStringLiteral("W\t0.125") << Texts({"Работа: W"})
            << Texts({"1.00", "0.13", "0.13", "0", "0.13", "0.00", "0.1585"})
            << QList<double>{1, 0.13, 0.13, 0, 0.13, 0, 0.1585};
        // The two rules part only on negative halves. The cell goes away from zero, -12.5 to -13
        // hundredths; the total goes up, -12.5 to -12. One shared rounding function would break
        // one of the two texts.
        QTest::newRow("price -0.125: the cell -0.13, the total half up to -0.12")
            << plain << QStringLiteral("W\t-0.125") << Texts({"Работа: W"})
            << Texts({"1.00", "-0.13", "-0.13", "0", "-0.12", "0.00", "0.1585"})
            << QList<double>{1, -0.13, -0.13, 0, -0.12, 0, 0.1585};
        // The value must be positive zero: a result of -0 would equal 0 under == but fails the
        // comparison of bits.
        QTest::newRow("price -0.001 shows 0.00 and is +0")
            << plain << QStringLiteral("W\t-0.001") << Texts({"Работа: W"})
            << Texts({"1.00", "0.00", "0.00", "0", "0.00", "0.00", "0.1585"})
            << QList<double>{1, 0, 0, 0, 0, 0, 0.1585};
        QTest::newRow("tiny price and given mass show 0.00")
            << material("0\t0\t1\t1e-45\t1e-30\tм²") << work << Texts({"A, 0 мм"})
            << Texts({"1.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.1585"})
            << QList<double>{1, 0, 0, 0, 0, 0, 0.1585};
        QTest::newRow("largest single price, no cost rule: every digit")
            << material("0\t0\t0\t\t340282346638528859811704183484516925440\tшт") << work << Texts({"A, 0 мм"})
            << Texts({"1.00", "340282346638528859811704183484516925440.00",
                      "340282346638528859811704183484516925440.00", "0.00", "0.00", "0.00", "0.1585"})
            << QList<double>{1, 3.4028234663852886e38, 3.4028234663852886e38, 0, 0, 0, 0.1585};
        // Doubles near 1e18 are 128 apart, so the value cannot hold all the digits of the text; it
        // has to be the double nearest to them.
        QTest::newRow("mass beyond 64 bits, written exactly")
            << material("0.12\t1e19\t0\t\t1200\tм³") << work << Texts({"A, 100 мм"})
            << Texts({"0.10", "1200.00", "120.00", "1000000020040877342.72", "120.00", "1000000020040877342.72",
                      "0.9918"})
            << QList<double>{0.1, 1200, 120, 1000000020040877342.72, 120, 1000000020040877342.72, 0.9918};
        QTest::newRow("totals beyond seven digits lose their last digits")
            << material("\t\t0\t\t12345678.91\tм²") << work << Texts({"A, 1 мм", "A, 1 мм"})
            << Texts({"0.00", "12345679.00", "12345679.36", "0.00", "24691358.72", "0.00", "0.1585"})
            << QList<double>{0, 12345679, 12345679.36, 0, 24691358.72, 0, 0.1585};
    }
    void figureValues_areTheNumbersTheTextsShow()
    {
        QFETCH(QString, material);
        QFETCH(QString, work);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, texts);
        QFETCH(QList<double>, values);
        const WallCalculation calc = CalculateWall(lines, CataloguesFromLines({material}, {work}));
        // Comparing the bits tells -0 from +0 and allows no tolerance, which a fuzzy comparison of
        // doubles would.
        const auto bits = [](double value) { return std::bit_cast<quint64>(value); };
        // Reads the shown text back and requires the very same double, so a value taken before
        // rounding fails: 0.005 beside the text 0.01, for example.
        const auto check = [&](const QString &text, double value) {
            QVERIFY2(bits(value) == bits(ParseNumber(text)),
                     qPrintable(text + QLatin1String(" as ") + NumberText(value)));
        };
        // All rows are checked against their own texts here; only the last one is compared with
        // the table afterwards.
        for (const ReportRow &row : calc.rows) {
            check(row.quantity, row.quantityValue);
            check(row.unitPrice, row.unitPriceValue);
            check(row.cost, row.costValue);
            check(row.mass, row.massValue);
        }
        const ReportRow &last = calc.rows.back();
        QCOMPARE((QStringList{last.quantity, last.unitPrice, last.cost, last.mass, calc.totalCost, calc.totalMass,
                              calc.resistance}),
                 texts);
        // This order has to match both texts and values, since the loop pairs the three lists by
        // index.
        const QList<double> shown{last.quantityValue,  last.unitPriceValue, last.costValue,      last.massValue,
                                  calc.totalCostValue, calc.totalMassValue, calc.resistanceValue};
        for (qsizetype i = 0; i < shown.size(); ++i) {
            check(texts.at(i), shown.at(i));
            // The first check ties the value to its text through ParseNumber; this one compares it
            // with a literal read by the compiler, so an error in ParseNumber cannot hide itself.
            QVERIFY2(bits(shown.at(i)) == bits(values.at(i)),
                     qPrintable(texts.at(i) + QLatin1String(" as ") + NumberText(shown.at(i))));
        }
    }

    // The diagram's layers come with the calculation, read as the lines alone would give them.
    void section_theMaterialLayersAsTheLinesGiveThem()
    {
        // " A " and "b" are still found in the catalogue, so the lookup ignores outer spaces and
        // case.
        const QStringList lines = Texts({" A , 300 мм", "Работа: W", "b, 20.5 мм", "C, 0 мм"});
        const WallCalculation calc = CalculateWall(lines, ExampleCatalogues());
        // The work counts among the lines but gives no layer, hence 4 lines and 3 layers.
        QCOMPARE(calc.section.lineCount, 4);
        QCOMPARE(calc.section.layers.size(), 3);
        // The label keeps the spaces of the wall line; it is not replaced by the catalogue's name.
        QCOMPARE(calc.section.layers.at(0).label, QStringLiteral(" A "));
        QCOMPARE(calc.section.layers.at(1).thickness, 20.5);
        QCOMPARE(calc.section.layers.at(2).label, QStringLiteral("C"));
        QVERIFY(calc.section == ReadWallSection(lines));
    }

    void noCatalogueLoaded_failsAsAnUnknownName()
    {
        QVERIFY_THROWS_EXCEPTION(ListIndexError, CalculateWall({QStringLiteral("A, 300 мм")}, Catalogues{}));
        // With no lines nothing is looked up, so empty catalogues are no error for an empty wall.
        QCOMPARE(CalculateWall({}, Catalogues{}).result, QStringLiteral("R = 0.1585"));
    }

    // Whatever a wall file holds, the calculation ends with a result or one of its errors.
    void hostileLines_endInAResultOrAnError()
    {
        // Z combines a tiny λ with huge figures, and the record made of tabs alone has an empty
        // name, which gives ", мм" something to find.
        const Catalogues catalogues = CataloguesFromLines({QStringLiteral("A\t300\t0.12\t500\t0\t\t1200\tм³"),
                                                           QStringLiteral("Z\t\t1e-45\t1e300\t1\t1e38\t1e38\tм³"),
                                                           QStringLiteral("\t\t\t\t\t\t\t\t\t\t\t\t")},
                                                          {QStringLiteral("W\t-5")});
        const QStringList hostile{QString(100000, QLatin1Char('x')) + QStringLiteral(", 5 мм"),
                                  QString(5000, QLatin1Char(',')),
                                  QStringLiteral("A, 1e38 мм"),
                                  QStringLiteral("A, 1e39 мм"),
                                  QStringLiteral("A, -300 мм"),
                                  QStringLiteral("Z, 1e30 мм"),
                                  QStringLiteral(", мм"),
                                  QStringLiteral("Работа: W"),
                                  QStringLiteral("A, ") + QString(50000, QLatin1Char('9')) + QStringLiteral(" мм"),
                                  QStringLiteral("A, \u0000 мм")};
        // Without the count the test would also pass if all the lines failed.
        int calculated = 0;
        for (const QString &line : hostile) {
            try {
                // The line is given twice so that a second row is added to the running totals as
                // well.
                const WallCalculation calc = CalculateWall({line, line}, catalogues);
                QCOMPARE(calc.rows.size(), 2);
                QVERIFY(!calc.result.isEmpty());
                ++calculated;
            } catch (const WallError &) {
            }
        }
        // Errors: the two unknown names, and the overflows of 1e38 (its thickness term),
        // 1e39, Z's R and the thickness beyond any double; ", мм" finds the catalogue's
        // empty-named line.
        QCOMPARE(calculated, 4);
        // Negative figures are not refused: -0.3 × 1200 = -360.00, and a work priced at -5 lowers
        // the total in the same way.
        QCOMPARE(CalculateWall({QStringLiteral("A, -300 мм")}, catalogues).totalCost, QStringLiteral("-360.00"));
        QCOMPARE(CalculateWall({QStringLiteral("Работа: W")}, catalogues).totalCost, QStringLiteral("-5.00"));
    }

    void manyLines_everyRowInOrder()
    {
        QStringList lines;
        // Even indexes are layers and odd ones works, 2500 of each, so the last row, 4999, is a
        // work.
        for (int i = 0; i < 5000; ++i)
            lines << (i % 2 ? QStringLiteral("Работа: W") : QStringLiteral("A, 300 мм"));
        const WallCalculation calc = CalculateWall(lines, ExampleCatalogues());
        QCOMPARE(calc.rows.size(), 5000);
        QCOMPARE(calc.rows[4999].name, QStringLiteral("W"));
        QCOMPARE(calc.scaleBasis, 2500 * 300);
        // 2500 × 360 + 2500 × 150 = 1275000. The partial sums are whole numbers below 2^24, which
        // a float holds exactly, so no rounding builds up over the 5000 lines.
        QCOMPARE(calc.totalCost, QStringLiteral("1275000.00"));
    }
};

// The calculation needs no window, so the guiless main is enough. The .moc include has to follow
// the class, as its generated code refers to the full definition.
QTEST_GUILESS_MAIN(WallCalculationTest)
#include "tst_wallcalculation.moc"
