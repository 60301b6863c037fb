// The starter data in examples/: files as the program writes them, records with every
// field, walls the calculator could have built, and the summary the README shows.
#include "core/calc/Condensation.h"
#include "core/calc/HouseEstimate.h"
#include "core/calc/WallCalculation.h"
#include "core/calc/WallSummary.h"
#include "core/io/CatalogueFile.h"
#include "core/io/TextFile.h"
#include "core/io/WallFile.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"
#include "support/NameReferences.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "support/TestSupport.h"

using namespace wallcalc;

namespace
{

// EXAMPLES_DIR has to be a quoted string supplied by the build, because QStringLiteral accepts
// only a literal. The tests read that folder in place, so a change to a starter file also changes
// the figures expected here.
QString Examples()
{
    return QStringLiteral(EXAMPLES_DIR);
}

QString ExamplePath(QLatin1String name)
{
    return Examples() + QLatin1Char('/') + name;
}

} // namespace

// QTest runs the private slots as separate tests, and a slot ending in _data supplies the rows for
// the slot of the same name without that ending. The slots share no members: each one reads the
// files it needs again.
class StarterDataTest : public QObject
{
    Q_OBJECT

private slots:
    void files_asTheProgramWritesThem()
    {
        // The pattern leaves Дом.house out; that file gets the same byte comparison in
        // starterHouse_theReadmesEstimate.
        const QStringList names = QDir(Examples()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        // Without a lower bound a wrong or empty folder would give no names, and the loop below
        // would pass with nothing compared.
        QVERIFY2(names.size() >= 4, qPrintable(names.join(QLatin1Char(' '))));
        // Catalogues are saved into a temporary folder, deleted when out goes out of scope, so the
        // starter files themselves are not rewritten.
        QTemporaryDir out;
        for (const QString &name : names) {
            const QString path = Examples() + QLatin1Char('/') + name;
            const QByteArray bytes = ReadBytes(path);
            const QStringList lines = ReadTextLines(path);
            // Mark, CR LF after every line: what writing the same lines gives back.
            QCOMPARE(bytes, EncodeTextLines(lines));
            if (name == kMaterialsFileName || name == kWorksFileName) {
                // Already in the order the editors save in.
                const QString saved = out.filePath(name);
                // The saved copy equals the original bytes only if saving neither reorders the
                // lines nor alters one.
                SaveCatalogueLines(saved, lines);
                QCOMPARE(ReadBytes(saved), bytes);
            }
        }
    }

    void records_everyFieldReadable()
    {
        const QStringList materials = ReadTextLines(ExamplePath(kMaterialsFileName));
        QVERIFY(materials.size() >= 12);
        // These flags gather over all the records and are checked after the loop: the catalogue
        // has to keep at least one material priced by the square metre, one with a given mass and
        // one sold in packs.
        bool perSquareMetre = false;
        bool massGiven = false;
        bool packed = false;
        for (const QString &line : materials) {
            // split keeps empty parts, so a blank field still holds its place and the indexes
            // after it stay right.
            const QStringList field = line.split(QLatin1Char('\t'));
            // Every field up to μ; twelve where the file says what buying the material takes.
            QVERIFY2(field.size() == MaterialField::Mu + 1 || field.size() == MaterialField::Count, qPrintable(line));
            // A short record ends at μ, so the buying fields may be indexed only inside this
            // branch.
            if (field.size() == MaterialField::Count) {
                QVERIFY(ParseNumber(field[MaterialField::Waste]) > 0);
                // A pack size and its name go together.
                QCOMPARE(field[MaterialField::PackName].isEmpty(), field[MaterialField::PackSize].isEmpty());
                if (!field[MaterialField::PackSize].isEmpty())
                    QVERIFY(ParseNumber(field[MaterialField::PackSize]) > 0);
                packed |= !field[MaterialField::PackSize].isEmpty();
            }
            for (const QString &thickness : field[MaterialField::Thicknesses].split(QLatin1Char(',')))
                QVERIFY(ParseNumber(thickness) > 0);
            QVERIFY(ParseNumber(field[MaterialField::Lambda]) > 0);
            QVERIFY(ParseNumber(field[MaterialField::Price]) > 0);
            QVERIFY(ParseNumber(field[MaterialField::Mu]) > 0);
            // Mode "1" takes the given mass, anything else the density, as the wall calculation
            // does. Only the field in use has to hold a positive number.
            const bool given = field[MaterialField::MassMode] == QLatin1String("1");
            QVERIFY(ParseNumber(given ? field[MaterialField::Mass] : field[MaterialField::Density]) > 0);
            QVERIFY(field[MaterialField::PriceUnit] == SquareMetreUnit() ||
                    field[MaterialField::PriceUnit] == CubicMetreUnit());
            perSquareMetre |= field[MaterialField::PriceUnit] == SquareMetreUnit();
            massGiven |= given;
        }
        QVERIFY(perSquareMetre);
        QVERIFY(massGiven);
        QVERIFY(packed);
        for (const QString &line : ReadTextLines(ExamplePath(kWorksFileName))) {
            const QStringList field = line.split(QLatin1Char('\t'));
            QCOMPARE(field.size(), int(WorkField::Count));
            QVERIFY(ParseNumber(field[WorkField::Price]) > 0);
        }
    }

    // Every layer is a thickness its material is offered in, as the calculator's chooser gives.
    void walls_builtFromOfferedThicknesses()
    {
        const Catalogues catalogues = LoadCatalogues(Examples());
        const QStringList walls = SummaryWallFiles({Examples()});
        // The folder has at least four .txt files but just two walls, so SummaryWallFiles has to
        // pass over the others. A third starter wall changes this count and the summary table
        // below.
        QCOMPARE(walls.size(), 2);
        for (const QString &wall : walls) {
            for (const QString &line : ReadWallFile(wall)) {
                if (IsWorkLine(line)) {
                    // FindName answers an unknown name with a negative index.
                    QVERIFY2(FindName(WorkNames(catalogues.works), WorkNameOf(line)) >= 0, qPrintable(line));
                    // Rebuilding the line from its name must give back the same text, so a stray
                    // space fails even where the lookup succeeds.
                    QCOMPARE(line, MakeWorkLine(WorkNameOf(line)));
                    continue;
                }
                const MaterialLineParts parts = SplitMaterialLine(line);
                const QStringList offered =
                    MaterialNamed(catalogues.materials, parts.name).thicknesses.split(QLatin1Char(','));
                // Thicknesses are matched as text, not as numbers: with "50" offered, "50.0" in a
                // wall would fail.
                QVERIFY2(offered.contains(parts.thicknessText), qPrintable(line));
                QCOMPARE(line, MakeMaterialLine(parts.name, parts.thicknessText));
            }
        }
    }

    // A wall file lists its layers from the inside out, and the starter walls keep that rule:
    // checked with the moisture check's defaults, the inner plaster comes first and the facade's
    // finish last, and neither wall gathers water.
    void walls_writtenFromTheInside_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("insideFirst");
        QTest::newRow("aerated concrete and wool")
            << QStringLiteral("Газобетон и минвата.txt")
            << Texts({"Штукатурка гипсовая", "Газобетон D400", "Вата минеральная фасадная", "Базовый слой с сеткой",
                      "Декоративная штукатурка «короед»"});
        QTest::newRow("brick and polystyrene")
            << QStringLiteral("Кирпич и пенопласт.txt")
            << Texts({"Штукатурка цементно-песчаная", "Кирпич керамический полнотелый", "Пенополистирол ПСБ-С-25",
                      "Базовый слой с сеткой", "Декоративная штукатурка «короед»"});
    }
    void walls_writtenFromTheInside()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, insideFirst);
        // A default MoistureRule supplies both the climate and the reading direction; with the
        // direction reversed the expected order would no longer describe inside to outside.
        const MoistureRule defaults;
        const MoistureCheck check =
            CheckWallMoisture(ReadWallFile(Examples() + QLatin1Char('/') + file), LoadCatalogues(Examples()),
                              defaults.climate, defaults.outsideFirst);
        QVERIFY(check.possible);
        QStringList layers;
        for (const MoistureLayer &layer : check.layers)
            layers.append(layer.name);
        QCOMPARE(layers, insideFirst);
        QCOMPARE(check.verdict, MoistureVerdict::NoCondensation);
        QVERIFY(!check.mouldRisk);
    }

    void summary_asTheReadmeShowsIt()
    {
        const Catalogues catalogues = LoadCatalogues(Examples());
        QList<WallSummaryRow> rows;
        for (const QString &wall : SummaryWallFiles({Examples()}))
            rows.append(SummarizeWall(wall, catalogues));
        // The whole text is compared, so padding, row order and line ends count too. The last
        // column is cost over R, 3370.25 / 6.2521 = 539.06, and U is 1 / 6.2521 = 0.160.
        QCOMPARE(
            SummaryTable(rows),
            QStringLiteral("Стена                Толщина  Стоимость   Масса        R          U    Стоимость/R\n"
                           "                          мм     грн/м²   кг/м²  м²·К/Вт  Вт/(м²·К)  грн/(м²·К/Вт)\n"
                           "-------------------  -------  ---------  ------  -------  ---------  -------------\n"
                           "Газобетон и минвата      498    3370.25  189.50   6.2521      0.160         539.06\n"
                           "Кирпич и пенопласт       508    3872.00  732.00   3.4327      0.291        1127.98\n"));
    }

    // The starter house and the figures the README works out by hand.
    void starterHouse_theReadmesEstimate()
    {
        const House house = ReadHouseFile(Examples() + QStringLiteral("/Дом.house"));
        QCOMPARE(house.sections.size(), 3);
        // As the program writes it.
        QCOMPARE(ReadBytes(Examples() + QStringLiteral("/Дом.house")), EncodeTextLines(HouseToLines(house)));
        HeatingPrices prices;
        // The parsed results are dereferenced unchecked, which relies on both literals being valid
        // input.
        prices.degreeDays = *ParseDegreeDays(QStringLiteral("3558"));
        prices.energyPrice = *ParseEnergyPrice(QStringLiteral("2.64"));
        const HouseEstimate estimate =
            EstimateHouse(house, ReadHouseWalls(house, Examples()), LoadCatalogues(Examples()), &prices);
        QCOMPARE(estimate.failedSections, 0);
        QCOMPARE(estimate.sections[0].netArea, QStringLiteral("45.71"));
        // The net area times the wall's cost per square metre in the summary: 45.71 × 3370.25 =
        // 154054.13.
        QCOMPARE(estimate.sections[0].cost, QStringLiteral("154054.13"));
        // The row is picked by position, so this also relies on the bill listing the blocks
        // second; the name is compared below.
        const BillRow &blocks = estimate.materials[1];
        // The amount to buy is 1.05 times the quantity, 32.681 × 1.05 = 34.315, and the cost comes
        // to 5310 for each of the 20 packs.
        QCOMPARE((QStringList{blocks.name, blocks.quantity, blocks.toBuy, blocks.packs, blocks.cost}),
                 Texts({"Газобетон D400", "32.681", "34.315", "20", "106200.00"}));
        // The difference is the bill less the sections, 356601.92 - 331469.29, and a positive one
        // is written with its plus sign.
        QCOMPARE((QStringList{estimate.sectionsCost, estimate.billCost, estimate.difference}),
                 Texts({"331469.29", "356601.92", "+25132.63"}));
        // heat has to be present before the next comparison reads through it.
        QVERIFY(estimate.heat);
        // The loss follows from the coefficient and the degree days: 16.78 × 3558 × 24 / 1000 is
        // about 1432.8. The cost is more than 1432.8 × 2.64 = 3782.59, so the estimate applies
        // more than the energy price set above.
        QCOMPARE((QStringList{estimate.heat->lossCoefficient, estimate.heat->heatLoss, estimate.heat->heatingCost}),
                 Texts({"16.78", "1432.8", "4203.02"}));
    }
};

// The guiless main starts no GUI application. The .moc include after it is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(StarterDataTest)
#include "tst_starterdata.moc"
