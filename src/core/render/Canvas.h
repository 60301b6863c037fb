#pragma once

#include "core/render/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

namespace wallcalc
{

// The nearest-pixel rule of a stretched copy: the source index that target index `target`
// of `targetLength` takes from a source `sourceLength` long (the source pixel under the
// target pixel's centre). Rows and columns are dropped or repeated, never averaged.
int NearestSourceIndex(int target, int targetLength, int sourceLength);

// font sizes are given in points; the pixel height is round(points x 96 / 72), so that a
// page looks the same at any screen resolution.
int FontPixelHeight(int points);

// The face every page is set in, the canvas's default one: Liberation Sans, which has Arial's
// metrics. On Linux it is asked for as "Arial", which fontconfig maps to it; on Windows the
// program carries it and asks for it by name, so that a page is laid out the same on both
// (SheetFont_linux.cpp, SheetFont_windows.cpp).
QString SheetFontFamily();

// Makes the faces the program carries with it known to the toolkit; done once, before the first
// text is measured (SheetFontFamily calls it). Nothing to do where the system has them.
void LoadProgramFonts();

// A drawing surface, with the semantics the report page is laid out in:
//
// - rectangle (x1, y1, x2, y2): x2 and y2 are exclusive. The inside is filled with the brush
//   colour and the edge drawn with the pen. A pen w pixels wide is centred on the 1-pixel
//   outline (columns x1 and x2 - 1, rows y1 and y2 - 1): it covers w / 2 pixels outside it
//   and the rest inside, so a 4-pixel border at x 900 covers columns 897 .. 900.
// - ellipse in the same bounding box, filled and outlined in the same way.
// - moveTo / lineTo with the pen, the end point left out. Lines are not anti-aliased.
// - textOut: the point is the top-left corner of the text's cell (text width by text
//   height); the cell is filled with the brush colour first (opaque text). text is
//   anti-aliased; its height is the font's ascent plus descent.
// - draw: a picture in its own size at a point. stretchDraw: nearest-pixel copy.
//
// Corners may come in either order; coordinates far outside any page are held at +-2^28.
// A window() of a canvas draws a part of the same surface with its own origin and clip, so a
// picture that is laid out on another at an offset is drawn in place.
//
// The surfaces: ImageCanvas draws into a picture's pixels, SampledCanvas only the pixels that
// a stretched copy of its picture would take, VectorCanvas onto a painter as paths and text.
class Canvas
{
public:
    virtual ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // A canvas for `area` of this one: its (0, 0) is the area's top-left corner and it draws
    // nothing outside the area (nor outside this canvas's own clip). It starts with the
    // default pen, brush and font and must not outlive this canvas.
    virtual std::unique_ptr<Canvas> window(const QRect &area) = 0;

    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }

    // Default: page white.
    void setBrushColor(ColorValue color) { m_brush = color; }
    ColorValue brushColor() const { return m_brush; }
    // Default: black, 1 pixel wide; widths below 1 are taken as 1.
    void setPenColor(ColorValue color) { m_pen = color; }
    void setPenWidth(int width) { m_penWidth = width < 1 ? 1 : width; }

    // Default: Arial, 10 points, regular, black.
    void setFont(const QString &face, int points, bool bold, ColorValue color = kBlack);
    void setFontSize(int points);
    void setFontBold(bool bold);

    // Takes the pen, brush, font and pen position of `other`.
    void takeStateOf(const Canvas &other);

    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void textOut(int x, int y, const QString &text);
    int textWidth(const QString &text) const;
    // Ascent plus descent of the current font: one height for every text.
    int textHeight() const { return m_metrics.height(); }
    void draw(int x, int y, const QImage &picture);
    // The whole picture into (x1, y1, x2, y2), x2 and y2 exclusive.
    void stretchDraw(int x1, int y1, int x2, int y2, const QImage &picture);

protected:
    // A canvas over a whole surface of `size` (what it reports as its size), with the default
    // pen, brush and font: its (0, 0) is the surface's and it may draw anywhere on it.
    explicit Canvas(QSize size);
    // A window onto `area` of `parent`, on the same surface (see window()).
    Canvas(const Canvas &parent, const QRect &area);

    ColorValue penColor() const { return m_pen; }
    int penWidth() const { return m_penWidth; }
    const QFont &font() const { return m_font; }
    ColorValue fontColor() const { return m_fontColor; }
    const QFontMetrics &metrics() const { return m_metrics; }

    // What a surface draws, in this canvas's coordinates. Boxes are QRects of the pixels they
    // hold (right() and bottom() inclusive), never empty, within +-2^28 plus a pen's width.
    // Each step is clipped to the canvas by the surface.
    virtual void fill(const QRect &box, ColorValue color) = 0;
    virtual void drawEllipse(const QRect &box) = 0;
    // A line that is neither horizontal nor vertical, with the pen, the end point left out.
    virtual void drawSlantedLine(QPoint from, QPoint to) = 0;
    // Opaque text (never empty) with its cell's top-left corner at `at`.
    virtual void drawText(QPoint at, const QString &text) = 0;
    // A picture (never null) in its own size at `at`.
    virtual void drawPicture(QPoint at, const QImage &picture) = 0;
    // The whole picture (never null) stretched into `box`, nearest pixel.
    virtual void drawStretched(const QRect &box, const QImage &picture) = 0;

    // What the surfaces that skip work out of sight share. Coordinates are the surface's.
    // Whether anything drawn in (x1, y1, x2, y2), x2 and y2 exclusive, can show: here, whether it
    // meets the clip; a surface that draws only some of its pixels asks more.
    virtual bool reaches(int x1, int y1, int x2, int y2) const;
    // The part of (x1, y1, x2, y2), x2 and y2 exclusive, within the clip; empty when none.
    QRect clippedArea(int x1, int y1, int x2, int y2) const;
    // Whether an ellipse with the bounding box `box`, its pen included, can show.
    bool outlineReaches(const QRect &box) const;
    // Whether a line from `from` to `to`, its pen included, can show.
    bool lineReaches(QPoint from, QPoint to) const;
    // Whether a text with its cell's top-left corner at `at` can show, glyphs reaching up to a
    // cell height around the cell: on the rows alone (before the text is measured), then with
    // the text's width.
    bool textRowsReach(QPoint at) const;
    bool textReaches(QPoint at, int width) const;

    // Where this canvas stands on its surface: its (0, 0) and the part it may draw on, both in
    // the surface's coordinates. A surface translates by the one and clips to the other.
    QPoint m_origin;
    QRect m_clip;

private:
    void applyFont(QFont font);
    // Fills (x1, y1, x2, y2), x2 and y2 exclusive; nothing when that holds no pixel.
    void fillCorners(int x1, int y1, int x2, int y2, ColorValue color);

    QSize m_size; // what width() and height() report
    ColorValue m_brush = kPageWhite;
    ColorValue m_pen = kBlack;
    int m_penWidth = 1;
    ColorValue m_fontColor = kBlack;
    QFont m_font;
    QFontMetrics m_metrics;
    QPoint m_penPosition;
    // The last width measured: a centred text is measured to place it and again to draw it.
    mutable QString m_measuredText;
    mutable int m_measuredWidth = -1; // -1: nothing measured in the current font
};

} // namespace wallcalc
