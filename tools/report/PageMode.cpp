// The default mode: a saved wall's calculation as a table and its report page.

#include "Modes.h"
#include "Output.h"

#include "core/calc/WallCalculation.h"
#include "core/export/SheetPage.h"
#include "core/io/CatalogueFile.h"
#include "core/io/TextFile.h"
#include "core/io/WallFile.h"
#include "core/render/FontWarmUp.h"
#include "core/render/Pictures.h"
#include "core/report/ReportSheet.h"

#include <optional>

namespace wallcalc::report
{

namespace
{

// What a page's encoders allocate for themselves: the PDF writer's letterhead data and its
// compression, or the JPEG's or PNG's output.
constexpr size_t kPageHeapBytes = size_t(4) << 20;

const OptionGroup &PageOptions()
{
    static const OptionGroup group{
        {{{QStringLiteral("table")},
          {},
          {QStringLiteral("write the calculation to standard output, tab-separated:"),
           QStringLiteral("one line per row (type, unit, quantity, unit price, cost, mass),"),
           QStringLiteral("then total, scale, formula and result lines")}},
         {{QStringLiteral("title")},
          QStringLiteral("TEXT"),
          {QStringLiteral("the page's title (default: the wall's name from WALLFILE)")}},
         {{QStringLiteral("thermal")}, {}, {QStringLiteral("show the thermal resistance block on the page")}},
         {{QStringLiteral("grey")}, {}, {QStringLiteral("draw the page on the comparison sheet's grey")}},
         {{QStringLiteral("o")},
          QStringLiteral("FILE"),
          {QStringLiteral("write the report page to FILE (.png, .jpg, or .pdf: one A4 page"),
           QStringLiteral("drawn as vectors, its text searchable)")}}}};
    return group;
}

const ToolOption &TableOption()
{
    return PageOptions().options[0];
}
const ToolOption &TitleOption()
{
    return PageOptions().options[1];
}
const ToolOption &ThermalOption()
{
    return PageOptions().options[2];
}
const ToolOption &GreyOption()
{
    return PageOptions().options[3];
}

QByteArray TableText(const WallCalculation &calc)
{
    const QLatin1Char tab('\t');
    QString text;
    for (const ReportRow &row : calc.rows) {
        text += row.name + tab + row.unit + tab + row.quantity + tab + row.unitPrice + tab + row.cost + tab + row.mass +
                QLatin1Char('\n');
    }
    text += QStringLiteral("total\t") + calc.totalCost + tab + calc.totalMass + QLatin1Char('\n');
    text += QStringLiteral("scale\t") + QString::number(calc.scaleBasis) + QLatin1Char('\n');
    text += QStringLiteral("formula\t") + calc.formula + QLatin1Char('\n');
    text += QStringLiteral("result\t") + calc.result + QLatin1Char('\n');
    return text.toUtf8();
}

bool EndsWith(const QString &path, const char *extension)
{
    return path.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

// Writes the page to exactly `path`: PNG for ".png", the program's JPEG export for ".jpg", a
// vector page for ".pdf".
void SavePage(const QString &path, const ReportSheetInput &page)
{
    if (EndsWith(path, ".pdf"))
        SaveReportPdf(path, page);
    else if (EndsWith(path, ".jpg"))
        WriteFileAtomically(path, EncodeReportJpeg(page));
    else
        WriteFileAtomically(path, EncodeReportPng(page, path));
}

int RunPage(const Invocation &invocation)
{
    const bool table = invocation.isSet(TableOption());
    const bool page = invocation.isSet(OutputOption());
    if (!table && !page)
        return UsageError(QStringLiteral("nothing to do: give --table and/or -o FILE"));
    const QString output = invocation.value(OutputOption());
    if (page && !EndsWith(output, ".png") && !EndsWith(output, ".jpg") && !EndsWith(output, ".pdf"))
        return UsageError(QStringLiteral("the page is written as .png, .jpg or .pdf: ") + output);

    // A page's fonts are looked up while the wall is read and calculated; the memory its
    // encoders will fill is faulted in at once.
    std::optional<FontWarmUp> fonts;
    if (page) {
        fonts.emplace();
        invocation.tuneHeap(kPageHeapBytes);
    }
    const QString &file = invocation.operands.first();
    try {
        const Catalogues catalogues = LoadCatalogues(invocation.dataFolder);
        // Calculated once: the page is drawn from the same result the table prints.
        const WallCalculation calc = CalculateWall(ReadWallFile(file), catalogues);
        if (page) {
            const ReportSheetInput input{
                calc,
                invocation.isSet(GreyOption()) ? kCompareGrey : kPageWhite,
                invocation.isSet(TitleOption()) ? invocation.value(TitleOption()) : WallNameFromPath(file),
                invocation.isSet(ThermalOption()),
                LetterheadBanner(),
            };
            SavePage(output, input);
        }
        if (table)
            Print(stdout, TableText(calc));
    } catch (const std::exception &) {
        return CurrentFailure();
    }
    return kDone;
}

} // namespace

const ToolMode &PageMode()
{
    static const ToolMode mode{{}, {&PageOptions()}, QStringLiteral("WALLFILE"), false, RunPage};
    return mode;
}

const ToolOption &OutputOption()
{
    return PageOptions().options[4];
}

} // namespace wallcalc::report
