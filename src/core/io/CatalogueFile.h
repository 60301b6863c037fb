#pragma once

#include "core/model/Catalogue.h"

#include <QCollator>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace wallcalc
{

// Catalogue files: one record per line (core/model/Catalogue.h says what a line holds).

// The lines of a catalogue file (any mark, any line ends, untrimmed), or nullopt when
// no file of that path exists. Throws FileOpenError when it exists but cannot be read.
std::optional<QStringList> LoadCatalogueLines(const QString &path);

// Sorts the lines (CatalogueLineLess with the user's locale's collation), and replaces the file
// atomically (UTF-8 mark, CR LF after every line). Returns the lines in the order written.
// Throws FileCreateError.
QStringList SaveCatalogueLines(const QString &path, QStringList lines);

// Whether catalogue line `a` comes before `b`: by `collator` (letter case ignored), except for
// the tabs, spaces and other characters of code 32 or lower, which collations do not agree on
// (Linux's puts a name typed with a leading space before the letters, Windows' after them). So
// that a file is sorted alike everywhere, they are taken out of the collation: the lines are
// compared piece by piece, a run of such characters against a run of others, and such a
// character comes before every other one (and an end of line before both), among themselves by
// code; the other runs go through the collator.
bool CatalogueLineLess(const QCollator &collator, QStringView a, QStringView b);

// Copies the file at `path`, byte for byte, to `path` + ".conflict-yyyyMMdd-HHmmss" (local
// time `when`), or with "-2", "-3", ... after it when that name is taken, so that no file is
// written over; returns the copy's path. The copy is complete or absent. Throws
// FileCreateError naming the copy (FileOpenError when the file cannot be read).
QString KeepConflictCopy(const QString &path, const QDateTime &when);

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

// A catalogue file read into its records, or nullopt when no file of that path exists.
// Throws FileOpenError when it exists but cannot be read.
std::optional<QList<Material>> LoadMaterials(const QString &path);
std::optional<QList<Work>> LoadWorks(const QString &path);

// materials.txt and works.txt of `folder`, materials first; a missing file is an empty
// catalogue. Throws FileOpenError for a file that exists but cannot be read.
Catalogues LoadCatalogues(const QString &folder);

} // namespace wallcalc
