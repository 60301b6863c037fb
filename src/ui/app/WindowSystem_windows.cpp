#include "ui/app/WindowSystem.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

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

// Qt puts the application's name on an untitled window on Windows too; the caption is emptied
// again (the task bar still names the program after its executable's description). Only a
// window of Qt's Windows platform has a window handle for its id: another platform's (the
// off-screen one the tests use) is a number of its own, which may be some other program's
// window, whose answer would be waited for.
void ClearUntitledCaption(QWidget *window)
{
    if (!window->windowTitle().isEmpty() || window->windowHandle() == nullptr ||
        QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    SetWindowTextW(reinterpret_cast<HWND>(window->winId()), L"");
}

} // namespace wallcalc
