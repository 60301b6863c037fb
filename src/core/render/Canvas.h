#pragma once

#include "core/render/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace wallcalc {

// The rows of a picture that a drawing has to get right, for a caller that only shows some
// of them (the preview's scaled copy samples about one row in ten). Rows outside the set may
// be left as they were or drawn all the same, whichever is cheaper.
class RowSet final
{
public:
    RowSet() = default;
    // A set for a picture `height` rows high; rows outside 0 .. height - 1 are ignored.
    RowSet(int height, const std::vector<int> &rows);

    int height() const { return static_cast<int>(m_countBefore.size()) - 1; }
    bool contains(int row) const;
    // Whether any row of top .. bottom - 1 is in the set.
    bool intersects(int top, int bottom) const;

private:
    std::vector<int> m_countBefore; // m_countBefore[y]: how many rows above y are in the set
};

// The nearest-pixel rule of a stretched copy: the source index that target index `target`
// of `targetLength` takes from a source `sourceLength` long (the source pixel under the
// target pixel's centre). Rows and columns are dropped or repeated, never averaged.
int NearestSourceIndex(int target, int targetLength, int sourceLength);

// The source rows that a stretched copy of `sourceLength` rows into `targetLength` rows takes.
RowSet SampledRows(int sourceLength, int targetLength);

// Font sizes are given in points; the pixel height is round(points x 96 / 72), so that a
// page looks the same at any screen resolution.
int FontPixelHeight(int points);

// A drawing surface over a picture, with the semantics the report page is laid out in:
//
// - Rectangle (x1, y1, x2, y2): x2 and y2 are exclusive. The inside is filled with the brush
//   colour and the edge drawn with the pen. A pen w pixels wide is centred on the 1-pixel
//   outline (columns x1 and x2 - 1, rows y1 and y2 - 1): it covers w / 2 pixels outside it
//   and the rest inside, so a 4-pixel border at x 900 covers columns 897 .. 900.
// - Ellipse in the same bounding box, filled and outlined in the same way.
// - MoveTo / LineTo with the pen, the end point left out. Lines are not anti-aliased.
// - TextOut: the point is the top-left corner of the text's cell (text width by text
//   height); the cell is filled with the brush colour first (opaque text). Text is
//   anti-aliased; its height is the font's ascent plus descent.
// - Draw: a picture in its own size at a point. StretchDraw: nearest-pixel copy.
//
// A canvas draws straight into the picture's memory, so a caller can keep one picture and
// redraw it, and a Window() of a canvas draws a part of the same picture with its own origin
// and clip: a picture that is laid out on another at an offset can be drawn in place.
class Canvas final
{
public:
    // Draws into `picture`, converted to RGB32 if it is in another format. The picture must
    // outlive the canvas and must not be resized or copied while the canvas draws. With
    // `rows`, only those rows of the picture come out exact (see RowSet).
    explicit Canvas(QImage &picture, const RowSet *rows = nullptr);
    // Draws a picture `logicalSize` large that is only ever seen stretched into `area` of
    // `target` (as StretchDraw stretches it), straight into `target`: only the pixels the
    // nearest-pixel copy takes are drawn, each into its place in `area`. Every pixel of `area`
    // comes out as StretchDraw of the whole picture would leave it, at a fraction of the cost:
    // the preview draws its two pages this way. `area` must lie inside `target`; the canvas
    // reports `logicalSize` as its size.
    Canvas(QImage &target, const QRect &area, QSize logicalSize);
    ~Canvas();
    Canvas(Canvas &&other) noexcept;
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;
    Canvas &operator=(Canvas &&) = delete;

    // A canvas for `area` of this one: its (0, 0) is the area's top-left corner and it draws
    // nothing outside the area (nor outside this canvas's own clip). It starts with the
    // default pen, brush and font and must not outlive this canvas.
    Canvas Window(const QRect &area);

    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }

    void SetBrushColor(ColorValue color) { m_brush = color; }
    ColorValue BrushColor() const { return m_brush; }
    void SetPenColor(ColorValue color) { m_pen = color; }
    void SetPenWidth(int width) { m_penWidth = width < 1 ? 1 : width; }

    void SetFont(const QString &face, int points, bool bold, ColorValue color = kBlack);
    void SetFontSize(int points);
    void SetFontBold(bool bold);

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    void Draw(int x, int y, const QImage &picture);
    // The whole picture into (x1, y1, x2, y2), x2 and y2 exclusive.
    void StretchDraw(int x1, int y1, int x2, int y2, const QImage &picture);

private:
    struct Surface;
    Canvas(Surface *surface, QPoint origin, QRect clip);

    // On a sampled canvas: draws with `draw` onto a picture of `area` (picture coordinates)
    // that holds the sampled pixels in their places, and takes them back. Every drawing step
    // changes each pixel from its own old value alone, so the sampled pixels come out exact.
    void DrawThroughPicture(QRect area, const std::function<void(Canvas &)> &draw);
    // A sampled canvas's text: the cell's pixels from a stamp drawn once per text and font.
    void SampledTextOut(QPoint at, const QString &text);
    // A sampled canvas's ellipse in `box` (picture coordinates), from a stamp drawn once per
    // size, pen and brush: without anti-aliasing its pixels do not depend on what lies beneath.
    void SampledEllipse(const QRect &box);
    void CopyStateFrom(const Canvas &other);
    const QString &FontKey() const; // the current font's QFont::key(), made when first asked for

    void ApplyFont(QFont font);
    // Text in fonts too large for Qt's glyph cache, from the font's coverage maps.
    void BlendGlyphs(QPoint baseline, const QString &text);
    // Fills (x1, y1, x2, y2) in picture coordinates, within the clip and the wanted rows.
    void Fill(int x1, int y1, int x2, int y2, ColorValue color);
    // Whether anything drawn in (x1, y1, x2, y2), picture coordinates, can reach a wanted pixel.
    bool Reaches(int x1, int y1, int x2, int y2) const;

    std::unique_ptr<Surface> m_ownSurface;
    Surface *m_surface = nullptr;
    QPoint m_origin; // this canvas's (0, 0) in the picture
    QRect m_clip;    // in picture coordinates
    QSize m_size;    // what width() and height() report

    ColorValue m_brush = kPageWhite;
    ColorValue m_pen = kBlack;
    int m_penWidth = 1;
    ColorValue m_fontColor = kBlack;
    QFont m_font;
    QFontMetrics m_metrics;
    mutable QString m_fontKey;
    QPoint m_penPosition;
    // The last width measured: a centred text is measured to place it and again to draw it.
    mutable QString m_measuredText;
    mutable int m_measuredWidth = -1; // -1: nothing measured in the current font
};

} // namespace wallcalc
