/*
 * Turns the lines of a house file into a House and back, and decides which typed figures a house
 * takes. Reading splits lines into tab-separated fields and passes each figure to
 * HouseFigureProblem, which relies on the same two parsers offered to callers, so a file and a
 * typed text meet the same limits. The first bad line throws, and no partly read house is
 * returned. Writing runs the other way and leaves the figures unchecked.
 */
#include "core/io/HouseFile.h"

#include "core/io/TextFile.h"
#include "core/model/Catalogue.h"
#include "core/model/Numbers.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace wallcalc
{

namespace
{

constexpr qint64 kMaxLengthThousandths = 1000 * 1000; // 1000 m
constexpr int kMaxCount = 1000;
// Both counts include the record name itself, and the fixed indexes in HouseFromLines rely on
// them: change the number and the indexes together.
constexpr int kSectionFields = 6; // Стена, name, wall, length, height, count
constexpr int kOpeningFields = 5; // Проём, name, width, height, count

// Digits with at most one point or comma, spaces around ignored; the value in thousandths when it
// has at most 3 decimals.
std::optional<qint64> Thousandths(const QString &text)
{
    const QString trimmed = TrimLow(text);
    qint64 units = 0;
    int decimals = -1; // -1: no point yet
    int digits = 0;
    for (const QChar c : trimmed) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // The counter moves only once a point has been seen. Zeros count as decimals too, so
            // "1.5000" is refused at its fourth one.
            if (decimals >= 0 && ++decimals > 3)
                return std::nullopt;
            // Leading zeros count towards the 12 as well. Twelve digits scaled by 1000 stay below
            // 10^15, which fits a qint64.
            if (++digits > 12) // well past the largest figure taken; keeps the sum in range
                return std::nullopt;
            units = units * 10 + (c.unicode() - '0');
        } else {
            return std::nullopt;
        }
    }
    // Catches an empty text and a lone point; "3." and ".5" have digits and pass.
    if (digits == 0)
        return std::nullopt;
    // Scales to thousandths by the decimals not typed: "2.5" holds 25 with one decimal, so two
    // steps give 2500; "3" still has -1, taken as 0, so three steps give 3000.
    for (int i = std::max(decimals, 0); i < 3; ++i)
        units *= 10;
    return units;
}

// The text a figure is written as: a comma typed becomes the file's point.
QString FigureField(const QString &text)
{
    QString field = TrimLow(text);
    field.replace(QLatin1Char(','), QLatin1Char('.'));
    return field;
}

QString LengthProblem(const QString &what, const QString &text)
{
    // Both texts go in with one arg call, so a "%2" typed by the user is not taken for a place
    // marker.
    return QCoreApplication::translate(
               "HouseFile", "%1 «%2» — нужно число больше 0 и не больше 1000 (м), не больше 3 знаков после запятой")
        .arg(what, text);
}

QString CountProblem(const QString &text)
{
    return QCoreApplication::translate("HouseFile", "количество «%1» — нужно целое число от 1 до 1000").arg(text);
}

} // namespace

std::optional<qint64> ParseHouseLength(const QString &text)
{
    const std::optional<qint64> value = Thousandths(text);
    // The limits are compared as whole thousandths, with no rounding: "1000" is 1000000 and
    // passes, "1000.001" is 1000001 and does not.
    if (!value || *value <= 0 || *value > kMaxLengthThousandths)
        return std::nullopt;
    return value;
}

std::optional<int> ParseHouseCount(const QString &text)
{
    const QString trimmed = TrimLow(text);
    // Four characters are enough for 1000 and keep the sum below at most 9999, so it cannot
    // overflow. Leading zeros use up that room: "0005" is 5, "00005" is refused.
    if (trimmed.isEmpty() || trimmed.size() > 4)
        return std::nullopt;
    int count = 0;
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        count = count * 10 + (c.unicode() - '0');
    }
    if (count < 1 || count > kMaxCount)
        return std::nullopt;
    return count;
}

QString HouseFigureProblem(HouseFigure figure, const QString &text)
{
    // An empty result means the figure is good; HouseFromLines tests for exactly that. The parsed
    // value is dropped, since the model keeps the text.
    switch (figure) {
    case HouseFigure::Length:
        return ParseHouseLength(text) ? QString()
                                      : LengthProblem(QCoreApplication::translate("HouseFile", "длина"), text);
    case HouseFigure::Height:
        return ParseHouseLength(text) ? QString()
                                      : LengthProblem(QCoreApplication::translate("HouseFile", "высота"), text);
    case HouseFigure::Width:
        return ParseHouseLength(text) ? QString()
                                      : LengthProblem(QCoreApplication::translate("HouseFile", "ширина"), text);
    case HouseFigure::Count:
        return ParseHouseCount(text) ? QString() : CountProblem(text);
    }
    return QString();
}

// The problem is put in after the line number, so a percent sign inside it is left alone.
HouseFileError::HouseFileError(int line, const QString &problem)
    : WallError(QCoreApplication::translate("HouseFile", "Строка %1: %2").arg(line).arg(problem))
    , m_line(line)
{
}

House HouseFromLines(const QStringList &lines)
{
    House house;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Taken from the index before blank lines are skipped, so it matches what a text editor
        // shows.
        const int number = static_cast<int>(i) + 1;
        const QString &line = lines[i];
        if (TrimLow(line).isEmpty())
            continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        for (QString &field : fields)
            field = TrimLow(field);
        // A tab left at the end of a line (a spreadsheet's export) adds nothing.
        while (fields.size() > 1 && fields.last().isEmpty())
            fields.removeLast();
        // The loop above stops at one field, so first() has something to refer to. The list must
        // not be changed from here on, because the reference points into it.
        const QString &record = fields.first();
        const bool section = record == HouseWallRecord();
        if (!section && record != HouseOpeningRecord()) {
            throw HouseFileError(
                number, QCoreApplication::translate("HouseFile", "неизвестная запись «%1» (нужно «%2» или «%3»)")
                            .arg(record, HouseWallRecord(), HouseOpeningRecord()));
        }
        const int expected = section ? kSectionFields : kOpeningFields;
        // Trailing empty fields are already gone, so a wall line with an empty count is reported
        // here as 5 fields of 6, not as a bad count. An empty field in the middle still counts.
        if (fields.size() < expected)
            throw HouseFileError(number, QCoreApplication::translate("HouseFile", "не хватает полей: %1 из %2")
                                             .arg(fields.size())
                                             .arg(expected));
        if (fields.size() > expected)
            throw HouseFileError(
                number,
                QCoreApplication::translate("HouseFile", "лишние поля: %1 вместо %2").arg(fields.size()).arg(expected));
        // Throws at the first bad figure, so the order of the calls below decides which problem of
        // a line is reported.
        const auto check = [number](HouseFigure figure, const QString &text) {
            const QString problem = HouseFigureProblem(figure, text);
            if (!problem.isEmpty())
                throw HouseFileError(number, problem);
        };
        if (section) {
            check(HouseFigure::Length, fields[3]);
            check(HouseFigure::Height, fields[4]);
            check(HouseFigure::Count, fields[5]);
            // The figures are stored as text, with a typed comma kept. The list of openings starts
            // empty and is filled by the lines that follow.
            house.sections.append(HouseSection{fields[1], fields[2], fields[3], fields[4], fields[5], {}});
        } else {
            // last() below needs a non-empty list, so this must come before the opening is
            // appended.
            if (house.sections.isEmpty())
                throw HouseFileError(number, QCoreApplication::translate("HouseFile", "проём до первой стены"));
            check(HouseFigure::Width, fields[2]);
            check(HouseFigure::Height, fields[3]);
            check(HouseFigure::Count, fields[4]);
            house.sections.last().openings.append(HouseOpening{fields[1], fields[2], fields[3], fields[4]});
        }
    }
    return house;
}

QStringList HouseToLines(const House &house)
{
    QStringList lines;
    for (const HouseSection &section : house.sections) {
        // A section's line has to come before its openings, because reading attaches an opening to
        // the latest section. A figure typed "2,5" is written "2.5", so the house read back can
        // differ from the one in memory under operator==, which compares texts.
        lines.append(JoinCatalogueFields({HouseWallRecord(), section.name, section.wall, FigureField(section.length),
                                          FigureField(section.height), FigureField(section.count)}));
        for (const HouseOpening &opening : section.openings) {
            lines.append(JoinCatalogueFields({HouseOpeningRecord(), opening.name, FigureField(opening.width),
                                              FigureField(opening.height), FigureField(opening.count)}));
        }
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

QString HouseFilePath(const QString &dataFolder, const QString &houseName)
{
    return dataFolder + QLatin1Char('/') + houseName + HouseFileExtension();
}

QString HouseNameFromPath(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Only one ending is removed, whatever its letter case: "a.HOUSE" gives "a", and
    // "a.house.house" gives "a.house".
    return name.endsWith(HouseFileExtension(), Qt::CaseInsensitive) ? name.chopped(HouseFileExtension().size()) : name;
}

} // namespace wallcalc
