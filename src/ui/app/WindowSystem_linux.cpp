#include "ui/app/WindowSystem.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace wallcalc
{

namespace
{

xcb_atom_t Atom(xcb_connection_t *connection, const QByteArray &name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData());
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

QString MissingDisplayReason()
{
    // Without any display the toolkit would abort with a core dump; say it plainly instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return QStringLiteral("no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
                              "start it from a graphical session");
    return {};
}

void ChooseWindowSystemOptions()
{
}

// Qt names an untitled window after the application on X11, so its _NET_WM_NAME is emptied
// again. (WM_NAME already carries the empty caption; Wayland keeps Qt's name.)
void ClearUntitledCaption(QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window->windowHandle() == nullptr ||
        !window->windowTitle().isEmpty())
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    const xcb_atom_t name = Atom(connection, QByteArrayLiteral("_NET_WM_NAME"));
    const xcb_atom_t utf8 = Atom(connection, QByteArrayLiteral("UTF8_STRING"));
    if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), name, utf8, 8, 0,
                        nullptr);
    xcb_flush(connection);
}

} // namespace wallcalc
