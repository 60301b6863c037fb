#pragma once

// Mouse-wheel turns in window tests. The event reaches the window marked as coming from the
// window system, so it is routed as a real one: to the widget under the pointer, then up to
// its parents until one takes it, giving the focus to widgets that take it from the wheel.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace wallcalc
{

// Turns the wheel over the middle of `widget`; notches > 0 roll up (away from the user).
inline void TurnWheelOver(QWidget *widget, int notches)
{
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    const QPointF local = widget->mapTo(top, widget->rect().center());
    QWheelEvent wheel(local, window->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window, &wheel); // sendEvent would take the mark off again
}

} // namespace wallcalc
