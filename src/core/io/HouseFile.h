#pragma once

#include "core/model/Errors.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace wallcalc
{

// A house: its outer walls as sections, each a saved wall over an area, less its openings. Kept
// as "<name>.house" in the data folder beside the walls, one record per line, fields separated by
// a tab:
//
//   Стена<TAB>section name<TAB>wall name<TAB>length, m<TAB>height, m<TAB>count
//   Проём<TAB>opening name<TAB>width, m<TAB>height, m<TAB>count
//
// A "Проём" line belongs to the nearest "Стена" line above it; blank lines are skipped. Written
// and read with the text-file rules of the catalogues (core/io/TextFile.h), saved atomically.
//
// The model keeps every figure as the text typed, so a window can hold what the user is typing;
// ParseHouseLength and ParseHouseCount say whether a text is a figure the house takes.

struct HouseOpening final {
    QString name;
    QString width;  // m
    QString height; // m
    QString count;  // whole, 1 to 1000
    bool operator==(const HouseOpening &) const = default;
};

struct HouseSection final {
    QString name;
    QString wall;   // a saved wall of the data folder: <wall>.txt
    QString length; // m
    QString height; // m
    QString count;  // whole, 1 to 1000
    QList<HouseOpening> openings;
    bool operator==(const HouseSection &) const = default;
};

struct House final {
    QList<HouseSection> sections;
    bool operator==(const House &) const = default;
};

// The record names, as the file holds them (data: never translated).
inline QString HouseWallRecord()
{
    return QStringLiteral("Стена");
}
inline QString HouseOpeningRecord()
{
    return QStringLiteral("Проём");
}

// A length as typed, in thousandths of a metre: a point or a comma, at most 3 decimals, above 0
// and at most 1000 m; spaces around are ignored. None for anything else.
std::optional<qint64> ParseHouseLength(const QString &text);
// A count as typed: a whole number from 1 to 1000; spaces around are ignored.
std::optional<int> ParseHouseCount(const QString &text);

// Which figure a text is, for the message that says what is wrong with it.
enum class HouseFigure { Length, Height, Width, Count };
// What is wrong with `text` as that figure, in the interface's language, or an empty text:
//   "длина «0» — нужно число больше 0 и не больше 1000 (м), не больше 3 знаков после запятой"
//   "количество «2.5» — нужно целое число от 1 до 1000"
QString HouseFigureProblem(HouseFigure figure, const QString &text);

// A house file that is not one: the message names the line (from 1, counting every line of the
// file, blank ones too) and what is wrong, in the interface's language:
//   "Строка 3: длина «0» — нужно число больше 0 и не больше 1000 (м), не больше 3 знаков после запятой"
class HouseFileError : public WallError
{
public:
    HouseFileError(int line, const QString &problem);
    int line() const { return m_line; }

private:
    int m_line;
};

// The house of a file's lines (as ReadTextLines gives them). Throws HouseFileError for a line
// that is no record, an opening before the first wall, a field missing or too many, and a figure
// the house does not take.
House HouseFromLines(const QStringList &lines);

// The file's lines: one "Стена" line per section followed by its "Проём" lines; every field as
// CatalogueFieldText, a figure typed with a comma written with a point.
QStringList HouseToLines(const House &house);

// Reads a house file: FileOpenError when it cannot be read, HouseFileError when it is not a house.
House ReadHouseFile(const QString &path);

// Replaces the file atomically; throws FileCreateError.
void WriteHouseFile(const QString &path, const House &house);

// ".house", the house files' extension.
inline QString HouseFileExtension()
{
    return QStringLiteral(".house");
}

// Where a house of that name is saved: <data folder>/<name>.house, the name as typed.
QString HouseFilePath(const QString &dataFolder, const QString &houseName);

// The house's name for a file path: the file's name without ".house" (letter case ignored); a
// name without that ending is the whole file name.
QString HouseNameFromPath(const QString &path);

} // namespace wallcalc
