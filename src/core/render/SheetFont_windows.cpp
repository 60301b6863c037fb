#include "core/render/Canvas.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <atomic>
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
    // Asked at every change of font while a page is drawn: after the first time, one load.
    static std::atomic<bool> loaded = false;
    static std::mutex mutex;
    if (loaded.load(std::memory_order_acquire) || QGuiApplication::instance() == nullptr)
        return;
    const std::lock_guard<std::mutex> lock(mutex);
    if (loaded.load(std::memory_order_relaxed))
        return;
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString &name : fonts.entryList(QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
    loaded.store(true, std::memory_order_release);
}

} // namespace wallcalc
