#pragma once

// The catalogue of the calculation's worked example: A by volume, B and C per square metre
// (C with a given mass and no λ), and one work W.
#include "core/calc/WallCalculation.h"

namespace wallcalc
{

inline Catalogues ExampleCatalogues()
{
    return CataloguesFromLines({QStringLiteral("A\t300\t0.12\t500\t0\t\t1200\tм³"),
                                QStringLiteral("B\t20\t0.87\t1700\t0\t\t85.5\tм²"),
                                QStringLiteral("C\t0\t0\t\t1\t1.6\t45\tм²")},
                               {QStringLiteral("W\t150")});
}

} // namespace wallcalc
