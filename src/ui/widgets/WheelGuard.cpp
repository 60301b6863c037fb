#include "ui/widgets/WheelGuard.h"

#include <QEvent>
#include <QWidget>

namespace wallcalc
{

namespace
{

class WheelGuard final : public QObject
{
public:
    explicit WheelGuard(QWidget *control)
        : QObject(control)
        , m_control(control)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_control || event->type() != QEvent::Wheel || m_control->hasFocus())
            return false;
        // Handled here, but not accepted: the application hands the event on to the parent.
        event->ignore();
        return true;
    }

private:
    QWidget *m_control;
};

} // namespace

void TakeWheelOnlyWithFocus(QWidget *control)
{
    // The default for combo boxes is WheelFocus: a wheel turn over one would first focus it.
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelGuard(control));
}

} // namespace wallcalc
