#pragma once

#include "core/render/Canvas.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

namespace wallcalc
{

// A canvas over a picture's pixels. It draws straight into the picture's memory, so a caller
// can keep one picture and redraw it; its windows draw parts of the same picture.
class ImageCanvas final : public Canvas
{
public:
    // Draws into `picture`, converted to RGB32 if it is in another format. The picture must
    // outlive the canvas and must not be resized or copied while the canvas draws.
    explicit ImageCanvas(QImage &picture);
    // A canvas over a surface of `surface` size of which `picture` holds only the part with its
    // top-left corner at `pictureAt` (a band of rows of a page, say): drawing lands in the
    // picture exactly as on a picture of the whole surface, and nothing outside it is drawn.
    ImageCanvas(QImage &picture, QSize surface, QPoint pictureAt);
    ~ImageCanvas() override;

    std::unique_ptr<Canvas> window(const QRect &area) override;

private:
    struct Surface;
    ImageCanvas(const ImageCanvas &parent, const QRect &area);

    void fill(const QRect &box, ColorValue color) override;
    void drawEllipse(const QRect &box) override;
    void drawSlantedLine(QPoint from, QPoint to) override;
    void drawText(QPoint at, const QString &text) override;
    void drawPicture(QPoint at, const QImage &picture) override;
    void drawStretched(const QRect &box, const QImage &picture) override;

    // Fills (x1, y1, x2, y2), picture coordinates, x2 and y2 exclusive, within the clip.
    void fillArea(int x1, int y1, int x2, int y2, ColorValue color);
    // text in fonts too large for Qt's glyph cache, from the font's coverage maps.
    void blendGlyphs(QPoint baseline, const QString &text);

    std::unique_ptr<Surface> m_ownSurface;
    Surface *m_surface = nullptr;
};

} // namespace wallcalc
