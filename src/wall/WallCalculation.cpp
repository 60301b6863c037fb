#include "wall/WallCalculation.h"

#include "catalogues/CatalogueFile.h"
#include "common/Errors.h"
#include "common/Numbers.h"
#include "wall/WallLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {

// Values are held in single precision, as the stored figures always were; every product
// or quotient is formed in double and rounded to float where it is stored.
float Single(double value)
{
    return static_cast<float>(value);
}

// Whole part toward zero, clamped to the 64-bit range (NaN gives 0).
qint64 Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kLimit = 9223372036854775807.0;
    if (value >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (value <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

qint64 SaturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// FormatFixed of RoundHalfUp(value × 10^decimals) ÷ 10^decimals: the value rounded to
// `decimals` digits, exact halves up.
QString Rounded(double value, int decimals)
{
    const double scale = decimals == 4 ? 10000.0 : 100.0;
    return FormatFixed(static_cast<double>(RoundHalfUp(Single(value * scale))) / scale, decimals);
}

struct MaterialRecordValues final
{
    float lambda = 0;
    qint64 density = 0;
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
    record.lambda = Single(ParseNumber(field[MaterialField::Lambda]));
    record.density = Truncate(ParseNumber(field[MaterialField::Density]));
    record.massGiven = Truncate(ParseNumber(field[MaterialField::MassMode])) == 1;
    record.mass = Single(ParseNumber(field[MaterialField::Mass]));
    record.price = Single(ParseNumber(field[MaterialField::Price]));
    record.unit = field[MaterialField::PriceUnit];
    return record;
}

float ReadWorkPrice(const QString &line)
{
    return Single(ParseNumber(TakeFields(line, WorkField::Count)[WorkField::Price]));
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
    float resistance = Single(0.1585); // the inner and outer surface terms, 0.115 + 0.0435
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
            totalCost = Single(static_cast<double>(totalCost) + price); // unrounded, unlike materials
            calc.rows.append(std::move(row));
            continue;
        }

        const MaterialLineParts parts = SplitMaterialLine(line);
        const float thickness = Single(ThicknessOf(parts)); // millimetres
        const MaterialRecordValues record =
            ReadMaterialRecord(CatalogueLineFor(catalogues.materials, catalogues.materialNames, parts.name));

        if (record.lambda > 0) {
            formula += QStringLiteral(" + ") + Rounded(static_cast<double>(thickness) * 0.001, 4) + QLatin1Char('/')
                       + Rounded(record.lambda, 4);
            resistance = Single(static_cast<double>(resistance)
                                + static_cast<double>(thickness) * 0.001 / static_cast<double>(record.lambda));
        }

        // Cubic metres of material per square metre of wall; a layer of no thickness counts once.
        const float quantity = thickness == 0 ? 1.0f : Single(static_cast<double>(thickness) * 0.001);
        totalThickness = SaturatingAdd(totalThickness, RoundHalfUp(thickness));

        row.name = parts.name;
        row.unit = record.unit;
        row.quantity = Rounded(quantity, 2);
        row.unitPrice = FormatFixed(record.price, 2);
        if (record.unit == cubicMetre || record.unit == squareMetre) {
            // Per m³ the price follows the quantity; per m² the layer costs its unit price.
            const double amount = record.unit == cubicMetre
                                      ? static_cast<double>(quantity) * static_cast<double>(record.price) * 100.0
                                      : static_cast<double>(record.price) * 100.0;
            const double hundredths = static_cast<double>(RoundHalfUp(Single(amount)));
            row.cost = FormatFixed(hundredths / 100.0, 2);
            totalCost = Single(static_cast<double>(totalCost) + hundredths / 100.0);
        } else {
            // Another unit has no cost rule: the cell repeats the unit price, the total gains nothing.
            row.cost = row.unitPrice;
        }

        const float mass = record.massGiven
                               ? record.mass
                               : Single(static_cast<double>(record.density) * static_cast<double>(quantity));
        row.mass = Rounded(mass, 2);
        totalMass = Single(static_cast<double>(totalMass) + mass);
        calc.rows.append(std::move(row));
    }

    calc.totalCost = Rounded(totalCost, 2);
    calc.totalMass = Rounded(totalMass, 2);
    const qint64 basis = std::clamp<qint64>(totalThickness, std::numeric_limits<qint32>::min(),
                                            std::numeric_limits<qint32>::max());
    calc.scaleBasis = basis == 0 ? 1 : static_cast<qint32>(basis);
    calc.totalThickness = totalThickness;
    calc.formula = formula + QStringLiteral(" + 0.0435");
    calc.resistance = Rounded(resistance, 4);
    calc.result = QStringLiteral("R = ") + calc.resistance;
    return calc;
}
