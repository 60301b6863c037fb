#pragma once

// The report tool's modes and the option groups more than one of them takes.

#include "ToolOptions.h"

#include "core/calc/Condensation.h"
#include "core/calc/HeatingCost.h"

#include <optional>

namespace wallcalc::report
{

// The page: the calculation as a table (--table) and the report page (-o FILE); the default.
const ToolMode &PageMode();
// --summary: one row per wall.
const ToolMode &SummaryMode();
// --optimise: the cheapest insulation that meets the norm.
const ToolMode &OptimiseMode();
// --moisture: the condensation check.
const ToolMode &MoistureMode();
// --estimate: what the walls of a house cost and what to buy.
const ToolMode &EstimateMode();
// --towns: the towns --town takes and their degree-days.
const ToolMode &TownsMode();

// -o FILE, the page's (or the diagram's) file.
const ToolOption &OutputOption();

// --zone I|II or --target R: the thermal norm.
const OptionGroup &NormOptions();
// --csv or --xlsx FILE: tables for scripts and spreadsheets.
const OptionGroup &TableOutputOptions();
const ToolOption &CsvOption();
const ToolOption &XlsxOption();

// --moisture [--outside-first]: the condensation check, taken by the moisture mode (whose flag
// --moisture is), the summary (three more columns) and the optimiser (only variants that stay
// dry).
const OptionGroup &MoistureCheckOptions();
const ToolOption &MoistureOption();
// The rule of --moisture and --outside-first with the default climate; none without --moisture.
std::optional<MoistureRule> MoistureRuleOf(const Invocation &invocation);

// --degree-days D (or --town NAME [--indoor T]) --energy-price P [--efficiency E] [--years N]:
// what heating costs.
const OptionGroup &HeatingOptions();
// The prices of HeatingOptions, none when not given, or a usage problem. A town gives the
// degree-days of the program's list at the indoor temperature (20 °C unless --indoor says).
struct Heating final {
    std::optional<HeatingPrices> prices;
    QString problem;
};
Heating HeatingOf(const Invocation &invocation);
// --degree-days D (or --town NAME [--indoor T]) --energy-price P [--efficiency E]: the heat a
// year, without the years.
const OptionGroup &HeatLossOptions();

// The target R of --zone or --target (zone I when neither is given), or a usage problem.
struct Target final {
    double value = 0;
    QString text;    // "4.0 м²·К/Вт (зона I)"
    QString problem; // set when the options are wrong
};
Target TargetOf(const Invocation &invocation);
// Whether --zone or --target was given.
bool NormGiven(const Invocation &invocation);

} // namespace wallcalc::report
