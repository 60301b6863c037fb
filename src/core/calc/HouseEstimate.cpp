/*
 * Prices the outer walls of a house and builds the list of what to buy for them, holding figures
 * as 128-bit integers with a decimal scale so that sums carry no binary error. ReadHouseWalls
 * loads the walls; EstimateHouse hands them to Estimate, which checks a section completely before
 * touching any running sum, then turns the gathered products into bill rows and adds the heat.
 * Arithmetic out of range throws Overflow, caught at one of three levels: a wall, the heat, or the
 * whole estimate. The table functions only arrange finished texts, and SectionsTable needs the
 * same House, matched by position.
 */
#include "core/calc/HouseEstimate.h"

#include "core/calc/LineTerms.h"
#include "core/io/CatalogueFile.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"

#include <QCoreApplication>

#include <cmath>
#include <map>
#include <utility>

namespace wallcalc
{

namespace
{

// Exact decimals: whole units of 10^-scale. Products of the house's figures stay far below the
// 128-bit range; a sum or product beyond it is an overflow, reported as the calculation reports one.
__extension__ typedef __int128 Wide;

// Thrown by the arithmetic below. It does not derive from std::exception, so a handler for
// std::exception lets it through and it needs its own catch.
struct Overflow final {
};

// Signed overflow is undefined behaviour in C++, so the product goes through the compiler's
// checked builtin instead of being tested afterwards.
Wide Mul(Wide a, Wide b)
{
    Wide product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw Overflow{};
    return product;
}

Wide Add(Wide a, Wide b)
{
    Wide sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw Overflow{};
    return sum;
}

// The exponent must be 0 or more: a negative one skips the loop and gives 1. 10^38 is the largest
// power that fits; 39 throws Overflow.
Wide PowerOfTen(int exponent)
{
    Wide power = 1;
    for (int i = 0; i < exponent; ++i)
        power = Mul(power, 10);
    return power;
}

// ⌊a / b⌋ for b > 0.
Wide FloorDivide(Wide a, Wide b)
{
    const Wide quotient = a / b;
    // C++ division truncates toward zero, so a negative quotient with a remainder is one too high:
    // -7 / 2 gives -3 with remainder -1, and the floor is -4.
    return (a % b != 0 && a < 0) ? quotient - 1 : quotient;
}

// a / b rounded half up (toward +∞ at an exact half), b > 0.
Wide DivideHalfUp(Wide a, Wide b)
{
    // Computes ⌊(2a + b) / 2b⌋, which stays in whole numbers: 5 / 2 gives ⌊12 / 4⌋ = 3, and -5 / 2
    // gives ⌊-8 / 4⌋ = -2.
    return FloorDivide(Add(Mul(a, 2), b), Mul(b, 2));
}

// ⌈a / b⌉ for b > 0.
Wide CeilDivide(Wide a, Wide b)
{
    // The ceiling is the negated floor of the negated value: 7 / 2 becomes -⌊-7 / 2⌋ = 4, while an
    // exact 6 / 2 stays 3.
    return -FloorDivide(-a, b);
}

// The value is units / 10^scale, so {750, 2} is 7.50. One value has many forms ({75, 1} is the
// same), so compare two only after bringing them to one scale.
struct Decimal final {
    Wide units = 0;
    int scale = 0;
};

// Exact, with no rounding: 1.5 × 0.25 is 15 × 25 = 375 at scale 1 + 2, that is 0.375. Scales grow
// with each product, and the units grow toward the overflow limit with them.
Decimal Times(const Decimal &a, const Decimal &b)
{
    return {Mul(a.units, b.units), a.scale + b.scale};
}

// Only raises the scale; `scale` must not be below a.scale. Dropping digits is the work of
// RoundedTo.
Decimal Rescaled(const Decimal &a, int scale)
{
    return {Mul(a.units, PowerOfTen(scale - a.scale)), scale};
}

// Both sides are brought to the finer scale first: 1.5 + 0.25 becomes 150 + 25 = 175 at scale 2. A
// default Decimal, 0 at scale 0, is therefore a fit start for any sum.
Decimal Plus(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.scale, b.scale);
    return {Add(Rescaled(a, scale).units, Rescaled(b, scale).units), scale};
}

// The value rounded half up to `decimals` digits, as whole units of 10^-decimals.
Wide RoundedTo(const Decimal &a, int decimals)
{
    // With no digits to drop the value is only padded with zeros, which also keeps the exponent
    // below from being negative.
    if (decimals >= a.scale)
        return Rescaled(a, decimals).units;
    // 1.005 to 2 decimals is 1005 / 10 rounded half up, giving 101 hundredths.
    return DivideHalfUp(a.units, PowerOfTen(a.scale - decimals));
}

// Places the point by text, without going through floating point: 5 with 2 decimals is padded to
// "005" and becomes "0.05". The sign is set aside first so that the digits come from a
// non-negative remainder.
QString WideText(Wide whole, int decimals)
{
    const bool negative = whole < 0;
    Wide magnitude = negative ? -whole : whole;
    QString digits;
    // The body runs at least once, so zero yields "0" and not an empty text.
    do {
        digits.prepend(QLatin1Char(static_cast<char>('0' + static_cast<int>(magnitude % 10))));
        magnitude /= 10;
    } while (magnitude != 0);
    if (decimals > 0) {
        if (digits.size() <= decimals)
            digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
        digits.insert(digits.size() - decimals, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

// The usual last step for a figure: rounds and formats together, so the caller's exact value stays
// available for further sums.
QString Shown(const Decimal &a, int decimals)
{
    return WideText(RoundedTo(a, decimals), decimals);
}

// The exact value without trailing zeros: "100", "7.5", "0.288".
QString Plain(const Decimal &a)
{
    QString text = WideText(a.units, a.scale);
    // Only zeros after the point may go; without this test a whole "100" would shrink to "1".
    if (a.scale > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// A decimal as written: an optional minus, digits, at most one point ("." or ","), no exponent;
// spaces around ignored. None for anything else.
std::optional<Decimal> ExactDecimalOf(const QString &text)
{
    QString trimmed = TrimLow(text);
    bool negative = false;
    if (trimmed.startsWith(QLatin1Char('-'))) {
        negative = true;
        trimmed.remove(0, 1);
    }
    Decimal value;
    bool point = false;
    int digits = 0;
    for (const QChar c : trimmed) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (point)
                return std::nullopt;
            point = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // At most 30 digits keeps the units below 10^30, well inside 128 bits, so the plain
            // multiplication below needs no overflow check. Leading zeros count toward the limit.
            if (++digits > 30)
                return std::nullopt;
            // "7,50" ends as 750 at scale 2: the zero typed after the point is kept in the scale.
            value.units = value.units * 10 + (c.unicode() - '0');
            if (point)
                ++value.scale;
        } else {
            return std::nullopt;
        }
    }
    // Turns away texts with no digit at all, such as an empty one, "-" or ".", while ".5" and "5."
    // are taken.
    if (digits == 0)
        return std::nullopt;
    if (negative)
        value.units = -value.units;
    return value;
}

// A figure the page printed: `whole` units of 10^-decimals. A whole beyond 64 bits (a page of
// absurd figures) is an overflow rather than an unspecified conversion.
Decimal Printed(double whole, int decimals)
{
    // The comparison is written in the negative so that NaN, which compares false, also throws.
    // The bound lies just under 2^63, the limit of what llround can return.
    if (!(std::fabs(whole) < 9.0e18))
        throw Overflow{};
    return {static_cast<Wide>(std::llround(whole)), decimals};
}

// A wall's figures as its page prints them, and what each of its lines adds to the bill.
struct ProductUse final {
    bool work = false;
    qsizetype record = 0;   // position in its catalogue
    float thicknessKey = 0; // the layer's thickness in single precision: one product per thickness
    Decimal thickness;      // mm, as typed
    Decimal perSquareMetre; // q: the price unit's amount per m² of wall
    Decimal unitPrice;      // as the page prints it, hundredths
};

// Either `error` is set and the rest is empty, or the figures describe the whole wall;
// FiguresOfWall does not return a half-read one.
struct WallFigures final {
    QString error;
    Decimal cost;       // per m², hundredths
    Decimal mass;       // per m², hundredths
    Decimal resistance; // ten-thousandths
    QString costText;
    QString resistanceText;
    QList<ProductUse> uses;
};

// A price as the page prints it: hundredths, an exact half away from zero (FormatFixed).
Decimal PrintedPrice(float price)
{
    // The float is widened before the multiplication, so rounding starts from the exact
    // single-precision value: 12.5 gives 1250 hundredths.
    return Printed(std::round(static_cast<double>(price) * 100.0), 2);
}

// The typed thickness exactly; a text written another way (an exponent) as the value it reads as.
Decimal ThicknessOfTerms(const LineTerms &terms)
{
    if (const std::optional<Decimal> exact = ExactDecimalOf(terms.parts.thicknessText))
        return *exact;
    if (terms.parts.thicknessText.isEmpty())
        return {};
    // A text such as "1e2" fails the exact reading and comes through its number: 100 is written as
    // "100.000000" and held as 100000000 at scale 6, which Plain shows as "100" again.
    return ExactDecimalOf(QString::number(terms.typedThickness, 'f', 6)).value_or(Decimal{});
}

// Reads the wall's lines once, feeding each to the wall's totals and to the list of products. One
// line that cannot be worked out fails the wall as a whole, since a total without it would be too
// low.
WallFigures FiguresOfWall(const HouseWall &wall, const Catalogues &catalogues, const NameIndex &index)
{
    WallFigures figures;
    if (!wall.error.isEmpty()) {
        figures.error = wall.error;
        return figures;
    }
    try {
        WallTotals totals;
        for (const QString &line : wall.lines) {
            const LineTerms terms = ReadLineTerms(line, catalogues, &index);
            AddLineTerms(totals, terms);
            ProductUse use;
            use.work = terms.work;
            if (terms.work) {
                // The reference is into the catalogue's own list, so subtracting the list's start
                // gives the record's position. The same holds for the material pointer below, and
                // both need the very catalogues that Estimate later indexes.
                const Work &work = WorkNamed(catalogues.works, terms.name);
                use.record = &work - catalogues.works.constData();
                use.perSquareMetre = {1, 0};
                use.unitPrice = PrintedPrice(terms.workPrice);
            } else {
                use.record = terms.material - catalogues.materials.constData();
                use.thicknessKey = terms.thickness;
                use.thickness = ThicknessOfTerms(terms);
                const bool byVolume = terms.material->priceUnit == CubicMetreUnit();
                // Millimetres become cubic metres per square metre by moving the point three
                // places: 250 at scale 0 turns into 250 at scale 3, that is 0.250. A layer without
                // thickness has no volume, so it counts as 1 per m².
                if (byVolume && terms.thickness != 0)
                    use.perSquareMetre = {use.thickness.units, use.thickness.scale + 3};
                else
                    use.perSquareMetre = {1, 0};
                use.unitPrice = PrintedPrice(terms.figures.price);
            }
            figures.uses.append(use);
        }
        // Taken after the last line is added. The rounded figures, not the raw totals, go on into
        // the house's sums, so a section's cost can be checked by hand from the price shown.
        const ShownTotals shown = ShowTotals(totals);
        figures.cost = Printed(shown.costWhole, 2);
        figures.mass = Printed(shown.massWhole, 2);
        figures.resistance = Printed(shown.resistanceWhole, 4);
        figures.costText = FormatShifted(shown.costWhole, 2);
        figures.resistanceText = FormatShifted(shown.resistanceWhole, 4);
    } catch (const std::exception &) {
        // Drops the products already gathered from earlier lines, leaving only the message.
        figures = WallFigures{};
        figures.error = MessageText(CurrentErrorMessage());
    } catch (const Overflow &) {
        figures = WallFigures{};
        figures.error = QCoreApplication::translate("HouseEstimate", "числа сметы слишком велики");
    }
    return figures;
}

// A material's buying fields, read when a section uses it.
struct Buying final {
    Decimal waste;                   // per cent
    std::optional<Decimal> packSize; // in the price unit
    QString packName;
};

// An empty waste counts as 0 and an empty pack size means the material is bought by exact
// quantity. On a bad text it returns nothing and puts the message in `problem`, which is left
// untouched on success.
std::optional<Buying> BuyingOf(const Material &material, QString &problem)
{
    Buying buying;
    if (!material.waste.isEmpty()) {
        const std::optional<Decimal> waste = ExactDecimalOf(material.waste);
        if (!waste || waste->units < 0) {
            problem =
                QCoreApplication::translate("HouseEstimate", "запас «%1» материала «%2» — нужно число не меньше 0")
                    .arg(material.waste, material.name);
            return std::nullopt;
        }
        buying.waste = *waste;
    }
    if (!material.packSize.isEmpty()) {
        const std::optional<Decimal> pack = ExactDecimalOf(material.packSize);
        if (!pack || pack->units <= 0) {
            problem =
                QCoreApplication::translate("HouseEstimate", "упаковка «%1» материала «%2» — нужно число больше 0")
                    .arg(material.packSize, material.name);
            return std::nullopt;
        }
        buying.packSize = *pack;
        buying.packName = material.packName.isEmpty() ? QStringLiteral("уп.") : material.packName;
    }
    return buying;
}

// One product's running sums.
struct Product final {
    // Holds the first use met. Later uses at the same key add only to the amount, so the row shows
    // the thickness as it was first typed.
    ProductUse use;
    Decimal amount; // Σ A × q: the material's quantity in its unit, or the work's area
};

// Call only after SectionFigureProblem has accepted the texts, because the parsed values are
// dereferenced unchecked. The scale of 6 comes from two lengths in thousandths of a metre; the
// count is whole and adds none.
Decimal AreaOfFigures(const QString &first, const QString &second, const QString &count)
{
    return {Mul(Mul(*ParseHouseLength(first), *ParseHouseLength(second)), *ParseHouseCount(count)), 6};
}

// The figures of a section's own texts, or what is wrong with the first one that is not taken.
QString SectionFigureProblem(const HouseSection &section)
{
    for (const auto &[figure, text] :
         {std::pair{HouseFigure::Length, section.length}, std::pair{HouseFigure::Height, section.height},
          std::pair{HouseFigure::Count, section.count}}) {
        if (const QString problem = HouseFigureProblem(figure, text); !problem.isEmpty())
            return problem;
    }
    for (const HouseOpening &opening : section.openings) {
        for (const auto &[figure, text] :
             {std::pair{HouseFigure::Width, opening.width}, std::pair{HouseFigure::Height, opening.height},
              std::pair{HouseFigure::Count, opening.count}}) {
            // Both texts go into one arg call, so a "%2" inside an opening's name is not taken for
            // a placeholder.
            if (const QString problem = HouseFigureProblem(figure, text); !problem.isEmpty())
                return QCoreApplication::translate("HouseEstimate", "проём «%1»: %2").arg(opening.name, problem);
        }
    }
    return QString();
}

QString SignedText(Wide whole, int decimals)
{
    // Only a positive value gets a sign added: zero stays bare and a negative one already has its
    // minus.
    return whole > 0 ? QLatin1Char('+') + WideText(whole, decimals) : WideText(whole, decimals);
}

// Works in two passes: the sections fill the sums and product lists, then the products become bill
// rows. The rounding to whole packs needs a product's amount over the whole house, so no bill row
// can be finished during the first pass.
void Estimate(HouseEstimate &estimate, const House &house, const HouseWalls &walls, const Catalogues &catalogues,
              const HeatingPrices *prices)
{
    const NameIndex index(MaterialNames(catalogues.materials));
    // Walls are worked out once per name, with failures kept too. Map nodes do not move on
    // insertion, so references into it stay valid.
    std::map<QString, WallFigures> figuresOfWall;
    // Products in the order they first appear, found by their key.
    QList<Product> materials;
    QList<Product> works;
    // These maps give a product's position in the lists above: materials by record and thickness,
    // works by record alone.
    std::map<std::pair<qsizetype, float>, qsizetype> materialAt;
    std::map<qsizetype, qsizetype> workAt;
    std::map<qsizetype, std::optional<Buying>> buyingOf;

    Decimal netArea;
    Decimal sectionsCost;
    Decimal mass;
    Wide heatSum = 0; // Σ A / R in 10^-12 W/K
    bool heatKnown = true;

    for (const HouseSection &section : house.sections) {
        SectionEstimate row;
        row.name = section.name;
        row.wall = section.wall;
        estimate.sections.append(row);
        // The row is appended before any check, so a failed section still has its place and
        // positions match those of the house. The reference holds because nothing else is appended
        // during this pass.
        SectionEstimate &shown = estimate.sections.last();
        if (const QString problem = SectionFigureProblem(section); !problem.isEmpty()) {
            shown.error = problem;
            ++estimate.failedSections;
            continue;
        }
        const Decimal gross = AreaOfFigures(section.length, section.height, section.count);
        // Starts at scale 6, the scale of AreaOfFigures, so that the units can be subtracted
        // directly below even when there are no openings.
        Decimal openings{0, 6};
        for (const HouseOpening &opening : section.openings)
            openings = Plus(openings, AreaOfFigures(opening.width, opening.height, opening.count));
        const Decimal area{gross.units - openings.units, 6};
        shown.grossArea = Shown(gross, 2);
        shown.openingsArea = Shown(openings, 2);
        shown.netArea = Shown(area, 2);
        // Openings that take exactly the gross area fail as well. The three areas are filled in
        // before this test so that they remain readable beside the error.
        if (area.units <= 0) {
            shown.error = QCoreApplication::translate("HouseEstimate", "проёмы не оставляют стены");
            ++estimate.failedSections;
            continue;
        }
        auto found = figuresOfWall.find(section.wall);
        if (found == figuresOfWall.end()) {
            const auto wall = walls.constFind(section.wall);
            const HouseWall missing{
                {}, QCoreApplication::translate("HouseEstimate", "стена «%1» не прочитана").arg(section.wall)};
            // A name absent from `walls` gets a stand-alone wall holding only an error, so it
            // takes the same path as a file that could not be read.
            found = figuresOfWall
                        .emplace(section.wall, FiguresOfWall(wall != walls.cend() ? *wall : missing, catalogues, index))
                        .first;
        }
        const WallFigures &wall = found->second;
        if (!wall.error.isEmpty()) {
            shown.error = wall.error;
            ++estimate.failedSections;
            continue;
        }
        // Every material the wall uses must say how it is bought before the section counts.
        QString problem;
        // This check stands before the sums below: once a section has been added, there is no step
        // that takes it out again.
        for (const ProductUse &use : wall.uses) {
            if (use.work)
                continue;
            auto buying = buyingOf.find(use.record);
            if (buying == buyingOf.end())
                buying = buyingOf.emplace(use.record, BuyingOf(catalogues.materials[use.record], problem)).first;
            // A failure found in an earlier section is remembered without its text, so the message
            // is built again here. Without that, `problem` would stay empty and the section would
            // be counted.
            if (!buying->second) {
                if (problem.isEmpty())
                    BuyingOf(catalogues.materials[use.record], problem);
                break;
            }
        }
        if (!problem.isEmpty()) {
            shown.error = problem;
            ++estimate.failedSections;
            continue;
        }
        shown.resistance = wall.resistanceText;
        shown.costPerSquareMetre = wall.costText;
        // Kept exact at scale 8 for the house's sum; the row below gets a rounded copy.
        const Decimal cost = Times(area, wall.cost);
        const Decimal sectionMass = Times(area, wall.mass);
        shown.cost = Shown(cost, 2);
        shown.mass = Shown(sectionMass, 2);
        netArea = Plus(netArea, area);
        sectionsCost = Plus(sectionsCost, cost);
        mass = Plus(mass, sectionMass);
        // Area is in 10^-6 m² and R in 10^-4, so a factor of 10^10 gives units of 10^-12: 30 m² at
        // R 3 is 30000000 × 10^10 / 30000 = 10^13, that is 10 W/K. One wall with R of 0 leaves the
        // heat out for the whole house, as a partial sum would understate it.
        if (wall.resistance.units > 0)
            heatSum = Add(heatSum, DivideHalfUp(Mul(area.units, PowerOfTen(10)), wall.resistance.units));
        else
            heatKnown = false;
        for (const ProductUse &use : wall.uses) {
            QList<Product> &list = use.work ? works : materials;
            qsizetype at = -1;
            if (use.work) {
                // Offers the position a new work would take. If the record is already known,
                // emplace keeps the old position and `added` is false, so an append must follow
                // exactly when it is true.
                const auto [place, added] = workAt.emplace(use.record, works.size());
                at = place->second;
                if (added)
                    works.append(Product{use, {0, 0}});
            } else {
                const auto [place, added] =
                    materialAt.emplace(std::pair{use.record, use.thicknessKey}, materials.size());
                at = place->second;
                if (added)
                    materials.append(Product{use, {0, 0}});
            }
            // Uses this line's own amount per m², not the stored product's. A material that
            // appears twice in one wall at the same thickness adds its area twice, as it should be
            // bought for both layers.
            list[at].amount = Plus(list[at].amount, Times(area, use.perSquareMetre));
        }
    }

    // Sums the rounded rows, unlike the sections' cost, which is rounded after summing. The bill's
    // total therefore equals what a reader gets by adding up its rows.
    Wide billCost = 0;
    for (const Product &product : materials) {
        const Material &material = catalogues.materials[product.use.record];
        // The entry exists and holds a value: a product is listed only after its material passed
        // the buying check.
        const Buying &buying = *buyingOf.at(product.use.record);
        BillRow bill;
        bill.name = material.name;
        bill.thickness = Plain(product.use.thickness);
        bill.unit = material.priceUnit;
        bill.quantity = Shown(product.amount, 3);
        bill.waste = Plain(buying.waste);
        // to buy = quantity × (100 + waste) / 100, exact.
        const Decimal toBuy = Times(product.amount, Plus({100, 0}, buying.waste));
        // Raising the scale by 2 divides by 100 without loss: 7.5 with 5 per cent waste is 7.5 ×
        // 105 = 787.5, read as 7.875.
        const Decimal toBuyExact{toBuy.units, toBuy.scale + 2};
        bill.toBuy = Shown(toBuyExact, 3);
        bill.unitPrice = Shown(product.use.unitPrice, 2);
        Decimal cost;
        // Whole packs are counted from the exact need, and the cost covers the full packs: 7.875
        // with packs of 0.288 is 27.34, so 28 packs and 8.064 units are paid for. Rounding the
        // need first could change the count.
        if (buying.packSize) {
            const Decimal &pack = *buying.packSize;
            // ⌈toBuy / pack⌉ = ⌈toBuy.units · 10^pack.scale / (pack.units · 10^toBuy.scale)⌉
            const Wide packs = CeilDivide(Mul(toBuyExact.units, PowerOfTen(pack.scale)),
                                          Mul(pack.units, PowerOfTen(toBuyExact.scale)));
            bill.packs = WideText(packs, 0);
            bill.packSize = Plain(pack);
            bill.packName = buying.packName;
            cost = Times(Times({packs, 0}, pack), product.use.unitPrice);
        } else {
            cost = Times(toBuyExact, product.use.unitPrice);
        }
        const Wide costWhole = RoundedTo(cost, 2);
        bill.cost = WideText(costWhole, 2);
        bill.costWhole = static_cast<qint64>(costWhole);
        billCost = Add(billCost, costWhole);
        estimate.materials.append(bill);
    }
    for (const Product &product : works) {
        BillRow bill;
        bill.work = true;
        bill.name = catalogues.works[product.use.record].name;
        bill.unit = SquareMetreUnit();
        bill.quantity = Shown(product.amount, 2);
        // Work has no waste and no packs, so what is ordered is the area itself; the cost still
        // comes from the unrounded amount.
        bill.toBuy = bill.quantity;
        bill.unitPrice = Shown(product.use.unitPrice, 2);
        const Wide costWhole = RoundedTo(Times(product.amount, product.use.unitPrice), 2);
        bill.cost = WideText(costWhole, 2);
        bill.costWhole = static_cast<qint64>(costWhole);
        billCost = Add(billCost, costWhole);
        estimate.works.append(bill);
    }

    const Wide sectionsWhole = RoundedTo(sectionsCost, 2);
    estimate.netArea = Shown(netArea, 2);
    estimate.sectionsCost = WideText(sectionsWhole, 2);
    estimate.billCost = WideText(billCost, 2);
    // Subtracts the two rounded totals, so the difference agrees with the figures printed beside
    // it.
    estimate.difference = SignedText(billCost - sectionsWhole, 2);
    estimate.mass = Shown(mass, 2);

    // With no section counted the sum is 0 and the heat is reported as zeros, not left out.
    if (prices && heatKnown) {
        try {
            const ExactDecimal &d = prices->degreeDays;
            const ExactDecimal &p = prices->energyPrice;
            const ExactDecimal &e = prices->efficiency;
            // Q = 0.024 · D · H = 24 · d · h / 10^(kd + 3 + 12) kWh, h in 10^-12 W/K.
            const Wide numerator = Mul(Mul(24, d.units), heatSum);
            // The powers gather the scale of D, the three decimals of 0.024 and the 10^-12 of H.
            // For D = 3500 and H = 10 W/K: 24 × 3500 × 10^13 / 10^15 = 840 kWh.
            const Wide denominator = PowerOfTen(d.scale + 15);
            HouseHeat heat;
            heat.lossCoefficient = WideText(DivideHalfUp(heatSum, PowerOfTen(10)), 2);
            // The factor of 10 asks for one decimal, and the quotient is rounded as a whole number
            // of tenths.
            heat.heatLoss = WideText(DivideHalfUp(Mul(numerator, 10), denominator), 1);
            // Q · P / E in hundredths, from the unrounded Q.
            const Wide costNumerator = Mul(Mul(Mul(numerator, p.units), PowerOfTen(e.scale)), 100);
            // E divides, so its units go below and its power of ten above, the reverse of P. The
            // efficiency must be above 0, as DivideHalfUp needs a positive divisor.
            const Wide costDenominator = Mul(Mul(denominator, PowerOfTen(p.scale)), e.units);
            heat.heatingCost = WideText(DivideHalfUp(costNumerator, costDenominator), 2);
            estimate.heat = heat;
        } catch (const Overflow &) {
            // Too large a heat figure costs only the heat; the bill and totals filled in above
            // stay.
            estimate.heat.reset();
        }
    }
}

} // namespace

// Walls are keyed by the name a section gives, which Estimate uses again to find them.
HouseWalls ReadHouseWalls(const House &house, const QString &dataFolder)
{
    HouseWalls walls;
    for (const HouseSection &section : house.sections) {
        if (walls.contains(section.wall))
            continue;
        HouseWall wall;
        try {
            wall.lines = ReadWallFile(WallFilePath(dataFolder, section.wall));
        } catch (const std::exception &) {
            // The failed wall is stored like any other, so its file is not tried again for the
            // next section, and its sections later show this message.
            wall.error = MessageText(CurrentErrorMessage());
        }
        walls.insert(section.wall, wall);
    }
    return walls;
}

HouseEstimate EstimateHouse(const House &house, const HouseWalls &walls, const Catalogues &catalogues,
                            const HeatingPrices *prices)
{
    HouseEstimate estimate;
    try {
        Estimate(estimate, house, walls, catalogues, prices);
    } catch (const Overflow &) {
        // Figures beyond 128 bits: no house comes near; the estimate says so instead of a wrong sum.
        HouseEstimate failed;
        // The partly filled estimate is dropped and built anew from the house, since its sums
        // stopped at an unknown point. Section rows are kept so that the tables still have one for
        // each section.
        for (const HouseSection &section : house.sections) {
            SectionEstimate row;
            row.name = section.name;
            row.wall = section.wall;
            row.error = QCoreApplication::translate("HouseEstimate", "числа сметы слишком велики");
            failed.sections.append(row);
        }
        failed.failedSections = static_cast<int>(failed.sections.size());
        const QString none = QStringLiteral("0.00");
        failed.netArea = failed.sectionsCost = failed.billCost = failed.difference = failed.mass = none;
        return failed;
    }
    return estimate;
}

} // namespace wallcalc

namespace wallcalc
{

namespace
{

// A heading: translated, or its Russian source for the CSV.
QString Heading(const char *source, bool translated)
{
    // Works with QT_TRANSLATE_NOOP at the call, which marks a text for translation but leaves it
    // in Russian; the choice of language is made only here.
    return translated ? QCoreApplication::translate("HouseEstimate", source) : QString::fromUtf8(source);
}

// Shows a figure as typed apart from outer spaces and the comma: "2,5" becomes "2.5", with no
// rounding or added zeros.
QString Typed(const QString &text)
{
    QString figure = TrimLow(text);
    figure.replace(QLatin1Char(','), QLatin1Char('.'));
    return figure;
}

} // namespace

EstimateTable SectionsTable(const HouseEstimate &estimate, const House &house, bool translated)
{
    // An empty unit is tested apart, so the translator is not asked for an empty text.
    const auto column = [translated](const char *title, const char *unit) {
        return FigureColumn{Heading(title, translated), unit[0] == 0 ? QString() : Heading(unit, translated)};
    };
    EstimateTable table;
    table.nameTitle = Heading(QT_TRANSLATE_NOOP("HouseEstimate", "Участок"), translated);
    table.columns = {column(QT_TRANSLATE_NOOP("HouseEstimate", "Стена"), ""),
                     column(QT_TRANSLATE_NOOP("HouseEstimate", "Длина"), QT_TRANSLATE_NOOP("HouseEstimate", "м")),
                     column(QT_TRANSLATE_NOOP("HouseEstimate", "Высота"), QT_TRANSLATE_NOOP("HouseEstimate", "м")),
                     column(QT_TRANSLATE_NOOP("HouseEstimate", "Кол-во"), ""),
                     column(QT_TRANSLATE_NOOP("HouseEstimate", "Проёмы"), QT_TRANSLATE_NOOP("HouseEstimate", "м²")),
                     column(QT_TRANSLATE_NOOP("HouseEstimate", "Площадь"), QT_TRANSLATE_NOOP("HouseEstimate", "м²")),
                     column("R", QT_TRANSLATE_NOOP("HouseEstimate", "м²·К/Вт")),
                     column(QT_TRANSLATE_NOOP("HouseEstimate", "Цена"), QT_TRANSLATE_NOOP("HouseEstimate", "грн/м²")),
                     column(QT_TRANSLATE_NOOP("HouseEstimate", "Стоимость"), QT_TRANSLATE_NOOP("HouseEstimate", "грн")),
                     column(QT_TRANSLATE_NOOP("HouseEstimate", "Масса"), QT_TRANSLATE_NOOP("HouseEstimate", "кг"))};
    for (qsizetype i = 0; i < estimate.sections.size(); ++i) {
        const SectionEstimate &section = estimate.sections[i];
        FigureRow row{section.name, {}, section.error};
        // A failed section leaves its figures empty and passes only the error, even when its areas
        // were worked out.
        if (section.error.isEmpty()) {
            // The lengths and count are not kept in the estimate, so they come from the house by
            // position. A house other than the one estimated would put the wrong figures beside
            // the results.
            const HouseSection &typed = house.sections.value(i);
            row.figures = {section.wall,         Typed(typed.length), Typed(typed.height), Typed(typed.count),
                           section.openingsArea, section.netArea,     section.resistance,  section.costPerSquareMetre,
                           section.cost,         section.mass};
        }
        table.rows.append(row);
    }
    return table;
}

EstimateTable BillTable(const HouseEstimate &estimate, bool translated)
{
    // Shown with the unit under the title; the CSV's names have it after a space ("Толщина мм").
    const auto column = [translated](const char *title, const char *unit = nullptr) {
        if (translated)
            return FigureColumn{Heading(title, true), unit == nullptr ? QString() : Heading(unit, true)};
        // Untranslated names are joined into one text and the unit field stays empty: "Запас" and
        // "%" give "Запас %". Changing a title here changes the CSV's header.
        QString name = QString::fromUtf8(title);
        if (unit != nullptr)
            name += QLatin1Char(' ') + QString::fromUtf8(unit);
        return FigureColumn{name, {}};
    };
    EstimateTable table;
    table.nameTitle = Heading(QT_TRANSLATE_NOOP("HouseEstimate", "Наименование"), translated);
    table.columns = {
        column(QT_TRANSLATE_NOOP("HouseEstimate", "Толщина"), QT_TRANSLATE_NOOP("HouseEstimate", "мм")),
        column(QT_TRANSLATE_NOOP("HouseEstimate", "Количество")),
        column(QT_TRANSLATE_NOOP("HouseEstimate", "Ед.")),
        column(QT_TRANSLATE_NOOP("HouseEstimate", "Запас"), "%"),
        column(QT_TRANSLATE_NOOP("HouseEstimate", "К закупке")),
        column(QT_TRANSLATE_NOOP("HouseEstimate", "Упаковок")),
        column(QT_TRANSLATE_NOOP("HouseEstimate", "Упаковка")),
        column(QT_TRANSLATE_NOOP("HouseEstimate", "Стоимость"), QT_TRANSLATE_NOOP("HouseEstimate", "грн"))};
    for (const QList<BillRow> *rows : {&estimate.materials, &estimate.works}) {
        for (const BillRow &bill : *rows) {
            // Joins name, size and unit into one cell, such as "уп. 0.288 м³". The pack size
            // decides, since it is what a material without packs, or a work, lacks.
            const QString pack = bill.packSize.isEmpty()
                                     ? QString()
                                     : bill.packName + QLatin1Char(' ') + bill.packSize + QLatin1Char(' ') + bill.unit;
            table.rows.append(
                {bill.name,
                 {bill.thickness, bill.quantity, bill.unit, bill.waste, bill.toBuy, bill.packs, pack, bill.cost},
                 {}});
        }
    }
    // Seven empty figures put the total under the last of the eight columns; adding a column means
    // adding a figure here too.
    table.rows.append({Heading(QT_TRANSLATE_NOOP("HouseEstimate", "Итого"), translated),
                       {QString(), QString(), QString(), QString(), QString(), QString(), QString(), estimate.billCost},
                       {}});
    return table;
}

QStringList EstimateTotalsLines(const HouseEstimate &estimate)
{
    QStringList lines;
    lines
        << QCoreApplication::translate("HouseEstimate", "Площадь стен: %1 м²").arg(estimate.netArea)
        << QCoreApplication::translate("HouseEstimate", "Стоимость стен по площади: %1 грн").arg(estimate.sectionsCost)
        << QCoreApplication::translate("HouseEstimate", "Закупка: %1 грн (разница %2 грн: запас и целые упаковки)")
               .arg(estimate.billCost, estimate.difference)
        << QCoreApplication::translate("HouseEstimate", "Масса стен: %1 кг").arg(estimate.mass);
    if (estimate.heat) {
        lines << QCoreApplication::translate("HouseEstimate", "Коэффициент теплопотерь стен: %1 Вт/К")
                     .arg(estimate.heat->lossCoefficient)
              << QCoreApplication::translate("HouseEstimate", "Теплопотери через стены: %1 кВт·ч/год, %2 грн/год")
                     .arg(estimate.heat->heatLoss, estimate.heat->heatingCost);
    }
    // The line appears only when something failed, warning that the totals above cover less than
    // the whole house.
    if (estimate.failedSections > 0)
        lines << QCoreApplication::translate("HouseEstimate", "Участков с ошибкой: %1 (в итоги не вошли)")
                     .arg(estimate.failedSections);
    return lines;
}

} // namespace wallcalc
