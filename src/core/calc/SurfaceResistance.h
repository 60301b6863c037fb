#pragma once

namespace wallcalc
{

// The surface resistances every R of the program counts, m²·K/W: the inner surface's and the
// outer surface's. R = 0.115 + Σ δ/λ + 0.0435; the formula on the page writes them as these
// numbers ("R = 0.115 + … + 0.0435") and the condensation check starts and ends its temperature
// profile with them.
inline constexpr double kInnerSurfaceResistance = 0.115;
inline constexpr double kOuterSurfaceResistance = 0.0435;

// Their sum as the calculation starts R from it: in single precision, as every sum of R is kept.
inline constexpr float kSurfaceResistances = static_cast<float>(kInnerSurfaceResistance + kOuterSurfaceResistance);
static_assert(kSurfaceResistances == 0.1585f);

} // namespace wallcalc
