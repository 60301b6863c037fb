#include "core/model/WallLine.h"

#include "core/io/CatalogueFile.h"
#include "core/model/Errors.h"
#include "core/model/Numbers.h"

#include <utility>

namespace wallcalc {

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
    if (lastLength > kUnitLength)
        parts.thicknessText = TrimLow(line.mid(comma + 1, lastLength - kUnitLength));
    return parts;
}

double ThicknessOf(const MaterialLineParts &parts)
{
    return ParseNumber(parts.thicknessText);
}

qsizetype FindName(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QString &CatalogueLineFor(const QStringList &catalogue, const QStringList &names, const QString &name)
{
    const qsizetype index = FindName(names, name);
    if (index < 0 || index >= catalogue.size())
        throw ListIndexError(index);
    return catalogue.at(index);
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

QStringList ThicknessOptions(const QString &materialLine)
{
    QString list = TakeFields(materialLine, MaterialField::Count).at(MaterialField::Thicknesses);
    QStringList options;
    for (QString item = TakeCommaItem(list); !item.isEmpty(); item = TakeCommaItem(list))
        options.append(item);
    return options;
}

} // namespace wallcalc
