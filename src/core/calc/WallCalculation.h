#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace wallcalc {

// The catalogues a wall is calculated against, as the calculator holds them: the lines of
// materials.txt and works.txt as read, and the chooser entries (the first field of every
// line, same order), so that entry i of a name list belongs to line i of its catalogue.
struct WallCatalogues final
{
    QStringList materials;
    QStringList works;
    QStringList materialNames;
    QStringList workNames;
};

// Builds the name lists from the catalogue lines.
WallCatalogues MakeWallCatalogues(QStringList materialLines, QStringList workLines);

// Reads materials.txt and works.txt from `folder`; a missing file is an empty catalogue.
// Throws FileOpenError for a file that exists but cannot be read.
WallCatalogues LoadWallCatalogues(const QString &folder);

// One row of the report table: the six cells, as shown.
struct ReportRow final
{
    QString name;      // "Тип"
    QString unit;      // "Ед.изм."
    QString quantity;  // "Кол-во/м²"
    QString unitPrice; // "Ед.стоим."
    QString cost;      // "Стоимость"
    QString mass;      // "Масса"
};

struct WallCalculation final
{
    QList<ReportRow> rows;  // one per line, in line order
    QString totalCost;      // "640.50"
    QString totalMass;      // "185.60"
    qint32 scaleBasis = 1;  // millimetres the diagram's 500 pixels stand for; at least 1 when no layer
    qint64 totalThickness = 0; // millimetres: every layer's thickness rounded, summed; 0 when no layer
    QString formula;        // "R = 0.115 + 0.3000/0.1200 + 0.0435"
    QString result;         // "R = 2.6815"
    QString resistance;     // "2.6815": the value of R as the result text shows it
};

// Calculates one wall per 1 m². Throws on the first line that cannot be read or looked up:
// RangeCheckError, ListIndexError (-1 for an unknown name), ConversionError, or
// FloatOverflowError for a figure single precision cannot hold (R included).
WallCalculation CalculateWall(const QStringList &lines, const WallCatalogues &catalogues);

} // namespace wallcalc
