// The options more than one mode takes: the thermal norm, the condensation check, what heating
// costs (with a town's degree-days) and the tables' output.

#include "Modes.h"

#include "core/calc/Climate.h"
#include "core/calc/InsulationSearch.h"
#include "core/model/Numbers.h"

#include <QCoreApplication>

#include <algorithm>

namespace wallcalc::report
{

namespace
{

// The figures in this help are only text. The ones used come from NormResistance, so the two have
// to agree.
const ToolOption &ZoneOption()
{
    static const ToolOption option{
        {QStringLiteral("zone")},
        QStringLiteral("I|II"),
        {QStringLiteral("the norm of temperature zone I (R >= 4.0, the default) or II (3.5)")}};
    return option;
}

const ToolOption &TargetOption()
{
    static const ToolOption option{
        {QStringLiteral("target")}, QStringLiteral("R"), {QStringLiteral("any other target R in m2*K/W")}};
    return option;
}

const ToolOption &OutsideFirstOption()
{
    static const ToolOption option{
        {QStringLiteral("outside-first")},
        {},
        {QStringLiteral("the wall file's first line is the outside one (default: the inside one)")}};
    return option;
}

// One of two ways to give the same figure: HeatingOf refuses it together with --town and needs
// --energy-price beside either.
const ToolOption &DegreeDaysOption()
{
    static const ToolOption option{
        {QStringLiteral("degree-days")},
        QStringLiteral("D"),
        {QStringLiteral("with --summary or --optimise: what heating through the wall costs;"),
         QStringLiteral("D is the heating season's degree-days in K*day")}};
    return option;
}

const ToolOption &TownOption()
{
    static const ToolOption option{
        {QStringLiteral("town")},
        QStringLiteral("NAME"),
        {QStringLiteral("instead of --degree-days: those of a Ukrainian town (--towns lists them),"),
         QStringLiteral("D = (T - t_op) * z from DSTU-N B V.1.1-27:2010; NAME in Ukrainian,"),
         QStringLiteral("letter case ignored")}};
    return option;
}

// The range is repeated in the message HeatingOf gives, while the test itself is in
// ParseIndoorTemperature. All three change together.
const ToolOption &IndoorOption()
{
    static const ToolOption option{
        {QStringLiteral("indoor")},
        QStringLiteral("T"),
        {QStringLiteral("with --town: the indoor temperature T in degrees C, 16 to 25 with at most"),
         QStringLiteral("one decimal (default 20)")}};
    return option;
}

const ToolOption &EnergyPriceOption()
{
    static const ToolOption option{
        {QStringLiteral("energy-price")},
        QStringLiteral("P"),
        {QStringLiteral("the price of the energy bought, UAH per kWh (for gas: the price of"),
         QStringLiteral("a cubic metre divided by the kWh it gives)")}};
    return option;
}

// HeatingOf does not set this default: without the option it leaves the value a new HeatingPrices
// starts with. The same goes for --years.
const ToolOption &EfficiencyOption()
{
    static const ToolOption option{{QStringLiteral("efficiency")},
                                   QStringLiteral("E"),
                                   {QStringLiteral("the heating's efficiency, above 0 up to 1 (default 0.9)")}};
    return option;
}

const ToolOption &YearsOption()
{
    static const ToolOption option{{QStringLiteral("years")},
                                   QStringLiteral("N"),
                                   {QStringLiteral("the years of heating counted (default 20); --optimise then ranks"),
                                    QStringLiteral("by the cost of the wall with N years of heating")}};
    return option;
}

} // namespace

const OptionGroup &NormOptions()
{
    static const OptionGroup group{{&ZoneOption(), &TargetOption()}, true};
    return group;
}

const ToolOption &CsvOption()
{
    static const ToolOption option{
        {QStringLiteral("csv")}, {}, {QStringLiteral("write the summary or the choices as CSV (UTF-8, for scripts)")}};
    return option;
}

const ToolOption &XlsxOption()
{
    static const ToolOption option{
        {QStringLiteral("xlsx")},
        QStringLiteral("FILE"),
        {QStringLiteral("write the summary or the choices to FILE as an Excel workbook instead"),
         QStringLiteral("(figures as numbers, for a spreadsheet in any locale)")}};
    return option;
}

const OptionGroup &TableOutputOptions()
{
    static const OptionGroup group{{&CsvOption(), &XlsxOption()}, true};
    return group;
}

const ToolOption &MoistureOption()
{
    static const ToolOption option{
        {QStringLiteral("moisture")},
        {},
        {QStringLiteral("where water vapour condenses in the wall over a winter and whether"),
         QStringLiteral("it dries out over a summer (Glaser's method; winter 20 °C, 50 %"),
         QStringLiteral("inside, -5 °C, 80 % outside, 2160 h; summer 12 °C, 70 %, 2160 h);"),
         QStringLiteral("--csv, --xlsx: one row per interface; -o FILE: the diagram, .png or .pdf;"),
         QStringLiteral("with --summary: the condensate, the drying and the verdict per wall;"),
         QStringLiteral("with --optimise: only the variants that stay dry")}};
    return option;
}

const OptionGroup &MoistureCheckOptions()
{
    static const OptionGroup group{{&MoistureOption(), &OutsideFirstOption()}};
    return group;
}

// --moisture alone decides whether there is a rule. --outside-first only tells which way the
// layers run and creates no rule by itself.
std::optional<MoistureRule> MoistureRuleOf(const Invocation &invocation)
{
    if (!invocation.isSet(MoistureOption()))
        return std::nullopt;
    MoistureRule rule;
    rule.outsideFirst = invocation.isSet(OutsideFirstOption());
    return rule;
}

const OptionGroup &HeatingOptions()
{
    static const OptionGroup group{{&DegreeDaysOption(), &TownOption(), &IndoorOption(), &EnergyPriceOption(),
                                    &EfficiencyOption(), &YearsOption()}};
    return group;
}

// The heating options without --years, for a run that does not add up the cost over a span of
// years.
const OptionGroup &HeatLossOptions()
{
    static const OptionGroup group{
        {&DegreeDaysOption(), &TownOption(), &IndoorOption(), &EnergyPriceOption(), &EfficiencyOption()}};
    return group;
}

namespace
{

// The usage problem of a --town that names no town of the list, with the towns that begin as
// it does for the longest part of it.
QString UnknownTownProblem(const QString &typed)
{
    constexpr qsizetype kShown = 5;
    const QString name = TrimLow(typed);
    // A name of nothing but blanks is empty once trimmed and has no beginning to search by, so it
    // gets its own message.
    if (name.isEmpty())
        return TownOption().shownName() + QStringLiteral(" takes a town's name (--towns lists every town)");
    // Tries the whole name, then drops one letter at a time from the end. If only the first three
    // letters of a five-letter name begin some town, lengths 5 and 4 find nothing and 3 ends the
    // loop with its towns.
    for (qsizetype length = name.size(); length > 0; --length) {
        const QString beginning = name.left(length);
        const QList<const ClimateTown *> towns = TownsStartingWith(beginning);
        if (towns.isEmpty())
            continue;
        QStringList names;
        // Limits the message to a readable length: of 8 towns found, five are named and "and 3
        // more" follows.
        for (qsizetype i = 0; i < std::min(kShown, towns.size()); ++i)
            names.append(towns[i]->name);
        QString list = names.join(QStringLiteral(", "));
        if (towns.size() > kShown)
            list += QStringLiteral(" and %1 more").arg(towns.size() - kShown);
        // All three texts go in with one call, so a percent sign and digit in what the user typed
        // is left as it is.
        return QStringLiteral("unknown town: %1 (towns starting \"%2\": %3)").arg(name, beginning, list);
    }
    // Reached when not even the first letter begins a town, as with a name typed in Latin letters.
    return QStringLiteral("unknown town: %1 (--towns lists every town)").arg(name);
}

} // namespace

// Ends in one of three ways: `problem` is set for wrong usage, `prices` is set when everything
// needed was given, or both stay empty because no heating costs were asked for. Callers look at
// `problem` first. Options that clash or lack their partner are reported before any value is
// parsed.
Heating HeatingOf(const Invocation &invocation)
{
    const ToolOption &degreeDays = DegreeDaysOption();
    const ToolOption &town = TownOption();
    const ToolOption &indoor = IndoorOption();
    const ToolOption &energyPrice = EnergyPriceOption();
    const ToolOption &efficiency = EfficiencyOption();
    const ToolOption &years = YearsOption();
    Heating heating;
    // Records the problem with the text the user typed and returns a copy of `heating`, so a
    // failed parse below can leave the function in one statement.
    const auto wrong = [&heating, &invocation](const ToolOption &option, const char *takes) {
        heating.problem = option.shownName() + QLatin1Char(' ') + QLatin1String(takes) + QStringLiteral(": ") +
                          invocation.value(option);
        return heating;
    };
    if (invocation.isSet(town) && invocation.isSet(degreeDays)) {
        heating.problem = QStringLiteral("give ") + town.shownName() + QStringLiteral(" or ") + degreeDays.shownName() +
                          QStringLiteral(", not both");
        return heating;
    }
    // The indoor temperature only serves to work out a town's degree-days. Beside a figure given
    // outright it would have no effect, so it is refused.
    if (invocation.isSet(indoor) && !invocation.isSet(town)) {
        heating.problem = indoor.shownName() + QStringLiteral(" goes with ") + town.shownName();
        return heating;
    }
    // Messages name the option the user chose: with --town and no price they ask for the price
    // beside --town, not beside --degree-days.
    const ToolOption &figure = invocation.isSet(town) ? town : degreeDays;
    const bool prices = invocation.isSet(figure) || invocation.isSet(energyPrice);
    if (!prices) {
        // These two only adjust a heating cost, so alone they are a mistake and not something to
        // ignore silently.
        if (invocation.isSet(efficiency) || invocation.isSet(years))
            heating.problem = efficiency.shownName() + QStringLiteral(" and ") + years.shownName() +
                              QStringLiteral(" need ") + degreeDays.shownName() + QStringLiteral(" and ") +
                              energyPrice.shownName();
        return heating;
    }
    // Degree-days without a price, or a price without degree-days, cannot give a cost.
    if (!invocation.isSet(figure) || !invocation.isSet(energyPrice)) {
        heating.problem = QStringLiteral("give ") + figure.shownName() + QStringLiteral(" and ") +
                          energyPrice.shownName() + QStringLiteral(" together");
        return heating;
    }
    // Filled step by step apart from `heating`, so a problem halfway never leaves half-filled
    // prices behind.
    HeatingPrices given;
    if (invocation.isSet(town)) {
        const ClimateTown *named = TownNamed(invocation.value(town));
        // The pointer is null for a name not in the list, and it must be checked before the
        // degree-days are worked out from it.
        if (named == nullptr) {
            heating.problem = UnknownTownProblem(invocation.value(town));
            return heating;
        }
        ExactDecimal temperature = kDefaultIndoorTemperature;
        if (invocation.isSet(indoor)) {
            const std::optional<ExactDecimal> t = ParseIndoorTemperature(invocation.value(indoor));
            if (!t)
                return wrong(indoor, "takes 16 to 25 degrees C with at most one decimal");
            temperature = *t;
        }
        given.degreeDays = DegreeDaysOf(*named, temperature);
    } else {
        const std::optional<ExactDecimal> d = ParseDegreeDays(invocation.value(degreeDays));
        if (!d)
            return wrong(degreeDays, "takes a number above 0 and below 1000000");
        given.degreeDays = *d;
    }
    const std::optional<ExactDecimal> p = ParseEnergyPrice(invocation.value(energyPrice));
    if (!p)
        return wrong(energyPrice, "takes a number above 0 and below 1000000");
    given.energyPrice = *p;
    if (invocation.isSet(efficiency)) {
        const std::optional<ExactDecimal> e = ParseEfficiency(invocation.value(efficiency));
        if (!e)
            return wrong(efficiency, "takes a number above 0 up to 1");
        given.efficiency = *e;
    }
    if (invocation.isSet(years)) {
        const std::optional<int> n = ParseYears(invocation.value(years));
        if (!n)
            return wrong(years, "takes a whole number from 1 to 1000");
        given.years = *n;
    }
    // Set last, when every value has passed, so `prices` and `problem` are never both set.
    heating.prices = given;
    return heating;
}

// TargetOf falls back to zone I, so its result cannot tell whether the user gave a norm. This can.
bool NormGiven(const Invocation &invocation)
{
    return invocation.isSet(ZoneOption()) || invocation.isSet(TargetOption());
}

// Gives the number to calculate with and the text to show for it, or a problem and no usable
// value. Callers must check `problem` before reading the rest.
Target TargetOf(const Invocation &invocation)
{
    Target target;
    // --target is looked at first, and when it is set the zone is not read.
    if (invocation.isSet(TargetOption())) {
        const QString text = invocation.value(TargetOption());
        const std::optional<double> value = ParseTargetResistance(text);
        if (!value) {
            target.problem = TargetOption().shownName() + QStringLiteral(" takes a positive number: ") + text;
            return target;
        }
        target.value = *value;
        target.text = QCoreApplication::translate("ReportTool", "%1 м²·К/Вт").arg(TargetText(target.value));
        return target;
    }
    // Without either option the norm is that of zone I.
    const QString name = invocation.isSet(ZoneOption()) ? invocation.value(ZoneOption()) : QStringLiteral("I");
    if (name != QLatin1String("I") && name != QLatin1String("II")) {
        target.problem = ZoneOption().shownName() + QStringLiteral(" is I or II: ") + name;
        return target;
    }
    target.value = NormResistance(name == QLatin1String("I") ? ThermalZone::I : ThermalZone::II);
    // The text names the zone, while that of --target has only the figure, so the reader sees
    // where the norm came from.
    target.text = QCoreApplication::translate("ReportTool", "%1 м²·К/Вт (зона %2)").arg(TargetText(target.value), name);
    return target;
}

} // namespace wallcalc::report
