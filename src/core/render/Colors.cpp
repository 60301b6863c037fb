/*
 * Unpacks colour values, red in the lowest byte, into Qt colours: 56830 (0xDDFE) gives 254, 221,
 * 0.
 */
#include "core/render/Colors.h"

namespace wallcalc
{

QRgb RgbFromValue(ColorValue value)
{
    return qRgb(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

QColor ColorFromValue(ColorValue value)
{
    return QColor(RgbFromValue(value));
}

} // namespace wallcalc
