#include "core/io/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wallcalc
{

namespace
{

// The one rule on both systems: an installed program is recognised by its starter data at
// `starterData`, and keeps its data in <data home>/wallcalc, the data home being `dataHome` when
// it is an absolute path (desktops ignore a relative one, and so do we), else `defaultDataHome`;
// any other copy keeps "data" beside the executable.
DataFolderPlace ChooseFolder(const QString &programFolder, const QString &starterData, const QString &dataHome,
                             const QString &defaultDataHome)
{
    if (!QFileInfo(starterData).isDir())
        return {programFolder + QStringLiteral("/data"), QString()};
    const QString home = QDir::isAbsolutePath(dataHome) ? QDir::cleanPath(QDir::fromNativeSeparators(dataHome))
                                                        : QDir::cleanPath(defaultDataHome);
    return {home + QStringLiteral("/wallcalc"), starterData};
}

} // namespace

DataFolderPlace ChooseDataFolder(const QString &programFolder, const QString &xdgDataHome, const QString &home)
{
    return ChooseFolder(programFolder,
                        QDir::cleanPath(programFolder + QStringLiteral("/../") + QStringLiteral(WALL_STARTER_DATA_DIR)),
                        xdgDataHome, home + QStringLiteral("/.local/share"));
}

DataFolderPlace ChooseWindowsDataFolder(const QString &programFolder, const QString &localAppData, const QString &home)
{
    return ChooseFolder(programFolder, QDir::cleanPath(programFolder + QStringLiteral("/examples")), localAppData,
                        home + QStringLiteral("/AppData/Local"));
}

QString DataFolder()
{
    return ProgramDataFolder().folder;
}

bool CreateDataFolder(const DataFolderPlace &place)
{
    if (QFileInfo(place.folder).isDir())
        return true;
    if (place.starterData.isEmpty())
        return QDir().mkdir(place.folder);
    QDir().mkpath(QFileInfo(place.folder).path());
    // Only the program whose mkdir made the folder fills it, so two starts at once never copy
    // over each other or over what a user already keeps there.
    if (!QDir().mkdir(place.folder))
        return QFileInfo(place.folder).isDir();
    const QDir starter(place.starterData);
    for (const QString &name : starter.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString copy = place.folder + QLatin1Char('/') + name;
        // Installed files may be read-only; the user's copies are theirs to change.
        if (QFile::copy(starter.filePath(name), copy))
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther);
    }
    return true;
}

} // namespace wallcalc
