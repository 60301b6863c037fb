// --towns: the program's list of Ukrainian towns with the figures their degree-days come from.

#include "Modes.h"
#include "Output.h"

#include "core/calc/Climate.h"
#include "core/export/FigureWorkbook.h"

namespace wallcalc::report
{

namespace
{

// Writes the same list in one of three forms. Only the CSV asks TownsTable for its false variant;
// the workbook and the terminal share the other.
int RunTowns(const Invocation &invocation)
{
    if (invocation.isSet(XlsxOption())) {
        const ClimateTable table = TownsTable(true);
        // An output file that can't be saved becomes the tool's failure status here instead of an
        // exception leaving the mode.
        try {
            SaveFigureWorkbook(invocation.value(XlsxOption()), table.nameTitle, table.columns, table.rows);
        } catch (const std::exception &) {
            return CurrentFailure();
        }
    } else if (invocation.isSet(CsvOption())) {
        const ClimateTable table = TownsTable(false);
        Print(stdout, CsvTable(table.nameTitle, table.columns, table.rows));
    } else {
        const ClimateTable table = TownsTable(true);
        // The notes follow the table on the terminal only; the CSV and the workbook carry nothing
        // but the table, so scripts and spreadsheets meet no loose text.
        QString text = TerminalTable(table.nameTitle, table.columns, table.rows) + QLatin1Char('\n');
        for (const QString &line : TownsTableNotes())
            text += line + QLatin1Char('\n');
        Print(stdout, text.toUtf8());
    }
    return kDone;
}

} // namespace

const ToolMode &TownsMode()
{
    // The empty operand name makes usageProblem refuse any operand, so RunTowns doesn't look at
    // them. The false after it has no effect then, as that case is decided first.
    static const ToolMode mode{{{QStringLiteral("towns")},
                                {},
                                {QStringLiteral("every town --town takes, with its region, the mean temperature t_op"),
                                 QStringLiteral("and the days z of the period at or below 8 degrees C, and the"),
                                 QStringLiteral("degree-days D = (20 - t_op) * z (DSTU-N B V.1.1-27:2010)")}},
                               {&TableOutputOptions()},
                               QString(),
                               false,
                               RunTowns};
    return mode;
}

} // namespace wallcalc::report
