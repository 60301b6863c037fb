// --optimise: the current wall against the thermal norm, then the cheapest insulation that
// makes it meet it.

#include "Modes.h"
#include "Output.h"

#include "core/calc/FigureTable.h"
#include "core/calc/InsulationSearch.h"
#include "core/export/FigureWorkbook.h"
#include "core/io/CatalogueFile.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "core/model/WallLine.h"

#include <QCoreApplication>

#include <optional>

namespace wallcalc::report
{

namespace
{

const ToolOption &LayerOption()
{
    static const ToolOption option{{QStringLiteral("layer")},
                                   QStringLiteral("N"),
                                   {QStringLiteral("the wall file's line N (from 1) is the one varied; it must be a"),
                                    QStringLiteral("material line (default: the one with the smallest lambda > 0)")}};
    return option;
}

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

// A whole number from `minimum` up, or nullopt.
std::optional<int> WholeNumber(const QString &text, int minimum)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

int RunOptimise(const Invocation &invocation)
{
    const Target target = TargetOf(invocation);
    if (!target.problem.isEmpty())
        return UsageError(target.problem);
    std::optional<int> layer;
    if (invocation.isSet(LayerOption())) {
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
        const std::optional<int> value = WholeNumber(invocation.value(TopOption()), 0);
        if (!value)
            return UsageError(TopOption().shownName() + QStringLiteral(" takes a whole number from 0: ") +
                              invocation.value(TopOption()));
        top = *value;
    }

    const QString &file = invocation.operands.first();
    InsulationSearch search;
    QStringList lines;
    try {
        const Catalogues catalogues = LoadCatalogues(invocation.dataFolder);
        lines = ReadWallFile(file);
        int varied = DefaultVariedLine(lines, catalogues);
        if (layer) {
            varied = *layer - 1;
            if (varied >= lines.size() || IsWorkLine(lines[varied]))
                return Failure(QStringLiteral("Line %1 of the wall is not a material line").arg(*layer));
        } else if (varied < 0) {
            return Failure(QStringLiteral("The wall has no material line to vary"));
        }
        search = SearchInsulation(lines, catalogues, target.value, varied, heating.prices ? &*heating.prices : nullptr,
                                  moisture ? &*moisture : nullptr);
    } catch (const std::exception &) {
        return CurrentFailure();
    }

    QList<FigureRow> rows;
    for (const InsulationChoice &choice : search.choices) {
        if (top > 0 && rows.size() == top)
            break;
        FigureRow row{choice.material, ChoiceFigures(choice), {}};
        if (heating.prices) {
            if (choice.heating)
                row.figures << choice.heating->heatLoss << choice.heating->heatingCost << choice.heating->lifetimeCost;
            else
                row.figures << QString() << QString() << QString();
        }
        rows.append(row);
    }
    // The choices' columns, then what heating costs when prices were given.
    const auto columns = [&heating](bool translated) {
        QList<FigureColumn> all = ChoiceColumns(translated);
        if (heating.prices)
            all.append(HeatingColumns(heating.prices->years, translated));
        return all;
    };
    if (invocation.isSet(CsvOption())) {
        Print(stdout, CsvTable(ChoiceNameTitle(false), columns(false), rows));
        return kDone;
    }
    if (invocation.isSet(XlsxOption())) {
        try {
            SaveFigureWorkbook(invocation.value(XlsxOption()), ChoiceNameTitle(true), columns(true), rows);
        } catch (const std::exception &) {
            return CurrentFailure();
        }
        return kDone;
    }
    QString text = QCoreApplication::translate("ReportTool", "Стена: %1\n").arg(WallNameFromPath(file));
    text += QCoreApplication::translate("ReportTool", "Слой: строка %1, «%2»\n")
                .arg(search.variedLine + 1)
                .arg(lines[search.variedLine]);
    text += QCoreApplication::translate("ReportTool", "Сейчас: R = %1 м²·К/Вт, стоимость %2 грн/м²\n")
                .arg(search.resistance, search.cost);
    text += QCoreApplication::translate("ReportTool", "Норма: R ≥ %1 — %2\n")
                .arg(target.text, search.meets ? QCoreApplication::translate("ReportTool", "выполняется")
                                               : QCoreApplication::translate("ReportTool", "не выполняется"));
    if (search.heating) {
        text += QCoreApplication::translate("ReportTool",
                                            "Отопление сейчас: %1 кВт·ч/м² за сезон, %2 грн/м² в год, %3: %4 грн/м²\n")
                    .arg(search.heating->heatLoss, search.heating->heatingCost, OverYearsText(heating.prices->years),
                         search.heating->lifetimeCost);
    }
    text += QLatin1Char('\n');
    if (rows.isEmpty())
        text += QCoreApplication::translate("ReportTool", "Ни один вариант не выполняет норму.\n");
    else
        text += TerminalTable(ChoiceNameTitle(true), columns(true), rows);
    if (const std::optional<Payback> payback = FirstChoicePayback(search); payback && search.meets) {
        text += QCoreApplication::translate("ReportTool", "Окупаемость первого варианта против текущей стены: %1\n")
                    .arg(PaybackText(*payback));
    }
    if (search.failed > 0) {
        text += QCoreApplication::translate("ReportTool", "Не рассчитано материалов: %1; первая ошибка: %2\n")
                    .arg(search.failed)
                    .arg(MessageText(search.firstError));
    }
    if (!search.fixedLayerWithoutMu.isEmpty()) {
        text +=
            QCoreApplication::translate("ReportTool", "Влагу не проверить: у слоя «%1» не задана паропроницаемость μ\n")
                .arg(search.fixedLayerWithoutMu);
    }
    if (search.moistureFailed > 0) {
        text += QCoreApplication::translate("ReportTool", "Отброшено материалов из-за влаги: %1\n")
                    .arg(search.moistureFailed);
    }
    Print(stdout, text.toUtf8());
    return kDone;
}

} // namespace

const ToolMode &OptimiseMode()
{
    static const ToolMode mode{
        {{QStringLiteral("optimise")},
         {},
         {QStringLiteral("the cheapest insulation that makes the wall meet the thermal norm:"),
          QStringLiteral("one material line replaced by each material's offered thicknesses,"),
          QStringLiteral("one board or two, ranked by cost")}},
        {&NormOptions(), &SearchOptions(), &MoistureCheckOptions(), &HeatingOptions(), &TableOutputOptions()},
        QStringLiteral("WALL"),
        false,
        RunOptimise};
    return mode;
}

} // namespace wallcalc::report
