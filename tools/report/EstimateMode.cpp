// --estimate: what the outer walls of a house cost and what to buy for them.

#include "Modes.h"
#include "Output.h"

#include "core/calc/HouseEstimate.h"
#include "core/export/EstimateDocument.h"
#include "core/export/EstimateWorkbook.h"
#include "core/io/CatalogueFile.h"
#include "core/io/HouseFile.h"
#include "core/render/FontWarmUp.h"

#include <QCoreApplication>
#include <QDate>

#include <optional>

namespace wallcalc::report
{

namespace
{

// Prices the walls of one house file and writes the result as a PDF, a workbook, CSV or terminal
// text, as the options ask. EstimateMode() ties the options to RunEstimate, which rejects wrong
// options before it reads anything, calculates once and feeds each output from that one estimate.
// A section that fails does not stop the outputs; it is named on standard error at the end and
// makes the run return kFailed.
const OptionGroup &EstimateOutputOptions()
{
    static const OptionGroup group{{&OutputOption()}};
    return group;
}

QString Translated(const char *source)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing
    // and returns the source text.
    return QCoreApplication::translate("ReportTool", source);
}

QString TerminalText(const QString &houseName, const House &house, const HouseEstimate &estimate)
{
    QString text = Translated(QT_TRANSLATE_NOOP("ReportTool", "Смета: %1\n\n")).arg(houseName);
    const EstimateTable sections = SectionsTable(estimate, house, true);
    text += TerminalTable(sections.nameTitle, sections.columns, sections.rows) + QLatin1Char('\n');
    const EstimateTable bill = BillTable(estimate, true);
    text += TerminalTable(bill.nameTitle, bill.columns, bill.rows) + QLatin1Char('\n');
    for (const QString &line : EstimateTotalsLines(estimate))
        text += line + QLatin1Char('\n');
    return text;
}

int RunEstimate(const Invocation &invocation)
{
    const Heating heating = HeatingOf(invocation);
    if (!heating.problem.isEmpty())
        return UsageError(heating.problem);
    const bool document = invocation.isSet(OutputOption());
    const QString output = invocation.value(OutputOption());
    if (document && !HasExtension(output, ".pdf"))
        return UsageError(QStringLiteral("the estimate is written as .pdf: ") + output);
    // Created before the files are read, and only for a PDF. It lives to the end of the function,
    // past the saving.
    std::optional<FontWarmUp> fonts;
    if (document)
        fonts.emplace();

    const QString &file = invocation.operands.first();
    // Declared outside the try block because the outputs below use both.
    House house;
    HouseEstimate estimate;
    try {
        const Catalogues catalogues = LoadCatalogues(invocation.dataFolder);
        house = ReadHouseFile(file);
        // The pointer refers into the local heating, which outlives the call; null means no prices
        // were given.
        estimate = EstimateHouse(house, ReadHouseWalls(house, invocation.dataFolder), catalogues,
                                 heating.prices ? &*heating.prices : nullptr);
    } catch (const std::exception &) {
        // Called inside the handler, while the exception is still the current one.
        return CurrentFailure();
    }

    // Every output asked for is written, then the sections in error are named.
    const QString houseName = HouseNameFromPath(file);
    try {
        if (document) {
            SaveEstimatePdf(output,
                            {houseName, QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy")),
                             house, estimate});
        }
        if (invocation.isSet(XlsxOption()))
            SaveEstimateWorkbook(invocation.value(XlsxOption()), house, estimate);
    } catch (const std::exception &) {
        return CurrentFailure();
    }
    // CSV takes the place of the terminal text on standard output, and a workbook alone silences
    // it. A PDF alone does not: the text is still printed.
    if (invocation.isSet(CsvOption())) {
        const EstimateTable bill = BillTable(estimate, false);
        Print(stdout, CsvTable(bill.nameTitle, bill.columns, bill.rows));
    } else if (!invocation.isSet(XlsxOption())) {
        Print(stdout, TerminalText(houseName, house, estimate).toUtf8());
    }
    if (estimate.failedSections == 0)
        return kDone;
    // Name and error are filled in by a single arg() call, so a section name that contains "%2"
    // stays as it is.
    QString errors;
    for (const SectionEstimate &section : estimate.sections) {
        if (!section.error.isEmpty())
            errors +=
                Translated(QT_TRANSLATE_NOOP("ReportTool", "Участок «%1»: %2\n")).arg(section.name, section.error);
    }
    Print(stderr, errors.toUtf8());
    return kFailed;
}

} // namespace

const ToolMode &EstimateMode()
{
    // Built at the first call and kept for the whole run, so the reference returned stays valid.
    static const ToolMode mode{
        {{QStringLiteral("estimate")},
         {},
         {QStringLiteral("what the outer walls of a house cost and what to buy: HOUSE is a .house"),
          QStringLiteral("file (sections of saved walls less their openings); the sections, the"),
          QStringLiteral("bill with waste and whole packs, the works and the totals; with"),
          QStringLiteral("--degree-days and --energy-price the heat through the walls a year;"),
          QStringLiteral("--csv: the bill; --xlsx: sections, bill and heat")}},
        {&HeatLossOptions(), &TableOutputOptions(), &EstimateOutputOptions()},
        QStringLiteral("HOUSE"),
        false,
        RunEstimate,
        QStringLiteral("house file")};
    return mode;
}

} // namespace wallcalc::report
