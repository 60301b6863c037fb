#include "core/calc/WallCalculation.h"

#include "core/io/CatalogueFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wallcalc
{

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

// A figure's text and the value it shows (see WallCalculation.h).
struct Shown final {
    QString text;
    double value = 0;
};

// A whole number of hundredths (decimals 2) or ten-thousandths (4) as its text, and the value
// the text shows: one correctly rounded division gives the double nearest to the decimal
// written; adding 0 turns a -0 into the +0 that "0.00" reads as.
Shown ShiftedFigure(double whole, int decimals)
{
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    return {FormatShifted(whole, decimals), whole / scale + 0.0};
}

// A stored figure shown with `decimals` digits (RoundedWhole, then shifted); an overflow names
// the figure.
Shown Rounded(float value, int decimals)
{
    return ShiftedFigure(RoundedWhole(value, decimals, [&] { return NumberText(value); }), decimals);
}

// A price as FormatFixed writes it: rounded to hundredths, an exact half away from zero. A
// float times 100 is exact in a double (at most 24 + 5 significant bits), so std::round, which also
// takes a half away from zero, decides on the true value as FormatFixed does.
Shown PriceFigure(float price)
{
    return {FormatFixed(price, 2), std::round(static_cast<double>(price) * 100.0) / 100.0 + 0.0};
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
};

// The figures of a record, converted in field order, so the first bad field is the one reported.
MaterialRecordValues ReadMaterialRecord(const Material &material)
{
    MaterialRecordValues record;
    record.lambda = ParseSingle(material.lambda);
    record.density = Truncate(ParseNumber(material.density));
    record.massGiven = Truncate(ParseNumber(material.massMode)) == 1;
    record.mass = ParseSingle(material.mass);
    record.price = ParseSingle(material.price);
    return record;
}

} // namespace

WallCalculation CalculateWall(const QStringList &lines, const Catalogues &catalogues)
{
    const QString squareMetre = SquareMetreUnit();
    const QString cubicMetre = CubicMetreUnit();

    WallCalculation calc;
    calc.rows.reserve(lines.size());
    calc.section.layers.reserve(lines.size()); // at most one a line; growing would move every label
    calc.section.lineCount = lines.size();
    float totalCost = 0;
    float totalMass = 0;
    qint64 totalThickness = 0;
    float resistance = 0.1585f; // the inner and outer surface terms, 0.115 + 0.0435
    QString formula = QStringLiteral("R = 0.115");

    for (const QString &line : lines) {
        ReportRow row;
        if (IsWorkLine(line)) {
            row.name = WorkNameOf(line);
            const float price = ParseSingle(WorkNamed(catalogues.works, row.name).price);
            const Shown unitPrice = PriceFigure(price);
            row.unit = squareMetre;
            row.quantity = QStringLiteral("1.00");
            row.quantityValue = 1;
            row.unitPrice = unitPrice.text;
            row.unitPriceValue = unitPrice.value;
            row.cost = unitPrice.text;
            row.costValue = unitPrice.value;
            row.mass = QStringLiteral("0");
            row.massValue = 0;
            // Unrounded, unlike materials.
            totalCost = StoreSingle(static_cast<double>(totalCost) + price,
                                    [&] { return Plus(NumberText(totalCost), NumberText(price)); });
            calc.rows.append(std::move(row));
            continue;
        }

        const MaterialLineParts parts = SplitMaterialLine(line);
        const double typedThickness = ThicknessOf(parts);
        const float thickness = StoreSingle(typedThickness, [&] { return parts.thicknessText; }); // mm
        const Material &material = MaterialNamed(catalogues.materials, parts.name);
        const MaterialRecordValues record = ReadMaterialRecord(material);

        // The layer in metres, formed in double; an overflow names it by the thickness.
        const double metres = static_cast<double>(thickness) * 0.001;
        const auto metresText = [&] { return Times(NumberText(thickness), QStringLiteral("0.001")); };

        if (record.lambda > 0) {
            formula += QStringLiteral(" + ") + FormatRounded(metres, 4, metresText) + QLatin1Char('/') +
                       Rounded(record.lambda, 4).text;
            resistance =
                StoreSingle(static_cast<double>(resistance) + metres / static_cast<double>(record.lambda), [&] {
                    return Plus(NumberText(resistance),
                                metresText() + QStringLiteral(" / ") + NumberText(record.lambda));
                });
        }

        // Cubic metres of material per square metre of wall; a layer of no thickness counts once.
        const float quantity = thickness == 0 ? 1.0f : StoreSingle(metres, metresText);
        totalThickness = SaturatingAdd(totalThickness, RoundHalfUp(thickness));

        const Shown shownQuantity = Rounded(quantity, 2);
        const Shown unitPrice = PriceFigure(record.price);
        row.name = parts.name;
        row.unit = material.priceUnit;
        row.quantity = shownQuantity.text;
        row.quantityValue = shownQuantity.value;
        row.unitPrice = unitPrice.text;
        row.unitPriceValue = unitPrice.value;
        if (material.priceUnit == cubicMetre || material.priceUnit == squareMetre) {
            // Per m³ the price follows the quantity; per m² the layer costs its unit price.
            const bool byVolume = material.priceUnit == cubicMetre;
            const double amount = byVolume ? static_cast<double>(quantity) * static_cast<double>(record.price)
                                           : static_cast<double>(record.price);
            const double hundredths = RoundedWhole(amount, 2, [&] {
                return byVolume ? Times(NumberText(quantity), NumberText(record.price)) : NumberText(record.price);
            });
            const Shown cost = ShiftedFigure(hundredths, 2);
            row.cost = cost.text;
            row.costValue = cost.value;
            totalCost = StoreSingle(static_cast<double>(totalCost) + hundredths / 100.0,
                                    [&] { return Plus(NumberText(totalCost), row.cost); });
        } else {
            // Another unit has no cost rule: the cell repeats the unit price, the total gains nothing.
            row.cost = unitPrice.text;
            row.costValue = unitPrice.value;
        }

        const float mass =
            record.massGiven ? record.mass : StoreSingle(record.density * static_cast<double>(quantity), [&] {
                return Times(NumberText(record.density), NumberText(quantity));
            });
        const Shown shownMass = Rounded(mass, 2);
        row.mass = shownMass.text;
        row.massValue = shownMass.value;
        totalMass = StoreSingle(static_cast<double>(totalMass) + mass,
                                [&] { return Plus(NumberText(totalMass), NumberText(mass)); });
        calc.rows.append(std::move(row));
        calc.section.layers.append(SectionLayer{parts.label, typedThickness});
    }

    const Shown shownCost = Rounded(totalCost, 2);
    const Shown shownMass = Rounded(totalMass, 2);
    const Shown shownResistance = Rounded(resistance, 4);
    calc.totalCost = shownCost.text;
    calc.totalCostValue = shownCost.value;
    calc.totalMass = shownMass.text;
    calc.totalMassValue = shownMass.value;
    const qint64 basis =
        std::clamp<qint64>(totalThickness, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    calc.scaleBasis = basis == 0 ? 1 : static_cast<qint32>(basis);
    calc.totalThickness = totalThickness;
    calc.formula = formula + QStringLiteral(" + 0.0435");
    calc.resistance = shownResistance.text;
    calc.resistanceValue = shownResistance.value;
    calc.result = QStringLiteral("R = ") + calc.resistance;
    return calc;
}

} // namespace wallcalc
