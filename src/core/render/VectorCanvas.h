#pragma once

#include "core/render/Canvas.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;

namespace wallcalc
{

// A canvas over a painter of any device, drawn as the device's own elements: fills and lines
// as paths, text as text in its font, pictures as lossless images. On a PDF writer that makes
// a page whose words can be found and copied and which stays sharp at any zoom. The painter's
// units are the canvas's pixels (a PDF writer set to 254 dpi draws a 2100-pixel sheet across
// A4); lines are not anti-aliased, text is, as on ImageCanvas.
class VectorCanvas final : public Canvas
{
public:
    // Draws on `painter`, which must be active and outlive the canvas, over a surface of `size`.
    VectorCanvas(QPainter &painter, QSize size);
    std::unique_ptr<Canvas> window(const QRect &area) override;

private:
    VectorCanvas(const VectorCanvas &parent, const QRect &area);

    void fill(const QRect &box, ColorValue color) override;
    void drawEllipse(const QRect &box) override;
    void drawSlantedLine(QPoint from, QPoint to) override;
    void drawText(QPoint at, const QString &text) override;
    void drawPicture(QPoint at, const QImage &picture) override;
    void drawStretched(const QRect &box, const QImage &picture) override;

    // The painter clipped to this canvas, its pen and brush cleared.
    QPainter &clipped() const;

    QPainter *m_painter = nullptr;
    // The clip last set on the painter, shared with the windows: a PDF writer saves and restores
    // its whole graphics state for every change of clip, even to the same rectangle.
    std::shared_ptr<QRect> m_painterClip;
};

} // namespace wallcalc
