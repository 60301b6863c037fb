#pragma once

#include "core/calc/Condensation.h"
#include "core/calc/HeatingCost.h"
#include "core/model/Catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace wallcalc
{

// The thermal norm and the cheapest wall that meets it, with the boards the catalogue offers.
//
// One material line of a wall (the varied line) is replaced in turn by every candidate
// material: each thickness it offers alone, and each pair of offered thicknesses (the same one
// twice too) as two boards one on the other, the thicker first. Every variant is the whole wall
// calculated by the wall calculation's own rules, so its figures are those its sheet would show.

// The minimum thermal resistance of the external walls of dwellings (ДБН В.2.6-31:2021), in
// m²·K/W: temperature zone I (most of Ukraine) 4.0, zone II 3.5.
enum class ThermalZone { I, II };
double NormResistance(ThermalZone zone);

// The cheapest way a candidate material makes the wall meet the target.
struct InsulationChoice final {
    QString material;  // the candidate's name, as the catalogue gives it
    QString thickness; // the offered thickness trimmed ("150"), or a pair, the thicker first ("100+50")
    QStringList lines; // the line or two lines that take the varied line's place
    bool pair = false;

    // The wall with it, as its sheet shows it (per m² of wall).
    QString resistance;     // R, 4 decimals
    QString cost;           // 2 decimals
    QString mass;           // 2 decimals
    QString costDifference; // against the current wall, signed: "+120.50", "-30.00", "0.00"
    double resistanceValue = 0;
    double costValue = 0;
    double massValue = 0;
    qint64 totalThickness = 0; // mm, as the calculation sums the layers
    // What heating through it costs, when the search was given prices; R above 0 always has it.
    std::optional<HeatingFigures> heating;
};

struct InsulationSearch final {
    int variedLine = -1; // index into the wall's lines

    // The current wall.
    QString resistance;
    QString cost;
    double resistanceValue = 0;
    double costValue = 0;
    bool meets = false;
    std::optional<HeatingFigures> heating; // given prices and an R above 0

    // Every candidate that can meet the target, its cheapest variant each: by cost, then total
    // thickness, then name in plain code-point order. Given prices, the cheapest over the years
    // instead: by C_N first, then as without them.
    QList<InsulationChoice> choices;
    int candidates = 0; // materials with λ > 0 and at least one offered thickness
    int failed = 0;     // candidates of which a variant does not calculate; left out
    QString firstError; // the first of those failures, as the error box words it
    // With the moisture rule: candidates whose every variant that meets the target fails the
    // condensation check or cannot be checked; left out.
    int moistureFailed = 0;
    // With the moisture rule: a layer of the wall that stays in every variant (not the varied
    // one) and has no μ, the first in line order. No variant can be checked then, so none is
    // offered, and none is counted in moistureFailed: the wall is what cannot be checked.
    QString fixedLayerWithoutMu;
};

// A target R as the texts write it: at least one decimal ("4.0", "3.5", "3.75").
QString TargetText(double target);

// A target R as a user types it, in m²·K/W: a positive number with "." or "," as the point
// (the user's locale separator too), spaces around it ignored; none for an empty text, a
// text that is no number, zero, a negative number or one beyond the double range.
std::optional<double> ParseTargetResistance(const QString &text);

// Whether `resistanceValue` (R as the calculation shows it) meets `target`.
bool MeetsTarget(double resistanceValue, double target);

// The line the search varies unless told: the material line with the smallest λ > 0 (the
// insulation; the first of equals); without one, the first material line; -1 for a wall of
// work lines only. Lines that do not read are passed over.
int DefaultVariedLine(const QStringList &lines, const Catalogues &catalogues);

// Searches every candidate for the cheapest variant of `lines` whose R, as the sheet shows it,
// is at least `target` (and, given a moisture rule, that passes the condensation check).
// `variedLine` must be a material line of `lines`. With `heating`, a
// variant's price is its cost with N years of heating (C_N, HeatingCost.h): within a candidate
// the variant with the smallest C_N wins (of equal ones, the cheaper to build, the thinner, one
// board before two), and the candidates are ranked by C_N before the usual order. Throws what
// CalculateWall throws for the current wall.
InsulationSearch SearchInsulation(const QStringList &lines, const Catalogues &catalogues, double target, int variedLine,
                                  const HeatingPrices *heating = nullptr, const MoistureRule *moisture = nullptr);

// Adds what heating costs to a search made without prices (the current wall and every choice),
// keeping its order: the cheapest to build, with the years' figures beside it.
void AddHeating(InsulationSearch &search, const HeatingPrices &prices);

// How long the search's first choice takes to pay for itself in heating against the current
// wall (PaybackOf); none without prices, without a choice or where either R is 0 or below.
std::optional<Payback> FirstChoicePayback(const InsulationSearch &search);

// The choices' table, one definition for the report tool and the insulation window: the name's
// heading ("Материал") and the figures' columns (thickness, R, cost, difference, mass), in the
// order of InsulationChoice's texts. As their Russian sources for the CSV, whose column names
// scripts rely on; `translated` in the language installed.
QString ChoiceNameTitle(bool translated);
QList<FigureColumn> ChoiceColumns(bool translated);
// A choice's figures in the columns' order.
QStringList ChoiceFigures(const InsulationChoice &choice);

} // namespace wallcalc
