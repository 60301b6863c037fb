/*
 * Turns wall files into rows of printed figures and lays those rows out as a terminal table, CSV
 * bytes or a plain figure table. SummaryWallFiles expands the arguments into paths, and
 * SummarizeWall reads and calculates one path into a row, keeping a failure as the row's error
 * text. MarkNorm and MarkHeating then fill further cells from the numeric R and cost the row
 * keeps, so they must run before a table is made. The three table functions share FiguresIn; its
 * heading, years and moisture arguments only choose which columns appear, and a column whose cells
 * were not filled comes out blank.
 */
#include "core/calc/WallSummary.h"

#include "core/calc/FigureTable.h"
#include "core/calc/InsulationSearch.h"

#include "core/io/CatalogueFile.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace wallcalc
{

namespace
{

// The figure columns, after the name. The units are those of the report sheet's figures.
// Headings are kept as their Russian sources: the CSV's column names, which scripts rely on,
// stay so in every language; the terminal table and the workbook show them translated.
struct Column final {
    const char *title;
    const char *unit;
    // Headings and cells both come from walking the same array, the cell through this member
    // pointer, so a new column needs one entry here and cannot shift the others.
    QString WallSummaryRow::*field;
};

const std::array<Column, 6> &FigureColumns()
{
    // The array outlives language changes because QT_TRANSLATE_NOOP only marks a literal for
    // extraction; the lookup happens in Text on each call.
    static const std::array<Column, 6> columns{{
        {QT_TRANSLATE_NOOP("WallSummary", "Толщина"), QT_TRANSLATE_NOOP("WallSummary", "мм"),
         &WallSummaryRow::thickness},
        {QT_TRANSLATE_NOOP("WallSummary", "Стоимость"), QT_TRANSLATE_NOOP("WallSummary", "грн/м²"),
         &WallSummaryRow::cost},
        {QT_TRANSLATE_NOOP("WallSummary", "Масса"), QT_TRANSLATE_NOOP("WallSummary", "кг/м²"), &WallSummaryRow::mass},
        {"R", QT_TRANSLATE_NOOP("WallSummary", "м²·К/Вт"), &WallSummaryRow::resistance},
        {"U", QT_TRANSLATE_NOOP("WallSummary", "Вт/(м²·К)"), &WallSummaryRow::transmittance},
        {QT_TRANSLATE_NOOP("WallSummary", "Стоимость/R"), QT_TRANSLATE_NOOP("WallSummary", "грн/(м²·К/Вт)"),
         &WallSummaryRow::costPerResistance},
    }};
    return columns;
}

// How a table shows its texts: in the language installed, or as their sources (the CSV).
enum class Texts { Shown, Sources };

QString Text(const char *source, Texts texts)
{
    return texts == Texts::Shown ? QCoreApplication::translate("WallSummary", source) : QString::fromUtf8(source);
}

QString NameTitle(Texts texts)
{
    return Text(QT_TRANSLATE_NOOP("WallSummary", "Стена"), texts);
}

QString ErrorTitle(Texts texts)
{
    return Text(QT_TRANSLATE_NOOP("WallSummary", "Ошибка"), texts);
}

// The optional groups follow the fixed columns in the order moisture, heating, norm. FigureRows
// must append its cells under the same conditions and in the same order, or figures land under the
// wrong heading.
QList<FigureColumn> Headings(const QString &normHeading, int heatingYears, bool moisture, Texts texts)
{
    QList<FigureColumn> headings;
    for (const Column &column : FigureColumns())
        headings.append({Text(column.title, texts), Text(column.unit, texts)});
    if (moisture) {
        headings.append({Text(QT_TRANSLATE_NOOP("WallSummary", "Конденсат"), texts),
                         Text(QT_TRANSLATE_NOOP("WallSummary", "кг/м²"), texts)});
        headings.append({Text(QT_TRANSLATE_NOOP("WallSummary", "Высыхание"), texts),
                         Text(QT_TRANSLATE_NOOP("WallSummary", "кг/м²"), texts)});
        // The unit is empty because this cell holds the outcome in words.
        headings.append({Text(QT_TRANSLATE_NOOP("WallSummary", "Влага"), texts), QString()});
    }
    if (heatingYears > 0)
        headings.append(HeatingColumns(heatingYears, texts == Texts::Shown));
    // The unit slot carries the caller's heading for the norm, which also switches the column on.
    if (!normHeading.isEmpty())
        headings.append({Text(QT_TRANSLATE_NOOP("WallSummary", "Норма"), texts), normHeading});
    return headings;
}

// An error row passes through the same steps: its cells are empty strings, so it has as many of
// them as the other rows.
QList<FigureRow> FigureRows(const QList<WallSummaryRow> &rows, const QString &normHeading, int heatingYears,
                            bool moisture, Texts texts)
{
    QList<FigureRow> figureRows;
    for (const WallSummaryRow &row : rows) {
        FigureRow figureRow{row.name, {}, row.error};
        for (const Column &column : FigureColumns())
            figureRow.figures.append(row.*column.field);
        if (moisture)
            figureRow.figures << row.condensed << row.evaporated
                              << (texts == Texts::Shown ? row.moistureShown : row.moisture);
        if (heatingYears > 0)
            figureRow.figures << row.heatLoss << row.heatingCost << row.lifetimeCost;
        // The row stores the norm as its source text, so it is translated here for display. An
        // empty one, as in an error row, skips the lookup.
        if (!normHeading.isEmpty())
            figureRow.figures.append(texts == Texts::Shown && !row.norm.isEmpty()
                                         ? QCoreApplication::translate("WallSummary", row.norm.toUtf8().constData())
                                         : row.norm);
        figureRows.append(figureRow);
    }
    return figureRows;
}

} // namespace

QStringList SummaryWallFiles(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments) {
        // A path that does not exist is not a folder either, so it stays in the list and gets its
        // own row later.
        if (!QFileInfo(argument).isDir()) {
            files.append(argument);
            continue;
        }
        const QDir folder(argument);
        QStringList names;
        for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
            const QString name = entry.fileName();
            // The suffix test is case-sensitive, so "a.TXT" is passed over. The two catalogue
            // files are skipped only inside a folder; named directly as an argument, they are
            // taken like any other path.
            if (name.endsWith(QLatin1String(".txt")) && name != kMaterialsFileName && name != kWorksFileName)
                names.append(name);
        }
        // Sorting goes by character code, not by locale or number: "10.txt" comes before "2.txt".
        // It covers one folder at a time, so the order of the arguments is kept, and a file
        // reached twice is listed twice.
        std::sort(names.begin(), names.end());
        for (const QString &name : names)
            files.append(folder.filePath(name));
    }
    return files;
}

WallSummaryRow SummaryRowFor(const QString &name, const WallCalculation &calc)
{
    WallSummaryRow row;
    row.name = name;
    row.thickness = QString::number(calc.totalThickness);
    row.cost = calc.totalCost;
    row.mass = calc.totalMass;
    row.resistance = calc.resistance;
    row.resistanceValue = calc.resistanceValue;
    row.costValue = calc.totalCostValue;
    // A layer of negative thickness can bring R to 0 or below: no U and no price of R then.
    const double resistance = calc.resistanceValue;
    // Both figures are worked from R as printed. With R = 2.6815 and a cost of 640.50, U is 0.373
    // and the cost per R is 238.86.
    if (resistance > 0) {
        row.transmittance = FormatFixed(1.0 / resistance, 3);
        row.costPerResistance = FormatFixed(calc.totalCostValue / resistance, 2);
    }
    return row;
}

// A null `moisture` skips the check and leaves its cells empty.
WallSummaryRow SummarizeWall(const QString &path, const Catalogues &catalogues, const MoistureRule *moisture)
{
    const QString name = WallNameFromPath(path);
    try {
        const QStringList lines = ReadWallFile(path);
        WallSummaryRow row = SummaryRowFor(name, CalculateWall(lines, catalogues));
        if (moisture) {
            const MoistureCheck check = CheckWallMoisture(lines, catalogues, moisture->climate, moisture->outsideFirst);
            // When the check is not possible the two masses stay blank, but the outcome text below
            // is still written.
            if (check.possible) {
                row.condensed = FormatFixed(check.condensedMass, 3);
                row.evaporated = FormatFixed(check.evaporatedMass, 3);
            }
            // Both wordings are kept because the row is made before it is known whether it goes to
            // the CSV or to a translated table.
            row.moisture = MoistureOutcomeText(check, false);
            row.moistureShown = MoistureOutcomeText(check);
        }
        return row;
    } catch (const std::exception &) {
        // A fresh row drops every figure, so a wall that calculates but fails in the moisture
        // check shows only its name and error. The message has to be taken inside this handler,
        // while the exception is still current.
        WallSummaryRow row;
        row.name = name;
        row.error = MessageText(CurrentErrorMessage());
        return row;
    }
}

void MarkNorm(QList<WallSummaryRow> &rows, double target)
{
    for (WallSummaryRow &row : rows) {
        // R as the row shows it: the value is the double nearest to the printed decimal.
        if (row.error.isEmpty())
            row.norm =
                QString::fromUtf8(MeetsTarget(row.resistanceValue, target) ? QT_TRANSLATE_NOOP("WallSummary", "да")
                                                                           : QT_TRANSLATE_NOOP("WallSummary", "нет"));
    }
}

void MarkHeating(QList<WallSummaryRow> &rows, const HeatingPrices &prices)
{
    for (WallSummaryRow &row : rows) {
        if (!row.error.isEmpty())
            continue;
        // Without a result the three heating cells stay blank and the row is not marked as failed.
        if (const std::optional<HeatingFigures> heating = HeatingFor(row.resistanceValue, row.costValue, prices)) {
            row.heatLoss = heating->heatLoss;
            row.heatingCost = heating->heatingCost;
            row.lifetimeCost = heating->lifetimeCost;
        }
    }
}

namespace
{

// Headings and rows are built here from one set of arguments, which keeps their column counts in
// step.
SummaryFigures FiguresIn(const QList<WallSummaryRow> &rows, const QString &normHeading, int heatingYears, bool moisture,
                         Texts texts)
{
    return {NameTitle(texts), Headings(normHeading, heatingYears, moisture, texts),
            FigureRows(rows, normHeading, heatingYears, moisture, texts), ErrorTitle(texts)};
}

} // namespace

QString SummaryTable(const QList<WallSummaryRow> &rows, const QString &normHeading, int heatingYears, bool moisture)
{
    const SummaryFigures figures = FiguresIn(rows, normHeading, heatingYears, moisture, Texts::Shown);
    return TerminalTable(figures.nameTitle, figures.columns, figures.rows);
}

QByteArray SummaryCsv(const QList<WallSummaryRow> &rows, const QString &normHeading, int heatingYears, bool moisture)
{
    const SummaryFigures figures = FiguresIn(rows, normHeading, heatingYears, moisture, Texts::Sources);
    return CsvTable(figures.nameTitle, figures.columns, figures.rows, figures.errorTitle);
}

SummaryFigures SummaryFigureTable(const QList<WallSummaryRow> &rows, const QString &normHeading, int heatingYears,
                                  bool moisture)
{
    return FiguresIn(rows, normHeading, heatingYears, moisture, Texts::Shown);
}

} // namespace wallcalc
