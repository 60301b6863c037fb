// --moisture: where a wall gets wet, by Glaser's method with the default block climate.

#include "Modes.h"
#include "Output.h"

#include "core/calc/Condensation.h"
#include "core/calc/FigureTable.h"
#include "core/export/FigureWorkbook.h"
#include "core/export/MoistureDiagramFile.h"
#include "core/io/CatalogueFile.h"
#include "core/io/TextFile.h"
#include "core/io/WallFile.h"
#include "core/model/Numbers.h"

namespace wallcalc::report
{

namespace
{

// The diagram's size in a file: a landscape picture that reads well on a screen or a page.
constexpr QSize kDiagramSize(1200, 700);

const OptionGroup &MoistureOptions()
{
    static const OptionGroup group{
        {{{QStringLiteral("outside-first")},
          {},
          {QStringLiteral("the wall file's first line is the outside one (default: the inside one)")}},
         OutputOption()},
        false};
    return group;
}

const ToolOption &OutsideFirstOption()
{
    return MoistureOptions().options[0];
}

bool EndsWith(const QString &path, const char *extension)
{
    return path.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

QString Text(const QString &wall, const MoistureCheck &check)
{
    QString text = QStringLiteral("Стена: ") + wall + QLatin1Char('\n');
    text += QStringLiteral("Слои, изнутри наружу:\n");
    for (const MoistureLayer &layer : check.layers) {
        text += QStringLiteral("  %1, %2 мм, λ %3, μ %4\n")
                    .arg(layer.name, NumberText(layer.metres * 1000.0), NumberText(static_cast<float>(layer.lambda)),
                         NumberText(layer.mu));
    }
    text += QStringLiteral("Влага: ") + MoistureVerdictText(check.verdict) + QLatin1Char('\n');
    text += QStringLiteral("Конденсат: ") + FormatFixed(check.condensedMass, 3) + QStringLiteral(" кг/м²\n");
    text += QStringLiteral("Высыхание: ") + FormatFixed(check.evaporatedMass, 3) + QStringLiteral(" кг/м²\n");
    const QString mould = MouldRiskText(check);
    if (!mould.isEmpty())
        text += mould + QLatin1Char('\n');
    text += QLatin1Char('\n') + TerminalTable(QStringLiteral("Граница"), MoistureColumns(), MoistureRows(check));
    return text;
}

int RunMoisture(const Invocation &invocation)
{
    const QString output = invocation.isSet(OutputOption()) ? invocation.value(OutputOption()) : QString();
    if (!output.isEmpty() && !EndsWith(output, ".png") && !EndsWith(output, ".pdf"))
        return UsageError(QStringLiteral("the diagram is written as .png or .pdf: ") + output);
    const QString file = invocation.operands.constFirst();
    MoistureCheck check;
    try {
        const Catalogues catalogues = LoadCatalogues(invocation.dataFolder);
        check = CheckWallMoisture(ReadWallFile(file), catalogues, MoistureClimate(),
                                  invocation.isSet(OutsideFirstOption()));
    } catch (const std::exception &) {
        return CurrentFailure();
    }
    if (!check.possible)
        return Failure(check.reason);
    if (!output.isEmpty()) {
        try {
            WriteFileAtomically(output, EndsWith(output, ".pdf")
                                            ? EncodeMoistureDiagramPdf(check, kDiagramSize, WallNameFromPath(file))
                                            : EncodeMoistureDiagramPng(check, kDiagramSize, output));
        } catch (const std::exception &) {
            return CurrentFailure();
        }
        return kDone;
    }
    if (invocation.isSet(XlsxOption())) {
        try {
            SaveFigureWorkbook(invocation.value(XlsxOption()), QStringLiteral("Граница"), MoistureColumns(),
                               MoistureRows(check), QString());
        } catch (const std::exception &) {
            return CurrentFailure();
        }
        return kDone;
    }
    if (invocation.isSet(CsvOption()))
        Print(stdout, CsvTable(QStringLiteral("Граница"), MoistureColumns(), MoistureRows(check)));
    else
        Print(stdout, Text(WallNameFromPath(file), check).toUtf8());
    return kDone;
}

} // namespace

const ToolMode &MoistureMode()
{
    static const ToolMode mode{{{QStringLiteral("moisture")},
                                {},
                                {QStringLiteral("where water vapour condenses in the wall over a winter and whether"),
                                 QStringLiteral("it dries out over a summer (Glaser's method; winter 20 °C, 50 %"),
                                 QStringLiteral("inside, -5 °C, 80 % outside, 2160 h; summer 12 °C, 70 %, 2160 h);"),
                                 QStringLiteral("--csv, --xlsx: one row per interface; -o FILE: the diagram, .png or .pdf")}},
                               {&MoistureOptions(), &TableOutputOptions()},
                               QStringLiteral("WALLFILE"),
                               false,
                               RunMoisture};
    return mode;
}

} // namespace wallcalc::report
