#include "core/render/Canvas.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace wallcalc {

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
    return m_countBefore[static_cast<size_t>(bottom)] > m_countBefore[static_cast<size_t>(top)];
}

int NearestSourceIndex(int target, int targetLength, int sourceLength)
{
    // Centre of target pixel t is (t + 0.5) target pixels, i.e. (2t + 1) * source / (2 * target)
    // source pixels; the pixel under it is the whole part.
    const qint64 index = (2 * qint64(target) + 1) * sourceLength / (2 * qint64(targetLength));
    return static_cast<int>(std::clamp<qint64>(index, 0, sourceLength - 1));
}

RowSet SampledRows(int sourceLength, int targetLength)
{
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(std::max(targetLength, 0)));
    for (int t = 0; t < targetLength; ++t)
        rows.push_back(NearestSourceIndex(t, targetLength, sourceLength));
    return RowSet(sourceLength, rows);
}

int FontPixelHeight(int points)
{
    return std::max(1, qRound(points * 96.0 / 72.0));
}

namespace
{

constexpr int kCoordinateLimit = 1 << 28; // far outside any picture, still safe to add to

// Qt's raster engine keeps glyphs up to this many pixels in its glyph cache; larger ones it
// fills as outlines through the anti-aliasing path rasteriser, which costs 2 ms for the page's
// 80-pixel title. Text above the limit is drawn by blending the font's own coverage maps.
constexpr int kQtCachedGlyphLimit = 64;

// Sets `count` pixels. Filling is most of the cost of a page (a sheet is 25 MB); where wchar_t
// is 32 bits wide the C library's wmemset does it about twice as fast as a plain loop.
void FillPixels(QRgb *first, qsizetype count, QRgb pixel)
{
    if constexpr (sizeof(wchar_t) == sizeof(QRgb))
        std::wmemset(reinterpret_cast<wchar_t *>(first), static_cast<wchar_t>(pixel), static_cast<size_t>(count));
    else
        std::fill_n(first, count, pixel);
}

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

// Sampled canvases are the preview's, which draws the same pages again and again: on every
// resize and after every change of one line. What costs there is text (measuring shapes it,
// drawing blends every pixel of every glyph) and the painter's curves, so a sampled canvas
// measures a text once per font, and draws a text or a ring once into a stamp from which the
// sampled pixels are then copied. Both stay within budgets and are dropped whole when they
// fill up; the pictures come out the same whether a stamp is new or old.
namespace
{
namespace SampledText
{

constexpr qsizetype kWidthBudget = 20000;            // texts
constexpr qsizetype kStampBudget = 24 * 1024 * 1024; // bytes

struct Key final
{
    QString font; // QFont::key()
    QString text;
    ColorValue brush = 0;
    ColorValue ink = 0;
    bool operator==(const Key &other) const = default;
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, key.brush, key.ink);
}

int Width(const Key &key, const QFontMetrics &metrics)
{
    thread_local QHash<Key, int> widths;
    const auto found = widths.constFind(key);
    if (found != widths.constEnd())
        return *found;
    if (widths.size() >= kWidthBudget)
        widths.clear();
    const int width = metrics.horizontalAdvance(key.text);
    widths.insert(key, width);
    return width;
}

// A text drawn opaque, as TextOut draws it on a plain canvas: its cell filled with the brush
// colour, and the glyph pixels. Those are kept as runs along each row; a glyph pixel outside the
// cell is blended with whatever lies there, and the run has it as drawn over the brush colour.
struct Stamp final
{
    struct Run final
    {
        int x1 = 0, x2 = 0;  // relative to the cell's left edge, x2 exclusive
        qsizetype first = 0; // of its pixels in `pixels`
        bool outside = false;
    };
    QRect box;                    // everything set, relative to the cell's top-left corner
    std::vector<qsizetype> rows;  // the runs of box row y are runs[rows[y - box.top()]] up to the next
    std::vector<Run> runs;
    std::vector<QRgb> pixels;
    bool outside = false; // any run outside the cell
};

struct Stamps final
{
    QHash<Key, Stamp> byKey;
    qsizetype bytes = 0;
};

Stamps &ThreadStamps()
{
    thread_local Stamps stamps;
    return stamps;
}

} // namespace SampledText

// Where a sampled canvas's pixels go: target row r of the area takes picture row rowSource[r],
// target column c picture column columnSource[c]. Both are nearest-pixel copies, so they never
// decrease, and the target rows that take picture rows y1 .. y2 - 1 are firstRow[y1] ..
// firstRow[y2] - 1 (likewise for columns).
struct Sampling final
{
    QRect area; // in the target
    std::vector<int> rowSource, columnSource;
    std::vector<int> firstRow, firstColumn; // one more than the picture's height and width

    Sampling(const QRect &target, QSize picture)
        : area(target)
    {
        const auto map = [](int targetLength, int sourceLength, std::vector<int> &source, std::vector<int> &first) {
            source.resize(static_cast<size_t>(targetLength));
            for (int t = 0; t < targetLength; ++t)
                source[static_cast<size_t>(t)] = NearestSourceIndex(t, targetLength, sourceLength);
            first.resize(static_cast<size_t>(sourceLength) + 1);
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
void PutRuns(const Sampling &sampling, const SampledText::Stamp &stamp, QPoint at, const QRect &area, Line line)
{
    const int endRow = sampling.firstRow[size_t(area.bottom()) + 1];
    for (int r = sampling.firstRow[size_t(area.top())]; r < endRow; ++r) {
        QRgb *to = line(r);
        const int y = sampling.rowSource[size_t(r)] - at.y() - stamp.box.top();
        for (qsizetype i = stamp.rows[size_t(y)]; i < stamp.rows[size_t(y) + 1]; ++i) {
            const SampledText::Stamp::Run &run = stamp.runs[size_t(i)];
            const int x1 = std::clamp(at.x() + run.x1, area.left(), area.right() + 1);
            const int x2 = std::clamp(at.x() + run.x2, area.left(), area.right() + 1);
            const QRgb *pixels = stamp.pixels.data() + run.first - run.x1 - at.x();
            for (int c = sampling.firstColumn[size_t(x1)]; c < sampling.firstColumn[size_t(x2)]; ++c)
                to[c] = pixels[sampling.columnSource[size_t(c)]];
        }
    }
}

// The runs of `box` (relative coordinates): the pixels where ink(x, y) holds, with value(x, y).
// A run stays on one side of the edges of `cell`; those outside it are marked.
template <typename Ink, typename Value>
SampledText::Stamp MakeStamp(const QRect &box, const QRect &cell, Ink ink, Value value)
{
    SampledText::Stamp stamp;
    stamp.box = box;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        stamp.rows.push_back(qsizetype(stamp.runs.size()));
        for (int x = box.left(); x <= box.right();) {
            if (!ink(x, y)) {
                ++x;
                continue;
            }
            SampledText::Stamp::Run run;
            run.x1 = x;
            run.outside = !cell.contains(x, y);
            run.first = qsizetype(stamp.pixels.size());
            while (x <= box.right() && ink(x, y) && !cell.contains(x, y) == run.outside)
                stamp.pixels.push_back(value(x++, y));
            run.x2 = x;
            stamp.outside = stamp.outside || run.outside;
            stamp.runs.push_back(run);
        }
    }
    stamp.rows.push_back(qsizetype(stamp.runs.size()));
    return stamp;
}

// Keeps `stamp` under `key` in the thread's stamps, within the budget.
const SampledText::Stamp &KeepStamp(const SampledText::Key &key, SampledText::Stamp stamp)
{
    SampledText::Stamps &stamps = SampledText::ThreadStamps();
    const qsizetype bytes = qsizetype(stamp.pixels.size() * sizeof(QRgb) + stamp.runs.size() * sizeof(stamp.runs[0]) +
                                      stamp.rows.size() * sizeof(qsizetype));
    if (stamps.bytes + bytes > SampledText::kStampBudget) {
        stamps.byKey.clear();
        stamps.bytes = 0;
    }
    stamps.bytes += bytes;
    return *stamps.byKey.insert(key, std::move(stamp));
}

const SampledText::Stamp *FindStamp(const SampledText::Key &key)
{
    const SampledText::Stamps &stamps = SampledText::ThreadStamps();
    const auto found = stamps.byKey.constFind(key);
    return found == stamps.byKey.constEnd() ? nullptr : &*found;
}

} // namespace

// What a canvas and its windows share: the picture's memory and one painter, begun only when
// text or a curve is drawn (a picture takes one painter at a time).
struct Canvas::Surface final
{
    QImage *picture = nullptr;
    uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
    const RowSet *rows = nullptr;
    std::unique_ptr<Sampling> sampling; // set on a sampled canvas: bits is then the target's
    std::unique_ptr<QPainter> painter;
    QRect painterClip;

    QRgb *Row(int y) const { return reinterpret_cast<QRgb *>(bits + y * bytesPerLine); }
    // A sampled canvas's target row r of the area, from its first column.
    QRgb *SampledRow(int r) const { return Row(sampling->area.top() + r) + sampling->area.left(); }

    bool Wanted(int y) const { return rows == nullptr || rows->contains(y); }

    QPainter &Painter(const QRect &clip)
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

Canvas::Canvas(QImage &picture, const RowSet *rows)
    : m_ownSurface(std::make_unique<Surface>())
    , m_surface(m_ownSurface.get())
    , m_clip(picture.rect())
    , m_size(picture.size())
    , m_metrics(m_font)
{
    if (picture.format() != QImage::Format_RGB32)
        picture.convertTo(QImage::Format_RGB32);
    m_surface->picture = &picture;
    m_surface->bits = picture.bits(); // detaches a shared picture once, here
    m_surface->bytesPerLine = picture.bytesPerLine();
    m_surface->rows = rows;
    ApplyFont(QFont(QStringLiteral("Arial")));
    SetFontSize(10);
}

Canvas::Canvas(QImage &target, const QRect &area, QSize logicalSize)
    : m_ownSurface(std::make_unique<Surface>())
    , m_surface(m_ownSurface.get())
    , m_clip(QRect(QPoint(0, 0), logicalSize.expandedTo(QSize(0, 0))))
    , m_size(m_clip.size())
    , m_metrics(m_font)
{
    if (target.format() != QImage::Format_RGB32)
        target.convertTo(QImage::Format_RGB32);
    m_surface->picture = &target;
    m_surface->bits = target.bits();
    m_surface->bytesPerLine = target.bytesPerLine();
    // An area with its corners the wrong way round holds no pixel, as for StretchDraw's box.
    const QRect inside = area.isValid() ? area.intersected(target.rect()) : QRect(area.topLeft(), QSize(0, 0));
    m_surface->sampling = std::make_unique<Sampling>(inside, m_size);
    ApplyFont(QFont(QStringLiteral("Arial")));
    SetFontSize(10);
}

Canvas::Canvas(Surface *surface, QPoint origin, QRect clip)
    : m_surface(surface)
    , m_origin(origin)
    , m_clip(clip)
    , m_metrics(m_font)
{
    ApplyFont(QFont(QStringLiteral("Arial")));
    SetFontSize(10);
}

Canvas::~Canvas() = default;

Canvas::Canvas(Canvas &&other) noexcept = default;

Canvas Canvas::Window(const QRect &area)
{
    Canvas window(m_surface, m_origin + area.topLeft(), m_clip.intersected(area.translated(m_origin)));
    window.m_size = area.size();
    return window;
}

void Canvas::ApplyFont(QFont font)
{
    // Grey-scale anti-aliasing only: the page must not depend on the screen's sub-pixel order.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    m_font = font;
    m_fontKey.clear();
    m_metrics = QFontMetrics(m_font);
    m_measuredWidth = -1;
}

void Canvas::SetFont(const QString &face, int points, bool bold, ColorValue color)
{
    QFont font(face);
    font.setPixelSize(FontPixelHeight(points));
    font.setBold(bold);
    m_fontColor = color;
    ApplyFont(font);
}

void Canvas::SetFontSize(int points)
{
    QFont font = m_font;
    font.setPixelSize(FontPixelHeight(points));
    ApplyFont(font);
}

void Canvas::SetFontBold(bool bold)
{
    QFont font = m_font;
    font.setBold(bold);
    ApplyFont(font);
}

bool Canvas::Reaches(int x1, int y1, int x2, int y2) const
{
    const int left = std::max(x1, m_clip.left());
    const int right = std::min(x2, m_clip.right() + 1);
    const int top = std::max(y1, m_clip.top());
    const int bottom = std::min(y2, m_clip.bottom() + 1);
    if (left >= right || top >= bottom)
        return false;
    if (const Sampling *sampling = m_surface->sampling.get()) {
        return sampling->firstRow[size_t(top)] < sampling->firstRow[size_t(bottom)] &&
               sampling->firstColumn[size_t(left)] < sampling->firstColumn[size_t(right)];
    }
    return m_surface->rows == nullptr || m_surface->rows->intersects(top, bottom);
}

void Canvas::Fill(int x1, int y1, int x2, int y2, ColorValue color)
{
    x1 = std::max(x1, m_clip.left());
    x2 = std::min(x2, m_clip.right() + 1);
    y1 = std::max(y1, m_clip.top());
    y2 = std::min(y2, m_clip.bottom() + 1);
    if (x1 >= x2 || y1 >= y2)
        return;
    const QRgb pixel = RgbFromValue(color);
    if (const Sampling *sampling = m_surface->sampling.get()) {
        const int first = sampling->firstColumn[size_t(x1)];
        const int count = sampling->firstColumn[size_t(x2)] - first;
        if (count <= 0)
            return;
        for (int r = sampling->firstRow[size_t(y1)]; r < sampling->firstRow[size_t(y2)]; ++r)
            FillPixels(m_surface->SampledRow(r) + first, count, pixel);
        return;
    }
    const qsizetype width = x2 - x1;
    if (m_surface->rows == nullptr && width * qsizetype(sizeof(QRgb)) == m_surface->bytesPerLine) {
        // Whole rows lie end to end in memory: one run.
        FillPixels(m_surface->Row(y1), width * (y2 - y1), pixel);
        return;
    }
    for (int y = y1; y < y2; ++y) {
        if (m_surface->Wanted(y))
            FillPixels(m_surface->Row(y) + x1, width, pixel);
    }
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const QRect box = Normalised(x1, y1, x2, y2).translated(m_origin);
    if (box.isEmpty())
        return;
    Fill(box.left(), box.top(), box.right() + 1, box.bottom() + 1, m_brush);

    // The four sides of the outline, each as wide as the pen, centred on the 1-pixel outline.
    const int left = PenStart(box.left(), m_penWidth);
    const int right = PenStart(box.right(), m_penWidth);
    const int top = PenStart(box.top(), m_penWidth);
    const int bottom = PenStart(box.bottom(), m_penWidth);
    const int w = m_penWidth;
    Fill(left, top, right + w, top + w, m_pen);
    Fill(left, bottom, right + w, bottom + w, m_pen);
    Fill(left, top, left + w, bottom + w, m_pen);
    Fill(right, top, right + w, bottom + w, m_pen);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const QRect box = Normalised(x1, y1, x2, y2).translated(m_origin);
    if (box.isEmpty())
        return;
    const int margin = m_penWidth;
    if (!Reaches(box.left() - margin, box.top() - margin, box.right() + 1 + margin, box.bottom() + 1 + margin))
        return;
    if (m_surface->sampling) {
        SampledEllipse(box);
        return;
    }
    QPainter &painter = m_surface->Painter(m_clip);
    // The outline runs through the centres of the 1-pixel outline's pixels, as for rectangles.
    painter.setPen(QPen(ColorFromValue(m_pen), m_penWidth));
    painter.setBrush(ColorFromValue(m_brush));
    painter.drawEllipse(QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1));
}

void Canvas::MoveTo(int x, int y)
{
    m_penPosition = Clamped(x, y);
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = m_penPosition + m_origin;
    m_penPosition = Clamped(x, y);
    const QPoint to = m_penPosition + m_origin;
    const int w = m_penWidth;
    if (from.y() == to.y()) {
        // Straight lines are drawn exactly: from the start up to the end point, which is left out.
        const int x1 = from.x() < to.x() ? from.x() : to.x() + 1;
        const int x2 = from.x() < to.x() ? to.x() : from.x() + 1;
        Fill(x1, PenStart(from.y(), w), x2, PenStart(from.y(), w) + w, m_pen);
    } else if (from.x() == to.x()) {
        const int y1 = from.y() < to.y() ? from.y() : to.y() + 1;
        const int y2 = from.y() < to.y() ? to.y() : from.y() + 1;
        Fill(PenStart(from.x(), w), y1, PenStart(from.x(), w) + w, y2, m_pen);
    } else {
        if (!Reaches(std::min(from.x(), to.x()) - w, std::min(from.y(), to.y()) - w, std::max(from.x(), to.x()) + w,
                     std::max(from.y(), to.y()) + w))
            return;
        if (m_surface->sampling) {
            const QRect area(QPoint(std::min(from.x(), to.x()) - w, std::min(from.y(), to.y()) - w),
                             QPoint(std::max(from.x(), to.x()) + w, std::max(from.y(), to.y()) + w));
            DrawThroughPicture(area, [&](Canvas &canvas) {
                canvas.MoveTo(from.x() - m_origin.x(), from.y() - m_origin.y());
                canvas.LineTo(x, y);
            });
            return;
        }
        QPainter &painter = m_surface->Painter(m_clip);
        painter.setPen(QPen(ColorFromValue(m_pen), w, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
    }
}

int Canvas::TextWidth(const QString &text) const
{
    if (m_measuredWidth < 0 || text != m_measuredText) {
        m_measuredWidth = m_surface->sampling ? SampledText::Width({FontKey(), text, 0, 0}, m_metrics)
                                              : m_metrics.horizontalAdvance(text);
        m_measuredText = text;
    }
    return m_measuredWidth;
}

int Canvas::TextHeight(const QString &) const
{
    return m_metrics.height();
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    const QPoint at = Clamped(x, y) + m_origin;
    const int h = TextHeight(text);
    // Glyphs may reach a little outside their cell; look a cell height around it. The rows
    // are checked first, since measuring the text costs more.
    if (!Reaches(m_clip.left(), at.y() - h, m_clip.right() + 1, at.y() + 2 * h))
        return;
    const int w = TextWidth(text);
    if (!Reaches(at.x() - h, at.y() - h, at.x() + w + h, at.y() + 2 * h))
        return;
    if (m_surface->sampling) {
        SampledTextOut(at, text);
        return;
    }
    Fill(at.x(), at.y(), at.x() + w, at.y() + h, m_brush);
    if (m_font.pixelSize() > kQtCachedGlyphLimit) {
        BlendGlyphs(QPoint(at.x(), at.y() + m_metrics.ascent()), text);
        return;
    }
    QPainter &painter = m_surface->Painter(m_clip);
    painter.setFont(m_font);
    painter.setPen(ColorFromValue(m_fontColor));
    painter.drawText(QPoint(at.x(), at.y() + m_metrics.ascent()), text);
}

void Canvas::BlendGlyphs(QPoint baseline, const QString &text)
{
    QTextLayout layout(text, m_font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(kCoordinateLimit); // one line, never broken
    layout.endLayout();

    const QRgb color = RgbFromValue(m_fontColor);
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
                if (!m_surface->Wanted(y))
                    continue;
                const uchar *alpha = coverage.constScanLine(y - top) + (target.left() - left);
                QRgb *pixel = m_surface->Row(y) + target.left();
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

void Canvas::Draw(int x, int y, const QImage &picture)
{
    if (picture.isNull())
        return;
    if (const Sampling *sampling = m_surface->sampling.get()) {
        // Only the sampled pixels are read; a picture in a format of its own (the banner is a
        // JPEG of 2100 x 400) has its sampled rows converted one at a time.
        const QPoint at = Clamped(x, y) + m_origin;
        const QRect target = QRect(at, picture.size()).intersected(m_clip);
        if (target.isEmpty())
            return;
        const int firstColumn = sampling->firstColumn[size_t(target.left())];
        const int endColumn = sampling->firstColumn[size_t(target.right()) + 1];
        const int endRow = sampling->firstRow[size_t(target.bottom()) + 1];
        const bool rgb32 = picture.format() == QImage::Format_RGB32;
        const bool rgb888 = picture.format() == QImage::Format_RGB888;
        for (int r = sampling->firstRow[size_t(target.top())]; r < endRow; ++r) {
            const int sourceRow = sampling->rowSource[size_t(r)] - at.y();
            QRgb *to = m_surface->SampledRow(r);
            if (rgb888) {
                const uchar *from = picture.constScanLine(sourceRow);
                for (int c = firstColumn; c < endColumn; ++c) {
                    const uchar *rgb = from + 3 * (sampling->columnSource[size_t(c)] - at.x());
                    to[c] = qRgb(rgb[0], rgb[1], rgb[2]);
                }
                continue;
            }
            QImage line(picture.constScanLine(sourceRow), picture.width(), 1, picture.bytesPerLine(), picture.format());
            if (!rgb32) {
                line.setColorTable(picture.colorTable());
                line.convertTo(QImage::Format_RGB32);
            }
            const auto *from = reinterpret_cast<const QRgb *>(line.constScanLine(0));
            for (int c = firstColumn; c < endColumn; ++c)
                to[c] = from[sampling->columnSource[size_t(c)] - at.x()];
        }
        return;
    }
    const QImage source =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    const QPoint at = Clamped(x, y) + m_origin;
    const QRect target = QRect(at, source.size()).intersected(m_clip);
    for (int row = target.top(); row <= target.bottom(); ++row) {
        if (!m_surface->Wanted(row))
            continue;
        const auto *from =
            reinterpret_cast<const QRgb *>(source.constScanLine(row - at.y())) + (target.left() - at.x());
        std::memcpy(m_surface->Row(row) + target.left(), from, static_cast<size_t>(target.width()) * sizeof(QRgb));
    }
}

void Canvas::StretchDraw(int x1, int y1, int x2, int y2, const QImage &picture)
{
    const QRect box = Normalised(x1, y1, x2, y2).translated(m_origin);
    if (picture.isNull() || box.isEmpty())
        return;
    const QImage source =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    const QRect target = box.intersected(m_clip);
    if (target.isEmpty())
        return;
    if (m_surface->sampling) {
        DrawThroughPicture(target, [&](Canvas &canvas) { canvas.StretchDraw(x1, y1, x2, y2, picture); });
        return;
    }
    std::vector<int> columns(static_cast<size_t>(target.width()));
    for (int x = target.left(); x <= target.right(); ++x)
        columns[static_cast<size_t>(x - target.left())] =
            NearestSourceIndex(x - box.left(), box.width(), source.width());
    for (int y = target.top(); y <= target.bottom(); ++y) {
        if (!m_surface->Wanted(y))
            continue;
        const int sourceRow = NearestSourceIndex(y - box.top(), box.height(), source.height());
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(sourceRow));
        QRgb *to = m_surface->Row(y) + target.left();
        for (const int column : columns)
            *to++ = from[column];
    }
}

void Canvas::CopyStateFrom(const Canvas &other)
{
    m_brush = other.m_brush;
    m_pen = other.m_pen;
    m_penWidth = other.m_penWidth;
    m_fontColor = other.m_fontColor;
    m_penPosition = other.m_penPosition;
    ApplyFont(other.m_font);
}

void Canvas::DrawThroughPicture(QRect area, const std::function<void(Canvas &)> &draw)
{
    const Sampling &sampling = *m_surface->sampling;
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
    picture.fill(0);
    uchar *const bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    const auto pixel = [&](int r, int c) {
        return reinterpret_cast<QRgb *>(bits + (sampling.rowSource[size_t(r)] - area.top()) * bytesPerLine) +
               (sampling.columnSource[size_t(c)] - area.left());
    };
    for (int r = firstRow; r < endRow; ++r) {
        const QRgb *from = m_surface->SampledRow(r);
        for (int c = firstColumn; c < endColumn; ++c)
            *pixel(r, c) = from[c];
    }
    {
        Canvas plain(picture);
        Canvas local = plain.Window(QRect(m_origin - area.topLeft(), m_size));
        local.CopyStateFrom(*this);
        draw(local);
    }
    for (int r = firstRow; r < endRow; ++r) {
        QRgb *to = m_surface->SampledRow(r);
        for (int c = firstColumn; c < endColumn; ++c)
            to[c] = *pixel(r, c);
    }
}

const QString &Canvas::FontKey() const
{
    if (m_fontKey.isEmpty())
        m_fontKey = m_font.key();
    return m_fontKey;
}

void Canvas::SampledTextOut(QPoint at, const QString &text)
{
    using namespace SampledText;
    const int w = TextWidth(text);
    const int h = TextHeight(text);
    const QRgb brush = RgbFromValue(m_brush);
    const Key key{FontKey(), text, m_brush, m_fontColor};
    const Stamp *stamp = FindStamp(key);
    if (stamp == nullptr) {
        // Drawn a cell height around the cell twice: on the colour farthest from the ink, which
        // any glyph pixel changes, to find the pixels set, and on the brush colour for their values.
        const QRect field(-h, -h, w + 2 * h, 3 * h);
        const auto draw = [&](QRgb around) {
            QImage picture(field.size(), QImage::Format_RGB32);
            picture.fill(around);
            Canvas plain(picture);
            plain.CopyStateFrom(*this);
            plain.TextOut(h, h, text);
            return picture;
        };
        const QRgb far = RgbFromValue(m_fontColor ^ 0xFFFFFFu);
        const QImage marked = draw(far);
        const QImage values = draw(brush);
        const QRect cell(0, 0, w, h);
        const auto pixel = [h](const QImage &picture, int x, int y) {
            return reinterpret_cast<const QRgb *>(picture.constScanLine(y + h))[x + h];
        };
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
        stamp = &KeepStamp(key, MakeStamp(box, cell, ink, [&](int x, int y) { return pixel(values, x, y); }));
    }

    const QRect area = stamp->box.translated(at).intersected(m_clip);
    if (area.isEmpty())
        return;
    const Sampling &sampling = *m_surface->sampling;
    const int firstRow = sampling.firstRow[size_t(area.top())];
    const int endRow = sampling.firstRow[size_t(area.bottom()) + 1];
    if (stamp->outside) {
        // The runs outside the cell are right only where they lie on the brush colour, as when
        // they were drawn. Elsewhere the text is drawn for real.
        for (int r = firstRow; r < endRow; ++r) {
            const QRgb *line = m_surface->SampledRow(r);
            const int y = sampling.rowSource[size_t(r)] - at.y() - stamp->box.top();
            for (qsizetype i = stamp->rows[size_t(y)]; i < stamp->rows[size_t(y) + 1]; ++i) {
                const Stamp::Run &run = stamp->runs[size_t(i)];
                if (!run.outside)
                    continue;
                const int x1 = std::clamp(at.x() + run.x1, area.left(), area.right() + 1);
                const int x2 = std::clamp(at.x() + run.x2, area.left(), area.right() + 1);
                for (int c = sampling.firstColumn[size_t(x1)]; c < sampling.firstColumn[size_t(x2)]; ++c) {
                    if (line[c] != brush) {
                        const QPoint local = at - m_origin;
                        DrawThroughPicture(QRect(at.x() - h, at.y() - h, w + 2 * h, 3 * h),
                                           [&](Canvas &canvas) { canvas.TextOut(local.x(), local.y(), text); });
                        return;
                    }
                }
            }
        }
    }
    // The cell takes the brush colour, then the runs their pixels.
    const QRect cell = QRect(at, QSize(w, h)).intersected(m_clip);
    if (!cell.isEmpty()) {
        const int first = sampling.firstColumn[size_t(cell.left())];
        const int count = sampling.firstColumn[size_t(cell.right()) + 1] - first;
        const int end = sampling.firstRow[size_t(cell.bottom()) + 1];
        for (int r = sampling.firstRow[size_t(cell.top())]; count > 0 && r < end; ++r)
            FillPixels(m_surface->SampledRow(r) + first, count, brush);
    }
    PutRuns(sampling, *stamp, at, area, [this](int r) { return m_surface->SampledRow(r); });
}

void Canvas::SampledEllipse(const QRect &box)
{
    using namespace SampledText;
    const int margin = m_penWidth;
    const Key key{QStringLiteral("ellipse %1 %2 %3").arg(box.width()).arg(box.height()).arg(m_penWidth), QString(),
                  m_brush, m_pen};
    const Stamp *stamp = FindStamp(key);
    if (stamp == nullptr) {
        // Drawn on two different colours: a pixel is set where either changed.
        const QRect field(-margin, -margin, box.width() + 2 * margin, box.height() + 2 * margin);
        const auto draw = [&](QRgb around) {
            QImage picture(field.size(), QImage::Format_RGB32);
            picture.fill(around);
            Canvas plain(picture);
            plain.CopyStateFrom(*this);
            plain.Ellipse(margin, margin, margin + box.width(), margin + box.height());
            return picture;
        };
        const QRgb first = qRgb(0, 0, 0);
        const QRgb second = qRgb(255, 255, 255);
        const QImage onFirst = draw(first);
        const QImage onSecond = draw(second);
        const auto pixel = [margin](const QImage &picture, int x, int y) {
            return reinterpret_cast<const QRgb *>(picture.constScanLine(y + margin))[x + margin];
        };
        const auto set = [&](int x, int y) { return pixel(onFirst, x, y) != first || pixel(onSecond, x, y) != second; };
        stamp = &KeepStamp(key, MakeStamp(field, field, set, [&](int x, int y) { return pixel(onSecond, x, y); }));
    }
    const QRect area = stamp->box.translated(box.topLeft()).intersected(m_clip);
    if (!area.isEmpty())
        PutRuns(*m_surface->sampling, *stamp, box.topLeft(), area, [this](int r) { return m_surface->SampledRow(r); });
}

} // namespace wallcalc
