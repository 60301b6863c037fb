#include "core/render/Canvas.h"

#include "core/render/StampCache.h"

#include <algorithm>

namespace wallcalc
{

int NearestSourceIndex(int target, int targetLength, int sourceLength)
{
    // Centre of target pixel t is (t + 0.5) target pixels, i.e. (2t + 1) * source / (2 * target)
    // source pixels; the pixel under it is the whole part.
    const qint64 index = (2 * qint64(target) + 1) * sourceLength / (2 * qint64(targetLength));
    return static_cast<int>(std::clamp<qint64>(index, 0, sourceLength - 1));
}

int FontPixelHeight(int points)
{
    return std::max(1, qRound(points * 96.0 / 72.0));
}

namespace
{

constexpr int kCoordinateLimit = 1 << 28; // far outside any picture, still safe to add to

// The pixels a pen `width` wide covers around the 1-pixel line at `at`.
int PenStart(int at, int width)
{
    return at - width / 2;
}

// Coordinates are held far enough inside the int range that adding a pen, a text size or an
// origin to them cannot overflow.
int Clamped(int value)
{
    return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}

QPoint Clamped(int x, int y)
{
    return QPoint(Clamped(x), Clamped(y));
}

QRect Normalised(int x1, int y1, int x2, int y2)
{
    x1 = Clamped(x1);
    y1 = Clamped(y1);
    x2 = Clamped(x2);
    y2 = Clamped(y2);
    // QRect's right() and bottom() are inclusive; the canvas works with exclusive edges.
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace

Canvas::Canvas(QSize size)
    : m_origin(0, 0)
    , m_clip(QPoint(0, 0), size)
    , m_size(size)
    , m_metrics(m_font)
{
    QFont font(SheetFontFamily());
    font.setPixelSize(FontPixelHeight(10));
    applyFont(font);
}

Canvas::Canvas(const Canvas &parent, const QRect &area)
    : Canvas(area.size())
{
    m_origin = parent.m_origin + area.topLeft();
    m_clip = parent.m_clip.intersected(area.translated(parent.m_origin));
}

Canvas::~Canvas() = default;

void Canvas::applyFont(QFont font)
{
    // Grey-scale anti-aliasing only: the page must not depend on the screen's sub-pixel order.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    // Glyphs fitted to the pixel grid vertically only, as a Linux desktop's fontconfig does by
    // default ("hintslight"), whatever the system's own setting: a page is drawn the same on
    // Windows.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    m_font = font;
    m_metrics = QFontMetrics(m_font);
    m_measuredWidth = -1;
}

void Canvas::setFont(const QString &face, int points, bool bold, ColorValue color)
{
    QFont font(face);
    font.setPixelSize(FontPixelHeight(points));
    font.setBold(bold);
    m_fontColor = color;
    applyFont(font);
}

void Canvas::setFontSize(int points)
{
    QFont font = m_font;
    font.setPixelSize(FontPixelHeight(points));
    applyFont(font);
}

void Canvas::setFontBold(bool bold)
{
    QFont font = m_font;
    font.setBold(bold);
    applyFont(font);
}

void Canvas::takeStateOf(const Canvas &other)
{
    m_brush = other.m_brush;
    m_pen = other.m_pen;
    m_penWidth = other.m_penWidth;
    m_fontColor = other.m_fontColor;
    m_penPosition = other.m_penPosition;
    // The font comes applied already; its measured width comes along with it.
    m_font = other.m_font;
    m_metrics = other.m_metrics;
    m_measuredText = other.m_measuredText;
    m_measuredWidth = other.m_measuredWidth;
}

void Canvas::fillCorners(int x1, int y1, int x2, int y2, ColorValue color)
{
    if (x1 < x2 && y1 < y2)
        fill(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), color);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    const QRect box = Normalised(x1, y1, x2, y2);
    if (box.isEmpty())
        return;
    fill(box, m_brush);

    // The four sides of the outline, each as wide as the pen, centred on the 1-pixel outline.
    const int left = PenStart(box.left(), m_penWidth);
    const int right = PenStart(box.right(), m_penWidth);
    const int top = PenStart(box.top(), m_penWidth);
    const int bottom = PenStart(box.bottom(), m_penWidth);
    const int w = m_penWidth;
    fillCorners(left, top, right + w, top + w, m_pen);
    fillCorners(left, bottom, right + w, bottom + w, m_pen);
    fillCorners(left, top, left + w, bottom + w, m_pen);
    fillCorners(right, top, right + w, bottom + w, m_pen);
}

void Canvas::ellipse(int x1, int y1, int x2, int y2)
{
    const QRect box = Normalised(x1, y1, x2, y2);
    if (!box.isEmpty())
        drawEllipse(box);
}

void Canvas::moveTo(int x, int y)
{
    m_penPosition = Clamped(x, y);
}

void Canvas::lineTo(int x, int y)
{
    const QPoint from = m_penPosition;
    m_penPosition = Clamped(x, y);
    const QPoint to = m_penPosition;
    const int w = m_penWidth;
    if (from.y() == to.y()) {
        // Straight lines are drawn exactly: from the start up to the end point, which is left out.
        const int x1 = from.x() < to.x() ? from.x() : to.x() + 1;
        const int x2 = from.x() < to.x() ? to.x() : from.x() + 1;
        fillCorners(x1, PenStart(from.y(), w), x2, PenStart(from.y(), w) + w, m_pen);
    } else if (from.x() == to.x()) {
        const int y1 = from.y() < to.y() ? from.y() : to.y() + 1;
        const int y2 = from.y() < to.y() ? to.y() : from.y() + 1;
        fillCorners(PenStart(from.x(), w), y1, PenStart(from.x(), w) + w, y2, m_pen);
    } else {
        drawSlantedLine(from, to);
    }
}

int Canvas::textWidth(const QString &text) const
{
    // Through the thread's StampCache: a page drawn again, or band by band, measures each text
    // once.
    if (m_measuredWidth < 0 || text != m_measuredText) {
        m_measuredWidth = StampCache::forThisThread().textWidth({m_font, text}, m_metrics);
        m_measuredText = text;
    }
    return m_measuredWidth;
}

void Canvas::textOut(int x, int y, const QString &text)
{
    if (!text.isEmpty())
        drawText(Clamped(x, y), text);
}

void Canvas::draw(int x, int y, const QImage &picture)
{
    if (!picture.isNull())
        drawPicture(Clamped(x, y), picture);
}

void Canvas::stretchDraw(int x1, int y1, int x2, int y2, const QImage &picture)
{
    const QRect box = Normalised(x1, y1, x2, y2);
    if (!picture.isNull() && !box.isEmpty())
        drawStretched(box, picture);
}

bool Canvas::reaches(int x1, int y1, int x2, int y2) const
{
    return !clippedArea(x1, y1, x2, y2).isEmpty();
}

QRect Canvas::clippedArea(int x1, int y1, int x2, int y2) const
{
    const int left = std::max(x1, m_clip.left());
    const int right = std::min(x2, m_clip.right() + 1);
    const int top = std::max(y1, m_clip.top());
    const int bottom = std::min(y2, m_clip.bottom() + 1);
    if (left >= right || top >= bottom)
        return {};
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool Canvas::outlineReaches(const QRect &box) const
{
    const int margin = m_penWidth;
    return reaches(box.left() - margin, box.top() - margin, box.right() + 1 + margin, box.bottom() + 1 + margin);
}

bool Canvas::lineReaches(QPoint from, QPoint to) const
{
    const int w = m_penWidth;
    return reaches(std::min(from.x(), to.x()) - w, std::min(from.y(), to.y()) - w, std::max(from.x(), to.x()) + w,
                   std::max(from.y(), to.y()) + w);
}

bool Canvas::textRowsReach(QPoint at) const
{
    const int h = textHeight();
    return reaches(m_clip.left(), at.y() - h, m_clip.right() + 1, at.y() + 2 * h);
}

bool Canvas::textReaches(QPoint at, int width) const
{
    const int h = textHeight();
    return reaches(at.x() - h, at.y() - h, at.x() + width + h, at.y() + 2 * h);
}

} // namespace wallcalc
