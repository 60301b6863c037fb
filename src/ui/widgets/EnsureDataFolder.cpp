#include "ui/widgets/EnsureDataFolder.h"

#include "ui/widgets/ErrorBox.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace wallcalc
{

QString EnsureDataFolder(const DataFolderPlace &place)
{
    if (!CreateDataFolder(place)) {
        ShowMessageBox(QCoreApplication::translate("wallcalc::EnsureDataFolder", "Error"),
                       QCoreApplication::translate("wallcalc::EnsureDataFolder",
                                                   "Ошибка при инициализации (доступа к каталогу с данными)."));
        RequestProgramEnd();
    }
    return place.folder;
}

void RequestProgramEnd()
{
    // Queued, so it is served once the event loop runs, also when asked during start-up.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace wallcalc
