// Throwaway stand-in until the real house file lands on main.
#include "core/io/HouseFile.h"

#include "core/io/TextFile.h"
#include "core/model/Catalogue.h"

#include <QRegularExpression>

namespace wallcalc
{

std::optional<qint64> ParseHouseLength(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+)(?:[.,](\\d{1,3}))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 whole = match.captured(1).toLongLong();
    const QString decimals = match.captured(2).leftJustified(3, QLatin1Char('0'));
    const qint64 value = whole * 1000 + decimals.toLongLong();
    if (value <= 0 || value > 1000000)
        return std::nullopt;
    return value;
}

std::optional<int> ParseHouseCount(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 1000)
        return std::nullopt;
    return value;
}

HouseFileError::HouseFileError(int line, const QString &problem)
    : WallError(QStringLiteral("Line %1: %2").arg(line).arg(problem))
    , m_line(line)
{
}

House HouseFromLines(const QStringList &lines)
{
    House house;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        for (int f = 3; f < fields.size(); ++f) {
            if (!ParseHouseLength(fields.at(f)))
                throw HouseFileError(i + 1, QStringLiteral("bad figure"));
        }
        if (fields.at(0) == HouseWallRecord() && fields.size() == 6) {
            house.sections.append({fields[1], fields[2], fields[3], fields[4], fields[5], {}});
        } else if (fields.at(0) == HouseOpeningRecord() && fields.size() == 5 && !house.sections.isEmpty()) {
            house.sections.last().openings.append({fields[1], fields[2], fields[3], fields[4]});
        } else {
            throw HouseFileError(i + 1, QStringLiteral("not a record"));
        }
    }
    return house;
}

QStringList HouseToLines(const House &house)
{
    QStringList lines;
    for (const HouseSection &s : house.sections) {
        lines.append(JoinCatalogueFields({HouseWallRecord(), s.name, s.wall, s.length, s.height, s.count}));
        for (const HouseOpening &o : s.openings)
            lines.append(JoinCatalogueFields({HouseOpeningRecord(), o.name, o.width, o.height, o.count}));
    }
    return lines;
}

House ReadHouseFile(const QString &path)
{
    return HouseFromLines(ReadTextLines(path));
}

void WriteHouseFile(const QString &path, const House &house)
{
    WriteTextLines(path, HouseToLines(house));
}

} // namespace wallcalc
