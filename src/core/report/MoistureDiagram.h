#pragma once

#include "core/calc/Condensation.h"
#include "core/render/Canvas.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace wallcalc
{

// Glaser's diagram of a moisture check: the layers as bands of their real thickness in the
// cross-section's colours (inside on the left), the temperature through the wall (scale on the
// right, °C), the saturation pressure and the vapour pressure (scale on the left, Pa), and each
// condensation plane as an upright bar. A check that could not be made shows its reason.

// The diagram's colours, 0x00BBGGRR.
inline constexpr ColorValue kTemperatureColor = 0x0000D0;  // red
inline constexpr ColorValue kSaturationColor = 0xD00000;   // blue
inline constexpr ColorValue kPressureColor = 0x000000;     // black
inline constexpr ColorValue kCondensationColor = 0xC000C0; // purple

// Draws the diagram over the whole canvas, text set at `fontPoints`.
void DrawMoistureDiagram(Canvas &canvas, const MoistureCheck &check, int fontPoints = 8);

// The diagram as an RGB32 picture of `size`.
QImage MoistureDiagramPicture(const MoistureCheck &check, QSize size, int fontPoints = 8);

} // namespace wallcalc
