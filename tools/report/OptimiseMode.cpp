// --optimise: the current wall against the thermal norm, then the cheapest insulation that
// makes it meet it; with --pareto every variant and the front of those no other beats, as a
// list and as a chart.

#include "Modes.h"
#include "Output.h"

#include "core/calc/FigureTable.h"
#include "core/calc/InsulationFront.h"
#include "core/calc/InsulationSearch.h"
#include "core/export/CostChartFile.h"
#include "core/export/FigureWorkbook.h"
#include "core/io/CatalogueFile.h"
#include "core/io/TextFile.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "core/model/WallLine.h"

#include <QCoreApplication>

#include <optional>

namespace wallcalc::report
{

namespace
{

// Built on the first call and kept until the program ends, so the group below can hold its address
// and RunOptimise can ask about the same object.
const ToolOption &LayerOption()
{
    static const ToolOption option{{QStringLiteral("layer")},
                                   QStringLiteral("N"),
                                   {QStringLiteral("the wall file's line N (from 1) is the one varied; it must be a"),
                                    QStringLiteral("material line (default: the one with the smallest lambda > 0)")}};
    return option;
}

// The default of 10 in this help is only text: the working value is the one `top` starts with in
// RunOptimise, so the two change together.
const ToolOption &TopOption()
{
    static const ToolOption option{
        {QStringLiteral("top")}, QStringLiteral("K"), {QStringLiteral("show the K cheapest (default 10; 0 for all)")}};
    return option;
}

const OptionGroup &SearchOptions()
{
    static const OptionGroup group{{&LayerOption(), &TopOption()}};
    return group;
}

// It has no value name because it is a switch. The file name the help speaks of belongs to -o,
// which RunOptimise accepts only beside this option.
const ToolOption &ParetoOption()
{
    static const ToolOption option{
        {QStringLiteral("pareto")},
        {},
        {QStringLiteral("the front of the variants no other beats (none has an R as high"),
         QStringLiteral("for no more cost), whatever the target, listed by R; -o FILE: the"),
         QStringLiteral("chart of every variant's cost against R with the norm (.png or .pdf)")}};
    return option;
}

const OptionGroup &ParetoOptions()
{
    static const OptionGroup group{{&ParetoOption()}};
    return group;
}

// -o is the option the page mode defines, so its own help speaks of pages. What it means for the
// chart is told in the help of --pareto.
const OptionGroup &ChartOptions()
{
    static const OptionGroup group{{&OutputOption()}};
    return group;
}

// The chart's size in a file, a landscape picture that reads well on a screen or a page, and
// its text's.
constexpr QSize kChartSize(1200, 700);
constexpr int kChartFontPoints = 10;

// A whole number from `minimum` up, or nullopt.
std::optional<int> WholeNumber(const QString &text, int minimum)
{
    // toInt clears `ok` for empty text, for trailing letters and for a number too large for an
    // int, so all of these end as nullopt. With a minimum of 1, "3" gives 3, while "0", "-2" and
    // "3x" give nullopt.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

// What the texts say of the wall before the table.
struct WallHead final {
    QString wall;     // its name, from the file's
    int variedLine;   // index into its lines
    QString lineText; // that line
    QString target;   // "4.0 м²·К/Вт (зона I)"
    // Empty when no heating costs were asked for. Columns and ChoiceRow both go by this field,
    // which keeps the titles and the figures in step.
    std::optional<HeatingPrices> prices;
};

// The current wall against the target, and what heating through it costs, given prices.
QString HeadText(const WallHead &head, const QString &resistance, const QString &cost, bool meets,
                 const std::optional<HeatingFigures> &heating)
{
    QString text = QCoreApplication::translate("ReportTool", "Стена: %1\n").arg(head.wall);
    text += QCoreApplication::translate("ReportTool", "Слой: строка %1, «%2»\n")
                .arg(head.variedLine + 1)
                .arg(head.lineText);
    text += QCoreApplication::translate("ReportTool", "Сейчас: R = %1 м²·К/Вт, стоимость %2 грн/м²\n")
                .arg(resistance, cost);
    text += QCoreApplication::translate("ReportTool", "Норма: R ≥ %1 — %2\n")
                .arg(head.target, meets ? QCoreApplication::translate("ReportTool", "выполняется")
                                        : QCoreApplication::translate("ReportTool", "не выполняется"));
    // `heating` may be set only when head.prices is, because the years are read from there without
    // a check.
    if (heating) {
        text +=
            QCoreApplication::translate("ReportTool",
                                        "Отопление сейчас: %1 кВт·ч/м² за сезон, %2 грн/м² в год, %3: %4 грн/м²\n")
                .arg(heating->heatLoss, heating->heatingCost, OverYearsText(head.prices->years), heating->lifetimeCost);
    }
    // The empty line parts the heading from the table or the message that follows.
    return text + QLatin1Char('\n');
}

// The choices' columns, then what heating costs when prices were given.
QList<FigureColumn> Columns(const WallHead &head, bool translated)
{
    QList<FigureColumn> all = ChoiceColumns(translated);
    // ChoiceRow adds its three heating figures under this same condition. A change to one needs
    // the same change in the other, or figures land under the wrong titles.
    if (head.prices)
        all.append(HeatingColumns(head.prices->years, translated));
    return all;
}

FigureRow ChoiceRow(const WallHead &head, const InsulationChoice &choice)
{
    FigureRow row{choice.material, ChoiceFigures(choice), {}};
    if (head.prices) {
        // With prices given but no heating figures for this choice, three empty cells take their
        // place, so the row stays as wide as the others.
        if (choice.heating)
            row.figures << choice.heating->heatLoss << choice.heating->heatingCost << choice.heating->lifetimeCost;
        else
            row.figures << QString() << QString() << QString();
    }
    return row;
}

// What was left out, below the table: materials that do not calculate, a layer whose μ is
// missing, and what the moisture rule left out (`wetText` with its count).
QString LeftOutText(int failed, const QString &firstError, const QString &fixedLayerWithoutMu, int wet,
                    const QString &wetText)
{
    // Stays empty when nothing was left out, so callers can append the result without asking
    // first.
    QString text;
    if (failed > 0) {
        text += QCoreApplication::translate("ReportTool", "Не рассчитано материалов: %1; первая ошибка: %2\n")
                    .arg(failed)
                    .arg(MessageText(firstError));
    }
    // The text names the layer, and an empty name means there is none to report.
    if (!fixedLayerWithoutMu.isEmpty()) {
        text +=
            QCoreApplication::translate("ReportTool", "Влагу не проверить: у слоя «%1» не задана паропроницаемость μ\n")
                .arg(fixedLayerWithoutMu);
    }
    // The caller words this line because the count differs in kind: WriteSearch counts materials,
    // WriteFront counts variants.
    if (wet > 0)
        text += wetText.arg(wet);
    return text;
}

// The cheapest variant of each material: the table, the CSV or the workbook.
int WriteSearch(const Invocation &invocation, const WallHead &head, const InsulationSearch &search, int top)
{
    QList<FigureRow> rows;
    for (const InsulationChoice &choice : search.choices) {
        // Rows are taken in the order of search.choices. With a top of 10 and 25 choices the loop
        // stops before the eleventh; a top of 0 turns the limit off. The cut comes before the
        // output is chosen, so it holds for the CSV and the workbook too.
        if (top > 0 && rows.size() == top)
            break;
        rows.append(ChoiceRow(head, choice));
    }
    // The CSV gets untranslated titles and neither the heading nor the notes on what was left out,
    // so a script reads nothing but the table.
    if (invocation.isSet(CsvOption())) {
        Print(stdout, CsvTable(ChoiceNameTitle(false), Columns(head, false), rows));
        return kDone;
    }
    if (invocation.isSet(XlsxOption())) {
        try {
            SaveFigureWorkbook(invocation.value(XlsxOption()), ChoiceNameTitle(true), Columns(head, true), rows);
        } catch (const std::exception &) {
            // Has to be called inside the handler, since it words the exception being handled at
            // that moment.
            return CurrentFailure();
        }
        return kDone;
    }
    QString text = HeadText(head, search.resistance, search.cost, search.meets, search.heating);
    // An empty table would not tell the reader why it is empty, so a sentence takes its place. The
    // heading above and the notes below are still printed.
    if (rows.isEmpty())
        text += QCoreApplication::translate("ReportTool", "Ни один вариант не выполняет норму.\n");
    else
        text += TerminalTable(ChoiceNameTitle(true), Columns(head, true), rows);
    if (const std::optional<Payback> payback = FirstChoicePayback(search); payback && search.meets) {
        text += QCoreApplication::translate("ReportTool", "Окупаемость первого варианта против текущей стены: %1\n")
                    .arg(PaybackText(*payback));
    }
    text += LeftOutText(search.failed, search.firstError, search.fixedLayerWithoutMu, search.moistureFailed,
                        QCoreApplication::translate("ReportTool", "Отброшено материалов из-за влаги: %1\n"));
    Print(stdout, text.toUtf8());
    return kDone;
}

// Every variant and the front: the chart, the workbook, the CSV or the table, every one asked for.
int WriteFront(const Invocation &invocation, const WallHead &head, const InsulationFront &front, const QString &output)
{
    QList<FigureRow> rows;
    // Only the points on the front become rows. The full set of variants reaches the reader
    // through the chart and through the count in the text.
    for (const FrontPoint &point : front.front)
        rows.append(ChoiceRow(head, point.choice));
    try {
        // Files are saved before anything is printed, so a failed save returns its status with
        // standard output still empty. A chart already written stays when the workbook after it
        // fails.
        if (invocation.isSet(OutputOption())) {
            // Whatever is not .pdf is encoded as PNG. This relies on RunOptimise having refused
            // every other extension.
            WriteFileAtomically(output, HasExtension(output, ".pdf")
                                            ? EncodeCostChartPdf(front, kChartSize, kChartFontPoints, head.wall)
                                            : EncodeCostChartPng(front, kChartSize, kChartFontPoints, output));
        }
        if (invocation.isSet(XlsxOption()))
            SaveFigureWorkbook(invocation.value(XlsxOption()), ChoiceNameTitle(true), Columns(head, true), rows);
    } catch (const std::exception &) {
        return CurrentFailure();
    }
    // Comes after the files, so --csv can be combined with -o and the chart is still written.
    if (invocation.isSet(CsvOption())) {
        Print(stdout, CsvTable(ChoiceNameTitle(false), Columns(head, false), rows));
        return kDone;
    }
    // A run that asked for a file and got it prints nothing. The text below is for a run that
    // named no output at all.
    if (invocation.isSet(OutputOption()) || invocation.isSet(XlsxOption()))
        return kDone;
    QString text = HeadText(head, front.resistance, front.cost, front.meets, front.heating);
    text += QCoreApplication::translate("ReportTool", "Вариантов: %1, из них на границе Парето: %2\n")
                .arg(front.variants.size())
                .arg(front.front.size());
    // Without a single row the table is dropped, but the counts above and the notes below still
    // tell what happened.
    if (!rows.isEmpty())
        text += TerminalTable(ChoiceNameTitle(true), Columns(head, true), rows);
    text += LeftOutText(front.failed, front.firstError, front.fixedLayerWithoutMu, front.moistureFailed,
                        QCoreApplication::translate("ReportTool", "Отброшено вариантов из-за влаги: %1\n"));
    Print(stdout, text.toUtf8());
    return kDone;
}

// Checks the options first, then reads the wall and calculates, then hands the result to one of
// the two writers. A wrong option therefore ends with kUsage before a file is opened, while
// trouble with the wall itself ends with kFailed.
int RunOptimise(const Invocation &invocation)
{
    const Target target = TargetOf(invocation);
    if (!target.problem.isEmpty())
        return UsageError(target.problem);
    // Stays empty without --layer, which later lets the default line stand.
    std::optional<int> layer;
    if (invocation.isSet(LayerOption())) {
        // Only the lower bound can be checked here. Whether the wall has that many lines is known
        // once it is read.
        layer = WholeNumber(invocation.value(LayerOption()), 1);
        if (!layer)
            return UsageError(LayerOption().shownName() + QStringLiteral(" takes a line number from 1: ") +
                              invocation.value(LayerOption()));
    }
    const Heating heating = HeatingOf(invocation);
    if (!heating.problem.isEmpty())
        return UsageError(heating.problem);
    const std::optional<MoistureRule> moisture = MoistureRuleOf(invocation);
    int top = 10;
    if (invocation.isSet(TopOption())) {
        // The minimum is 0 and not 1 because 0 asks for all the choices.
        const std::optional<int> value = WholeNumber(invocation.value(TopOption()), 0);
        if (!value)
            return UsageError(TopOption().shownName() + QStringLiteral(" takes a whole number from 0: ") +
                              invocation.value(TopOption()));
        top = *value;
    }

    const bool pareto = invocation.isSet(ParetoOption());
    const bool chart = invocation.isSet(OutputOption());
    if (chart && !pareto)
        return UsageError(OutputOption().shownName() + QStringLiteral(" goes with ") + ParetoOption().shownName());
    // The front is listed whole, so a limit on the number of rows has no place beside it.
    if (pareto && invocation.isSet(TopOption()))
        return UsageError(QStringLiteral("give ") + TopOption().shownName() + QStringLiteral(" or ") +
                          ParetoOption().shownName() + QStringLiteral(", not both"));
    const QString output = invocation.value(OutputOption());
    // Checked before the calculation, so a mistyped file name does not cost the user the whole
    // search. WriteFront depends on it.
    if (chart && !HasExtension(output, ".png") && !HasExtension(output, ".pdf"))
        return UsageError(QStringLiteral("the chart is written as .png or .pdf: ") + output);

    // Needs at least one operand, because first() must not be called on an empty list.
    const QString &file = invocation.operands.first();
    QStringList lines;
    // These live outside the try block because the writers need them after it. The calls that read
    // and calculate stay inside, so their exceptions become a message and a status.
    int varied = -1;
    std::optional<InsulationSearch> search;
    std::optional<InsulationFront> front;
    try {
        const Catalogues catalogues = LoadCatalogues(invocation.dataFolder);
        lines = ReadWallFile(file);
        varied = DefaultVariedLine(lines, catalogues);
        // A line the user names replaces the default even when a default was found: --layer 3
        // varies index 2.
        if (layer) {
            varied = *layer - 1;
            // The range is tested first, so lines[varied] is read only for an index that exists.
            // WholeNumber has already ruled out a negative one.
            if (varied >= lines.size() || IsWorkLine(lines[varied]))
                return Failure(QStringLiteral("Line %1 of the wall is not a material line").arg(*layer));
        } else if (varied < 0) {
            // A negative default means that no line was found to vary, and indexing with it
            // further down would be invalid.
            return Failure(QStringLiteral("The wall has no material line to vary"));
        }
        // A null pointer stands for "not asked for". Both pointers lead into locals of this
        // function, which outlive the two calls below.
        const HeatingPrices *prices = heating.prices ? &*heating.prices : nullptr;
        const MoistureRule *rule = moisture ? &*moisture : nullptr;
        // Exactly one of the two results is filled, and that alone decides which writer runs.
        if (pareto)
            front = FindInsulationFront(lines, catalogues, target.value, varied, prices, rule);
        else
            search = SearchInsulation(lines, catalogues, target.value, varied, prices, rule);
    } catch (const std::exception &) {
        return CurrentFailure();
    }
    // Reached only with a valid index, since both ways of getting a bad one have returned above.
    const WallHead head{WallNameFromPath(file), varied, lines[varied], target.text, heating.prices};
    if (front)
        return WriteFront(invocation, head, *front, output);
    return WriteSearch(invocation, head, *search, top);
}

} // namespace

// The groups listed are those whose options RunOptimise and its helpers ask about, so an option
// added to one side needs its place on the other.
const ToolMode &OptimiseMode()
{
    static const ToolMode mode{{{QStringLiteral("optimise")},
                                {},
                                {QStringLiteral("the cheapest insulation that makes the wall meet the thermal norm:"),
                                 QStringLiteral("one material line replaced by each material's offered thicknesses,"),
                                 QStringLiteral("one board or two, ranked by cost")}},
                               {&NormOptions(), &SearchOptions(), &MoistureCheckOptions(), &HeatingOptions(),
                                &ParetoOptions(), &TableOutputOptions(), &ChartOptions()},
                               QStringLiteral("WALL"),
                               false,
                               RunOptimise};
    return mode;
}

} // namespace wallcalc::report
