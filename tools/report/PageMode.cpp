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

// The help describes the layout TableText writes, so a change to its fields or closing lines
// belongs here too.
const ToolOption &TableOption()
{
    static const ToolOption option{{QStringLiteral("table")},
                                   {},
                                   {QStringLiteral("write the calculation to standard output, tab-separated:"),
                                    QStringLiteral("one line per row (type, unit, quantity, unit price, cost, mass),"),
                                    QStringLiteral("then total, scale, formula and result lines")}};
    return option;
}

// The default is not stored in the option: RunPage takes the name from the wall's path when this
// is not set.
const ToolOption &TitleOption()
{
    static const ToolOption option{{QStringLiteral("title")},
                                   QStringLiteral("TEXT"),
                                   {QStringLiteral("the page's title (default: the wall's name from WALLFILE)")}};
    return option;
}

const ToolOption &ThermalOption()
{
    static const ToolOption option{
        {QStringLiteral("thermal")}, {}, {QStringLiteral("show the thermal resistance block on the page")}};
    return option;
}

const ToolOption &GreyOption()
{
    static const ToolOption option{
        {QStringLiteral("grey")}, {}, {QStringLiteral("draw the page on the comparison sheet's grey")}};
    return option;
}

const OptionGroup &PageOptions()
{
    static const OptionGroup group{{&TableOption(), &TitleOption(), &ThermalOption(), &GreyOption(), &OutputOption()}};
    return group;
}

// Writes six tab-separated fields per row without a title line, then four lines that each begin
// with a fixed word. A script finds the end of the rows by those words, so their spelling and
// order are part of the format.
QByteArray TableText(const WallCalculation &calc)
{
    const QLatin1Char tab('\t');
    QString text;
    for (const ReportRow &row : calc.rows) {
        text += row.name + tab + row.unit + tab + row.quantity + tab + row.unitPrice + tab + row.cost + tab + row.mass +
                QLatin1Char('\n');
    }
    // Three fields, not six: a cost of 1200 and a mass of 85 give "total", "1200" and "85".
    text += QStringLiteral("total\t") + calc.totalCost + tab + calc.totalMass + QLatin1Char('\n');
    text += QStringLiteral("scale\t") + QString::number(calc.scaleBasis) + QLatin1Char('\n');
    text += QStringLiteral("formula\t") + calc.formula + QLatin1Char('\n');
    text += QStringLiteral("result\t") + calc.result + QLatin1Char('\n');
    return text.toUtf8();
}

// Writes the page to exactly `path`: PNG for ".png", the program's JPEG export for ".jpg", a
// vector page for ".pdf".
void SavePage(const QString &path, const ReportSheetInput &page)
{
    // The PDF export saves the file by itself, while the two picture encoders return bytes that
    // are written here. PNG is the last branch and takes whatever is left, so RunPage has to
    // refuse other extensions first.
    if (HasExtension(path, ".pdf"))
        SaveReportPdf(path, page);
    else if (HasExtension(path, ".jpg"))
        WriteFileAtomically(path, EncodeReportJpeg(page));
    else
        WriteFileAtomically(path, EncodeReportPng(page, path));
}

// Checks the options before any reading, calculates the wall once, then saves the page and prints
// the table, whichever were asked for.
int RunPage(const Invocation &invocation)
{
    const bool table = invocation.isSet(TableOption());
    const bool page = invocation.isSet(OutputOption());
    // The two outputs can be given together; only a run with neither is refused.
    if (!table && !page)
        return UsageError(QStringLiteral("nothing to do: give --table and/or -o FILE"));
    const QString output = invocation.value(OutputOption());
    // Without this check a name such as "wall.gif" would get a PNG inside.
    if (page && !HasExtension(output, ".png") && !HasExtension(output, ".jpg") && !HasExtension(output, ".pdf"))
        return UsageError(QStringLiteral("the page is written as .png, .jpg or .pdf: ") + output);

    // A page's fonts are looked up while the wall is read and calculated; the memory its
    // encoders will fill is faulted in at once.
    std::optional<FontWarmUp> fonts;
    // A run with --table alone draws nothing, so it starts no font lookup and leaves the heap as
    // it is. The optional is declared outside the block so that the lookup object lives until the
    // function returns, past the drawing.
    if (page) {
        fonts.emplace();
        invocation.tuneHeap(kPageHeapBytes);
    }
    // The mode needs its one operand here: first() is not valid on an empty list.
    const QString &file = invocation.operands.first();
    try {
        const Catalogues catalogues = LoadCatalogues(invocation.dataFolder);
        // Calculated once: the page is drawn from the same result the table prints.
        const WallCalculation calc = CalculateWall(ReadWallFile(file), catalogues);
        // The page comes before the table, so when saving fails the run ends with an error and
        // prints no table that would look like success.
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

// The empty first member is where other modes give their option's name: this mode has none, being
// the one that runs by default.
const ToolMode &PageMode()
{
    static const ToolMode mode{{}, {&PageOptions()}, QStringLiteral("WALLFILE"), false, RunPage};
    return mode;
}

// Stands outside the unnamed namespace because other modes put the same option into their own
// groups. Each of them checks for itself which extensions it accepts.
const ToolOption &OutputOption()
{
    static const ToolOption option{{QStringLiteral("o")},
                                   QStringLiteral("FILE"),
                                   {QStringLiteral("write the report page to FILE (.png, .jpg, or .pdf: one A4 page"),
                                    QStringLiteral("drawn as vectors, its text searchable); with --estimate the"),
                                    QStringLiteral("estimate as printed (.pdf, as many A4 pages as it needs)")}};
    return option;
}

} // namespace wallcalc::report
