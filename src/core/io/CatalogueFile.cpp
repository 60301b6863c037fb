/*
 * Loads catalogue files into lines and records, and sorts lines before writing them back. A
 * missing file travels up as nullopt until LoadCatalogues turns it into an empty list, while read
 * errors pass through as exceptions. Sorting compares alternating runs of blanks and other
 * characters.
 */
#include "core/io/CatalogueFile.h"

#include "core/io/SystemFile.h"
#include "core/io/TextFile.h"
#include "core/model/Numbers.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>

namespace wallcalc
{

std::optional<QStringList> LoadCatalogueLines(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return ReadTextLines(path);
}

namespace
{

bool IsBlank(QChar c)
{
    // A no-break space (160) is not blank here and goes to the collator.
    return c.unicode() <= 32;
}

// The end of the run that starts at `from`: blanks or not, as the character there is.
qsizetype RunEnd(QStringView line, qsizetype from)
{
    const bool blank = IsBlank(line[from]);
    qsizetype end = from + 1;
    while (end < line.size() && IsBlank(line[end]) == blank)
        ++end;
    return end;
}

} // namespace

bool CatalogueLineLess(const QCollator &collator, QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    for (;;) {
        // Testing b first makes equal lines return false, as std::stable_sort requires of its
        // comparison.
        if (j == b.size())
            return false;
        if (i == a.size())
            return true;
        const bool blankA = IsBlank(a[i]);
        if (blankA != IsBlank(b[j]))
            return blankA;
        if (blankA) {
            // For "a<tab>b" and "A b" the first runs compare equal, then tab (9) sorts before
            // space (32).
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
            continue;
        }
        const qsizetype endA = RunEnd(a, i);
        const qsizetype endB = RunEnd(b, j);
        if (const int order = collator.compare(a.mid(i, endA - i), b.mid(j, endB - j)); order != 0)
            return order < 0;
        i = endA;
        j = endB;
    }
}

QStringList SaveCatalogueLines(const QString &path, QStringList lines)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Lines that compare equal, such as ones differing only in letter case, keep their given
    // order.
    std::stable_sort(lines.begin(), lines.end(),
                     [&collator](const QString &a, const QString &b) { return CatalogueLineLess(collator, a, b); });
    WriteTextLines(path, lines);
    return lines;
}

QString KeepConflictCopy(const QString &path, const QDateTime &when)
{
    const QString base = path + QStringLiteral(".conflict-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = base;
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to see that
    // the name is taken.
    for (int n = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n)
        copy = base + QLatin1Char('-') + QString::number(n);
    WriteFileAtomically(copy, ReadFileBytes(path));
    return copy;
}

std::optional<QList<Material>> LoadMaterials(const QString &path)
{
    // Tests for presence, not content: an empty file still goes to MaterialsFromLines.
    if (const auto lines = LoadCatalogueLines(path))
        return MaterialsFromLines(*lines);
    return std::nullopt;
}

std::optional<QList<Work>> LoadWorks(const QString &path)
{
    if (const auto lines = LoadCatalogueLines(path))
        return WorksFromLines(*lines);
    return std::nullopt;
}

Catalogues LoadCatalogues(const QString &folder)
{
    Catalogues catalogues;
    catalogues.materials = LoadMaterials(folder + QLatin1Char('/') + kMaterialsFileName).value_or(QList<Material>());
    catalogues.works = LoadWorks(folder + QLatin1Char('/') + kWorksFileName).value_or(QList<Work>());
    return catalogues;
}

} // namespace wallcalc
