/*
 * Draws in the coordinates of a logical picture, but works out only the pixels that a
 * nearest-pixel copy of it into a target area would take. A Sampling, built once and shared by a
 * canvas and its windows, translates between picture and target rows and columns. Fills and
 * unscaled pictures go straight to the sampled pixels. Text and ellipses are drawn once by an
 * ImageCanvas, kept as stamps in a cache and replayed through the sampling. Slanted lines,
 * stretched pictures and text that overhangs onto another colour are drawn by an ImageCanvas on a
 * temporary picture and sampled back.
 */
#include "core/render/SampledCanvas.h"

#include "core/render/ImageCanvas.h"
#include "core/render/PixelFill.h"
#include "core/render/StampCache.h"

#include <algorithm>
#include <vector>

namespace wallcalc
{

namespace
{

// Where the pixels go: target row r of the area takes picture row rowSource[r], target column
// c picture column columnSource[c]. Both are nearest-pixel copies, so they never decrease, and
// the target rows that take picture rows y1 .. y2 - 1 are firstRow[y1] .. firstRow[y2] - 1
// (likewise for columns).
struct Sampling final {
    QRect area; // in the target
    std::vector<int> rowSource, columnSource;
    std::vector<int> firstRow, firstColumn; // one more than the picture's height and width

    Sampling(const QRect &target, QSize picture)
        : area(target)
    {
        // Fills both tables for one axis. If three target pixels take source pixels 0, 2, 2 of a
        // length of 4, `first` becomes 0, 1, 1, 3, 3: source pixel 1 has the empty range 1 .. 1
        // and is skipped, source pixel 2 has target pixels 1 and 2.
        const auto map = [](int targetLength, int sourceLength, std::vector<int> &source, std::vector<int> &first) {
            source.resize(static_cast<size_t>(targetLength));
            for (int t = 0; t < targetLength; ++t)
                source[static_cast<size_t>(t)] = NearestSourceIndex(t, targetLength, sourceLength);
            // The extra entry lets callers look up the exclusive end of the last source pixel's
            // range without a special case.
            first.resize(static_cast<size_t>(sourceLength) + 1);
            // t carries on from one y to the next, so the whole table takes a single pass; this
            // relies on `source` never decreasing.
            int t = 0;
            for (int y = 0; y <= sourceLength; ++y) {
                while (t < targetLength && source[static_cast<size_t>(t)] < y)
                    ++t;
                first[static_cast<size_t>(y)] = t;
            }
        };
        map(area.width(), picture.width(), columnSource, firstColumn);
        map(area.height(), picture.height(), rowSource, firstRow);
    }
};

// Copies the runs of `stamp`, whose (0, 0) lies at picture point `at`, into the sampled pixels
// of `area` (picture coordinates); `line(r)` is target row r of the sampling's area.
template <typename Line>
void PutRuns(const Sampling &sampling, const Stamp &stamp, QPoint at, const QRect &area, Line line)
{
    // The area must not be empty and must lie within both the picture and the stamp's box placed
    // at `at`; otherwise the lookups here and in stamp.rows leave their tables.
    const int endRow = sampling.firstRow[size_t(area.bottom()) + 1];
    for (int r = sampling.firstRow[size_t(area.top())]; r < endRow; ++r) {
        QRgb *to = line(r);
        // From target row to picture row, then to the row counted from the top of the stamp's box,
        // which may start above the stamp's own (0, 0).
        const int y = sampling.rowSource[size_t(r)] - at.y() - stamp.box.top();
        for (qsizetype i = stamp.rows[size_t(y)]; i < stamp.rows[size_t(y) + 1]; ++i) {
            const Stamp::Run &run = stamp.runs[size_t(i)];
            // A run may stick out of the area. One that lies wholly beside it is clamped to x1 ==
            // x2 and copies nothing.
            const int x1 = std::clamp(at.x() + run.x1, area.left(), area.right() + 1);
            const int x2 = std::clamp(at.x() + run.x2, area.left(), area.right() + 1);
            // Shifted so that a picture column can index it directly. With run.first 10, run.x1 3
            // and at.x() 100, picture column 105 reads stamp pixel 12, the third of the run.
            const QRgb *pixels = stamp.pixels.data() + run.first - run.x1 - at.x();
            for (int c = sampling.firstColumn[size_t(x1)]; c < sampling.firstColumn[size_t(x2)]; ++c)
                to[c] = pixels[sampling.columnSource[size_t(c)]];
        }
    }
}

} // namespace

// What a canvas and its windows share: the target's memory and the sampling.
struct SampledCanvas::Surface final {
    uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
    Sampling sampling;

    Surface(QImage &target, const QRect &area, QSize picture)
        : bits(target.bits()) // detaches a shared picture once, here
        , bytesPerLine(target.bytesPerLine())
        , sampling(area, picture)
    {
    }

    // Target row r of the area, from its first column.
    QRgb *row(int r) const
    {
        // The area's left edge is added here, so callers index the row with the sampling's column
        // numbers, not with the target's.
        return reinterpret_cast<QRgb *>(bits + (sampling.area.top() + r) * bytesPerLine) + sampling.area.left();
    }
};

namespace
{

// An area with its corners the wrong way round holds no pixel, as for stretchDraw's box.
QRect AreaInside(QImage &target, const QRect &area)
{
    // The conversion can replace the picture's memory, so it has to come before Surface takes
    // target.bits(). It does, because this function runs as an argument of Surface's constructor.
    if (target.format() != QImage::Format_RGB32)
        target.convertTo(QImage::Format_RGB32);
    return area.isValid() ? area.intersected(target.rect()) : QRect(area.topLeft(), QSize(0, 0));
}

} // namespace

// The surface keeps a bare pointer into the target's pixels, so the target must outlive the canvas
// and must not be resized or reassigned while it draws. A negative logical size is raised to zero,
// since Sampling sizes its tables from it.
SampledCanvas::SampledCanvas(QImage &target, const QRect &area, QSize logicalSize)
    : Canvas(logicalSize.expandedTo(QSize(0, 0)))
    , m_ownSurface(std::make_unique<Surface>(target, AreaInside(target, area), logicalSize.expandedTo(QSize(0, 0))))
    , m_surface(m_ownSurface.get())
{
}

// A window borrows the surface through a plain pointer and owns none itself, so the canvas that
// was made on the target must outlive its windows.
SampledCanvas::SampledCanvas(const SampledCanvas &parent, const QRect &area)
    : Canvas(parent, area)
    , m_surface(parent.m_surface)
{
}

// Defined here, where Surface is a complete type, because the owning pointer deletes it.
SampledCanvas::~SampledCanvas() = default;

std::unique_ptr<Canvas> SampledCanvas::window(const QRect &area)
{
    return std::unique_ptr<Canvas>(new SampledCanvas(*this, area));
}

// Tells whether any target pixel samples the box, given in picture coordinates with x2 and y2
// exclusive. A box can lie inside the clip and still give false: when it covers just rows or
// columns that the sampling skips, both ends of its range are the same number.
bool SampledCanvas::reaches(int x1, int y1, int x2, int y2) const
{
    const QRect area = clippedArea(x1, y1, x2, y2);
    if (area.isEmpty())
        return false;
    const Sampling &sampling = m_surface->sampling;
    return sampling.firstRow[size_t(area.top())] < sampling.firstRow[size_t(area.bottom() + 1)] &&
           sampling.firstColumn[size_t(area.left())] < sampling.firstColumn[size_t(area.right() + 1)];
}

void SampledCanvas::fill(const QRect &box, ColorValue color)
{
    // From the window's own coordinates to the picture's. The clip also keeps the table lookups
    // below in range.
    const QRect area = box.translated(m_origin).intersected(m_clip);
    if (area.isEmpty())
        return;
    const Sampling &sampling = m_surface->sampling;
    const int first = sampling.firstColumn[size_t(area.left())];
    const int count = sampling.firstColumn[size_t(area.right()) + 1] - first;
    // A thin box, such as a 1-pixel rule, can fall between two sampled columns; it then leaves no
    // trace. Skipped rows need no such test, as the loop below runs zero times.
    if (count <= 0)
        return;
    const QRgb pixel = RgbFromValue(color);
    const int endRow = sampling.firstRow[size_t(area.bottom()) + 1];
    for (int r = sampling.firstRow[size_t(area.top())]; r < endRow; ++r)
        FillPixels(m_surface->row(r) + first, count, pixel);
}

// Runs `draw` on an ordinary full-resolution canvas that covers just `area` (picture coordinates),
// then takes over the sampled pixels. The temporary picture has the size of the clipped area, so a
// large area costs memory and time even when few of its pixels are sampled.
void SampledCanvas::drawThroughPicture(QRect area, const std::function<void(Canvas &)> &draw)
{
    const Sampling &sampling = m_surface->sampling;
    area = area.intersected(m_clip);
    if (area.isEmpty())
        return;
    const int firstRow = sampling.firstRow[size_t(area.top())];
    const int endRow = sampling.firstRow[size_t(area.bottom()) + 1];
    const int firstColumn = sampling.firstColumn[size_t(area.left())];
    const int endColumn = sampling.firstColumn[size_t(area.right()) + 1];
    if (firstRow >= endRow || firstColumn >= endColumn)
        return;
    QImage picture(area.size(), QImage::Format_RGB32);
    // Pixels that the sampling skips keep this filler or what is drawn over it; they are never
    // copied back.
    picture.fill(0);
    uchar *const bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    // The temporary picture's pixel that target pixel (r, c) samples. Where the target is larger
    // than the picture, several target pixels share one.
    const auto pixel = [&](int r, int c) {
        return reinterpret_cast<QRgb *>(bits + (sampling.rowSource[size_t(r)] - area.top()) * bytesPerLine) +
               (sampling.columnSource[size_t(c)] - area.left());
    };
    // The present target pixels go in first: smooth text blends with what lies under it, and
    // pixels that `draw` leaves alone must come back unchanged.
    for (int r = firstRow; r < endRow; ++r) {
        const QRgb *from = m_surface->row(r);
        for (int c = firstColumn; c < endColumn; ++c)
            *pixel(r, c) = from[c];
    }
    {
        // The inner block ends the canvas, and with it any painter it began on the picture, before
        // the pixels are read back.
        ImageCanvas plain(picture);
        // The window is placed so that `draw` can use this canvas's own coordinates. With the
        // origin at (0, 0) and the area starting at (100, 40), it lies at (-100, -40), and point
        // (105, 42) lands on the temporary picture's pixel (5, 2).
        const std::unique_ptr<Canvas> local = plain.window(QRect(m_origin - area.topLeft(), QSize(width(), height())));
        local->takeStateOf(*this);
        draw(*local);
    }
    for (int r = firstRow; r < endRow; ++r) {
        QRgb *to = m_surface->row(r);
        for (int c = firstColumn; c < endColumn; ++c)
            to[c] = *pixel(r, c);
    }
}

void SampledCanvas::drawSlantedLine(QPoint from, QPoint to)
{
    const QPoint first = from + m_origin;
    const QPoint last = to + m_origin;
    const int w = penWidth();
    if (!lineReaches(first, last))
        return;
    // A pen width is added on every side, as a thick line spreads beyond its end points. From (10,
    // 20) to (30, 5) with width 1, the area covers columns 9 to 31 and rows 4 to 21.
    const int x1 = std::min(first.x(), last.x()) - w;
    const int y1 = std::min(first.y(), last.y()) - w;
    const int x2 = std::max(first.x(), last.x()) + w;
    const int y2 = std::max(first.y(), last.y()) + w;
    // The callback takes the unshifted end points, since the canvas it gets has this canvas's
    // origin.
    drawThroughPicture(QRect(QPoint(x1, y1), QPoint(x2, y2)), [&](Canvas &canvas) {
        canvas.moveTo(from.x(), from.y());
        canvas.lineTo(to.x(), to.y());
    });
}

void SampledCanvas::drawText(QPoint local, const QString &text)
{
    const QPoint at = local + m_origin;
    // The rows are checked first, since measuring the text costs more.
    if (!textRowsReach(at))
        return;
    const int w = textWidth(text);
    if (!textReaches(at, w))
        return;
    const int h = textHeight();

    StampCache &cache = StampCache::forThisThread();
    const QRgb brush = RgbFromValue(brushColor());
    // Everything that decides the stamp's pixels belongs in the key. The position is left out, so
    // the same text in the same font and colours shares one stamp wherever it stands.
    const TextStampKey key{font(), text, brushColor(), fontColor()};
    const Stamp *stamp = cache.find(key);
    if (stamp == nullptr) {
        // Drawn a cell height around the cell twice: on the colour farthest from the ink, which
        // any glyph pixel changes, to find the pixels set, and on the brush colour for their values.
        const QRect field(-h, -h, w + 2 * h, 3 * h);
        const auto draw = [&](QRgb around) {
            QImage picture(field.size(), QImage::Format_RGB32);
            picture.fill(around);
            ImageCanvas plain(picture);
            plain.takeStateOf(*this);
            plain.textOut(h, h, text);
            return picture;
        };
        const QRgb far = RgbFromValue(fontColor() ^ 0xFFFFFFu);
        const QImage marked = draw(far);
        const QImage values = draw(brush);
        const QRect cell(0, 0, w, h);
        // Takes coordinates counted from the cell's corner. The text was drawn at (h, h), so (-h,
        // -h) is the picture's first pixel.
        const auto pixel = [h](const QImage &picture, int x, int y) {
            return reinterpret_cast<const QRgb *>(picture.constScanLine(y + h))[x + h];
        };
        // The box starts as the whole cell because textOut fills the cell with the brush colour in
        // both drawings, so `marked` cannot tell ink from background there. Glyph pixels that
        // overhang the cell then widen it.
        QRect box = cell;
        for (int y = field.top(); y <= field.bottom(); ++y) {
            for (int x = field.left(); x <= field.right(); ++x) {
                if (pixel(marked, x, y) != far)
                    box |= QRect(x, y, 1, 1);
            }
        }
        // Inside the cell a pixel other than the brush colour is ink; outside it, any pixel set.
        const auto ink = [&](int x, int y) {
            return cell.contains(x, y) ? pixel(values, x, y) != brush : pixel(marked, x, y) != far;
        };
        stamp = &cache.keep(key, MakeStamp(box, cell, ink, [&](int x, int y) { return pixel(values, x, y); }));
    }

    const QRect area = stamp->box.translated(at).intersected(m_clip);
    if (area.isEmpty())
        return;
    const Sampling &sampling = m_surface->sampling;
    // These rows are sampled and lie within the stamp's box, so the row index y computed from them
    // stays within stamp->rows.
    const int firstRow = sampling.firstRow[size_t(area.top())];
    const int endRow = sampling.firstRow[size_t(area.bottom()) + 1];
    if (stamp->outside) {
        // The runs outside the cell are right only where they lie on the brush colour, as when
        // they were drawn. Elsewhere the text is drawn for real.
        for (int r = firstRow; r < endRow; ++r) {
            // This pass only reads the target. Just the sampled pixels are compared, as the others
            // never show.
            const QRgb *line = m_surface->row(r);
            const int y = sampling.rowSource[size_t(r)] - at.y() - stamp->box.top();
            for (qsizetype i = stamp->rows[size_t(y)]; i < stamp->rows[size_t(y) + 1]; ++i) {
                const Stamp::Run &run = stamp->runs[size_t(i)];
                if (!run.outside)
                    continue;
                const int x1 = std::clamp(at.x() + run.x1, area.left(), area.right() + 1);
                const int x2 = std::clamp(at.x() + run.x2, area.left(), area.right() + 1);
                for (int c = sampling.firstColumn[size_t(x1)]; c < sampling.firstColumn[size_t(x2)]; ++c) {
                    if (line[c] != brush) {
                        // Nothing of this text has been written yet, so the real drawing starts
                        // from the untouched target. The area is the cell with a cell height
                        // around it, the same field the stamp was taken from.
                        drawThroughPicture(QRect(at.x() - h, at.y() - h, w + 2 * h, 3 * h),
                                           [&](Canvas &canvas) { canvas.textOut(local.x(), local.y(), text); });
                        return;
                    }
                }
            }
        }
    }
    // The cell takes the brush colour, then the runs their pixels.
    const QRect cell = QRect(at, QSize(w, h)).intersected(m_clip);
    // The stamp's runs hold no cell pixels of the brush colour, so the cell is filled here. It can
    // be empty while `area` is not, when just an overhanging part of the text lies within the
    // clip.
    if (!cell.isEmpty()) {
        const int first = sampling.firstColumn[size_t(cell.left())];
        const int count = sampling.firstColumn[size_t(cell.right()) + 1] - first;
        const int end = sampling.firstRow[size_t(cell.bottom()) + 1];
        // The test of count skips the fill when the cell falls between two sampled columns.
        for (int r = sampling.firstRow[size_t(cell.top())]; count > 0 && r < end; ++r)
            FillPixels(m_surface->row(r) + first, count, brush);
    }
    // The runs come last, since the fill of the cell would wipe them out.
    PutRuns(sampling, *stamp, at, area, [this](int r) { return m_surface->row(r); });
}

void SampledCanvas::drawEllipse(const QRect &local)
{
    const QRect box = local.translated(m_origin);
    if (!outlineReaches(box))
        return;
    // Room around the box for an outline wider than one pixel, which spreads beyond it.
    const int margin = penWidth();
    StampCache &cache = StampCache::forThisThread();
    // Keyed by size, not by place, so equal ellipses at different points share one stamp.
    const EllipseStampKey key{box.size(), penWidth(), brushColor(), penColor()};
    const Stamp *stamp = cache.find(key);
    if (stamp == nullptr) {
        // Drawn on two different colours: a pixel is set where either changed.
        const QRect field(-margin, -margin, box.width() + 2 * margin, box.height() + 2 * margin);
        const auto draw = [&](QRgb around) {
            QImage picture(field.size(), QImage::Format_RGB32);
            picture.fill(around);
            ImageCanvas plain(picture);
            plain.takeStateOf(*this);
            plain.ellipse(margin, margin, margin + box.width(), margin + box.height());
            return picture;
        };
        const QRgb first = qRgb(0, 0, 0);
        const QRgb second = qRgb(255, 255, 255);
        const QImage onFirst = draw(first);
        const QImage onSecond = draw(second);
        const auto pixel = [margin](const QImage &picture, int x, int y) {
            return reinterpret_cast<const QRgb *>(picture.constScanLine(y + margin))[x + margin];
        };
        // One background would not do: a black outline leaves no mark on the black picture but
        // shows on the white one. ImageCanvas draws ellipses without anti-aliasing, so a set pixel
        // has the same colour on both and its value can come from either.
        const auto set = [&](int x, int y) { return pixel(onFirst, x, y) != first || pixel(onSecond, x, y) != second; };
        stamp = &cache.keep(key, MakeStamp(field, field, set, [&](int x, int y) { return pixel(onSecond, x, y); }));
    }
    // The stamp is placed by the corner of the ellipse's box. Pixels outside its runs keep what
    // the target holds, so no background has to be compared as for text.
    const QRect area = stamp->box.translated(box.topLeft()).intersected(m_clip);
    if (!area.isEmpty())
        PutRuns(m_surface->sampling, *stamp, box.topLeft(), area, [this](int r) { return m_surface->row(r); });
}

void SampledCanvas::drawPicture(QPoint local, const QImage &picture)
{
    // Only the sampled pixels are read; a picture in a format of its own (the banner is a
    // JPEG of 2100 x 400) has its sampled rows converted one at a time.
    const Sampling &sampling = m_surface->sampling;
    const QPoint at = local + m_origin;
    // Clipping to the picture's own rectangle is what keeps the source rows and columns computed
    // below inside it.
    const QRect target = QRect(at, picture.size()).intersected(m_clip);
    if (target.isEmpty())
        return;
    const int firstColumn = sampling.firstColumn[size_t(target.left())];
    const int endColumn = sampling.firstColumn[size_t(target.right()) + 1];
    const int endRow = sampling.firstRow[size_t(target.bottom()) + 1];
    const bool rgb32 = picture.format() == QImage::Format_RGB32;
    const bool rgb888 = picture.format() == QImage::Format_RGB888;
    for (int r = sampling.firstRow[size_t(target.top())]; r < endRow; ++r) {
        const int sourceRow = sampling.rowSource[size_t(r)] - at.y();
        QRgb *to = m_surface->row(r);
        // Three bytes a pixel in the order red, green, blue, read without converting the row. With
        // the picture at x 50, picture column 53 reads bytes 9, 10 and 11.
        if (rgb888) {
            const uchar *from = picture.constScanLine(sourceRow);
            for (int c = firstColumn; c < endColumn; ++c) {
                const uchar *rgb = from + 3 * (sampling.columnSource[size_t(c)] - at.x());
                to[c] = qRgb(rgb[0], rgb[1], rgb[2]);
            }
            continue;
        }
        // Wraps the one source row without copying it; an RGB32 picture is then read straight from
        // its own memory.
        QImage line(picture.constScanLine(sourceRow), picture.width(), 1, picture.bytesPerLine(), picture.format());
        if (!rgb32) {
            // The wrapped row has no colour table of its own, and an indexed format cannot be
            // converted without one.
            line.setColorTable(picture.colorTable());
            line.convertTo(QImage::Format_RGB32);
        }
        // constScanLine, as scanLine would make a copy of the wrapped read-only row.
        const auto *from = reinterpret_cast<const QRgb *>(line.constScanLine(0));
        for (int c = firstColumn; c < endColumn; ++c)
            to[c] = from[sampling.columnSource[size_t(c)] - at.x()];
    }
}

void SampledCanvas::drawStretched(const QRect &box, const QImage &picture)
{
    // drawThroughPicture cuts the box to the clip, so just the visible part gets a temporary
    // picture, while the callback still passes the whole box and so keeps the scale.
    drawThroughPicture(box.translated(m_origin), [&](Canvas &canvas) {
        // The far corner is exclusive and is built from the width, because QRect::right() is one
        // less: a box at 10 of width 5 passes 15, not 14.
        canvas.stretchDraw(box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), picture);
    });
}

} // namespace wallcalc
