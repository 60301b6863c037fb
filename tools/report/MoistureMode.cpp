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

#include <QCoreApplication>

namespace wallcalc::report
{

namespace
{

// The diagram's size in a file: a landscape picture that reads well on a screen or a page.
constexpr QSize kDiagramSize(1200, 700);

// Checks one wall file for condensation and gives the result as a diagram, a workbook, CSV or
// terminal text. MoistureMode() ties the options to RunMoisture, which checks the diagram's
// extension, calculates one MoistureCheck and passes it to each output asked for. Text() lays the
// same check out for reading: layers, verdict, masses, then the table. A check that is not
// possible ends the run with its reason before anything is written.
const OptionGroup &DiagramOptions()
{
    static const OptionGroup group{{&OutputOption()}};
    return group;
}

QString Translated(const char *source)
{
    return QCoreApplication::translate("ReportTool", source);
}

// What a person reads in the terminal, in the language installed.
QString Text(const QString &wall, const MoistureCheck &check)
{
    QString text = Translated(QT_TRANSLATE_NOOP("ReportTool", "Стена: %1\n")).arg(wall);
    text += Translated(QT_TRANSLATE_NOOP("ReportTool", "Слои, изнутри наружу:\n"));
    for (const MoistureLayer &layer : check.layers) {
        // Thickness is held in metres and shown in millimetres: 0.25 becomes 250.
        text += Translated(QT_TRANSLATE_NOOP("ReportTool", "  %1, %2 мм, λ %3, μ %4\n"))
                    .arg(layer.name, NumberText(layer.metres * 1000.0), NumberText(static_cast<float>(layer.lambda)),
                         NumberText(layer.mu));
    }
    text += Translated(QT_TRANSLATE_NOOP("ReportTool", "Влага: %1\n")).arg(MoistureVerdictText(check.verdict));
    text +=
        Translated(QT_TRANSLATE_NOOP("ReportTool", "Конденсат: %1 кг/м²\n")).arg(FormatFixed(check.condensedMass, 3));
    text +=
        Translated(QT_TRANSLATE_NOOP("ReportTool", "Высыхание: %1 кг/м²\n")).arg(FormatFixed(check.evaporatedMass, 3));
    const QString mould = MouldRiskText(check);
    // An empty text means there is nothing to say about mould, and no blank line is left for it.
    if (!mould.isEmpty())
        text += mould + QLatin1Char('\n');
    text += QLatin1Char('\n') + TerminalTable(MoistureNameTitle(true), MoistureColumns(true), MoistureRows(check));
    return text;
}

int RunMoisture(const Invocation &invocation)
{
    // From here on an empty output means that no diagram is wanted.
    const QString output = invocation.isSet(OutputOption()) ? invocation.value(OutputOption()) : QString();
    if (!output.isEmpty() && !HasExtension(output, ".png") && !HasExtension(output, ".pdf"))
        return UsageError(QStringLiteral("the diagram is written as .png or .pdf: ") + output);
    const QString file = invocation.operands.constFirst();
    MoistureCheck check;
    try {
        const Catalogues catalogues = LoadCatalogues(invocation.dataFolder);
        // Dereferenced without a test because --moisture, the flag that selects this mode, is also
        // what makes the rule exist. Running this function under another flag would need a check
        // here.
        const MoistureRule rule = *MoistureRuleOf(invocation);
        check = CheckWallMoisture(ReadWallFile(file), catalogues, rule.climate, rule.outsideFirst);
    } catch (const std::exception &) {
        return CurrentFailure();
    }
    if (!check.possible)
        return Failure(check.reason);
    // Every output asked for is written: the diagram, the workbook, the table on standard output.
    try {
        if (!output.isEmpty()) {
            // The picture is encoded in full before the write begins, so a failure in encoding
            // leaves an existing file untouched. Any extension but .pdf is .png here, as the check
            // at the top let only those two through.
            WriteFileAtomically(output, HasExtension(output, ".pdf")
                                            ? EncodeMoistureDiagramPdf(check, kDiagramSize, WallNameFromPath(file))
                                            : EncodeMoistureDiagramPng(check, kDiagramSize, output));
        }
        if (invocation.isSet(XlsxOption())) {
            SaveFigureWorkbook(invocation.value(XlsxOption()), MoistureNameTitle(true), MoistureColumns(true),
                               MoistureRows(check), QString());
        }
    } catch (const std::exception &) {
        return CurrentFailure();
    }
    // CSV is printed even beside a diagram or workbook, while the readable text appears only when
    // no other output was asked for.
    if (invocation.isSet(CsvOption()))
        Print(stdout, CsvTable(MoistureNameTitle(), MoistureColumns(), MoistureRows(check)));
    else if (output.isEmpty() && !invocation.isSet(XlsxOption()))
        Print(stdout, Text(WallNameFromPath(file), check).toUtf8());
    return kDone;
}

} // namespace

const ToolMode &MoistureMode()
{
    // MoistureOption() serves twice: as the flag that selects the mode and, through
    // MoistureCheckOptions(), as an option that MoistureRuleOf reads.
    static const ToolMode mode{MoistureOption(),
                               {&MoistureCheckOptions(), &DiagramOptions(), &TableOutputOptions()},
                               QStringLiteral("WALLFILE"),
                               false,
                               RunMoisture};
    return mode;
}

} // namespace wallcalc::report
