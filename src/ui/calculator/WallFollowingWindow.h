#pragma once

#include "ui/widgets/ProgramWindows.h"

namespace wallcalc
{

class CalculatorWindow;

// A window that works on the calculator's current wall and follows it while it is shown: the
// first time it opens it stands under the calculator's composer panel, where the list of lines
// stays in sight; every opening and every change of the wall (or of the catalogues it is read
// with) while it is shown calls followWall().
class WallFollowingWindow : public ProgramWindow
{
    Q_OBJECT
public:
    // The caption is set by the window's retranslate().
    WallFollowingWindow(QWidget *owner, CalculatorWindow *calculator, QSize clientSize, QSize minimumClientSize);

protected:
    void showEvent(QShowEvent *event) override;

    CalculatorWindow *calculator() const { return m_calculator; }

    // Takes the calculator's wall anew.
    virtual void followWall() = 0;
    // The window was opened (not merely restored): by default, follow the wall.
    virtual void opened() { followWall(); }

private:
    // Under the calculator's composer panel, centred on the calculator and kept on its screen.
    void placeUnderComposer();

    CalculatorWindow *m_calculator = nullptr;
    bool m_placed = false;
};

} // namespace wallcalc
