#include "ui/app/WindowSystem.h"

#include <QWidget>

namespace wallcalc
{

QString MissingDisplayReason()
{
    return {}; // a Windows desktop is always there
}

void ChooseWindowSystemOptions()
{
    // Qt's FreeType engine instead of DirectWrite: glyphs are placed and smoothed as on Linux,
    // so that a page's layout cannot drift between the two. A platform the user chose stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

void ClearUntitledCaption(QWidget *)
{
    // Windows shows an untitled window's caption empty.
}

} // namespace wallcalc
