#pragma once

// The wall the page benchmarks draw: the worked example's catalogue and a 12-line wall with
// one name that takes two lines, thermal block on.
#include "BenchSupport.h"
#include "core/render/Pictures.h"
#include "core/report/ReportSheet.h"

namespace wallcalc
{

inline Catalogues TwelveLineCatalogues()
{
    const QStringList materials = {
        QStringLiteral("Газобетон D500\t300\t0.12\t500\t0\t\t1200\tм³"),
        QStringLiteral("Штукатурка\t20\t0.87\t1700\t0\t\t85.5\tм²"),
        QStringLiteral("Сетка\t0\t0\t\t1\t1.6\t45\tм²"),
        QStringLiteral("Кирпич керамический полнотелый облицовочный М150, красный\t250\t0.56\t1800\t0\t\t4200\tм³"),
        QStringLiteral("Минеральная вата\t100\t0.04\t35\t0\t\t2100\tм³"),
    };
    const QStringList works = {QStringLiteral("Кладка\t150"), QStringLiteral("Штукатурные работы\t95.5")};
    return CataloguesFromLines(materials, works);
}

// `count` materials of a supplier's price list with the twelve-line wall's own materials last, so
// that every look-up of theirs passes every other name, and the wall's works.
inline Catalogues LargeCataloguesWithTwelveLineWalls(int count)
{
    QStringList materials = LargeMaterialLines(count);
    const Catalogues base = TwelveLineCatalogues();
    for (const Material &material : base.materials)
        materials.append(material.toLine());
    QStringList works;
    for (const Work &work : base.works)
        works.append(work.toLine());
    return CataloguesFromLines(materials, works);
}

inline QStringList TwelveLines()
{
    return {
        QStringLiteral("Штукатурка, 20 мм"),
        QStringLiteral("Газобетон D500, 300 мм"),
        QStringLiteral("Минеральная вата, 100 мм"),
        QStringLiteral("Кирпич керамический полнотелый облицовочный М150, красный, 250 мм"),
        QStringLiteral("Работа: Кладка"),
        QStringLiteral("Сетка, 0 мм"),
        QStringLiteral("Штукатурка, 20 мм"),
        QStringLiteral("Работа: Штукатурные работы"),
        QStringLiteral("Газобетон D500, 200 мм"),
        QStringLiteral("Минеральная вата, 50 мм"),
        QStringLiteral("Штукатурка, 15 мм"),
        QStringLiteral("Работа: Кладка"),
    };
}

inline ReportSheetInput TwelveLineWall(ColorValue background)
{
    ReportSheetInput input;
    input.wall = CalculateWall(TwelveLines(), TwelveLineCatalogues());
    input.background = background;
    input.title = QStringLiteral("Дом на улице Садовой");
    input.thermal = true;
    input.banner = LetterheadBanner();
    return input;
}

} // namespace wallcalc
