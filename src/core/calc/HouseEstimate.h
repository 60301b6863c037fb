#pragma once

#include "core/calc/FigureTable.h"
#include "core/calc/HeatingCost.h"
#include "core/calc/WallCalculation.h"
#include "core/io/HouseFile.h"
#include "core/model/Catalogue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace wallcalc
{

// What the outer walls of a house cost and what to buy for them. Every figure is worked out in
// exact decimals from the texts typed (the house's lengths and counts, the catalogue's waste and
// pack size) and the figures each wall's page prints (its cost and mass per m², R, a line's unit
// price), and rounded half up once, where it is shown:
//
//   section:  gross = length × height × count; openings = Σ width × height × count;
//             A = gross − openings (m², 2 decimals); cost = A × the wall's cost per m²,
//             mass = A × its mass per m² (2 decimals)
//   material: quantity = Σ A × q over the lines that use it at that thickness, q = thickness / 1000
//             m³ per m² for a price per м³ (1 for a line of no thickness), else 1 (3 decimals);
//             to buy = quantity × (1 + waste / 100) (3 decimals); packs = ⌈to buy / pack size⌉
//             from the unrounded figures; cost = packs × pack size × unit price, or to buy × unit
//             price without a pack size (2 decimals)
//   work:     area = Σ A (2 decimals); cost = area × unit price (2 decimals)
//   heat:     H = Σ A / R (W/K, 2 decimals); Q = 0.024 × D × H (kWh a year, 1 decimal);
//             cost a year = Q × P / E from the unrounded Q (2 decimals)
//
// Σ A / R is summed in units of 10^-12 W/K, each term rounded half up there: far below any digit
// shown.

// The walls a house uses, as their files hold them: a wall's lines, or why it could not be read.
struct HouseWall final {
    QStringList lines;
    QString error; // set: the file could not be read ("Cannot open file "…". No such file or directory")
};
using HouseWalls = QHash<QString, HouseWall>;

// Reads every wall the house names from `dataFolder` (WallFilePath, ReadWallFile), each once.
// A wall that cannot be read carries its message; nothing throws.
HouseWalls ReadHouseWalls(const House &house, const QString &dataFolder);

struct SectionEstimate final {
    QString name;
    QString wall;
    QString grossArea;          // m², 2 decimals
    QString openingsArea;       // m², 2 decimals
    QString netArea;            // A, m², 2 decimals
    QString resistance;         // the wall's R as its page prints it
    QString costPerSquareMetre; // the wall's total cost as its page prints it
    QString cost;               // грн, 2 decimals
    QString mass;               // кг, 2 decimals
    // Set: the section is left out of every total and of the bill; the figures above that could
    // be worked out stay (the area of a section whose wall is missing).
    QString error;
};

// One product to buy: a material at one thickness, or a kind of work.
struct BillRow final {
    QString name; // the catalogue record's name as the catalogue spells it
    bool work = false;
    QString thickness;    // mm without trailing zeros ("100", "7.5"); empty for a work
    QString unit;         // the material's price unit ("м³", "м²"), "м²" for a work
    QString quantity;     // in the unit, 3 decimals; a work's area, 2 decimals
    QString waste;        // per cent without trailing zeros ("0", "7.5"); empty for a work
    QString toBuy;        // 3 decimals; a work's area
    QString packs;        // whole; empty without a pack size and for a work
    QString packSize;     // the pack in the unit without trailing zeros ("0.288"); empty without one
    QString packName;     // "уп." when the catalogue leaves it empty; empty without a pack size
    QString unitPrice;    // as the wall's page prints it
    QString cost;         // грн, 2 decimals
    qint64 costWhole = 0; // hundredths
};

struct HouseHeat final {
    QString lossCoefficient; // H = Σ A / R, W/K, 2 decimals
    QString heatLoss;        // Q, kWh a year, 1 decimal
    QString heatingCost;     // грн a year, 2 decimals
};

struct HouseEstimate final {
    QList<SectionEstimate> sections; // in the house's order
    QList<BillRow> materials;        // in the order products first appear
    QList<BillRow> works;
    QString netArea;               // Σ A of the sections without an error, 2 decimals
    QString sectionsCost;          // Σ section cost (by area), 2 decimals
    QString billCost;              // Σ of the bill's rows as shown (what is bought), 2 decimals
    QString difference;            // billCost − sectionsCost, 2 decimals
    QString mass;                  // Σ section mass, 2 decimals
    std::optional<HouseHeat> heat; // with prices, when every R counted is above 0
    int failedSections = 0;
};

// The estimate of `house` with its walls read (ReadHouseWalls) against `catalogues`; with `prices`
// the heat through the walls too. Never throws: a section whose figures, wall or products cannot
// be worked out carries its message (a figure not taken: "длина «0» — нужно …"; openings that
// leave no wall: "проёмы не оставляют стены"; the wall's own calculation error as the calculator
// shows it).
HouseEstimate EstimateHouse(const House &house, const HouseWalls &walls, const Catalogues &catalogues,
                            const HeatingPrices *prices = nullptr);

// The estimate's tables, the one definition of their columns for the terminal, the CSV, the
// workbook, the window and the printed estimate. Translated (the interface's language) or as
// their Russian sources, which the CSV keeps whatever the language.
struct EstimateTable final {
    QString nameTitle;
    QList<FigureColumn> columns;
    QList<FigureRow> rows; // a section in error: its error across the figures
};
// "Участок", then the wall, length, height, count, openings, net area, R, cost per m², cost, mass.
EstimateTable SectionsTable(const HouseEstimate &estimate, const House &house, bool translated);
// The bill: one row per material product, then per work, then "Итого" with only the bill's cost.
// The CSV's columns (`translated` false) are exactly
//   Наименование,Толщина мм,Количество,Ед.,Запас %,К закупке,Упаковок,Упаковка,Стоимость грн
// translated, a unit stands under its title ("Толщина" / "мм").
EstimateTable BillTable(const HouseEstimate &estimate, bool translated);

// The totals and the heat as lines of text in the interface's language, as the terminal, the
// window and the printed estimate show them:
//   "Стены по площади: 123456.78 грн", "Закупка: 125000.00 грн (+1543.22 грн)",
//   "Масса стен: 54321.00 кг", "Теплопотери через стены: 9517.9 кВт·ч/год, 2534.87 грн/год"
QStringList EstimateTotalsLines(const HouseEstimate &estimate);

} // namespace wallcalc
