#include "core/render/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

namespace wallcalc
{

FontWarmUp::FontWarmUp()
    : m_thread([] {
        // The font database is shared by every thread and filled once, under its own lock; a
        // text measured meanwhile waits for that lock and then finds the list filled.
        (void)QFontDatabase::families();
    })
{
}

FontWarmUp::~FontWarmUp()
{
    m_thread.join();
}

} // namespace wallcalc
