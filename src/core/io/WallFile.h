#pragma once

#include <QString>
#include <QStringList>

namespace wallcalc
{

// A saved wall: one composition line per file line. Written as UTF-8 with a mark and
// CR LF after every line; read with the shared text-file rules (any mark, any line ends,
// lines untrimmed and unchecked). The wall's name is the file name, not stored inside.

// Throws FileOpenError.
QStringList ReadWallFile(const QString &path);

// Replaces the file atomically; throws FileCreateError.
void WriteWallFile(const QString &path, const QStringList &lines);

// Where a wall of that name is saved: <data folder>/<name>.txt, the name as typed.
QString WallFilePath(const QString &dataFolder, const QString &wallName);

// The wall's name for a file path: the path without its last 4 characters (not compared
// with ".txt"), then what follows the last "/" (on Windows also the last "\\"). A path of 4
// characters or fewer gives "".
QString WallNameFromPath(const QString &path);

} // namespace wallcalc
