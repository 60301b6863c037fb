#pragma once

#include <QColor>
#include <QtGlobal>

namespace wallcalc
{

// Colour values are 0x00BBGGRR: red in the lowest byte, as the report layout gives them.
using ColorValue = quint32;

inline constexpr ColorValue kStartYellow = 56830;    // 254, 221, 0: start window and preview
inline constexpr ColorValue kPageWhite = 0xFFFFFF;   // the current wall's sheet
inline constexpr ColorValue kCompareGrey = 0xDDDDDD; // the compared wall's sheet
inline constexpr ColorValue kBlack = 0;

QColor ColorFromValue(ColorValue value);
QRgb RgbFromValue(ColorValue value);

} // namespace wallcalc
