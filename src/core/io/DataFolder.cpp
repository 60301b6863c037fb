#include "core/io/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wallcalc
{

DataFolderPlace ChooseDataFolder(const QString &programFolder, const QString &xdgDataHome, const QString &home)
{
    const QString starterData =
        QDir::cleanPath(programFolder + QStringLiteral("/../") + QStringLiteral(WALL_STARTER_DATA_DIR));
    if (!QFileInfo(starterData).isDir())
        return {programFolder + QStringLiteral("/data"), QString()};
    // A relative $XDG_DATA_HOME does not count: desktops ignore it, and so do we.
    const QString dataHome = QDir::isAbsolutePath(xdgDataHome)
                                 ? QDir::cleanPath(xdgDataHome)
                                 : QDir::cleanPath(home + QStringLiteral("/.local/share"));
    return {dataHome + QStringLiteral("/wallcalc"), starterData};
}

DataFolderPlace ChooseWindowsDataFolder(const QString &programFolder, const QString &localAppData, const QString &home)
{
    const QString starterData = QDir::cleanPath(programFolder + QStringLiteral("/examples"));
    if (!QFileInfo(starterData).isDir())
        return {programFolder + QStringLiteral("/data"), QString()};
    const QString dataHome = QDir::isAbsolutePath(localAppData)
                                 ? QDir::cleanPath(QDir::fromNativeSeparators(localAppData))
                                 : QDir::cleanPath(home + QStringLiteral("/AppData/Local"));
    return {dataHome + QStringLiteral("/wallcalc"), starterData};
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
