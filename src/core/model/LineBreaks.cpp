/*
 * Cuts a pasted or dropped text at its first line break. The inserted part is found by comparing
 * the texts before and after the edit, with the caret as the hint to where it ends.
 */
#include "core/model/LineBreaks.h"

#include <algorithm>

namespace wallcalc
{

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029);
}

namespace
{

// The limit must not exceed the length of either text, as at() needs a valid position.
qsizetype CommonPrefix(const QString &a, const QString &b, qsizetype limit)
{
    qsizetype n = 0;
    while (n < limit && a.at(n) == b.at(n))
        ++n;
    return n;
}

qsizetype CommonSuffix(const QString &a, const QString &b, qsizetype limit)
{
    qsizetype n = 0;
    while (n < limit && a.at(a.size() - 1 - n) == b.at(b.size() - 1 - n))
        ++n;
    return n;
}

} // namespace

bool CutInsertionAtLineBreak(const QString &before, QString &after, int &caret)
{
    if (std::none_of(after.cbegin(), after.cend(), IsLineBreak))
        return false;
    const qsizetype end = std::clamp<qsizetype>(caret, 0, after.size());
    // What follows the caret came through unchanged; where that does not hold (a caret that
    // does not stand at the end of the insertion), the plain difference of the two texts.
    qsizetype suffix = after.size() - end;
    qsizetype prefix = 0;
    if (suffix <= before.size() && QStringView(before).right(suffix) == QStringView(after).right(suffix)) {
        // With "ab" before, "aX\nYb" after and the caret at 4, the suffix is "b" and the prefix
        // "a", so "X\nY" went in; the result is "aXb" with the caret at 2. The limit keeps the
        // prefix from overlapping the suffix or passing the caret.
        prefix = CommonPrefix(before, after, std::min(before.size() - suffix, end));
    } else {
        prefix = CommonPrefix(before, after, std::min(before.size(), after.size()));
        // Taking the prefix off the limit keeps repeated characters from being counted at both
        // ends.
        suffix = CommonSuffix(before, after, std::min(before.size(), after.size()) - prefix);
    }
    const QStringView inserted = QStringView(after).sliced(prefix, after.size() - suffix - prefix);
    const auto cut = std::find_if(inserted.cbegin(), inserted.cend(), IsLineBreak);
    // The break stands in the text around the insertion, so nothing is changed.
    if (cut == inserted.cend())
        return false;
    const qsizetype kept = cut - inserted.cbegin();
    after = after.left(prefix) + inserted.left(kept).toString() + after.right(suffix);
    caret = static_cast<int>(prefix + kept);
    return true;
}

} // namespace wallcalc
