#pragma once

#include "core/render/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <vector>

namespace wallcalc
{

// A drawing kept as the pixels it sets, as runs along each row, relative to a point of its
// own (a text's cell corner, an ellipse's box corner). Runs outside `cell` are marked: they
// were drawn over one colour and are right only where the same colour lies beneath.
struct Stamp final {
    struct Run final {
        int x1 = 0, x2 = 0;  // x2 exclusive
        qsizetype first = 0; // of its pixels in `pixels`
        bool outside = false;
    };
    QRect box;                   // everything set
    std::vector<qsizetype> rows; // the runs of box row y are runs[rows[y - box.top()]] up to the next
    std::vector<Run> runs;
    std::vector<QRgb> pixels;
    bool outside = false; // any run outside the cell

    qsizetype bytes() const;
};

// The runs of `box`: the pixels where ink(x, y) holds, with value(x, y). A run stays on one
// side of the edges of `cell`.
template <typename Ink, typename Value> Stamp MakeStamp(const QRect &box, const QRect &cell, Ink ink, Value value)
{
    Stamp stamp;
    stamp.box = box;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        stamp.rows.push_back(qsizetype(stamp.runs.size()));
        for (int x = box.left(); x <= box.right();) {
            if (!ink(x, y)) {
                ++x;
                continue;
            }
            Stamp::Run run;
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

// An opaque text: its cell in the brush colour, its glyphs in the ink colour.
struct TextStampKey final {
    QFont font;
    QString text;
    ColorValue brush = 0;
    ColorValue ink = 0;
    bool operator==(const TextStampKey &other) const = default;
};

// An ellipse in a box of `size`, outlined with a pen `penWidth` wide; not anti-aliased, so its
// pixels do not depend on what lies beneath.
struct EllipseStampKey final {
    QSize size;
    int penWidth = 1;
    ColorValue brush = 0;
    ColorValue pen = 0;
    bool operator==(const EllipseStampKey &other) const = default;
};

struct TextWidthKey final {
    QFont font;
    QString text;
    bool operator==(const TextWidthKey &other) const = default;
};

size_t qHash(const TextStampKey &key, size_t seed = 0);
size_t qHash(const EllipseStampKey &key, size_t seed = 0);
size_t qHash(const TextWidthKey &key, size_t seed = 0);

// text widths and stamps, kept per thread for a caller that draws the same pages again and
// again (the preview, on every resize and after every change of one line). Both stay within
// budgets and are dropped whole when they fill up; a drawing comes out the same whether its
// stamp is new or old.
class StampCache final
{
public:
    // The calling thread's cache.
    static StampCache &forThisThread();

    // nullptr when none is kept. A stamp found or kept stays valid until the next keep.
    const Stamp *find(const TextStampKey &key) const;
    const Stamp *find(const EllipseStampKey &key) const;
    const Stamp &keep(const TextStampKey &key, Stamp stamp);
    const Stamp &keep(const EllipseStampKey &key, Stamp stamp);

    // The width of `key.text` in `key.font`, measured with `metrics` (of that font) when new.
    int textWidth(const TextWidthKey &key, const QFontMetrics &metrics);

private:
    // Drops every stamp when `bytes` more would go over the budget.
    void makeRoom(qsizetype bytes);

    QHash<TextStampKey, Stamp> m_texts;
    QHash<EllipseStampKey, Stamp> m_ellipses;
    qsizetype m_stampBytes = 0;
    QHash<TextWidthKey, int> m_widths;
};

} // namespace wallcalc
