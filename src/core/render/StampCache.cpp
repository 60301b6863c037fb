/*
 * Keeps finished stamps and measured text widths in hash tables, one cache per thread. A caller
 * asks find first and hands a newly drawn stamp to keep, which makes room before it stores. Texts
 * and ellipses share one byte budget; widths have their own limit, counted in entries.
 */
#include "core/render/StampCache.h"

namespace wallcalc
{

namespace
{

constexpr qsizetype kWidthBudget = 20000;            // texts
constexpr qsizetype kStampBudget = 24 * 1024 * 1024; // bytes

} // namespace

qsizetype Stamp::bytes() const
{
    return qsizetype(pixels.size() * sizeof(QRgb) + runs.size() * sizeof(Run) + rows.size() * sizeof(qsizetype));
}

size_t qHash(const TextStampKey &key, size_t seed)
{
    // Covers the same fields as operator==, so equal keys hash alike.
    return qHashMulti(seed, key.font, key.text, key.brush, key.ink);
}

size_t qHash(const EllipseStampKey &key, size_t seed)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.penWidth, key.brush, key.pen);
}

size_t qHash(const TextWidthKey &key, size_t seed)
{
    return qHashMulti(seed, key.font, key.text);
}

StampCache &StampCache::forThisThread()
{
    thread_local StampCache cache;
    return cache;
}

const Stamp *StampCache::find(const TextStampKey &key) const
{
    const auto found = m_texts.constFind(key);
    return found == m_texts.constEnd() ? nullptr : &*found;
}

const Stamp *StampCache::find(const EllipseStampKey &key) const
{
    const auto found = m_ellipses.constFind(key);
    return found == m_ellipses.constEnd() ? nullptr : &*found;
}

void StampCache::makeRoom(qsizetype bytes)
{
    // One total covers both tables, so both go together: with 20 MiB held, a stamp of 5 MiB
    // empties them and the total restarts at 5 MiB.
    if (m_stampBytes + bytes > kStampBudget) {
        m_texts.clear();
        m_ellipses.clear();
        m_stampBytes = 0;
    }
    m_stampBytes += bytes;
}

const Stamp &StampCache::keep(const TextStampKey &key, Stamp stamp)
{
    // Before the insert: clearing afterwards would drop the new stamp and leave the returned
    // reference dangling.
    makeRoom(stamp.bytes());
    return *m_texts.insert(key, std::move(stamp));
}

const Stamp &StampCache::keep(const EllipseStampKey &key, Stamp stamp)
{
    makeRoom(stamp.bytes());
    return *m_ellipses.insert(key, std::move(stamp));
}

int StampCache::textWidth(const TextWidthKey &key, const QFontMetrics &metrics)
{
    const auto found = m_widths.constFind(key);
    if (found != m_widths.constEnd())
        return *found;
    if (m_widths.size() >= kWidthBudget)
        m_widths.clear();
    const int width = metrics.horizontalAdvance(key.text);
    m_widths.insert(key, width);
    return width;
}

} // namespace wallcalc
