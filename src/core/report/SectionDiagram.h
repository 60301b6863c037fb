#pragma once

#include "core/model/WallLine.h"
#include "core/render/Canvas.h"
#include "core/render/Colors.h"

#include <QImage>

#include <array>

namespace wallcalc
{

// The cross-section of a wall's material layers: a 1700 x 500 picture with one coloured band
// per layer, as wide as the layer is thick on a common scale, and each layer's name at the
// left with a leader line to its band. Work lines have no band.
using SectionDiagram = QImage;

inline constexpr int kDiagramWidth = 1700;
inline constexpr int kDiagramHeight = 500;

// The band colours, taken in this order; every layer from the 21st on takes the last one.
inline constexpr std::array<ColorValue, 20> LayerPalette = {
    0x96DBFF, 0xFCBDD2, 0xCFFCBD, 0x44FEFC, 0x4467FE, 0xE49EFB, 0xF4FAB4, 0xB4FAC3, 0xCCFF66, 0xFFCC66,
    0xFF9966, 0xFF6699, 0xFF66CC, 0xCC99FF, 0x9999FF, 0x99CCFF, 0x99FFCC, 0xCCFFCC, 0xCCFFFF, 0xDDDDDD,
};

// The colour of material layer `layer` (0 for the first one, work lines not counted).
ColorValue LayerColor(qsizetype layer);

// Draws the diagram of `section` with its top-left corner at (x, y) of `canvas`, clipped to
// its 1700 x 500. `scaleBasis` is the thickness in millimetres that 500 pixels stand for (the
// calculation's scale basis, at least 1).
void DrawSectionDiagram(Canvas &canvas, int x, int y, const WallSection &section, ColorValue background,
                        qint32 scaleBasis);

} // namespace wallcalc
