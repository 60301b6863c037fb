#include "core/calc/WallSummary.h"

#include "core/calc/FigureTable.h"
#include "core/calc/InsulationSearch.h"

#include "core/io/CatalogueFile.h"
#include "core/io/WallFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace wallcalc
{

namespace
{

// The figure columns, after the name. The units are those of the report sheet's figures.
struct Column final {
    FigureColumn heading;
    QString WallSummaryRow::*field;
};

const std::array<Column, 6> &FigureColumns()
{
    static const std::array<Column, 6> columns{{
        {{QStringLiteral("Толщина"), QStringLiteral("мм")}, &WallSummaryRow::thickness},
        {{QStringLiteral("Стоимость"), QStringLiteral("грн/м²")}, &WallSummaryRow::cost},
        {{QStringLiteral("Масса"), QStringLiteral("кг/м²")}, &WallSummaryRow::mass},
        {{QStringLiteral("R"), QStringLiteral("м²·К/Вт")}, &WallSummaryRow::resistance},
        {{QStringLiteral("U"), QStringLiteral("Вт/(м²·К)")}, &WallSummaryRow::transmittance},
        {{QStringLiteral("Стоимость/R"), QStringLiteral("грн/(м²·К/Вт)")}, &WallSummaryRow::costPerResistance},
    }};
    return columns;
}

QString NameTitle()
{
    return QStringLiteral("Стена");
}

QString ErrorTitle()
{
    return QStringLiteral("Ошибка");
}

QList<FigureColumn> Headings(const QString &normHeading)
{
    QList<FigureColumn> headings;
    for (const Column &column : FigureColumns())
        headings.append(column.heading);
    if (!normHeading.isEmpty())
        headings.append({QStringLiteral("Норма"), normHeading});
    return headings;
}

QList<FigureRow> FigureRows(const QList<WallSummaryRow> &rows, const QString &normHeading)
{
    QList<FigureRow> figureRows;
    for (const WallSummaryRow &row : rows) {
        FigureRow figureRow{row.name, {}, row.error};
        for (const Column &column : FigureColumns())
            figureRow.figures.append(row.*column.field);
        if (!normHeading.isEmpty())
            figureRow.figures.append(row.norm);
        figureRows.append(figureRow);
    }
    return figureRows;
}

} // namespace

QStringList SummaryWallFiles(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            files.append(argument);
            continue;
        }
        const QDir folder(argument);
        QStringList names;
        for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
            const QString name = entry.fileName();
            if (name.endsWith(QLatin1String(".txt")) && name != kMaterialsFileName && name != kWorksFileName)
                names.append(name);
        }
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
    // A layer of negative thickness can bring R to 0 or below: no U and no price of R then.
    const double resistance = calc.resistanceValue;
    if (resistance > 0) {
        row.transmittance = FormatFixed(1.0 / resistance, 3);
        row.costPerResistance = FormatFixed(calc.totalCostValue / resistance, 2);
    }
    return row;
}

WallSummaryRow SummarizeWall(const QString &path, const Catalogues &catalogues)
{
    const QString name = WallNameFromPath(path);
    try {
        return SummaryRowFor(name, CalculateWall(ReadWallFile(path), catalogues));
    } catch (const std::exception &) {
        WallSummaryRow row;
        row.name = name;
        row.error = MessageText(CurrentErrorMessage());
        return row;
    }
}

void MarkNorm(QList<WallSummaryRow> &rows, double target)
{
    for (WallSummaryRow &row : rows) {
        // The text is the value exactly (ParseNumber(resistance) == the calculation's value).
        if (row.error.isEmpty())
            row.norm = MeetsTarget(ParseNumber(row.resistance), target) ? QStringLiteral("да") : QStringLiteral("нет");
    }
}

QString SummaryTable(const QList<WallSummaryRow> &rows, const QString &normHeading)
{
    return TerminalTable(NameTitle(), Headings(normHeading), FigureRows(rows, normHeading));
}

QByteArray SummaryCsv(const QList<WallSummaryRow> &rows, const QString &normHeading)
{
    const SummaryFigures figures = SummaryFigureTable(rows, normHeading);
    return CsvTable(figures.nameTitle, figures.columns, figures.rows, figures.errorTitle);
}

SummaryFigures SummaryFigureTable(const QList<WallSummaryRow> &rows, const QString &normHeading)
{
    return {NameTitle(), Headings(normHeading), FigureRows(rows, normHeading), ErrorTitle()};
}

} // namespace wallcalc
