/*
 * Puts a house estimate into one workbook of three sheets: wall sections, the bill, and the totals
 * with heat. The first two take their columns and rows from the estimate's table builders, while
 * the last is assembled here row by row. All three are then handed to the workbook writer in a
 * single call.
 */
#include "core/export/EstimateWorkbook.h"

#include "core/export/FigureWorkbook.h"

#include <QCoreApplication>

namespace wallcalc
{

namespace
{

// Looks up a text passed in a variable. Translation tools collect only literals they can see, so
// callers wrap theirs in QT_TRANSLATE_NOOP with this same context; an unmarked one would stay
// untranslated.
QString Translated(const char *source)
{
    return QCoreApplication::translate("EstimateWorkbook", source);
}

// The totals and the heat as one figure a row, with its unit.
FigureSheet HeatSheet(const HouseEstimate &estimate)
{
    FigureSheet sheet{QCoreApplication::translate("EstimateWorkbook", "Тепло"),
                      QCoreApplication::translate("EstimateWorkbook", "Показатель"),
                      {{QCoreApplication::translate("EstimateWorkbook", "Значение"), {}},
                       {QCoreApplication::translate("EstimateWorkbook", "Ед."), {}}},
                      {},
                      {}};
    // Each row carries its own unit as a second figure, because m², hryvnia and kg share one value
    // column; that is why the column units above are empty.
    const auto add = [&sheet](const char *name, const QString &value, const char *unit) {
        sheet.rows.append({Translated(name), {value, Translated(unit)}, {}});
    };
    add(QT_TRANSLATE_NOOP("EstimateWorkbook", "Площадь стен"), estimate.netArea,
        QT_TRANSLATE_NOOP("EstimateWorkbook", "м²"));
    add(QT_TRANSLATE_NOOP("EstimateWorkbook", "Стоимость стен по площади"), estimate.sectionsCost,
        QT_TRANSLATE_NOOP("EstimateWorkbook", "грн"));
    add(QT_TRANSLATE_NOOP("EstimateWorkbook", "Закупка"), estimate.billCost,
        QT_TRANSLATE_NOOP("EstimateWorkbook", "грн"));
    add(QT_TRANSLATE_NOOP("EstimateWorkbook", "Разница"), estimate.difference,
        QT_TRANSLATE_NOOP("EstimateWorkbook", "грн"));
    add(QT_TRANSLATE_NOOP("EstimateWorkbook", "Масса стен"), estimate.mass,
        QT_TRANSLATE_NOOP("EstimateWorkbook", "кг"));
    // Without heat figures these rows are left out rather than shown blank: the sheet then has
    // five rows instead of eight.
    if (estimate.heat) {
        add(QT_TRANSLATE_NOOP("EstimateWorkbook", "Коэффициент теплопотерь"), estimate.heat->lossCoefficient,
            QT_TRANSLATE_NOOP("EstimateWorkbook", "Вт/К"));
        add(QT_TRANSLATE_NOOP("EstimateWorkbook", "Теплопотери"), estimate.heat->heatLoss,
            QT_TRANSLATE_NOOP("EstimateWorkbook", "кВт·ч/год"));
        add(QT_TRANSLATE_NOOP("EstimateWorkbook", "Отопление"), estimate.heat->heatingCost,
            QT_TRANSLATE_NOOP("EstimateWorkbook", "грн/год"));
    }
    return sheet;
}

} // namespace

void SaveEstimateWorkbook(const QString &path, const House &house, const HouseEstimate &estimate)
{
    const EstimateTable sections = SectionsTable(estimate, house, true);
    const EstimateTable bill = BillTable(estimate, true);
    // The braces fill each sheet by position: sheet title, name heading, columns, rows, error
    // heading. The bill gets an empty error heading.
    SaveFigureWorkbook(
        path,
        {{QCoreApplication::translate("EstimateWorkbook", "Участки"), sections.nameTitle, sections.columns,
          sections.rows, QCoreApplication::translate("EstimateWorkbook", "Ошибка")},
         {QCoreApplication::translate("EstimateWorkbook", "Закупка"), bill.nameTitle, bill.columns, bill.rows, {}},
         HeatSheet(estimate)});
}

} // namespace wallcalc
