#pragma once

#include "core/calc/FigureTable.h"
#include "core/model/Catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace wallcalc
{

// Where water vapour condenses inside a wall and whether it dries out again: Glaser's method
// with a block climate (one condensation period, one drying period).
//
// Units: thickness d in metres, λ in W/(m·K), vapour permeability μ in мг/(м·ч·Па), vapour
// resistance Z = d / μ in м²·ч·Па/мг, pressures in Pa, vapour flows in мг/(м²·ч), masses in
// kg/m² of wall.

// The block climate. Humidities are fractions (0.5 for 50 %).
struct MoistureClimate final {
    double insideTemperature = 20;  // °C, during the condensation period
    double insideHumidity = 0.5;    //
    double outsideTemperature = -5; // °C, during the condensation period
    double outsideHumidity = 0.8;   //
    double condensationHours = 2160;
    double dryingTemperature = 12; // °C: the air on both sides and every condensation plane
    double dryingHumidity = 0.7;   // the air on both sides
    double dryingHours = 2160;
    bool operator==(const MoistureClimate &) const = default;
};

// The climate and the side a wall's lines start from, for checking a wall; the insulation search's
// moisture rule keeps only variants that pass the check (no condensation, or the water dries out).
struct MoistureRule final {
    MoistureClimate climate;
    bool outsideFirst = false; // the wall's first line is its outside one
    bool operator==(const MoistureRule &) const = default;
};

// One material layer as the check sees it.
struct MoistureLayer final {
    QString name;      // the material's name, as the wall line spells it
    int line = -1;     // index of its line in the wall
    int colour = 0;    // its place among the wall's material layers: the cross-section's colour
    double metres = 0; // d: the line's thickness / 1000
    double lambda = 0; // λ as the calculation reads it; ≤ 0 adds no thermal resistance
    double mu = 0;     // μ, > 0
};

// One interface k between layers, k = 0 the inner surface, n the outer one (after ordering the
// layers inside first).
struct MoistureInterface final {
    double z = 0;           // Z_k, the vapour resistance from the inner surface
    double temperature = 0; // θ_k, °C
    double saturation = 0;  // p_sat(θ_k), Pa
    double pressure = 0;    // vapour pressure: p_i at k = 0, p_e at k = n, the hull between
    double flow = 0;        // condensation rate g at a condensation plane, else 0
    double condensate = 0;  // g/m² over the condensation period: g · hours / 1000
    bool condensation = false;
};

enum class MoistureVerdict {
    NoCondensation, // "нет конденсации"
    TooMuch,        // "конденсата больше 1,0 кг/м²": M_c > 1.0 kg/m²
    Dries,          // "влага высыхает": M_ev ≥ M_c
    Accumulates,    // "влага накапливается"
};

struct MoistureCheck final {
    bool possible = false; // false: `reason` says why, there is no verdict and no figure
    QString reason;        // "Не задана паропроницаемость μ: «name»", or no material layer
    QString missing;       // the material without μ named in `reason`; empty for no material layer

    QList<MoistureLayer> layers;         // inside first
    QList<MoistureInterface> interfaces; // k = 0 … n
    double resistance = 0;               // R_T with the surface terms, m²·K/W
    double totalZ = 0;                   // Z_T
    MoistureVerdict verdict = MoistureVerdict::NoCondensation;
    double condensedMass = 0;  // M_c, kg/m²
    double evaporatedMass = 0; // M_ev, kg/m² (0 without condensation)
    double dewPoint = 0;       // of the inside air, °C
    bool mouldRisk = false;    // the inner surface is colder than that dew point

    // Whether the wall may be built as it is: no condensation, or the water dries out.
    bool passes() const;
};

// The saturation pressure of water vapour over water (θ ≥ 0) or ice (θ < 0), Pa.
double SaturationPressure(double temperature);

// The temperature whose saturation pressure is `pressure` (the inverse of SaturationPressure), °C.
double DewPoint(double pressure);

// The check on layers ordered inside first (there is at least one). Every μ must be > 0.
MoistureCheck CheckMoisture(const QList<MoistureLayer> &insideFirst, const MoistureClimate &climate);

struct LineTerms;

// A material line's layer as the calculation read it (its line and colour not set). μ is 0 when
// the record's μ is empty, not a number or ≤ 0: no check can be made with that layer.
MoistureLayer MoistureLayerOf(const LineTerms &terms);

// The wall's material layers (work lines left out), each from the record the calculation finds
// for its line, ordered inside first: the first line is the inside one unless `outsideFirst`.
// Returns the check, or one that is not possible when a layer's μ is empty, not a number or
// ≤ 0 (the first such layer in line order) or when there is no material layer. Throws what
// CalculateWall throws for a line that does not read.
MoistureCheck CheckWallMoisture(const QStringList &lines, const Catalogues &catalogues, const MoistureClimate &climate,
                                bool outsideFirst);

// The interfaces as a table, one row per interface k = 0 … n named by k: Z (4 decimals), θ (2),
// p_sat (1), p (1) and the condensate in g/m² (1; 0.0 where none). Empty for a check that could
// not be made. The headings are the CSV's column names, which stay as they are in every language,
// or, `translated`, in the language installed for a person to read (a window, a terminal table,
// a workbook).
QString MoistureNameTitle(bool translated = false); // "Граница"
QList<FigureColumn> MoistureColumns(bool translated = false);
QList<FigureRow> MoistureRows(const MoistureCheck &check);

// The texts a person reads, in the language installed; `translated` false gives the Russian
// sources, as data (the summary's CSV) writes them.
QString MoistureVerdictText(MoistureVerdict verdict, bool translated = true);
QString MissingMuText(const QString &material, bool translated = true);
QString NoMaterialLayerText(bool translated = true);
// "Риск плесени: …" when the check says so, else empty.
QString MouldRiskText(const MoistureCheck &check);
// The verdict, or the reason when no check was possible.
QString MoistureOutcomeText(const MoistureCheck &check, bool translated = true);

} // namespace wallcalc
