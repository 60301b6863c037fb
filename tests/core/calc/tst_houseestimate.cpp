// The house estimate against houses worked out by hand: openings, waste, packs rounding up (and
// not at an exact boundary), one material at two thicknesses, a work, a wall that does not
// calculate and a missing wall; the heat through the walls; the bill as CSV.

#include "core/calc/HouseEstimate.h"
#include "core/io/WallFile.h"

#include <QTemporaryDir>
#include <QTest>

#include "support/SystemFacts.h"
#include "support/TestSupport.h"

using namespace wallcalc;

namespace
{

// Газоблок 3000 грн/м³, 500 кг/м³, 5 % waste, pallets of 1.8 м³; Вата 2000 грн/м³, 3 %, packs of
// 0.288 м³; Сетка 50 грн/м² with 2 кг/м², 10 %, rolls of 50 м²; Лист 40 грн/м², packs of 2.5 м²
// (no waste, no pack name); Штукатурка with a waste that is no number.
Catalogues TestCatalogues()
{
    // The fields are separated by tabs and found by position, so an empty field still needs its
    // tab. "50,100" gives Вата two thicknesses in one line. The second list holds the works, each
    // with a name and a price per m².
    return CataloguesFromLines({QStringLiteral("Газоблок\t300\t0.1\t500\t0\t\t3000\tм³\t0.2\t5\t1.8\tподдон"),
                                QStringLiteral("Вата\t50,100\t0.04\t100\t0\t\t2000\tм³\t\t3\t0.288\tуп."),
                                QStringLiteral("Сетка\t3\t0\t0\t1\t2\t50\tм²\t\t10\t50\tрулон"),
                                QStringLiteral("Лист\t12\t0\t0\t1\t9\t40\tм²\t\t\t2.5\t"),
                                QStringLiteral("Штукатурка\t20\t0\t1800\t0\t\t900\tм³\t\tмного\t\t")},
                               {QStringLiteral("Монтаж\t100")});
}

// Each entry is the wall's lines plus the message from reading it, keyed by the name a section
// uses. "Сломанная" names a material that is not in TestCatalogues, and "Нет" has a message and no
// lines, as if its file could not be opened.
HouseWalls TestWalls()
{
    HouseWalls walls;
    walls.insert(QStringLiteral("Блок"),
                 {{QStringLiteral("Газоблок, 300 мм"), QStringLiteral("Вата, 100 мм"), QStringLiteral("Вата, 50 мм"),
                   QStringLiteral("Сетка, 3 мм"), QStringLiteral("Работа: Монтаж")},
                  {}});
    walls.insert(QStringLiteral("Обшивка"), {{QStringLiteral("Лист, 12 мм")}, {}});
    walls.insert(QStringLiteral("Сломанная"), {{QStringLiteral("Кирпич, 250 мм")}, {}});
    walls.insert(QStringLiteral("Сырая"), {{QStringLiteral("Штукатурка, 20 мм")}, {}});
    walls.insert(QStringLiteral("Нет"),
                 {{}, QStringLiteral("Cannot open file \"/d/Нет.txt\". No such file or directory.")});
    return walls;
}

// Every field is text as a user would type it, numbers included, so the tests go through the
// estimate's own parsing.
HouseSection Section(const char *name, const char *wall, const char *length, const char *height, const char *count,
                     QList<HouseOpening> openings = {})
{
    return {QString::fromUtf8(name),   QString::fromUtf8(wall),  QString::fromUtf8(length),
            QString::fromUtf8(height), QString::fromUtf8(count), openings};
}

// The count is how many such openings the whole section has; it is not multiplied by the section's
// count.
HouseOpening Opening(const char *name, const char *width, const char *height, const char *count)
{
    return {QString::fromUtf8(name), QString::fromUtf8(width), QString::fromUtf8(height), QString::fromUtf8(count)};
}

// Юг: 10 × 3 × 2 = 60 м² less 3 windows 1.5 × 1.4 and a door 0.9 × 2.1: 51.81 м²; Север 15 м²;
// then a missing wall, a wall that does not calculate, openings that leave no wall and a material
// whose waste is no number.
House TestHouse()
{
    // The openings are 3 × 1.5 × 1.4 = 6.30 and 0.9 × 2.1 = 1.89, together 8.19 m². They are taken
    // once from the 60 m² of both equal walls: 60 - 8.19 = 51.81. The "1,5" checks that a comma is
    // read as well as a point.
    return {{Section("Юг", "Блок", "10", "3", "2",
                     {Opening("Окно", "1,5", "1.4", "3"), Opening("Дверь", "0.9", "2.1", "1")}),
             Section("Север", "Блок", "5", "3", "1"), Section("Гараж", "Нет", "4", "2.5", "1"),
             Section("Кухня", "Сломанная", "3", "2.5", "1"),
             Section("Веранда", "Блок", "2", "2", "1", {Opening("Проём", "2", "2", "1")}),
             Section("Подвал", "Сырая", "3", "1", "1")}};
}

// Flattens a bill row into a list so that one comparison covers every column. The expected lists
// in the tests follow this order.
QStringList BillLine(const BillRow &row)
{
    return {row.name,  row.thickness, row.unit,     row.quantity,  row.waste, row.toBuy,
            row.packs, row.packSize,  row.packName, row.unitPrice, row.cost};
}

} // namespace

// Puts small houses through EstimateHouse, which takes the house, the walls by name and the
// catalogues, and checks what comes out at each level: sections, bill rows, totals, heat and CSV.
// Most tests share the fixtures above and hold the walls in memory; one writes wall files to a
// temporary directory to check the reading itself. Amounts are compared as printed text. A section
// with an error stays in the list of sections but adds nothing to the bill or the totals, so the
// expected sums come from the sections that calculate.
class HouseEstimateTest : public QObject
{
    Q_OBJECT

private slots:
    // Follows one house through all its results: two good sections, four that fail for different
    // reasons, then the bill and the totals made from the good ones.
    void workedHouse_sectionsBillAndTotals()
    {
        const House house = TestHouse();
        const HouseEstimate estimate = EstimateHouse(house, TestWalls(), TestCatalogues());
        // Failed sections keep their place, so the results can be matched to the house's sections
        // by index.
        QCOMPARE(estimate.sections.size(), 6);

        // The wall "Блок" per m²: 900 + 200 + 100 + 50 + 100 = 1350.00 грн, 150 + 10 + 5 + 2 = 167.00 кг,
        // R = 0.115 + 3 + 2.5 + 1.25 + 0.0435.
        const SectionEstimate &south = estimate.sections[0];
        // 1350.00 × 51.81 = 69943.50 and 167.00 × 51.81 = 8652.27. The brackets around the list
        // are needed: without them the macro would take the commas inside the braces as separators
        // of its own arguments.
        QCOMPARE((QStringList{south.grossArea, south.openingsArea, south.netArea, south.resistance,
                              south.costPerSquareMetre, south.cost, south.mass, south.error}),
                 Texts({"60.00", "8.19", "51.81", "6.9085", "1350.00", "69943.50", "8652.27", ""}));
        const SectionEstimate &north = estimate.sections[1];
        // 15 × 1350 = 20250.00 and 15 × 167 = 2505.00, the same wall without openings.
        QCOMPARE((QStringList{north.netArea, north.cost, north.mass}), Texts({"15.00", "20250.00", "2505.00"}));

        // A missing wall keeps its area and carries the reading's message.
        QCOMPARE(estimate.sections[2].netArea, QStringLiteral("10.00"));
        // The text given in TestWalls comes through unchanged, so the user sees why the file could
        // not be read.
        QCOMPARE(estimate.sections[2].error,
                 QStringLiteral("Cannot open file \"/d/Нет.txt\". No such file or directory."));
        // An unknown cost is empty and not "0.00", which would look like a free wall.
        QCOMPARE(estimate.sections[2].cost, QString());
        // Кирпич is not found in the catalogue, and the failed lookup's index of -1 ends up in the
        // message.
        QCOMPARE(estimate.sections[3].error, QStringLiteral("List index out of bounds (-1)"));
        // The opening takes the whole 2 × 2 m. The area is still shown as zero, and the section
        // counts as an error.
        QCOMPARE(estimate.sections[4].netArea, QStringLiteral("0.00"));
        QCOMPARE(estimate.sections[4].error, QStringLiteral("проёмы не оставляют стены"));
        // A waste that is not a number fails the section; it is not read as zero. The message
        // names both the text and the material.
        QCOMPARE(estimate.sections[5].error,
                 QStringLiteral("запас «много» материала «Штукатурка» — нужно число не меньше 0"));
        // Гараж, Кухня, Веранда and Подвал, one for each kind of failure above.
        QCOMPARE(estimate.failedSections, 4);

        // 66.81 м² of "Блок": Газоблок 20.043 м³, +5 % = 21.04515, 11.69 pallets -> 12 = 21.6 м³;
        // Вата 100 mm 6.681 м³, +3 % = 6.88143, 23.89 packs -> 24; 50 mm 3.3405 -> 3.341, +3 % = 3.440715,
        // 11.95 packs -> 12; Сетка 66.81 м², +10 % = 73.491, 2 rolls of 50 м².
        QCOMPARE(estimate.materials.size(), 4);
        // What is paid for is whole packs, not the quantity with waste: 12 × 1.8 × 3000 =
        // 64800.00, where 21.045 × 3000 would be 63135.00.
        QCOMPARE(BillLine(estimate.materials[0]), Texts({"Газоблок", "300", "м³", "20.043", "5", "21.045", "12", "1.8",
                                                         "поддон", "3000.00", "64800.00"}));
        // Вата has a row for each thickness, and each rounds its own packs: 24 × 0.288 × 2000 =
        // 13824.00 here and 12 × 0.288 × 2000 = 6912.00 in the next row.
        QCOMPARE(BillLine(estimate.materials[1]),
                 Texts({"Вата", "100", "м³", "6.681", "3", "6.881", "24", "0.288", "уп.", "2000.00", "13824.00"}));
        QCOMPARE(BillLine(estimate.materials[2]),
                 Texts({"Вата", "50", "м³", "3.341", "3", "3.441", "12", "0.288", "уп.", "2000.00", "6912.00"}));
        // 73.491 m² needs a second roll of 50, so 100 m² are paid for: 100 × 50 = 5000.00.
        QCOMPARE(BillLine(estimate.materials[3]),
                 Texts({"Сетка", "3", "м²", "66.810", "10", "73.491", "2", "50", "рулон", "50.00", "5000.00"}));
        // Works are kept apart from materials. They have no thickness, waste or packs, so those
        // fields are empty and the amount to buy equals the area: 66.81 × 100 = 6681.00. The area
        // has two decimals where materials have three.
        QCOMPARE(estimate.works.size(), 1);
        QCOMPARE(BillLine(estimate.works[0]),
                 Texts({"Монтаж", "", "м²", "66.81", "", "66.81", "", "", "", "100.00", "6681.00"}));

        // The sections cost 69943.50 + 20250.00 = 90193.50; the bill is 64800 + 13824 + 6912 +
        // 5000 + 6681 = 97217.00. The work costs the same on both sides, so the 7023.50 between
        // them is waste and whole packs. A positive difference carries its plus sign.
        QCOMPARE((QStringList{estimate.netArea, estimate.sectionsCost, estimate.billCost, estimate.difference,
                              estimate.mass}),
                 Texts({"66.81", "90193.50", "97217.00", "+7023.50", "11157.27"}));
        // No prices were passed, so there is no heat part at all, as opposed to one filled with
        // zeros.
        QVERIFY(!estimate.heat);
    }

    // Tries the pack count at a whole number of packs and just to either side of it.
    void packs_roundUpOnlyPastAWholePack_data()
    {
        // 10 / 2.5 is exactly 4, and a tiny error in the division must not turn it into 5. 10.002
        // / 2.5 = 4.0008 needs a fifth pack, 5 × 2.5 × 40 = 500.00, while 9.998 / 2.5 = 3.9992
        // still takes four.
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("openingWidth");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("packs");
        QTest::addColumn<QString>("cost");
        // Лист: 2.5 м² a pack, no waste; the wall is 2 m high.
        QTest::newRow("exactly four packs") << QStringLiteral("5") << QStringLiteral("") << QStringLiteral("10.000")
                                            << QStringLiteral("4") << QStringLiteral("400.00");
        QTest::newRow("a millimetre more: a fifth pack")
            << QStringLiteral("5.001") << QStringLiteral("") << QStringLiteral("10.002") << QStringLiteral("5")
            << QStringLiteral("500.00");
        QTest::newRow("a square millimetre less: still four")
            << QStringLiteral("5") << QStringLiteral("0.001") << QStringLiteral("9.998") << QStringLiteral("4")
            << QStringLiteral("400.00"); // 0.001 × 2 m opening
    }
    void packs_roundUpOnlyPastAWholePack()
    {
        QFETCH(QString, length);
        QFETCH(QString, openingWidth);
        QFETCH(QString, quantity);
        QFETCH(QString, packs);
        QFETCH(QString, cost);
        HouseSection section{QStringLiteral("Стена"), QStringLiteral("Обшивка"), length,
                             QStringLiteral("2"),     QStringLiteral("1"),       {}};
        // An empty width means the row has no opening, so nothing is added to the section.
        if (!openingWidth.isEmpty())
            section.openings.append({QStringLiteral("Щель"), openingWidth, QStringLiteral("2"), QStringLiteral("1")});
        const HouseEstimate estimate = EstimateHouse({{section}}, TestWalls(), TestCatalogues());
        // The one row is also proof that the section calculated; without it the indexing below
        // would go past the end.
        QCOMPARE(estimate.materials.size(), 1);
        const BillRow &row = estimate.materials[0];
        // Лист leaves its waste and pack name empty in the catalogue. They show as "0" and "уп.",
        // and with no waste the amount to buy is the quantity itself.
        QCOMPARE((QStringList{row.quantity, row.waste, row.toBuy, row.packs, row.packName, row.cost}),
                 (QStringList{quantity, QStringLiteral("0"), quantity, packs, QStringLiteral("уп."), cost}));
    }

    void heat_fromEachWallsPrintedR()
    {
        // Σ A / R = 66.81 / 6.9085 = 9.6706955… W/K; Q = 0.024 × 3558 × that = 825.80003… kWh;
        // 825.80003… × 2.5 / 0.9 = 2293.8889… грн.
        const HeatingPrices prices{{3558, 0}, {25, 1}, {9, 1}, 20};
        // The heat part is asked for by passing a pointer to the prices: 3558 degree-days, 2.5 per
        // kWh, an efficiency of 0.9 and 20 years.
        const HouseEstimate estimate = EstimateHouse(TestHouse(), TestWalls(), TestCatalogues(), &prices);
        QVERIFY(estimate.heat);
        // The rounding is done on the printed figures alone. Carrying the rounded 9.67 on would
        // give 825.7 kWh instead of 825.8.
        QCOMPARE((QStringList{estimate.heat->lossCoefficient, estimate.heat->heatLoss, estimate.heat->heatingCost}),
                 Texts({"9.67", "825.8", "2293.89"}));
        // The heat lines stand between the mass and the count of failed sections. The heat uses
        // the same 66.81 m² as the other totals, so the failed sections add no loss.
        QCOMPARE(EstimateTotalsLines(estimate),
                 Texts({"Площадь стен: 66.81 м²", "Стоимость стен по площади: 90193.50 грн",
                        "Закупка: 97217.00 грн (разница +7023.50 грн: запас и целые упаковки)",
                        "Масса стен: 11157.27 кг", "Коэффициент теплопотерь стен: 9.67 Вт/К",
                        "Теплопотери через стены: 825.8 кВт·ч/год, 2293.89 грн/год",
                        "Участков с ошибкой: 4 (в итоги не вошли)"}));
    }

    // A wall without insulating layers still has a resistance above zero, so its heat loss can be
    // worked out and is not a division by zero.
    void heat_wallOfSurfacesOnly()
    {
        // "Обшивка" has no layer with λ: its R is the surfaces' 0.1585 alone.
        const HeatingPrices prices{{3000, 0}, {2, 0}, {1, 0}, 20};
        const HouseEstimate estimate =
            EstimateHouse({{Section("Стена", "Обшивка", "10", "1", "1")}}, TestWalls(), TestCatalogues(), &prices);
        // Checked first because heat is optional and is dereferenced below.
        QVERIFY(estimate.heat);
        // 10 / 0.1585 = 63.0914… W/K; Q = 0.024 × 3000 × 63.0914… = 4542.586… kWh; × 2 = 9085.17.
        QCOMPARE((QStringList{estimate.heat->lossCoefficient, estimate.heat->heatLoss, estimate.heat->heatingCost}),
                 Texts({"63.09", "4542.6", "9085.17"}));
    }

    // Fixes the exported bytes: the UTF-8 mark at the start, CRLF after every line and points as
    // decimal separators.
    void billAsCsv_exactColumnsAndTotal()
    {
        const HouseEstimate estimate = EstimateHouse(TestHouse(), TestWalls(), TestCatalogues());
        const EstimateTable bill = BillTable(estimate, false);
        // The pack's name, size and unit are joined in one column. The work's row keeps its empty
        // fields, and the total's eight commas put the sum under the ninth column, the cost.
        QCOMPARE(CsvTable(bill.nameTitle, bill.columns, bill.rows),
                 QByteArray("\xEF\xBB\xBF") +
                     QStringLiteral("Наименование,Толщина мм,Количество,Ед.,Запас %,К закупке,Упаковок,Упаковка,"
                                    "Стоимость грн\r\n"
                                    "Газоблок,300,20.043,м³,5,21.045,12,поддон 1.8 м³,64800.00\r\n"
                                    "Вата,100,6.681,м³,3,6.881,24,уп. 0.288 м³,13824.00\r\n"
                                    "Вата,50,3.341,м³,3,3.441,12,уп. 0.288 м³,6912.00\r\n"
                                    "Сетка,3,66.810,м²,10,73.491,2,рулон 50 м²,5000.00\r\n"
                                    "Монтаж,,66.81,м²,,66.81,,,6681.00\r\n"
                                    "Итого,,,,,,,,97217.00\r\n")
                         .toUtf8());
    }

    // Uses real files, in a temporary directory that is removed when the test ends.
    void readHouseWalls_readsEachWallOnceAndAfresh()
    {
        QTemporaryDir dir;
        WriteWallFile(WallFilePath(dir.path(), QStringLiteral("Обшивка")), {QStringLiteral("Лист, 12 мм")});
        // Two sections share one wall and the third names a wall that has no file.
        const House house{{Section("А", "Обшивка", "5", "2", "1"), Section("Б", "Обшивка", "5", "2", "1"),
                           Section("В", "Нет", "5", "2", "1")}};
        HouseWalls walls = ReadHouseWalls(house, dir.path());
        // One entry for each wall name, not for each section: three sections give two walls.
        QCOMPARE(walls.size(), 2);
        QCOMPARE(walls.value(QStringLiteral("Обшивка")).lines, QStringList{QStringLiteral("Лист, 12 мм")});
        // A wall that cannot be read still gets an entry, with the message in it. The reason's
        // wording belongs to the operating system, so it is asked for here and not written out.
        QCOMPARE(
            walls.value(QStringLiteral("Нет")).error,
            QStringLiteral("Cannot open file \"%1/Нет.txt\". %2.").arg(dir.path(), SystemReason(FileFailure::Missing)));
        // The wall changed on the disk: the next reading has it.
        WriteWallFile(WallFilePath(dir.path(), QStringLiteral("Обшивка")),
                      {QStringLiteral("Лист, 12 мм"), QStringLiteral("Лист, 12 мм")});
        // A second reading must go back to the disk; a cached wall would still have one line.
        walls = ReadHouseWalls(house, dir.path());
        QCOMPARE(walls.value(QStringLiteral("Обшивка")).lines.size(), 2);
        const HouseEstimate estimate = EstimateHouse(house, walls, TestCatalogues());
        // A material repeated in the wall counts for each line: 2 × 40 = 80.00 per m².
        QCOMPARE(estimate.sections[0].costPerSquareMetre, QStringLiteral("80.00"));
        // Equal material and thickness merge into one row across lines and sections, so packs are
        // rounded up once for the whole house.
        QCOMPARE(estimate.materials.size(), 1);
        QCOMPARE(estimate.materials[0].quantity, QStringLiteral("40.000")); // 2 lines × 2 sections × 10 м²
    }

    // A figure that cannot be used is reported in its section's row, and the estimate as a whole
    // still returns.
    void sectionWithATypedFigureNotTaken_isAnErrorRow()
    {
        const House house{{Section("А", "Обшивка", "5", "2", "1", {Opening("Окно", "1", "0", "1")})}};
        const HouseEstimate estimate = EstimateHouse(house, TestWalls(), TestCatalogues());
        // The message leads to the field: the opening's name, which figure it is, the text as
        // typed and the range that is accepted.
        QCOMPARE(estimate.sections[0].error,
                 QStringLiteral("проём «Окно»: высота «0» — нужно число больше 0 и не больше 1000 (м), не больше 3 "
                                "знаков после запятой"));
        // The only section failed, so the totals are plain zeros, not empty texts, and a zero
        // difference has no sign.
        QCOMPARE(estimate.billCost, QStringLiteral("0.00"));
        QCOMPARE(estimate.difference, QStringLiteral("0.00"));
    }
};

// No window system is needed here either: this main() creates a QCoreApplication and runs the
// slots in the order they are declared.
QTEST_GUILESS_MAIN(HouseEstimateTest)

#include "tst_houseestimate.moc"
