#include "core/calc/WallCalculation.h"

#include "core/calc/LineTerms.h"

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

// A price as FormatFixed writes it: rounded to hundredths, an exact half away from zero. A
// float times 100 is exact in a double (at most 24 + 5 significant bits), so std::round, which also
// takes a half away from zero, decides on the true value as FormatFixed does.
ShownFigure PriceFigure(float price)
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

// A record's figures, converted in field order, so the first bad field is the one reported.
MaterialFigures ReadMaterialFigures(const Material &material)
{
    MaterialFigures figures;
    figures.lambda = ParseSingle(material.lambda);
    figures.density = Truncate(ParseNumber(material.density));
    figures.massGiven = Truncate(ParseNumber(material.massMode)) == 1;
    figures.mass = ParseSingle(material.mass);
    figures.price = ParseSingle(material.price);
    return figures;
}

QString MetresText(const LineTerms &terms)
{
    return Times(NumberText(terms.thickness), QStringLiteral("0.001"));
}

// The figures of a material line that come after its R term: the quantity and the cost, then
// the mass.
void ReadQuantityAndCost(LineTerms &terms)
{
    const float price = terms.figures.price;
    terms.quantity = terms.thickness == 0 ? 1.0f : StoreSingle(terms.metres, [&] { return MetresText(terms); });
    terms.quantityWhole = RoundedWhole(terms.quantity, 2, [&] { return NumberText(terms.quantity); });
    const QString &unit = terms.material->priceUnit;
    terms.costRule = unit == CubicMetreUnit() || unit == SquareMetreUnit();
    if (terms.costRule) {
        // Per m³ the price follows the quantity; per m² the layer costs its unit price.
        const bool byVolume = unit == CubicMetreUnit();
        const double amount =
            byVolume ? static_cast<double>(terms.quantity) * static_cast<double>(price) : static_cast<double>(price);
        terms.costWhole = RoundedWhole(amount, 2, [&] {
            return byVolume ? Times(NumberText(terms.quantity), NumberText(price)) : NumberText(price);
        });
    }
}

void ReadMass(LineTerms &terms)
{
    const MaterialFigures &figures = terms.figures;
    terms.mass =
        figures.massGiven ? figures.mass : StoreSingle(figures.density * static_cast<double>(terms.quantity), [&] {
            return Times(NumberText(figures.density), NumberText(terms.quantity));
        });
    terms.massWhole = RoundedWhole(terms.mass, 2, [&] { return NumberText(terms.mass); });
}

// Runs a step whose error the calculation meets only later; the error is kept for then.
template <typename Step> std::exception_ptr Deferred(Step &&step)
{
    try {
        step();
    } catch (const WallError &) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

ShownFigure ShiftedFigure(double whole, int decimals)
{
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    // One correctly rounded division gives the double nearest to the decimal written; adding 0
    // turns a -0 into the +0 that "0.00" reads as.
    return {FormatShifted(whole, decimals), whole / scale + 0.0};
}

LineTerms ReadLineTerms(const QString &line, const Catalogues &catalogues, const NameIndex *index)
{
    LineTerms terms;
    if (IsWorkLine(line)) {
        terms.work = true;
        terms.name = WorkNameOf(line);
        terms.workPrice = ParseSingle(WorkNamed(catalogues.works, terms.name).price);
        return terms;
    }
    terms.parts = SplitMaterialLine(line);
    terms.name = terms.parts.name;
    terms.typedThickness = ThicknessOf(terms.parts);
    terms.thickness = StoreSingle(terms.typedThickness, [&] { return terms.parts.thicknessText; }); // mm
    terms.material = index != nullptr ? &MaterialNamed(catalogues.materials, *index, terms.name)
                                      : &MaterialNamed(catalogues.materials, terms.name);
    terms.figures = ReadMaterialFigures(*terms.material);
    // The layer in metres, formed in double; an overflow names it by the thickness.
    terms.metres = static_cast<double>(terms.thickness) * 0.001;
    terms.resistanceTerm = terms.figures.lambda > 0;
    if (terms.resistanceTerm) {
        terms.metresWhole = RoundedWhole(terms.metres, 4, [&] { return MetresText(terms); });
        terms.lambdaWhole = RoundedWhole(terms.figures.lambda, 4, [&] { return NumberText(terms.figures.lambda); });
    }
    terms.roundedThickness = RoundHalfUp(terms.thickness);
    terms.errorAfterResistance = Deferred([&] { ReadQuantityAndCost(terms); });
    if (!terms.errorAfterResistance)
        terms.errorAfterCost = Deferred([&] { ReadMass(terms); });
    return terms;
}

void AddLineTerms(WallTotals &totals, const LineTerms &terms)
{
    if (terms.work) {
        // Unrounded, unlike materials.
        totals.cost = StoreSingle(static_cast<double>(totals.cost) + terms.workPrice,
                                  [&] { return Plus(NumberText(totals.cost), NumberText(terms.workPrice)); });
        return;
    }
    if (terms.resistanceTerm) {
        totals.resistance = StoreSingle(
            static_cast<double>(totals.resistance) + terms.metres / static_cast<double>(terms.figures.lambda), [&] {
                return Plus(NumberText(totals.resistance),
                            MetresText(terms) + QStringLiteral(" / ") + NumberText(terms.figures.lambda));
            });
    }
    if (terms.errorAfterResistance)
        std::rethrow_exception(terms.errorAfterResistance);
    totals.thickness = SaturatingAdd(totals.thickness, terms.roundedThickness);
    if (terms.costRule) {
        totals.cost = StoreSingle(static_cast<double>(totals.cost) + terms.costWhole / 100.0,
                                  [&] { return Plus(NumberText(totals.cost), FormatShifted(terms.costWhole, 2)); });
    }
    if (terms.errorAfterCost)
        std::rethrow_exception(terms.errorAfterCost);
    totals.mass = StoreSingle(static_cast<double>(totals.mass) + terms.mass,
                              [&] { return Plus(NumberText(totals.mass), NumberText(terms.mass)); });
}

ShownTotals ShowTotals(const WallTotals &totals)
{
    ShownTotals shown;
    shown.costWhole = RoundedWhole(totals.cost, 2, [&] { return NumberText(totals.cost); });
    shown.massWhole = RoundedWhole(totals.mass, 2, [&] { return NumberText(totals.mass); });
    shown.resistanceWhole = RoundedWhole(totals.resistance, 4, [&] { return NumberText(totals.resistance); });
    return shown;
}

WallCalculation CalculateWall(const QStringList &lines, const Catalogues &catalogues)
{
    WallCalculation calc;
    calc.rows.reserve(lines.size());
    calc.section.layers.reserve(lines.size()); // at most one a line; growing would move every label
    calc.section.lineCount = lines.size();
    WallTotals totals;
    QString formula = QStringLiteral("R = ") + NumberText(kInnerSurfaceResistance);

    for (const QString &line : lines) {
        const LineTerms terms = ReadLineTerms(line, catalogues);
        if (terms.resistanceTerm) {
            formula += QStringLiteral(" + ") + FormatShifted(terms.metresWhole, 4) + QLatin1Char('/') +
                       FormatShifted(terms.lambdaWhole, 4);
        }
        AddLineTerms(totals, terms);

        ReportRow row;
        row.name = terms.name;
        if (terms.work) {
            const ShownFigure unitPrice = PriceFigure(terms.workPrice);
            row.unit = SquareMetreUnit();
            row.quantity = QStringLiteral("1.00");
            row.quantityValue = 1;
            row.unitPrice = unitPrice.text;
            row.unitPriceValue = unitPrice.value;
            row.cost = unitPrice.text;
            row.costValue = unitPrice.value;
            row.mass = QStringLiteral("0");
            row.massValue = 0;
            calc.rows.append(std::move(row));
            continue;
        }
        const ShownFigure quantity = ShiftedFigure(terms.quantityWhole, 2);
        const ShownFigure unitPrice = PriceFigure(terms.figures.price);
        // Another unit has no cost rule: the cell repeats the unit price, the total gains nothing.
        const ShownFigure cost = terms.costRule ? ShiftedFigure(terms.costWhole, 2) : unitPrice;
        const ShownFigure mass = ShiftedFigure(terms.massWhole, 2);
        row.unit = terms.material->priceUnit;
        row.quantity = quantity.text;
        row.quantityValue = quantity.value;
        row.unitPrice = unitPrice.text;
        row.unitPriceValue = unitPrice.value;
        row.cost = cost.text;
        row.costValue = cost.value;
        row.mass = mass.text;
        row.massValue = mass.value;
        calc.rows.append(std::move(row));
        calc.section.layers.append(SectionLayer{terms.parts.label, terms.typedThickness});
    }

    const ShownTotals shown = ShowTotals(totals);
    const ShownFigure shownCost = ShiftedFigure(shown.costWhole, 2);
    const ShownFigure shownMass = ShiftedFigure(shown.massWhole, 2);
    const ShownFigure shownResistance = ShiftedFigure(shown.resistanceWhole, 4);
    calc.totalCost = shownCost.text;
    calc.totalCostValue = shownCost.value;
    calc.totalMass = shownMass.text;
    calc.totalMassValue = shownMass.value;
    const qint64 basis =
        std::clamp<qint64>(totals.thickness, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    calc.scaleBasis = basis == 0 ? 1 : static_cast<qint32>(basis);
    calc.totalThickness = totals.thickness;
    calc.formula = formula + QStringLiteral(" + ") + NumberText(kOuterSurfaceResistance);
    calc.resistance = shownResistance.text;
    calc.resistanceValue = shownResistance.value;
    calc.result = QStringLiteral("R = ") + calc.resistance;
    return calc;
}

} // namespace wallcalc
