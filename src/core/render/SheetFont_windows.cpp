#include "core/render/Canvas.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <mutex>

namespace wallcalc
{

QString SheetFontFamily()
{
    LoadProgramFonts();
    return QStringLiteral("Liberation Sans");
}

void LoadProgramFonts()
{
    // Embedded in the program (":/fonts"), so that neither a system without Arial nor one with a
    // different Arial changes the page. The toolkit's font database needs the application: a
    // call before it exists (a name kept in a static) leaves the loading to the next one.
    static std::mutex mutex;
    static bool loaded = false;
    if (QGuiApplication::instance() == nullptr)
        return;
    const std::lock_guard<std::mutex> lock(mutex);
    if (loaded)
        return;
    loaded = true;
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString &name : fonts.entryList(QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}

} // namespace wallcalc
