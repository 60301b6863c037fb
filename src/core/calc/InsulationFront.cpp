/*
 * Works out every variant of a wall with one material line swapped for candidate boards, and marks
 * those no other variant beats on R and cost together. FindInsulationFront calculates the current
 * wall, then takes boards from ForEachCandidate and ForEachBoardChoice and has VariedWall total
 * the whole wall for them. FrontOf thins each candidate's variants, then the survivors of all
 * candidates together. Figures are kept as integers, so equal ones compare equal. VariantChoice
 * turns a stored variant back into display texts from what the front already holds.
 */
#include "core/calc/InsulationFront.h"

#include "core/calc/InsulationVariants.h"
#include "core/calc/WallCalculation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wallcalc
{

namespace
{

ShownTotals ShownOf(const FrontVariant &variant)
{
    // Whole numbers below 2^53 convert to double without loss, so MakeChoice gets the very figures
    // that were stored.
    return {static_cast<double>(variant.costWhole), static_cast<double>(variant.massWhole),
            static_cast<double>(variant.resistanceWhole)};
}

// A variant as the front weighs it.
struct Weighed final {
    qint64 resistance;
    qint64 cost;
    qsizetype index; // its place in the search's order
};

// The front of `variants`, by R from the highest down: of equal R the cheaper first and then the
// search's order, a variant is on it when it costs less than every one before it. A variant off
// the front of some of the variants is off the front of them all, so the front of a whole
// catalogue is the front of its candidates' fronts.
std::vector<Weighed> FrontOf(std::vector<Weighed> variants)
{
    std::sort(variants.begin(), variants.end(), [](const Weighed &a, const Weighed &b) {
        if (a.resistance != b.resistance)
            return a.resistance > b.resistance;
        if (a.cost != b.cost)
            return a.cost < b.cost;
        // std::sort is not stable, so the index is what keeps the search's order among full ties.
        return a.index < b.index;
    });
    std::vector<Weighed> front;
    qint64 cheapest = std::numeric_limits<qint64>::max();
    for (const Weighed &variant : variants) {
        // Sorted as (R, cost), of (40000, 48000), (40000, 50000), (38000, 48000) and (35000,
        // 45000) the first and last stay: the middle two are not below 48000. `>=` is what drops
        // an equal cost at a lower R.
        if (variant.cost >= cheapest)
            continue;
        cheapest = variant.cost;
        front.push_back(variant);
    }
    return front;
}

} // namespace

std::optional<double> InsulationFront::currentWeighedCost() const
{
    // AddHeating fills `heating` but leaves overYears false, so a front weighed by cost to build
    // still answers with that cost.
    if (!overYears)
        return costValue;
    if (!heating)
        return std::nullopt;
    return heating->lifetimeCostWhole / 100.0;
}

InsulationFront FindInsulationFront(const QStringList &lines, const Catalogues &catalogues, double target,
                                    int variedLine, const HeatingPrices *heating, const MoistureRule *moisture)
{
    Q_ASSERT(variedLine >= 0 && variedLine < lines.size() && !IsWorkLine(lines[variedLine]));
    const WallCalculation current = CalculateWall(lines, catalogues);
    InsulationFront front;
    front.variedLine = variedLine;
    front.target = target;
    front.resistance = current.resistance;
    front.resistanceValue = current.resistanceValue;
    front.cost = current.totalCost;
    front.costValue = current.totalCostValue;
    front.meets = MeetsTarget(current.resistanceValue, target);
    if (heating) {
        front.heating = HeatingFor(current.resistanceValue, current.totalCostValue, *heating);
        front.prices = *heating;
        front.overYears = true;
    }

    const VariedWall wall(lines, catalogues, variedLine, moisture);
    front.fixedLayerWithoutMu = wall.fixedLayerWithoutMu();
    // VariedWall names such a layer only under a moisture rule, so without a rule this is true.
    const bool checkable = front.fixedLayerWithoutMu.isEmpty();
    CandidateTally tally;
    std::vector<FrontVariant> found;     // the candidate's, kept once every one of them calculates
    std::vector<Weighed> candidateFront; // the fronts of the candidates, one after another
    ForEachCandidate(
        catalogues, wall, tally,
        [&](const Material &material, const QStringList &offered, const std::vector<LineTerms> &boards) {
            found.clear();
            int wet = 0;
            // The index this candidate gets when appended below. It is appended even if none of
            // its variants is kept, so the stored index stays right.
            const int candidate = static_cast<int>(front.candidateMaterials.size());
            ForEachBoardChoice(boards, [&](BoardChoice choice, Boards layers) {
                FrontVariant variant;
                variant.candidate = candidate;
                variant.first = choice.first;
                variant.second = choice.pair ? choice.second : -1;
                const ShownTotals shown = wall.total(layers, variant.thickness);
                variant.resistanceWhole = static_cast<qint64>(shown.resistanceWhole);
                variant.costWhole = static_cast<qint64>(shown.costWhole);
                variant.massWhole = static_cast<qint64>(shown.massWhole);
                variant.weighedCostWhole = variant.costWhole;
                if (heating) {
                    const std::optional<HeatingFigures> figures =
                        HeatingFor(variant.resistanceWhole, variant.costWhole, *heating);
                    // Returns before the moisture test, so a variant without C_N is not counted as
                    // wet.
                    if (!figures)
                        return;
                    variant.weighedCostWhole = figures->lifetimeCostWhole;
                }
                if (moisture != nullptr && (!checkable || !wall.passes(layers))) {
                    ++wet;
                    return;
                }
                found.push_back(variant);
            });
            front.candidateMaterials.append({material.name, offered});
            // Must be read before the insert below: with 12 variants stored, this candidate's
            // third gets 12 + 2 = 14, its place after the insert.
            const auto first = static_cast<qsizetype>(front.variants.size());
            std::vector<Weighed> weighed;
            weighed.reserve(found.size());
            for (size_t i = 0; i < found.size(); ++i)
                weighed.push_back({found[i].resistanceWhole, found[i].weighedCostWhole, first + qsizetype(i)});
            for (const Weighed &variant : FrontOf(std::move(weighed)))
                candidateFront.push_back(variant);
            front.variants.insert(front.variants.end(), found.cbegin(), found.cend());
            if (checkable)
                front.moistureFailed += wet;
        });
    front.candidates = tally.candidates;
    front.failed = tally.failed;
    front.firstError = tally.firstError;

    const std::vector<Weighed> best = FrontOf(std::move(candidateFront));
    // `best` runs from the highest R down, so walking it backwards gives the ascending order
    // front.front promises.
    for (auto variant = best.crbegin(); variant != best.crend(); ++variant) {
        const qsizetype index = variant->index;
        front.variants[static_cast<size_t>(index)].onFront = true;
        FrontPoint point;
        point.variant = index;
        // Reads the variants, candidateMaterials, costValue and prices of the front, so all of
        // them must be filled by this point.
        point.choice = VariantChoice(front, index);
        point.meets = MeetsTarget(point.choice.resistanceValue, target);
        front.front.append(std::move(point));
    }
    return front;
}

void AddHeating(InsulationFront &front, const HeatingPrices &prices)
{
    // Kept so that later VariantChoice calls give heating figures too; weighedCostWhole, onFront
    // and overYears stay as they were.
    front.prices = prices;
    front.heating = HeatingFor(front.resistanceValue, front.costValue, prices);
    for (FrontPoint &point : front.front)
        point.choice.heating = HeatingFor(point.choice.resistanceValue, point.choice.costValue, prices);
}

InsulationChoice VariantChoice(const InsulationFront &front, qsizetype variant)
{
    const FrontVariant &v = front.variants[static_cast<size_t>(variant)];
    const FrontCandidate &candidate = front.candidateMaterials[v.candidate];
    // For one board `second` is -1, which MakeChoice never uses as an index because it looks at it
    // only for a pair.
    const BoardChoice boards{v.second >= 0, v.first, v.second};
    return MakeChoice(candidate.material, candidate.offered, boards, ShownOf(v), v.thickness,
                      std::round(front.costValue * 100.0), front.prices ? &*front.prices : nullptr);
}

} // namespace wallcalc
