// --summary: one row per wall, a failing wall's error in its row.

#include "Modes.h"
#include "Output.h"

#include "core/calc/InsulationSearch.h"
#include "core/calc/WallSummary.h"
#include "core/export/FigureWorkbook.h"
#include "core/io/CatalogueFile.h"

#include <algorithm>

namespace wallcalc::report
{

namespace
{

// Every wall gets its row, a failing one its error; kFailed when any failed.
int RunSummary(const Invocation &invocation)
{
    // norm records whether the norm was asked for at all, while target holds its value or what is
    // wrong with it. The two stay apart so that a run without a norm is never refused over its
    // target.
    const bool norm = NormGiven(invocation);
    const Target target = TargetOf(invocation);
    if (norm && !target.problem.isEmpty())
        return UsageError(target.problem);
    const Heating heating = HeatingOf(invocation);
    if (!heating.problem.isEmpty())
        return UsageError(heating.problem);
    // With no heating prices the table builders below get 0 years.
    const int heatingYears = heating.prices ? heating.prices->years : 0;
    const std::optional<MoistureRule> moisture = MoistureRuleOf(invocation);

    Catalogues catalogues;
    try {
        // The catalogues are loaded once for all the walls. A failure here ends the run before any
        // row exists, unlike a wall's own failure.
        catalogues = LoadCatalogues(invocation.dataFolder);
    } catch (const std::exception &) {
        return CurrentFailure();
    }
    QList<WallSummaryRow> rows;
    // The pointer leads into the local optional, which outlives the loop; null stands for no
    // moisture rule.
    for (const QString &file : SummaryWallFiles(invocation.operands))
        rows.append(SummarizeWall(file, catalogues, moisture ? &*moisture : nullptr));
    QString normHeading;
    // MarkHeating and MarkNorm work on the finished rows, so both must run before a table is built
    // from them. normHeading stays empty when no norm was asked for.
    if (heating.prices)
        MarkHeating(rows, *heating.prices);
    if (norm) {
        MarkNorm(rows, target.value);
        normHeading = QStringLiteral("R ≥ ") + TargetText(target.value);
    }
    if (invocation.isSet(XlsxOption())) {
        const SummaryFigures figures = SummaryFigureTable(rows, normHeading, heatingYears, moisture.has_value());
        try {
            SaveFigureWorkbook(invocation.value(XlsxOption()), figures.nameTitle, figures.columns, figures.rows,
                               figures.errorTitle);
        } catch (const std::exception &) {
            return CurrentFailure();
        }
    } else {
        // SummaryCsv already returns bytes, while the terminal table is text and is encoded here.
        Print(stdout, invocation.isSet(CsvOption())
                          ? SummaryCsv(rows, normHeading, heatingYears, moisture.has_value())
                          : SummaryTable(rows, normHeading, heatingYears, moisture.has_value()).toUtf8());
    }
    // Looked at only after the output is done: three walls with one error still give three rows,
    // then kFailed.
    const bool failed =
        std::any_of(rows.cbegin(), rows.cend(), [](const WallSummaryRow &row) { return !row.error.isEmpty(); });
    return failed ? kFailed : kDone;
}

} // namespace

const ToolMode &SummaryMode()
{
    // Built at the first call and kept, so the pointer main puts in its list stays valid. The true
    // is manyOperands: one wall or more.
    static const ToolMode mode{{{QStringLiteral("summary")},
                                {},
                                {QStringLiteral("one row per wall: thickness, cost, mass, R, U = 1/R and cost per R;"),
                                 QStringLiteral("a WALL that is a folder stands for its *.txt walls in name order"),
                                 QStringLiteral("(materials.txt and works.txt left out)")}},
                               {&NormOptions(), &MoistureCheckOptions(), &HeatingOptions(), &TableOutputOptions()},
                               QStringLiteral("WALL..."),
                               true,
                               RunSummary};
    return mode;
}

} // namespace wallcalc::report
