/*
 * Builds wall lines as text and takes them apart again. Reading a section passes over work lines,
 * splits the others at the last comma and parses the thickness; an exception from either step
 * leaves no partial section. The builders and the fixed lengths below must change together, since
 * readers cut by length.
 */
#include "core/model/WallLine.h"

#include "core/model/Errors.h"
#include "core/model/Numbers.h"

#include <utility>

namespace wallcalc
{

namespace
{
constexpr qsizetype kWorkPrefixLength = 8; // "Работа: "
constexpr qsizetype kUnitLength = 3;       // " мм"
} // namespace

QString WorkLinePrefix()
{
    return QStringLiteral("Работа: ");
}

bool IsWorkLine(const QString &line)
{
    return line.contains(QStringLiteral("Работа:"));
}

QString WorkNameOf(const QString &line)
{
    return TrimLow(line.mid(kWorkPrefixLength));
}

MaterialLineParts SplitMaterialLine(const QString &line)
{
    const qsizetype comma = line.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        throw RangeCheckError();
    MaterialLineParts parts;
    parts.label = line.left(comma);
    parts.name = TrimLow(parts.label);
    const qsizetype lastLength = line.size() - comma - 1;
    // For "Кирпич, 120 мм" the comma is at 6 and lastLength is 7, so 4 characters, " 120", are
    // kept and trimmed to "120".
    if (lastLength > kUnitLength)
        parts.thicknessText = TrimLow(line.mid(comma + 1, lastLength - kUnitLength));
    return parts;
}

double ThicknessOf(const MaterialLineParts &parts)
{
    return ParseNumber(parts.thicknessText);
}

WallSection ReadWallSection(const QStringList &lines)
{
    WallSection section;
    section.lineCount = lines.size();
    for (const QString &line : lines) {
        // Tested before the split, because a work line need not hold a comma and SplitMaterialLine
        // would throw.
        if (IsWorkLine(line))
            continue;
        const MaterialLineParts parts = SplitMaterialLine(line);
        section.layers.append(SectionLayer{parts.label, ThicknessOf(parts)});
    }
    return section;
}

QString MakeMaterialLine(const QString &name, const QString &thickness)
{
    return name + QStringLiteral(", ") + thickness + QStringLiteral(" мм");
}

QString MakeWorkLine(const QString &name)
{
    return WorkLinePrefix() + name;
}

QString TakeCommaItem(QString &list)
{
    const qsizetype comma = list.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::exchange(list, QString());
    const QString item = list.left(comma);
    list.remove(0, comma + 1);
    return item;
}

QStringList ThicknessOptions(const Material &material)
{
    QString list = material.thicknesses;
    QStringList options;
    // Works on a copy, as each call consumes the list; "120,250" yields both items, then the
    // emptied list returns an empty item that ends the loop.
    for (QString item = TakeCommaItem(list); !item.isEmpty(); item = TakeCommaItem(list))
        options.append(item);
    return options;
}

} // namespace wallcalc
