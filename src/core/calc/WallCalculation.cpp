#include "core/calc/WallCalculation.h"

#include "core/io/CatalogueFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wallcalc {

WallCatalogues MakeWallCatalogues(QStringList materialLines, QStringList workLines)
{
    WallCatalogues catalogues;
    catalogues.materialNames = CatalogueNames(materialLines);
    catalogues.workNames = CatalogueNames(workLines);
    catalogues.materials = std::move(materialLines);
    catalogues.works = std::move(workLines);
    return catalogues;
}

WallCatalogues LoadWallCatalogues(const QString &folder)
{
    const auto materials = LoadCatalogueLines(folder + QLatin1Char('/') + kMaterialsFileName);
    const auto works = LoadCatalogueLines(folder + QLatin1Char('/') + kWorksFileName);
    return MakeWallCatalogues(materials.value_or(QStringList()), works.value_or(QStringList()));
}

namespace
{

// Whole part toward zero, exact (a density beyond 64 bits stays what it was typed as).
double Truncate(double value)
{
    return std::trunc(value);
}

qint64 SaturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// A stored figure shown with `decimals` digits: RoundHalfUp(value × 10^decimals) ÷ 10^decimals,
// written exactly; an overflow names the figure.
QString Rounded(float value, int decimals)
{
    return FormatRounded(value, decimals, [&] { return NumberText(value); });
}

QString Plus(const QString &a, const QString &b)
{
    return a + QStringLiteral(" + ") + b;
}

QString Times(const QString &a, const QString &b)
{
    return a + QStringLiteral(" * ") + b;
}

struct MaterialRecordValues final {
    float lambda = 0;
    double density = 0; // whole
    bool massGiven = false;
    float mass = 0;
    float price = 0;
    QString unit;
};

MaterialRecordValues ReadMaterialRecord(const QString &line)
{
    // Name and thicknesses are not needed: the match was made on the name list. The
    // numbers are converted in field order, so the first bad field is the one reported.
    const QStringList field = TakeFields(line, MaterialField::Count);
    MaterialRecordValues record;
    record.lambda = ParseSingle(field[MaterialField::Lambda]);
    record.density = Truncate(ParseNumber(field[MaterialField::Density]));
    record.massGiven = Truncate(ParseNumber(field[MaterialField::MassMode])) == 1;
    record.mass = ParseSingle(field[MaterialField::Mass]);
    record.price = ParseSingle(field[MaterialField::Price]);
    record.unit = field[MaterialField::PriceUnit];
    return record;
}

float ReadWorkPrice(const QString &line)
{
    return ParseSingle(TakeFields(line, WorkField::Count)[WorkField::Price]);
}

} // namespace

WallCalculation CalculateWall(const QStringList &lines, const WallCatalogues &catalogues)
{
    const QString squareMetre = SquareMetreUnit();
    const QString cubicMetre = CubicMetreUnit();

    WallCalculation calc;
    calc.rows.reserve(lines.size());
    float totalCost = 0;
    float totalMass = 0;
    qint64 totalThickness = 0;
    float resistance = 0.1585f; // the inner and outer surface terms, 0.115 + 0.0435
    QString formula = QStringLiteral("R = 0.115");

    for (const QString &line : lines) {
        ReportRow row;
        if (IsWorkLine(line)) {
            row.name = WorkNameOf(line);
            const float price = ReadWorkPrice(CatalogueLineFor(catalogues.works, catalogues.workNames, row.name));
            row.unit = squareMetre;
            row.quantity = QStringLiteral("1.00");
            row.unitPrice = FormatFixed(price, 2);
            row.cost = row.unitPrice;
            row.mass = QStringLiteral("0");
            // Unrounded, unlike materials.
            totalCost = StoreSingle(static_cast<double>(totalCost) + price,
                                    [&] { return Plus(NumberText(totalCost), NumberText(price)); });
            calc.rows.append(std::move(row));
            continue;
        }

        const MaterialLineParts parts = SplitMaterialLine(line);
        const float thickness = StoreSingle(ThicknessOf(parts), [&] { return parts.thicknessText; }); // mm
        const MaterialRecordValues record =
            ReadMaterialRecord(CatalogueLineFor(catalogues.materials, catalogues.materialNames, parts.name));

        // The layer in metres, formed in double; an overflow names it by the thickness.
        const double metres = static_cast<double>(thickness) * 0.001;
        const auto metresText = [&] { return Times(NumberText(thickness), QStringLiteral("0.001")); };

        if (record.lambda > 0) {
            formula += QStringLiteral(" + ") + FormatRounded(metres, 4, metresText) + QLatin1Char('/') +
                       Rounded(record.lambda, 4);
            resistance =
                StoreSingle(static_cast<double>(resistance) + metres / static_cast<double>(record.lambda), [&] {
                    return Plus(NumberText(resistance),
                                metresText() + QStringLiteral(" / ") + NumberText(record.lambda));
                });
        }

        // Cubic metres of material per square metre of wall; a layer of no thickness counts once.
        const float quantity = thickness == 0 ? 1.0f : StoreSingle(metres, metresText);
        totalThickness = SaturatingAdd(totalThickness, RoundHalfUp(thickness));

        row.name = parts.name;
        row.unit = record.unit;
        row.quantity = Rounded(quantity, 2);
        row.unitPrice = FormatFixed(record.price, 2);
        if (record.unit == cubicMetre || record.unit == squareMetre) {
            // Per m³ the price follows the quantity; per m² the layer costs its unit price.
            const bool byVolume = record.unit == cubicMetre;
            const double amount = byVolume ? static_cast<double>(quantity) * static_cast<double>(record.price)
                                           : static_cast<double>(record.price);
            const double hundredths = RoundedWhole(amount, 2, [&] {
                return byVolume ? Times(NumberText(quantity), NumberText(record.price)) : NumberText(record.price);
            });
            row.cost = FormatShifted(hundredths, 2);
            totalCost = StoreSingle(static_cast<double>(totalCost) + hundredths / 100.0,
                                    [&] { return Plus(NumberText(totalCost), row.cost); });
        } else {
            // Another unit has no cost rule: the cell repeats the unit price, the total gains nothing.
            row.cost = row.unitPrice;
        }

        const float mass =
            record.massGiven ? record.mass : StoreSingle(record.density * static_cast<double>(quantity), [&] {
                return Times(NumberText(record.density), NumberText(quantity));
            });
        row.mass = Rounded(mass, 2);
        totalMass = StoreSingle(static_cast<double>(totalMass) + mass,
                                [&] { return Plus(NumberText(totalMass), NumberText(mass)); });
        calc.rows.append(std::move(row));
    }

    calc.totalCost = Rounded(totalCost, 2);
    calc.totalMass = Rounded(totalMass, 2);
    const qint64 basis =
        std::clamp<qint64>(totalThickness, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    calc.scaleBasis = basis == 0 ? 1 : static_cast<qint32>(basis);
    calc.totalThickness = totalThickness;
    calc.formula = formula + QStringLiteral(" + 0.0435");
    calc.resistance = Rounded(resistance, 4);
    calc.result = QStringLiteral("R = ") + calc.resistance;
    return calc;
}

} // namespace wallcalc
