#include "core/io/WallFile.h"

#include "core/io/TextFile.h"

#include <QDir>

namespace wallcalc
{

QStringList ReadWallFile(const QString &path)
{
    return ReadTextLines(path);
}

void WriteWallFile(const QString &path, const QStringList &lines)
{
    WriteTextLines(path, lines);
}

QString WallFilePath(const QString &dataFolder, const QString &wallName)
{
    return dataFolder + QLatin1Char('/') + wallName + QStringLiteral(".txt");
}

QString WallNameFromPath(const QString &path)
{
    if (path.size() <= 4)
        return QString();
    // Windows' own separator counts too there (a path typed or passed by its shell); on Linux a
    // backslash is part of a name.
    const QString shortened = QDir::fromNativeSeparators(path).left(path.size() - 4);
    return shortened.mid(shortened.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace wallcalc
