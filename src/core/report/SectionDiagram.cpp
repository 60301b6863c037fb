#include "core/report/SectionDiagram.h"

#include "core/model/Numbers.h"

#include <algorithm>

namespace wallcalc
{

namespace
{
constexpr int kBandGap = 20;         // between bands, and the shift of the group per line
constexpr int kFirstBandEdge = 1170; // before the shift
constexpr int kLabelLeft = 40;
constexpr int kLeaderLeft = 45;
constexpr int kRingRadius = 10;
constexpr int kLabelGap = 10;
constexpr int kOutlineWidth = 3;
// Bands and labels are laid out in 64 bits and clamped to this before drawing: anything
// further out is off the picture anyway, and a huge thickness cannot overflow the sums.
constexpr qint64 kFarOutside = 1 << 26;

int OnCanvas(qint64 value)
{
    return static_cast<int>(std::clamp(value, -kFarOutside, kFarOutside));
}
} // namespace

ColorValue LayerColor(qsizetype layer)
{
    const qsizetype last = qsizetype(LayerPalette.size()) - 1;
    return LayerPalette[static_cast<size_t>(std::clamp<qsizetype>(layer, 0, last))];
}

void DrawSectionDiagram(Canvas &canvas, int x, int y, const WallSection &section, ColorValue background,
                        qint32 scaleBasis)
{
    const std::unique_ptr<Canvas> window = canvas.window(QRect(x, y, kDiagramWidth, kDiagramHeight));
    Canvas &diagram = *window;
    diagram.setBrushColor(background);
    diagram.setPenColor(background);
    diagram.rectangle(0, 0, kDiagramWidth, kDiagramHeight);
    diagram.setFont(SheetFontFamily(), 22, true, kBlack);
    diagram.setPenWidth(kOutlineWidth);

    // A basis below 1 comes only from a negative total thickness; drawn as 1, so the scale
    // never turns negative.
    const float pixelsPerMillimetre = 500.0f / static_cast<float>(std::max(scaleBasis, 1));
    // Every line counts here, work lines too: each shifts the whole group left.
    qint64 bandLeft = kFirstBandEdge - qint64(kBandGap) * section.lineCount;
    qint64 labelTop = 10;
    qsizetype layer = 0;
    for (const SectionLayer &band : section.layers) {
        const ColorValue color = LayerColor(layer++);
        const float scaled = static_cast<float>(band.thickness * static_cast<double>(pixelsPerMillimetre));
        const qint64 bandWidth = std::max<qint64>(RoundHalfUp(scaled), 1);
        const qint64 middle = bandLeft + bandWidth / 2;

        diagram.setPenColor(color);
        diagram.setBrushColor(color);
        diagram.rectangle(OnCanvas(bandLeft), 0, OnCanvas(bandLeft + bandWidth), kDiagramHeight);

        diagram.setBrushColor(background);
        diagram.setPenColor(kBlack);
        diagram.textOut(kLabelLeft, OnCanvas(labelTop), band.label);
        labelTop += diagram.textHeight();
        diagram.moveTo(kLeaderLeft, OnCanvas(labelTop));
        diagram.lineTo(OnCanvas(middle), OnCanvas(labelTop));
        diagram.ellipse(OnCanvas(middle - kRingRadius), OnCanvas(labelTop - kRingRadius),
                        OnCanvas(middle + kRingRadius), OnCanvas(labelTop + kRingRadius));

        labelTop += kLabelGap;
        bandLeft += bandWidth + kBandGap;
    }
}

} // namespace wallcalc
