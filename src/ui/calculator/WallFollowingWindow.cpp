#include "ui/calculator/WallFollowingWindow.h"

#include "ui/calculator/CalculatorWindow.h"

#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace wallcalc
{

WallFollowingWindow::WallFollowingWindow(QWidget *owner, CalculatorWindow *calculator, QSize clientSize,
                                         QSize minimumClientSize)
    : ProgramWindow(owner, QString(), clientSize, minimumClientSize, Placement::CentreOverOwnerOnce)
    , m_calculator(calculator)
{
    connect(m_calculator, &CalculatorWindow::wallChanged, this, [this] {
        if (isVisible())
            followWall();
    });
}

void WallFollowingWindow::showEvent(QShowEvent *event)
{
    ProgramWindow::showEvent(event);
    // The first time, where the calculator's list stays in sight: a change made here shows there.
    if (!m_placed && m_calculator->isVisible()) {
        m_placed = true;
        placeUnderComposer();
    }
    if (!event->spontaneous())
        opened();
}

void WallFollowingWindow::placeUnderComposer()
{
    // Until it is first shown, the window's frame is unknown and the window manager may take the
    // place for the client area's: the calculator's title bar stands in for this one's.
    const QMargins frame = ExpectedFrame(this, m_calculator);
    const QRect calculator = m_calculator->frameGeometry();
    QPoint place(calculator.center().x() - width() / 2, m_calculator->composerBottomLeft().y() + frame.top());
    if (const QScreen *screen = m_calculator->screen())
        place = PlaceInside(place, size(), frame, screen->availableGeometry());
    move(place);
}

} // namespace wallcalc
