#pragma once

#include "core/render/Canvas.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace wallcalc
{

// A picture that is only ever seen stretched into an area of another (as stretchDraw stretches
// it), drawn straight into that area: only the pixels the nearest-pixel copy takes are drawn,
// each into its place. Every pixel of the area comes out as stretchDraw of the whole picture
// would leave it, at a fraction of the cost: the preview draws its two pages this way.
//
// Texts and ellipses are drawn once into stamps (see StampCache) from which the pixels taken
// are copied; text widths are measured once per font.
class SampledCanvas final : public Canvas
{
public:
    // A picture `logicalSize` large stretched into `area` of `target`, which is converted to
    // RGB32 if it is in another format. The parts of `area` outside `target` are left out; an
    // area with its corners the wrong way round holds no pixel. The canvas reports
    // `logicalSize` as its size. `target` must outlive the canvas and must not be resized or
    // copied while the canvas draws.
    SampledCanvas(QImage &target, const QRect &area, QSize logicalSize);
    ~SampledCanvas() override;

    std::unique_ptr<Canvas> window(const QRect &area) override;

private:
    struct Surface;
    SampledCanvas(const SampledCanvas &parent, const QRect &area);

    void fill(const QRect &box, ColorValue color) override;
    void drawEllipse(const QRect &box) override;
    void drawSlantedLine(QPoint from, QPoint to) override;
    void drawText(QPoint at, const QString &text) override;
    void drawPicture(QPoint at, const QImage &picture) override;
    void drawStretched(const QRect &box, const QImage &picture) override;

    // Whether anything drawn in (x1, y1, x2, y2), picture coordinates, x2 and y2 exclusive, can
    // reach a sampled pixel.
    bool reaches(int x1, int y1, int x2, int y2) const override;
    // Draws with `draw` onto a picture of `area` (picture coordinates) that holds the sampled
    // pixels in their places, and takes them back. Every drawing step changes each pixel from
    // its own old value alone, so the sampled pixels come out exact.
    void drawThroughPicture(QRect area, const std::function<void(Canvas &)> &draw);

    std::unique_ptr<Surface> m_ownSurface;
    Surface *m_surface = nullptr;
};

} // namespace wallcalc
