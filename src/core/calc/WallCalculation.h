#pragma once

#include "core/model/Catalogue.h"
#include "core/model/WallLine.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace wallcalc
{

// Every figure of a calculation comes twice: as the text the sheet prints and as a number. The
// number is the value the text shows, exactly: the double nearest to the decimal written, so
// that ParseNumber(text) == value always holds, bit for bit (a zero is +0, as "0.00" reads).
// It is worked out from the rounded whole the text is written from (hundredths ÷ 100,
// ten-thousandths ÷ 10000, one correctly rounded division), never by reading the text back.
// Unrounded, stored figures are not kept: a reader that wants U = 1/R works from R as shown.

// One row of the report table: the six cells, as shown, and the four figures as numbers.
struct ReportRow final {
    QString name;      // "Тип"
    QString unit;      // "Ед.изм."
    QString quantity;  // "Кол-во/м²"
    QString unitPrice; // "Ед.стоим."
    QString cost;      // "Стоимость"
    QString mass;      // "Масса"

    double quantityValue = 0;  // m³ of material per m² of wall (1 for a work or a layer of no thickness)
    double unitPriceValue = 0; // hryvnia per unit
    double costValue = 0;      // hryvnia per m² of wall
    double massValue = 0;      // kg per m² of wall (0 for a work)
};

struct WallCalculation final {
    QList<ReportRow> rows;     // one per line, in line order
    QString totalCost;         // "640.50"
    QString totalMass;         // "185.60"
    qint32 scaleBasis = 1;     // millimetres the diagram's 500 pixels stand for; at least 1 when no layer
    qint64 totalThickness = 0; // millimetres: every layer's thickness rounded, summed; 0 when no layer
    QString formula;           // "R = 0.115 + 0.3000/0.1200 + 0.0435"
    QString result;            // "R = 2.6815"
    QString resistance;        // "2.6815": the value of R as the result text shows it

    double totalCostValue = 0;  // hryvnia per m², as totalCost shows it
    double totalMassValue = 0;  // kg per m², as totalMass shows it
    double resistanceValue = 0; // R in m²·K/W, as resistance shows it

    WallSection section; // the layers as the lines give them, for the cross-section diagram
};

// Calculates one wall per 1 m². Throws on the first line that cannot be read or looked up:
// RangeCheckError, ListIndexError (-1 for an unknown name), ConversionError, or
// FloatOverflowError for a figure single precision cannot hold (R included). Within a line
// the thickness is read first, then the name looked up, then the record's figures converted
// in field order, so the first bad field is the one reported.
WallCalculation CalculateWall(const QStringList &lines, const Catalogues &catalogues);

} // namespace wallcalc
