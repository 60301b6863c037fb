#include "core/render/ImageCanvas.h"

#include "core/render/PixelFill.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <vector>

namespace wallcalc
{

namespace
{

// Qt's raster engine keeps glyphs up to this many pixels in its glyph cache; larger ones it
// fills as outlines through the anti-aliasing path rasteriser, which costs 2 ms for the page's
// 80-pixel title. text above the limit is drawn by blending the font's own coverage maps.
constexpr int kQtCachedGlyphLimit = 64;

constexpr int kUnbrokenLine = 1 << 28; // a line width no text reaches

} // namespace

// What a canvas and its windows share: the picture's memory and one painter, begun only when
// text or a curve is drawn (a picture takes one painter at a time).
struct ImageCanvas::Surface final {
    QImage *picture = nullptr;
    uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
    std::unique_ptr<QPainter> painter;
    QRect painterClip;

    QRgb *row(int y) const { return reinterpret_cast<QRgb *>(bits + y * bytesPerLine); }

    QPainter &clippedPainter(const QRect &clip)
    {
        if (!painter) {
            painter = std::make_unique<QPainter>(picture);
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setRenderHint(QPainter::TextAntialiasing, true);
            painterClip = QRect();
        }
        if (clip != painterClip) {
            painter->setClipRect(clip);
            painterClip = clip;
        }
        return *painter;
    }
};

ImageCanvas::ImageCanvas(QImage &picture)
    : ImageCanvas(picture, picture.size(), QPoint(0, 0))
{
}

ImageCanvas::ImageCanvas(QImage &picture, QSize surface, QPoint pictureAt)
    : Canvas(surface)
    , m_ownSurface(std::make_unique<Surface>())
    , m_surface(m_ownSurface.get())
{
    if (picture.format() != QImage::Format_RGB32)
        picture.convertTo(QImage::Format_RGB32);
    m_surface->picture = &picture;
    m_surface->bits = picture.bits(); // detaches a shared picture once, here
    m_surface->bytesPerLine = picture.bytesPerLine();
    // Everything below works in the picture's coordinates: the surface's (0, 0) lies at
    // -pictureAt, and only the part of the surface that the picture holds can be drawn.
    m_origin = -pictureAt;
    m_clip = QRect(QPoint(0, 0), picture.size()).intersected(QRect(m_origin, surface));
}

ImageCanvas::ImageCanvas(const ImageCanvas &parent, const QRect &area)
    : Canvas(parent, area)
    , m_surface(parent.m_surface)
{
}

ImageCanvas::~ImageCanvas() = default;

std::unique_ptr<Canvas> ImageCanvas::window(const QRect &area)
{
    return std::unique_ptr<Canvas>(new ImageCanvas(*this, area));
}

void ImageCanvas::fillArea(int x1, int y1, int x2, int y2, ColorValue color)
{
    const QRect area = clippedArea(x1, y1, x2, y2);
    if (area.isEmpty())
        return;
    const QRgb pixel = RgbFromValue(color);
    const qsizetype width = area.width();
    if (width * qsizetype(sizeof(QRgb)) == m_surface->bytesPerLine) {
        // Whole rows lie end to end in memory: one run.
        FillPixels(m_surface->row(area.top()), width * area.height(), pixel);
        return;
    }
    for (int y = area.top(); y <= area.bottom(); ++y)
        FillPixels(m_surface->row(y) + area.left(), width, pixel);
}

void ImageCanvas::fill(const QRect &box, ColorValue color)
{
    const QRect area = box.translated(m_origin);
    fillArea(area.left(), area.top(), area.right() + 1, area.bottom() + 1, color);
}

void ImageCanvas::drawEllipse(const QRect &local)
{
    const QRect box = local.translated(m_origin);
    if (!outlineReaches(box))
        return;
    QPainter &painter = m_surface->clippedPainter(m_clip);
    // The outline runs through the centres of the 1-pixel outline's pixels, as for rectangles.
    painter.setPen(QPen(ColorFromValue(penColor()), penWidth()));
    painter.setBrush(ColorFromValue(brushColor()));
    painter.drawEllipse(QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1));
}

void ImageCanvas::drawSlantedLine(QPoint from, QPoint to)
{
    from += m_origin;
    to += m_origin;
    if (!lineReaches(from, to))
        return;
    QPainter &painter = m_surface->clippedPainter(m_clip);
    painter.setPen(QPen(ColorFromValue(penColor()), penWidth(), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
}

void ImageCanvas::drawText(QPoint local, const QString &text)
{
    const QPoint at = local + m_origin;
    // The rows are checked first, since measuring the text costs more.
    if (!textRowsReach(at))
        return;
    const int w = textWidth(text);
    if (!textReaches(at, w))
        return;
    const int h = textHeight();
    fillArea(at.x(), at.y(), at.x() + w, at.y() + h, brushColor());
    if (font().pixelSize() > kQtCachedGlyphLimit) {
        blendGlyphs(QPoint(at.x(), at.y() + metrics().ascent()), text);
        return;
    }
    QPainter &painter = m_surface->clippedPainter(m_clip);
    painter.setFont(font());
    painter.setPen(ColorFromValue(fontColor()));
    painter.drawText(QPoint(at.x(), at.y() + metrics().ascent()), text);
}

void ImageCanvas::blendGlyphs(QPoint baseline, const QString &text)
{
    QTextLayout layout(text, font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(kUnbrokenLine); // one line, never broken
    layout.endLayout();

    const QRgb color = RgbFromValue(fontColor());
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // The coverage map covers the glyph's bounding box, which is given from its origin
            // on the baseline, y upwards negative.
            const QImage coverage =
                font.alphaMapForGlyph(glyphs.at(i), QRawFont::PixelAntialiasing).convertToFormat(QImage::Format_Alpha8);
            const QRectF box = font.boundingRect(glyphs.at(i));
            const int left = baseline.x() + qRound(positions.at(i).x() + box.left());
            const int top = baseline.y() + qRound(box.top());
            const QRect target = QRect(left, top, coverage.width(), coverage.height()).intersected(m_clip);
            for (int y = target.top(); y <= target.bottom(); ++y) {
                const uchar *alpha = coverage.constScanLine(y - top) + (target.left() - left);
                QRgb *pixel = m_surface->row(y) + target.left();
                for (int x = 0; x < target.width(); ++x, ++pixel) {
                    const int a = alpha[x];
                    if (a == 0)
                        continue;
                    const auto mix = [a](int background, int ink) {
                        return (background * (255 - a) + ink * a + 127) / 255;
                    };
                    *pixel = qRgb(mix(qRed(*pixel), qRed(color)), mix(qGreen(*pixel), qGreen(color)),
                                  mix(qBlue(*pixel), qBlue(color)));
                }
            }
        }
    }
}

void ImageCanvas::drawPicture(QPoint local, const QImage &picture)
{
    const QImage source =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    const QPoint at = local + m_origin;
    const QRect target = QRect(at, source.size()).intersected(m_clip);
    for (int row = target.top(); row <= target.bottom(); ++row) {
        const auto *from =
            reinterpret_cast<const QRgb *>(source.constScanLine(row - at.y())) + (target.left() - at.x());
        std::memcpy(m_surface->row(row) + target.left(), from, static_cast<size_t>(target.width()) * sizeof(QRgb));
    }
}

void ImageCanvas::drawStretched(const QRect &local, const QImage &picture)
{
    const QRect box = local.translated(m_origin);
    const QRect target = box.intersected(m_clip);
    if (target.isEmpty())
        return;
    const QImage source =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    std::vector<int> columns(static_cast<size_t>(target.width()));
    for (int x = target.left(); x <= target.right(); ++x)
        columns[static_cast<size_t>(x - target.left())] =
            NearestSourceIndex(x - box.left(), box.width(), source.width());
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const int sourceRow = NearestSourceIndex(y - box.top(), box.height(), source.height());
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(sourceRow));
        QRgb *to = m_surface->row(y) + target.left();
        for (const int column : columns)
            *to++ = from[column];
    }
}

} // namespace wallcalc
