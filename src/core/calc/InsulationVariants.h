#pragma once

// What the insulation search (the cheapest variant of each material) and the insulation front
// (every variant, and those no other beats) share, so that both try exactly the same variants:
// the wall around the varied line read once, the candidates in catalogue order, every variant of
// a candidate in one order, and a variant's figures written as a choice.

#include "core/calc/Condensation.h"
#include "core/calc/HeatingCost.h"
#include "core/calc/InsulationSearch.h"
#include "core/calc/LineTerms.h"
#include "core/model/Catalogue.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"
#include "core/model/WallLine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace wallcalc
{

// The board or two boards that take the varied line's place, in line order.
using Boards = std::initializer_list<const LineTerms *>;

// The wall with its varied line's place open: every line read once, the lines before the varied
// one added up once.
class VariedWall final
{
public:
    // `variedLine` is a material line of `lines`. With `moisture`, the material layers that stay
    // in every variant are kept for the check. Throws what ReadLineTerms throws.
    VariedWall(const QStringList &lines, const Catalogues &catalogues, int variedLine, const MoistureRule *moisture);

    // The catalogue's names, for reading the candidates' lines.
    const NameIndex &index() const { return m_index; }

    // The wall with `boards` in the varied line's place, as its sheet shows it; `thickness` gets
    // its total thickness in mm. Throws what the calculation throws for that wall.
    ShownTotals total(Boards boards, qint64 &thickness) const
    {
        WallTotals totals = m_before;
        for (const LineTerms *board : boards)
            AddLineTerms(totals, *board);
        for (const LineTerms &line : m_after)
            AddLineTerms(totals, line);
        thickness = totals.thickness;
        return ShowTotals(totals);
    }

    // Whether the wall with `boards` passes the moisture rule's check: every layer has a μ and
    // the water does not stay. Only with a moisture rule.
    bool passes(Boards boards) const;

    // With the moisture rule: a layer that stays in every variant and has no μ, the first in line
    // order; empty otherwise.
    const QString &fixedLayerWithoutMu() const { return m_fixedLayerWithoutMu; }

private:
    const MoistureRule *m_moisture = nullptr;
    NameIndex m_index;
    WallTotals m_before;
    std::vector<LineTerms> m_after;
    QList<MoistureLayer> m_layersBefore;
    QList<MoistureLayer> m_layersAfter;
    QString m_fixedLayerWithoutMu;
};

// How many candidates there were, and which of them did not calculate.
struct CandidateTally final {
    int candidates = 0;
    int failed = 0;
    QString firstError; // the first failure, as the error box words it: "name: message"
};

// Every candidate in catalogue order: a material offered in at least one thickness whose λ is
// above 0 or does not read (its lines then fail). `visit(material, offered, boards)` gets its
// offered thicknesses and each of them read as a line, in the offered order. A WallError thrown
// while its lines are read or by `visit` counts the candidate as failed.
template <typename Visit>
void ForEachCandidate(const Catalogues &catalogues, const VariedWall &wall, CandidateTally &tally, Visit &&visit)
{
    for (const Material &material : catalogues.materials) {
        const QStringList offered = ThicknessOptions(material);
        if (offered.isEmpty())
            continue;
        try {
            if (ParseSingle(material.lambda) <= 0)
                continue;
        } catch (const WallError &) {
            // Whether it insulates cannot be told: its lines fail below with the calculation's message.
        }
        ++tally.candidates;
        try {
            std::vector<LineTerms> boards;
            boards.reserve(static_cast<size_t>(offered.size()));
            for (const QString &thickness : offered)
                boards.push_back(ReadLineTerms(MakeMaterialLine(material.name, thickness), catalogues, &wall.index()));
            visit(material, offered, boards);
        } catch (const WallError &) {
            ++tally.failed;
            if (tally.firstError.isEmpty())
                tally.firstError = material.name + QStringLiteral(": ") + CurrentErrorMessage();
        }
    }
}

// A variant's boards: `first` alone, or `first` on `second` (indices into the offered
// thicknesses).
struct BoardChoice final {
    bool pair = false;
    int first = 0;
    int second = -1;
};

// Every variant of a candidate in the search's order: each board alone in the offered order,
// then each pair i ≤ j of them (the same board twice too), the thicker first, of equal ones the
// one offered first. `visit(choice, boards)`.
template <typename Visit> void ForEachBoardChoice(const std::vector<LineTerms> &boards, Visit &&visit)
{
    const int count = static_cast<int>(boards.size());
    for (int i = 0; i < count; ++i)
        visit(BoardChoice{false, i, -1}, Boards{&boards[static_cast<size_t>(i)]});
    for (int i = 0; i < count; ++i) {
        for (int j = i; j < count; ++j) {
            const bool swap =
                boards[static_cast<size_t>(j)].typedThickness > boards[static_cast<size_t>(i)].typedThickness;
            const int first = swap ? j : i;
            const int second = swap ? i : j;
            visit(BoardChoice{true, first, second},
                  Boards{&boards[static_cast<size_t>(first)], &boards[static_cast<size_t>(second)]});
        }
    }
}

// A variant written as a choice: its lines and texts, its figures as its sheet shows them, the
// difference against the current wall's cost (`currentCostWhole`, hundredths) and, given
// `heating`, what heating through it costs.
InsulationChoice MakeChoice(const QString &material, const QStringList &offered, BoardChoice boards,
                            const ShownTotals &shown, qint64 thickness, double currentCostWhole,
                            const HeatingPrices *heating);

} // namespace wallcalc
