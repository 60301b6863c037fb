#pragma once

#include <algorithm>
#include <cmath>

namespace wallcalc
{

// A step of 1, 2 or 5 times a power of ten that cuts `span` (above 0) into at most about `parts`
// pieces: the ticks of a chart's axis at round numbers.
inline double NiceStep(double span, int parts)
{
    const double raw = span / std::max(parts, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw)
            return factor * power;
    }
    return 10.0 * power;
}

} // namespace wallcalc
