#include "core/io/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace wallcalc
{

namespace
{
QString &TestFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString DataFolder()
{
    if (!TestFolder().isEmpty())
        return TestFolder();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

bool CreateDataFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    return QDir().mkdir(folder);
}

void SetDataFolderForTesting(const QString &folder)
{
    TestFolder() = folder;
}

} // namespace wallcalc
