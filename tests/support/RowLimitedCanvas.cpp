/*
 * Draws into a picture while sparing work on rows outside a RowSet. A RowSet is built once, by
 * SampledRows() for a stretched copy or from a list of rows, and answers each query from running
 * counts. Fills, picture copies and stretches write the wanted rows directly through row().
 * Ellipses, slanted lines and text go to m_whole, a second canvas over the same pixels, once a
 * test shows that they can touch a wanted row.
 */
#include "support/RowLimitedCanvas.h"

#include "core/render/ImageCanvas.h"
#include "core/render/PixelFill.h"

#include <algorithm>
#include <cstring>

namespace wallcalc
{

// Rows are marked first and counted afterwards, so a duplicate counts once. Height 5 with rows 1,
// 3, 3 and 9 gives the counts 0 0 1 1 2 2. The extra last entry lets a range end at the height
// itself.
RowSet::RowSet(int height, const std::vector<int> &rows)
    : m_countBefore(static_cast<size_t>(std::max(height, 0)) + 1, 0)
{
    std::vector<char> wanted(static_cast<size_t>(std::max(height, 0)), 0);
    for (const int row : rows) {
        if (row >= 0 && row < height)
            wanted[static_cast<size_t>(row)] = 1;
    }
    for (size_t y = 0; y < wanted.size(); ++y)
        m_countBefore[y + 1] = m_countBefore[y] + wanted[y];
}

bool RowSet::contains(int row) const
{
    return intersects(row, row + 1);
}

bool RowSet::intersects(int top, int bottom) const
{
    top = std::clamp(top, 0, height());
    bottom = std::clamp(bottom, 0, height());
    if (top >= bottom)
        return false;
    // Two lookups answer for a range of any length. With the counts above, rows 1 to 2 give 1 > 0,
    // a hit, and row 2 alone gives 1 > 1, none.
    return m_countBefore[static_cast<size_t>(bottom)] > m_countBefore[static_cast<size_t>(top)];
}

RowSet SampledRows(int sourceLength, int targetLength)
{
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(std::max(targetLength, 0)));
    for (int t = 0; t < targetLength; ++t)
        rows.push_back(NearestSourceIndex(t, targetLength, sourceLength));
    return RowSet(sourceLength, rows);
}

// m_whole is declared before m_bits and so is built first; the address and stride must be read
// after ImageCanvas has prepared the picture.
RowLimitedCanvas::RowLimitedCanvas(QImage &picture, const RowSet &rows)
    : Canvas(picture.size())
    , m_rows(rows)
    , m_whole(std::make_unique<ImageCanvas>(picture))
    , m_bits(picture.bits()) // RGB32 and detached by the ImageCanvas already
    , m_bytesPerLine(picture.bytesPerLine())
{
}

RowLimitedCanvas::RowLimitedCanvas(const RowLimitedCanvas &parent, const QRect &area)
    : Canvas(parent, area)
    , m_rows(parent.m_rows)
    , m_whole(parent.m_whole->window(area))
    , m_bits(parent.m_bits)
    , m_bytesPerLine(parent.m_bytesPerLine)
{
}

RowLimitedCanvas::~RowLimitedCanvas() = default;

std::unique_ptr<Canvas> RowLimitedCanvas::window(const QRect &area)
{
    return std::unique_ptr<Canvas>(new RowLimitedCanvas(*this, area));
}

bool RowLimitedCanvas::reaches(int x1, int y1, int x2, int y2) const
{
    const QRect area = clippedArea(x1, y1, x2, y2);
    // QRect's bottom() is the last row inside, while intersects() wants the row after it.
    return !area.isEmpty() && m_rows.intersects(area.top(), area.bottom() + 1);
}

void RowLimitedCanvas::fill(const QRect &box, ColorValue color)
{
    const QRect area = box.translated(m_origin).intersected(m_clip);
    const QRgb pixel = RgbFromValue(color);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (m_rows.contains(y))
            FillPixels(row(y) + area.left(), area.width(), pixel);
    }
}

void RowLimitedCanvas::drawEllipse(const QRect &local)
{
    if (!outlineReaches(local.translated(m_origin)))
        return;
    // m_whole has a state of its own, so it takes this canvas's before drawing. It covers the same
    // window, so it gets local coordinates; the test above needs picture coordinates.
    m_whole->takeStateOf(*this);
    m_whole->ellipse(local.left(), local.top(), local.left() + local.width(), local.top() + local.height());
}

void RowLimitedCanvas::drawSlantedLine(QPoint from, QPoint to)
{
    if (!lineReaches(from + m_origin, to + m_origin))
        return;
    m_whole->takeStateOf(*this);
    m_whole->moveTo(from.x(), from.y());
    m_whole->lineTo(to.x(), to.y());
}

void RowLimitedCanvas::drawText(QPoint local, const QString &text)
{
    if (!textRowsReach(local + m_origin))
        return;
    m_whole->takeStateOf(*this);
    m_whole->textOut(local.x(), local.y(), text);
}

void RowLimitedCanvas::drawPicture(QPoint local, const QImage &picture)
{
    const QImage source =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    const QPoint at = local + m_origin;
    const QRect target = QRect(at, source.size()).intersected(m_clip);
    for (int y = target.top(); y <= target.bottom(); ++y) {
        if (!m_rows.contains(y))
            continue;
        // The clip may cut the picture's left side: placed at x = -3 with the clip starting at 0,
        // copying starts at source pixel 3.
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y - at.y())) + (target.left() - at.x());
        std::memcpy(row(y) + target.left(), from, static_cast<size_t>(target.width()) * sizeof(QRgb));
    }
}

void RowLimitedCanvas::drawStretched(const QRect &local, const QImage &picture)
{
    const QRect box = local.translated(m_origin);
    const QRect target = box.intersected(m_clip);
    if (target.isEmpty())
        return;
    const QImage source =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    for (int y = target.top(); y <= target.bottom(); ++y) {
        if (!m_rows.contains(y))
            continue;
        // Indices are measured from the whole box and not from the clipped target, so a clip hides
        // pixels without changing the scale.
        const auto *from = reinterpret_cast<const QRgb *>(
            source.constScanLine(NearestSourceIndex(y - box.top(), box.height(), source.height())));
        QRgb *to = row(y);
        for (int x = target.left(); x <= target.right(); ++x)
            to[x] = from[NearestSourceIndex(x - box.left(), box.width(), source.width())];
    }
}

} // namespace wallcalc
