#pragma once

#include "core/calc/Condensation.h"
#include "core/calc/HeatingCost.h"
#include "core/calc/InsulationSearch.h"
#include "core/model/Catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace wallcalc
{

// Every variant the insulation search tries (SearchInsulation: the varied line replaced by each
// candidate's offered thicknesses, one board or two, with the moisture rule when given), whatever
// its R, and the front of those no other variant beats. A variant is on the front when no other
// has an R at least as high and a cost at least as low, one of them strictly; of variants with
// equal R and equal cost only the first in the search's order (catalogue order, one board before
// two) is. R is weighed as the sheet shows it (ten-thousandths), the cost to the hundredth: the
// cost to build, or given prices the cost with N years of heating (C_N), as the search ranks.
// The target leaves nothing out; each point of the front only says whether it meets it.

// One variant, kept small: a catalogue of 10,000 materials gives about 100,000.
struct FrontVariant final {
    int candidate = 0; // index into InsulationFront::candidateMaterials
    int first = 0;     // its (thicker) board, an index into the candidate's offered thicknesses
    int second = -1;   // the other board of a pair; -1 for one board
    bool onFront = false;
    qint64 resistanceWhole = 0;  // R in ten-thousandths of m²·K/W, as the sheet shows it
    qint64 costWhole = 0;        // the cost to build in hundredths of a hryvnia, as the sheet shows it
    qint64 massWhole = 0;        // hundredths of a kg
    qint64 thickness = 0;        // mm, as the calculation sums the layers
    qint64 weighedCostWhole = 0; // the cost the front weighs, hundredths: C_N over the years, else costWhole

    double resistance() const { return resistanceWhole / 10000.0; } // m²·K/W
    double weighedCost() const { return weighedCostWhole / 100.0; } // грн/м²
};

// A candidate material as its variants refer to it.
struct FrontCandidate final {
    QString material;    // the name, as the catalogue gives it
    QStringList offered; // its offered thicknesses, as ThicknessOptions gives them
};

// A variant on the front: the insulation search's row for it and whether it meets the target.
struct FrontPoint final {
    InsulationChoice choice;
    bool meets = false;
    qsizetype variant = -1; // index into InsulationFront::variants
};

struct InsulationFront final {
    int variedLine = -1; // index into the wall's lines
    double target = 0;

    // The current wall, as InsulationSearch gives it.
    QString resistance;
    QString cost;
    double resistanceValue = 0;
    double costValue = 0;
    bool meets = false;
    std::optional<HeatingFigures> heating; // given prices (or added) and an R above 0

    // The prices the heating figures are worked out from: given to FindInsulationFront, or added
    // by AddHeating. `overYears`: they were given, and the costs weighed are C_N.
    std::optional<HeatingPrices> prices;
    bool overYears = false;

    QList<FrontCandidate> candidateMaterials; // the candidates that calculate, in catalogue order
    std::vector<FrontVariant> variants;       // every variant, in the search's order
    QList<FrontPoint> front;                  // by R ascending; the cost rises with it, strictly

    int candidates = 0;          // as InsulationSearch counts them
    int failed = 0;              // candidates of which a variant does not calculate; none of their variants is kept
    QString firstError;          // the first of those failures, as the error box words it
    int moistureFailed = 0;      // with the moisture rule: variants left out, failing the check or without μ
    QString fixedLayerWithoutMu; // with the moisture rule: as InsulationSearch gives it; no variant is kept then

    // The current wall's weighed cost in грн/м²: C_N over the years (none where it has none: an R
    // of 0 or below), else its cost to build.
    std::optional<double> currentWeighedCost() const;
};

// Every variant of `lines` with `variedLine` (a material line) varied, and the front. With
// `heating` the costs weighed are C_N (a variant without one, of an R of 0 or below, is left out,
// as the search leaves it) and every point carries its heating figures; with `moisture` only the
// variants that pass the condensation check are kept. Throws what CalculateWall throws for the
// current wall.
InsulationFront FindInsulationFront(const QStringList &lines, const Catalogues &catalogues, double target,
                                    int variedLine, const HeatingPrices *heating = nullptr,
                                    const MoistureRule *moisture = nullptr);

// Adds what heating costs to a front found without prices (the current wall, every point and
// what VariantChoice gives), weighing the costs as before: to build.
void AddHeating(InsulationFront &front, const HeatingPrices &prices);

// A variant as the insulation search's row shows it (`variant` indexes front.variants), with its
// heating figures when the front has prices.
InsulationChoice VariantChoice(const InsulationFront &front, qsizetype variant);

} // namespace wallcalc
