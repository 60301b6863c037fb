// Throwaway stand-in until the real estimate lands on main: rough figures in double.
#include "core/calc/HouseEstimate.h"

#include "core/io/WallFile.h"
#include "core/model/Errors.h"

namespace wallcalc
{

HouseWalls ReadHouseWalls(const House &house, const QString &dataFolder)
{
    HouseWalls walls;
    for (const HouseSection &section : house.sections) {
        if (walls.contains(section.wall))
            continue;
        HouseWall wall;
        try {
            wall.lines = ReadWallFile(WallFilePath(dataFolder, section.wall));
        } catch (...) {
            wall.error = CurrentErrorMessage();
        }
        walls.insert(section.wall, wall);
    }
    return walls;
}

HouseEstimate EstimateHouse(const House &house, const HouseWalls &walls, const Catalogues &catalogues,
                            const HeatingPrices *prices)
{
    HouseEstimate estimate;
    double area = 0;
    double cost = 0;
    double heat = 0;
    for (const HouseSection &section : house.sections) {
        SectionEstimate row;
        row.name = section.name;
        row.wall = section.wall;
        const auto length = ParseHouseLength(section.length);
        const auto height = ParseHouseLength(section.height);
        const auto count = ParseHouseCount(section.count);
        if (!length || !height || !count) {
            row.error = QStringLiteral("bad figure");
            ++estimate.failedSections;
            estimate.sections.append(row);
            continue;
        }
        double net = *length / 1000.0 * (*height / 1000.0) * *count;
        for (const HouseOpening &o : section.openings) {
            const auto w = ParseHouseLength(o.width);
            const auto h = ParseHouseLength(o.height);
            const auto c = ParseHouseCount(o.count);
            if (w && h && c)
                net -= *w / 1000.0 * (*h / 1000.0) * *c;
        }
        row.netArea = QString::number(net, 'f', 2);
        const HouseWall wall = walls.value(section.wall);
        try {
            if (!wall.error.isEmpty())
                throw WallError(wall.error);
            const WallCalculation calc = CalculateWall(wall.lines, catalogues);
            row.resistance = calc.resistance;
            row.costPerSquareMetre = calc.totalCost;
            row.cost = QString::number(net * calc.totalCostValue, 'f', 2);
            row.mass = QString::number(net * calc.totalMassValue, 'f', 2);
            area += net;
            cost += net * calc.totalCostValue;
            if (calc.resistanceValue > 0)
                heat += net / calc.resistanceValue;
        } catch (...) {
            row.error = CurrentErrorMessage();
            ++estimate.failedSections;
        }
        estimate.sections.append(row);
    }
    estimate.netArea = QString::number(area, 'f', 2);
    estimate.sectionsCost = QString::number(cost, 'f', 2);
    estimate.billCost = estimate.sectionsCost;
    BillRow work;
    work.name = QStringLiteral("stub work");
    work.work = true;
    work.quantity = estimate.netArea;
    work.cost = estimate.sectionsCost;
    estimate.works.append(work);
    if (prices != nullptr)
        estimate.heat = HouseHeat{QString::number(heat, 'f', 2), QString::number(0.024 * prices->degreeDays.value() * heat, 'f', 1), QString()};
    return estimate;
}

EstimateTable SectionsTable(const HouseEstimate &estimate, const House &, bool)
{
    EstimateTable table;
    table.nameTitle = QStringLiteral("Section");
    for (const char *title : {"Wall", "Length", "Height", "Count", "Openings", "Area", "R", "Price", "Cost", "Mass"})
        table.columns.append({QLatin1String(title), QString()});
    for (const SectionEstimate &s : estimate.sections)
        table.rows.append({s.name, {s.wall, s.netArea, s.resistance, s.cost}, s.error});
    return table;
}

EstimateTable BillTable(const HouseEstimate &estimate, bool)
{
    EstimateTable table;
    table.nameTitle = QStringLiteral("Item");
    for (const char *title : {"Thickness", "Quantity", "Unit", "Waste", "To buy", "Packs", "Pack", "Cost"})
        table.columns.append({QLatin1String(title), QString()});
    for (const BillRow &row : estimate.materials + estimate.works)
        table.rows.append({row.name, {row.thickness, row.quantity, row.unit, row.waste, row.toBuy, row.packs,
                                      row.packName, row.cost}, QString()});
    table.rows.append({QStringLiteral("Total"), {QString(), QString(), QString(), QString(), QString(), QString(),
                                                 QString(), estimate.billCost}, QString()});
    return table;
}

QStringList EstimateTotalsLines(const HouseEstimate &estimate)
{
    QStringList lines{QStringLiteral("Walls by area: %1").arg(estimate.sectionsCost),
                      QStringLiteral("Bought: %1").arg(estimate.billCost)};
    if (estimate.heat)
        lines.append(QStringLiteral("Heat: %1 kWh").arg(estimate.heat->heatLoss));
    return lines;
}

} // namespace wallcalc
