/*
 * Finds, for each candidate material, the cheapest variant of the wall that reaches a target R,
 * and ranks the winners. SearchInsulation calculates the current wall, has VariedWall total every
 * board choice, keeps one best variant per candidate by Better, and sorts the results by the same
 * costs and thickness, then by name. AddHeating and FirstChoicePayback work on a finished search.
 * The small helpers pick the line to vary, read and write the target, and supply the headings and
 * figures of the choices' table.
 */
#include "core/calc/InsulationSearch.h"

#include "core/calc/InsulationVariants.h"
#include "core/calc/WallCalculation.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wallcalc
{

namespace
{

// A variant as the search weighs it: whole hundredths and ten-thousandths, as the sheet shows.
struct Variant final {
    ShownTotals shown;
    qint64 lifetimeCost = 0; // C_N in hundredths, given prices
    qint64 thickness = 0;
    BoardChoice boards;
};

// Cheaper first (over the years, given prices); of equal cost the thinner wall, then one board
// before two.
bool Better(const Variant &a, const Variant &b)
{
    // Without prices lifetimeCost is 0 on both sides, so the cost to build decides. At equal cost,
    // 150 in one board and 100+50 tie on thickness too, and the single board wins. Two variants
    // alike in all four respects are not better than each other, so the earlier one stays.
    if (a.lifetimeCost != b.lifetimeCost)
        return a.lifetimeCost < b.lifetimeCost;
    if (a.shown.costWhole != b.shown.costWhole)
        return a.shown.costWhole < b.shown.costWhole;
    if (a.thickness != b.thickness)
        return a.thickness < b.thickness;
    return !a.boards.pair && b.boards.pair;
}

bool CodePointLess(const QString &a, const QString &b)
{
    // QString's own order goes by UTF-16 units, where U+1F600 starts with D83D and would come
    // before U+FFFD. Comparing UCS-4 values puts U+FFFD first, as its code point is the lower.
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend());
}

} // namespace

double NormResistance(ThermalZone zone)
{
    return zone == ThermalZone::I ? 4.0 : 3.5;
}

QString TargetText(double target)
{
    QString text = NumberText(target);
    // A text such as "4" becomes "4.0". One with an exponent is left alone, since ".0" after the
    // exponent would make it no number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> ParseTargetResistance(const QString &text)
{
    const std::optional<double> value = ParseTypedNumber(text);
    if (value && *value > 0)
        return value;
    return std::nullopt;
}

bool MeetsTarget(double resistanceValue, double target)
{
    // Meeting the target exactly is enough. Callers pass R as shown, to four decimals, so the
    // verdict agrees with the figure on the sheet.
    return resistanceValue >= target;
}

int DefaultVariedLine(const QStringList &lines, const Catalogues &catalogues)
{
    int firstMaterial = -1;
    int insulation = -1;
    float smallest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (IsWorkLine(lines[i]))
            continue;
        // Set before the line is read, so a material line whose λ cannot be read can still be the
        // fallback.
        if (firstMaterial < 0)
            firstMaterial = i;
        try {
            const float lambda =
                ParseSingle(MaterialNamed(catalogues.materials, SplitMaterialLine(lines[i]).name).lambda);
            // The strict `<` keeps the first of equals: with λ of 0.81, 0.04 and 0.04 the result
            // is index 1. A λ of 0 or below is passed over.
            if (lambda > 0 && (insulation < 0 || lambda < smallest)) {
                insulation = i;
                smallest = lambda;
            }
        } catch (const WallError &) {
            // A line that does not read is no insulation; the calculation reports it.
        }
    }
    return insulation >= 0 ? insulation : firstMaterial;
}

InsulationSearch SearchInsulation(const QStringList &lines, const Catalogues &catalogues, double target, int variedLine,
                                  const HeatingPrices *heating, const MoistureRule *moisture)
{
    Q_ASSERT(variedLine >= 0 && variedLine < lines.size() && !IsWorkLine(lines[variedLine]));
    // Comes first, so a current wall that does not calculate throws before any candidate is tried.
    const WallCalculation current = CalculateWall(lines, catalogues);
    InsulationSearch search;
    search.variedLine = variedLine;
    search.resistance = current.resistance;
    search.resistanceValue = current.resistanceValue;
    search.cost = current.totalCost;
    search.costValue = current.totalCostValue;
    search.meets = MeetsTarget(current.resistanceValue, target);
    if (heating)
        search.heating = HeatingFor(current.resistanceValue, current.totalCostValue, *heating);

    // Every line read once; the lines before the varied one added up once.
    const VariedWall wall(lines, catalogues, variedLine, moisture);
    search.fixedLayerWithoutMu = wall.fixedLayerWithoutMu();
    const double currentCost = std::round(current.totalCostValue * 100.0); // whole hundredths, exact

    // A candidate's winner with its sort keys beside it in whole hundredths, since the choice
    // itself holds the cost only as text and as a double in hryvnias.
    struct Ranked final {
        InsulationChoice choice;
        double costWhole = 0;
        qint64 lifetimeCost = 0;
    };
    std::vector<Ranked> ranked;
    CandidateTally tally;
    ForEachCandidate(catalogues, wall, tally,
                     [&](const Material &material, const QStringList &offered, const std::vector<LineTerms> &boards) {
                         std::optional<Variant> best;
                         bool wet = false; // a variant that would have counted failed the moisture rule
                         ForEachBoardChoice(boards, [&](BoardChoice choice, Boards layers) {
                             // lifetimeCost is not named here and so keeps its default 0, which
                             // Better relies on when there are no prices.
                             Variant variant{.shown = {}, .thickness = 0, .boards = choice};
                             variant.shown = wall.total(layers, variant.thickness);
                             // Dividing the whole number by 10000.0 gives the double nearest to
                             // the shown decimal: 35000 becomes exactly 3.5 and meets a target of
                             // 3.5, while 34999 does not.
                             if (!MeetsTarget(variant.shown.resistanceWhole / 10000.0, target))
                                 return;
                             if (heating) {
                                 // A variant that meets a target above 0 has an R above 0.
                                 const std::optional<HeatingFigures> figures =
                                     HeatingFor(static_cast<qint64>(variant.shown.resistanceWhole),
                                                static_cast<qint64>(variant.shown.costWhole), *heating);
                                 if (!figures)
                                     return;
                                 variant.lifetimeCost = figures->lifetimeCostWhole;
                             }
                             // A variant that loses to the best so far cannot change the outcome:
                             // `wet` matters only while there is no best.
                             if (best && !Better(variant, *best))
                                 return;
                             // Asked only of a variant that would be the best so far, so the rule costs little.
                             if (moisture != nullptr && !wall.passes(layers)) {
                                 wet = true;
                                 return;
                             }
                             best = variant;
                         });
                         // With no best, no variant was turned away by Better, so each one that
                         // met the target and had its costs went through the moisture check. `wet`
                         // still false therefore means that none got that far, and the candidate
                         // is left out uncounted.
                         if (!best) {
                             if (wet && search.fixedLayerWithoutMu.isEmpty())
                                 ++search.moistureFailed;
                             return;
                         }
                         // Only the winner is turned into texts, once per candidate, with the
                         // difference taken against the current wall's cost.
                         ranked.push_back(Ranked{MakeChoice(material.name, offered, best->boards, best->shown,
                                                            best->thickness, currentCost, heating),
                                                 best->shown.costWhole, best->lifetimeCost});
                     });
    search.candidates = tally.candidates;
    search.failed = tally.failed;
    search.firstError = tally.firstError;
    // Keys follow the order of Better, with the name last. Being stable, the sort leaves
    // candidates equal in every key, name included, in the order they were tried.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        if (a.lifetimeCost != b.lifetimeCost)
            return a.lifetimeCost < b.lifetimeCost;
        if (a.costWhole != b.costWhole)
            return a.costWhole < b.costWhole;
        if (a.choice.totalThickness != b.choice.totalThickness)
            return a.choice.totalThickness < b.choice.totalThickness;
        return CodePointLess(a.choice.material, b.choice.material);
    });
    search.choices.reserve(static_cast<qsizetype>(ranked.size()));
    for (Ranked &entry : ranked)
        search.choices.append(std::move(entry.choice));
    return search;
}

void AddHeating(InsulationSearch &search, const HeatingPrices &prices)
{
    // Worked out from the stored R and cost, so the wall is not calculated again. An R that gives
    // no figures leaves `heating` empty.
    search.heating = HeatingFor(search.resistanceValue, search.costValue, prices);
    for (InsulationChoice &choice : search.choices)
        choice.heating = HeatingFor(choice.resistanceValue, choice.costValue, prices);
}

std::optional<Payback> FirstChoicePayback(const InsulationSearch &search)
{
    // The order matters: first() needs a list that is not empty, and both heating figures are
    // dereferenced below.
    if (!search.heating || search.choices.isEmpty() || !search.choices.first().heating)
        return std::nullopt;
    const InsulationChoice &best = search.choices.first();
    // Back to whole hundredths by rounding, not truncating: 1.15 * 100 is 114.99999999999999 in
    // doubles, which a plain cast would turn into 114 instead of 115.
    return PaybackOf(std::llround(best.costValue * 100.0), best.heating->heatingCostWhole,
                     std::llround(search.costValue * 100.0), search.heating->heatingCostWhole);
}

namespace
{

QString ChoiceHeading(const char *source, bool translated)
{
    // `source` serves as the lookup key and as the fallback: translate returns it unchanged when
    // the installed language has no entry. The context must stay the one given to
    // QT_TRANSLATE_NOOP, or the entries are not found.
    return translated ? QCoreApplication::translate("InsulationSearch", source) : QString::fromUtf8(source);
}

} // namespace

QString ChoiceNameTitle(bool translated)
{
    return ChoiceHeading(QT_TRANSLATE_NOOP("InsulationSearch", "Материал"), translated);
}

QList<FigureColumn> ChoiceColumns(bool translated)
{
    const auto column = [translated](const char *title, const char *unit) {
        return FigureColumn{ChoiceHeading(title, translated), ChoiceHeading(unit, translated)};
    };
    // The order must match ChoiceFigures, which fills the columns by position. "R" is not marked
    // for translation and so normally comes out as it stands.
    return {column(QT_TRANSLATE_NOOP("InsulationSearch", "Толщина"), QT_TRANSLATE_NOOP("InsulationSearch", "мм")),
            column("R", QT_TRANSLATE_NOOP("InsulationSearch", "м²·К/Вт")),
            column(QT_TRANSLATE_NOOP("InsulationSearch", "Стоимость"), QT_TRANSLATE_NOOP("InsulationSearch", "грн/м²")),
            column(QT_TRANSLATE_NOOP("InsulationSearch", "Разница"), QT_TRANSLATE_NOOP("InsulationSearch", "грн/м²")),
            column(QT_TRANSLATE_NOOP("InsulationSearch", "Масса"), QT_TRANSLATE_NOOP("InsulationSearch", "кг/м²"))};
}

QStringList ChoiceFigures(const InsulationChoice &choice)
{
    // One text for each of the ChoiceColumns, in the same order; the material's name is not among
    // them, as it has its own heading in ChoiceNameTitle.
    return {choice.thickness, choice.resistance, choice.cost, choice.costDifference, choice.mass};
}

} // namespace wallcalc
