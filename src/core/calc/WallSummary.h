#pragma once

#include "core/calc/Condensation.h"
#include "core/calc/FigureTable.h"
#include "core/calc/HeatingCost.h"
#include "core/calc/WallCalculation.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace wallcalc
{

// Many walls side by side: one row of figures per wall, as a terminal table or as CSV.
// Every figure is per 1 m² of wall.

struct WallSummaryRow final {
    QString name;              // WallNameFromPath of the wall's file
    QString thickness;         // "320": millimetres, the layers as the calculation sums them
    QString cost;              // "640.50": hryvnia, the calculation's total
    QString mass;              // "185.60": kilograms, the calculation's total
    QString resistance;        // "2.6815": R in m²·K/W, as the result text shows it
    QString transmittance;     // "0.373": U = 1 / R in W/(m²·K); empty where R is 0 or below
    QString costPerResistance; // "238.86": hryvnia per m²·K/W; empty where R is 0 or below
    QString error;             // why the wall failed, as the error box words it; no figures then
    QString norm; // "да" / "нет" (as the CSV writes it): R as shown meets the target of MarkNorm; empty otherwise
    // What heating costs, from MarkHeating; empty otherwise and where R is 0 or below.
    QString heatLoss;     // "86.4": kWh lost a heating season
    QString heatingCost;  // "253.44": hryvnia a year
    QString lifetimeCost; // "6418.80": hryvnia, the wall's cost and the years' heating
    // The condensation check, given a moisture rule (SummarizeWall); empty otherwise.
    QString condensed;          // "0.512": M_c, kg/m²; empty where no check was possible
    QString evaporated;         // "1.204": M_ev, kg/m²; empty where no check was possible
    QString moisture;           // the verdict, or why no check was possible, as the CSV writes it
    QString moistureShown;      // the same in the language installed
    double resistanceValue = 0; // the values R and the cost show
    double costValue = 0;
};

// Says for every calculated row whether its R meets `target` (m²·K/W).
void MarkNorm(QList<WallSummaryRow> &rows, double target);

// Works out for every calculated row what heating through it costs (HeatingCost.h).
void MarkHeating(QList<WallSummaryRow> &rows, const HeatingPrices &prices);

// The wall files the arguments name, in the order given. A folder stands for its "*.txt"
// files (hidden ones too, the suffix matched with its case) apart from the two catalogues,
// sorted by file name in plain character order, so the order is the same on every machine.
// Anything else is taken as a wall file as it stands; reading it reports what is wrong.
QStringList SummaryWallFiles(const QStringList &arguments);

// The row of a calculated wall. U and the cost per R are worked out from R and the cost as
// the row shows them (the calculation's values), so a reader can check them by hand.
WallSummaryRow SummaryRowFor(const QString &name, const WallCalculation &calc);

// Reads and calculates the wall in `path`, and with `moisture` checks it for condensation. A
// wall that cannot be read or calculated gives a row with its error instead of throwing, so
// that it does not stop the others.
WallSummaryRow SummarizeWall(const QString &path, const Catalogues &catalogues, const MoistureRule *moisture = nullptr);

// The terminal table and the workbook speak the language installed; the CSV keeps its column
// names and "да" / "нет" as they are in every language, since scripts rely on them.
//
// A table for a terminal: two header lines (column, unit) and a rule, then one line per
// wall; columns as wide as their longest text counted in characters, the name to the left,
// figures to the right; a failed wall's error follows its name across the figure columns.
// "—" stands for U and the cost per R where they have no value. Lines end in "\n".
// With heating years (MarkHeating's N), three columns after R's show what heating costs:
// "Потери" (kWh/m²), "Отопление" (грн/м²·год) and "За N лет" (грн/м²).
// With `moisture`, three columns after R's and before the heating's show the condensation
// check: "Конденсат" and "Высыхание" (kg/m²) and "Влага", the verdict or why there is none.
// With a norm heading ("R ≥ 4.0"), a last figure column "Норма" shows each row's norm.
QString SummaryTable(const QList<WallSummaryRow> &rows, const QString &normHeading = QString(), int heatingYears = 0,
                     bool moisture = false);

// RFC 4180 CSV for a spreadsheet: UTF-8 with a byte-order mark, CR LF after every record,
// a header record, fields quoted where they hold a comma, a quote or a line break. The
// last column holds a failed wall's error, and its figures are empty.
QByteArray SummaryCsv(const QList<WallSummaryRow> &rows, const QString &normHeading = QString(), int heatingYears = 0,
                      bool moisture = false);

// The summary in the layout of FigureTable.h, in the language installed, for the other writers
// of that layout (the workbook export).
struct SummaryFigures final {
    QString nameTitle;
    QList<FigureColumn> columns;
    QList<FigureRow> rows;
    QString errorTitle;
};
SummaryFigures SummaryFigureTable(const QList<WallSummaryRow> &rows, const QString &normHeading = QString(),
                                  int heatingYears = 0, bool moisture = false);

} // namespace wallcalc
