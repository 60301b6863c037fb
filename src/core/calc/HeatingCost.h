#pragma once

#include "core/calc/FigureTable.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace wallcalc
{

// What the heat lost through a wall costs: per 1 m² of wall, a heating season's loss, its
// price a year and the wall's cost with N years of heating. Every figure is worked out exactly
// from the inputs as typed and the wall's figures as its page prints them, and rounded half up
// once, so a reader can check it by hand:
//
//   Q   = 0.024 · D / R          kWh,        printed with 1 decimal
//   C_h = Q · P / E              грн a year, from the unrounded Q, 2 decimals
//   C_N = the wall's cost + N · C_h (the rounded C_h), exact in hundredths
//
// with R the wall's R as printed (4 decimals), D the heating season's degree-days, P the price
// of the energy bought per kWh and E the heating's efficiency.

// A decimal as typed: units / 10^scale, exactly.
struct ExactDecimal final {
    qint64 units = 0;
    int scale = 0;

    double value() const;
    bool operator==(const ExactDecimal &) const = default;
};

struct HeatingPrices final {
    ExactDecimal degreeDays;       // D, K·day, > 0
    ExactDecimal energyPrice;      // P, грн/кВт·ч, > 0
    ExactDecimal efficiency{9, 1}; // E, 0 < E ≤ 1; 0.9 unless given
    int years = 20;                // N, whole, ≥ 1; 20 unless given
};

// The inputs as a user types them, with "." or "," as the point: digits, at most one point,
// at most kMaxDecimals digits after it and a value below 1 000 000; spaces around ignored.
// None for anything else, and for a value outside the input's range.
constexpr int kMaxDecimals = 6;
std::optional<ExactDecimal> ParseDegreeDays(const QString &text);  // > 0
std::optional<ExactDecimal> ParseEnergyPrice(const QString &text); // > 0
std::optional<ExactDecimal> ParseEfficiency(const QString &text);  // 0 < E ≤ 1
std::optional<int> ParseYears(const QString &text);                // whole, 1 … kMaxYears
constexpr int kMaxYears = 1000;

struct HeatingFigures final {
    QString heatLoss;             // Q: "86.4"
    QString heatingCost;          // C_h: "253.44"
    QString lifetimeCost;         // C_N: "6418.80"
    qint64 heatLossWhole = 0;     // tenths of kWh
    qint64 heatingCostWhole = 0;  // hundredths of a hryvnia
    qint64 lifetimeCostWhole = 0; // hundredths of a hryvnia
};

// The figures of a wall whose R (as printed) is `resistanceWhole` ten-thousandths of m²·K/W
// and whose cost (as printed) is `costWhole` hundredths of a hryvnia; none where R is 0 or
// below (no heat flow can be told) and where a figure would reach 10^15 of its units.
std::optional<HeatingFigures> HeatingFor(qint64 resistanceWhole, qint64 costWhole, const HeatingPrices &prices);
// The same from the calculation's values (R and the cost as their texts show them).
std::optional<HeatingFigures> HeatingFor(double resistanceValue, double costValue, const HeatingPrices &prices);

// How many years a dearer wall takes to pay for itself in heating against a cheaper one to
// build: (its cost − the other's cost) / (the other's C_h − its C_h) in tenths of a year, half
// up; 0 when it costs no more to build; none when it costs more and saves nothing (it never
// pays back).
struct Payback final {
    std::optional<qint64> tenths;
    bool operator==(const Payback &) const = default;
};
Payback PaybackOf(qint64 costWhole, qint64 heatingCostWhole, qint64 otherCostWhole, qint64 otherHeatingCostWhole);

// A payback in words, in the language installed: "2.5 года", "0.0 года", "не окупается".
QString PaybackText(const Payback &payback);

// The three columns the tables add for heating: "Потери, кВт·ч/м²", "Отопление, грн/м²·год" and
// "За 20 лет, грн/м²" ("За 1 год", "За 2 года": N as given). As these Russian sources for the
// CSV, whose column names scripts rely on; `translated` in the language installed.
QList<FigureColumn> HeatingColumns(int years, bool translated = false);

// "за 20 лет", "за 1 год": the years of the last heating column as words go on in a sentence,
// in the language installed.
QString OverYearsText(int years);

} // namespace wallcalc
