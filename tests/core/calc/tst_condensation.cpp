/*
 * Checks the moisture calculation of a wall: saturation pressure and dew point, then temperature,
 * vapour pressure and condensation at each interface, the verdict and its texts. Cases go in by
 * two ways: bare figures pass through MakeLayers to CheckMoisture, while wall lines and a small
 * catalogue go to CheckWallMoisture, and one test compares the two. Computed figures are compared
 * within a small tolerance, copied ones exactly. The tests share constants but no changing state,
 * so they do not depend on their order.
 */
#include "core/calc/Condensation.h"
#include "core/model/Errors.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace wallcalc;

namespace
{

// One layer as the rows write it. The braces fill the members in order, thickness, λ, μ, so
// changing the order here would silently change the meaning of every row.
struct LayerFigures final {
    double metres = 0;
    double lambda = 0;
    double mu = 0;
};
using Layers = QList<LayerFigures>;

// The expected figures of one interface: Z, θ, p and the condensation rate g (0: none).
struct Face final {
    // Z adds up thickness / μ from the inside, so the first face has 0: 0.0125 / 0.075 = 0.1667
    // after the first layer of the one-plane wall, and 0.1 / 0.3 more makes 0.5 after the second.
    double z = 0;
    double temperature = 0;
    double pressure = 0;
    // In milligrams per m² and hour, judging by the masses in the rows, which are kilograms:
    // 1381.7057 over 2160 hours is 2.9845 kg.
    double flow = 0;
};
using Faces = QList<Face>;

// Builds layers as if each came from its own wall line, with no works between them, so line and
// colour are both the position from 0. The size is read before the append, which makes the first
// layer number 0.
QList<MoistureLayer> MakeLayers(const Layers &figures)
{
    QList<MoistureLayer> layers;
    for (const LayerFigures &figure : figures) {
        MoistureLayer layer;
        layer.name = QStringLiteral("слой %1").arg(layers.size());
        layer.line = static_cast<int>(layers.size());
        layer.colour = layer.line;
        layer.metres = figure.metres;
        layer.lambda = figure.lambda;
        layer.mu = figure.mu;
        layers.append(layer);
    }
    return layers;
}

// The expected figures come from an independent script that finds the hull by trying every
// pair of points and the rates from the steepest and flattest slopes, so the two agree only to
// the last few bits.
bool Near(double actual, double expected)
{
    // Relative for figures above 1 and absolute below, because an expected 0, as most flows here
    // are, would leave a relative bound no room. A pressure of 1168 may differ by about 1.2e-6.
    // NaN fails, as it compares false with anything.
    return std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

// A macro and not a function, because QFAIL returns from the function it stands in, and that has
// to be the test itself. The 17 digits show a double in full, so two values that differ in the
// last bits do not print alike. The arguments are evaluated again for the message and should have
// no side effects.
#define QCOMPARE_NEAR(actual, expected)                                                                                \
    do {                                                                                                               \
        if (!Near((actual), (expected)))                                                                               \
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3")                                                   \
                                 .arg(QLatin1String(#actual))                                                          \
                                 .arg(actual, 0, 'g', 17)                                                              \
                                 .arg(expected, 0, 'g', 17)));                                                         \
    } while (false)

// Tab-separated catalogue lines; the tests rely on the name first, λ third and μ ninth. The four
// «мю» records each lack a usable μ in their own way: no field, a word, zero and a negative
// number. Воздух has an empty λ, which serves as the layer with λ = 0.
const QStringList kMaterials{
    QStringLiteral("Гипсокартон\t12.5\t0.21\t\t1\t8.5\t98\tм²\t0.075"),
    QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t0.3"),
    QStringLiteral("OSB\t12\t0.13\t650\t0\t\t17500\tм³\t0.0069"),
    QStringLiteral("Без мю\t10\t0.5\t1000\t0\t\t100\tм³"),
    QStringLiteral("Мю текстом\t10\t0.5\t1000\t0\t\t100\tм³\tмного"),
    QStringLiteral("Мю ноль\t10\t0.5\t1000\t0\t\t100\tм³\t0"),
    QStringLiteral("Мю минус\t10\t0.5\t1000\t0\t\t100\tм³\t-0.1"),
    QStringLiteral("Воздух\t50\t\t\t0\t\t0\tм²\t0.3"),
};
// One work, so that a wall can hold a line that is not a layer.
const QStringList kWorks{QStringLiteral("Монтаж\t150")};

Catalogues TestCatalogues()
{
    return CataloguesFromLines(kMaterials, kWorks);
}

} // namespace

// The macro has to stand outside the namespace, and before the first addColumn that names these
// types.
Q_DECLARE_METATYPE(Layers)
Q_DECLARE_METATYPE(Faces)
Q_DECLARE_METATYPE(MoistureVerdict)

class CondensationTest : public QObject
{
    Q_OBJECT

private slots:
    void saturationPressure_bothFormulas()
    {
        // Compared exactly: at 0 °C the exponent is 0, so either formula gives 610.5 itself.
        QCOMPARE(SaturationPressure(0), 610.5);
        // The divisor is 237.3 + θ from zero up and 265.5 + θ below it, so 257.3 belongs to 20 °C
        // and 260.5 to −5 °C.
        QCOMPARE_NEAR(SaturationPressure(20), 610.5 * std::exp(17.269 * 20 / 257.3));
        QCOMPARE_NEAR(SaturationPressure(-5), 610.5 * std::exp(21.875 * -5 / 260.5));
        // The same two pressures as plain numbers, so that the constants are also held by figures
        // that do not repeat the formula.
        QCOMPARE_NEAR(SaturationPressure(20), 2336.9511438023419);
        QCOMPARE_NEAR(SaturationPressure(-5), 401.18098135165542);
        // The dew point of the inside air, found by bisection on p_sat in the script.
        QCOMPARE_NEAR(DewPoint(0.5 * SaturationPressure(20)), 9.2690331857408026);
        // DewPoint undoes SaturationPressure, here on the side below zero, where the other formula
        // applies.
        QCOMPARE_NEAR(DewPoint(SaturationPressure(-7.5)), -7.5);
    }

    void checkMoisture_workedCases_data()
    {
        // The pressures at both ends come from the air: 1168.48 is half of the saturation at 20
        // °C, and 320.94 is 80 % of the 401.18 at −5 °C. Without condensation the pressure falls
        // between them in a straight line over Z.
        QTest::addColumn<Layers>("layers");
        QTest::addColumn<MoistureVerdict>("verdict");
        QTest::addColumn<double>("condensed");
        QTest::addColumn<double>("evaporated");
        QTest::addColumn<bool>("mould");
        QTest::addColumn<Faces>("faces");
        // Layers inside first: {d in m, λ, μ}. The default climate.
        QTest::newRow("no condensation") << Layers{{0.02, 0.93, 0.09}, {0.3, 0.11, 0.23}}
                                         << MoistureVerdict::NoCondensation << 0.0 << 0.0 << false
                                         << Faces{{0, 19.011102516672437, 1168.475571901171, 0},
                                                  {0.22222222222222224, 18.826175451066533, 1045.1008371109401, 0},
                                                  {1.5265700483091786, -4.6259387780456613, 320.94478508132437, 0}};
        // The straight line would give about 979 at Z = 0.5, above the saturation of 442.64, so
        // the pressure is held there. The flow is what arrives less what leaves: (1168.48 −
        // 442.64) / 0.5 − (442.64 − 320.94) / 1.7391 = 1381.71. The mass also exceeds what
        // evaporates, but the limit of 1.0 kg decides the verdict.
        QTest::newRow("one plane, too much")
            << Layers{{0.0125, 0.21, 0.075}, {0.1, 0.038, 0.3}, {0.012, 0.13, 0.0069}} << MoistureVerdict::TooMuch
            << 2.9844844167101399 << 2.3390560173112926 << false
            << Faces{{0, 19.02274387693144, 1168.475571901171, 0},
                     {0.16666666666666669, 18.516917726274837, 926.5291704903841, 0},
                     {0.5, -3.8459226185434545, 442.63636766881035, 1381.7057484769166},
                     {2.2391304347826089, -4.6303422491001562, 320.94478508132437, 0}};
        // Two neighbouring faces reach saturation, and each keeps a part of the flow: 248.81
        // arrives at the first, 113.10 goes on to the second and 100.13 leaves it, which gives
        // 135.71 and 12.98. Their sum over 2160 hours is 0.3212 kg, less than can evaporate.
        QTest::newRow("a zone of two planes, dries")
            << Layers{{0.0125, 0.21, 0.075}, {0.05, 0.038, 0.3},   {0.05, 0.038, 0.3},
                      {0.03, 0.032, 0.013},  {0.03, 0.032, 0.013}, {0.03, 0.032, 0.013}}
            << MoistureVerdict::Dries << 0.3211569323955577 << 2.013556312636906 << false
            << Faces{{0, 19.492238109507923, 1168.475571901171, 0},
                     {0.16666666666666669, 19.229421396002707, 1127.0072388774977, 0},
                     {0.33333333333333337, 13.419788781676884, 1085.5389058538244, 0},
                     {0.5, 7.6101561673510574, 1044.0705728301511, 135.70795640574045},
                     {2.8076923076923079, 3.4707929296439097, 783.06586113099922, 12.975808592202924},
                     {5.1153846153846159, -0.66857030806324147, 552.00532310616177, 0},
                     {7.4230769230769234, -4.8079335457703891, 320.94478508132437, 0}};
        // The temperature is the same on both sides of the second layer, 18.52 °C, while Z still
        // grows by 0.1 / 0.3.
        QTest::newRow("a layer with lambda 0 adds Z only")
            << Layers{{0.0125, 0.21, 0.075}, {0.1, 0.0, 0.3}, {0.1, 0.038, 0.3}, {0.012, 0.13, 0.0069}}
            << MoistureVerdict::TooMuch << 1.7302342717966206 << 1.6123590022242891 << false
            << Faces{{0, 19.02274387693144, 1168.475571901171, 0},
                     {0.16666666666666669, 18.516917726274837, 1023.3077310546988, 0},
                     {0.5, 18.516917726274837, 732.97204936175467, 0},
                     {0.83333333333333337, -3.8459226185434545, 442.63636766881035, 801.03438509102807},
                     {2.5724637681159424, -4.6303422491001562, 320.94478508132437, 0}};
        // Below the limit of 1.0 kg, but 0.152 condenses and 0.097 evaporates, so some is left
        // over each year.
        QTest::newRow("tight on both sides, accumulates")
            << Layers{{0.001, 0.2, 0.0001}, {0.1, 0.038, 0.3}, {0.01, 0.2, 0.0001}} << MoistureVerdict::Accumulates
            << 0.15193795479214695 << 0.096990609674918626 << false
            << Faces{{0, 18.98948322588403, 1168.475571901171, 0},
                     {10, 18.945547713965944, 454.12251807666757, 0},
                     {10.333333333333334, -4.1784059271317986, 430.31074961585063, 70.341645737105068},
                     {110.33333333333333, -4.6177610463126584, 320.94478508132437, 0}};
        // The inside surface, at 6.69 °C, is colder than the dew point of 9.27 °C, which sets the
        // mould risk. It does not count as condensation within the wall, so the verdict stays
        // NoCondensation and the flow there 0.
        QTest::newRow("thin concrete, mould risk")
            << Layers{{0.1, 1.74, 0.03}} << MoistureVerdict::NoCondensation << 0.0 << 0.0 << true
            << Faces{{0, 6.6880438542803162, 1168.475571901171, 0},
                     {3.3333333333333335, 0.035392107293969133, 320.94478508132437, 0}};
    }
    void checkMoisture_workedCases()
    {
        QFETCH(Layers, layers);
        QFETCH(MoistureVerdict, verdict);
        QFETCH(double, condensed);
        QFETCH(double, evaporated);
        QFETCH(bool, mould);
        QFETCH(Faces, faces);
        const MoistureCheck check = CheckMoisture(MakeLayers(layers), MoistureClimate());
        QVERIFY(check.possible);
        QCOMPARE(check.verdict, verdict);
        QCOMPARE_NEAR(check.condensedMass, condensed);
        QCOMPARE_NEAR(check.evaporatedMass, evaporated);
        QCOMPARE(check.mouldRisk, mould);
        // A wall has one face more than it has layers. The sizes are compared before the loop,
        // which indexes both lists by the same k.
        QCOMPARE(check.interfaces.size(), faces.size());
        for (qsizetype k = 0; k < faces.size(); ++k) {
            const MoistureInterface &face = check.interfaces[k];
            QCOMPARE_NEAR(face.z, faces[k].z);
            QCOMPARE_NEAR(face.temperature, faces[k].temperature);
            // The expected saturation comes from the function under test, applied to the expected
            // temperature; its own figures are held by the saturation pressure test.
            QCOMPARE_NEAR(face.saturation, SaturationPressure(faces[k].temperature));
            QCOMPARE_NEAR(face.pressure, faces[k].pressure);
            QCOMPARE_NEAR(face.flow, faces[k].flow);
            // The flag has to be set exactly at the faces where the expected flow is above 0.
            QCOMPARE(face.condensation, faces[k].flow > 0);
        }
        QCOMPARE(check.passes(), verdict == MoistureVerdict::NoCondensation || verdict == MoistureVerdict::Dries);
    }

    void checkMoisture_climateChanged_dryingFollowsIt()
    {
        // The one-plane wall with a milder winter and a shorter drying period.
        MoistureClimate climate;
        // The members not set here keep their defaults, among them the inside air of the
        // condensation period. With 1000 hours at 0 °C outside, the wall that was TooMuch collects
        // 0.94 kg, under the limit, and 2.68 kg can evaporate.
        climate.outsideTemperature = 0;
        climate.condensationHours = 1000;
        climate.dryingTemperature = 18;
        climate.dryingHumidity = 0.65;
        climate.dryingHours = 1440;
        const MoistureCheck check =
            CheckMoisture(MakeLayers({{0.0125, 0.21, 0.075}, {0.1, 0.038, 0.3}, {0.012, 0.13, 0.0069}}), climate);
        QCOMPARE(check.verdict, MoistureVerdict::Dries);
        QCOMPARE_NEAR(check.condensedMass, 0.93692955544054579);
        QCOMPARE_NEAR(check.evaporatedMass, 2.6771407869220489);
        QVERIFY(check.interfaces[2].condensation);
    }

    void checkWallMoisture_readsTheCalculationsRecords()
    {
        const QStringList wall{QStringLiteral("Гипсокартон, 12.5 мм"), QStringLiteral("Работа: Монтаж"),
                               QStringLiteral("ВАТА, 100 мм"), QStringLiteral("OSB, 12 мм")};
        const MoistureCheck check = CheckWallMoisture(wall, TestCatalogues(), MoistureClimate(), false);
        QVERIFY(check.possible);
        QCOMPARE(check.layers.size(), 3);
        QCOMPARE(check.layers[1].name, QStringLiteral("ВАТА"));
        QCOMPARE(check.layers[1].line, 2);
        QCOMPARE(check.layers[1].colour, 1);
        QCOMPARE(check.layers[0].metres, 0.0125);
        QCOMPARE(check.layers[1].lambda, double(0.038f)); // λ as the calculation holds it
        QCOMPARE(check.layers[2].mu, 0.0069);
        QCOMPARE(check.verdict, MoistureVerdict::TooMuch);
        // Three layers give four faces; the work adds none.
        QCOMPARE(check.interfaces.size(), 4);
        QVERIFY(check.interfaces[2].condensation);
        // The same as the layers given directly, to the last bit but for λ in single precision.
        const MoistureCheck direct =
            CheckMoisture(MakeLayers({{0.0125, 0.21, 0.075}, {0.1, 0.038, 0.3}, {0.012, 0.13, 0.0069}}), {});
        QCOMPARE_NEAR(check.condensedMass, direct.condensedMass);
    }

    // The flag turns the layers round for the calculation, which works from the inside, but each
    // layer keeps the line and the colour of its place in the wall as written.
    void checkWallMoisture_outsideFirst_reversesTheLayers()
    {
        const QStringList wall{QStringLiteral("OSB, 12 мм"), QStringLiteral("Вата, 100 мм"),
                               QStringLiteral("Гипсокартон, 12.5 мм")};
        const QStringList reversed{wall[2], wall[1], wall[0]};
        const MoistureCheck outside = CheckWallMoisture(wall, TestCatalogues(), {}, true);
        const MoistureCheck inside = CheckWallMoisture(reversed, TestCatalogues(), {}, false);
        QCOMPARE(outside.layers[0].name, QStringLiteral("Гипсокартон"));
        QCOMPARE(outside.layers[0].line, 2);
        QCOMPARE(outside.layers[0].colour, 2); // the colour its band has in the wall's cross-section
        QCOMPARE(outside.verdict, MoistureVerdict::TooMuch);
        // Exact equality is expected, since after the turn both calls compute with the same layers
        // in the same order.
        QCOMPARE(outside.condensedMass, inside.condensedMass);
        QCOMPARE(outside.evaporatedMass, inside.evaporatedMass);
        // Read inside first, the same wall has its OSB inside: vapour-tight there, no condensation.
        QCOMPARE(CheckWallMoisture(wall, TestCatalogues(), {}, false).verdict, MoistureVerdict::NoCondensation);
    }

    void checkWallMoisture_noMu_noVerdict_data()
    {
        // μ has to be a number above zero, because Z divides by it. The reason quotes the name as
        // the wall line has it, «без мю» in small letters in the first row.
        QTest::addColumn<QStringList>("wall");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty μ") << QStringList{QStringLiteral("Вата, 100 мм"), QStringLiteral("без мю, 10 мм")}
                                 << QStringLiteral("Не задана паропроницаемость μ: «без мю»");
        QTest::newRow("μ not a number") << QStringList{QStringLiteral("Мю текстом, 10 мм")}
                                        << QStringLiteral("Не задана паропроницаемость μ: «Мю текстом»");
        QTest::newRow("μ zero") << QStringList{QStringLiteral("Вата, 100 мм"), QStringLiteral("Мю ноль, 10 мм")}
                                << QStringLiteral("Не задана паропроницаемость μ: «Мю ноль»");
        QTest::newRow("μ negative, the first of two named")
            << QStringList{QStringLiteral("Мю минус, 10 мм"), QStringLiteral("Без мю, 10 мм")}
            << QStringLiteral("Не задана паропроницаемость μ: «Мю минус»");
        // Read outside first, «Мю ноль» becomes the first layer, yet the reason still names the
        // earlier line, so the message does not depend on the direction.
        QTest::newRow("the first in line order also when read outside first")
            << QStringList{QStringLiteral("Без мю, 10 мм"), QStringLiteral("Мю ноль, 10 мм")}
            << QStringLiteral("Не задана паропроницаемость μ: «Без мю»");
        // Works are left out of the layers, so this wall is as empty as the one with no line and
        // gets the same reason.
        QTest::newRow("works only") << QStringList{QStringLiteral("Работа: Монтаж")}
                                    << QStringLiteral("В стене нет ни одного слоя материала");
        QTest::newRow("no line") << QStringList() << QStringLiteral("В стене нет ни одного слоя материала");
    }
    void checkWallMoisture_noMu_noVerdict()
    {
        QFETCH(QStringList, wall);
        QFETCH(QString, reason);
        // Both directions must give the same refusal: no faces, a check that does not pass, and
        // the reason in place of a verdict text.
        for (const bool outsideFirst : {false, true}) {
            const MoistureCheck check = CheckWallMoisture(wall, TestCatalogues(), {}, outsideFirst);
            QVERIFY(!check.possible);
            QVERIFY(!check.passes());
            QCOMPARE(check.reason, reason);
            QCOMPARE(MoistureOutcomeText(check), reason);
            QVERIFY(check.interfaces.isEmpty());
        }
    }

    void checkWallMoisture_lambdaZeroLayer_addsNoThermalResistance()
    {
        const QStringList wall{QStringLiteral("Гипсокартон, 12.5 мм"), QStringLiteral("Воздух, 100 мм"),
                               QStringLiteral("Вата, 100 мм"), QStringLiteral("OSB, 12 мм")};
        const MoistureCheck check = CheckWallMoisture(wall, TestCatalogues(), {}, false);
        // Faces 1 and 2 are the two sides of the air layer.
        QCOMPARE(check.interfaces[1].temperature, check.interfaces[2].temperature);
        // The thickness is the 100 mm of the wall line, not the 50 of the catalogue record, so Z
        // grows by 0.1 / 0.3.
        QCOMPARE(check.interfaces[2].z, check.interfaces[1].z + 0.1 / 0.3);
        QCOMPARE(check.verdict, MoistureVerdict::TooMuch);
    }

    // An unknown material is thrown as a WallError, unlike a missing μ, which comes back as a
    // check with a reason. A caller has to handle both.
    void checkWallMoisture_lineThatDoesNotRead_throwsTheCalculationsError()
    {
        try {
            CheckWallMoisture({QStringLiteral("Нет такого, 10 мм")}, TestCatalogues(), {}, false);
            // Reached if the call returns without throwing; without it the test would pass in
            // silence.
            QFAIL("no error");
        } catch (const WallError &error) {
            QCOMPARE(error.message(), QStringLiteral("List index out of bounds (-1)"));
        }
    }

    void texts()
    {
        QCOMPARE(MoistureVerdictText(MoistureVerdict::NoCondensation), QStringLiteral("нет конденсации"));
        QCOMPARE(MoistureVerdictText(MoistureVerdict::TooMuch), QStringLiteral("конденсата больше 1,0 кг/м²"));
        QCOMPARE(MoistureVerdictText(MoistureVerdict::Dries), QStringLiteral("влага высыхает"));
        QCOMPARE(MoistureVerdictText(MoistureVerdict::Accumulates), QStringLiteral("влага накапливается"));
        // The thin concrete wall of the worked cases, at 6.688 and 9.269 °C, shown below with one
        // decimal as 6.7 and 9.3.
        const MoistureCheck cold = CheckMoisture(MakeLayers({{0.1, 1.74, 0.03}}), {});
        QCOMPARE(MouldRiskText(cold),
                 QStringLiteral("Риск плесени: внутренняя поверхность (6.7 °C) холоднее точки росы (9.3 °C)"));
        // The mould risk has a text of its own and does not change the outcome, which still says
        // that nothing condenses.
        QCOMPARE(MoistureOutcomeText(cold), QStringLiteral("нет конденсации"));
        // Without a risk the text is empty, so a caller can tell by that whether there is a
        // warning to show.
        QCOMPARE(MouldRiskText(CheckMoisture(MakeLayers({{0.3, 0.11, 0.23}}), {})), QString());
    }
};

// No window is needed here either, so the main function comes without a graphical application.
QTEST_GUILESS_MAIN(CondensationTest)
#include "tst_condensation.moc"
