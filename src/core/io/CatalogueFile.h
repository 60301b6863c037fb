#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace wallcalc {

// Catalogue files: one record per line, fields separated by one tab.
//   materials.txt: Name, Thicknesses, Lambda, Density, MassMode, Mass, Price, PriceUnit
//   works.txt:     Name, Price

namespace MaterialField
{
enum : int { Name, Thicknesses, Lambda, Density, MassMode, Mass, Price, PriceUnit, Count };
}
namespace WorkField
{
enum : int { Name, Price, Count };
}

// Removes the first field from `line` and returns it trimmed of characters of code 32
// or lower. Without a tab the whole line is the field and the line becomes empty, so
// a short line yields empty fields for everything it lacks.
QString TakeField(QString &line);

// The first `count` fields of a line, read with TakeField in field order; the fields a
// short line lacks are empty and extra fields are ignored.
QStringList TakeFields(QString line, int count);

// The lines of a catalogue file (any mark, any line ends, untrimmed), or nullopt when
// no file of that path exists. Throws FileOpenError when it exists but cannot be read.
std::optional<QStringList> LoadCatalogueLines(const QString &path);

// Sorts the lines by the user's locale collation, letter case ignored, and replaces the
// file atomically (UTF-8 mark, CR LF after every line). Returns the lines in the order
// written. Throws FileCreateError.
QStringList SaveCatalogueLines(const QString &path, QStringList lines);

// Copies the file at `path`, byte for byte, to `path` + ".conflict-yyyyMMdd-HHmmss" (local
// time `when`), or with "-2", "-3", ... after it when that name is taken, so that no file is
// written over; returns the copy's path. The copy is complete or absent. Throws
// FileCreateError naming the copy (FileOpenError when the file cannot be read).
QString KeepConflictCopy(const QString &path, const QDateTime &when);

// The first field of every line, in order: the names a chooser offers, whose positions
// are the positions of the lines.
QStringList CatalogueNames(const QStringList &lines);

// The two price units a material is offered in (field PriceUnit): per square metre of
// wall, or per cubic metre of material.
inline QString SquareMetreUnit()
{
    return QStringLiteral("м²");
}
inline QString CubicMetreUnit()
{
    return QStringLiteral("м³");
}

inline constexpr QLatin1String kMaterialsFileName("materials.txt");
inline constexpr QLatin1String kWorksFileName("works.txt");

} // namespace wallcalc
