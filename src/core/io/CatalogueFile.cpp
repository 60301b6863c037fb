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

QStringList SaveCatalogueLines(const QString &path, QStringList lines)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lines.begin(), lines.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    WriteTextLines(path, lines);
    return lines;
}

QString KeepConflictCopy(const QString &path, const QDateTime &when)
{
    const QString base = path + QStringLiteral(".conflict-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = base;
    for (int n = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n)
        copy = base + QLatin1Char('-') + QString::number(n);
    WriteFileAtomically(copy, ReadFileBytes(path));
    return copy;
}

std::optional<QList<Material>> LoadMaterials(const QString &path)
{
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
