// The options more than one mode takes: the thermal norm and the tables' output.

#include "Modes.h"

#include "core/calc/InsulationSearch.h"

#include <QCoreApplication>

namespace wallcalc::report
{

namespace
{

const ToolOption &ZoneOption()
{
    return NormOptions().options[0];
}

const ToolOption &TargetOption()
{
    return NormOptions().options[1];
}

} // namespace

const OptionGroup &NormOptions()
{
    static const OptionGroup group{
        {{{QStringLiteral("zone")},
          QStringLiteral("I|II"),
          {QStringLiteral("the norm of temperature zone I (R >= 4.0, the default) or II (3.5)")}},
         {{QStringLiteral("target")}, QStringLiteral("R"), {QStringLiteral("any other target R in m2*K/W")}}},
        true};
    return group;
}

const OptionGroup &TableOutputOptions()
{
    static const OptionGroup group{
        {{{QStringLiteral("csv")},
          {},
          {QStringLiteral("write the summary or the choices as CSV (UTF-8, for scripts)")}},
         {{QStringLiteral("xlsx")},
          QStringLiteral("FILE"),
          {QStringLiteral("write the summary or the choices to FILE as an Excel workbook instead"),
           QStringLiteral("(figures as numbers, for a spreadsheet in any locale)")}}},
        true};
    return group;
}

const ToolOption &CsvOption()
{
    return TableOutputOptions().options[0];
}

const ToolOption &XlsxOption()
{
    return TableOutputOptions().options[1];
}

bool NormGiven(const Invocation &invocation)
{
    return invocation.isSet(ZoneOption()) || invocation.isSet(TargetOption());
}

Target TargetOf(const Invocation &invocation)
{
    Target target;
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
    const QString name = invocation.isSet(ZoneOption()) ? invocation.value(ZoneOption()) : QStringLiteral("I");
    if (name != QLatin1String("I") && name != QLatin1String("II")) {
        target.problem = ZoneOption().shownName() + QStringLiteral(" is I or II: ") + name;
        return target;
    }
    target.value = NormResistance(name == QLatin1String("I") ? ThermalZone::I : ThermalZone::II);
    target.text = QCoreApplication::translate("ReportTool", "%1 м²·К/Вт (зона %2)").arg(TargetText(target.value), name);
    return target;
}

} // namespace wallcalc::report
